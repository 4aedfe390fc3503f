// The request that the host's RAM generator builds the core's RAM from: one
// "key:value" line per setting, in a fixed order per family, and the name of
// the RAM module file it will write, registered so the component file lists it.
#include "ecc_hdl/CodeStructure.h"
#include "ecc_hdl/Emitters.h"
#include "ecc_hdl/TableFormats.h"

#include <cstring>
#include <string>

namespace {

// What fills a key line's conversions.
enum KeyValue {
    kFixed,          // the line as written
    kCheckDesDir,    // "DESDIR:" and the check folder; check mode only
    kDesignName,
    kFamilyName,
    kOutFormat,      // VHDL or Verilog
    kDevice,
    kCodeWidth,      // n
    kDepth,
    kRamPipe,
    kAddressLatency, // 1 - URAM_A_PIPE
    kDataLatency,    // 1 - RAM_PIPE
    kReadAccess,     // pipelined or transparent
};

// format is a printf format whose conversions must take what WithKeyValues passes for value: two
// strings for kCheckDesDir, one string for the design, family, format, device and read-access
// values, one int for the others; a kFixed line is printed as plain text.
struct KeyLine {
    const char* format;
    KeyValue value;
};


// Used by families 11 and 12; every key list is printed in array order, so the order here is the
// order of the request's lines.
const KeyLine kQuillionKeys[] = {
    {"DESIGN:%s\n", kDesignName}, {"FAM:%s\n", kFamilyName}, {"OUTFORMAT:%s\n", kOutFormat},
    {"LPMTYPE:LPM_RAM\n", kFixed}, {"LPM_HINT:NONE\n", kFixed}, {"MGNCMPL:F\n", kFixed},
    {"DESDIR:%s%s\n", kCheckDesDir}, {"DEVICE:%s\n", kDevice}, {" WWIDTH:%d\n", kCodeWidth},
    {" RWIDTH:%d\n", kCodeWidth}, {" WDEPTH:%d\n", kDepth}, {" RDEPTH:%d\n", kDepth},
    {" WE_POLARITY:1\n", kFixed}, {" RE_POLARITY:1\n", kFixed}, {" RCLK_EDGE:RISE\n", kFixed},
    {" WCLK_EDGE:RISE\n", kFixed}, {" PIPE:NO\n", kFixed}, {" DATA_IN_PN:DI_mem\n", kFixed},
    {" DATA_OUT_PN:DO_mem\n", kFixed}, {" WADDRESS_PN:WADDR\n", kFixed}, {" RADDRESS_PN:RADDR\n", kFixed},
    {" WE_PN:WRB\n", kFixed}, {" RE_PN:RDB\n", kFixed}, {" WCLOCK_PN:WCLOCK\n", kFixed},
    {" RCLOCK_PN:RCLOCK\n", kFixed},
};

// Family 14 only; the only list with a read-access line, which says pipelined when RAM_PIPE is
// nonzero and transparent otherwise.
const KeyLine kOldTamberonKeys[] = {
    {"DESIGN:%s\n", kDesignName}, {"FAM:%s\n", kFamilyName}, {"OUTFORMAT:%s\n", kOutFormat},
    {"LPMTYPE:LPM_RAM_DQ\n", kFixed}, {"LPM_HINT:NONE\n", kFixed}, {"MGNCMPL:F\n", kFixed},
    {"DESDIR:%s%s\n", kCheckDesDir}, {" WIDTH:%d\n", kCodeWidth}, {" DEPTH:%d\n", kDepth},
    {" RDA:%s\n", kReadAccess}, {" WRA:sync\n", kFixed}, {" OPT:speed\n", kFixed}, {" PARITY:none\n", kFixed},
};

// Shared by families 15 to 18 and 20 to 23; unlike the two lists above it starts with the check
// folder's line.
const KeyLine kClassicKeys[] = {
    {"DESDIR:%s%s\n", kCheckDesDir}, {"DESIGN:%s\n", kDesignName}, {"FAM:%s\n", kFamilyName},
    {"OUTFORMAT:%s\n", kOutFormat}, {"LPMTYPE:LPM_RAM\n", kFixed}, {"LPM_HINT:NONE\n", kFixed},
    {"MGNCMPL:F\n", kFixed}, {" WWIDTH:%d\n", kCodeWidth}, {" RWIDTH:%d\n", kCodeWidth},
    {" WDEPTH:%d\n", kDepth}, {" RDEPTH:%d\n", kDepth}, {" WE_POLARITY:1\n", kFixed},
    {" RE_POLARITY:1\n", kFixed}, {" RCLK_EDGE:RISE\n", kFixed}, {" WCLK_EDGE:RISE\n", kFixed},
    {" PTYPE:1\n", kFixed}, {" CLKS:2\n", kFixed}, {" RESET_POLARITY:2\n", kFixed}, {" PMODE1:0\n", kFixed},
    {" PMODE2:%d\n", kRamPipe}, {" DATA_IN_PN:DI_mem\n", kFixed}, {" DATA_OUT_PN:DO_mem\n", kFixed},
    {" WADDRESS_PN:WADDR\n", kFixed}, {" RADDRESS_PN:RADDR\n", kFixed}, {" WE_PN:WRB\n", kFixed},
    {" RE_PN:RDB\n", kFixed}, {" WCLOCK_PN:WCLOCK\n", kFixed}, {" RCLOCK_PN:RCLOCK\n", kFixed},
};

// Large-RAM rows of families 19, 24 and 25.
const KeyLine kOrvalinLargeKeys[] = {
    {"DESDIR:%s%s\n", kCheckDesDir}, {"DESIGN:%s\n", kDesignName}, {"FAM:%s\n", kFamilyName},
    {"OUTFORMAT:%s\n", kOutFormat}, {"LPMTYPE:LPM_RAM\n", kFixed}, {"DEVICE:%s\n", kDevice},
    {"CLKS:2\n", kFixed}, {"RESET_POLARITY:2\n", kFixed}, {"PTYPE:1\n", kFixed}, {"MGNTIMER:F\n", kFixed},
    {"MGNCMPL:F\n", kFixed}, {"GEN_BEHV_MODULE:F\n", kFixed}, {" WWIDTH:%d\n", kCodeWidth},
    {" RWIDTH:%d\n", kCodeWidth}, {" WDEPTH:%d\n", kDepth}, {" RDEPTH:%d\n", kDepth},
    {"WE_POLARITY:1\n", kFixed}, {"RE_POLARITY:1\n", kFixed}, {"RCLK_EDGE:RISE\n", kFixed},
    {"WCLK_EDGE:RISE\n", kFixed}, {"PMODE2:%d\n", kRamPipe}, {"DATA_IN_PN:DI_mem\n", kFixed},
    {"DATA_OUT_PN:DO_mem\n", kFixed}, {"WADDRESS_PN:WADDR\n", kFixed}, {"RADDRESS_PN:RADDR\n", kFixed},
    {"WE_PN:WRB\n", kFixed}, {"RE_PN:RDB\n", kFixed}, {"WCLOCK_PN:WCLOCK\n", kFixed},
    {"RCLOCK_PN:RCLOCK\n", kFixed}, {"CLOCK_PN:clk\n", kFixed}, {"RESET_PN:ARST\n", kFixed},
    {"CASCADE:0\n", kFixed}, {"A_DOUT_EN_POLARITY:2\n", kFixed}, {"B_DOUT_EN_POLARITY:2\n", kFixed},
    {"A_DOUT_EN_PN:PIPE_EN\n", kFixed}, {"B_DOUT_EN_PN:PIPE_EN\n", kFixed},
};

// Micro-RAM rows of families 19, 24 and 25; the check folder's line is listed twice, so a
// check-mode request carries it twice and a normal one not at all.
const KeyLine kOrvalinMicroKeys[] = {
    {"DESDIR:%s%s\n", kCheckDesDir}, {"BATCH:T\n", kFixed}, {"MGNCMPL:F\n", kFixed}, {"MGNTIMER:F\n", kFixed},
    {"GEN_BEHV_MODULE:F\n", kFixed}, {"DESDIR:%s%s\n", kCheckDesDir}, {"DESIGN:%s\n", kDesignName},
    {"FAM:%s\n", kFamilyName}, {"INIT_RAM:F\n", kFixed}, {"LPMTYPE:LPM_URAM\n", kFixed},
    {"DEVICE:%s\n", kDevice}, {"OUTFORMAT:%s\n", kOutFormat}, {"A_ADDR_ARST_POLARITY:2\n", kFixed},
    {"A_ADDR_ARST_PN:A_ADDR_ARST\n", kFixed}, {"A_ADDR_SRST_POLARITY:2\n", kFixed},
    {"A_ADDR_SRST_PN:A_ADDR_SRST\n", kFixed}, {"B_ADDR_ARST_POLARITY:2\n", kFixed},
    {"B_ADDR_ARST_PN:B_ADDR_ARST\n", kFixed}, {"B_ADDR_SRST_POLARITY:2\n", kFixed},
    {"B_ADDR_SRST_PN:B_ADDR_SRST\n", kFixed}, {"A_ADDR_EN_POLARITY:2\n", kFixed},
    {"A_ADDR_EN_PN:A_ADDR_EN\n", kFixed}, {"B_ADDR_EN_PN:B_ADDR_EN\n", kFixed},
    {"B_ADDR_EN_POLARITY:2\n", kFixed}, {"A_DOUT_SRST_PN:A_DOUT_SRST\n", kFixed},
    {"A_DOUT_SRST_POLARITY:2\n", kFixed}, {"A_DOUT_ARST_PN:A_DOUT_ARST\n", kFixed},
    {"A_DOUT_ARST_POLARITY:2\n", kFixed}, {"B_DOUT_ARST_PN:B_DOUT_ARST\n", kFixed},
    {"B_DOUT_ARST_POLARITY:2\n", kFixed}, {"B_DOUT_SRST_PN:B_DOUT_SRST\n", kFixed},
    {"B_DOUT_SRST_POLARITY:2\n", kFixed}, {"A_DOUT_EN_PN:A_DOUT_EN\n", kFixed},
    {"A_DOUT_EN_POLARITY:2\n", kFixed}, {"B_DOUT_EN_PN:B_DOUT_EN\n", kFixed},
    {"B_DOUT_EN_POLARITY:2\n", kFixed}, {"A_ADDR_CLK_EDGE:RISE\n", kFixed}, {"A_CLK_EDGE:RISE\n", kFixed},
    {"A_DOUT_CLK_EDGE:RISE\n", kFixed}, {"B_ADDR_CLK_EDGE:RISE\n", kFixed}, {"B_CLK_EDGE:RISE\n", kFixed},
    {"B_DOUT_CLK_EDGE:RISE\n", kFixed}, {"C_CLK_EDGE:RISE\n", kFixed}, {"A_BLK_POLARITY:1\n", kFixed},
    {"B_BLK_POLARITY:1\n", kFixed}, {"C_BLK_POLARITY:1\n", kFixed}, {"C_WEN_POLARITY:1\n", kFixed},
    {"A_ADDR_LAT:%d\n", kAddressLatency}, {"B_ADDR_LAT:%d\n", kAddressLatency},
    {"A_DOUT_LAT:%d\n", kDataLatency}, {"B_DOUT_LAT:%d\n", kDataLatency}, {"RDEPTH1:%d\n", kDepth},
    {"RDEPTH2:%d\n", kDepth}, {"RWIDTH1:%d\n", kCodeWidth}, {"RWIDTH2:%d\n", kCodeWidth},
    {"WDEPTH:%d\n", kDepth}, {"WWIDTH:%d\n", kCodeWidth}, {"SD_DO_PORTMAP:true\n", kFixed},
    {"SD_EXPORT_HIDDEN_PORTS:false\n", kFixed}, {"CASCADE:0\n", kFixed}, {"CLKS:3\n", kFixed},
    {"A_CLOCK_PN:RCLK_A\n", kFixed}, {"B_CLOCK_PN:RCLK_B\n", kFixed}, {"A_ADDR_CLK_PN:RCLK_A_ADDR\n", kFixed},
    {"A_DOUT_CLK_PN:RCLK_A_DOUT\n", kFixed}, {"B_ADDR_CLK_PN:RCLK_B_ADDR\n", kFixed},
    {"B_DOUT_CLK_PN:RCLK_B_DOUT\n", kFixed}, {"CLOCK_PN:CLK\n", kFixed}, {"A_ADDR_PN:RADDR_A\n", kFixed},
    {"B_ADDR_PN:RADDR_B\n", kFixed}, {"A_DOUT_PN:DO_A\n", kFixed}, {"B_DOUT_PN:DO_B\n", kFixed},
    {"A_BLK_PN:A_BLK\n", kFixed}, {"B_BLK_PN:B_BLK\n", kFixed}, {"C_DIN_PN:DI\n", kFixed},
    {"C_ADDR_PN:WADDR\n", kFixed}, {"C_BLK_PN:C_BLK\n", kFixed}, {"C_CLK_PN:WCLOCK\n", kFixed},
    {"C_WEN_PN:WRB\n", kFixed},
};

// Large-RAM rows of families 26 and 27, with port names of their own.
const KeyLine kBrenmoorLargeKeys[] = {
    {"DESDIR:%s%s\n", kCheckDesDir}, {"DESIGN:%s\n", kDesignName}, {"FAM:%s\n", kFamilyName},
    {"OUTFORMAT:%s\n", kOutFormat}, {"LPMTYPE:LPM_RAM\n", kFixed}, {"INSERT_PAD:NO\n", kFixed},
    {"INSERT_IOREG:NO\n", kFixed}, {"PTYPE:1\n", kFixed}, {"BATCH:T\n", kFixed}, {"MGNTIMER:F\n", kFixed},
    {"MGNCMPL:F\n", kFixed}, {"GEN_BEHV_MODULE:F\n", kFixed}, {"DEVICE:%s\n", kDevice},
    {"WWIDTH:%d\n", kCodeWidth}, {"RWIDTH:%d\n", kCodeWidth}, {"WDEPTH:%d\n", kDepth}, {"RDEPTH:%d\n", kDepth},
    {"CLKS:2\n", kFixed}, {"WE_POLARITY:1\n", kFixed}, {"RE_POLARITY:1\n", kFixed}, {"RCLK_EDGE:RISE\n", kFixed},
    {"WCLK_EDGE:RISE\n", kFixed}, {"CLK_EDGE:RISE\n", kFixed}, {"INIT_RAM:F\n", kFixed},
    {"PMODE2:%d\n", kRamPipe}, {"BUSY_FLAG:0\n", kFixed}, {"BYTEENABLES:0\n", kFixed},
    {"DATA_IN_PN:W_DATA\n", kFixed}, {"DATA_OUT_PN:R_DATA\n", kFixed}, {"WADDRESS_PN:W_ADDR\n", kFixed},
    {"RADDRESS_PN:R_ADDR\n", kFixed}, {"WE_PN:W_EN\n", kFixed}, {"RE_PN:R_EN\n", kFixed},
    {"WCLOCK_PN:W_CLK\n", kFixed}, {"RCLOCK_PN:R_CLK\n", kFixed}, {"CLOCK_PN:CLK\n", kFixed},
    {"SII_LOCK:0\n", kFixed}, {"SD_EXPORT_HIDDEN_PORTS:false\n", kFixed}, {"CASCADE:0\n", kFixed},
    {"A_DOUT_EN_POLARITY:2\n", kFixed}, {"A_DOUT_EN_PN:R_DATA_EN\n", kFixed},
    {"A_DOUT_SRST_POLARITY:2\n", kFixed}, {"A_DOUT_SRST_PN:R_DATA_SRST_N\n", kFixed},
    {"RESET_POLARITY:2\n", kFixed}, {"RESET_PN:R_DATA_ARST_N\n", kFixed},
};

// Micro-RAM rows of families 26 and 27; like the other micro list it lists the check folder's line
// twice, and its device line comes last.
const KeyLine kBrenmoorMicroKeys[] = {
    {"DESDIR:%s%s\n", kCheckDesDir}, {"BATCH:T\n", kFixed}, {"MGNCMPL:F\n", kFixed}, {"MGNTIMER:F\n", kFixed},
    {"GEN_BEHV_MODULE:F\n", kFixed}, {"DESDIR:%s%s\n", kCheckDesDir}, {"DESIGN:%s\n", kDesignName},
    {"FAM:%s\n", kFamilyName}, {"LPMTYPE:LPM_URAM\n", kFixed}, {"OUTFORMAT:%s\n", kOutFormat},
    {"CASCADE:0\n", kFixed}, {"BLK_POLARITY:1\n", kFixed}, {"R_DATA_PN:R_DATA\n", kFixed},
    {"CLOCK_PN:CLK\n", kFixed}, {"W_ADDR_PN:W_ADDR\n", kFixed}, {"BLK_PN:BLK_EN\n", kFixed},
    {"BLK_POLARITY:1\n", kFixed}, {"W_CLK_EDGE:RISE\n", kFixed}, {"W_CLK_PN:W_CLK\n", kFixed},
    {"W_DATA_PN:W_DATA\n", kFixed}, {"W_EN_PN:W_EN\n", kFixed}, {"W_EN_POLARITY:1\n", kFixed},
    {"R_CLK_EDGE:RISE\n", kFixed}, {"R_CLK_PN:R_CLK\n", kFixed}, {"R_ADDR_EN_POLARITY:2\n", kFixed},
    {"R_ADDR_SRST_POLARITY:2\n", kFixed}, {"R_ADDR_ARST_POLARITY:2\n", kFixed},
    {"R_ADDR_EN_PN:RA_ADDR_EN\n", kFixed}, {"R_ADDR_PN:R_ADDR\n", kFixed}, {"R_ADDR_LAT:%d\n", kAddressLatency},
    {"R_DATA_LAT:%d\n", kDataLatency}, {"R_DATA_EN_PN:R_DATA_EN\n", kFixed},
    {"R_DATA_EN_POLARITY:2\n", kFixed}, {"R_DATA_ARST_PN:R_DATA_ARST_N\n", kFixed},
    {"R_DATA_ARST_POLARITY:2\n", kFixed}, {"R_DATA_SRST_PN:R_DATA_SRST_N\n", kFixed},
    {"R_DATA_SRST_POLARITY:2\n", kFixed}, {"CLKS:2\n", kFixed}, {"INIT_RAM:F\n", kFixed},
    {"BUSY_FLAG:0\n", kFixed}, {"RESET_POLARITY:2\n", kFixed}, {"RWIDTH:%d\n", kCodeWidth},
    {"RDEPTH:%d\n", kDepth}, {"WWIDTH:%d\n", kCodeWidth}, {"WDEPTH:%d\n", kDepth}, {"SII_LOCK:0\n", kFixed},
    {"SD_EXPORT_HIDDEN_PORTS:false\n", kFixed}, {"DEVICE:%s\n", kDevice},
};

// What a family without a key list gets before the request is abandoned.
const KeyLine kUnknownFamilyKeys[] = {
    {"DESDIR:%s%s\n", kCheckDesDir},
    {"DESIGN:%s\n", kDesignName},
};


// A device chosen by the first test text found in the die name.
struct DeviceTest {
    const char* text;
    const char* device;
};

// Tests are tried in array order and the first passing one wins; with exactMatch false a test
// passes when its text occurs anywhere in the die name, so an earlier test can shadow a later one.
struct DeviceRule {
    const DeviceTest* tests;
    int count;
    bool exactMatch;       // whole die name instead of a part of it
    const char* fallback;  // when no test matches
};

// Substring tests: a die name containing "090" and none of the earlier texts yields "9000"; one
// containing none of them yields the fallback "15000".
const DeviceTest kOrvalin2Devices[] = {{"005", "500"},  {"010", "1000"}, {"025", "2500"},  {"050", "5000"},
                                       {"060", "6000"}, {"090", "9000"}, {"150", "15000"}};
const DeviceTest kHxr7Devices[] = {{"075", "7500"}, {"150", "12000"}, {"200", "20000"}};
const DeviceTest kBrenmoorDevices[] = {{"100", "100"}, {"200", "200"}, {"250", "250"}, {"300", "300"}, {"500", "550"}};
const DeviceTest kBrenmoorSocDevices[] = {{"025", "025"}, {"095", "095"}, {"160", "160"}, {"250", "250"}, {"460", "460"}};
// Matched against the whole die name (exactMatch true), so "EL4000" does not catch "VHEL4000D"
// although it occurs in it; any unlisted name gets "125".
const DeviceTest kQuillionDevices[] = {
    {"EL4000", "4000"}, {"VHEL4000D", "4000"}, {"VHEL4000S", "4000"}, {"EL2000", "2000"}, {"VHEL2000S", "2000"},
    {"VHEL2000D", "2000"}, {"EL1000", "1000"}, {"VHEL1000S", "1000"}, {"EL500", "500"}, {"EL250", "250"},
    {"VHEL250S", "250"},
};

// count comes from sizeof, so list must be an array in scope, not a pointer.
#define DEVICES(list, exact, fallback) {list, sizeof list / sizeof list[0], exact, fallback}
// No tests and an empty fallback: ChooseDevice gives an empty string, and RamRequestDevice returns
// empty with fallback false.
const DeviceRule kNoDevice = {nullptr, 0, false, ""};
const DeviceRule kOrvalin2Rule = DEVICES(kOrvalin2Devices, false, "15000");
const DeviceRule kHxr7Rule = DEVICES(kHxr7Devices, false, "20000");
const DeviceRule kBrenmoorRule = DEVICES(kBrenmoorDevices, false, "250");
const DeviceRule kBrenmoorSocRule = DEVICES(kBrenmoorSocDevices, false, "250");
const DeviceRule kQuillionRule = DEVICES(kQuillionDevices, true, "125");
#undef DEVICES

// Which micro-RAM setting a row applies to.
enum UramMatch { kAnyRam, kLargeRam, kMicroRam };

// family and ram pick the row in FindFamily; keys and keyCount give the lines to print, familyName
// fills FAM, devices chooses the device and designSuffix ends the design name.
struct FamilyRequest {
    int family;
    UramMatch ram;
    const KeyLine* keys;
    int keyCount;
    const char* familyName;
    const DeviceRule* devices;
    const char* designSuffix;  // after the unique name in normal mode
};

#define KEYS(list) list, sizeof list / sizeof list[0]
// Searched top to bottom; families 19 and 24 to 27 have one row per RAM kind, the others one
// kAnyRam row for both. A family missing here gets kUnknownFamily.
const FamilyRequest kFamilyRequests[] = {
    {11, kAnyRam, KEYS(kQuillionKeys), "Quillion", &kQuillionRule, "hvkram"},
    {12, kAnyRam, KEYS(kQuillionKeys), "Quillion", &kQuillionRule, "hvkram"},
    {14, kAnyRam, KEYS(kOldTamberonKeys), "TB", &kNoDevice, "hvkram"},
    {15, kAnyRam, KEYS(kClassicKeys), "Tamberon3", &kNoDevice, "hvkram"},
    {16, kAnyRam, KEYS(kClassicKeys), "Tamberon3E", &kNoDevice, "hvkram"},
    {17, kAnyRam, KEYS(kClassicKeys), "Glintmar", &kNoDevice, "hvkram"},
    {18, kAnyRam, KEYS(kClassicKeys), "Orvalin", &kNoDevice, "hvkram"},
    {20, kAnyRam, KEYS(kClassicKeys), "KELPO", &kNoDevice, "hvkram"},
    {21, kAnyRam, KEYS(kClassicKeys), "KELPOe", &kNoDevice, "hvkram"},
    {22, kAnyRam, KEYS(kClassicKeys), "Tamberon3L", &kNoDevice, "hvkram"},
    {23, kAnyRam, KEYS(kClassicKeys), "KELPO+", &kNoDevice, "hvkram"},
    {19, kLargeRam, KEYS(kOrvalinLargeKeys), "Orvalin2", &kOrvalin2Rule, "hvkram"},
    {19, kMicroRam, KEYS(kOrvalinMicroKeys), "Orvalin2", &kOrvalin2Rule, "uram"},
    {24, kLargeRam, KEYS(kOrvalinLargeKeys), "Orvalin2", &kOrvalin2Rule, "hvkram"},
    {24, kMicroRam, KEYS(kOrvalinMicroKeys), "Orvalin2", &kOrvalin2Rule, "uram"},
    {25, kLargeRam, KEYS(kOrvalinLargeKeys), "HXR7", &kHxr7Rule, "hvkram"},
    {25, kMicroRam, KEYS(kOrvalinMicroKeys), "HXR7", &kHxr7Rule, "uram"},
    {26, kLargeRam, KEYS(kBrenmoorLargeKeys), "Brenmoor", &kBrenmoorRule, "hvkram_BM"},
    {26, kMicroRam, KEYS(kBrenmoorMicroKeys), "Brenmoor", &kBrenmoorRule, "uram_BM"},
    {27, kLargeRam, KEYS(kBrenmoorLargeKeys), "BrenmoorSoC", &kBrenmoorSocRule, "hvkram_BM"},
    {27, kMicroRam, KEYS(kBrenmoorMicroKeys), "BrenmoorSoC", &kBrenmoorSocRule, "uram_BM"},
};
#undef KEYS

// In check mode this is written under the check folder; otherwise under this bare name.
const char kRequestName[] = "hvkram.gen";
// The check-mode request asks for a Verilog module of a fixed name.
const char kCheckModuleName[] = "hvkram.v";

std::string ModuleExtension(bool vhdl) { return vhdl ? ".vhd" : ".v"; }

// Taken when FindFamily finds no row: keyCount 2 matches kUnknownFamilyKeys, and family 0 makes
// ListKeyLines title its table as an unknown family's.
const FamilyRequest kUnknownFamily = {0, kAnyRam, kUnknownFamilyKeys, 2, "", &kNoDevice, "hvkram"};

// A nonzero uram asks for the micro-RAM row. Example: family 26 with uram 1 skips the kLargeRam
// row and returns the kMicroRam one; family 15 returns its kAnyRam row whatever uram is; an absent
// family gives nullptr.
const FamilyRequest* FindFamily(int family, int uram)
{
    for (const FamilyRequest& row : kFamilyRequests) {
        if (row.family != family)
            continue;
        if (row.ram == kAnyRam || (row.ram == kMicroRam) == (uram != 0))
            return &row;
    }
    return nullptr;
}

// The first test the die name passes; nullptr when it passes none.
const DeviceTest* MatchingDevice(const DeviceRule& rule, const char* die)
{
    // die must be a valid C string; with several matching tests the array order decides.
    for (int i = 0; i < rule.count; ++i) {
        const DeviceTest& test = rule.tests[i];
        if (rule.exactMatch ? std::strcmp(die, test.text) == 0 : std::strstr(die, test.text) != nullptr)
            return &test;
    }
    return nullptr;
}

const char* ChooseDevice(const DeviceRule& rule, const char* die)
{
    const DeviceTest* test = MatchingDevice(rule, die);
    return test ? test->device : rule.fallback;
}

// Everything the key lines are filled from.
struct Request {
    bool checkMode;
    bool vhdl;
    std::string designName;
    const char* familyName;
    const char* device;
    std::string homeDirectory;
    // Empty when stand-alone, else "drc"; the "%s%s" format prints it directly after homeDirectory
    // with nothing between.
    const char* checkFolder;
    int codeWidth;
    // Not owned; WithKeyValues dereferences it for every non-fixed line, so it must be set before
    // any line is printed.
    const EdacConfig* config;
};

// Hands `print` the values a key line's conversions take. A fixed line is
// printed as it is, and the check folder's line only in check mode, so
// neither gets here.
template <class Print>
void WithKeyValues(KeyValue value, const Request& q, Print&& print)
{
    const EdacConfig& c = *q.config;
    switch (value) {
    case kFixed: break;
    case kCheckDesDir: print(q.homeDirectory.c_str(), q.checkFolder); break;
    case kDesignName: print(q.designName.c_str()); break;
    case kFamilyName: print(q.familyName); break;
    case kOutFormat: print(q.vhdl ? "VHDL" : "Verilog"); break;
    case kDevice: print(q.device); break;
    case kCodeWidth: print(q.codeWidth); break;
    case kDepth: print(c.RAM_DEPTH); break;
    case kRamPipe: print(c.RAM_PIPE); break;
    // Example: URAM_A_PIPE 1 prints an address latency of 0 and 0 prints 1; the data latency
    // follows RAM_PIPE the same way.
    case kAddressLatency: print(1 - c.URAM_A_PIPE); break;
    case kDataLatency: print(1 - c.RAM_PIPE); break;
    case kReadAccess: print(c.RAM_PIPE != 0 ? "pipelined" : "transparent"); break;
    }
}

// Fixed text goes through "%s" so a '%' in it is printed rather than read as a conversion; outside
// check mode the check folder's line is dropped whole.
void PrintKeyLine(OutFileHandle h, const KeyLine& line, const Request& q)
{
    if (line.value == kFixed)
        OutFilePrintf(h, "%s", line.format);
    else if (line.value != kCheckDesDir || q.checkMode)
        WithKeyValues(line.value, q, [&](auto... values) { OutFilePrintf(h, line.format, values...); });
}

void ListKeyLines(std::vector<TableFormat>& rows, const FamilyRequest& family)
{
    // Nothing is printed here: WithKeyValues runs on an empty Request and a value-initialized
    // config, so each line gets arguments of the same types as in WriteRamGenFile, and the row
    // records ValueKinds of them.
    const EdacConfig config{};
    Request q{};
    q.config = &config;
    const std::string table = std::string("key lines of ") + (family.family ? family.familyName : "an unknown family");
    for (int i = 0; i < family.keyCount; ++i) {
        const KeyLine& line = family.keys[i];
        // Every line is listed, the check folder's line included, since no mode applies here.
        if (line.value == kFixed)
            rows.push_back({table, line.format, "", true});
        else
            WithKeyValues(line.value, q, [&](auto... values) {
                rows.push_back({table, line.format, ValueKinds(values...)});
            });
    }
}

}  // namespace

