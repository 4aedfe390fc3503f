// The two extra files of a stand-alone core: the parameter file and a
// synthesis top level that puts the core between the device pins.
#include "ecc_hdl/CodeStructure.h"
#include "ecc_hdl/EmitText.h"
#include "ecc_hdl/Emitters.h"
#include "ecc_hdl/Hsiao.h"
#include "ecc_hdl/Pipeline.h"
#include "ecc_hdl/TableFormats.h"

#include <cstddef>
#include <iterator>

namespace {

// Numbers the top-level texts are shaped by.
struct TopSizes {
    int k, r, n, aw;
};

// Which number fills a line's conversions.
enum Fill {
    // A line with this fill is printed through "%s", so its text is written exactly as it stands
    // and a '%' in it is never read as a conversion.
    kNoFill,
    // Two numbers for a "[high:low]" range. With n = 13 and r = 5, "output[%d:%d] DATA_OUT"
    // becomes "output[12:5] DATA_OUT".
    kNm1R,      // n-1 and r
    // The fills ending in m1 give a width less one, for Verilog "[x:0]" ranges; with r = 5 this
    // gives "[4:0]".
    kRm1,
    kKm1,
    kNm1,
    kAwm1,
    // The fills without m1 pass the width itself, for VHDL lines that write "%d-1 downto 0" and
    // leave the subtraction to the HDL.
    kK,
    kR,
    kN,
    kAw,
    // The only fill taken from constants rather than from TopSizes; it feeds the two bounds of
    // DAT_WIDTH's integer range in the VHDL component.
    kWidthRange,  // the data widths the core can be built for
};

// The count of %d conversions in format must equal the count of numbers its fill hands over: two
// for kNm1R and kWidthRange, one for every other fill, none for kNoFill.
struct SizedLine {
    const char* format;
    Fill fill;
};

// Hands `print` the numbers a sized line's conversions take; a line without
// any is printed as it is, so it never gets here.
template <class Print>
void WithSizedValues(Fill fill, const TopSizes& z, Print&& print)
{
    // The same switch serves printing (PrintSized) and the format listing (ListSized), so the
    // listed argument kinds are those the writers really pass. A new Fill needs a case here and a
    // matching format.
    switch (fill) {
    // print is never called here, so both callers test for kNoFill themselves before reaching this
    // switch.
    case kNoFill: break;
    case kNm1R: print(z.n - 1, z.r); break;
    case kRm1: print(z.r - 1); break;
    case kKm1: print(z.k - 1); break;
    case kNm1: print(z.n - 1); break;
    case kAwm1: print(z.aw - 1); break;
    case kK: print(z.k); break;
    case kR: print(z.r); break;
    case kN: print(z.n); break;
    case kAw: print(z.aw); break;
    // kWidthRange ignores z, which is why the listing can pass an all-zero TopSizes and still get
    // the real arguments for this line.
    case kWidthRange: print(kMinHsiaoWidth, kMaxHsiaoWidth); break;
    }
}

// N is deduced from the array's own bound, so only a whole table can be passed, not a pointer to
// one.
template <std::size_t N>
void PrintSized(OutFileHandle h, const SizedLine (&lines)[N], const TopSizes& z)
{
    // Lines come out in table order, so the table's order is the order of the generated text.
    for (const SizedLine& line : lines) {
        // The lambda passes whatever one or two ints WithSizedValues supplies straight on as
        // printf-style arguments after the line's own format.
        if (line.fill == kNoFill)
            OutFilePrintf(h, "%s", line.format);
        else
            WithSizedValues(line.fill, z, [&](auto... values) { OutFilePrintf(h, line.format, values...); });
    }
}

// A core parameter taken from the record; a null field prints 0.
struct FieldLine {
    // Holds exactly one %d conversion, which takes the field's value.
    const char* format;
    // A null member pointer marks a parameter the top level fixes at 0 instead of copying it from
    // the record.
    int EdacConfig::*field;
};

// Reads the member through the pointer, or 0 when it is null; ListFields calls it on a default
// EdacConfig only to learn what kind of argument the line takes.
int FieldValue(const FieldLine& line, const EdacConfig& config) { return line.field ? config.*line.field : 0; }

template <std::size_t N>
void PrintFields(OutFileHandle h, const FieldLine (&lines)[N], const EdacConfig& config)
{
    // Each line gets exactly one int, so every FieldLine format must have exactly one conversion.
    for (const FieldLine& line : lines)
        OutFilePrintf(h, line.format, FieldValue(line, config));
}

// A parameter name as written into the generated file, paired with the record field whose value
// follows it.
struct ParameterKey {
    const char* key;
    int EdacConfig::*field;
};

// ---------------------------------------------------------------- parameter file

constexpr ParameterKey kVerilogParameters[] = {
    {"MODE", &EdacConfig::MODE},
    {"TMR", &EdacConfig::TMR},
    {"DAT_WIDTH", &EdacConfig::DAT_WIDTH},
    {"USER_ENC_PIPE", &EdacConfig::USER_ENC_PIPE},
    {"USER_DEC_PIPE", &EdacConfig::USER_DEC_PIPE},
    {"SCRUB_ON", &EdacConfig::SCRUB_ON},
    {"WRBK_ON", &EdacConfig::WRBK_ON},
    {"DIV_WDTH", &EdacConfig::DIV_WDTH},
    {"TMOUT_SET", &EdacConfig::TMOUT_SET},
    {"SCRUB_AMIN", &EdacConfig::SCRUB_AMIN},
    {"SCRUB_AMAX", &EdacConfig::SCRUB_AMAX},
    {"RAM_DEPTH", &EdacConfig::RAM_DEPTH},
    {"RAM_PIPE", &EdacConfig::RAM_PIPE},
    {"SINGLECLK", &EdacConfig::SINGLECLK},
    {"DLY_RD_A_ON", &EdacConfig::DLY_RD_A_ON},
    {"TEST", &EdacConfig::TEST},
    {"SIM_RAM", &EdacConfig::SIM_RAM},
    {"FAMILY", &EdacConfig::FAMILY},
    {"URAM", &EdacConfig::URAM},
    {"URAM_PORT_B", &EdacConfig::URAM_PORT_B},
    {"URAM_A_PIPE", &EdacConfig::URAM_A_PIPE},
    {"INIT_RAM", &EdacConfig::INIT_RAM},
};
// Where the key stands in the list; the list's length when it is not there.
template <std::size_t N>
constexpr std::size_t PositionOf(const ParameterKey (&keys)[N], const char* key)
{
    // Compares key with each entry by hand, since this runs in a constant expression; the first
    // entry that matches exactly wins.
    for (std::size_t i = 0; i < N; ++i) {
        std::size_t c = 0;
        // Stops at the end of the entry's key or at the first differing character; when key is
        // shorter, its '\0' differs from the entry's next character and ends the loop.
        while (keys[i].key[c] != '\0' && keys[i].key[c] == key[c])
            ++c;
        // Equal only when both strings end at the same place, so "URAM" is not matched by
        // "URAM_PORT_B": at position 4 the entry holds '_' and key holds '\0'.
        if (keys[i].key[c] == key[c])
            return i;
    }
    // N is one past the last index; the static_assert below turns this case into a compile error
    // for "URAM".
    return N;
}

// The lines end with two blanks up to the micro-RAM keys, which stand last
// from URAM on and end with one: a key added before URAM takes two.
constexpr std::size_t kVerilogTwoBlankParameters = PositionOf(kVerilogParameters, "URAM");
static_assert(kVerilogTwoBlankParameters < std::size(kVerilogParameters), "URAM begins the one-blank lines");

// The same 22 keys as the Verilog list but in another order; each list's order is the order of its
// file's lines.
const ParameterKey kVhdlParameters[] = {
    {"MODE", &EdacConfig::MODE},
    {"TMR", &EdacConfig::TMR},
    {"DAT_WIDTH", &EdacConfig::DAT_WIDTH},
    {"USER_ENC_PIPE", &EdacConfig::USER_ENC_PIPE},
    {"USER_DEC_PIPE", &EdacConfig::USER_DEC_PIPE},
    {"SCRUB_ON", &EdacConfig::SCRUB_ON},
    {"WRBK_ON", &EdacConfig::WRBK_ON},
    {"DIV_WDTH", &EdacConfig::DIV_WDTH},
    {"TMOUT_SET", &EdacConfig::TMOUT_SET},
    {"SCRUB_AMIN", &EdacConfig::SCRUB_AMIN},
    {"SCRUB_AMAX", &EdacConfig::SCRUB_AMAX},
    {"RAM_DEPTH", &EdacConfig::RAM_DEPTH},
    {"RAM_PIPE", &EdacConfig::RAM_PIPE},
    {"URAM", &EdacConfig::URAM},
    {"URAM_PORT_B", &EdacConfig::URAM_PORT_B},
    {"URAM_A_PIPE", &EdacConfig::URAM_A_PIPE},
    {"INIT_RAM", &EdacConfig::INIT_RAM},
    {"SINGLECLK", &EdacConfig::SINGLECLK},
    {"TEST", &EdacConfig::TEST},
    {"SIM_RAM", &EdacConfig::SIM_RAM},
    {"FAMILY", &EdacConfig::FAMILY},
    {"DLY_RD_A_ON", &EdacConfig::DLY_RD_A_ON},
};

// Writes a header comment and then one "parameter NAME = value;" line per key, with no module
// around them.
void WriteVerilogParameters(OutFileHandle h, const EdacConfig& config)
{
    OutFilePrintf(h, "// This is an automatically generated file\n");
    std::size_t index = 0;
    for (const ParameterKey& p : kVerilogParameters)
        OutFilePrintf(h, index++ < kVerilogTwoBlankParameters ? "  parameter %-14s= %d;  \n" : "  parameter %-14s= %d; \n",
                      p.key, config.*p.field);
}

// Wraps one integer constant per key in package COREPARAMETERS; the closing "end COREPARAMETERS;"
// is written without a trailing newline.
void WriteVhdlParameters(OutFileHandle h, const EdacConfig& config)
{
    OutFilePrintf(h, "-- This is an automatically generated file\n");
    OutFilePrintf(h, "library IEEE;\n\n");
    OutFilePrintf(h, "package COREPARAMETERS is\n");
    for (const ParameterKey& p : kVhdlParameters)
        OutFilePrintf(h, "  CONSTANT %-13s: integer := %d;\n", p.key, config.*p.field);
    OutFilePrintf(h, "end COREPARAMETERS;");
}

// ---------------------------------------------------------------- Verilog top level

const char* const kVerilogPortNames[] = {
    "  STOP_SCRUB, \n", "  DATA_OUT, \n", "  PARITY_OUT, \n", "  // user ports \n", "  USER_WEN, \n", "  MSG, \n",
    "  USER_WA, \n", "  USER_REN, \n", "  USER_RA, \n",
    "  // RAM direct output used for test purpose = Decoder input \n", "  CODE_FROM_RAM, \n",
    "  CODE_FROM_EXT_RAM, \n", "  // test input to inject errors after encoder \n", "  INJ_ERR, \n",
    "  // optional scrub start in addition to timer-driven one \n", "  START_SCRUB, \n", "  RST_TIMER, \n",
    "  //Encoder output to be used in case of external RAM \n", "  CODED, \n", "  RAM_RA_LAT, \n", "  // flags \n",
    "  INIT_DONE, \n", "  ERROR, \n", "  CORRECTABLE, \n", "  SLOWDOWN, \n", "  TMOUTFLG, \n", "  SCRUB_DONE, \n",
    "  NOW_SCRUBBING   ); \n\n",
};

// Declares each port, then a reg of the same name for every output, then a _w wire that carries
// each core output, then an _r reg for the registered inputs, and last the zero-valued wires that
// feed the core's unused copies.
const SizedLine kVerilogDeclarations[] = {
    {"  input STOP_SCRUB; \n", kNoFill},
    {"  // Decoder output \n", kNoFill},
    {"  output[%d:%d] DATA_OUT; \n", kNm1R},
    {"  output[%d:0] PARITY_OUT; \n", kRm1},
    {"  // user ports \n", kNoFill},
    {"  input USER_WEN; \n", kNoFill},
    {"  input [%d:0] MSG; // encoder input/output = user_wD \n", kKm1},
    {"  input [%d:0] USER_WA; \n", kAwm1},
    {"  input USER_REN; \n", kNoFill},
    {"  input [%d:0] USER_RA; \n", kAwm1},
    {"  // RAM direct output used for test purpose = Decoder input \n", kNoFill},
    {"  input  [%d:0] CODE_FROM_EXT_RAM; \n", kNm1},
    {"  output [%d:0] CODE_FROM_RAM; \n", kNm1},
    {"  // test input to inject errors after encoder \n", kNoFill},
    {"  input [%d:0] INJ_ERR; \n", kNm1},
    {"  input START_SCRUB; //optional scrub start in addition to timer-driven one \n", kNoFill},
    {"  input RST_TIMER;   //optional timer reset \n", kNoFill},
    {"  output [%d:0] CODED; \n", kNm1},
    {"  output [%d:0] RAM_RA_LAT; // optional rA delay to balance decoder \n", kAwm1},
    {"  // Flags \n", kNoFill},
    {"  output CORRECTABLE; \n", kNoFill},
    {"  output ERROR; \n", kNoFill},
    {"  output SLOWDOWN; \n", kNoFill},
    {"  output TMOUTFLG; \n", kNoFill},
    {"  output SCRUB_DONE; \n", kNoFill},
    {"  output NOW_SCRUBBING; \n", kNoFill},
    {"  output INIT_DONE; \n\n", kNoFill},
    {"  // Tickmaren needs regs below to account for all delays & estimate correct clock rate.\n", kNoFill},
    {"  // Normally the regs are discarded\n\n", kNoFill},
    {"  reg [%d:%d] DATA_OUT; \n", kNm1R},
    {"  reg [%d:0] PARITY_OUT; \n", kRm1},
    {"  reg [%d:0] CODE_FROM_RAM; \n", kNm1},
    {"  reg [%d:0] CODED; \n", kNm1},
    {"  reg [%d:0] RAM_RA_LAT; \n", kAwm1},
    {"  reg [%d:0] RAM_RA; \n", kAwm1},
    {"  reg CORRECTABLE; \n", kNoFill},
    {"  reg ERROR; \n", kNoFill},
    {"  reg SLOWDOWN; \n", kNoFill},
    {"  reg TMOUTFLG; \n", kNoFill},
    {"  reg SCRUB_DONE; \n", kNoFill},
    {"  reg NOW_SCRUBBING; \n", kNoFill},
    {"  reg INIT_DONE; \n\n", kNoFill},
    {"  wire [%d:%d] DATA_OUT_w; \n", kNm1R},
    {"  wire [%d:0] PARITY_OUT_w; \n", kRm1},
    {"  wire [%d:0] CODE_FROM_RAM_w; \n", kNm1},
    {"  wire [%d:0] CODED_w; \n", kNm1},
    {"  wire [%d:0] RAM_RA_LAT_w; \n", kAwm1},
    {"  wire CORRECTABLE_w; \n", kNoFill},
    {"  wire ERROR_w; \n", kNoFill},
    {"  wire SLOWDOWN_w; \n", kNoFill},
    {"  wire TMOUTFLG_w; \n", kNoFill},
    {"  wire SCRUB_DONE_w; \n", kNoFill},
    {"  wire NOW_SCRUBBING_w; \n", kNoFill},
    {"  wire INIT_DONE_w; \n\n", kNoFill},
    {"  reg STOP_SCRUB_r, USER_WEN_r, RST_TIMER_r; \n", kNoFill},
    {"  reg  [%d:0] MSG_r; \n", kKm1},
    {"  reg [%d:0] USER_WA_r; \n", kAwm1},
    {"  reg USER_REN_r; \n", kNoFill},
    {"  reg [%d:0] USER_RA_r; \n", kAwm1},
    {"  // RAM direct output used for test purpose = Decoder input \n", kNoFill},
    {"  reg [%d:0] CODE_FROM_EXT_RAM_r; \n", kNm1},
    {"  // test input to inject errors after encoder \n", kNoFill},
    {"  reg [%d:0] INJ_ERR_r; \n", kNm1},
    {"  reg START_SCRUB_r; \n", kNoFill},
    {"  wire rclk_buf, wclk_buf; \n\n", kNoFill},
    {"  wire [%d:0] zero_msg = 'b0; \n", kKm1},
    {"  wire [%d:0] zero_A  = 'b0; \n", kAwm1},
    {"  wire [%d:0] zero_code = 'b0; \n\n", kNm1},
};

// Two clocked blocks register the inputs and the core's outputs, the read side on rclk_buf and the
// write side on wclk_buf. The last string opens the core's parameter list, which
// kVerilogInstanceParameters must continue directly.
const char* const kVerilogRegisters[] = {
    "  always @ (posedge rclk_buf) begin   \n",
    "    RST_TIMER_r         <= RST_TIMER ;\n",
    "    USER_REN_r          <= USER_REN  ;\n",
    "    USER_RA_r           <= USER_RA   ;\n",
    "    CODE_FROM_EXT_RAM_r <= CODE_FROM_EXT_RAM;\n",
    "    START_SCRUB_r       <= START_SCRUB;\n",
    "    DATA_OUT      <= DATA_OUT_w;     \n",
    "    PARITY_OUT    <= PARITY_OUT_w;   \n",
    "    CODE_FROM_RAM <= CODE_FROM_RAM_w;\n",
    "    RAM_RA_LAT    <= RAM_RA_LAT_w;\n",
    "    CORRECTABLE   <= CORRECTABLE_w;\n",
    "    ERROR         <= ERROR_w;   \n",
    "    SLOWDOWN      <= SLOWDOWN_w;\n",
    "    TMOUTFLG      <= TMOUTFLG_w;\n",
    "    SCRUB_DONE    <= SCRUB_DONE_w;\n",
    "    NOW_SCRUBBING <= NOW_SCRUBBING_w;\n",
    "  end \n\n",
    "  always @ (posedge wclk_buf) begin   \n",
    "    STOP_SCRUB_r        <= STOP_SCRUB;\n",
    "    USER_WEN_r          <= USER_WEN  ;\n",
    "    MSG_r               <= MSG       ;\n",
    "    USER_WA_r           <= USER_WA   ;\n",
    "    INJ_ERR_r           <= INJ_ERR    ;\n",
    "    CODED         <= CODED_w;     \n",
    "    INIT_DONE     <= INIT_DONE_w; \n",
    "  end \n\n",
    "  HVK_UNIQUE_ZERULKAN # (\n",
};

// The top level always builds the core without triplication.
const FieldLine kVerilogInstanceParameters[] = {
    {"      .MODE         (%d), \n", &EdacConfig::MODE},
    {"      .TMR          (%d), \n", nullptr},
    {"      .DAT_WIDTH    (%d), \n", &EdacConfig::DAT_WIDTH},
    {"      .USER_ENC_PIPE(%d), \n", &EdacConfig::USER_ENC_PIPE},
    {"      .USER_DEC_PIPE(%d), \n", &EdacConfig::USER_DEC_PIPE},
    {"      .SCRUB_ON     (%d), \n", &EdacConfig::SCRUB_ON},
    {"      .WRBK_ON      (%d), \n", &EdacConfig::WRBK_ON},
    {"      .DIV_WDTH     (%d), \n", &EdacConfig::DIV_WDTH},
    {"      .TMOUT_SET    (%d), \n", &EdacConfig::TMOUT_SET},
    {"      .SCRUB_AMIN   (%d), \n", &EdacConfig::SCRUB_AMIN},
    {"      .SCRUB_AMAX   (%d), \n", &EdacConfig::SCRUB_AMAX},
    {"      .RAM_DEPTH    (%d), \n", &EdacConfig::RAM_DEPTH},
    {"      .RAM_PIPE     (%d), \n", &EdacConfig::RAM_PIPE},
    {"      .URAM         (%d), \n", &EdacConfig::URAM},
    {"      .URAM_PORT_B  (%d), \n", &EdacConfig::URAM_PORT_B},
    {"      .URAM_A_PIPE  (%d), \n", &EdacConfig::URAM_A_PIPE},
    {"      .INIT_RAM     (%d), \n", &EdacConfig::INIT_RAM},
    {"      .DLY_RD_A_ON  (%d), \n", &EdacConfig::DLY_RD_A_ON},
    {"      .SINGLECLK    (%d), \n", &EdacConfig::SINGLECLK},
    {"      .TEST         (%d), \n", &EdacConfig::TEST},
    {"      .SIM_RAM      (%d), \n", &EdacConfig::SIM_RAM},
    {"      .FAMILY       (%d)  ) synth_top_0  ( \n", &EdacConfig::FAMILY},
};

// Only the first copy of each triplicated input is connected; the second and third are tied to
// 1'b0 or to the zero wires, matching the TMR of 0 the instance is given. The list ends the
// module.
const char* const kVerilogPortMap[] = {
    "     .NGRST(NGRST),     \n",
    "     .RST  (RST  ),     \n",
    "     .RCLK (rclk_buf ), \n",
    "     .WCLK (wclk_buf ), \n",
    "     .STOP_SCRUB_TRP1   (STOP_SCRUB_r),\n",
    "     .STOP_SCRUB_TRP2   (1'b0),        \n",
    "     .STOP_SCRUB_TRP3   (1'b0),        \n",
    "     .DATA_OUT          (DATA_OUT_w),  \n",
    "     .PARITY_OUT        (PARITY_OUT_w),\n",
    "     .USER_WEN_TRP1     (USER_WEN),\n",
    "     .USER_WEN_TRP2     (1'b0),        \n",
    "     .USER_WEN_TRP3     (1'b0),        \n",
    "     .MSG_TRP1          (MSG_r), \n",
    "     .MSG_TRP2          (zero_msg), \n",
    "     .MSG_TRP3          (zero_msg), \n",
    "     .USER_WA_TRP1      (USER_WA_r),\n",
    "     .USER_WA_TRP2      (zero_A),   \n",
    "     .USER_WA_TRP3      (zero_A),   \n",
    "     .USER_REN_TRP1     (USER_REN_r), \n",
    "     .USER_REN_TRP2     (1'b0),     \n",
    "     .USER_REN_TRP3     (1'b0),     \n",
    "     .USER_RA_TRP1      (USER_RA_r),\n",
    "     .USER_RA_TRP2      (zero_A),   \n",
    "     .USER_RA_TRP3      (zero_A),   \n",
    "     .CODE_FROM_RAM     (CODE_FROM_RAM_w), \n",
    "     .CODE_FROM_EXT_RAM (CODE_FROM_EXT_RAM), \n",
    "     .INJ_ERR           (INJ_ERR),  \n",
    "     .START_SCRUB_TRP1  (START_SCRUB_r), \n",
    "     .START_SCRUB_TRP2  (1'b0), \n",
    "     .START_SCRUB_TRP3  (1'b0), \n",
    "     .RST_TIMER_TRP1    (RST_TIMER_r), \n",
    "     .RST_TIMER_TRP2    (1'b0), \n",
    "     .RST_TIMER_TRP3    (1'b0), \n",
    "     .CODED             (CODED_w),  \n",
    "     .RAM_RA_LAT        (RAM_RA_LAT_w),  \n",
    "     .INIT_DONE         (INIT_DONE_w ),  \n",
    "     .ERROR             (ERROR_w),  \n",
    "     .CORRECTABLE       (CORRECTABLE_w),  \n",
    "     .SLOWDOWN          (SLOWDOWN_w),  \n",
    "     .TMOUTFLG          (TMOUTFLG_w),  \n",
    "     .SCRUB_DONE        (SCRUB_DONE_w),  \n",
    "     .NOW_SCRUBBING     (NOW_SCRUBBING_w) );\n",
    "  endmodule\n\n",
};

// The text comes from fixed pieces in a fixed order: port list, declarations, clock buffers,
// registers, instance parameters, port map. Each piece ends exactly where the next one continues,
// so they cannot be reordered.
void WriteVerilogTop(OutFileHandle h, const EdacConfig& config, const TopSizes& z)
{
    // Any nonzero SINGLECLK selects the single-clock form.
    const bool singleClock = config.SINGLECLK != 0;
    OutFilePrintf(h, "// This is an automatically generated file\n");
    OutFilePrintf(h, "`timescale 1ns/100ps  \n\n");
    // The module header is left open; kVerilogPortNames continues the port list, and its last
    // entry closes it with ");".
    OutFilePrintf(h, singleClock ? "module synth_top (NGRST, RST, CLK, \n" : "module synth_top (NGRST, RST, RCLK, WCLK, \n");
    PrintLines(h, kVerilogPortNames);
    OutFilePrintf(h, singleClock ? "  input NGRST, RST, CLK; \n" : "  input NGRST, RST, RCLK, WCLK; \n");
    PrintSized(h, kVerilogDeclarations, z);
    // With one clock, a single CKDRVZ drives rclk_buf and wclk_buf is assigned from it, so both
    // clocked blocks and the core's RCLK and WCLK run on CLK.
    if (singleClock) {
        OutFilePrintf(h, "  CKDRVZ rbuf (.A(CLK), .Y(rclk_buf));\n");
        OutFilePrintf(h, "  assign wclk_buf = rclk_buf; \n");
    } else {
        OutFilePrintf(h, "  CKDRVZ rbuf (.A(RCLK), .Y(rclk_buf));\n");
        OutFilePrintf(h, "  CKDRVZ wbuf (.A(WCLK), .Y(wclk_buf));\n\n");
    }
    // Must follow the clock buffers and declarations, because its blocks use rclk_buf, wclk_buf
    // and the _r regs declared before them.
    PrintLines(h, kVerilogRegisters);
    // Fills the parameter list opened by the last line of kVerilogRegisters; its final line also
    // closes that list and names the instance synth_top_0.
    PrintFields(h, kVerilogInstanceParameters, config);
    PrintLines(h, kVerilogPortMap);
}

// ---------------------------------------------------------------- VHDL top level

const SizedLine kVhdlPortsSingle[] = {
    {"      STOP_SCRUB_TRP1  : in    std_logic;\n", kNoFill},
    {"      RCLK             : in    std_logic;\n", kNoFill},
    {"      WCLK             : in    std_logic;\n", kNoFill},
    {"      RST              : in    std_logic;\n", kNoFill},
    {"      NGRST            : in    std_logic;\n", kNoFill},
    {"      USER_REN_TRP1    : in    std_logic;\n", kNoFill},
    {"      START_SCRUB_TRP1 : in    std_logic;\n", kNoFill},
    {"      RST_TIMER_TRP1   : in    std_logic;\n", kNoFill},
    {"      ERROR            : out   std_logic;\n", kNoFill},
    {"      CORRECTABLE      : out   std_logic;\n", kNoFill},
    {"      SLOWDOWN         : out   std_logic;\n", kNoFill},
    {"      TMOUTFLG         : out   std_logic;\n", kNoFill},
    {"      SCRUB_DONE       : out   std_logic;\n", kNoFill},
    {"      MSG_TRP1         : in    std_logic_vector(%d downto 0);\n", kKm1},
    {"      CODE_FROM_RAM    : out   std_logic_vector(%d downto 0);\n", kNm1},
    {"      DATA_OUT         : out   std_logic_vector(%d downto 0);\n", kKm1},
    {"      PARITY_OUT       : out   std_logic_vector(%d downto 0);\n", kRm1},
    {"      USER_WA_TRP1     : in    std_logic_vector(%d downto 0);\n", kAwm1},
    {"      USER_RA_TRP1     : in    std_logic_vector(%d downto 0) );\n", kAwm1},
    {"end synth_top;\n", kNoFill},
};

// The entity of a TMR top, with three copies of each triplicated input as separate ports. The
// leading tabs on the first two lines match the USER_WEN_TRP1 line that WriteVhdlTop prints before
// this table.
const SizedLine kVhdlPortsTriple[] = {
    {"\t    USER_WEN_TRP2    : in    std_logic;\n", kNoFill},
    {"\t    USER_WEN_TRP3    : in    std_logic;\n", kNoFill},
    {"      STOP_SCRUB_TRP1  : in    std_logic;\n", kNoFill},
    {"      STOP_SCRUB_TRP2  : in    std_logic;\n", kNoFill},
    {"      STOP_SCRUB_TRP3  : in    std_logic;\n", kNoFill},
    {"      RCLK             : in    std_logic;\n", kNoFill},
    {"      WCLK             : in    std_logic;\n", kNoFill},
    {"      RST              : in    std_logic;\n", kNoFill},
    {"      NGRST            : in    std_logic;\n", kNoFill},
    {"      USER_REN_TRP1    : in    std_logic;\n", kNoFill},
    {"      USER_REN_TRP2    : in    std_logic;\n", kNoFill},
    {"      USER_REN_TRP3    : in    std_logic;\n", kNoFill},
    {"      START_SCRUB_TRP1 : in    std_logic;\n", kNoFill},
    {"      START_SCRUB_TRP2 : in    std_logic;\n", kNoFill},
    {"      START_SCRUB_TRP3 : in    std_logic;\n", kNoFill},
    {"      RST_TIMER_TRP1   : in    std_logic;\n", kNoFill},
    {"      RST_TIMER_TRP2   : in    std_logic;\n", kNoFill},
    {"      RST_TIMER_TRP3   : in    std_logic;\n", kNoFill},
    {"      ERROR            : out   std_logic;\n", kNoFill},
    {"      CORRECTABLE      : out   std_logic;\n", kNoFill},
    {"      SLOWDOWN         : out   std_logic;\n", kNoFill},
    {"      TMOUTFLG         : out   std_logic;\n", kNoFill},
    {"      SCRUB_DONE       : out   std_logic;\n", kNoFill},
    {"      MSG_TRP1         : in    std_logic_vector(%d downto 0);\n", kKm1},
    {"      MSG_TRP2         : in    std_logic_vector(%d downto 0);\n", kKm1},
    {"      MSG_TRP3         : in    std_logic_vector(%d downto 0);\n", kKm1},
    {"      CODE_FROM_RAM    : out   std_logic_vector(%d downto 0);\n", kNm1},
    {"      DATA_OUT         : out   std_logic_vector(%d downto 0);\n", kKm1},
    {"      PARITY_OUT       : out   std_logic_vector(%d downto 0);\n", kRm1},
    {"      USER_WA_TRP1     : in    std_logic_vector(%d downto 0);\n", kAwm1},
    {"      USER_WA_TRP2     : in    std_logic_vector(%d downto 0);\n", kAwm1},
    {"      USER_WA_TRP3     : in    std_logic_vector(%d downto 0);\n", kAwm1},
    {"      USER_RA_TRP1     : in    std_logic_vector(%d downto 0);\n", kAwm1},
    {"      USER_RA_TRP2     : in    std_logic_vector(%d downto 0);\n", kAwm1},
    {"      USER_RA_TRP3     : in    std_logic_vector(%d downto 0) );\n", kAwm1},
    {"end synth_top;\n", kNoFill},
};

// Printed for both kinds of top. It always declares three copies of each triplicated input, so the
// port map must drive all of them. The trailing BEGIN opens the architecture body that the
// instance lines fill.
const SizedLine kVhdlComponent[] = {
    {"ARCHITECTURE rtl OF synth_top IS\n\n", kNoFill},
    {"  COMPONENT HVK_UNIQUE_ZERULKAN IS\n", kNoFill},
    {"    GENERIC(\n", kNoFill},
    {"      MODE         : integer range 0 to 1 := 1; --Codec only(0), Protect RAM(1)\n", kNoFill},
    {"      TMR          : integer range 0 to 1 := 0; -- Triple redundancy (1)\n", kNoFill},
    {"      DAT_WIDTH    : integer range %d to %d := 8;\n", kWidthRange},
    {"      USER_ENC_PIPE     : integer range 0 to 2 := 0;\n", kNoFill},
    {"      USER_DEC_PIPE     : integer range 0 to 3 := 0;\n", kNoFill},
    {"      -- Scrub\n", kNoFill},
    {"      SCRUB_ON     : integer range 0 to 1 := 1;\n", kNoFill},
    {"      WRBK_ON      : integer range 0 to 1 := 1;\n", kNoFill},
    {"      DIV_WDTH     : integer range 1 to 32 := 10;\n", kNoFill},
    {"      TIMER_WDTH   : integer range 1 to 32 := 10;\n", kNoFill},
    {"      TMOUT_SET    : integer range 1 to 2147483647 := 1000;\n", kNoFill},
    {"      SCRUB_AMIN   : integer range 0 to 131070 := 0;\n", kNoFill},
    {"      SCRUB_AMAX   : integer range 1 to 131071 := 255;\n", kNoFill},
    {"      -- RAM generics\n", kNoFill},
    {"      RAM_DEPTH    : integer range 8 to 131072 := 256;\n", kNoFill},
    {"      RAM_PIPE     : integer range 0 to 1 := 0;\n", kNoFill},
    {"      --\n", kNoFill},
    {"      DLY_RD_A_ON  : integer range 0 to 1 := 0;\n", kNoFill},
    {"      SINGLECLK    : integer range 0 to 1 := 1;\n", kNoFill},
    {"      TEST         : integer range 0 to 1 := 0;\n", kNoFill},
    {"      SIM_RAM      : integer range 0 to 1 := 0;\n", kNoFill},
    {"      FAMILY       : integer range 1 to 50 := 15 );\n\n", kNoFill},
    {"    PORT(\n", kNoFill},
    {"      NGRST      : IN std_logic;\n", kNoFill},
    {"      RST        : IN std_logic;\n", kNoFill},
    {"      RCLK       : IN std_logic;\n", kNoFill},
    {"      WCLK       : IN std_logic;\n", kNoFill},
    {"      STOP_SCRUB_TRP1  :  IN std_logic;\n", kNoFill},
    {"      STOP_SCRUB_TRP2  :  IN std_logic;\n", kNoFill},
    {"      STOP_SCRUB_TRP3  :  IN std_logic;\n", kNoFill},
    {"      -- Decoder output\n", kNoFill},
    {"      DATA_OUT   : OUT std_logic_vector(%d-1 downto 0);\n", kK},
    {"      PARITY_OUT : OUT std_logic_vector(%d-1 downto 0);\n", kR},
    {"      -- user ports\n", kNoFill},
    {"      USER_WEN_TRP1    : in std_logic;\n", kNoFill},
    {"      USER_WEN_TRP2    : in std_logic;\n", kNoFill},
    {"      USER_WEN_TRP3    : in std_logic;\n", kNoFill},
    {"      MSG_TRP1         : IN std_logic_vector(%d-1 downto 0);\n", kK},
    {"      MSG_TRP2         : IN std_logic_vector(%d-1 downto 0);\n", kK},
    {"      MSG_TRP3         : IN std_logic_vector(%d-1 downto 0);\n", kK},
    {"      USER_WA_TRP1     : in std_logic_vector(%d-1 downto 0);\n", kAw},
    {"      USER_WA_TRP2     : in std_logic_vector(%d-1 downto 0);\n", kAw},
    {"      USER_WA_TRP3     : in std_logic_vector(%d-1 downto 0);\n", kAw},
    {"      USER_REN_TRP1    : in std_logic;\n", kNoFill},
    {"      USER_REN_TRP2    : in std_logic;\n", kNoFill},
    {"      USER_REN_TRP3    : in std_logic;\n", kNoFill},
    {"      USER_RA_TRP1     : in std_logic_vector(%d-1 downto 0);\n", kAw},
    {"      USER_RA_TRP2     : in std_logic_vector(%d-1 downto 0);\n", kAw},
    {"      USER_RA_TRP3     : in std_logic_vector(%d-1 downto 0);\n", kAw},
    {"      -- RAM direct output used for test purpose = Decoder input\n", kNoFill},
    {"      CODE_FROM_RAM    :OUT std_logic_vector(%d-1 downto 0);\n", kN},
    {"      CODE_FROM_EXT_RAM: IN std_logic_vector(%d-1 downto 0);\n", kN},
    {"      -- test input to inject errors after encoder\n", kNoFill},
    {"      INJ_ERR : in std_logic_vector(%d-1 downto 0);\n", kN},
    {"      -- optional scrub start in addition to timer-driven one\n", kNoFill},
    {"      START_SCRUB_TRP1   :  IN std_logic;\n", kNoFill},
    {"      START_SCRUB_TRP2   :  IN std_logic;\n", kNoFill},
    {"      START_SCRUB_TRP3   :  IN std_logic;\n", kNoFill},
    {"      RST_TIMER_TRP1     :  IN std_logic;   -- optional timer reset\n", kNoFill},
    {"      RST_TIMER_TRP2     :  IN std_logic;\n", kNoFill},
    {"      RST_TIMER_TRP3     :  IN std_logic;\n", kNoFill},
    {"      CODED      : OUT std_logic_vector(%d-1 downto 0);\n", kN},
    {"      RAM_RA_LAT  : OUT std_logic_vector(%d-1 downto 0);\n", kAw},
    {"      -- flags\n", kNoFill},
    {"      ERROR       : OUT std_logic;\n", kNoFill},
    {"      CORRECTABLE : OUT std_logic;\n", kNoFill},
    {"      SLOWDOWN    : OUT std_logic;\n", kNoFill},
    {"      TMOUTFLG    : OUT std_logic;\n", kNoFill},
    {"      SCRUB_DONE  : OUT std_logic  ); \n", kNoFill},
    {"  END COMPONENT;\n", kNoFill},
    {"BEGIN\n", kNoFill},
};

// TMR and SIM_RAM have no field here, so the VHDL instance always gets 0 for both, whatever the
// record holds. FAMILY's line closes the generic map.
const FieldLine kVhdlInstanceGenerics[] = {
    {"      MODE          => %d,\n", &EdacConfig::MODE},
    {"      TMR           => %d,\n", nullptr},
    {"      DAT_WIDTH     => %d,\n", &EdacConfig::DAT_WIDTH},
    {"      USER_ENC_PIPE => %d,\n", &EdacConfig::USER_ENC_PIPE},
    {"      USER_DEC_PIPE => %d,\n", &EdacConfig::USER_DEC_PIPE},
    {"      SCRUB_ON      => %d,\n", &EdacConfig::SCRUB_ON},
    {"      WRBK_ON       => %d,\n", &EdacConfig::WRBK_ON},
    {"      DIV_WDTH      => %d,\n", &EdacConfig::DIV_WDTH},
    {"      TMOUT_SET     => %d,\n", &EdacConfig::TMOUT_SET},
    {"      SCRUB_AMIN    => %d,\n", &EdacConfig::SCRUB_AMIN},
    {"      SCRUB_AMAX    => %d,\n", &EdacConfig::SCRUB_AMAX},
    {"      RAM_DEPTH     => %d,\n", &EdacConfig::RAM_DEPTH},
    {"      RAM_PIPE      => %d,\n", &EdacConfig::RAM_PIPE},
    {"      DLY_RD_A_ON   => %d,\n", &EdacConfig::DLY_RD_A_ON},
    {"      SINGLECLK     => %d,\n", &EdacConfig::SINGLECLK},
    {"      TEST          => %d,\n", &EdacConfig::TEST},
    {"      SIM_RAM       => %d,\n", nullptr},
    {"      FAMILY        => %d  )\n", &EdacConfig::FAMILY},
};

// One port-map line per core port. The second and third copies of a
// triplicated input follow the first in a top with single inputs; a top
// with three copies of each still builds the core without triplication, so
// they are tied to zero there, as the Verilog top does.
struct PortMapLine {
    // Printed when the top has single inputs, and also for a triplicated top when triple is null.
    const char* single;
    // Used only when the top has three copies of each input; it ties the core's second or third
    // copy to zero.
    const char* triple;  // null: as single
};

// Every input copy and every output of the component is listed. In a top with single inputs, all
// three core copies are driven from the one TRP1 port. CODED and RAM_RA_LAT are left open.
const PortMapLine kVhdlPortMap[] = {
    {"    PORT MAP (\n", nullptr},
    {"      NGRST      => NGRST,\n", nullptr},
    {"      RST        => RST  ,\n", nullptr},
    {"      RCLK       => RCLK ,\n", nullptr},
    {"      WCLK       => WCLK ,\n", nullptr},
    {"      STOP_SCRUB_TRP1   => STOP_SCRUB_TRP1  ,\n", nullptr},
    {"      STOP_SCRUB_TRP2   => STOP_SCRUB_TRP1  ,\n", "      STOP_SCRUB_TRP2   => '0'              ,\n"},
    {"      STOP_SCRUB_TRP3   => STOP_SCRUB_TRP1  ,\n", "      STOP_SCRUB_TRP3   => '0'              ,\n"},
    {"      DATA_OUT          => DATA_OUT         ,\n", nullptr},
    {"      PARITY_OUT        => PARITY_OUT       ,\n", nullptr},
    {"      USER_WEN_TRP1     => USER_WEN_TRP1    ,\n", nullptr},
    {"      USER_WEN_TRP2     => USER_WEN_TRP1    ,\n", "      USER_WEN_TRP2     => '0'              ,\n"},
    {"      USER_WEN_TRP3     => USER_WEN_TRP1    ,\n", "      USER_WEN_TRP3     => '0'              ,\n"},
    {"      MSG_TRP1          => MSG_TRP1         ,\n", nullptr},
    {"      MSG_TRP2          => MSG_TRP1         ,\n", "      MSG_TRP2          => (others=>'0')    ,\n"},
    {"      MSG_TRP3          => MSG_TRP1         ,\n", "      MSG_TRP3          => (others=>'0')    ,\n"},
    {"      USER_WA_TRP1      => USER_WA_TRP1     ,\n", nullptr},
    {"      USER_WA_TRP2      => USER_WA_TRP1     ,\n", "      USER_WA_TRP2      => (others=>'0')    ,\n"},
    {"      USER_WA_TRP3      => USER_WA_TRP1     ,\n", "      USER_WA_TRP3      => (others=>'0')    ,\n"},
    {"      USER_REN_TRP1     => USER_REN_TRP1    ,\n", nullptr},
    {"      USER_REN_TRP2     => USER_REN_TRP1    ,\n", "      USER_REN_TRP2     => '0'              ,\n"},
    {"      USER_REN_TRP3     => USER_REN_TRP1    ,\n", "      USER_REN_TRP3     => '0'              ,\n"},
    {"      USER_RA_TRP1      => USER_RA_TRP1     ,\n", nullptr},
    {"      USER_RA_TRP2      => USER_RA_TRP1     ,\n", "      USER_RA_TRP2      => (others=>'0')    ,\n"},
    {"      USER_RA_TRP3      => USER_RA_TRP1     ,\n", "      USER_RA_TRP3      => (others=>'0')    ,\n"},
    {"      CODE_FROM_RAM     => CODE_FROM_RAM    ,\n", nullptr},
    // An input of the core: it must be driven, and a stand-alone top has no
    // external RAM to drive it from.
    {"      CODE_FROM_EXT_RAM => (others=>'0')    ,\n", nullptr},
    {"      INJ_ERR           => (others=>'0')    ,\n", nullptr},
    {"      START_SCRUB_TRP1  => START_SCRUB_TRP1 ,\n", nullptr},
    {"      START_SCRUB_TRP2  => START_SCRUB_TRP1 ,\n", "      START_SCRUB_TRP2  => '0'              ,\n"},
    {"      START_SCRUB_TRP3  => START_SCRUB_TRP1 ,\n", "      START_SCRUB_TRP3  => '0'              ,\n"},
    {"      RST_TIMER_TRP1    => RST_TIMER_TRP1   ,\n", nullptr},
    {"      RST_TIMER_TRP2    => RST_TIMER_TRP1   ,\n", "      RST_TIMER_TRP2    => '0'              ,\n"},
    {"      RST_TIMER_TRP3    => RST_TIMER_TRP1   ,\n", "      RST_TIMER_TRP3    => '0'              ,\n"},
    {"      CODED             => open            ,\n", nullptr},
    {"      RAM_RA_LAT        => open       ,\n", nullptr},
    {"      ERROR             => ERROR            ,\n", nullptr},
    {"      CORRECTABLE       => CORRECTABLE      ,\n", nullptr},
    {"      SLOWDOWN          => SLOWDOWN         ,\n", nullptr},
    {"      TMOUTFLG          => TMOUTFLG         ,\n", nullptr},
    {"      SCRUB_DONE        => SCRUB_DONE  );       \n", nullptr},
};

// Writes the entity, then the component declaration, then one instance with its generic and port
// maps. TMR only chooses the entity's ports and which port-map text is used; the instance's own
// TMR generic stays 0.
void WriteVhdlTop(OutFileHandle h, const EdacConfig& config, const TopSizes& z)
{
    // Any nonzero TMR gives the top three copies of each triplicated input.
    const bool triple = config.TMR != 0;
    OutFilePrintf(h, "-- This is an automatically generated file\n");
    OutFilePrintf(h, "library IEEE;\n\n");
    OutFilePrintf(h, "  use ieee.std_logic_1164.all;\n\n");
    OutFilePrintf(h, "entity synth_top is\n");
    OutFilePrintf(h, "    port(\n");
    // The first port line, common to both port tables, which both go on from here.
    OutFilePrintf(h, "\t    USER_WEN_TRP1    : in    std_logic;\n");
    // Both tables end with "end synth_top;", which closes the entity before the architecture
    // begins.
    if (triple)
        PrintSized(h, kVhdlPortsTriple, z);
    else
        PrintSized(h, kVhdlPortsSingle, z);
    // Emits the architecture header, the component and BEGIN; the instance lines that follow
    // depend on that BEGIN.
    PrintSized(h, kVhdlComponent, z);
    OutFilePrintf(h, "  ZERULKAN_0 : HVK_UNIQUE_ZERULKAN \n");
    OutFilePrintf(h, "    GENERIC MAP (\n");
    PrintFields(h, kVhdlInstanceGenerics, config);
    for (const PortMapLine& line : kVhdlPortMap)
        OutFilePrintf(h, "%s", triple && line.triple ? line.triple : line.single);
    // Closes the architecture with no trailing newline, as the parameter package does.
    OutFilePrintf(h, "end rtl;");
}

// Opens, writes and closes one file; false when it could not be opened.
template <typename Writer>
bool WriteOneFile(const char* name, Writer write)
{
    // A null handle is the only sign of failure checked; what write does to the file afterwards is
    // not checked.
    const OutFileHandle h = OutFileOpen(name, "w");
    if (!h) {
        // The message names the file so the user can tell which of the two could not be created.
        ConsolePrintf("Cannot create file '%s'\n", name);
        return false;
    }
    write(h);
    // Closed on every path that opened it, right after write returns.
    OutFileClose(h);
    return true;
}

// Describes each SizedLine of a table as a TableFormat row. kNoFill rows get an empty kind string
// and true; the others get ValueKinds of what WithSizedValues would pass. TopSizes{} is all zeros
// because the row records which arguments arrive, not their values.
template <std::size_t N>
void ListSized(std::vector<TableFormat>& rows, const char* table, const SizedLine (&lines)[N])
{
    for (const SizedLine& line : lines) {
        if (line.fill == kNoFill)
            rows.push_back({table, line.format, "", true});
        else
            WithSizedValues(line.fill, TopSizes{}, [&](auto... values) {
                // The lambda runs once per line, because every fill other than kNoFill calls print
                // exactly once.
                rows.push_back({table, line.format, ValueKinds(values...)});
            });
    }
}

// Each FieldLine row gets the kind of its single int argument, which FieldValue gives whether or
// not the field pointer is null.
template <std::size_t N>
void ListFields(std::vector<TableFormat>& rows, const char* table, const FieldLine (&lines)[N])
{
    for (const FieldLine& line : lines)
        rows.push_back({table, line.format, ValueKinds(FieldValue(line, EdacConfig{}))});
}

}  // namespace

