// The stand-alone files: the parameter list of the run and the synthesis top
// level that wraps one core instance between the pins.
#include "EmitterTestSupport.h"

#include "ecc_hdl/EdacConfig.h"
#include "ecc_hdl/Emitters.h"
#include "ecc_hdl/TableFormats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace emitter_test;

// Fixture for WriteStandAloneHdl. Each test builds a config, runs the writer, and reads the
// results through Written. Written checks the in-memory output table (gOutFileNames,
// gOutFileTexts, gOutFileCount) against the files in dir. Tests that run the writer twice reset
// gOutFileCount to 0 in between. Written returns the first table entry whose name matches and also
// requires the disk copy to equal it.
class StandAloneEmitterTest : public EmitterTest {
protected:
    // A stand-alone record whose parameters all differ, so a value printed
    // in the wrong place shows. k = 8 and depth 256: r = 5, n = 13, aw = 8.
    static EdacConfig Record(const char* lang)
    {
        // MakeConfig's third argument reaches the files as FAMILY, since every expected parameter
        // list below shows 19 there. Its first argument is what DAT_WIDTH prints.
        EdacConfig c = MakeConfig(8, lang, 19);
        // Without STAND_ALONE set, the writer produces nothing at all (see
        // NothingIsWrittenForACoreThatIsNotStandAlone), so every other test depends on this line.
        c.STAND_ALONE = 1;
        c.MODE = 1;
        // TMR 1 reaches the parameter files as 1, yet the expected Verilog top level still passes
        // TMR (0) to the core. The VHDL tests set this field themselves before writing.
        c.TMR = 1;
        c.USER_ENC_PIPE = 2;
        c.USER_DEC_PIPE = 3;
        c.SCRUB_ON = 4;
        c.WRBK_ON = 5;
        c.DIV_WDTH = 12;
        c.TMOUT_SET = 1000;
        c.SCRUB_AMIN = 6;
        c.SCRUB_AMAX = 200;
        // Depth 256 = 2^8 gives the eight address bits seen as [7:0] in the Verilog ports, "7
        // downto 0" in the VHDL entity and "8-1 downto 0" in the VHDL component.
        c.RAM_DEPTH = 256;
        c.RAM_PIPE = 7;
        // Zero keeps two clock pins, RCLK and WCLK, in the Verilog top level.
        // SingleClockShowsOnlyInTheVerilogTopLevel sets it to 1 to get one CLK pin.
        c.SINGLECLK = 0;
        c.DLY_RD_A_ON = 9;
        c.TEST = 10;
        // Both Verilog files carry 11 through unchanged. The expected VHDL generic map gives
        // SIM_RAM => 0 for this same record.
        c.SIM_RAM = 11;
        c.URAM = 13;
        c.URAM_PORT_B = 14;
        c.URAM_A_PIPE = 15;
        c.INIT_RAM = 16;
        return c;
    }

    // The written text of the file with this name; fails the test when the
    // table has no such file or the disk holds something else.
    std::string Written(const std::string& name)
    {
        // A linear scan over the filled part of the table in which the first entry with this exact
        // name wins. After a second run without resetting gOutFileCount, it would return the older
        // text.
        for (int i = 0; i < gOutFileCount; ++i) {
            if (gOutFileNames[i] == name) {
                // The disk copy must match the recorded text byte for byte. A mismatch is a
                // non-fatal failure, and the recorded text is still returned so the caller's own
                // comparison also runs.
                EXPECT_EQ(ReadWholeFile(dir / name), gOutFileTexts[i]) << name;
                return gOutFileTexts[i];
            }
        }
        // Non-fatal, so the test goes on. The empty string returned makes any following exact
        // comparison fail as well, with its own message.
        ADD_FAILURE() << "no file " << name;
        return {};
    }
};

// Pins the Verilog parameter file byte for byte: two trailing spaces after most lines but one
// after the four micro-RAM lines, and FAMILY ahead of URAM.
TEST_F(StandAloneEmitterTest, VerilogParameterFileListsEveryParameter)
{
    // A zero return is success. FullTableStopsTheWriter shows the writer returning 1 when the
    // output table is full.
    ASSERT_EQ(WriteStandAloneHdl(Record("verilog")), 0);
    // Each record value sits next to its own name, so a swapped pair of fields would show as two
    // wrong numbers here.
    const std::string expected =
        "// This is an automatically generated file\n"
        "  parameter MODE          = 1;  \n"
        "  parameter TMR           = 1;  \n"
        "  parameter DAT_WIDTH     = 8;  \n"
        "  parameter USER_ENC_PIPE = 2;  \n"
        "  parameter USER_DEC_PIPE = 3;  \n"
        "  parameter SCRUB_ON      = 4;  \n"
        "  parameter WRBK_ON       = 5;  \n"
        "  parameter DIV_WDTH      = 12;  \n"
        "  parameter TMOUT_SET     = 1000;  \n"
        "  parameter SCRUB_AMIN    = 6;  \n"
        "  parameter SCRUB_AMAX    = 200;  \n"
        "  parameter RAM_DEPTH     = 256;  \n"
        "  parameter RAM_PIPE      = 7;  \n"
        "  parameter SINGLECLK     = 0;  \n"
        "  parameter DLY_RD_A_ON   = 9;  \n"
        "  parameter TEST          = 10;  \n"
        "  parameter SIM_RAM       = 11;  \n"
        "  parameter FAMILY        = 19;  \n"
        "  parameter URAM          = 13; \n"
        "  parameter URAM_PORT_B   = 14; \n"
        "  parameter URAM_A_PIPE   = 15; \n"
        "  parameter INIT_RAM      = 16; \n";
    EXPECT_EQ(Written("coreparameters.v"), expected);
}

