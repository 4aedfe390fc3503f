/*
 * Pins down how ValueRef reads and writes a bound local variable of one kind (text, int with an
 * optional scale, double or bool) through text, numbers and flags. Each test binds a local, drives
 * it through a temporary reference and then checks the local itself, so every write is seen
 * through to the variable. The cases cover the unbound reference, scaled ints shown as fixed-point
 * text, whole-text checks for number entry, conversions between kinds, and comparing and copying
 * between references.
 */
#include "framework/pages/ValueRef.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A default-constructed reference has kind RefNone and no pointers; reads give fixed error values
// and writes are dropped without binding anything.
TEST(ValueRefTest, UnboundReferenceReadsAsErrorValuesAndWritesNothing)
{
    ValueRef none;
    EXPECT_EQ(none.AsText(), "ERROR");
    EXPECT_EQ(none.AsInt(), -1);
    EXPECT_EQ(none.AsDouble(), -1.0);
    EXPECT_FALSE(none.AsBool());
    none.FromText("5");
    none.FromInt(5);
    none.FromDouble(5.0);
    none.FromBool(true);
    EXPECT_EQ(none.miType, RefNone);
    EXPECT_EQ(none.mpString, nullptr);
    EXPECT_EQ(none.mpInt, nullptr);
    EXPECT_EQ(none.mpDouble, nullptr);
    EXPECT_EQ(none.mpBool, nullptr);
    // SameValue is false even against another unbound reference, so an unbound reference matches
    // nothing.
    EXPECT_FALSE(none.SameValue(ValueRef()));
}

// The scale makes an int a fixed-point number: it is divided by the scale for display and text
// read back is multiplied by it, with extra digits cut off toward zero ("2.56" and "-2.56" at
// scale 10 give 25 and -25).
TEST(ValueRefTest, ScaledIntegerIsAFixedPointText)
{
    const struct {
        int scale;
        int value;
        const char* shown;
    } shown[] = {{1, 7, "7"}, {1, -12, "-12"}, {10, 25, "2.5"}, {10, -5, "-0.5"}, {10, 30, "3"}, {1000, 1, "0.001"}};
    for (const auto& c : shown) {
        int value = c.value;
        // For example 25 at scale 10 shows as 2.5, and 30 at scale 10 drops its zero fraction and
        // shows as 3.
        EXPECT_EQ(ValueRef(value, c.scale).AsText(), c.shown) << c.value << " / " << c.scale;
    }

    const struct {
        int scale;
        const char* text;
        int read;
    } read[] = {
        {1, "7.9", 7},         {1, "-3x", -3},         {1, "  +42", 42},      {1, "abc", 0},
        {1, "", 0},            {10, "2.5", 25},        {10, "2.56", 25},      {10, "-0.05", 0},
        {10, "x", 0},          {10, "-2.56", -25},     {10, "1e1", 100},      {100, " .5", 50},
        // Beyond the int range the value sticks at the limit instead of wrapping.
        {1, "4294967304", INT_MAX}, {1, "-99999999999", INT_MIN}, {10, "1e300", INT_MAX},
    };
    for (const auto& c : read) {
        // Starting from 99 shows that text with no number, such as "abc" or "x", writes 0 rather
        // than leaving the variable alone.
        int value = 99;
        // Only the leading number is read: "-3x" gives -3, "7.9" at scale 1 gives 7, and "1e1" at
        // scale 10 gives 10 times 10, so 100.
        ValueRef(value, c.scale).FromText(c.text);
        EXPECT_EQ(value, c.read) << '"' << c.text << "\" / " << c.scale;
    }
}

