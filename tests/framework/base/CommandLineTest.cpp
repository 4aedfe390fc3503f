/*
 * Tests the process-wide command-line store. Each test rebuilds the store from an argument list
 * through StoreFrom, then reads it back either as ordered key/value pairs or through the static
 * lookups. The cases cover parsing and defaults, first-occurrence lookup and replacement, building
 * on first use and forgetting on Release, fuzzy device-suffix lookup, mode and language flags,
 * which options count as read, decimal rewriting of number options, and the VLNV path. TearDown
 * clears both the store and the saved arguments so that no test sees another's state.
 */
#include "framework/base/CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Builds the store afresh from the given arguments.
CommandLine* StoreFrom(const std::vector<std::string>& args)
{
    // Release comes first so that Instance builds a new store from these arguments instead of
    // returning one left by an earlier test.
    CommandLine::Release();
    CommandLine::SetProcessArgs(args);
    return CommandLine::Instance();
}

// Pairs Keys and Values by index, so it assumes both vectors are the same length. The result keeps
// store order, duplicates included, which the expected tables compare against exactly.
Entries EntriesOf(const CommandLine* store)
{
    Entries entries;
    for (std::size_t i = 0; i < store->Keys().size(); ++i)
        entries.emplace_back(store->Keys()[i], store->Values()[i]);
    return entries;
}

class CommandLineTest : public testing::Test {
protected:
    // Release alone would leave the last arguments set, and the next first use would rebuild from
    // them, as the Release test shows. Clearing the arguments as well keeps the tests independent.
    void TearDown() override
    {
        CommandLine::Release();
        CommandLine::SetProcessArgs({});
    }
};