// The VHDL package holds the same values in another order, with the micro-RAM constants ahead of
// SINGLECLK and DLY_RD_A_ON last. The file ends with no newline after "end COREPARAMETERS;".
TEST_F(StandAloneEmitterTest, VhdlParameterPackageListsEveryParameter)
{
    ASSERT_EQ(WriteStandAloneHdl(Record("vhdl")), 0);
    const std::string expected =
        "-- This is an automatically generated file\n"
        "library IEEE;\n\n"
        "package COREPARAMETERS is\n"
        "  CONSTANT MODE         : integer := 1;\n"
        "  CONSTANT TMR          : integer := 1;\n"
        "  CONSTANT DAT_WIDTH    : integer := 8;\n"
        "  CONSTANT USER_ENC_PIPE: integer := 2;\n"
        "  CONSTANT USER_DEC_PIPE: integer := 3;\n"
        "  CONSTANT SCRUB_ON     : integer := 4;\n"
        "  CONSTANT WRBK_ON      : integer := 5;\n"
        "  CONSTANT DIV_WDTH     : integer := 12;\n"
        "  CONSTANT TMOUT_SET    : integer := 1000;\n"
        "  CONSTANT SCRUB_AMIN   : integer := 6;\n"
        "  CONSTANT SCRUB_AMAX   : integer := 200;\n"
        "  CONSTANT RAM_DEPTH    : integer := 256;\n"
        "  CONSTANT RAM_PIPE     : integer := 7;\n"
        "  CONSTANT URAM         : integer := 13;\n"
        "  CONSTANT URAM_PORT_B  : integer := 14;\n"
        "  CONSTANT URAM_A_PIPE  : integer := 15;\n"
        "  CONSTANT INIT_RAM     : integer := 16;\n"
        "  CONSTANT SINGLECLK    : integer := 0;\n"
        "  CONSTANT TEST         : integer := 10;\n"
        "  CONSTANT SIM_RAM      : integer := 11;\n"
        "  CONSTANT FAMILY       : integer := 19;\n"
        "  CONSTANT DLY_RD_A_ON  : integer := 9;\n"
        "end COREPARAMETERS;";
    // Written also compares this text with the .vhd file on disk, so a writer that recorded one
    // text and wrote another fails here too.
    EXPECT_EQ(Written("coreparameters.vhd"), expected);
}

// The names a parameter list gives, one per line its pattern matches.
std::multiset<std::string> ListedNames(const std::vector<std::string>& lines, const std::regex& name)
{
    // A multiset keeps duplicates. A name listed twice in one list counts twice, so the result no
    // longer equals an expected set holding it once.
    std::multiset<std::string> names;
    std::smatch match;
    for (const std::string& line : lines)
        if (std::regex_search(line, match, name))
            names.insert(match[1]);
    // Lines that do not match the pattern, such as comments or headers, add nothing.
    return names;
}

// Every list of the core's parameters in these files holds each int the
// record's key table fills, save those it leaves out on purpose: a
// parameter added to the record and forgotten in one of them fails here.
TEST_F(StandAloneEmitterTest, EveryParameterListFollowsTheRecordsKeyTable)
{
    // STAND_ALONE decides whether these files are written at all; SIM_RAM
    // is a record field no store fills, in every list all the same.
    std::multiset<std::string> keyTable = {"SIM_RAM"};
    // Walks the descriptor table by index until GetConfigParamDesc returns null. It takes entries
    // with zero capacity, except STAND_ALONE, and these are the names every list must hold.
    for (int i = 0; const ConfigParamDesc* desc = GetConfigParamDesc(i); ++i)
        if (desc->capacity == 0 && std::strcmp(desc->key, "STAND_ALONE") != 0)
            keyTable.insert(desc->key);

    // Both languages are written into the same table. The two files are told apart by their
    // extensions, so Written finds each one.
    ASSERT_EQ(WriteStandAloneHdl(Record("verilog")), 0);
    ASSERT_EQ(WriteStandAloneHdl(Record("vhdl")), 0);
    // Each file's text is split into one vector element per line. The patterns below, anchored
    // with ^, then test each line on its own.
    std::map<std::string, std::vector<std::string>> lines = {
        {"coreparameters.v", SplitLines(Written("coreparameters.v"))},
        {"coreparameters.vhd", SplitLines(Written("coreparameters.vhd"))},
    };
    // Table rows are appended under their table's name. This makes kVerilogInstanceParameters and
    // the VHDL rows pseudo-files whose lines are the raw format strings, and operator[] creates
    // each entry on first use.
    for (const TableFormat& row : StandAloneTableFormats())
        lines[row.table].push_back(row.format);

    // The VHDL top's core has no micro-RAM generics; its component declares
    // the timer width, which no record field sets.
    const std::set<std::string> microRam = {"URAM", "URAM_PORT_B", "URAM_A_PIPE", "INIT_RAM"};
    // One row per list, holding four things: the key into lines, and the pattern whose first group
    // is a parameter name. It also holds the keys the list is allowed to lack, and the names it
    // must have that the key table does not supply.
    const struct {
        const char* list;
        const char* name;  // a parameter's line, its name the first group
        std::set<std::string> without;
        std::set<std::string> beyond;
    } lists[] = {
        {"coreparameters.v", "^  parameter (\\w+)", {}, {}},
        {"coreparameters.vhd", "^  CONSTANT (\\w+)", {}, {}},
        {"kVerilogInstanceParameters", "^ *\\.(\\w+) *\\(", {}, {}},
        {"kVhdlComponent", "^ *(\\w+) *: integer range", microRam, {"TIMER_WDTH"}},
        {"kVhdlInstanceGenerics", "^ *(\\w+) *=>", microRam, {}},
    };
    // For each list, expected = key table minus without plus beyond. For kVhdlComponent that is
    // the key table less the four micro-RAM keys, plus TIMER_WDTH.
    for (const auto& list : lists) {
        std::multiset<std::string> expected;
        for (const std::string& key : keyTable)
            if (!list.without.count(key))
                expected.insert(key);
        // Added after the filtering, so a beyond name is expected even when it matches none of the
        // key table's entries.
        expected.insert(list.beyond.begin(), list.beyond.end());
        // A list name missing from lines yields an empty vector through operator[]. The comparison
        // then fails, with the list's name in the message.
        EXPECT_EQ(ListedNames(lines[list.list], std::regex(list.name)), expected) << list.list;
    }
}

