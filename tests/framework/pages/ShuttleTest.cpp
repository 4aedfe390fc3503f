/*
 * Checks the Shuttle transfer methods in both directions. With mbToVariable false a call writes
 * the variable as text into the store, and with it true a call reads the text back into the
 * variable; for most methods an absent name loads the given default. The fixture's Saved and Load
 * helpers wrap a one-value ShuttleNamedValue under the name "P". Later tests use ShuttleStrings
 * and ShuttleParamLine, which hold many entries, through one Record::Transfer. Conversion problems
 * go to a report hook that SetUp points at gReports and TearDown clears, so tests can assert on
 * the exact caption and message.
 */
#include "framework/pages/Shuttle.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>

#include <climits>
#include <functional>
#include <optional>
#include <tuple>

namespace {

// Every report seen since SetUp, each stored as caption and message joined by a bar.
std::vector<std::string> gReports;

void CaptureReport(const std::string& caption, const std::string& message)
{
    gReports.push_back(caption + "|" + message);
}

class ShuttleTest : public testing::Test {
protected:
    void SetUp() override
    {
        gReports.clear();
        // Routes reports into gReports so each test can compare them exactly.
        SetConversionReport(CaptureReport);
    }
    void TearDown() override { SetConversionReport(nullptr); }

    // The text a save of one value under the name "P" produces.
    static std::string Saved(const std::function<bool(Shuttle&)>& transfer)
    {
        ShuttleNamedValue store;
        store.msName = "P";
        store.mbToVariable = false;
        // Every save in these tests is expected to report success, so a failed transfer fails the
        // test here.
        EXPECT_TRUE(transfer(store));
        return store.msStoredValue;
    }