TEST_F(CommandLineTest, ParseKeepsKeysInOrderAndAddsDefaults)
{
    // Exe is the first argument and ExePath is its folder with a trailing slash, or "./" for a
    // bare name, with backslashes turned into slashes. Options follow in the order given, then
    // defaults. FamilyInteger appears only when Die is given: "VHEL2000" yields 12, while
    // "vhel2000" and "TKR050T" yield 19.
    const struct {
        const char* what;
        std::vector<std::string> args;
        Entries expected;
    } cases[] = {
        {"full command line",
         {"/opt/zerulkan/prog", "-HDL", "VHDL", "-WorkDirectory", "out/", "-Die", "VHEL2000"},
         {{"Exe", "/opt/zerulkan/prog"}, {"ExePath", "/opt/zerulkan/"}, {"HDL", "VHDL"},
          {"WorkDirectory", "out/"}, {"Die", "VHEL2000"}, {"UniqueName", "HVK_UNIQUE_"},
          {"License", "RTL"}, {"FamilyInteger", "12"}, {"VLNV_N", "ZERULKAN"}}},
        {"program in the root folder",
         {"/prog"},
         {{"Exe", "/prog"}, {"ExePath", "/"}, {"UniqueName", "HVK_UNIQUE_"}, {"License", "RTL"},
          {"VLNV_N", "ZERULKAN"}}},
        {"backslash folders and a bare program name",
         {"C:\\tools\\cfg\\x.exe"},
         {{"Exe", "C:\\tools\\cfg\\x.exe"}, {"ExePath", "C:/tools/cfg/"}, {"UniqueName", "HVK_UNIQUE_"},
          {"License", "RTL"}, {"VLNV_N", "ZERULKAN"}}},
        {"one value per key, the rest ignored",
         {"prog", "stray", "-a", "x", "y"},
         {{"Exe", "prog"}, {"ExePath", "./"}, {"a", "x"}, {"UniqueName", "HVK_UNIQUE_"}, {"License", "RTL"},
          {"VLNV_N", "ZERULKAN"}}},
        {"a key followed by a key stays empty",
         {"prog", "-a", "-b", "v"},
         {{"Exe", "prog"}, {"ExePath", "./"}, {"a", ""}, {"b", "v"}, {"UniqueName", "HVK_UNIQUE_"},
          {"License", "RTL"}, {"VLNV_N", "ZERULKAN"}}},
        {"a lone dash and a double dash",
         {"prog", "-", "x", "--y", "1"},
         {{"Exe", "prog"}, {"ExePath", "./"}, {"", "x"}, {"-y", "1"}, {"UniqueName", "HVK_UNIQUE_"},
          {"License", "RTL"}, {"VLNV_N", "ZERULKAN"}}},
        {"defaults fill given keys in place, VLNV_N is always replaced",
         {"prog", "-VLNV_N", "Other", "-License", "-UniqueName", "-FamilyInteger", "-Die", "TKR050T"},
         {{"Exe", "prog"}, {"ExePath", "./"}, {"VLNV_N", "ZERULKAN"}, {"License", "RTL"},
          {"UniqueName", "HVK_UNIQUE_"}, {"FamilyInteger", "19"}, {"Die", "TKR050T"}}},
        {"explicit family is never replaced",
         {"prog", "-FamilyInteger", "22", "-Die", "VHEL1"},
         {{"Exe", "prog"}, {"ExePath", "./"}, {"FamilyInteger", "22"}, {"Die", "VHEL1"},
          {"UniqueName", "HVK_UNIQUE_"}, {"License", "RTL"}, {"VLNV_N", "ZERULKAN"}}},
        {"die prefix compares with case",
         {"prog", "-Die", "vhel2000"},
         {{"Exe", "prog"}, {"ExePath", "./"}, {"Die", "vhel2000"}, {"UniqueName", "HVK_UNIQUE_"},
          {"License", "RTL"}, {"FamilyInteger", "19"}, {"VLNV_N", "ZERULKAN"}}},
        {"a value cannot begin with a dash",
         {"prog", "-WorkDirectory", "-out"},
         {{"Exe", "prog"}, {"ExePath", "./"}, {"WorkDirectory", ""}, {"out", ""},
          {"UniqueName", "HVK_UNIQUE_"}, {"License", "RTL"}, {"VLNV_N", "ZERULKAN"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EntriesOf(StoreFrom(c.args)), c.expected);
    }
}

// Param compares keys with case, so "K" finds nothing, and a missing key answers empty. SetParam
// replaces only the first "k" (index 2, after Exe and ExePath), leaves the second at "2", and
// appends an unknown key after the defaults.
TEST_F(CommandLineTest, LookupAndReplaceUseTheFirstOccurrence)
{
    StoreFrom({"prog", "-k", "1", "-k", "2"});
    EXPECT_EQ(CommandLine::Param("k"), "1");
    EXPECT_EQ(CommandLine::Param("K"), "");
    EXPECT_EQ(CommandLine::Param("missing"), "");

    CommandLine::SetParam("k", "3");
    CommandLine::SetParam("new", "4");
    const Entries& entries = EntriesOf(gCommandLine);
    EXPECT_EQ(entries[2], (std::pair<std::string, std::string>("k", "3")));
    EXPECT_EQ(entries[3], (std::pair<std::string, std::string>("k", "2")));
    EXPECT_EQ(entries.back(), (std::pair<std::string, std::string>("new", "4")));
}

// Lookups do not walk the keys; whatever changes the store, every key still
// answers with the value at its first place, exact and fuzzy alike.
TEST_F(CommandLineTest, EveryKeyAnswersFromItsFirstPlaceAfterEachChange)
{
    // The store holds Exe 0, ExePath 1, k 2, j 3, k 4, the empty key (from "-") 5, and k 6. These
    // are the indices checked at the end.
    StoreFrom({"prog", "-k", "1", "-j", "x", "-k", "2", "-", "e", "-k", "3"});
    const std::pair<const char*, const char*> changes[] = {
        {"new", "4"},  // added at the end
        {"new", "5"},  // the key just added is found, not added twice
        {"k", "6"},    // the first of three
        {"Exe", "p"},  // the very first key
        {"", "7"},     // the empty key is a key like any other
        {"later", "8"},
    };
    for (const auto& [key, value] : changes) {
        SCOPED_TRACE(std::string(key) + "=" + value);
        CommandLine::SetParam(key, value);
        EXPECT_EQ(CommandLine::Param(key), value);
        EXPECT_EQ(CommandLine::FuzzyParam(key), value);
        const std::vector<std::string>& keys = gCommandLine->Keys();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // A linear search for the first equal key gives the reference position that Param must
            // agree with.
            const std::size_t first = std::find(keys.begin(), keys.end(), keys[i]) - keys.begin();
            EXPECT_EQ(CommandLine::Param(keys[i]), gCommandLine->Values()[first]) << keys[i];
        }
    }
    const Entries entries = EntriesOf(gCommandLine);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), Entries::value_type("new", "5")), 1);
    EXPECT_EQ(entries[2], Entries::value_type("k", "6"));
    EXPECT_EQ(entries[4], Entries::value_type("k", "2"));
    EXPECT_EQ(entries[6], Entries::value_type("k", "3"));
    EXPECT_EQ(entries.back(), Entries::value_type("later", "8"));
}

