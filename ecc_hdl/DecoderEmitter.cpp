// The decoder: one wide XOR per syndrome bit, the error and correctable
// flags, and a case table from syndrome to the one-hot error position.
#include "ecc_hdl/CorePlan.h"
#include "ecc_hdl/EmitText.h"
#include "ecc_hdl/Emitters.h"
#include "ecc_hdl/WideXorText.h"

#include <string>

namespace {

// DAT_WIDTH and PAR_WIDTH size both coded and re_code as PAR_WIDTH+DAT_WIDTH bits. The values
// after := are only defaults in the emitted text.
const char* const kVhdlEntityBody[] = {
    "  GENERIC( DAT_WIDTH : positive := 16;  \n",
    "           PAR_WIDTH : positive := 5;   \n",
    "           PIPE1     : integer  := 1;   \n",
    "           PIPE2     : integer  :=-1;   \n",
    "           DEC_PIPE  : integer  := 0;   \n",
    "           SYND_PIPE : integer  := 0  );\n",
    "  PORT( \n",
    "    nGrst, rst, clk, clkEn : IN std_logic; \n",
    "    coded   :  IN std_logic_vector(PAR_WIDTH+DAT_WIDTH-1 downto 0);\n",
    "    errFlag, correctable :  OUT std_logic; \n",
    "    re_code : OUT std_logic_vector(PAR_WIDTH+DAT_WIDTH-1 downto 0) );\n",
};

// Only the PIPE1 and PIPE2 generic lines are given here; the string marks -1 as no pipe stage.
const VhdlComponentLines kVhdlWideXorComponent = MakeVhdlComponentLines(
    "              PIPE1   : integer range -1 to 5 := 0;     -- -1 no pipe \n",
    "              PIPE2   : integer range -1 to 5 := 0  );  -- -1 no pipe \n");

// coded is delayed DEC_PIPE cycles into coded_lat so that each word meets the err_w computed from
// it. re_code flips exactly the bits err_w marks. The syndrome register exists only when SYND_PIPE
// is 1; otherwise synd is wired to synd_w. The last line heads the per-syndrome input lines that
// PrintXorInputs appends.
const char* const kVhdlSignals[] = {
    "  SIGNAL coded_lat : std_logic_vector(DAT_WIDTH+PAR_WIDTH-1 downto 0);  \n",
    "  SIGNAL err_w  : std_logic_vector(DAT_WIDTH+PAR_WIDTH-1 downto 0); \n",
    "  SIGNAL errFlag_w, correctable_w : std_logic; \n",
    "\nBEGIN \n",
    "  --Correct error\n",
    "  re_code <= coded_lat XOR err_w; \n",
    "  errFlag <= errFlag_w; \n",
    "  correctable <= correctable_w; \n\n",
    "  -- Delay decoder input to compensate for decoder pipe delay \n",
    "  dly_coded_0 : edac_kitDelay_reg \n",
    "    GENERIC MAP (BITWIDTH => DAT_WIDTH+PAR_WIDTH, \n",
    "      DELAY => DEC_PIPE) \n",
    "    PORT MAP ( \n",
    "      nGrst => nGrst, \n",
    "      rst   => rst,  \n",
    "      clk   => clk,  \n",
    "      clkEn => clkEn,  \n",
    "      inp   => coded, \n",
    "      outp  => coded_lat   ); \n\n",
    "  --Inset syndrome pipe if necessary\n",
    "  gen_synd_pipe: if (SYND_PIPE = 1) GENERATE  \n",
    "    synd_pipe_1 : edac_kitDelay_reg  \n",
    "      GENERIC MAP (BITWIDTH => PAR_WIDTH,  \n",
    "                   DELAY    => 1 ) \n",
    "      PORT MAP (  \n",
    "        nGrst => nGrst, \n",
    // The syndrome register resets and stalls with the rest of the decoder,
    // so a word and its syndrome always leave together.
    "        rst   => rst,   \n",
    "        clk   => clk,   \n",
    "        clkEn => clkEn,   \n",
    "        inp   => synd_w,  \n",
    "        outp  => synd_r   );  \n\n",
    "    synd <= synd_r;  \n",
    "  END GENERATE;     \n",
    "  gen_noSynd_pipe: if (SYND_PIPE = 0) GENERATE  \n",
    "    synd <= synd_w;  \n",
    "  END GENERATE;     \n\n",
    "  -- LIST MSG INPUTS INVOLVED IN CALCULATING PARITY BITS\n",
};

// The input delay is named DEC_DLY here, where the VHDL entity calls it DEC_PIPE.
const char* const kVerilogHead[] = {
    "  parameter DAT_WIDTH = 16; \n",
    "  parameter PAR_WIDTH = 5;  \n",
    "  parameter DEC_DLY   = 0;  \n",
    "  parameter PIPE1     = 1;  \n",
    "  parameter PIPE2     =-1;  \n",
    "  parameter SYND_PIPE = 0;  \n",
    "  input nGrst, rst, clk, clkEn;             \n",
    "  input[PAR_WIDTH+DAT_WIDTH-1:0] coded;     \n",
    "  output[PAR_WIDTH+DAT_WIDTH-1:0] re_code;  \n",
    "  output errFlag, correctable;              \n\n",
};

// Unlike the VHDL text, the syndrome register drives synd directly, with no synd_r.
const char* const kVerilogBody[] = {
    "  wire [PAR_WIDTH+DAT_WIDTH-1:0] coded_lat; \n",
    "  reg  [PAR_WIDTH+DAT_WIDTH-1:0] err_w; \n",
    "  wire [PAR_WIDTH-1:0] synd_w, synd; \n\n",
    "  // Correct error\n",
    "  assign re_code = coded_lat ^ err_w; \n",
    "  // Delay decoder input to compensate for decoder pipe delay \n",
    "  edac_kitDelay_reg # (.BITWIDTH(DAT_WIDTH+PAR_WIDTH), .DELAY(DEC_DLY) ) \n",
    "    dly_coded_0(.nGrst(nGrst), .rst(rst), .clk(clk), .clkEn(clkEn), \n",
    "                .inp  (coded), \n",
    "                .outp (coded_lat)   ); \n\n",
    "  generate  // Inset syndrome pipe if necessary  \n",
    "    if(SYND_PIPE)\n",
    "      edac_kitDelay_reg # (.BITWIDTH(PAR_WIDTH), .DELAY(1) ) synd_pipe_1 ( \n",
    "        .nGrst(nGrst), .rst(rst), .clk(clk), .clkEn(clkEn), \n",
    "        .inp (synd_w),  \n",
    "        .outp(synd)  ); \n",
    "    else \n",
    "      assign synd = synd_w; \n",
    "  endgenerate \n\n",
    "  // LIST MSG INPUTS INVOLVED IN CALCULATING PARITY BITS\n",
};

// The last slot of every syndrome XOR takes the stored parity bit.
const SlotText kVhdlSlots = {
    "  -- Inputs involved in calculating syndrome %d\n",
    "  wideXorInp(%d)(%2d) <= coded(%3d);\n",
    "  wideXorInp(%d)(%2d) <= '0';\n",
    "  wideXorInp(%d)(%2d) <= coded(%d);\n",
};

// The same four formats in the same order as kVhdlSlots: heading, data slot, zero slot and
// stored-parity slot.
const SlotText kVerilogSlots = {
    "  // Inputs involved in calculating syndrome %d\n",
    "  assign wideXorInp[%d][%2d] = coded[%3d];\n",
    "  assign wideXorInp[%d][%2d] = 1'b0; \n",
    "  assign wideXorInp[%d][%2d] = coded[%d];\n",
};

// Each instance's output drives synd_w at the XOR's index.
const VhdlInstanceLines kVhdlInstance =
    MakeVhdlInstanceLines("        PIPE1   => PIPE1,  \n", "        outp  => synd_w(%d)   ); \n\n");

// Each line is paired with the tag naming what its %d takes; the lines tagged kFixedLine carry no
// placeholder.
const InstanceLine kVerilogInstance[] = {
    {"  wide_xor # (.WIDTH(%d),    \n", kXorWidth},
    {"              .MICRO_W(%d),  \n", kMicroWidth},
    {"              .PIPE1(PIPE1), \n", kFixedLine},
    {"              .PIPE2(PIPE2) )  wide_xor_%d ( \n", kXorIndex},
    {"        .nGrst(nGrst), .clk(clk), .clkEn(clkEn), \n", kFixedLine},
    {"        .rst(rst), \n", kFixedLine},
    {"        .inp (wideXorInp[%d]), \n", kXorIndex},
    {"        .outp(synd_w[%d])   ); \n\n", kXorIndex},
};

// A flag computed over all syndrome bits: the head names bit 0, each further
// bit is joined with the operator in `item`.
void PrintSyndromeReduction(OutFileHandle h, const char* head, const char* item, int bits, const char* tail)
{
    // With bits 5 and item " OR synd(%d)", this prints "errFlag_w <= synd(0) OR synd(1) OR synd(2)
    // OR synd(3) OR synd(4); ".
    OutFilePrintf(h, "%s", head);
    // Starts at 1 because the head already names bit 0; with bits 1 only the head and tail are
    // printed.
    for (int t = 1; t < bits; ++t)
        OutFilePrintf(h, item, t);
    OutFilePrintf(h, "%s", tail);
}

// Writes the decoder up to the case table and leaves the architecture open for
// WriteSyndromeDecodeHdl and the closing line.
void WriteVhdl(OutFileHandle h, const XorPlan& plan)
{
    const int r = plan.size.r;
    OutFilePrintf(h, "\n\n\n");
    OutFilePrintf(h, "--Shortened Hamming code (%d, %d) decoder\n", plan.size.n, plan.size.k);
    OutFilePrintf(h, "--Number of pipeline stages: %d \n", plan.pipeline.delay);
    PrintLines(h, kVhdlLibraryLines);
    OutFilePrintf(h, "ENTITY %s IS \n", plan.name.c_str());
    PrintLines(h, kVhdlEntityBody);
    OutFilePrintf(h, "END %s; \n\n", plan.name.c_str());
    OutFilePrintf(h, "ARCHITECTURE rtl OF %s IS \n", plan.name.c_str());
    PrintLines(h, kVhdlWideXorComponent.lines);
    // One input vector per syndrome bit, as wide as the decoder's XOR; an encoder width of 8 gives
    // (8 DOWNTO 0) here.
    OutFilePrintf(h, "  TYPE tpArray IS ARRAY (0 TO %d) OF std_logic_vector(%d DOWNTO 0);\n", r - 1, plan.xorWidth - 1);
    OutFilePrintf(h, "  SIGNAL wideXorInp : tpArray;  \n");
    OutFilePrintf(h, "  SIGNAL synd, synd_r, synd_w : std_logic_vector(%d downto 0);\n", r - 1);
    PrintLines(h, kVhdlSignals);
    // The input assignments must be printed before the instances, which read wideXorInp.
    PrintXorInputs(h, plan, kVhdlSlots);
    OutFilePrintf(h, "\n  -- Instantiate wide Xor's\n");
    PrintXorInstances(h, plan, kVhdlInstance.lines);
    OutFilePrintf(h, "\n  -- Calculate 'error' and 'correctable' flags \n");
    // errFlag is the OR of all syndrome bits, so it is set for any nonzero syndrome. correctable
    // is the XOR of all of them.
    PrintSyndromeReduction(h, "  errFlag_w <= synd(0)", " OR synd(%d)", r, "; \n");
    PrintSyndromeReduction(h, "  correctable_w <= synd(0)", " XOR synd(%d)", r, "; \n\n");
    // Ends on the heading of the case table, which the caller prints next.
    OutFilePrintf(h, "  -- Convert syndrome to error position \n");
}

// The Verilog counterpart assigns the flags straight to the output ports instead of through _w
// signals.
void WriteVerilog(OutFileHandle h, const XorPlan& plan)
{
    const int r = plan.size.r;
    OutFilePrintf(h, "\n\n\n");
    OutFilePrintf(h, "// Shortened Hamming code (%d, %d) decoder\n", plan.size.n, plan.size.k);
    OutFilePrintf(h, "// Number of pipeline stages: %d \n", plan.pipeline.delay);
    OutFilePrintf(h, "module %s (nGrst, rst, clk, clkEn, coded, re_code, errFlag, correctable); \n", plan.name.c_str());
    PrintLines(h, kVerilogHead);
    // Uses the same dimensions as the VHDL tpArray: r vectors of xorWidth bits.
    OutFilePrintf(h, "  wire [%d:0] wideXorInp [0:%d]; \n", plan.xorWidth - 1, r - 1);
    PrintLines(h, kVerilogBody);
    PrintXorInputs(h, plan, kVerilogSlots);
    OutFilePrintf(h, "\n  // Instantiate wide Xor's\n");
    PrintXorInstances(h, plan, kVerilogInstance);
    OutFilePrintf(h, "\n  // Calculate 'error' and 'correctable' flags \n");
    PrintSyndromeReduction(h, "  assign errFlag = synd[0]", " | synd[%d]", r, "; \n");
    PrintSyndromeReduction(h, "  assign correctable = synd[0]", " ^ synd[%d]", r, "; \n\n");
    OutFilePrintf(h, "  // Convert syndrome to error position \n");
}

}  // namespace