// A number box takes a text only when it reads whole; a text on its way to
// a number ("", "-", "4a") or beyond the int range is no number yet.
TEST(ValueRefTest, ATextReadsWholeOnlyAsANumberOfItsKind)
{
    const struct {
        int scale;  // 0: a double
        const char* text;
        bool whole;
    } cases[] = {
        {1, "4096", true},         {1, " 42 ", true},         {1, "+5", true},          {1, "-7", true},
        {1, "0042", true},         {1, "2147483647", true},   {1, "-2147483648", true}, {1, "000000000000012", true},
        {1, "", false},            {1, "  ", false},          {1, "-", false},          {1, "4a", false},
        {1, "4a5", false},         {1, "a", false},           {1, "1.5", false},        {1, "2147483648", false},
        {1, "-2147483649", false}, {1, "99999999999", false}, {1, "4 5", false},        {1, "0x10", false},
        // Pasted from a line of text: its line end and tabs are white space too.
        {1, "40\n", true},         {1, "\t40\r\n", true},    {1, "\n", false},         {1, "4\n0", false},
        // Pasted from a typeset page: a no-break space (U+00A0) is white space too, inside a number not.
        {1, "\xC2\xA0" "40", true},   {1, "40\xC2\xA0", true},  {1, " \xC2\xA0" "40\xC2\xA0\n", true},
        {1, "4\xC2\xA0" "0", false},  {1, "\xC2\xA0", false},   {10, "\xC2\xA0" "2.5", true},
        {0, "2.5e3\xC2\xA0", true},  {1, "40\xA0", false},     {1, "\xC2" "40", false},
        {10, "2.5\n", true},       {0, "\v2.5e3\f", true},
        {10, "2.5", true},         {10, ".5", true},          {10, "2.", true},         {10, "2.5x", false},
        {10, "", false},           {0, "2.5e3", true},        {0, "-.5", true},         {0, "1e", false},
        {0, "inf", false},         {0, "nan", false},         {0, "3abc", false},       {0, "", false},
    };
    for (const auto& c : cases) {
        int i = 0;
        double d = 0;
        // Unlike FromText, ReadsWhole rejects any leftover character or overflow, so "4a", "1.5"
        // and "2147483648" fail for an int even though FromText would read or clamp a value from
        // them.
        const ValueRef ref = c.scale == 0 ? ValueRef(d) : ValueRef(i, c.scale);
        EXPECT_EQ(ref.ReadsWhole(c.text), c.whole) << '"' << c.text << "\" / " << c.scale;
    }
    std::string text;
    bool flag = false;
    // Text and flag bindings accept any text, even empty, since only the number kinds have a form
    // to check.
    EXPECT_TRUE(ValueRef(text).ReadsWhole("4a"));
    EXPECT_TRUE(ValueRef(flag).ReadsWhole(""));
}

// Shows reads the text as the bound kind and compares values, not strings, so leading zeros, a
// plus sign, exponent form or surrounding no-break spaces still match; text that does not read
// whole never matches.
TEST(ValueRefTest, ATextShowsTheValueWhenItReadsWholeAsIt)
{
    int depth = 42;
    const ValueRef ref(depth);
    EXPECT_TRUE(ref.Shows("42"));
    EXPECT_TRUE(ref.Shows("042"));
    EXPECT_TRUE(ref.Shows(" +42"));
    EXPECT_TRUE(ref.Shows("\xC2\xA0" "42\xC2\xA0"));
    EXPECT_FALSE(ref.Shows("43"));
    EXPECT_FALSE(ref.Shows("42a"));
    EXPECT_FALSE(ref.Shows(""));
    // Shows only compares; the bound variable keeps 42.
    EXPECT_EQ(depth, 42);
    int tenths = 25;
    // At scale 10, "2.50" reads as 25 tenths, equal to the bound 25.
    EXPECT_TRUE(ValueRef(tenths, 10).Shows("2.50"));
    double period = 2.5;
    EXPECT_TRUE(ValueRef(period).Shows("2.5e0"));
    EXPECT_FALSE(ValueRef(period).Shows("2.5s"));
}

