// The encoder: one wide XOR per parity bit, the message passed through and
// delayed by as many cycles as the XOR trees are pipelined.
#include "ecc_hdl/CorePlan.h"
#include "ecc_hdl/EmitText.h"
#include "ecc_hdl/Emitters.h"
#include "ecc_hdl/WideXorText.h"

namespace {

// Printed as written: the generic defaults stay 16 and 5 whatever the plan. ENC_PIPE, range 0 to
// 2, is what the VHDL data delay reads.
const char* const kVhdlEntityBody[] = {
    "  GENERIC( DAT_WIDTH : positive := 16;    \n",
    "           PAR_WIDTH : positive := 5;     \n",
    "           PIPE1     : integer  := 1;     \n",
    "           PIPE2     : integer  :=-1;     \n",
    "           ENC_PIPE  : integer range 0 to 2  := 0 ); \n",
    "  PORT( \n",
    "    nGrst, rst, clk, clkEn : IN std_logic; \n",
    "    msg   :  IN std_logic_vector(DAT_WIDTH-1 downto 0); \n",
    "    coded : OUT std_logic_vector(PAR_WIDTH+DAT_WIDTH-1 downto 0) \n",
    "  ); \n",
};

const VhdlComponentLines kVhdlWideXorComponent = MakeVhdlComponentLines(
    "              PIPE1    : integer range -1 to 5 := 0;  -- -1 no pipe \n",
    "              PIPE2    : integer range -1 to 5 := 0 );  -- -1 no pipe \n");

// Used only when the plan's delay is above 0. Unlike the Verilog path, its DELAY comes from the
// ENC_PIPE generic and not from a number in the text.
const char* const kVhdlDataDelay[] = {
    "\n  -- Delay data bits to match wide XOR latency \n",
    "  data_delay_0: edac_kitDelay_reg  \n",
    "    GENERIC MAP (BITWIDTH => DAT_WIDTH, \n",
    "                 DELAY    => ENC_PIPE  ) \n",
    "    PORT MAP (  \n",
    "      nGrst => nGrst, \n",
    "      rst   => rst, \n",
    "      clk   => clk, \n",
    "      clkEn => clkEn, \n",
    "      inp   => msg,  \n",
    "      outp  => coded(DAT_WIDTH+PAR_WIDTH-1 downto PAR_WIDTH) ); \n",
};

// Has no ENC_PIPE parameter, so the Verilog delay is printed as a literal taken from the plan.
const char* const kVerilogPorts[] = {
    "  parameter DAT_WIDTH = 16;   \n",
    "  parameter PAR_WIDTH = 5;    \n",
    "  parameter PIPE1     = 1;    \n",
    "  parameter PIPE2     =-1;    \n\n",
    "  input nGrst, rst, clk, clkEn;            \n",
    "  input[DAT_WIDTH-1:0] msg;                \n",
    "  output[PAR_WIDTH+DAT_WIDTH-1:0] coded;   \n\n",
};

// The formats in turn are: the heading per parity bit (its index), a slot fed by a message bit
// (XOR index, slot, message bit) and a slot tied to constant 0 (XOR index, slot).
const SlotText kVhdlSlots = {
    "  -- Inputs involved in calculating parity bit %d\n",
    "  wideXorInp(%d)(%2d) <= msg(%3d);\n",
    "  wideXorInp(%d)(%2d) <= '0';\n",
    nullptr,
};

const SlotText kVerilogSlots = {
    "  // Inputs involved in calculating parity bit %d\n",
    "  assign wideXorInp[%d][%2d] = msg[%3d];\n",
    "  assign wideXorInp[%d][%2d] = 1'b0;\n",
    nullptr,
};

const VhdlInstanceLines kVhdlInstance =
    MakeVhdlInstanceLines("        PIPE1   => PIPE1, \n", "        outp  => coded(%d)   ); \n\n");

// Each line names the one value it prints, or none for kFixedLine. Both wide_xor_%d and coded[%d]
// take the XOR index, so parity bit i drives coded[i], the low PAR_WIDTH bits below the data.
const InstanceLine kVerilogInstance[] = {
    {"  wide_xor # (.WIDTH(%d),     \n", kXorWidth},
    {"              .MICRO_W (%d),  \n", kMicroWidth},
    {"              .PIPE1 (PIPE1), \n", kFixedLine},
    {"              .PIPE2 (PIPE2) ) wide_xor_%d (\n", kXorIndex},
    {"        .nGrst(nGrst), .clk(clk), .clkEn(clkEn), \n", kFixedLine},
    {"        .rst(rst),\t\n", kFixedLine},
    {"        .inp  (wideXorInp[%d]), \n", kXorIndex},
    {"        .outp (coded[%d])   ); \n\n", kXorIndex},
};

// Prints the entity, then an architecture whose array holds one input vector per parity bit. With
// r 6 and xorWidth 8, the type reads (0 TO 5) OF std_logic_vector(7 DOWNTO 0).
void WriteVhdl(OutFileHandle h, const XorPlan& plan)
{
    OutFilePrintf(h, "--Shortened Hamming code (%d, %d) encoder\n", plan.size.n, plan.size.k);
    OutFilePrintf(h, "--Number of pipeline stages: %d \n", plan.pipeline.delay);
    PrintLines(h, kVhdlLibraryLines);
    OutFilePrintf(h, "ENTITY %s IS \n", plan.name.c_str());
    PrintLines(h, kVhdlEntityBody);
    OutFilePrintf(h, "END %s; \n\n", plan.name.c_str());
    OutFilePrintf(h, "ARCHITECTURE rtl OF %s IS \n", plan.name.c_str());
    PrintLines(h, kVhdlWideXorComponent.lines);
    OutFilePrintf(h, "  TYPE tpArray IS ARRAY (0 TO %d) OF std_logic_vector(%d DOWNTO 0);\n", plan.size.r - 1,
                  plan.xorWidth - 1);
    OutFilePrintf(h, "  SIGNAL wideXorInp : tpArray;  \n\n");
    OutFilePrintf(h, "BEGIN \n");
    OutFilePrintf(h, "  -- LIST MSG INPUTS INVOLVED IN CALCULATING PARITY BITS\n");
    PrintXorInputs(h, plan, kVhdlSlots);
    OutFilePrintf(h, "\n  -- Instantiate wide Xor's\n");
    PrintXorInstances(h, plan, kVhdlInstance.lines);
    // With pipelined XOR trees, the message goes through a delay register so data and parity leave
    // together. With delay 0, it is wired straight into the upper bits.
    if (plan.pipeline.delay > 0)
        PrintLines(h, kVhdlDataDelay);
    else
        OutFilePrintf(h, "  coded(DAT_WIDTH+PAR_WIDTH-1 downto PAR_WIDTH) <= msg; \n");
    OutFilePrintf(h, "END ARCHITECTURE rtl; \n");
}

void WriteVerilog(OutFileHandle h, const XorPlan& plan)
{
    OutFilePrintf(h, "//Shortened Hamming code (%d, %d) encoder\n", plan.size.n, plan.size.k);
    OutFilePrintf(h, "//Number of pipeline stages: %d \n", plan.pipeline.delay);
    OutFilePrintf(h, "module %s(nGrst, rst, clk, clkEn, msg, coded); \n", plan.name.c_str());
    PrintLines(h, kVerilogPorts);
    // Same shape as the VHDL array: r vectors of xorWidth bits, wideXorInp[0] to wideXorInp[r-1].
    OutFilePrintf(h, "  wire [%d:0] wideXorInp [0:%d]; \n", plan.xorWidth - 1, plan.size.r - 1);
    OutFilePrintf(h, "  // LIST MSG INPUTS INVOLVED IN CALCULATING PARITY BITS\n");
    PrintXorInputs(h, plan, kVerilogSlots);
    OutFilePrintf(h, "\n  // Instantiate wide Xor's\n");
    PrintXorInstances(h, plan, kVerilogInstance);
    if (plan.pipeline.delay > 0) {
        OutFilePrintf(h, "  // Delay data bits to match wide XOR latency \n");
        OutFilePrintf(h, "  edac_kitDelay_reg #(.BITWIDTH (DAT_WIDTH), \n");
        OutFilePrintf(h, "                 .DELAY    (%d)  ) \n", plan.pipeline.delay);
        OutFilePrintf(h, "    data_delay_0 (  \n");
        OutFilePrintf(h, "      .nGrst(nGrst), .rst(rst), .clk(clk), .clkEn(clkEn), \n");
        OutFilePrintf(h, "      .inp (msg),  \n");
        OutFilePrintf(h, "      .outp(coded[DAT_WIDTH+PAR_WIDTH-1:PAR_WIDTH] ) ); \n");
    } else {
        OutFilePrintf(h, "  assign coded[DAT_WIDTH+PAR_WIDTH-1:PAR_WIDTH] = msg; \n");
    }
    OutFilePrintf(h, "endmodule \n");
}

}  // namespace

// Collects the slot and instance texts of both languages, VHDL first, each under its label.
std::vector<TableFormat> EncoderTableFormats()
{
    std::vector<TableFormat> rows;
    ListXorText(rows, "encoder VHDL", kVhdlSlots, kVhdlInstance.lines);
    ListXorText(rows, "encoder Verilog", kVerilogSlots, kVerilogInstance);
    return rows;
}

void WriteEncoderHdl(OutFileHandle handle, const CorePlan& plan)
{
    // Picks the language by plan.vhdl; the header's comment style is chosen separately, by
    // vhdlComments in OpenHdlFile.
    if (plan.vhdl)
        WriteVhdl(handle, plan.encoder);
    else
        WriteVerilog(handle, plan.encoder);
}

void WriteEncoderHdl(OutFileHandle handle, EdacConfig config, const HsiaoMatrixBuffer matrix, int xorWidth)
{
    // The record is taken by value, so planning from it leaves the caller's record unchanged; the
    // text printed is that of the plan form.
    WriteEncoderHdl(handle, MakeCorePlan(config, matrix, xorWidth));
}
