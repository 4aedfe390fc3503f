// The core-parameter record read by every HDL emitter, and the key table
// through which a name/value store fills it.
#pragma once

#include <cstddef>

struct EdacConfig {
    int  MODE;              // 1 internal RAM block, 0 external
    int  TMR;
    char MODULE_NAME[52];
    int  DAT_WIDTH;
    int  SINGLECLK;
    int  USER_ENC_PIPE;
    int  USER_DEC_PIPE;
    int  RAM_PIPE;
    int  RAM_DEPTH;
    int  URAM;              // 0 large SRAM, 1 micro SRAM
    int  URAM_A_PIPE;
    int  URAM_PORT_B;
    int  INIT_RAM;
    int  SCRUB_ON;
    int  WRBK_ON;
    int  DIV_WDTH;
    int  timer_width;
    int  TMOUT_SET;
    int  SCRUB_AMIN;
    int  SCRUB_AMAX;
    int  TEST;
    int  DLY_RD_A_ON;
    int  dataIn;
    int  useHomeDirectory;  // 1 only while the check-mode RAM request is written
    int  FAMILY;
    int  SIM_RAM;
    char LANG[8];
    char homeDirectory[1024];
    char uniqueName[1024];
    char DIE_NAME[100];
    int  STAND_ALONE;
};

extern EdacConfig gEdacConfig;

enum ConfigParamKind {
    ParamInt = 0,
    ParamBool = 1,
    ParamSpecial = 4,   // handled by key: the text fields, FAMILY and STAND_ALONE
};

struct ConfigParamDesc {
    const char* key;
    void*       field;      // into gEdacConfig: an int, or a char array of `capacity` bytes
    std::size_t capacity;   // bytes of a text field, terminator included; 0 for an int
    const char* label;
    int         kind;
};

extern const ConfigParamDesc gConfigParamTable[];

// The record a run starts from, useHomeDirectory 0; tests build theirs on it.
EdacConfig DefaultEdacConfig();

// Writes every default but useHomeDirectory, which belongs to the check-mode writer.
void SetConfigDefaults();

// The descriptor at `index`, or null past the last one; walk from 0 until null.
const ConfigParamDesc* GetConfigParamDesc(int index);

// Copies `text` into a text field of `capacity` bytes, cutting it so the
// terminator always fits.
void SetConfigText(char* field, std::size_t capacity, const char* text);

template <std::size_t N>
void SetConfigText(char (&field)[N], const char* text) { SetConfigText(field, N, text); }
