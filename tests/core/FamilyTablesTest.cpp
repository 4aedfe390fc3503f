/*
 * Tests the family predicates and the RAM-size lookups. Options set through UseOptions, optionally
 * with table rows, feed RefreshFamilyCode and the Is-family predicates, and the Die option chooses
 * which LSRAM, URAM and DIE_SIZE rows apply. Sizes come back in kbit, or as bits (kbit times
 * 1024), taken from the rows or from fixed fallbacks when a family ignores the rows or no row
 * matches. The last test fills the tables by running the built-in script instead of passing rows.
 */
#include "core/FamilyTables.h"

#include "core/DeviceTables.h"

#include "CoreOptions.h"

#include <gtest/gtest.h>

namespace {

class FamilyTablesTest : public testing::Test {
protected:
    // Forgetting the options after each test keeps one test's Die and FamilyInteger from reaching
    // the next.
    void TearDown() override { ForgetOptions(); }
};

TEST_F(FamilyTablesTest, PredicatesCompareTheOptionAsANumber)
{
    const struct {
        std::vector<std::string> options;
        // "abc" gives 0 and "99999999999" saturates to 2147483647, and neither value satisfies any
        // predicate.
        int familyCode;  // after RefreshFamilyCode
        bool is12, is15_16_22, micro, is25, is26;
    } cases[] = {
        {{}, 12, false, false, false, false, false},  // no option: the code is 12, the predicates see 0
        {{"-FamilyInteger", "12"}, 12, true, false, false, false, false},
        {{"-FamilyInteger", "16"}, 16, false, true, false, false, false},
        {{"-FamilyInteger", "22"}, 22, false, true, false, false, false},
        {{"-FamilyInteger", "019"}, 19, false, false, true, false, false},
        {{"-FamilyInteger", "25"}, 25, false, false, true, true, false},
        {{"-FamilyInteger", "26"}, 26, false, false, true, false, true},
        {{"-FamilyInteger", "abc"}, 0, false, false, false, false, false},
        {{"-FamilyInteger", "99999999999"}, 2147483647, false, false, false, false, false},
        {{"-Die", "VHEL250S"}, 12, true, false, false, false, false},   // the option's default from the die
        {{"-Die", "TKR050T"}, 19, false, false, true, false, false},
    };
    for (const auto& c : cases) {
        const std::string what = c.options.empty() ? "(none)" : c.options.back();
        UseOptions(c.options);
        // Starting from -1 shows that RefreshFamilyCode writes the code in every case, including 0
        // for "abc".
        gFamilyCode = -1;
        RefreshFamilyCode();
        EXPECT_EQ(gFamilyCode, c.familyCode) << what;
        EXPECT_EQ(IsFamily12(), c.is12) << what;
        EXPECT_EQ(IsFamily15_16_22(), c.is15_16_22) << what;
        EXPECT_EQ(IsMicroRamFamily(), c.micro) << what;
        EXPECT_EQ(IsFamily25(), c.is25) << what;
        EXPECT_EQ(IsFamily26(), c.is26) << what;
    }
}

TEST_F(FamilyTablesTest, RamSizesOfTheDieFromFamilyRulesTableRowsOrFallbacks)
{
    const TableRows rows = {{"LSRAM_SIZE_X050", "1242"}, {"URAM_SIZE_X050", "72"}, {"LSRAM_SIZE_X060", "2000"},
                            {"URAM_SIZE_X060", "80"},     {"LSRAM_SIZE_X60", "3000"}, {"URAM_SIZE_X60", "90"}};
    // Bits are kbit times 1024: the X050 rows give 1242*1024 = 1271808 and 72*1024 = 73728, and
    // without a die both fall back to 288*1024 = 294912.
    const struct {
        const char* what;
        std::vector<std::string> options;
        long long lsramBits, uramBits;
    } cases[] = {
        {"no die, any family", {"-FamilyInteger", "19"}, 294912, 294912},
        {"family 19, rows of X050", {"-Die", "TKR050T"}, 1271808, 73728},
        {"family 12 ignores the rows", {"-Die", "TKR050T", "-FamilyInteger", "12"}, 288 * 1024, 240 * 1024},
        {"family 15 ignores the rows", {"-Die", "TKR050T", "-FamilyInteger", "15"}, 144 * 1024, 240 * 1024},
        {"no row for the digits 5", {"-Die", "DWQ5M"}, 4248 * 1024, 240 * 1024},
        {"no digits at all", {"-Die", "DWQM"}, 4248 * 1024, 240 * 1024},
        {"digits compared as text: 060", {"-Die", "TKR060"}, 2000 * 1024, 80 * 1024},
        {"digits compared as text: 60", {"-Die", "DWQ60M"}, 3000 * 1024, 90 * 1024},
        {"family abc reads the large SRAM row only", {"-Die", "TKR050T", "-FamilyInteger", "abc"}, 1271808,
         240 * 1024},
        {"019 is a micro-SRAM family", {"-Die", "TKR050T", "-FamilyInteger", "019"}, 1271808, 73728},
    };
    for (const auto& c : cases) {
        // Family 0 from "abc" still reads the LSRAM row but takes the 240-kbit URAM fallback.
        // "019" reads as 19 and uses both rows.
        UseOptions(c.options, rows);
        EXPECT_EQ(DieLsramBits(), c.lsramBits) << c.what;
        EXPECT_EQ(DieUramBits(), c.uramBits) << c.what;
    }
}

TEST_F(FamilyTablesTest, KbitLookupsAndDieSizesOfADeviceName)
{
    // DWQ5M's digits "5" do not match the X005 row, so it gets the 4248 and 240 fallbacks, while
    // PZKW005 finds X005.
    UseOptions({"-Die", "DWQ5M"}, {{"LSRAM_SIZE_X005", "1000"}, {"DIE_SIZE_TKR050", "14"}});
    EXPECT_EQ(LsramSizeKbit("DWQ5M"), 4248);     // digits "5" are not "005"
    EXPECT_EQ(LsramSizeKbit("PZKW005"), 1000);
    EXPECT_EQ(UramSizeKbit("DWQ5M"), 240);
    EXPECT_EQ(DieSizeOfDie("TKR050T"), 14);     // a longer name finds its base row
    EXPECT_EQ(DieSizeOfName("TKR050T"), 14);
    // -1 marks both a die without a DIE_SIZE row and a null name.
    EXPECT_EQ(DieSizeOfDie("TKR090"), -1);
    EXPECT_EQ(DieSizeOfName(nullptr), -1);
}

TEST_F(FamilyTablesTest, HugeOrNegativeTableFiguresStayWithinRange)
{
    UseOptions({"-Die", "TKR050T"}, {{"LSRAM_SIZE_X050", "99999999999"}, {"URAM_SIZE_X050", "-3"}});
    // A row figure above int range saturates at 2147483647. The bit value is a long long, so
    // 2147483647*1024 does not overflow, and a negative figure passes through unchanged.
    EXPECT_EQ(LsramSizeKbit("TKR050T"), 2147483647);
    EXPECT_EQ(DieLsramBits(), 2147483647LL * 1024);
    EXPECT_EQ(DieUramBits(), -3 * 1024);
}

TEST_F(FamilyTablesTest, BuiltInTablesServeTheLookups)
{
    const struct {
        std::vector<std::string> options;
        long long lsramBits, uramBits;
        int dieSize;
    } cases[] = {
        {{"-Die", "TKR050T"}, 1242 * 1024, 72 * 1024, 20},
        {{"-Die", "TKR010", "-FamilyInteger", "24"}, 378 * 1024, 22 * 1024, 10},
        {{"-Die", "VHEL250S"}, 288 * 1024, 240 * 1024, 0},
    };
    for (const auto& c : cases) {
        UseOptions(c.options);
        // Running script type 2 fills the tables these lookups read. VHEL250S defaults to family
        // 12, so its sizes are the family-12 fallbacks and its die-size row holds 0.
        RunBuiltInScript(2);
        // options[1] is the die name in every case; it serves as the trace and as the DieSizeOfDie
        // argument.
        EXPECT_EQ(DieLsramBits(), c.lsramBits) << c.options[1];
        EXPECT_EQ(DieUramBits(), c.uramBits) << c.options[1];
        EXPECT_EQ(DieSizeOfDie(c.options[1]), c.dieSize) << c.options[1];
    }
}

}  // namespace