    // Loads one value under the name "P" from a store holding `text`, or
    // from a store without the name when there is no text.
    static void Load(const std::optional<std::string>& text, const std::function<bool(Shuttle&)>& transfer)
    {
        ShuttleNamedValue store;
        // Naming the store "other" makes "P" absent, which is not the same as "P" holding an empty
        // text. Several types treat the two alike, but TransferInt loads 0 from an empty text and
        // the default from an absent one.
        store.msName = text ? "P" : "other";
        store.msStoredValue = text.value_or("");
        store.mbToVariable = true;
        EXPECT_TRUE(transfer(store));
    }
};

const std::nullopt_t absent = std::nullopt;

// A flag loads as hosts and scripts write it; a text that is none keeps
// the default and is handed back, so that its caller can name it.
TEST_F(ShuttleTest, FlagsSaveAsWordsAndLoadTrueFalseOneOrZero)
{
    // A text marked notAFlag is neither a true nor a false word. It keeps the default and must
    // appear in mNotFlags as a name and text pair. For example, "tomato" with default true loads
    // true and leaves {"P","tomato"}, and " 1" and "01" show that there is no trimming or numeric
    // parsing.
    const struct {
        std::optional<std::string> text;
        bool defaultValue, loaded, notAFlag;
    } boolCases[] = {
        {"true", false, true, false},  {"TRUE", false, true, false}, {"True", false, true, false},
        {"1", false, true, false},     {"false", true, false, false}, {"FaLsE", true, false, false},
        {"0", true, false, false},     {"", true, true, false},      {absent, true, true, false},
        {"t", false, false, true},     {"tomato", true, true, true}, {"yes", false, false, true},
        {"01", false, false, true},    {" 1", true, true, true},
    };
    for (const auto& c : boolCases) {
        SCOPED_TRACE(c.text.value_or("(absent)"));
        const std::vector<std::pair<std::string, std::string>> named =
            c.notAFlag ? std::vector<std::pair<std::string, std::string>>{{"P", *c.text}}
                       : std::vector<std::pair<std::string, std::string>>{};
        // Starting from the opposite of the expected value proves that the load wrote, or that the
        // default was applied.
        bool flag = !c.loaded;
        Load(c.text, [&](Shuttle& s) { return s.TransferBool("P", flag, c.defaultValue); });
        EXPECT_EQ(flag, c.loaded);
        int asInt = 7;
        Load(c.text, [&](Shuttle& s) {
            const bool done = s.TransferBoolAsInt("P", asInt, c.defaultValue ? 1 : 0);
            // mNotFlags is checked inside the call because the store lives only within Load.
            EXPECT_EQ(s.mNotFlags, named);
            return done;
        });
        EXPECT_EQ(asInt, c.loaded ? 1 : 0);
    }

    // TransferYesNo is case-sensitive. Only "yes" and "y" load true, "Yes" loads false, and an
    // empty or absent text keeps the default true.
    const struct {
        std::optional<std::string> text;
        bool loaded;
    } yesNoCases[] = {{"yes", true}, {"y", true}, {"Yes", false}, {"no", false}, {"", true}, {absent, true}};
    for (const auto& c : yesNoCases) {
        bool flag = !c.loaded;
        Load(c.text, [&](Shuttle& s) { return s.TransferYesNo("P", flag, true); });
        EXPECT_EQ(flag, c.loaded) << c.text.value_or("(absent)");
    }

    bool on = true;
    int five = 5, zero = 0;
    EXPECT_EQ(Saved([&](Shuttle& s) { return s.TransferBool("P", on, false); }), "true");
    EXPECT_EQ(Saved([&](Shuttle& s) { return s.TransferYesNo("P", on, false); }), "yes");
    // Any nonzero int saves as "true", so 5 does not round-trip as 5.
    EXPECT_EQ(Saved([&](Shuttle& s) { return s.TransferBoolAsInt("P", five, 0); }), "true");
    EXPECT_EQ(Saved([&](Shuttle& s) { return s.TransferBoolAsInt("P", zero, 1); }), "false");
}

TEST_F(ShuttleTest, NumbersInBothDirections)
{
    // Loading reads a leading number and ignores the rest: "-3x" gives -3 and "2.5" gives 2. "abc"
    // or an empty text give 0 rather than the default 9, which only an absent name produces.
    // "4294967304" exceeds int and is clamped to INT_MAX.
    const struct {
        std::optional<std::string> text;
        int loaded;
    } intCases[] = {
        {"42", 42}, {"-3x", -3}, {"2.5", 2}, {"", 0}, {"abc", 0}, {absent, 9}, {"4294967304", INT_MAX},
    };
    for (const auto& c : intCases) {
        int value = -1;
        Load(c.text, [&](Shuttle& s) { return s.TransferInt("P", value, 9); });
        EXPECT_EQ(value, c.loaded) << c.text.value_or("(absent)");
    }

    const struct {
        std::optional<std::string> text;
        std::int64_t loaded;
    } int64Cases[] = {{"-7", -7}, {"", 0}, {absent, 9}, {"1099511627776", std::int64_t(1) << 40}};
    for (const auto& c : int64Cases) {
        std::int64_t value = -1;
        Load(c.text, [&](Shuttle& s) { return s.TransferInt64("P", value, 9); });
        EXPECT_EQ(value, c.loaded) << c.text.value_or("(absent)");
    }

    const struct {
        std::optional<std::string> text;
        double loaded;
    } doubleCases[] = {{"2.5", 2.5}, {"3abc", 3.0}, {"x", 0.0}, {"", 1.5}, {absent, 1.5}};
    for (const auto& c : doubleCases) {
        double d = -1;
        float f = -1;
        Load(c.text, [&](Shuttle& s) { return s.TransferDouble("P", d, 1.5); });
        Load(c.text, [&](Shuttle& s) { return s.TransferFloat("P", f, 1.5f); });
        EXPECT_EQ(d, c.loaded) << c.text.value_or("(absent)");
        EXPECT_EQ(f, static_cast<float>(c.loaded)) << c.text.value_or("(absent)");
    }

    int i = -12;
    std::int64_t big = -(std::int64_t(1) << 40);
    double d = 2.5;
    float f = 0.25f;
    EXPECT_EQ(Saved([&](Shuttle& s) { return s.TransferInt("P", i, 0); }), "-12");
    EXPECT_EQ(Saved([&](Shuttle& s) { return s.TransferInt64("P", big, 0); }), "-1099511627776");
    // Doubles and floats save with six decimals.
    EXPECT_EQ(Saved([&](Shuttle& s) { return s.TransferDouble("P", d, 0); }), "2.500000");
    EXPECT_EQ(Saved([&](Shuttle& s) { return s.TransferFloat("P", f, 0); }), "0.250000");
}

TEST_F(ShuttleTest, TextsAndCharacterBuffers)
{
    const struct {
        std::optional<std::string> text;
        const char* loaded;
    } cases[] = {{"abc", "abc"}, {"", "dflt"}, {absent, "dflt"}};
    for (const auto& c : cases) {
        std::string s = "x";
        Load(c.text, [&](Shuttle& sh) { return sh.TransferString("P", s, "dflt"); });
        EXPECT_EQ(s, c.loaded) << c.text.value_or("(absent)");
    }

    const struct {
        std::optional<std::string> text;
        const char* defaultValue;
        const char* loaded;
    } bufferCases[] = {
        {"ABCDEFGHIJ", "", "ABCDEFG"}, {"AB", "", "AB"}, {"", "dflt", "dflt"},
        {absent, "dflt", "dflt"},      {absent, "0123456789", "0123456"},
    };
    for (const auto& c : bufferCases) {
        char buffer[10] = "#########";
        Load(c.text, [&](Shuttle& s) { return s.TransferCharBuffer("P", buffer, 8, c.defaultValue); });
        EXPECT_STREQ(buffer, c.loaded) << c.text.value_or("(absent)");
        // buffer[8] keeps the preset '#', so nothing past the stated capacity was touched.
        EXPECT_EQ(buffer[8], '#') << "wrote past the capacity";
    }

    char shortText[8] = "abc";
    EXPECT_EQ(Saved([&](Shuttle& s) { return s.TransferCharBuffer("P", shortText, 8, ""); }), "abc");
    char unterminated[4] = {'w', 'x', 'y', 'z'};
    // A buffer without a terminator saves exactly its capacity of 4 characters.
    EXPECT_EQ(Saved([&](Shuttle& s) { return s.TransferCharBuffer("P", unterminated, 4, ""); }), "wxyz");
    std::string long300(300, 'q');
    // Even with room for 301 bytes, a save keeps only the first 200 characters.
    EXPECT_EQ(Saved([&](Shuttle& s) { return s.TransferCharBuffer("P", long300.data(), 301, ""); }),
              std::string(200, 'q'));
}

TEST_F(ShuttleTest, IntChoiceMapsValuesToPositions)
{
    // A save stores the value's position in valid, not the value itself: 16 at position 1 saves
    // "1". Loading "2" gives valid[2], which is 32. Empty, absent and positions outside 0..2 keep
    // the default 16 and report nothing.
    const std::vector<int> valid = {8, 16, 32};
    int value = 16;
    EXPECT_EQ(Saved([&](Shuttle& s) { return s.TransferIntChoice("P", value, 8, valid); }), "1");

    const struct {
        std::optional<std::string> text;
        int loaded;
    } cases[] = {{"2", 32}, {"0", 8}, {"", 16}, {absent, 16}, {"5", 16}, {"-1", 16}};
    for (const auto& c : cases) {
        int v = -1;
        Load(c.text, [&](Shuttle& s) { return s.TransferIntChoice("P", v, 16, valid); });
        EXPECT_EQ(v, c.loaded) << c.text.value_or("(absent)");
    }
    EXPECT_TRUE(gReports.empty());
}

TEST_F(ShuttleTest, IntChoiceSaveOfAnInvalidValueReportsAndExchangesNothing)
{
    ShuttleStrings store;
    store.mbToVariable = false;
    int value = 12;
    // 12 is not in the list, so the call fails, sets value to 0, adds no entry and reports once
    // under the caption "Initialisation".
    EXPECT_FALSE(store.TransferIntChoice("WIDTH", value, 8, {8, 16, 32}));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(store.mNames.empty());
    EXPECT_EQ(gReports, std::vector<std::string>{"Initialisation|Could not set WIDTH to 12, not a valid value"});
}

TEST_F(ShuttleTest, EnumArrayUsesTheLastMatchingTextAndIndexZeroOtherwise)
{
    const std::string texts[] = {"a", "b", "a"};
    for (int index : {3, 7, -1}) {
        int i = index;
        EXPECT_EQ(Saved([&](Shuttle& s) { return s.TransferEnumArray("P", i, 3, texts); }), "a") << index;
        EXPECT_EQ(i, 0);
    }
    int one = 1;
    EXPECT_EQ(Saved([&](Shuttle& s) { return s.TransferEnumArray("P", one, 3, texts); }), "b");
    int none = 5;
    EXPECT_EQ(Saved([&](Shuttle& s) { return s.TransferEnumArray("P", none, 0, nullptr); }), "");

    const struct {
        std::optional<std::string> text;
        int loaded;
    } cases[] = {{"a", 2}, {"b", 1}, {"c", 0}, {"", 0}, {absent, 0}};
    for (const auto& c : cases) {
        int i = 9;
        Load(c.text, [&](Shuttle& s) { return s.TransferEnumArray("P", i, 3, texts); });
        EXPECT_EQ(i, c.loaded) << c.text.value_or("(absent)");
    }
}

TEST_F(ShuttleTest, EnumLoadsByExactChoiceTextAndReportsAnUnknownOne)
{
    // Loading matches the text exactly against the choices and stores its position, so "0" gives
    // 1. An absent name keeps the default 2 silently. A text matching no choice, including a
    // different case or an empty text, loads 0 and reports once.
    const std::vector<std::string> choices = {"1", "0", "Ext"};
    const struct {
        std::optional<std::string> text;
        int loaded;
        bool reported;
    } cases[] = {
        {"0", 1, false}, {"Ext", 2, false}, {absent, 2, false}, {"ext", 0, true}, {"", 0, true},
    };
    for (const auto& c : cases) {
        gReports.clear();
        int index = -1;
        Load(c.text, [&](Shuttle& s) { return s.TransferEnum("P", index, 2, choices); });
        EXPECT_EQ(index, c.loaded) << c.text.value_or("(absent)");
        EXPECT_EQ(gReports.size(), c.reported ? 1u : 0u) << c.text.value_or("(absent)");
    }

    ShuttleStrings store;
    store.SetValue("MODE", "Internal");
    store.mbToVariable = true;
    int mode = 1;
    // The call still returns true after a failed match; only the report and index 0 show the
    // problem.
    EXPECT_TRUE(store.TransferEnum("MODE", mode, 1, {"1", "0"}));
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(gReports.back(), "Initialisation|Could not set MODE to \"Internal\"");

    int index = 2;
    EXPECT_EQ(Saved([&](Shuttle& s) { return s.TransferEnum("P", index, 0, choices); }), "Ext");
}

TEST_F(ShuttleTest, EnumOverTheGuiLibrarysStringListBehavesAlike)
{
    wxArrayString values;
    values.Add("1");
    values.Add("0");
    int index = 1;
    // wxArrayString choices behave like the vector form: index 1 saves "0", and an unknown "7"
    // loads 0 with a report.
    EXPECT_EQ(Saved([&](Shuttle& s) { return s.TransferEnum("P", index, 0, values); }), "0");
    Load(std::string("7"), [&](Shuttle& s) { return s.TransferEnum("P", index, 1, values); });
    EXPECT_EQ(index, 0);
    EXPECT_EQ(gReports, std::vector<std::string>{"Initialisation|Could not set P to \"7\""});
    Load(absent, [&](Shuttle& s) { return s.TransferEnum("P", index, 1, values); });
    EXPECT_EQ(index, 1);
}

TEST_F(ShuttleTest, ValueRefIsParsedWithoutDefault)
{
    int scaled = 25;
    // ref saves scaled divided by 10, so 25 saves "2.5". It has no default: an absent name leaves
    // 25 and an empty text loads 0. "1.27" loads 12 because the fractional part of 12.7 is
    // dropped.
    ValueRef ref(scaled, 10);
    EXPECT_EQ(Saved([&](Shuttle& s) { return s.TransferValueRef("P", ref); }), "2.5");
    Load(absent, [&](Shuttle& s) { return s.TransferValueRef("P", ref); });
    EXPECT_EQ(scaled, 25);
    Load("", [&](Shuttle& s) { return s.TransferValueRef("P", ref); });
    EXPECT_EQ(scaled, 0);
    Load("1.27", [&](Shuttle& s) { return s.TransferValueRef("P", ref); });
    EXPECT_EQ(scaled, 12);
}

// A small record described once, as a page describes its parameters.
struct Record {
    int width = 0;
    bool flag = false;
    int mode = 0;
    std::string name;