// One table per row of kFamilyRequests, so a key list shared by several families is listed once
// for each under that family's name; the unknown family's table comes last.
std::vector<TableFormat> RamRequestTableFormats()
{
    std::vector<TableFormat> rows;
    for (const FamilyRequest& family : kFamilyRequests)
        ListKeyLines(rows, family);
    ListKeyLines(rows, kUnknownFamily);
    return rows;
}

// Every listed family has a row for either uram setting, so this is true exactly for the families
// in kFamilyRequests, whatever uram is.
bool HasRamRequestFormat(int family, int uram) { return FindFamily(family, uram) != nullptr; }

std::string RamRequestDevice(int family, const std::string& die, bool& fallback)
{
    // Both RAM kinds of a family share its device list.
    const FamilyRequest* request = FindFamily(family, 0);
    if (!request)
        request = FindFamily(family, 1);
    fallback = false;
    // A family without a row, or with kNoDevice, returns empty with fallback false.
    if (!request || request->devices->count == 0)
        return std::string();
    // fallback tells whether the rule's fallback was used. Example: family 25 and a die name
    // containing "075" give "7500" with fallback false; a die name with none of its texts gives
    // "20000" with fallback true.
    fallback = MatchingDevice(*request->devices, die.c_str()) == nullptr;
    return ChooseDevice(*request->devices, die.c_str());
}