// Two clocks, TMR 1 in the record: the top level registers every port and
// still builds the core without triplication, its second and third inputs
// tied to zero.
TEST_F(StandAloneEmitterTest, VerilogTopLevelIsWrittenExactly)
{
    // The writer is expected to emit the parameter file and this top level in one call; only
    // synth_top.v is checked here.
    ASSERT_EQ(WriteStandAloneHdl(Record("verilog")), 0);
    // Widths follow from k = 8 and r = 5. DATA_OUT [12:5] holds the 8 data bits of the 13-bit code
    // word [12:0], PARITY_OUT [4:0] the 5 check bits, and addresses are [7:0]. Read-side inputs
    // and most outputs are registered on rclk_buf. STOP_SCRUB, USER_WEN, MSG, USER_WA, INJ_ERR,
    // CODED and INIT_DONE are registered on wclk_buf.
    const std::string expected =
        "// This is an automatically generated file\n"
        "`timescale 1ns/100ps  \n\n"
        "module synth_top (NGRST, RST, RCLK, WCLK, \n"
        "  STOP_SCRUB, \n"
        "  DATA_OUT, \n"
        "  PARITY_OUT, \n"
        "  // user ports \n"
        "  USER_WEN, \n"
        "  MSG, \n"
        "  USER_WA, \n"
        "  USER_REN, \n"
        "  USER_RA, \n"
        "  // RAM direct output used for test purpose = Decoder input \n"
        "  CODE_FROM_RAM, \n"
        "  CODE_FROM_EXT_RAM, \n"
        "  // test input to inject errors after encoder \n"
        "  INJ_ERR, \n"
        "  // optional scrub start in addition to timer-driven one \n"
        "  START_SCRUB, \n"
        "  RST_TIMER, \n"
        "  //Encoder output to be used in case of external RAM \n"
        "  CODED, \n"
        "  RAM_RA_LAT, \n"
        "  // flags \n"
        "  INIT_DONE, \n"
        "  ERROR, \n"
        "  CORRECTABLE, \n"
        "  SLOWDOWN, \n"
        "  TMOUTFLG, \n"
        "  SCRUB_DONE, \n"
        "  NOW_SCRUBBING   ); \n\n"
        "  input NGRST, RST, RCLK, WCLK; \n"
        "  input STOP_SCRUB; \n"
        "  // Decoder output \n"
        "  output[12:5] DATA_OUT; \n"
        "  output[4:0] PARITY_OUT; \n"
        "  // user ports \n"
        "  input USER_WEN; \n"
        "  input [7:0] MSG; // encoder input/output = user_wD \n"
        "  input [7:0] USER_WA; \n"
        "  input USER_REN; \n"
        "  input [7:0] USER_RA; \n"
        "  // RAM direct output used for test purpose = Decoder input \n"
        "  input  [12:0] CODE_FROM_EXT_RAM; \n"
        "  output [12:0] CODE_FROM_RAM; \n"
        "  // test input to inject errors after encoder \n"
        "  input [12:0] INJ_ERR; \n"
        "  input START_SCRUB; //optional scrub start in addition to timer-driven one \n"
        "  input RST_TIMER;   //optional timer reset \n"
        "  output [12:0] CODED; \n"
        "  output [7:0] RAM_RA_LAT; // optional rA delay to balance decoder \n"
        "  // Flags \n"
        "  output CORRECTABLE; \n"
        "  output ERROR; \n"
        "  output SLOWDOWN; \n"
        "  output TMOUTFLG; \n"
        "  output SCRUB_DONE; \n"
        "  output NOW_SCRUBBING; \n"
        "  output INIT_DONE; \n\n"
        "  // Tickmaren needs regs below to account for all delays & estimate correct clock rate.\n"
        "  // Normally the regs are discarded\n\n"
        "  reg [12:5] DATA_OUT; \n"
        "  reg [4:0] PARITY_OUT; \n"
        "  reg [12:0] CODE_FROM_RAM; \n"
        "  reg [12:0] CODED; \n"
        "  reg [7:0] RAM_RA_LAT; \n"
        "  reg [7:0] RAM_RA; \n"
        "  reg CORRECTABLE; \n"
        "  reg ERROR; \n"
        "  reg SLOWDOWN; \n"
        "  reg TMOUTFLG; \n"
        "  reg SCRUB_DONE; \n"
        "  reg NOW_SCRUBBING; \n"
        "  reg INIT_DONE; \n\n"
        "  wire [12:5] DATA_OUT_w; \n"
        "  wire [4:0] PARITY_OUT_w; \n"
        "  wire [12:0] CODE_FROM_RAM_w; \n"
        "  wire [12:0] CODED_w; \n"
        "  wire [7:0] RAM_RA_LAT_w; \n"
        "  wire CORRECTABLE_w; \n"
        "  wire ERROR_w; \n"
        "  wire SLOWDOWN_w; \n"
        "  wire TMOUTFLG_w; \n"
        "  wire SCRUB_DONE_w; \n"
        "  wire NOW_SCRUBBING_w; \n"
        "  wire INIT_DONE_w; \n\n"
        "  reg STOP_SCRUB_r, USER_WEN_r, RST_TIMER_r; \n"
        "  reg  [7:0] MSG_r; \n"
        "  reg [7:0] USER_WA_r; \n"
        "  reg USER_REN_r; \n"
        "  reg [7:0] USER_RA_r; \n"
        "  // RAM direct output used for test purpose = Decoder input \n"
        "  reg [12:0] CODE_FROM_EXT_RAM_r; \n"
        "  // test input to inject errors after encoder \n"
        "  reg [12:0] INJ_ERR_r; \n"
        "  reg START_SCRUB_r; \n"
        "  wire rclk_buf, wclk_buf; \n\n"
        "  wire [7:0] zero_msg = 'b0; \n"
        "  wire [7:0] zero_A  = 'b0; \n"
        "  wire [12:0] zero_code = 'b0; \n\n"
        "  CKDRVZ rbuf (.A(RCLK), .Y(rclk_buf));\n"
        "  CKDRVZ wbuf (.A(WCLK), .Y(wclk_buf));\n\n"
        "  always @ (posedge rclk_buf) begin   \n"
        "    RST_TIMER_r         <= RST_TIMER ;\n"
        "    USER_REN_r          <= USER_REN  ;\n"
        "    USER_RA_r           <= USER_RA   ;\n"
        "    CODE_FROM_EXT_RAM_r <= CODE_FROM_EXT_RAM;\n"
        "    START_SCRUB_r       <= START_SCRUB;\n"
        "    DATA_OUT      <= DATA_OUT_w;     \n"
        "    PARITY_OUT    <= PARITY_OUT_w;   \n"
        "    CODE_FROM_RAM <= CODE_FROM_RAM_w;\n"
        "    RAM_RA_LAT    <= RAM_RA_LAT_w;\n"
        "    CORRECTABLE   <= CORRECTABLE_w;\n"
        "    ERROR         <= ERROR_w;   \n"
        "    SLOWDOWN      <= SLOWDOWN_w;\n"
        "    TMOUTFLG      <= TMOUTFLG_w;\n"
        "    SCRUB_DONE    <= SCRUB_DONE_w;\n"
        "    NOW_SCRUBBING <= NOW_SCRUBBING_w;\n"
        "  end \n\n"
        "  always @ (posedge wclk_buf) begin   \n"
        "    STOP_SCRUB_r        <= STOP_SCRUB;\n"
        "    USER_WEN_r          <= USER_WEN  ;\n"
        "    MSG_r               <= MSG       ;\n"
        "    USER_WA_r           <= USER_WA   ;\n"
        "    INJ_ERR_r           <= INJ_ERR    ;\n"
        "    CODED         <= CODED_w;     \n"
        "    INIT_DONE     <= INIT_DONE_w; \n"
        "  end \n\n"
        "  core1_ZERULKAN # (\n"
        "      .MODE         (1), \n"
        "      .TMR          (0), \n"
        "      .DAT_WIDTH    (8), \n"
        "      .USER_ENC_PIPE(2), \n"
        "      .USER_DEC_PIPE(3), \n"
        "      .SCRUB_ON     (4), \n"
        "      .WRBK_ON      (5), \n"
        "      .DIV_WDTH     (12), \n"
        "      .TMOUT_SET    (1000), \n"
        "      .SCRUB_AMIN   (6), \n"
        "      .SCRUB_AMAX   (200), \n"
        "      .RAM_DEPTH    (256), \n"
        "      .RAM_PIPE     (7), \n"
        "      .URAM         (13), \n"
        "      .URAM_PORT_B  (14), \n"
        "      .URAM_A_PIPE  (15), \n"
        "      .INIT_RAM     (16), \n"
        "      .DLY_RD_A_ON  (9), \n"
        "      .SINGLECLK    (0), \n"
        "      .TEST         (10), \n"
        "      .SIM_RAM      (11), \n"
        "      .FAMILY       (19)  ) synth_top_0  ( \n"
        "     .NGRST(NGRST),     \n"
        "     .RST  (RST  ),     \n"
        "     .RCLK (rclk_buf ), \n"
        "     .WCLK (wclk_buf ), \n"
        "     .STOP_SCRUB_TRP1   (STOP_SCRUB_r),\n"
        "     .STOP_SCRUB_TRP2   (1'b0),        \n"
        "     .STOP_SCRUB_TRP3   (1'b0),        \n"
        "     .DATA_OUT          (DATA_OUT_w),  \n"
        "     .PARITY_OUT        (PARITY_OUT_w),\n"
        "     .USER_WEN_TRP1     (USER_WEN),\n"
        "     .USER_WEN_TRP2     (1'b0),        \n"
        "     .USER_WEN_TRP3     (1'b0),        \n"
        "     .MSG_TRP1          (MSG_r), \n"
        "     .MSG_TRP2          (zero_msg), \n"
        "     .MSG_TRP3          (zero_msg), \n"
        "     .USER_WA_TRP1      (USER_WA_r),\n"
        "     .USER_WA_TRP2      (zero_A),   \n"
        "     .USER_WA_TRP3      (zero_A),   \n"
        "     .USER_REN_TRP1     (USER_REN_r), \n"
        "     .USER_REN_TRP2     (1'b0),     \n"
        "     .USER_REN_TRP3     (1'b0),     \n"
        "     .USER_RA_TRP1      (USER_RA_r),\n"
        "     .USER_RA_TRP2      (zero_A),   \n"
        "     .USER_RA_TRP3      (zero_A),   \n"
        "     .CODE_FROM_RAM     (CODE_FROM_RAM_w), \n"
        "     .CODE_FROM_EXT_RAM (CODE_FROM_EXT_RAM), \n"
        "     .INJ_ERR           (INJ_ERR),  \n"
        "     .START_SCRUB_TRP1  (START_SCRUB_r), \n"
        "     .START_SCRUB_TRP2  (1'b0), \n"
        "     .START_SCRUB_TRP3  (1'b0), \n"
        "     .RST_TIMER_TRP1    (RST_TIMER_r), \n"
        "     .RST_TIMER_TRP2    (1'b0), \n"
        "     .RST_TIMER_TRP3    (1'b0), \n"
        "     .CODED             (CODED_w),  \n"
        "     .RAM_RA_LAT        (RAM_RA_LAT_w),  \n"
        "     .INIT_DONE         (INIT_DONE_w ),  \n"
        "     .ERROR             (ERROR_w),  \n"
        "     .CORRECTABLE       (CORRECTABLE_w),  \n"
        "     .SLOWDOWN          (SLOWDOWN_w),  \n"
        "     .TMOUTFLG          (TMOUTFLG_w),  \n"
        "     .SCRUB_DONE        (SCRUB_DONE_w),  \n"
        "     .NOW_SCRUBBING     (NOW_SCRUBBING_w) );\n"
        "  endmodule\n\n"
        ;
    // Written also checks the disk copy, so both the recorded text and the file must equal this
    // string.
    EXPECT_EQ(Written("synth_top.v"), expected);
}