TEST_F(CommandLineTest, AnOptionCanBeAskedWhetherItIsEmpty)
{
    // "-Die" followed directly by "-HDL" gets an empty value. IsEmpty is true both for that and
    // for a key that was never given.
    StoreFrom({"prog", "-Die", "-HDL", "VHDL"});
    EXPECT_TRUE(CommandLine::Param("Die").IsEmpty());
    EXPECT_TRUE(CommandLine::Param("absent").IsEmpty());
    EXPECT_FALSE(CommandLine::Param("HDL").IsEmpty());
    EXPECT_TRUE(CommandLine::Param("HDL") == "VHDL");
}

// After Release, gCommandLine is null and the next Param rebuilds the store from the saved
// arguments. The value changed by SetParam is therefore lost, and "1" comes back.
TEST_F(CommandLineTest, StoreIsBuiltOnFirstUseAndForgottenOnRelease)
{
    CommandLine::Release();
    EXPECT_EQ(gCommandLine, nullptr);
    CommandLine::SetProcessArgs({"prog", "-x", "1"});
    EXPECT_EQ(CommandLine::Param("x"), "1");
    ASSERT_NE(gCommandLine, nullptr);
    CommandLine::SetParam("x", "2");

    CommandLine::Release();
    EXPECT_EQ(gCommandLine, nullptr);
    EXPECT_EQ(CommandLine::Param("x"), "1");
}

// LastDigitRun returns the last run of consecutive digits as text, keeping leading zeros: "12a34b"
// gives "34", "TKR050T" gives "050", and text with no digit gives "".
TEST_F(CommandLineTest, LastDigitRun)
{
    const std::pair<const char*, const char*> cases[] = {
        {"TKR050T", "050"}, {"TKR050", "050"}, {"12a34b", "34"}, {"abc", ""}, {"", ""}, {"7", "7"},
    };
    for (const auto& [text, digits] : cases)
        EXPECT_EQ(LastDigitRun(text), digits) << text;
}