// Lists only the tables with conversions: four SizedLine tables and two FieldLine tables. The
// plain-text tables and the parameter lists are left out. The table name strings repeat the array
// names and must change with them.
std::vector<TableFormat> StandAloneTableFormats()
{
    std::vector<TableFormat> rows;
    ListSized(rows, "kVerilogDeclarations", kVerilogDeclarations);
    ListFields(rows, "kVerilogInstanceParameters", kVerilogInstanceParameters);
    ListSized(rows, "kVhdlPortsSingle", kVhdlPortsSingle);
    ListSized(rows, "kVhdlPortsTriple", kVhdlPortsTriple);
    ListSized(rows, "kVhdlComponent", kVhdlComponent);
    ListFields(rows, "kVhdlInstanceGenerics", kVhdlInstanceGenerics);
    return rows;
}

// Indexed [language][file]: row 0 is VHDL and row 1 is Verilog, column 0 is the parameter file and
// column 1 is the top level. Names are used as given, relative to the current directory.
const char* const kStandAloneFileNames[2][2] = {
    {"coreparameters.vhd", "synth_top.vhd"},
    {"coreparameters.v", "synth_top.v"},
};

// Takes the record by value, so the lambdas below capture a copy that lives as long as the call.
// Returns 0 when STAND_ALONE is 0 (nothing is written) or when both files were written, and 1 as
// soon as a file cannot be created.
int WriteStandAloneHdl(EdacConfig config)
{
    if (config.STAND_ALONE == 0)
        return 0;
    // Every width in the top levels comes from DAT_WIDTH through CodeSizeOf, so the top always
    // matches the core built for the same record.
    const CodeSize size = CodeSizeOf(config.DAT_WIDTH);
    const TopSizes z{size.k, size.r, size.n, CeilLog2(config.RAM_DEPTH)};

    // Any language IsVhdlLanguage rejects gets the Verilog files.
    const bool vhdl = IsVhdlLanguage(config.LANG);
    const char* const* names = kStandAloneFileNames[vhdl ? 0 : 1];
    if (vhdl) {
        // If the parameter file fails the top is never tried; if the top fails, the parameter file
        // already written is left in place.
        if (!WriteOneFile(names[0], [&](OutFileHandle h) { WriteVhdlParameters(h, config); }))
            return 1;
        if (!WriteOneFile(names[1], [&](OutFileHandle h) { WriteVhdlTop(h, config, z); }))
            return 1;
    } else {
        if (!WriteOneFile(names[0], [&](OutFileHandle h) { WriteVerilogParameters(h, config); }))
            return 1;
        if (!WriteOneFile(names[1], [&](OutFileHandle h) { WriteVerilogTop(h, config, z); }))
            return 1;
    }
    // Reached only when both files of the chosen language were opened and written.
    return 0;
}