// TMR 0: one copy of each triplicated input in the entity, fed to all three
// inputs of the core.
TEST_F(StandAloneEmitterTest, VhdlTopLevelIsWrittenExactly)
{
    // The VHDL record with TMR forced to 0, so the entity below holds one TRP1 copy of each
    // triplicated input.
    EdacConfig config = Record("vhdl");
    config.TMR = 0;
    ASSERT_EQ(WriteStandAloneHdl(config), 0);
    // Every TRP2 and TRP3 port of the core is fed from the matching TRP1 entity port.
    // CODE_FROM_EXT_RAM and INJ_ERR get zeros, and CODED and RAM_RA_LAT stay open. Entity ranges
    // print evaluated ("7 downto 0"), while the component keeps the arithmetic ("8-1 downto 0").
    const std::string expected =
        "-- This is an automatically generated file\n"
        "library IEEE;\n\n"
        "  use ieee.std_logic_1164.all;\n\n"
        "entity synth_top is\n"
        "    port(\n"
        "\t    USER_WEN_TRP1    : in    std_logic;\n"
        "      STOP_SCRUB_TRP1  : in    std_logic;\n"
        "      RCLK             : in    std_logic;\n"
        "      WCLK             : in    std_logic;\n"
        "      RST              : in    std_logic;\n"
        "      NGRST            : in    std_logic;\n"
        "      USER_REN_TRP1    : in    std_logic;\n"
        "      START_SCRUB_TRP1 : in    std_logic;\n"
        "      RST_TIMER_TRP1   : in    std_logic;\n"
        "      ERROR            : out   std_logic;\n"
        "      CORRECTABLE      : out   std_logic;\n"
        "      SLOWDOWN         : out   std_logic;\n"
        "      TMOUTFLG         : out   std_logic;\n"
        "      SCRUB_DONE       : out   std_logic;\n"
        "      MSG_TRP1         : in    std_logic_vector(7 downto 0);\n"
        "      CODE_FROM_RAM    : out   std_logic_vector(12 downto 0);\n"
        "      DATA_OUT         : out   std_logic_vector(7 downto 0);\n"
        "      PARITY_OUT       : out   std_logic_vector(4 downto 0);\n"
        "      USER_WA_TRP1     : in    std_logic_vector(7 downto 0);\n"
        "      USER_RA_TRP1     : in    std_logic_vector(7 downto 0) );\n"
        "end synth_top;\n"
        "ARCHITECTURE rtl OF synth_top IS\n\n"
        "  COMPONENT core1_ZERULKAN IS\n"
        "    GENERIC(\n"
        "      MODE         : integer range 0 to 1 := 1; --Codec only(0), Protect RAM(1)\n"
        "      TMR          : integer range 0 to 1 := 0; -- Triple redundancy (1)\n"
        "      DAT_WIDTH    : integer range 4 to 64 := 8;\n"
        "      USER_ENC_PIPE     : integer range 0 to 2 := 0;\n"
        "      USER_DEC_PIPE     : integer range 0 to 3 := 0;\n"
        "      -- Scrub\n"
        "      SCRUB_ON     : integer range 0 to 1 := 1;\n"
        "      WRBK_ON      : integer range 0 to 1 := 1;\n"
        "      DIV_WDTH     : integer range 1 to 32 := 10;\n"
        "      TIMER_WDTH   : integer range 1 to 32 := 10;\n"
        "      TMOUT_SET    : integer range 1 to 2147483647 := 1000;\n"
        "      SCRUB_AMIN   : integer range 0 to 131070 := 0;\n"
        "      SCRUB_AMAX   : integer range 1 to 131071 := 255;\n"
        "      -- RAM generics\n"
        "      RAM_DEPTH    : integer range 8 to 131072 := 256;\n"
        "      RAM_PIPE     : integer range 0 to 1 := 0;\n"
        "      --\n"
        "      DLY_RD_A_ON  : integer range 0 to 1 := 0;\n"
        "      SINGLECLK    : integer range 0 to 1 := 1;\n"
        "      TEST         : integer range 0 to 1 := 0;\n"
        "      SIM_RAM      : integer range 0 to 1 := 0;\n"
        "      FAMILY       : integer range 1 to 50 := 15 );\n\n"
        "    PORT(\n"
        "      NGRST      : IN std_logic;\n"
        "      RST        : IN std_logic;\n"
        "      RCLK       : IN std_logic;\n"
        "      WCLK       : IN std_logic;\n"
        "      STOP_SCRUB_TRP1  :  IN std_logic;\n"
        "      STOP_SCRUB_TRP2  :  IN std_logic;\n"
        "      STOP_SCRUB_TRP3  :  IN std_logic;\n"
        "      -- Decoder output\n"
        "      DATA_OUT   : OUT std_logic_vector(8-1 downto 0);\n"
        "      PARITY_OUT : OUT std_logic_vector(5-1 downto 0);\n"
        "      -- user ports\n"
        "      USER_WEN_TRP1    : in std_logic;\n"
        "      USER_WEN_TRP2    : in std_logic;\n"
        "      USER_WEN_TRP3    : in std_logic;\n"
        "      MSG_TRP1         : IN std_logic_vector(8-1 downto 0);\n"
        "      MSG_TRP2         : IN std_logic_vector(8-1 downto 0);\n"
        "      MSG_TRP3         : IN std_logic_vector(8-1 downto 0);\n"
        "      USER_WA_TRP1     : in std_logic_vector(8-1 downto 0);\n"
        "      USER_WA_TRP2     : in std_logic_vector(8-1 downto 0);\n"
        "      USER_WA_TRP3     : in std_logic_vector(8-1 downto 0);\n"
        "      USER_REN_TRP1    : in std_logic;\n"
        "      USER_REN_TRP2    : in std_logic;\n"
        "      USER_REN_TRP3    : in std_logic;\n"
        "      USER_RA_TRP1     : in std_logic_vector(8-1 downto 0);\n"
        "      USER_RA_TRP2     : in std_logic_vector(8-1 downto 0);\n"
        "      USER_RA_TRP3     : in std_logic_vector(8-1 downto 0);\n"
        "      -- RAM direct output used for test purpose = Decoder input\n"
        "      CODE_FROM_RAM    :OUT std_logic_vector(13-1 downto 0);\n"
        "      CODE_FROM_EXT_RAM: IN std_logic_vector(13-1 downto 0);\n"
        "      -- test input to inject errors after encoder\n"
        "      INJ_ERR : in std_logic_vector(13-1 downto 0);\n"
        "      -- optional scrub start in addition to timer-driven one\n"
        "      START_SCRUB_TRP1   :  IN std_logic;\n"
        "      START_SCRUB_TRP2   :  IN std_logic;\n"
        "      START_SCRUB_TRP3   :  IN std_logic;\n"
        "      RST_TIMER_TRP1     :  IN std_logic;   -- optional timer reset\n"
        "      RST_TIMER_TRP2     :  IN std_logic;\n"
        "      RST_TIMER_TRP3     :  IN std_logic;\n"
        "      CODED      : OUT std_logic_vector(13-1 downto 0);\n"
        "      RAM_RA_LAT  : OUT std_logic_vector(8-1 downto 0);\n"
        "      -- flags\n"
        "      ERROR       : OUT std_logic;\n"
        "      CORRECTABLE : OUT std_logic;\n"
        "      SLOWDOWN    : OUT std_logic;\n"
        "      TMOUTFLG    : OUT std_logic;\n"
        "      SCRUB_DONE  : OUT std_logic  ); \n"
        "  END COMPONENT;\n"
        "BEGIN\n"
        "  ZERULKAN_0 : core1_ZERULKAN \n"
        "    GENERIC MAP (\n"
        "      MODE          => 1,\n"
        "      TMR           => 0,\n"
        "      DAT_WIDTH     => 8,\n"
        "      USER_ENC_PIPE => 2,\n"
        "      USER_DEC_PIPE => 3,\n"
        "      SCRUB_ON      => 4,\n"
        "      WRBK_ON       => 5,\n"
        "      DIV_WDTH      => 12,\n"
        "      TMOUT_SET     => 1000,\n"
        "      SCRUB_AMIN    => 6,\n"
        "      SCRUB_AMAX    => 200,\n"
        "      RAM_DEPTH     => 256,\n"
        "      RAM_PIPE      => 7,\n"
        "      DLY_RD_A_ON   => 9,\n"
        "      SINGLECLK     => 0,\n"
        "      TEST          => 10,\n"
        "      SIM_RAM       => 0,\n"
        "      FAMILY        => 19  )\n"
        "    PORT MAP (\n"
        "      NGRST      => NGRST,\n"
        "      RST        => RST  ,\n"
        "      RCLK       => RCLK ,\n"
        "      WCLK       => WCLK ,\n"
        "      STOP_SCRUB_TRP1   => STOP_SCRUB_TRP1  ,\n"
        "      STOP_SCRUB_TRP2   => STOP_SCRUB_TRP1  ,\n"
        "      STOP_SCRUB_TRP3   => STOP_SCRUB_TRP1  ,\n"
        "      DATA_OUT          => DATA_OUT         ,\n"
        "      PARITY_OUT        => PARITY_OUT       ,\n"
        "      USER_WEN_TRP1     => USER_WEN_TRP1    ,\n"
        "      USER_WEN_TRP2     => USER_WEN_TRP1    ,\n"
        "      USER_WEN_TRP3     => USER_WEN_TRP1    ,\n"
        "      MSG_TRP1          => MSG_TRP1         ,\n"
        "      MSG_TRP2          => MSG_TRP1         ,\n"
        "      MSG_TRP3          => MSG_TRP1         ,\n"
        "      USER_WA_TRP1      => USER_WA_TRP1     ,\n"
        "      USER_WA_TRP2      => USER_WA_TRP1     ,\n"
        "      USER_WA_TRP3      => USER_WA_TRP1     ,\n"
        "      USER_REN_TRP1     => USER_REN_TRP1    ,\n"
        "      USER_REN_TRP2     => USER_REN_TRP1    ,\n"
        "      USER_REN_TRP3     => USER_REN_TRP1    ,\n"
        "      USER_RA_TRP1      => USER_RA_TRP1     ,\n"
        "      USER_RA_TRP2      => USER_RA_TRP1     ,\n"
        "      USER_RA_TRP3      => USER_RA_TRP1     ,\n"
        "      CODE_FROM_RAM     => CODE_FROM_RAM    ,\n"
        "      CODE_FROM_EXT_RAM => (others=>'0')    ,\n"  // an input may not be left open
        "      INJ_ERR           => (others=>'0')    ,\n"
        "      START_SCRUB_TRP1  => START_SCRUB_TRP1 ,\n"
        "      START_SCRUB_TRP2  => START_SCRUB_TRP1 ,\n"
        "      START_SCRUB_TRP3  => START_SCRUB_TRP1 ,\n"
        "      RST_TIMER_TRP1    => RST_TIMER_TRP1   ,\n"
        "      RST_TIMER_TRP2    => RST_TIMER_TRP1   ,\n"
        "      RST_TIMER_TRP3    => RST_TIMER_TRP1   ,\n"
        "      CODED             => open            ,\n"
        "      RAM_RA_LAT        => open       ,\n"
        "      ERROR             => ERROR            ,\n"
        "      CORRECTABLE       => CORRECTABLE      ,\n"
        "      SLOWDOWN          => SLOWDOWN         ,\n"
        "      TMOUTFLG          => TMOUTFLG         ,\n"
        "      SCRUB_DONE        => SCRUB_DONE  );       \n"
        "end rtl;"
        ;
    EXPECT_EQ(Written("synth_top.vhd"), expected);
}