    // The same call order serves for saving and for loading; each store takes the direction from
    // mbToVariable.
    void Transfer(Shuttle& s)
    {
        s.TransferInt("WIDTH", width, 32);
        s.TransferBool("FLAG", flag, true);
        // The choices put index 0 at the text "1", so mode 0 saves "1" and mode 1 saves "0".
        s.TransferEnum("MODE", mode, 1, {"1", "0"});
        s.TransferString("NAME", name, "core");
    }
    bool operator==(const Record& o) const
    {
        return std::tie(width, flag, mode, name) == std::tie(o.width, o.flag, o.mode, o.name);
    }
};

TEST_F(ShuttleTest, StringsStoreKeepsEveryEntryAndLoadsTheFirst)
{
    ShuttleStrings store;
    // An empty store loads every default and reports nothing, even for MODE, since absence is not
    // a conversion failure.
    store.mbToVariable = true;
    Record loaded;
    loaded.Transfer(store);
    EXPECT_EQ(loaded.width, 32);
    EXPECT_TRUE(loaded.flag);
    EXPECT_EQ(loaded.mode, 1);
    EXPECT_EQ(loaded.name, "core");
    EXPECT_TRUE(gReports.empty());

    Record first{8, false, 0, "a"}, second{16, true, 1, "b"};
    store.mbToVariable = false;
    first.Transfer(store);
    second.Transfer(store);
    // Saving twice appends a second full set instead of replacing the first. A later load takes
    // the first entry for each name, so loaded equals first.
    EXPECT_EQ(store.mNames, (std::vector<std::string>{"WIDTH", "FLAG", "MODE", "NAME", "WIDTH", "FLAG", "MODE", "NAME"}));
    EXPECT_EQ(store.mValues, (std::vector<std::string>{"8", "false", "1", "a", "16", "true", "0", "b"}));
    EXPECT_EQ(store.mIds.size(), store.mNames.size());

    store.mbToVariable = true;
    loaded.Transfer(store);
    EXPECT_TRUE(loaded == first);
}

TEST_F(ShuttleTest, StringsStoreIdsAndSetValue)
{
    ShuttleStrings store;
    store.mNames = {"A", "B", "A"};
    store.mIds = {"id1", "id2", "id3"};
    store.mValues = {"1", "2", "3"};

    // SetValue changes only the first entry with the name, and an unknown name appends a new entry
    // with id "-1". GetValue is case-sensitive and gives an empty text for a missing name.
    store.SetValue("A", "x");
    EXPECT_EQ(store.mValues, (std::vector<std::string>{"x", "2", "3"}));
    store.SetValue("C", "4");
    EXPECT_EQ(store.mIds.back(), "-1");
    EXPECT_EQ(store.GetValue("A"), "x");
    EXPECT_EQ(store.GetValue("a"), "");

    store.mbToVariable = true;
    std::string value;
    store.TransferString("B", value, "");
    // A load records the id of the entry it read in msCurrentId, and a save of a new name stores
    // msCurrentId as that entry's id.
    EXPECT_EQ(store.msCurrentId, "id2");

    store.mbToVariable = false;
    store.msCurrentId = "id9";
    store.TransferString("D", value, "");
    EXPECT_EQ(store.mIds.back(), "id9");

    const std::string firstLine = store.DumpText().substr(0, store.DumpText().find('\n'));
    // DumpText pads the name and value to 25 columns and the id to 10, joins them with " : " and
    // writes one entry per line.
    EXPECT_EQ(firstLine, "A" + std::string(24, ' ') + " : x" + std::string(24, ' ') + " : id1" + std::string(7, ' '));
}

TEST_F(ShuttleTest, ParamLineReadsBackWhatItWrote)
{
    ShuttleParamLine line;
    line.mbToVariable = false;
    Record saved{8, true, 0, "edac"};
    saved.Transfer(line);
    // Each saved pair is written as a blank, the name, '=' and the text, so the line starts with a
    // blank.
    EXPECT_EQ(line.msLine, " WIDTH=8 FLAG=true MODE=1 NAME=edac");

    Record loaded;
    line.mbToVariable = true;
    loaded.Transfer(line);
    EXPECT_TRUE(loaded == saved);

    line.msLine = "WIDTH=4 XWIDTH=5";
    int width = 0;
    // The line holds WIDTH only at its very start, with no blank before it, so it is not found and
    // the default 1 loads; XWIDTH is not taken for WIDTH either.
    line.TransferInt("WIDTH", width, 1);
    EXPECT_EQ(width, 1) << "a name at the very start has no leading blank";
}

TEST_F(ShuttleTest, StringOverTheGuiLibrarysStringKeepsItsUtf8Bytes)
{
    // wxString values save as their UTF-8 bytes and load by decoding UTF-8 text, so non-ASCII
    // characters survive in both directions.
    wxString text = wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F");
    EXPECT_EQ(Saved([&](Shuttle& s) { return s.TransferString("P", text, "d"); }), "Gr\xC3\xBC\xC3\x9F");
    Load(std::string("\xC3\xA9t\xC3\xA9"), [&](Shuttle& s) { return s.TransferString("P", text, "d"); });
    EXPECT_EQ(text, wxString::FromUTF8("\xC3\xA9t\xC3\xA9"));
    // An empty or missing value keeps the default.
    Load(std::string(""), [&](Shuttle& s) { return s.TransferString("P", text, "d"); });
    EXPECT_EQ(text, "d");
    text = "x";
    Load(absent, [&](Shuttle& s) { return s.TransferString("P", text, wxString::FromUTF8("\xC3\xA4")); });
    EXPECT_EQ(text, wxString::FromUTF8("\xC3\xA4"));
}

TEST(ConversionReportTest, DefaultGoesToStderrWithoutAVisibleWindow)
{
    testing::internal::CaptureStderr();
    // No hook is installed in this plain test, so the default report writes the caption, a colon
    // and the message as one line to stderr.
    DefaultConversionReport()("Initialisation", "Could not set MODE to \"x\"");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Initialisation: Could not set MODE to \"x\"\n");
}

}  // namespace
