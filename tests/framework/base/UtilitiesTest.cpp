#include "framework/base/Utilities.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(UtilitiesTest, IntegerArithmetic)
{
    const struct {
        int a, b, ceilDiv;
    } ceil[] = {{0, 4, 0}, {1, 4, 1}, {8, 4, 2}, {9, 4, 3}};
    for (const auto& c : ceil)
        EXPECT_EQ(CeilDiv(c.a, c.b), c.ceilDiv) << c.a << "/" << c.b;

    const struct {
        int a, b, mod, floor;
    } signedCases[] = {{-3, 3, 0, -1}, {-1, 3, 2, -1}, {7, 3, 1, 2}, {-4, 3, 2, -2}, {4, 3, 1, 1}, {0, 3, 0, 0}};
    for (const auto& c : signedCases) {
        EXPECT_EQ(PosMod(c.a, c.b), c.mod) << c.a << " mod " << c.b;
        EXPECT_EQ(FloorDiv(c.a, c.b), c.floor) << c.a << " div " << c.b;
    }
}

TEST(UtilitiesTest, Clamping)
{
    const struct {
        int lo, value, hi, clamped;
    } cases[] = {{1, 0, 5, 1}, {1, 9, 5, 5}, {1, 3, 5, 3}, {5, 3, 1, 1}, {5, 9, 1, 1}, {5, 0, 1, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(ClampInt(c.lo, c.value, c.hi), c.clamped) << c.lo << " " << c.value << " " << c.hi;
        EXPECT_EQ(ClampFloat(c.lo, c.value, c.hi), static_cast<float>(c.clamped));
    }
    EXPECT_FLOAT_EQ(ClampFloat(0.5f, 0.75f, 1.0f), 0.75f);
    EXPECT_FLOAT_EQ(LerpFloat(2, 4, 0.5f), 3.0f);
    EXPECT_FLOAT_EQ(LerpFloat(2, 4, 0.0f), 2.0f);
}

TEST(UtilitiesTest, WithThousands)
{
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {123456, "123,456"}, {1234567, "1,234,567"},
        {2147483647, "2,147,483,647"}, {-1234, "-1,234"}, {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(WithThousands(value), text);
}

TEST(UtilitiesTest, HashIntMixesWithTheTableWordOfTheLowBits)
{
    EXPECT_EQ(HashInt(0) ^ 1013904223, HashInt(8) ^ static_cast<int>(8u * 1664525u + 1013904223u));
    EXPECT_NE(HashInt(0), HashInt(1));
    EXPECT_EQ(HashInt(12345), HashInt(12345));
}

TEST(UtilitiesTest, ParseIntText)
{
    const struct {
        const char* text;
        int base, signBit;
        bool ok;
        int value;
    } cases[] = {
        {"FF;", 16, 7, true, -1},   {"7F", 16, 7, true, 127},     {"0x80  ", 16, 7, true, -128},
        {"  -5", 10, 7, true, -5},  {"255", 10, 15, true, 255},   {"12;", 10, 31, true, 12},
        {"", 10, 7, false, 0},      {"   ", 10, 7, false, 0},     {"12x", 10, 7, false, 0},
        {";", 10, 7, false, 0},     {"1;;", 10, 7, false, 0},     {"99999999999", 10, 31, false, 0},
    };
    for (const auto& c : cases) {
        int out = 42;
        EXPECT_EQ(ParseIntText(out, c.text, c.base, c.signBit), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(out, c.ok ? c.value : 42) << '"' << c.text << '"';
    }
}

TEST(UtilitiesTest, IntToText)
{
    const struct {
        int value, base, minDigits, signBit;
        const char* text;
    } cases[] = {
        {-1, 16, 2, 7, "FF"},  {-5, 10, 3, 7, "-005"},  {255, 2, 0, 7, "11111111"}, {0, 10, 0, 7, ""},
        {0, 10, 1, 7, "0"},    {35, 36, 0, 7, "Z"},     {-1, 16, 0, 15, "FFFF"},   {INT_MIN, 10, 0, 31, "-2147483648"},
        {10, 16, 4, 7, "000A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntToText(c.value, c.base, c.minDigits, c.signBit), c.text)
            << c.value << " base " << c.base << " digits " << c.minDigits << " sign bit " << c.signBit;
}

TEST(UtilitiesTest, StrICmp)
{
    EXPECT_EQ(StrICmp("Hello", "hELLO"), 0);
    EXPECT_LT(StrICmp("abc", "ABD"), 0);
    EXPECT_GT(StrICmp("b", "A"), 0);
    EXPECT_LT(StrICmp("ab", "abc"), 0);
    EXPECT_GT(StrICmp("abc", "AB"), 0);
}

// The program's keywords fold the ASCII letters and nothing else, whatever
// the character-type locale: in a Turkish one the C library's "I" folds to
// a dotless i and its "i" to a dotted capital, which broke "ZERULKANVALIDATOR"
// and "-HDL VERILOG". A machine may have no Turkish locale installed (the
// CI's has only C and C.UTF-8), so the test compiles its own from the
// system's locale sources (package locales) and finds them through LOCPATH;
// a locale that cannot be set fails the case instead of leaving it out.
TEST(UtilitiesTest, KeywordsFoldOnlyAsciiLettersInEveryLocale)
{
    const TempDir compiled;
    const struct {
        const char* name;
        const char* charmap;  // compiled here from tr_TR in it; none for the system's own
    } locales[] = {
        {"C", nullptr},
        {"C.UTF-8", nullptr},
        {"tr_TR.UTF-8", "UTF-8"},
        {"tr_TR.ISO-8859-9", "ISO-8859-9"},
    };
    for (const auto& locale : locales) {
        if (!locale.charmap)
            continue;
        const std::string command = std::string("localedef -i tr_TR -f ") + locale.charmap + " " +
                                    (compiled / locale.name) + " >/dev/null 2>&1";
        std::system(command.c_str());
        ASSERT_TRUE(std::filesystem::exists(compiled / locale.name + "/LC_CTYPE"))
            << locale.name << " did not compile from the locale sources (localedef, package locales)";
    }
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    for (const auto& locale : locales) {
        SCOPED_TRACE(locale.name);
        {
            // Read when the locale is set: the system's own are not in the folder.
            const ScopedEnv path("LOCPATH", locale.charmap ? compiled.Path().c_str() : nullptr);
            ASSERT_NE(std::setlocale(LC_CTYPE, locale.name), nullptr) << "the locale cannot be set";
        }
        EXPECT_EQ(StrICmp("VERILOG", "Verilog"), 0);
        EXPECT_EQ(StrICmp("ZERULKANVALIDATOR", "zerulkanvalidator"), 0);
        EXPECT_EQ(StrICmp("true", "TRUE"), 0);
        EXPECT_NE(StrICmp("\xC3\x84", "\xC3\xA4"), 0);  // bytes beyond ASCII stay as they are
        EXPECT_NE(StrICmp("\xDD", "\xFD"), 0);            // the same in a single-byte locale
        EXPECT_EQ(AsciiUpper("ZERULKANValidator.exe"), "ZERULKANVALIDATOR.EXE");
        EXPECT_EQ(AsciiUpper("i\xC4\xB1\xFD"), "I\xC4\xB1\xFD");
    }
    std::setlocale(LC_CTYPE, before.c_str());
}

TEST(UtilitiesTest, ShownTextKeepsUtf8AndEscapesTheRest)
{
    using namespace std::string_literals;
    const struct {
        std::string text;
        std::size_t shown;
        const char* expected;
    } cases[] = {
        {"-Gr\xC3\xB6\xC3\x9F" "e", std::string::npos, "-Gr\xC3\xB6\xC3\x9F" "e"},
        {"4O96\xC3\xBC", std::string::npos, "4O96\xC3\xBC"},
        {"\xE2\x82\xAC \xF0\x9F\x98\x80", std::string::npos, "\xE2\x82\xAC \xF0\x9F\x98\x80"},
        // Bytes that are no UTF-8, each on its own.
        {"caf\xE9_", std::string::npos, "caf\\xE9_"},
        {"\xFF\xC3(", std::string::npos, "\\xFF\\xC3("},
        {"\xED\xA0\x80", std::string::npos, "\\xED\\xA0\\x80"},
        // Control characters (C0, DEL, C1), and what would end or escape the quotes.
        {"tab\t_\n\r", std::string::npos, "tab\\x09_\\x0A\\x0D"},
        {"a\0b"s, std::string::npos, "a\\x00b"},
        {"\x7F\xC2\x85\xC2\xA0", std::string::npos, "\\x7F\\xC2\\x85\xC2\xA0"},
        {"say \"a\\b\"", std::string::npos, "say \\x22a\\x5Cb\\x22"},
        // Direction controls would turn the words after the quote around:
        // U+061C, U+200E, U+200F, U+202A, U+202E, U+2066, U+2069.
        {"a\u200E\u200Fb", std::string::npos, "a\\xE2\\x80\\x8E\\xE2\\x80\\x8Fb"},
        {"\u202A\u202E", std::string::npos, "\\xE2\\x80\\xAA\\xE2\\x80\\xAE"},
        {"\u2066x\u2069", std::string::npos, "\\xE2\\x81\\xA6x\\xE2\\x81\\xA9"},
        {"a\u061Cb", std::string::npos, "a\\xD8\\x9Cb"},
        // Characters that show nothing would hide in the word: "MO<U+200B>DE"
        // would read as "MODE". U+200B to U+200D, U+2060, U+FEFF.
        {"MO\u200BDE", std::string::npos, "MO\\xE2\\x80\\x8BDE"},
        {"\u200C\u200D", std::string::npos, "\\xE2\\x80\\x8C\\xE2\\x80\\x8D"},
        {"a\u2060b", std::string::npos, "a\\xE2\\x81\\xA0b"},
        {"\uFEFF\uFEFFSET", std::string::npos, "\\xEF\\xBB\\xBF\\xEF\\xBB\\xBFSET"},
        // The rest of the format characters, from the first to the last:
        // the soft hyphen, the Mongolian vowel separator, the invisible
        // operators, the deprecated shaping controls, the tag characters.
        {"a\u00ADb\u180E", std::string::npos, "a\\xC2\\xADb\\xE1\\xA0\\x8E"},
        {"x\u2061\u2063\u2064y", std::string::npos, "x\\xE2\\x81\\xA1\\xE2\\x81\\xA3\\xE2\\x81\\xA4y"},
        {"\u206A\u206F", std::string::npos, "\\xE2\\x81\\xAA\\xE2\\x81\\xAF"},
        {"\U000E0001\U000E0020\U000E007F", std::string::npos,
         "\\xF3\\xA0\\x80\\x81\\xF3\\xA0\\x80\\xA0\\xF3\\xA0\\x81\\xBF"},
        // Their neighbours stand as written.
        {"\u00AC\u00AE\u061B\u061D\u200A\u2010\u2029\u202F\u205F\u2065\u2070\uFEFE\uFF00", std::string::npos,
         "\u00AC\u00AE\u061B\u061D\u200A\u2010\u2029\u202F\u205F\u2065\u2070\uFEFE\uFF00"},
        {"\U000E0000\U000E0002\U000E001F\U000E0080", std::string::npos,
         "\U000E0000\U000E0002\U000E001F\U000E0080"},
        // A cut never splits a character.
        {"abcdef", 3, "abc..."},
        {"ab\xC3\xB6", 3, "ab..."},
        {"ab\xC3\xB6", 4, "ab\xC3\xB6"},
        {"ab\xFF\xFF", 3, "ab\\xFF..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownText(c.text, c.shown), c.expected) << testing::PrintToString(c.text);
}

TEST(UtilitiesTest, IsValidUtf8)
{
    using namespace std::string_literals;
    const struct {
        std::string text;
        bool valid;
    } cases[] = {
        {"", true},
        {"top_core_0_", true},
        {"caf\xC3\xA9_", true},
        {"\xE2\x82\xAC", true},          // U+20AC
        {"\xF0\x9F\x98\x80", true},      // U+1F600
        {"\xED\x9F\xBF", true},          // U+D7FF, just below the surrogates
        {"\xF4\x8F\xBF\xBF", true},      // U+10FFFF
        {"a\0b"s, true},                 // a control byte is UTF-8; refusing it is the caller's choice
        {"\xFF", false},
        {"\x80", false},                 // a continuation byte without a lead
        {"caf\xC3", false},              // cut short at the end
        {"\xC3(", false},                // cut short before an ASCII byte
        {"\xE2\x82", false},
        {"\xC0\x80", false},             // overlong forms
        {"\xC1\xBF", false},
        {"\xE0\x9F\xBF", false},
        {"\xF0\x8F\xBF\xBF", false},
        {"\xED\xA0\x80", false},         // a surrogate
        {"\xF4\x90\x80\x80", false},     // above U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"caf\xE9_", false},             // Latin-1
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
}

TEST(UtilitiesTest, LevelNamesAndMarkUp)
{
    const std::vector<std::string>& names = DbLevelNames();
    ASSERT_EQ(names.size(), 14u);
    EXPECT_EQ(names.front(), "-20db");
    EXPECT_EQ(names[12], "-80db");
    EXPECT_EQ(names.back(), "Off-Skip");

    MarkUp markUp;
    EXPECT_FALSE(markUp.mbFlag);
    EXPECT_EQ(markUp.EmptyText(3), "");
    EXPECT_EQ(markUp.PassText(3, "text"), "text");
}

}  // namespace
