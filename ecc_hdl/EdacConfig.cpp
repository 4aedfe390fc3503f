/*
 * Holds the one global parameter record, a table that ties each key and label to a field of that
 * record, and the routines that fill it with defaults. Each table row points straight into
 * gEdacConfig, with an int field marked by capacity 0 and a text field by its byte size. An
 * all-null row closes the table. GetConfigParamDesc hands rows out by index and returns null at
 * that row. SetConfigDefaults rebuilds the record from DefaultEdacConfig while keeping
 * useHomeDirectory.
 */
#include "ecc_hdl/EdacConfig.h"

#include <cstring>

EdacConfig gEdacConfig;

#define INT_FIELD(f) static_cast<void*>(&gEdacConfig.f), 0
// The array decays to its first byte, and sizeof gives the whole array with the terminator
// included: MODULE_NAME gives 52, LANG gives 8.
#define TEXT_FIELD(f) static_cast<void*>(gEdacConfig.f), sizeof gEdacConfig.f

const ConfigParamDesc gConfigParamTable[] = {
    {"MODE",          INT_FIELD(MODE),          "MODE",          ParamInt},
    {"TMR",           INT_FIELD(TMR),           "TMR",           ParamBool},
    {"SINGLECLK",     INT_FIELD(SINGLECLK),     "SINGLE_CLK",    ParamBool},
    {"USER_ENC_PIPE", INT_FIELD(USER_ENC_PIPE), "USER_ENC_PIPE", ParamInt},
    {"USER_DEC_PIPE", INT_FIELD(USER_DEC_PIPE), "USER_DEC_PIPE", ParamInt},
    {"DAT_WIDTH",     INT_FIELD(DAT_WIDTH),     "DAT_WIDTH",     ParamInt},
    {"RAM_PIPE",      INT_FIELD(RAM_PIPE),      "RAM_PIPE",      ParamBool},
    {"RAM_DEPTH",     INT_FIELD(RAM_DEPTH),     "RAM_DEPTH",     ParamInt},
    {"SCRUB_ON",      INT_FIELD(SCRUB_ON),      "SCRUB_ON",      ParamBool},
    {"WRBK_ON",       INT_FIELD(WRBK_ON),       "WRBK_ON",       ParamBool},
    {"DIV_WDTH",      INT_FIELD(DIV_WDTH),      "DIV_WDTH",      ParamInt},
    {"TMOUT_SET",     INT_FIELD(TMOUT_SET),     "TMOUT_SET",     ParamInt},
    {"SCRUB_AMIN",    INT_FIELD(SCRUB_AMIN),    "SCRUB_AMIN",    ParamInt},
    {"SCRUB_AMAX",    INT_FIELD(SCRUB_AMAX),    "SCRUB_AMAX",    ParamInt},
    {"TEST",          INT_FIELD(TEST),          "Inject err",    ParamBool},
    {"DLY_RD_A_ON",   INT_FIELD(DLY_RD_A_ON),   "rA_delay",      ParamBool},
    {"URAM",          INT_FIELD(URAM),          "URAM",          ParamInt},
    {"URAM_A_PIPE",   INT_FIELD(URAM_A_PIPE),   "URAM_A_PIPE",   ParamBool},
    {"URAM_PORT_B",   INT_FIELD(URAM_PORT_B),   "URAM_PORT_B",   ParamBool},
    {"INIT_RAM",      INT_FIELD(INIT_RAM),      "INIT_RAM",      ParamBool},
    {"MODULE_NAME",   TEXT_FIELD(MODULE_NAME),  "Module Name",   ParamSpecial},
    {"DIE_NAME",      TEXT_FIELD(DIE_NAME),     "Die Name",      ParamSpecial},
    {"FAMILY",        INT_FIELD(FAMILY),        "FPGA Family",   ParamSpecial},
    {"LANG",          TEXT_FIELD(LANG),         "Language",      ParamSpecial},
    {"STAND_ALONE",   INT_FIELD(STAND_ALONE),   "Stand Alone",   ParamSpecial},
    {nullptr,         nullptr, 0,               nullptr,         0},
};

namespace {
// Counts the rows before the all-null one: 26 entries less 1 gives 25, so valid indexes run from 0
// to 24.
constexpr int kConfigParamCount = sizeof gConfigParamTable / sizeof gConfigParamTable[0] - 1;
}

void SetConfigText(char* field, std::size_t capacity, const char* text)
{
    if (capacity == 0)
        return;
    std::size_t n = text ? std::strlen(text) : 0;
    // Cuts the text to leave room for the terminator: with capacity 8, a 13-character text keeps 7
    // characters and puts the terminator at index 7.
    if (n > capacity - 1)
        n = capacity - 1;
    std::memcpy(field, text, n);
    field[n] = '\0';
}

EdacConfig DefaultEdacConfig()
{
    // Value-initialised, so every field not set below, useHomeDirectory among them, starts at 0.
    EdacConfig c{};
    c.MODE = 0;
    c.TMR = 0;
    SetConfigText(c.MODULE_NAME, "HVK_UNIQUE_myedac");
    c.DAT_WIDTH = 0;
    c.SINGLECLK = 1;
    c.USER_ENC_PIPE = 0;
    c.USER_DEC_PIPE = 0;
    c.RAM_PIPE = 0;
    c.RAM_DEPTH = 256;
    c.URAM = 0;
    c.URAM_A_PIPE = 1;
    c.URAM_PORT_B = 0;
    c.INIT_RAM = 0;
    c.SCRUB_ON = 1;
    c.WRBK_ON = 1;
    c.DIV_WDTH = 10;
    c.timer_width = 32;
    c.TMOUT_SET = 1;
    c.SCRUB_AMIN = 0;
    // With RAM_DEPTH 256, the scrub range 0 to 255 takes in every word.
    c.SCRUB_AMAX = 255;
    c.TEST = 0;
    c.DLY_RD_A_ON = 0;
    c.dataIn = 0;
    c.FAMILY = 19;
    c.SIM_RAM = 0;
    SetConfigText(c.LANG, "verilog");
    SetConfigText(c.homeDirectory, "");
    SetConfigText(c.uniqueName, "HVK_UNIQUE_");
    SetConfigText(c.DIE_NAME, "default die");
    c.STAND_ALONE = 0;
    return c;
}

void SetConfigDefaults()
{
    // Read before the record is overwritten and then put back, so only useHomeDirectory outlives
    // the reset.
    const int useHomeDirectory = gEdacConfig.useHomeDirectory;
    gEdacConfig = DefaultEdacConfig();
    gEdacConfig.useHomeDirectory = useHomeDirectory;
}

const ConfigParamDesc* GetConfigParamDesc(int index)
{
    if (index < 0 || index >= kConfigParamCount)
        return nullptr;
    return &gConfigParamTable[index];
}