// Each value equals its key, so the answer names the key that matched. The store is rebuilt per
// case so that keys from earlier cases cannot match. An exact key wins. Otherwise the first stored
// key that the query starts with wins, in insertion order. Otherwise a key with another letter
// suffix after the same text and digits matches, while "50" against "050" or a different leading
// name does not.
TEST_F(CommandLineTest, FuzzyLookupToleratesDeviceSuffixes)
{
    const struct {
        const char* what;
        std::vector<std::string> keys;
        const char* query;
        const char* expected;
    } cases[] = {
        {"exact key", {"DIE_SIZE_TKR050", "DIE_SIZE_TKR050T"}, "DIE_SIZE_TKR050T", "DIE_SIZE_TKR050T"},
        {"longer device name finds its base", {"DIE_SIZE_TKR050"}, "DIE_SIZE_TKR050T", "DIE_SIZE_TKR050"},
        {"first prefix in insertion order", {"DIE_SIZE_TKR0", "DIE_SIZE_TKR050"}, "DIE_SIZE_TKR050T",
         "DIE_SIZE_TKR0"},
        {"other letter suffix, same number", {"DIE_SIZE_TKR050S"}, "DIE_SIZE_TKR050T", "DIE_SIZE_TKR050S"},
        {"digits compare as text", {"DIE_SIZE_TKR50"}, "DIE_SIZE_TKR050T", ""},
        {"digit rule keeps the key family", {"URAM_SIZE_TKR050S"}, "DIE_SIZE_TKR050T", ""},
        {"no match", {"DIE_SIZE_VHEL2000"}, "DIE_SIZE_TKR050T", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StoreFrom({"prog"});
        for (const std::string& key : c.keys)
            CommandLine::SetParam(key, key);
        EXPECT_EQ(CommandLine::FuzzyParam(c.query), c.expected);
    }
}

// "-" stores the empty key at index 2, and every query starts with the empty string. It therefore
// answers any query without an exact match, ahead of DIE_SIZE_TKR050, which was added later.
TEST_F(CommandLineTest, LoneDashKeyAnswersEveryFuzzyLookupWithoutExactMatch)
{
    StoreFrom({"prog", "-", "fallback"});
    CommandLine::SetParam("DIE_SIZE_TKR050", "3");
    EXPECT_EQ(CommandLine::FuzzyParam("DIE_SIZE_TKR050"), "3");
    EXPECT_EQ(CommandLine::FuzzyParam("DIE_SIZE_TKR050T"), "fallback");
    EXPECT_EQ(CommandLine::FuzzyParam("anything"), "fallback");
}

// The mode comes from the program's file name, compared without case and allowing a ".exe" suffix
// in any case. The name must match whole, so ".exe.bak" and "GeneratorX" fail. "-GeneratorPhase
// Generator" forces generator mode, and any other non-empty phase, even "generator", turns it off.
// An empty phase leaves the name to decide. Validator mode depends on the name alone.
TEST_F(CommandLineTest, ModeTests)
{
    const struct {
        std::vector<std::string> args;
        bool generator;
        bool validator;
    } cases[] = {
        {{"/usr/local/bin/zerulkan"}, false, false},
        {{"/opt/z/ZERULKANGenerator"}, true, false},
        {{"ZERULKANGenerator.exe"}, true, false},
        {{"C:\\Tools\\zerulkangenerator.EXE"}, true, false},
        {{"/opt/z/ZERULKANGenerator.exe.bak"}, false, false},
        {{"/opt/z/ZERULKANGeneratorX"}, false, false},
        {{"/opt/z/ZerulkanValidator"}, false, true},
        {{"d:\\z\\ZERULKANValidator.exe"}, false, true},
        {{"prog", "-GeneratorPhase", "Generator"}, true, false},
        {{"/opt/z/ZERULKANGenerator", "-GeneratorPhase", "generator"}, false, false},
        {{"/opt/z/ZERULKANGenerator", "-GeneratorPhase"}, true, false},
        {{"/opt/z/ZERULKANValidator", "-GeneratorPhase", "Generator"}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        StoreFrom(c.args);
        EXPECT_EQ(CommandLine::IsGeneratorMode(), c.generator);
        EXPECT_EQ(CommandLine::IsValidatorMode(), c.validator);
    }
}

// IsVhdl compares the whole HDL value without case, so a trailing space fails. HasUrl needs a
// non-empty url value, not just the key.
TEST_F(CommandLineTest, LanguageAndHostTests)
{
    const struct {
        std::vector<std::string> args;
        bool vhdl;
        bool url;
    } cases[] = {
        {{"prog"}, false, false},
        {{"prog", "-HDL", "VHDL"}, true, false},
        // The language is read without regard to case.
        {{"prog", "-HDL", "vhdl"}, true, false},
        {{"prog", "-HDL", "VhDl"}, true, false},
        {{"prog", "-HDL", "VHDL "}, false, false},
        {{"prog", "-HDL", "Verilog", "-url", "http://localhost:8080/"}, false, true},
        {{"prog", "-url"}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        StoreFrom(c.args);
        EXPECT_EQ(CommandLine::IsVhdl(), c.vhdl);
        EXPECT_EQ(CommandLine::HasUrl(), c.url);
    }
}

// Names must match exactly and with case. Keys beginning with a device-table prefix such as
// "DIE_SIZE_" count as read, but "LSRAM_SIZE" without its underscore does not.
TEST_F(CommandLineTest, OnlyOptionsSomethingReadsCountAsRead)
{
    const struct {
        const char* key;  // the option without its first dash
        bool read;
    } cases[] = {
        {"HDL", true}, {"WorkDirectory", true}, {"Script", true}, {"Die", true},
        // Misspelt, in the wrong case, with two dashes: nothing reads them.
        {"Sript", false}, {"hdl", false}, {"-help", false}, {"", false}, {"x", false},
        // Device-table rows serve the depth check; the toolkit takes its own.
        {"LSRAM_SIZE_X050", true}, {"DIE_SIZE_", true}, {"-display", true},
        {"LSRAM_SIZE", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandLine::IsReadOption(c.key), c.read) << c.key;
}

// A reader that compares a number option as text ("26") sees the number
// every other reader sees, however the number was written.
TEST_F(CommandLineTest, NumberOptionsHoldTheirDecimalForm)
{
    // A number option whose whole value reads as a 32-bit signed integer is held in decimal,
    // without leading zeros or a plus sign. "99999999999" exceeds 2147483647 and stays as given,
    // as do values with trailing text. "LSRAM_SIZEX" is not a number option.
    const struct {
        const char* key;
        const char* given;
        const char* held;
        bool number;
    } cases[] = {
        {"FamilyInteger", "026", "26", true},
        {"FamilyInteger", "+26", "26", true},
        {"FamilyInteger", "0000", "0", true},
        {"FamilyInteger", "+2147483647", "2147483647", true},
        // One that does not read whole stays as given, for the notice that names it.
        {"FamilyInteger", "x19", "x19", true},
        {"FamilyInteger", "19 ", "19 ", true},
        {"FamilyInteger", "99999999999", "99999999999", true},
        {"LSRAM_SIZE_X050", "01242", "1242", true},
        {"DIE_SIZE_", "007", "7", true},
        // Short keys answer the device-table lookups: the first key a query starts with.
        {"L", "02", "2", true},
        {"URAM", "+72", "72", true},
        {"", "05", "5", true},
        // Texts, and options nothing reads as a number, keep what was given.
        {"Die", "026", "026", false},
        {"UniqueName", "007", "007", false},
        {"LSRAM_SIZEX", "01", "01", false},
        {"DesignName", "01", "01", false},
        {"-display", "01", "01", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.given);
        // Prefixing one dash turns the empty key into the lone dash and "-display" into
        // "--display".
        StoreFrom({"prog", "-" + std::string(c.key), c.given});
        EXPECT_EQ(CommandLine::Param(c.key), c.held);
        EXPECT_EQ(CommandLine::IsNumberOption(c.key), c.number);
    }
}

// The path is VLNV_V, VLNV_L, the default VLNV_N "ZERULKAN" and VLNV_Ver, each followed by a
// slash.
TEST_F(CommandLineTest, VlnvPathJoinsTheIdentityAsFolders)
{
    StoreFrom({"prog", "-VLNV_V", "havik.com", "-VLNV_L", "edac", "-VLNV_Ver", "1.2"});
    EXPECT_EQ(CommandLine::VlnvPath(), "havik.com/edac/ZERULKAN/1.2/");
}

}  // namespace
