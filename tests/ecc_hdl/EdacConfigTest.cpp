/*
 * Checks the global configuration record gEdacConfig and its key table with Google Test.
 * SetConfigDefaults fills the record with defaults, GetConfigParamDesc returns the table row for
 * each key (key, label, kind, field address, text capacity), and SetConfigText copies bounded
 * strings into the record's text fields. All tests share one global record, so a test that reads
 * values first resets it or writes the fields it checks. The first test runs in a child process so
 * it sees the record as it stands at start-up.
 */
#include "ecc_hdl/EdacConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TEST(EdacConfigTest, IsAllZeroBeforeTheFirstReset)
{
    // Run in a freshly started copy of this binary, so no other test has touched the record.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child's exit code carries the result: 0 when every byte of the record is zero, 1
    // otherwise. The empty pattern places no demand on the child's error output.
    EXPECT_EXIT(
        {
            const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&gEdacConfig);
            bool allZero = true;
            for (std::size_t i = 0; i < sizeof gEdacConfig; ++i)
                allZero = allZero && bytes[i] == 0;
            std::exit(allZero ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(EdacConfigTest, ResetWritesEveryDefault)
{
    // Filling with 0x5A first means a field that SetConfigDefaults skips reads as a pattern, such
    // as 0x5A5A5A5A for an int, instead of a zero that might match its default.
    std::memset(&gEdacConfig, 0x5A, sizeof gEdacConfig);
    SetConfigDefaults();
    const EdacConfig& c = gEdacConfig;

    // Each row pairs a field's current value with its expected default, so one loop can report a
    // failing field by name.
    const struct {
        const char* name;
        int value;
        int expected;
    } ints[] = {
        {"MODE", c.MODE, 0},           {"TMR", c.TMR, 0},
        {"DAT_WIDTH", c.DAT_WIDTH, 0}, {"SINGLECLK", c.SINGLECLK, 1},
        {"USER_ENC_PIPE", c.USER_ENC_PIPE, 0}, {"USER_DEC_PIPE", c.USER_DEC_PIPE, 0},
        {"RAM_PIPE", c.RAM_PIPE, 0},   {"RAM_DEPTH", c.RAM_DEPTH, 256},
        {"URAM", c.URAM, 0},           {"URAM_A_PIPE", c.URAM_A_PIPE, 1},
        {"URAM_PORT_B", c.URAM_PORT_B, 0}, {"INIT_RAM", c.INIT_RAM, 0},
        {"SCRUB_ON", c.SCRUB_ON, 1},   {"WRBK_ON", c.WRBK_ON, 1},
        {"DIV_WDTH", c.DIV_WDTH, 10},  {"timer_width", c.timer_width, 32},
        {"TMOUT_SET", c.TMOUT_SET, 1}, {"SCRUB_AMIN", c.SCRUB_AMIN, 0},
        {"SCRUB_AMAX", c.SCRUB_AMAX, 255}, {"TEST", c.TEST, 0},
        {"DLY_RD_A_ON", c.DLY_RD_A_ON, 0}, {"dataIn", c.dataIn, 0},
        {"FAMILY", c.FAMILY, 19},      {"SIM_RAM", c.SIM_RAM, 0},
        {"STAND_ALONE", c.STAND_ALONE, 0},
    };
    for (const auto& f : ints)
        EXPECT_EQ(f.value, f.expected) << f.name;

    EXPECT_STREQ(c.MODULE_NAME, "HVK_UNIQUE_myedac");
    EXPECT_STREQ(c.LANG, "verilog");
    EXPECT_STREQ(c.homeDirectory, "");
    EXPECT_STREQ(c.uniqueName, "HVK_UNIQUE_");
    EXPECT_STREQ(c.DIE_NAME, "default die");
}

TEST(EdacConfigTest, ResetLeavesTheCheckModeFlagAlone)
{
    // Trying both values catches a reset that writes either constant into useHomeDirectory.
    for (int flag : {0, 1}) {
        gEdacConfig.useHomeDirectory = flag;
        SetConfigDefaults();
        EXPECT_EQ(gEdacConfig.useHomeDirectory, flag);
    }
}

TEST(EdacConfigTest, KeyTableWalkVisitsTheKeysInOrder)
{
    EdacConfig& c = gEdacConfig;
    const struct {
        const char* key;
        const char* label;
        int kind;
        // Text rows point at the char array itself, while number rows point at the int.
        const void* field;
    } expected[] = {
        {"MODE", "MODE", ParamInt, &c.MODE},
        {"TMR", "TMR", ParamBool, &c.TMR},
        {"SINGLECLK", "SINGLE_CLK", ParamBool, &c.SINGLECLK},
        {"USER_ENC_PIPE", "USER_ENC_PIPE", ParamInt, &c.USER_ENC_PIPE},
        {"USER_DEC_PIPE", "USER_DEC_PIPE", ParamInt, &c.USER_DEC_PIPE},
        {"DAT_WIDTH", "DAT_WIDTH", ParamInt, &c.DAT_WIDTH},
        {"RAM_PIPE", "RAM_PIPE", ParamBool, &c.RAM_PIPE},
        {"RAM_DEPTH", "RAM_DEPTH", ParamInt, &c.RAM_DEPTH},
        {"SCRUB_ON", "SCRUB_ON", ParamBool, &c.SCRUB_ON},
        {"WRBK_ON", "WRBK_ON", ParamBool, &c.WRBK_ON},
        {"DIV_WDTH", "DIV_WDTH", ParamInt, &c.DIV_WDTH},
        {"TMOUT_SET", "TMOUT_SET", ParamInt, &c.TMOUT_SET},
        {"SCRUB_AMIN", "SCRUB_AMIN", ParamInt, &c.SCRUB_AMIN},
        {"SCRUB_AMAX", "SCRUB_AMAX", ParamInt, &c.SCRUB_AMAX},
        {"TEST", "Inject err", ParamBool, &c.TEST},
        {"DLY_RD_A_ON", "rA_delay", ParamBool, &c.DLY_RD_A_ON},
        {"URAM", "URAM", ParamInt, &c.URAM},
        {"URAM_A_PIPE", "URAM_A_PIPE", ParamBool, &c.URAM_A_PIPE},
        {"URAM_PORT_B", "URAM_PORT_B", ParamBool, &c.URAM_PORT_B},
        {"INIT_RAM", "INIT_RAM", ParamBool, &c.INIT_RAM},
        {"MODULE_NAME", "Module Name", ParamSpecial, c.MODULE_NAME},
        {"DIE_NAME", "Die Name", ParamSpecial, c.DIE_NAME},
        {"FAMILY", "FPGA Family", ParamSpecial, &c.FAMILY},
        {"LANG", "Language", ParamSpecial, c.LANG},
        {"STAND_ALONE", "Stand Alone", ParamSpecial, &c.STAND_ALONE},
    };

    // The walk stops at the first null descriptor. ASSERT_LT ends the test before a 26th row could
    // index past the expected array.
    int index = 0;
    for (const ConfigParamDesc* d; (d = GetConfigParamDesc(index)) != nullptr; ++index) {
        ASSERT_LT(index, 25);
        SCOPED_TRACE(d->key);
        EXPECT_STREQ(d->key, expected[index].key);
        EXPECT_STREQ(d->label, expected[index].label);
        EXPECT_EQ(d->kind, expected[index].kind);
        EXPECT_EQ(d->field, expected[index].field);
    }
    // Exactly 25 rows come before the end. Indices 26 and 1000 must also return null instead of
    // reading beyond the table, whose row 25 is a terminator with null key and field.
    EXPECT_EQ(index, 25);
    EXPECT_EQ(GetConfigParamDesc(26), nullptr);
    EXPECT_EQ(GetConfigParamDesc(1000), nullptr);
    EXPECT_EQ(gConfigParamTable[25].key, nullptr);
    EXPECT_EQ(gConfigParamTable[25].field, nullptr);
}

TEST(EdacConfigTest, TextRowsCarryTheirFieldCapacities)
{
    const struct {
        const char* key;
        std::size_t capacity;
    } texts[] = {{"MODULE_NAME", 52}, {"DIE_NAME", 100}, {"LANG", 8}};
    for (int i = 0; const ConfigParamDesc* d = GetConfigParamDesc(i); ++i) {
        // Any row other than the three text rows must carry capacity 0.
        std::size_t expected = 0;
        for (const auto& t : texts)
            if (std::string(d->key) == t.key)
                expected = t.capacity;
        EXPECT_EQ(d->capacity, expected) << d->key;
    }
}

TEST(EdacConfigTest, LongTextsNeverRunIntoTheNextField)
{
    SetConfigDefaults();
    const std::string longText(2000, 'x');

    // LANG holds 8 bytes, so the 2000-character source is cut to 7 characters plus the terminator.
    // homeDirectory, still empty, shows that nothing spilled into it.
    SetConfigText(gEdacConfig.LANG, longText.c_str());
    EXPECT_EQ(std::string(gEdacConfig.LANG), std::string(7, 'x'));
    EXPECT_STREQ(gEdacConfig.homeDirectory, "");

    SetConfigText(gEdacConfig.homeDirectory, longText.c_str());
    // 1023 characters means a 1024-byte field, with one byte kept for the terminator.
    EXPECT_EQ(std::string(gEdacConfig.homeDirectory), std::string(1023, 'x'));
    EXPECT_STREQ(gEdacConfig.uniqueName, "HVK_UNIQUE_");

    // Writing through a descriptor uses the capacity it carries.
    const ConfigParamDesc* lang = nullptr;
    for (int i = 0; const ConfigParamDesc* d = GetConfigParamDesc(i); ++i)
        if (std::string(d->key) == "LANG")
            lang = d;
    ASSERT_NE(lang, nullptr) << "the key table has no row LANG";
    // A field reached through the descriptor is only a void pointer and has lost its array size,
    // so the capacity is passed explicitly.
    SetConfigText(static_cast<char*>(lang->field), lang->capacity, "vhdl");
    EXPECT_STREQ(gEdacConfig.LANG, "vhdl");
}

}  // namespace