// Gathers the decoder's slot and instance formats for both languages, each under its own label.
std::vector<TableFormat> DecoderTableFormats()
{
    std::vector<TableFormat> rows;
    ListXorText(rows, "decoder VHDL", kVhdlSlots, kVhdlInstance.lines);
    ListXorText(rows, "decoder Verilog", kVerilogSlots, kVerilogInstance);
    return rows;
}

// The order is fixed: header and XORs, then the case table, then the closing line. The case table
// must sit inside the open architecture or module.
void WriteDecoderHdl(OutFileHandle handle, const CorePlan& plan)
{
    if (plan.vhdl)
        WriteVhdl(handle, plan.decoder);
    else
        WriteVerilog(handle, plan.decoder);
    WriteSyndromeDecodeHdl(handle, plan);
    OutFilePrintf(handle, plan.vhdl ? "\nEND ARCHITECTURE rtl; \n" : "\nendmodule \n");
}

void WriteSyndromeDecodeHdl(OutFileHandle handle, const CorePlan& plan)
{
    const CodeSize& size = plan.size;
    const std::vector<unsigned>& syndromes = plan.errorSyndromes;

    if (plan.vhdl) {
        OutFilePrintf(handle, "  process(synd)\n");
        OutFilePrintf(handle, "    begin\n      CASE synd IS \n");
    } else {
        OutFilePrintf(handle, "  always @ (synd) begin \n");
        OutFilePrintf(handle, "    case (synd) \n");
    }
    // One WHEN or case line per entry. An empty list leaves only the default, so err_w stays zero
    // and nothing is corrected.
    for (int p = 0; p < static_cast<int>(syndromes.size()); ++p) {
        std::string errorVector(size.n, '0');
        // The vector is printed highest position first, so position p sits at character n-1-p.
        // With n 21, p 0 sets the last character and p 20 the first.
        errorVector[size.n - 1 - p] = '1';
        if (plan.vhdl)
            OutFilePrintf(handle, "        WHEN \"%s\" => err_w <= \"%s\";\n", BitString(syndromes[p], size.r).c_str(),
                          errorVector.c_str());
        else
            OutFilePrintf(handle, "     %2d'd%2d : err_w = %2d'b%s;\n", size.r, syndromes[p], size.n, errorVector.c_str());
    }
    if (plan.vhdl) {
        // Any other syndrome, zero included, clears err_w, so the word passes through unchanged.
        OutFilePrintf(handle, "        WHEN OTHERS => err_w <= (OTHERS=>'0');\n");
        OutFilePrintf(handle, "    END CASE;\n  end process; \n");
    } else {
        OutFilePrintf(handle, "      default : err_w = %2d'b0; \n", size.n);
        OutFilePrintf(handle, "    endcase\n  end \n");
    }
}

// The run passes the encoder's XOR width plus one; the plan counts from the encoder's.
void WriteDecoderHdl(OutFileHandle handle, const HsiaoMatrixBuffer matrix, int xorWidth, EdacConfig config)
{
    // MakeCorePlan adds one for the decoder, so a passed width of 9 plans the encoder at 8 and the
    // decoder at 9 again.
    WriteDecoderHdl(handle, MakeCorePlan(config, matrix, xorWidth - 1));
}

void WriteSyndromeDecodeHdl(const HsiaoMatrixBuffer matrix, OutFileHandle handle, EdacConfig config)
{
    // The case table reads only the sizes, the language and the syndromes, so the XOR width chosen
    // here does not change it.
    WriteSyndromeDecodeHdl(handle, MakeCorePlan(config, matrix, HsiaoXorWidth(config.DAT_WIDTH)));
}