std::vector<std::string> RamRequestFileEndings()
{
    // Not deduplicated: kRequestName, kCheckModuleName, then each of the 21 rows' suffix with
    // ".vhd" and ".v", 44 names in all, so "hvkram.vhd" and "hvkram.v" repeat for every row using
    // that suffix.
    std::vector<std::string> names = {kRequestName, kCheckModuleName};
    for (const FamilyRequest& row : kFamilyRequests)
        for (const bool vhdl : {true, false})
            names.push_back(row.designSuffix + ModuleExtension(vhdl));
    return names;
}

// config is a copy that q points at for the whole call. Returns 0 after writing a known family's
// request, 1 when the request cannot be opened or the family is unknown.
int WriteRamGenFile(EdacConfig config)
{
    const FamilyRequest* family = FindFamily(config.FAMILY, config.URAM);
    // An unknown family still gets kUnknownFamilyKeys printed below before it is refused.
    const FamilyRequest& keys = family ? *family : kUnknownFamily;

    Request q;
    q.config = &config;
    // Check mode depends only on useHomeDirectory being 1; it forces Verilog and the fixed names
    // "hvkram" and kCheckModuleName.
    q.checkMode = config.useHomeDirectory == 1;
    q.vhdl = std::strcmp(config.LANG, "vhdl") == 0 && !q.checkMode;
    // Example: uniqueName "core1", family 26, uram 1 gives "core1uram_BM", and with LANG "vhdl"
    // the module name "core1uram_BM.vhd".
    q.designName = q.checkMode ? std::string("hvkram") : std::string(config.uniqueName) + keys.designSuffix;
    q.familyName = keys.familyName;
    q.device = ChooseDevice(*keys.devices, config.DIE_NAME);
    q.homeDirectory = config.homeDirectory;
    q.checkFolder = config.STAND_ALONE == 1 ? "" : "drc";
    // The width lines carry the coded width n from CodeSizeOf, not DAT_WIDTH itself.
    q.codeWidth = CodeSizeOf(config.DAT_WIDTH).n;

    // In check mode the request goes under the check folder, such as "drc/hvkram.gen" when not
    // stand-alone.
    const std::string requestName = q.checkMode ? std::string(q.checkFolder) + "/" + kRequestName : kRequestName;
    const std::string moduleName = q.checkMode ? kCheckModuleName : q.designName + ModuleExtension(q.vhdl);

    const OutFileHandle h = OutFileOpen(requestName, "wb");
    // Handle 0 means the open failed; nothing is written and 1 is returned.
    if (!h) {
        ConsolePrintf("Cannot create file '%s'\n", requestName.c_str());
        return 1;
    }
    for (int i = 0; i < keys.keyCount; ++i)
        PrintKeyLine(h, keys.keys[i], q);
    // The unknown family's two lines are already in the file, which is still closed, so it goes
    // wherever OutFileClose sends every file before 1 is returned.
    if (!family) {
        ConsolePrintf("Unknown Family entered.\n");
        OutFileClose(h);
        return 1;
    }
    OutFileClose(h);
    // The RAM generator writes the module itself; here only a binary slot is opened under its
    // name, and the handle is not kept since nothing is printed into it.
    OutFileOpenBinary(moduleName);
    return 0;
}

// Runs WriteRamGenFile in check mode with folder as homeDirectory. useHomeDirectory is set back to
// 0 afterwards, not to its earlier value, and homeDirectory keeps folder.
int WriteRamGenFileIn(const char* folder)
{
    SetConfigText(gEdacConfig.homeDirectory, folder);
    gEdacConfig.useHomeDirectory = 1;
    const int result = WriteRamGenFile(gEdacConfig);
    gEdacConfig.useHomeDirectory = 0;
    return result;
}