// The entity and the component stay as with TMR 0 apart from the extra
// copies of the triplicated inputs; the architecture still builds the core.
TEST_F(StandAloneEmitterTest, VhdlTopLevelWithTriplicationStillInstantiatesTheCore)
{
    // The first run, with TMR 0, gives the reference text whose component declaration is compared
    // with the TMR 1 output below.
    EdacConfig config = Record("vhdl");
    config.TMR = 0;
    ASSERT_EQ(WriteStandAloneHdl(config), 0);
    const std::string single = Written("synth_top.vhd");

    // The reset lets the second run refill slot 0 as it overwrites the disk file. Without it,
    // Written would return the TMR 0 entry first, and that entry's disk check would fail against
    // the new file.
    gOutFileCount = 0;
    config.TMR = 1;
    // Same record and same directory, so the TMR 1 file replaces the TMR 0 file on disk.
    ASSERT_EQ(WriteStandAloneHdl(config), 0);
    const std::string triple = Written("synth_top.vhd");

    // With TMR 1, each triplicated input has TRP1, TRP2 and TRP3 entity ports in place of TRP1
    // alone. Every other entity line matches the TMR 0 text.
    const std::string entity =
        "-- This is an automatically generated file\n"
        "library IEEE;\n\n"
        "  use ieee.std_logic_1164.all;\n\n"
        "entity synth_top is\n"
        "    port(\n"
        "\t    USER_WEN_TRP1    : in    std_logic;\n"
        "\t    USER_WEN_TRP2    : in    std_logic;\n"
        "\t    USER_WEN_TRP3    : in    std_logic;\n"
        "      STOP_SCRUB_TRP1  : in    std_logic;\n"
        "      STOP_SCRUB_TRP2  : in    std_logic;\n"
        "      STOP_SCRUB_TRP3  : in    std_logic;\n"
        "      RCLK             : in    std_logic;\n"
        "      WCLK             : in    std_logic;\n"
        "      RST              : in    std_logic;\n"
        "      NGRST            : in    std_logic;\n"
        "      USER_REN_TRP1    : in    std_logic;\n"
        "      USER_REN_TRP2    : in    std_logic;\n"
        "      USER_REN_TRP3    : in    std_logic;\n"
        "      START_SCRUB_TRP1 : in    std_logic;\n"
        "      START_SCRUB_TRP2 : in    std_logic;\n"
        "      START_SCRUB_TRP3 : in    std_logic;\n"
        "      RST_TIMER_TRP1   : in    std_logic;\n"
        "      RST_TIMER_TRP2   : in    std_logic;\n"
        "      RST_TIMER_TRP3   : in    std_logic;\n"
        "      ERROR            : out   std_logic;\n"
        "      CORRECTABLE      : out   std_logic;\n"
        "      SLOWDOWN         : out   std_logic;\n"
        "      TMOUTFLG         : out   std_logic;\n"
        "      SCRUB_DONE       : out   std_logic;\n"
        "      MSG_TRP1         : in    std_logic_vector(7 downto 0);\n"
        "      MSG_TRP2         : in    std_logic_vector(7 downto 0);\n"
        "      MSG_TRP3         : in    std_logic_vector(7 downto 0);\n"
        "      CODE_FROM_RAM    : out   std_logic_vector(12 downto 0);\n"
        "      DATA_OUT         : out   std_logic_vector(7 downto 0);\n"
        "      PARITY_OUT       : out   std_logic_vector(4 downto 0);\n"
        "      USER_WA_TRP1     : in    std_logic_vector(7 downto 0);\n"
        "      USER_WA_TRP2     : in    std_logic_vector(7 downto 0);\n"
        "      USER_WA_TRP3     : in    std_logic_vector(7 downto 0);\n"
        "      USER_RA_TRP1     : in    std_logic_vector(7 downto 0);\n"
        "      USER_RA_TRP2     : in    std_logic_vector(7 downto 0);\n"
        "      USER_RA_TRP3     : in    std_logic_vector(7 downto 0) );\n"
        "end synth_top;\n";
    // A prefix check: triple must begin with exactly this entity text, and what follows is tested
    // separately.
    EXPECT_EQ(triple.substr(0, entity.size()), entity);

    // Same component declaration as with TMR 0.
    const std::size_t archSingle = single.find("ARCHITECTURE rtl OF synth_top IS\n");
    // Both texts must contain the architecture header, or the slicing below has no anchor.
    const std::size_t archTriple = triple.find("ARCHITECTURE rtl OF synth_top IS\n");
    ASSERT_NE(archSingle, std::string::npos);
    ASSERT_NE(archTriple, std::string::npos);
    // The search for BEGIN starts at the architecture header, so only a BEGIN after it is taken.
    const std::size_t beginSingle = single.find("BEGIN\n", archSingle);
    const std::size_t beginTriple = triple.find("BEGIN\n", archTriple);
    ASSERT_NE(beginTriple, std::string::npos);
    // Both slices run from ARCHITECTURE up to BEGIN and hold the component declaration, which must
    // not change with TMR.
    EXPECT_EQ(triple.substr(archTriple, beginTriple - archTriple), single.substr(archSingle, beginSingle - archSingle));

    // 6 is the length of "BEGIN\n", so body starts at the instance and runs to the end of the
    // file.
    const std::string body = triple.substr(beginTriple + 6);
    // Body must hold more than the closing line, so an architecture with no instance fails here.
    EXPECT_NE(body, "end rtl;");
    // 8 is the length of "end rtl;", which ends the file with no newline after it.
    EXPECT_EQ(body.substr(body.size() - 8), "end rtl;");
    // The instance still maps TMR to 0, and feeds each TRP1 port from the entity port of the same
    // name.
    EXPECT_TRUE(HasLinesInOrder(body, {
        "  ZERULKAN_0 : core1_ZERULKAN ",
        "      TMR           => 0,",
        "      STOP_SCRUB_TRP1   => STOP_SCRUB_TRP1  ,",
        "      USER_WEN_TRP1     => USER_WEN_TRP1    ,",
        "      MSG_TRP1          => MSG_TRP1         ,",
        "      USER_WA_TRP1      => USER_WA_TRP1     ,",
        "      USER_REN_TRP1     => USER_REN_TRP1    ,",
        "      USER_RA_TRP1      => USER_RA_TRP1     ,",
        "      CODE_FROM_EXT_RAM => (others=>'0')    ,",
        "      START_SCRUB_TRP1  => START_SCRUB_TRP1 ,",
        "      RST_TIMER_TRP1    => RST_TIMER_TRP1   ,",
        "      SCRUB_DONE        => SCRUB_DONE  );       ",
    }));
    // The second and third copies of the core's inputs are tied to zero.
    const std::regex bitTied("\n      (STOP_SCRUB|USER_WEN|USER_REN|START_SCRUB|RST_TIMER)_TRP[23] +=> '0' *,");
    const std::regex vectorTied("\n      (MSG|USER_WA|USER_RA)_TRP[23] +=> \\(others=>'0'\\) *,");
    // Counts the non-overlapping matches of the pattern over the whole architecture body.
    auto count = [&](const std::regex& re) {
        return std::distance(std::sregex_iterator(body.begin(), body.end(), re), std::sregex_iterator());
    };
    // 5 single-bit inputs times the two copies TRP2 and TRP3 gives 10 lines tied to '0'.
    EXPECT_EQ(count(bitTied), 10);
    // 3 vector inputs times the same two copies gives 6 lines tied to (others=>'0').
    EXPECT_EQ(count(vectorTied), 6);
}

