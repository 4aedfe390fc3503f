/*
 * Tests the built-in table script that RunBuiltInScript runs. For type 2 it records a fixed list
 * of DIE_SIZE, URAM_SIZE and LSRAM_SIZE rows, and the 150-die rows among them depend on
 * FamilyInteger. A rerun overwrites values without moving keys, device names reach their rows
 * through FuzzyParam, and the script type alone decides the extra events and the LANG store entry.
 * Each case calls Reset first, so options and added rows do not carry over from an earlier case.
 * Expected text is built from the row arrays below and compared with AddedRows as one string.
 */
#include "core/DeviceTables.h"

#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using script_test::gEvents;

class DeviceTablesTest : public script_test::ScriptTest {};

// Every row the table script sets, in the order the keys are first set.
const char* const kRowsBefore150[] = {
    "DIE_SIZE_VHEL2000=0", "DIE_SIZE_VHEL250S=0", "DIE_SIZE_VHEL4000=1", "DIE_SIZE_DWQ5M=5",
    "DIE_SIZE_DWQ05M=5",   "DIE_SIZE_DWQ005M=5",  "DIE_SIZE_TKR005=5",   "DIE_SIZE_PZKW005=5",
    "DIE_SIZE_DWQ10M=10",  "DIE_SIZE_DWQ010M=10", "DIE_SIZE_TKR010=10",  "DIE_SIZE_PZKW010=10",
    "DIE_SIZE_PZKW025=15", "DIE_SIZE_DWQ25M=15",  "DIE_SIZE_DWQ025M=15", "DIE_SIZE_TKR025=15",
    "DIE_SIZE_DWQ50M=20",  "DIE_SIZE_DWQ050M=20", "DIE_SIZE_TKR050=20",  "DIE_SIZE_TKR080=25",
    "DIE_SIZE_PZKW050=20", "DIE_SIZE_HX7R075=25", "DIE_SIZE_HX7R200=30", "DIE_SIZE_TKR090=25",
    "DIE_SIZE_PZKW090=25", "DIE_SIZE_TKR100=28",  "DIE_SIZE_PZKW100=28", "DIE_SIZE_TKR120=30",
};
// Rows the script sets after the family's 150-die rows; their order is part of what AddedRows is
// compared against.
const char* const kRowsAfter150[] = {
    "URAM_SIZE_X005=11",    "URAM_SIZE_X010=22",    "URAM_SIZE_X025=34",    "URAM_SIZE_X050=72",
    "URAM_SIZE_X090=112",   "URAM_SIZE_X100=240",   "URAM_SIZE_X150=240",   "URAM_SIZE_X300=240",
    "LSRAM_SIZE_X005=180",  "LSRAM_SIZE_X010=378",  "LSRAM_SIZE_X025=558",  "LSRAM_SIZE_X050=1242",
    "LSRAM_SIZE_X090=1962", "LSRAM_SIZE_X100=4248", "LSRAM_SIZE_X150=4248", "LSRAM_SIZE_X300=4248",
    "DIE_SIZE_DWQ60M=20",   "DIE_SIZE_DWQ060M=20",  "DIE_SIZE_TKR060=20",   "DIE_SIZE_PZKW060=20",
    "URAM_SIZE_X060=72",    "LSRAM_SIZE_X060=1242", "URAM_SIZE_X60=72",     "LSRAM_SIZE_X60=1242",
    "DIE_SIZE_DWQ060=21",
};

// Every row, those of the 150 die a family gives among them.
std::vector<const char*> AllRows(const std::vector<const char*>& rows150)
{
    // The family's 150-die rows sit between the two fixed lists, so kRowsOf150 puts TKR150 and
    // PZKW150 right after TKR120.
    std::vector<const char*> rows(std::begin(kRowsBefore150), std::end(kRowsBefore150));
    rows.insert(rows.end(), rows150.begin(), rows150.end());
    rows.insert(rows.end(), std::begin(kRowsAfter150), std::end(kRowsAfter150));
    return rows;
}
// Those of a family without one of its own.
const std::vector<const char*> kRowsOf150 = {"DIE_SIZE_TKR150=30", "DIE_SIZE_PZKW150=30"};