// Only "true" in any letter case counts as true; "yes", "1" and text with a tail such as "truex"
// are false, both when written into a bool and when a string binding is read as a bool.
TEST(ValueRefTest, FlagTextIsTrueOnlyForTrueInAnyCase)
{
    const std::pair<const char*, bool> cases[] = {
        {"TRUE", true}, {"True", true}, {"true", true}, {"yes", false}, {"1", false}, {"", false}, {"truex", false},
    };
    for (const auto& [text, expected] : cases) {
        // Starting from the opposite of the expected value proves FromText writes false as well as
        // true.
        bool flag = !expected;
        ValueRef(flag).FromText(text);
        EXPECT_EQ(flag, expected) << text;

        std::string s = text;
        EXPECT_EQ(ValueRef(s).AsBool(), expected) << text;
    }
    bool on = true, off = false;
    EXPECT_EQ(ValueRef(on).AsText(), "true");
    EXPECT_EQ(ValueRef(off).AsText(), "false");
}

// Doubles show with six significant digits, so 1234567 becomes 1.23457e+06; reading keeps a
// leading number ("-.5e" gives -0.5), and text with none, including "inf", "nan" and hex, gives 0.
TEST(ValueRefTest, DoubleTextAndTruncation)
{
    const std::pair<double, const char*> shown[] = {{0.1, "0.1"}, {2500.0, "2500"}, {1234567.0, "1.23457e+06"}};
    for (const auto& [value, text] : shown) {
        double d = value;
        EXPECT_EQ(ValueRef(d).AsText(), text);
    }
    const std::pair<const char*, double> read[] = {
        {"2.5e3", 2500.0}, {"", 0.0}, {"3abc", 3.0}, {"-.5e", -0.5}, {"inf", 0.0}, {"nan", 0.0}, {"0x10", 0.0},
    };
    for (const auto& [text, value] : read) {
        double d = 99.0;
        ValueRef(d).FromText(text);
        EXPECT_EQ(d, value) << text;
    }
    // A double read as an int is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    const std::pair<double, int> truncated[] = {{2.9, 2}, {-2.9, -2}, {0.0, 0}};
    for (const auto& [value, expected] : truncated) {
        double d = value;
        EXPECT_EQ(ValueRef(d).AsInt(), expected) << value;
    }
}

// A string binding converts both ways: AsInt reads its leading number, and each From call
// overwrites the whole text with the value's text.
TEST(ValueRefTest, CrossKindConversions)
{
    std::string text = "12abc";
    ValueRef ref(text);
    EXPECT_TRUE(ref.IsString());
    EXPECT_EQ(ref.AsInt(), 12);
    ref.FromInt(-4);
    EXPECT_EQ(text, "-4");
    ref.FromDouble(0.25);
    EXPECT_EQ(text, "0.25");
    ref.FromBool(true);
    EXPECT_EQ(text, "true");

    int i = 0;
    ValueRef intRef(i);
    EXPECT_FALSE(intRef.IsString());
    // An int binding cuts -7.8 to -7 and stores true as 1; a bool binding takes a nonzero number
    // as true and zero as false.
    intRef.FromDouble(-7.8);
    EXPECT_EQ(i, -7);
    intRef.FromBool(true);
    EXPECT_EQ(i, 1);

    bool flag = false;
    ValueRef(flag).FromInt(3);
    EXPECT_TRUE(flag);
    ValueRef(flag).FromDouble(0.0);
    EXPECT_FALSE(flag);
}

// SameValue only matches bindings of one kind, and compares text case by case, so the text 7 and
// the int 7 differ and "Ab" differs from "ab".
TEST(ValueRefTest, SameValueNeedsTheSameKind)
{
    std::string seven = "7", otherSeven = "7", upper = "Ab", lower = "ab";
    int i = 7, j = 7;
    EXPECT_FALSE(ValueRef(seven).SameValue(ValueRef(i)));
    EXPECT_TRUE(ValueRef(seven).SameValue(ValueRef(otherSeven)));
    EXPECT_FALSE(ValueRef(upper).SameValue(ValueRef(lower)));
    EXPECT_TRUE(ValueRef(i).SameValue(ValueRef(j)));

    int target = 0;
    // CopyValueFrom writes the source's value into the target's bound variable.
    ValueRef(target).CopyValueFrom(ValueRef(i));
    EXPECT_EQ(target, 7);
    std::string copied;
    ValueRef(copied).CopyValueFrom(ValueRef(upper));
    EXPECT_EQ(copied, "Ab");
}

}  // namespace