// With STAND_ALONE 0 the writer still reports success. It records no file, prints no progress, and
// leaves the output directory empty.
TEST_F(StandAloneEmitterTest, NothingIsWrittenForACoreThatIsNotStandAlone)
{
    EdacConfig config = Record("verilog");
    config.STAND_ALONE = 0;
    EXPECT_EQ(WriteStandAloneHdl(config), 0);
    EXPECT_EQ(gOutFileCount, 0);
    EXPECT_EQ(progress.text, "");
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

// The parameter file is closed, and so written, before the top level opens.
TEST_F(StandAloneEmitterTest, ParameterFileIsWrittenBeforeTheTopLevel)
{
    ASSERT_EQ(WriteStandAloneHdl(Record("vhdl")), 0);
    // Exactly two files: the parameter file in slot 0 and the top level in slot 1.
    ASSERT_EQ(gOutFileCount, 2);
    EXPECT_EQ(gOutFileNames[0], "coreparameters.vhd");
    EXPECT_EQ(gOutFileNames[1], "synth_top.vhd");
    // Progress reports full paths under dir in the same order as the table slots, parameter file
    // first.
    EXPECT_EQ(progress.WrittenPaths(),
              (std::vector<std::string>{dir / "coreparameters.vhd", dir / "synth_top.vhd"}));
}

// Only the exact text "vhdl" selects VHDL.
TEST_F(StandAloneEmitterTest, OtherLanguageTextsGiveVerilogFiles)
{
    // Uppercase "VHDL", the empty text and "Verilog" all give the .v pair. gOutFileCount is reset
    // on each pass, so slots 0 and 1 hold that pass's files.
    for (const char* lang : {"VHDL", "", "Verilog"}) {
        SCOPED_TRACE(lang);
        gOutFileCount = 0;
        ASSERT_EQ(WriteStandAloneHdl(Record(lang)), 0);
        ASSERT_EQ(gOutFileCount, 2);
        EXPECT_EQ(gOutFileNames[0], "coreparameters.v");
        EXPECT_EQ(gOutFileNames[1], "synth_top.v");
        // rfind with start position 0 acts as a starts-with test, since only a match at offset 0
        // returns 0. The header is the Verilog one with its timescale line.
        EXPECT_EQ(gOutFileTexts[1].rfind("// This is an automatically generated file\n`timescale 1ns/100ps  \n\n", 0),
                  0u);
    }
}

// A depth of one word needs no address bit: the address ports become [-1:0].
TEST_F(StandAloneEmitterTest, SingleWordDepthGivesEmptyAddressRanges)
{
    // Depth 1 = 2^0 gives an address width of 0, so each address range becomes width-1 downto 0,
    // that is [-1:0]. Data and code widths do not change.
    EdacConfig config = Record("verilog");
    config.RAM_DEPTH = 1;
    ASSERT_EQ(WriteStandAloneHdl(config), 0);
    // Only the address-derived lines are checked, in order. The rest of the file still goes
    // through Written's disk comparison.
    const std::string vlog = Written("synth_top.v");
    EXPECT_TRUE(HasLinesInOrder(vlog, {
        "  input [-1:0] USER_WA; ",
        "  input [-1:0] USER_RA; ",
        "  output [-1:0] RAM_RA_LAT; // optional rA delay to balance decoder ",
        "  reg [-1:0] RAM_RA_LAT; ",
        "  reg [-1:0] RAM_RA; ",
        "  wire [-1:0] RAM_RA_LAT_w; ",
        "  reg [-1:0] USER_WA_r; ",
        "  reg [-1:0] USER_RA_r; ",
        "  wire [-1:0] zero_A  = 'b0; ",
        "      .RAM_DEPTH    (1), ",
    }));

    gOutFileCount = 0;
    // The same config switched to VHDL in place. With TMR 0 the entity lists only TRP1 address
    // ports.
    SetConfigText(config.LANG, "vhdl");
    config.TMR = 0;
    ASSERT_EQ(WriteStandAloneHdl(config), 0);
    const std::string vhdl = Written("synth_top.vhd");
    // Entity ranges print evaluated as "-1 downto 0", while the component keeps "0-1 downto 0".
    // The component still lists TRP3 ports that the entity lacks.
    EXPECT_TRUE(HasLinesInOrder(vhdl, {
        "      USER_WA_TRP1     : in    std_logic_vector(-1 downto 0);",
        "      USER_RA_TRP1     : in    std_logic_vector(-1 downto 0) );",
        "      USER_WA_TRP1     : in std_logic_vector(0-1 downto 0);",
        "      USER_RA_TRP3     : in std_logic_vector(0-1 downto 0);",
        "      RAM_RA_LAT  : OUT std_logic_vector(0-1 downto 0);",
        "      RAM_DEPTH     => 1,",
    }));
}

TEST_F(StandAloneEmitterTest, SingleClockShowsOnlyInTheVerilogTopLevel)
{
    EdacConfig config = Record("verilog");
    config.SINGLECLK = 1;
    ASSERT_EQ(WriteStandAloneHdl(config), 0);
    const std::string vlog = Written("synth_top.v");
    // The first "RCLK" in the file must sit 6 characters into the instance line "     .RCLK
    // (rclk_buf ), ", past five spaces and the dot. So neither the module header nor the port
    // declarations may name RCLK.
    EXPECT_EQ(vlog.find("RCLK"), vlog.find("     .RCLK (rclk_buf ), \n") + 6);
    // With one clock there is a single CKDRVZ on CLK, and wclk_buf is assigned from rclk_buf. The
    // read-side always block follows directly.
    EXPECT_NE(vlog.find("  wire [12:0] zero_code = 'b0; \n\n"
                        "  CKDRVZ rbuf (.A(CLK), .Y(rclk_buf));\n"
                        "  assign wclk_buf = rclk_buf; \n"
                        "  always @ (posedge rclk_buf) begin   \n"),
              std::string::npos);
    // The header and input list name CLK in place of RCLK and WCLK, and the core still receives
    // SINGLECLK (1).
    EXPECT_TRUE(HasLinesInOrder(vlog, {"module synth_top (NGRST, RST, CLK, ", "  input NGRST, RST, CLK; ",
                                       "      .SINGLECLK    (1), "}));

    // VHDL keeps both clocks whatever the record says.
    gOutFileCount = 0;
    // Same record in VHDL. TMR 0 keeps the entity to TRP1 ports, as in
    // VhdlTopLevelIsWrittenExactly.
    SetConfigText(config.LANG, "vhdl");
    config.TMR = 0;
    ASSERT_EQ(WriteStandAloneHdl(config), 0);
    EXPECT_TRUE(HasLinesInOrder(Written("synth_top.vhd"), {
        "      RCLK             : in    std_logic;",
        "      WCLK             : in    std_logic;",
        "      SINGLECLK     => 1,",
        "      RCLK       => RCLK ,",
        "      WCLK       => WCLK ,",
    }));
}

// The file names carry no unique prefix; only the instantiated module does.
TEST_F(StandAloneEmitterTest, UniqueNameChangesOnlyTheModuleName)
{
    // The prefix set through env.params["UniqueName"] goes in front of ZERULKAN in the
    // instantiated module name. The other tests expect core1_ in that place.
    for (const char* unique : {"alpha_", "beta_"}) {
        SCOPED_TRACE(unique);
        env.params["UniqueName"] = unique;
        gOutFileCount = 0;
        ASSERT_EQ(WriteStandAloneHdl(Record("verilog")), 0);
        // Slot 1 keeps the fixed file name whatever the prefix.
        EXPECT_EQ(gOutFileNames[1], "synth_top.v");
        EXPECT_TRUE(HasLine(Written("synth_top.v"), "  " + std::string(unique) + "ZERULKAN # ("));
    }
}

TEST_F(StandAloneEmitterTest, FullTableStopsTheWriter)
{
    // A table with no free slot: the writer returns 1, adds nothing and prints no progress.
    gOutFileCount = kOutFileSlots;
    EXPECT_EQ(WriteStandAloneHdl(Record("verilog")), 1);
    EXPECT_EQ(gOutFileCount, kOutFileSlots);
    EXPECT_EQ(progress.text, "");

    // Room for the parameter file only: it stays written, the top level is not.
    gOutFileCount = kOutFileSlots - 1;
    // One free slot: the parameter file takes it and reaches disk before the writer returns 1 at
    // the top level, which never appears on disk.
    EXPECT_EQ(WriteStandAloneHdl(Record("verilog")), 1);
    EXPECT_EQ(gOutFileNames[kOutFileSlots - 1], "coreparameters.v");
    EXPECT_TRUE(std::filesystem::exists(dir / "coreparameters.v"));
    EXPECT_FALSE(std::filesystem::exists(dir / "synth_top.v"));
}

}  // namespace