// Joins rows in the form AddedRows reports, each followed by a semicolon: {"A=1","B=2"} gives
// "A=1;B=2;".
std::string Rows(const std::vector<const char*>& rows)
{
    std::string text;
    for (const char* row : rows)
        text += std::string(row) + ";";
    return text;
}

TEST_F(DeviceTablesTest, TheFamilyDecidesTheRowsOfThe150Die)
{
    // "025" reads as 25 and picks the HX7R row. "25 " with a trailing space does not, and falls
    // back to kRowsOf150, as a missing option does.
    const struct {
        std::vector<std::string> options;
        std::vector<const char*> rows150;
    } cases[] = {
        {{"-FamilyInteger", "25"}, {"DIE_SIZE_HX7R150=28"}},
        {{"-FamilyInteger", "19"}, kRowsOf150},
        // The store holds the number as every reader reads it.
        {{"-FamilyInteger", "025"}, {"DIE_SIZE_HX7R150=28"}},
        {{"-FamilyInteger", "25 "}, kRowsOf150},
        {{}, kRowsOf150},
    };
    for (const auto& c : cases) {
        Reset(c.options);
        // The script must write nothing to standard error for any family value.
        testing::internal::CaptureStderr();
        RunBuiltInScript(2);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

        // The trace shows the stored FamilyInteger, so a failing case names the value that was
        // read.
        EXPECT_EQ(AddedRows(), Rows(AllRows(c.rows150))) << CommandLine::Param("FamilyInteger");
    }
}

TEST_F(DeviceTablesTest, ARerunReplacesTheValuesInPlace)
{
    RunBuiltInScript(2);
    const std::vector<std::string> keys = AddedKeys();
    // A changed value and a new key are both set between runs, to separate how the rerun treats
    // table keys and foreign keys.
    CommandLine::SetParam("LSRAM_SIZE_X050", "1000");
    CommandLine::SetParam("Extra", "x");

    RunBuiltInScript(2);
    std::vector<std::string> expected = keys;
    expected.push_back("Extra");
    // The rerun keeps the first run's key order, leaves the extra key last and puts
    // LSRAM_SIZE_X050 back to the table's 1242.
    EXPECT_EQ(AddedKeys(), expected);
    EXPECT_EQ(CommandLine::Param("LSRAM_SIZE_X050"), "1242");
}

TEST_F(DeviceTablesTest, DeviceNamesFindTheirDieRows)
{
    RunBuiltInScript(2);
    const struct {
        const char* query;
        const char* value;
    } cases[] = {
        {"LSRAM_SIZE_TKR050T", "1242"},
        {"URAM_SIZE_DWQ60M", "72"},
        {"LSRAM_SIZE_PZKW060", "1242"},
        {"URAM_SIZE_TKR090", "112"},
        {"DIE_SIZE_TKR050T", "20"},
        {"LSRAM_SIZE_DWQ5M", ""},
    };
    // Values follow the X rows by the name's digits: TKR050T reaches X050 for 1242 and DWQ60M
    // reaches a 60 row for 72. DWQ5M has no X5 row and yields an empty string.
    for (const auto& c : cases)
        EXPECT_EQ(CommandLine::FuzzyParam(c.query), c.value) << c.query;
}

TEST_F(DeviceTablesTest, TheTypeDecidesTheTail)
{
    const struct {
        int type;
        const char* scriptStore;
        const char* events;
    } cases[] = {
        {1, "LANG=vhdl;", "pages;pages;vhdl;verilog;pages;vhdl;verilog;grid;"},
        {2, "", "grid;"},
        {3, "LANG=verilog;", "pages;grid;"},
        {0, "", "grid;"},
    };
    for (const auto& c : cases) {
        Reset({});
        // Left in load direction by an earlier TO_GUI.
        gScriptStore.mbToVariable = true;
        RunBuiltInScript(c.type);
        EXPECT_EQ(ScriptStoreText(), c.scriptStore) << c.type;
        EXPECT_EQ(gEvents, c.events) << c.type;
        // Only types 1 and 3 leave the store in load direction, and the others clear the flag set
        // above. Every type still adds the same rows.
        EXPECT_EQ(gScriptStore.mbToVariable, c.type == 1 || c.type == 3) << c.type;
        EXPECT_EQ(AddedRows(), Rows(AllRows(kRowsOf150))) << c.type;
    }
}

}  // namespace
