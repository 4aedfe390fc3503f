// The encoder and decoder HDL texts. The k = 4 code (columns 07 0B 0D 0E,
// XOR width 3) is small enough to compare whole in both languages; the other
// widths check the lines that depend on k, the family and the pipe request.
#include "EmitterTestSupport.h"

#include "ecc_hdl/Emitters.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace emitter_test;

// Runs one emitter into a fresh table and returns what it printed.
std::string EncoderText(const EdacConfig& config)
{
    // Resetting the count makes the file opened next the first one, so its text is
    // gOutFileTexts[0].
    gOutFileCount = 0;
    HsiaoMatrixBuffer matrix;
    // GetHsiaoMatrix fills the matrix for the data width and returns the encoder's XOR width: 3
    // for k = 4, 5 for k = 8, 19 for k = 40 in the cases below.
    const int xorWidth = GetHsiaoMatrix(matrix, config.DAT_WIDTH, 0);
    OutFileHandle h = OutFileOpen("codec", "w");
    WriteEncoderHdl(h, config, matrix, xorWidth);
    // The whole text the emitter wrote into that one file.
    return gOutFileTexts[0];
}

// The decoder receives the encoder XOR width plus one, as the generation run passes it.
std::string DecoderText(const EdacConfig& config)
{
    // The same reset as in EncoderText, so each call sees only its own file.
    gOutFileCount = 0;
    HsiaoMatrixBuffer matrix;
    const int xorWidth = GetHsiaoMatrix(matrix, config.DAT_WIDTH, 0);
    OutFileHandle h = OutFileOpen("codec", "w");
    // For k = 4 the width 3 becomes 4: three data inputs plus the stored parity bit, the WIDTH =>
    // 4 of the decoder instances.
    WriteDecoderHdl(h, matrix, xorWidth + 1, config);
    return gOutFileTexts[0];
}

// The start of the wide_xor component declaration, shared by both VHDL texts; the PIPE generics
// between head and tail differ in spacing, so each case writes them itself.
const char kWideXorComponentHead[] =
    "  COMPONENT wide_xor IS  \n"
    "    GENERIC ( WIDTH   : positive := 2;   \n"
    "              MICRO_W : natural  := 2;   \n"
    "              -- identifies layer number where a pipe to be inserted\n";
// The ports and END COMPONENT, identical in the encoder and the decoder.
const char kWideXorComponentTail[] =
    "    PORT (  \n"
    "      nGrst :  IN STD_LOGIC; \n"
    "      rst   :  IN STD_LOGIC; \n"
    "      clk   :  IN STD_LOGIC; \n"
    "      clkEn :  IN STD_LOGIC; \n"
    "      inp   :  IN std_logic_vector(WIDTH-1 downto 0); \n"
    "      outp  : OUT std_logic    ); \n"
    "  END COMPONENT; \n\n";

// The library and package clauses each VHDL text gives after its two heading lines.
const char kLibraries[] =
    "LIBRARY ieee; \n"
    "  USE ieee.std_logic_1164.all; \n"
    "  USE ieee.numeric_std.all; \n"
    "USE work.edac_rtl_pack.all; \n\n";

// One VHDL instance of the k = 4 encoder: three inputs, gate width 3 for family 19, input row i
// and output bit i of coded.
std::string VhdlEncoderInstance(int i)
{
    const std::string n = std::to_string(i);
    return "  wide_xor_" + n + " : wide_xor \n"
           "      GENERIC MAP ( \n"
           "        WIDTH   => 3, \n"
           "        MICRO_W => 3, \n"
           "        PIPE1   => PIPE1, \n"
           "        PIPE2   => PIPE2  )  \n"
           "      PORT MAP (       \n"
           "        nGrst => nGrst, \n"
           "        rst   => rst, \n"
           "        clk   => clk, \n"
           "        clkEn => clkEn, \n"
           "        inp   => wideXorInp(" + n + "), \n"
           "        outp  => coded(" + n + ")   ); \n\n";
}

// The Verilog form of the same instance; its spacing differs from the decoder's and is compared
// exactly.
std::string VerilogEncoderInstance(int i)
{
    const std::string n = std::to_string(i);
    return "  wide_xor # (.WIDTH(3),     \n"
           "              .MICRO_W (3),  \n"
           "              .PIPE1 (PIPE1), \n"
           "              .PIPE2 (PIPE2) ) wide_xor_" + n + " (\n"
           "        .nGrst(nGrst), .clk(clk), .clkEn(clkEn), \n"
           "        .rst(rst),\t\n"
           "        .inp  (wideXorInp[" + n + "]), \n"
           "        .outp (coded[" + n + "])   ); \n\n";
}

// The decoder's instance: width 4 for three data inputs plus the stored parity bit, writing
// syndrome bit i into synd_w.
std::string VhdlDecoderInstance(int i)
{
    const std::string n = std::to_string(i);
    return "  wide_xor_" + n + " : wide_xor \n"
           "      GENERIC MAP ( \n"
           "        WIDTH   => 4, \n"
           "        MICRO_W => 3, \n"
           "        PIPE1   => PIPE1,  \n"
           "        PIPE2   => PIPE2  )  \n"
           "      PORT MAP (       \n"
           "        nGrst => nGrst, \n"
           "        rst   => rst, \n"
           "        clk   => clk, \n"
           "        clkEn => clkEn, \n"
           "        inp   => wideXorInp(" + n + "), \n"
           "        outp  => synd_w(" + n + ")   ); \n\n";
}

// The Verilog decoder instance, spaced differently after .MICRO_W and .PIPE1 than the encoder's.
std::string VerilogDecoderInstance(int i)
{
    const std::string n = std::to_string(i);
    return "  wide_xor # (.WIDTH(4),    \n"
           "              .MICRO_W(3),  \n"
           "              .PIPE1(PIPE1), \n"
           "              .PIPE2(PIPE2) )  wide_xor_" + n + " ( \n"
           "        .nGrst(nGrst), .clk(clk), .clkEn(clkEn), \n"
           "        .rst(rst), \n"
           "        .inp (wideXorInp[" + n + "]), \n"
           "        .outp(synd_w[" + n + "])   ); \n\n";
}

TEST(CodecEmitter, VhdlEncoderForFourBitsIsWrittenExactly)
{
    // Parity bit i takes the data bits whose column has bit i set, from the highest down: bit 0 is
    // set in 07, 0B and 0D, the columns of bits 0 1 2, hence msg 2 1 0; bit 3 is set in 0B, 0D and
    // 0E, hence msg 3 2 1.
    const std::string expected =
        std::string("--Shortened Hamming code (8, 4) encoder\n"
                    "--Number of pipeline stages: 0 \n") +
        kLibraries +
        "ENTITY HVK_UNIQUE_ham_enc IS \n"
        "  GENERIC( DAT_WIDTH : positive := 16;    \n"
        "           PAR_WIDTH : positive := 5;     \n"
        "           PIPE1     : integer  := 1;     \n"
        "           PIPE2     : integer  :=-1;     \n"
        "           ENC_PIPE  : integer range 0 to 2  := 0 ); \n"
        "  PORT( \n"
        "    nGrst, rst, clk, clkEn : IN std_logic; \n"
        "    msg   :  IN std_logic_vector(DAT_WIDTH-1 downto 0); \n"
        "    coded : OUT std_logic_vector(PAR_WIDTH+DAT_WIDTH-1 downto 0) \n"
        "  ); \n"
        "END HVK_UNIQUE_ham_enc; \n\n"
        "ARCHITECTURE rtl OF HVK_UNIQUE_ham_enc IS \n" +
        kWideXorComponentHead +
        "              PIPE1    : integer range -1 to 5 := 0;  -- -1 no pipe \n"
        "              PIPE2    : integer range -1 to 5 := 0 );  -- -1 no pipe \n" +
        kWideXorComponentTail +
        "  TYPE tpArray IS ARRAY (0 TO 3) OF std_logic_vector(2 DOWNTO 0);\n"
        "  SIGNAL wideXorInp : tpArray;  \n\n"
        "BEGIN \n"
        "  -- LIST MSG INPUTS INVOLVED IN CALCULATING PARITY BITS\n"
        "  -- Inputs involved in calculating parity bit 0\n"
        "  wideXorInp(0)( 0) <= msg(  2);\n"
        "  wideXorInp(0)( 1) <= msg(  1);\n"
        "  wideXorInp(0)( 2) <= msg(  0);\n"
        "  -- Inputs involved in calculating parity bit 1\n"
        "  wideXorInp(1)( 0) <= msg(  3);\n"
        "  wideXorInp(1)( 1) <= msg(  1);\n"
        "  wideXorInp(1)( 2) <= msg(  0);\n"
        "  -- Inputs involved in calculating parity bit 2\n"
        "  wideXorInp(2)( 0) <= msg(  3);\n"
        "  wideXorInp(2)( 1) <= msg(  2);\n"
        "  wideXorInp(2)( 2) <= msg(  0);\n"
        "  -- Inputs involved in calculating parity bit 3\n"
        "  wideXorInp(3)( 0) <= msg(  3);\n"
        "  wideXorInp(3)( 1) <= msg(  2);\n"
        "  wideXorInp(3)( 2) <= msg(  1);\n"
        "\n  -- Instantiate wide Xor's\n" +
        VhdlEncoderInstance(0) + VhdlEncoderInstance(1) + VhdlEncoderInstance(2) + VhdlEncoderInstance(3) +
        "  coded(DAT_WIDTH+PAR_WIDTH-1 downto PAR_WIDTH) <= msg; \n"
        "END ARCHITECTURE rtl; \n";

    // Family 19 gives the gate width 3 the instances carry.
    EXPECT_EQ(EncoderText(MakeConfig(4, "vhdl", 19)), expected);
}

TEST(CodecEmitter, VerilogEncoderForFourBitsIsWrittenExactly)
{
    // The Verilog encoder has no library clauses or component declaration; it declares the input
    // rows as a wire array and passes the widths as instance parameters.
    const std::string expected =
        std::string("//Shortened Hamming code (8, 4) encoder\n"
                    "//Number of pipeline stages: 0 \n"
                    "module HVK_UNIQUE_ham_enc_vlog(nGrst, rst, clk, clkEn, msg, coded); \n"
                    "  parameter DAT_WIDTH = 16;   \n"
                    "  parameter PAR_WIDTH = 5;    \n"
                    "  parameter PIPE1     = 1;    \n"
                    "  parameter PIPE2     =-1;    \n\n"
                    "  input nGrst, rst, clk, clkEn;            \n"
                    "  input[DAT_WIDTH-1:0] msg;                \n"
                    "  output[PAR_WIDTH+DAT_WIDTH-1:0] coded;   \n\n"
                    "  wire [2:0] wideXorInp [0:3]; \n"
                    "  // LIST MSG INPUTS INVOLVED IN CALCULATING PARITY BITS\n"
                    "  // Inputs involved in calculating parity bit 0\n"
                    "  assign wideXorInp[0][ 0] = msg[  2];\n"
                    "  assign wideXorInp[0][ 1] = msg[  1];\n"
                    "  assign wideXorInp[0][ 2] = msg[  0];\n"
                    "  // Inputs involved in calculating parity bit 1\n"
                    "  assign wideXorInp[1][ 0] = msg[  3];\n"
                    "  assign wideXorInp[1][ 1] = msg[  1];\n"
                    "  assign wideXorInp[1][ 2] = msg[  0];\n"
                    "  // Inputs involved in calculating parity bit 2\n"
                    "  assign wideXorInp[2][ 0] = msg[  3];\n"
                    "  assign wideXorInp[2][ 1] = msg[  2];\n"
                    "  assign wideXorInp[2][ 2] = msg[  0];\n"
                    "  // Inputs involved in calculating parity bit 3\n"
                    "  assign wideXorInp[3][ 0] = msg[  3];\n"
                    "  assign wideXorInp[3][ 1] = msg[  2];\n"
                    "  assign wideXorInp[3][ 2] = msg[  1];\n"
                    "\n  // Instantiate wide Xor's\n") +
        VerilogEncoderInstance(0) + VerilogEncoderInstance(1) + VerilogEncoderInstance(2) +
        VerilogEncoderInstance(3) +
        "  assign coded[DAT_WIDTH+PAR_WIDTH-1:PAR_WIDTH] = msg; \n"
        "endmodule \n";

    // The same code and family as the VHDL case, so rows and their order match it line for line.
    EXPECT_EQ(EncoderText(MakeConfig(4, "verilog", 19)), expected);
}

// Syndrome i takes the data positions r + j of row i, then the stored parity
// bit i in the last slot; the table maps syndromes 1 2 4 8 7 11 13 14 to
// positions 0..7.
TEST(CodecEmitter, VhdlDecoderForFourBitsIsWrittenExactly)
{
    // Syndrome 0 reads data positions 4 + 2, 4 + 1 and 4 + 0, that is coded 6 5 4, then parity bit
    // 0 at coded 0; the error vector for syndrome 0111 sets position 4, the first data bit.
    const std::string expected =
        std::string("\n\n\n"
                    "--Shortened Hamming code (8, 4) decoder\n"
                    "--Number of pipeline stages: 0 \n") +
        kLibraries +
        "ENTITY HVK_UNIQUE_ham_dec IS \n"
        "  GENERIC( DAT_WIDTH : positive := 16;  \n"
        "           PAR_WIDTH : positive := 5;   \n"
        "           PIPE1     : integer  := 1;   \n"
        "           PIPE2     : integer  :=-1;   \n"
        "           DEC_PIPE  : integer  := 0;   \n"
        "           SYND_PIPE : integer  := 0  );\n"
        "  PORT( \n"
        "    nGrst, rst, clk, clkEn : IN std_logic; \n"
        "    coded   :  IN std_logic_vector(PAR_WIDTH+DAT_WIDTH-1 downto 0);\n"
        "    errFlag, correctable :  OUT std_logic; \n"
        "    re_code : OUT std_logic_vector(PAR_WIDTH+DAT_WIDTH-1 downto 0) );\n"
        "END HVK_UNIQUE_ham_dec; \n\n"
        "ARCHITECTURE rtl OF HVK_UNIQUE_ham_dec IS \n" +
        kWideXorComponentHead +
        "              PIPE1   : integer range -1 to 5 := 0;     -- -1 no pipe \n"
        "              PIPE2   : integer range -1 to 5 := 0  );  -- -1 no pipe \n" +
        kWideXorComponentTail +
        "  TYPE tpArray IS ARRAY (0 TO 3) OF std_logic_vector(3 DOWNTO 0);\n"
        "  SIGNAL wideXorInp : tpArray;  \n"
        "  SIGNAL synd, synd_r, synd_w : std_logic_vector(3 downto 0);\n"
        "  SIGNAL coded_lat : std_logic_vector(DAT_WIDTH+PAR_WIDTH-1 downto 0);  \n"
        "  SIGNAL err_w  : std_logic_vector(DAT_WIDTH+PAR_WIDTH-1 downto 0); \n"
        "  SIGNAL errFlag_w, correctable_w : std_logic; \n"
        "\nBEGIN \n"
        "  --Correct error\n"
        "  re_code <= coded_lat XOR err_w; \n"
        "  errFlag <= errFlag_w; \n"
        "  correctable <= correctable_w; \n\n"
        "  -- Delay decoder input to compensate for decoder pipe delay \n"
        "  dly_coded_0 : edac_kitDelay_reg \n"
        "    GENERIC MAP (BITWIDTH => DAT_WIDTH+PAR_WIDTH, \n"
        "      DELAY => DEC_PIPE) \n"
        "    PORT MAP ( \n"
        "      nGrst => nGrst, \n"
        "      rst   => rst,  \n"
        "      clk   => clk,  \n"
        "      clkEn => clkEn,  \n"
        "      inp   => coded, \n"
        "      outp  => coded_lat   ); \n\n"
        "  --Inset syndrome pipe if necessary\n"
        "  gen_synd_pipe: if (SYND_PIPE = 1) GENERATE  \n"
        "    synd_pipe_1 : edac_kitDelay_reg  \n"
        "      GENERIC MAP (BITWIDTH => PAR_WIDTH,  \n"
        "                   DELAY    => 1 ) \n"
        "      PORT MAP (  \n"
        "        nGrst => nGrst, \n"
        // The syndrome register resets and stalls with the rest of the decoder.
        "        rst   => rst,   \n"
        "        clk   => clk,   \n"
        "        clkEn => clkEn,   \n"
        "        inp   => synd_w,  \n"
        "        outp  => synd_r   );  \n\n"
        "    synd <= synd_r;  \n"
        "  END GENERATE;     \n"
        "  gen_noSynd_pipe: if (SYND_PIPE = 0) GENERATE  \n"
        "    synd <= synd_w;  \n"
        "  END GENERATE;     \n\n"
        "  -- LIST MSG INPUTS INVOLVED IN CALCULATING PARITY BITS\n"
        "  -- Inputs involved in calculating syndrome 0\n"
        "  wideXorInp(0)( 0) <= coded(  6);\n"
        "  wideXorInp(0)( 1) <= coded(  5);\n"
        "  wideXorInp(0)( 2) <= coded(  4);\n"
        "  wideXorInp(0)( 3) <= coded(0);\n"
        "  -- Inputs involved in calculating syndrome 1\n"
        "  wideXorInp(1)( 0) <= coded(  7);\n"
        "  wideXorInp(1)( 1) <= coded(  5);\n"
        "  wideXorInp(1)( 2) <= coded(  4);\n"
        "  wideXorInp(1)( 3) <= coded(1);\n"
        "  -- Inputs involved in calculating syndrome 2\n"
        "  wideXorInp(2)( 0) <= coded(  7);\n"
        "  wideXorInp(2)( 1) <= coded(  6);\n"
        "  wideXorInp(2)( 2) <= coded(  4);\n"
        "  wideXorInp(2)( 3) <= coded(2);\n"
        "  -- Inputs involved in calculating syndrome 3\n"
        "  wideXorInp(3)( 0) <= coded(  7);\n"
        "  wideXorInp(3)( 1) <= coded(  6);\n"
        "  wideXorInp(3)( 2) <= coded(  5);\n"
        "  wideXorInp(3)( 3) <= coded(3);\n"
        "\n  -- Instantiate wide Xor's\n" +
        VhdlDecoderInstance(0) + VhdlDecoderInstance(1) + VhdlDecoderInstance(2) + VhdlDecoderInstance(3) +
        "\n  -- Calculate 'error' and 'correctable' flags \n"
        "  errFlag_w <= synd(0) OR synd(1) OR synd(2) OR synd(3); \n"
        "  correctable_w <= synd(0) XOR synd(1) XOR synd(2) XOR synd(3); \n\n"
        "  -- Convert syndrome to error position \n"
        "  process(synd)\n"
        "    begin\n      CASE synd IS \n"
        "        WHEN \"0001\" => err_w <= \"00000001\";\n"
        "        WHEN \"0010\" => err_w <= \"00000010\";\n"
        "        WHEN \"0100\" => err_w <= \"00000100\";\n"
        "        WHEN \"1000\" => err_w <= \"00001000\";\n"
        "        WHEN \"0111\" => err_w <= \"00010000\";\n"
        "        WHEN \"1011\" => err_w <= \"00100000\";\n"
        "        WHEN \"1101\" => err_w <= \"01000000\";\n"
        "        WHEN \"1110\" => err_w <= \"10000000\";\n"
        "        WHEN OTHERS => err_w <= (OTHERS=>'0');\n"
        "    END CASE;\n  end process; \n"
        "\nEND ARCHITECTURE rtl; \n";

    // The same family and width as the encoder case.
    EXPECT_EQ(DecoderText(MakeConfig(4, "vhdl", 19)), expected);
}

TEST(CodecEmitter, VerilogDecoderForFourBitsIsWrittenExactly)
{
    // The Verilog decoder lists the same rows and the same table, with syndromes in decimal: 4'd11
    // stands for 1011.
    const std::string expected =
        std::string("\n\n\n"
                    "// Shortened Hamming code (8, 4) decoder\n"
                    "// Number of pipeline stages: 0 \n"
                    "module HVK_UNIQUE_ham_dec_vlog (nGrst, rst, clk, clkEn, coded, re_code, errFlag, correctable); \n"
                    "  parameter DAT_WIDTH = 16; \n"
                    "  parameter PAR_WIDTH = 5;  \n"
                    "  parameter DEC_DLY   = 0;  \n"
                    "  parameter PIPE1     = 1;  \n"
                    "  parameter PIPE2     =-1;  \n"
                    "  parameter SYND_PIPE = 0;  \n"
                    "  input nGrst, rst, clk, clkEn;             \n"
                    "  input[PAR_WIDTH+DAT_WIDTH-1:0] coded;     \n"
                    "  output[PAR_WIDTH+DAT_WIDTH-1:0] re_code;  \n"
                    "  output errFlag, correctable;              \n\n"
                    "  wire [3:0] wideXorInp [0:3]; \n"
                    "  wire [PAR_WIDTH+DAT_WIDTH-1:0] coded_lat; \n"
                    "  reg  [PAR_WIDTH+DAT_WIDTH-1:0] err_w; \n"
                    "  wire [PAR_WIDTH-1:0] synd_w, synd; \n\n"
                    "  // Correct error\n"
                    "  assign re_code = coded_lat ^ err_w; \n"
                    "  // Delay decoder input to compensate for decoder pipe delay \n"
                    "  edac_kitDelay_reg # (.BITWIDTH(DAT_WIDTH+PAR_WIDTH), .DELAY(DEC_DLY) ) \n"
                    "    dly_coded_0(.nGrst(nGrst), .rst(rst), .clk(clk), .clkEn(clkEn), \n"
                    "                .inp  (coded), \n"
                    "                .outp (coded_lat)   ); \n\n"
                    "  generate  // Inset syndrome pipe if necessary  \n"
                    "    if(SYND_PIPE)\n"
                    "      edac_kitDelay_reg # (.BITWIDTH(PAR_WIDTH), .DELAY(1) ) synd_pipe_1 ( \n"
                    "        .nGrst(nGrst), .rst(rst), .clk(clk), .clkEn(clkEn), \n"
                    "        .inp (synd_w),  \n"
                    "        .outp(synd)  ); \n"
                    "    else \n"
                    "      assign synd = synd_w; \n"
                    "  endgenerate \n\n"
                    "  // LIST MSG INPUTS INVOLVED IN CALCULATING PARITY BITS\n"
                    "  // Inputs involved in calculating syndrome 0\n"
                    "  assign wideXorInp[0][ 0] = coded[  6];\n"
                    "  assign wideXorInp[0][ 1] = coded[  5];\n"
                    "  assign wideXorInp[0][ 2] = coded[  4];\n"
                    "  assign wideXorInp[0][ 3] = coded[0];\n"
                    "  // Inputs involved in calculating syndrome 1\n"
                    "  assign wideXorInp[1][ 0] = coded[  7];\n"
                    "  assign wideXorInp[1][ 1] = coded[  5];\n"
                    "  assign wideXorInp[1][ 2] = coded[  4];\n"
                    "  assign wideXorInp[1][ 3] = coded[1];\n"
                    "  // Inputs involved in calculating syndrome 2\n"
                    "  assign wideXorInp[2][ 0] = coded[  7];\n"
                    "  assign wideXorInp[2][ 1] = coded[  6];\n"
                    "  assign wideXorInp[2][ 2] = coded[  4];\n"
                    "  assign wideXorInp[2][ 3] = coded[2];\n"
                    "  // Inputs involved in calculating syndrome 3\n"
                    "  assign wideXorInp[3][ 0] = coded[  7];\n"
                    "  assign wideXorInp[3][ 1] = coded[  6];\n"
                    "  assign wideXorInp[3][ 2] = coded[  5];\n"
                    "  assign wideXorInp[3][ 3] = coded[3];\n"
                    "\n  // Instantiate wide Xor's\n") +
        VerilogDecoderInstance(0) + VerilogDecoderInstance(1) + VerilogDecoderInstance(2) +
        VerilogDecoderInstance(3) +
        "\n  // Calculate 'error' and 'correctable' flags \n"
        "  assign errFlag = synd[0] | synd[1] | synd[2] | synd[3]; \n"
        "  assign correctable = synd[0] ^ synd[1] ^ synd[2] ^ synd[3]; \n\n"
        "  // Convert syndrome to error position \n"
        "  always @ (synd) begin \n"
        "    case (synd) \n"
        "      4'd 1 : err_w =  8'b00000001;\n"
        "      4'd 2 : err_w =  8'b00000010;\n"
        "      4'd 4 : err_w =  8'b00000100;\n"
        "      4'd 8 : err_w =  8'b00001000;\n"
        "      4'd 7 : err_w =  8'b00010000;\n"
        "      4'd11 : err_w =  8'b00100000;\n"
        "      4'd13 : err_w =  8'b01000000;\n"
        "      4'd14 : err_w =  8'b10000000;\n"
        "      default : err_w =  8'b0; \n"
        "    endcase\n  end \n"
        "\nendmodule \n";

    // Compared whole, so even the trailing blanks of each line must match.
    EXPECT_EQ(DecoderText(MakeConfig(4, "verilog", 19)), expected);
}

// Only the exact text "vhdl" selects VHDL; anything else gets Verilog.
TEST(CodecEmitter, LanguageOtherThanLowerCaseVhdlGivesVerilog)
{
    // Upper- and mixed-case names, the empty text and "verilog" must all fall to Verilog.
    for (const char* lang : {"VHDL", "Vhdl", "", "verilog"}) {
        SCOPED_TRACE(lang);
        // rfind with position 0 matches only at the start, so this checks the text begins with the
        // Verilog heading.
        EXPECT_EQ(EncoderText(MakeConfig(4, lang)).rfind("//Shortened Hamming code (8, 4) encoder\n", 0), 0u);
        // The decoder's heading follows three newlines and has a blank after the slashes, unlike
        // the encoder's.
        EXPECT_EQ(DecoderText(MakeConfig(4, lang)).rfind("\n\n\n// Shortened Hamming code (8, 4) decoder\n", 0), 0u);
    }
}

// k = 8: five parity bits and XOR width 5. Row 3 of the matrix
// (07 19 0E 13 1C 0B 15 16) has only four ones (data bits 5 4 2 1), so its
// last encoder slot and its last decoder data slot are zero-filled.
TEST(CodecEmitter, EightBitRowsShorterThanTheXorAreZeroFilled)
{
    // Five parity bits give rows 0 to 4, and XOR width 5 gives slots 0 to 4 in each row.
    const std::string vhdlEnc = EncoderText(MakeConfig(8, "vhdl"));
    EXPECT_TRUE(HasLinesInOrder(vhdlEnc, {
        "--Shortened Hamming code (13, 8) encoder",
        "  TYPE tpArray IS ARRAY (0 TO 4) OF std_logic_vector(4 DOWNTO 0);",
        "  -- Inputs involved in calculating parity bit 3",
        "  wideXorInp(3)( 0) <= msg(  5);",
        "  wideXorInp(3)( 1) <= msg(  4);",
        "  wideXorInp(3)( 2) <= msg(  2);",
        "  wideXorInp(3)( 3) <= msg(  1);",
        "  wideXorInp(3)( 4) <= '0';",
        "  -- Inputs involved in calculating parity bit 4",
    }));
    // Row 3 is the only short row, so the zero fill appears exactly once.
    EXPECT_EQ(CountOf(vhdlEnc, "<= '0';\n"), 1);

    const std::string vlogEnc = EncoderText(MakeConfig(8, "verilog"));
    // Row 0 is full: slot 0 holds msg 6 and slot 4 msg 0, from the highest data bit down.
    EXPECT_TRUE(HasLinesInOrder(vlogEnc, {
        "//Shortened Hamming code (13, 8) encoder",
        "  wire [4:0] wideXorInp [0:4]; ",
        "  // Inputs involved in calculating parity bit 0",
        "  assign wideXorInp[0][ 0] = msg[  6];",
        "  assign wideXorInp[0][ 4] = msg[  0];",
        "  assign wideXorInp[3][ 3] = msg[  1];",
        "  assign wideXorInp[3][ 4] = 1'b0;",
    }));
    // Again exactly one zero slot, in the Verilog form 1'b0.
    EXPECT_EQ(CountOf(vlogEnc, "= 1'b0;\n"), 1);

    const std::string vhdlDec = DecoderText(MakeConfig(8, "vhdl"));
    // Decoder row 3 puts data bits 5 4 2 1 at positions 5 + j, coded 10 9 7 6, then the zero slot,
    // then parity bit 3 at coded 3; rows are one slot wider than the encoder's.
    EXPECT_TRUE(HasLinesInOrder(vhdlDec, {
        "--Shortened Hamming code (13, 8) decoder",
        "  TYPE tpArray IS ARRAY (0 TO 4) OF std_logic_vector(5 DOWNTO 0);",
        "  SIGNAL synd, synd_r, synd_w : std_logic_vector(4 downto 0);",
        "  -- Inputs involved in calculating syndrome 3",
        "  wideXorInp(3)( 0) <= coded( 10);",
        "  wideXorInp(3)( 3) <= coded(  6);",
        "  wideXorInp(3)( 4) <= '0';",
        "  wideXorInp(3)( 5) <= coded(3);",
        "  errFlag_w <= synd(0) OR synd(1) OR synd(2) OR synd(3) OR synd(4); ",
        "  correctable_w <= synd(0) XOR synd(1) XOR synd(2) XOR synd(3) XOR synd(4); ",
    }));

    const std::string vlogDec = DecoderText(MakeConfig(8, "verilog"));
    // In the table the first data column 07 points at position 5, bit 5 of the vector, and the
    // last column 16, decimal 22, at position 12, the top bit.
    EXPECT_TRUE(HasLinesInOrder(vlogDec, {
        "// Shortened Hamming code (13, 8) decoder",
        "  wire [5:0] wideXorInp [0:4]; ",
        "  assign wideXorInp[3][ 0] = coded[ 10];",
        // The Verilog zero slot of the decoder ends with a blank.
        "  assign wideXorInp[3][ 4] = 1'b0; ",
        "  assign wideXorInp[3][ 5] = coded[3];",
        "      5'd 1 : err_w = 13'b0000000000001;",
        "      5'd 7 : err_w = 13'b0000000100000;",
        "      5'd22 : err_w = 13'b1000000000000;",
        "      default : err_w = 13'b0; ",
    }));
}

// Family 12 builds the trees of two-input gates: k = 40 has XOR width 19,
// five levels, so a request of 2 gives two encoder stages and the message
// must be delayed to match.
TEST(CodecEmitter, EncoderDelaysTheMessageOnlyWhenItHasStages)
{
    // Family 12 with a request of 2 stages.
    EdacConfig piped = MakeConfig(40, "vhdl", 12);
    piped.USER_ENC_PIPE = 2;
    const std::string vhdlPiped = EncoderText(piped);
    EXPECT_TRUE(HasLine(vhdlPiped, "--Number of pipeline stages: 2 "));
    // The delay line sits just before the end of the architecture, in place of the plain
    // assignment.
    EXPECT_NE(vhdlPiped.find("\n  -- Delay data bits to match wide XOR latency \n"
                             "  data_delay_0: edac_kitDelay_reg  \n"
                             "    GENERIC MAP (BITWIDTH => DAT_WIDTH, \n"
                             "                 DELAY    => ENC_PIPE  ) \n"
                             "    PORT MAP (  \n"
                             "      nGrst => nGrst, \n"
                             "      rst   => rst, \n"
                             "      clk   => clk, \n"
                             "      clkEn => clkEn, \n"
                             "      inp   => msg,  \n"
                             "      outp  => coded(DAT_WIDTH+PAR_WIDTH-1 downto PAR_WIDTH) ); \n"
                             "END ARCHITECTURE rtl; \n"),
              std::string::npos);
    // With stages the message never reaches coded through a plain assignment.
    EXPECT_EQ(vhdlPiped.find("<= msg; \n"), std::string::npos);

    // The same config in the other language; only LANG changes.
    SetConfigText(piped.LANG, "verilog");
    const std::string vlogPiped = EncoderText(piped);
    EXPECT_TRUE(HasLine(vlogPiped, "//Number of pipeline stages: 2 "));
    // The Verilog delay gets the stage count as the literal 2, where VHDL passes the ENC_PIPE
    // generic.
    EXPECT_NE(vlogPiped.find("  // Delay data bits to match wide XOR latency \n"
                             "  edac_kitDelay_reg #(.BITWIDTH (DAT_WIDTH), \n"
                             "                 .DELAY    (2)  ) \n"
                             "    data_delay_0 (  \n"
                             "      .nGrst(nGrst), .rst(rst), .clk(clk), .clkEn(clkEn), \n"
                             "      .inp (msg),  \n"
                             "      .outp(coded[DAT_WIDTH+PAR_WIDTH-1:PAR_WIDTH] ) ); \n"
                             "endmodule \n"),
              std::string::npos);
    EXPECT_EQ(vlogPiped.find("= msg; \n"), std::string::npos);

    // A request of 0 gives no stages and so no delay.
    EdacConfig direct = MakeConfig(40, "vhdl", 12);
    direct.USER_ENC_PIPE = 0;
    const std::string vhdlDirect = EncoderText(direct);
    EXPECT_TRUE(HasLine(vhdlDirect, "--Number of pipeline stages: 0 "));
    EXPECT_EQ(vhdlDirect.find("data_delay_0"), std::string::npos);
    // The plain assignment is the last line before the end.
    EXPECT_TRUE(HasLinesInOrder(vhdlDirect, {"  coded(DAT_WIDTH+PAR_WIDTH-1 downto PAR_WIDTH) <= msg; ",
                                             "END ARCHITECTURE rtl; "}));

    SetConfigText(direct.LANG, "verilog");
    const std::string vlogDirect = EncoderText(direct);
    EXPECT_TRUE(HasLine(vlogDirect, "//Number of pipeline stages: 0 "));
    // No delay instance in Verilog either.
    EXPECT_EQ(vlogDirect.find("data_delay_0"), std::string::npos);
    EXPECT_TRUE(HasLinesInOrder(vlogDirect, {"  assign coded[DAT_WIDTH+PAR_WIDTH-1:PAR_WIDTH] = msg; ",
                                             "endmodule "}));
}

TEST(CodecEmitter, EncoderInstancesCarryTheXorWidthOfTheCode)
{
    // k = 40: XOR width 19, seven parity bits.
    const std::string vhdl = EncoderText(MakeConfig(40, "vhdl", 12));
    // Seven rows, 0 to 6, each 19 inputs wide, 18 downto 0.
    EXPECT_TRUE(HasLine(vhdl, "  TYPE tpArray IS ARRAY (0 TO 6) OF std_logic_vector(18 DOWNTO 0);"));
    // One instance per parity bit, each with the full XOR width.
    EXPECT_EQ(CountOf(vhdl, "        WIDTH   => 19, \n"), 7);
    // The last instance reads row 6 and writes coded bit 6.
    EXPECT_TRUE(HasLinesInOrder(vhdl, {"  wide_xor_6 : wide_xor ", "        inp   => wideXorInp(6), ",
                                       "        outp  => coded(6)   ); "}));
    const std::string vlog = EncoderText(MakeConfig(40, "verilog", 12));
    // The same seven instances in Verilog.
    EXPECT_EQ(CountOf(vlog, "  wide_xor # (.WIDTH(19),     \n"), 7);
}

// The decoder's delay for family 12, k = 40, request 3: syndrome XOR of 20
// inputs, five two-input levels, two tree stages plus the syndrome register.
TEST(CodecEmitter, DecoderReportsItsPipelineStages)
{
    EdacConfig config = MakeConfig(40, "vhdl", 12);
    config.USER_DEC_PIPE = 3;
    // With family 12, two tree stages plus the syndrome register give the full request of 3.
    EXPECT_TRUE(HasLine(DecoderText(config), "--Number of pipeline stages: 3 "));
    SetConfigText(config.LANG, "verilog");
    // The Verilog heading has a blank after the slashes.
    EXPECT_TRUE(HasLine(DecoderText(config), "// Number of pipeline stages: 3 "));

    // Three-input gates for family 19: only three levels, two stages at most.
    config.FAMILY = 19;
    // The same request of 3 is cut to 2 by family 19's three levels.
    EXPECT_TRUE(HasLine(DecoderText(config), "// Number of pipeline stages: 2 "));
}

TEST(CodecEmitter, GateWidthFollowsTheFamily)
{
    // Families 11 and 12 expect two-input gates; 19, 15 and 26 expect three-input gates.
    const struct {
        int family;
        int microW;
    } cases[] = {{11, 2}, {12, 2}, {19, 3}, {15, 3}, {26, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        const std::string m = std::to_string(c.microW);
        // k = 8 has five parity bits: five instances in each text.
        EXPECT_EQ(CountOf(EncoderText(MakeConfig(8, "vhdl", c.family)), "        MICRO_W => " + m + ", \n"), 5);
        EXPECT_EQ(CountOf(DecoderText(MakeConfig(8, "vhdl", c.family)), "        MICRO_W => " + m + ", \n"), 5);
        // The Verilog encoder and decoder space .MICRO_W differently, so each has its own pattern.
        EXPECT_EQ(CountOf(EncoderText(MakeConfig(8, "verilog", c.family)),
                          "              .MICRO_W (" + m + "),  \n"),
                  5);
        EXPECT_EQ(CountOf(DecoderText(MakeConfig(8, "verilog", c.family)),
                          "              .MICRO_W(" + m + "),  \n"),
                  5);
    }
}

TEST(CodecEmitter, HeadingsNameTheCode)
{
    // The code is named (n, k) with n = k plus the parity bits: 4 data bits need 4, 8 and 11 need
    // 5, 12 needs 6, 57 needs 7, 64 needs 8.
    const struct {
        int k;
        const char* code;
    } cases[] = {{4, "(8, 4)"}, {8, "(13, 8)"}, {11, "(16, 11)"}, {12, "(18, 12)"}, {57, "(64, 57)"}, {64, "(72, 64)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        const std::string code = c.code;
        // Each heading must stand at the very start of its text.
        EXPECT_EQ(EncoderText(MakeConfig(c.k, "vhdl")).rfind("--Shortened Hamming code " + code + " encoder\n", 0), 0u);
        EXPECT_EQ(EncoderText(MakeConfig(c.k, "verilog")).rfind("//Shortened Hamming code " + code + " encoder\n", 0),
                  0u);
        EXPECT_EQ(DecoderText(MakeConfig(c.k, "vhdl")).rfind("\n\n\n--Shortened Hamming code " + code + " decoder\n", 0),
                  0u);
        EXPECT_EQ(
            DecoderText(MakeConfig(c.k, "verilog")).rfind("\n\n\n// Shortened Hamming code " + code + " decoder\n", 0),
            0u);
    }
}

// The number of '1' characters, the weight of a syndrome written in binary.
int Weight(const std::string& bits)
{
    int w = 0;
    for (char b : bits)
        w += b == '1';
    return w;
}

// k = 64: one row per codeword position, 72 in all, each syndrome different;
// a single flipped data bit always gives an odd syndrome of weight 3 or more,
// so it is told apart from a parity-bit error and from a double error.
TEST(CodecEmitter, SixtyFourBitTableHasOneDistinctRowPerPosition)
{
    const std::string vhdl = DecoderText(MakeConfig(64, "vhdl"));
    std::vector<std::string> syndromes;
    std::vector<std::string> vectors;
    // Only table lines start with WHEN and a quote; WHEN OTHERS does not, so it is skipped.
    for (const std::string& line : SplitLines(vhdl)) {
        const std::string start = "        WHEN \"";
        if (line.rfind(start, 0) != 0)
            continue;
        // WHEN "ssssssss" => err_w <= "vvv...";
        syndromes.push_back(line.substr(start.size(), 8));
        const std::size_t open = line.find("<= \"");
        ASSERT_NE(open, std::string::npos) << line;
        // The error vector follows "<= \"" and has 72 characters, one per codeword position.
        vectors.push_back(line.substr(open + 4, 72));
        // Nothing but the closing quote and semicolon may follow, so a vector of another length
        // fails here.
        EXPECT_EQ(line.substr(open + 4 + 72), "\";") << line;
    }
    // ASSERT, since the loop below reads all 72 entries.
    ASSERT_EQ(syndromes.size(), 72u);
    // All syndromes differ, so no two positions share a correction.
    EXPECT_EQ(std::set<std::string>(syndromes.begin(), syndromes.end()).size(), 72u);
    for (int p = 0; p < 72; ++p) {
        SCOPED_TRACE(p);
        std::string oneHot(72, '0');
        // The vector is written most significant bit first, so position p is character 71 − p; row
        // p must correct exactly position p.
        oneHot[71 - p] = '1';
        EXPECT_EQ(vectors[p], oneHot);
        // Positions 0 to 7 are the parity bits, each with a one-bit syndrome: position 3 expects
        // 00001000.
        if (p < 8) {
            std::string single(8, '0');
            single[7 - p] = '1';
            EXPECT_EQ(syndromes[p], single);
        } else {
            // Position 8, for example, has syndrome 00000111, weight 3.
            EXPECT_EQ(Weight(syndromes[p]) % 2, 1);
            EXPECT_GE(Weight(syndromes[p]), 3);
        }
    }
    // First data column 07, last F8.
    EXPECT_EQ(syndromes[8], "00000111");
    // F8 is 11111000, weight 5.
    EXPECT_EQ(syndromes[71], "11111000");
    // Any syndrome outside the table corrects nothing.
    EXPECT_TRUE(HasLinesInOrder(vhdl, {"        WHEN OTHERS => err_w <= (OTHERS=>'0');", "    END CASE;"}));

    const std::string vlog = DecoderText(MakeConfig(64, "verilog"));
    // 72 table lines start with 8'd after a newline; the default line does not.
    EXPECT_EQ(CountOf(vlog, "\n      8'd"), 72);
    // Syndrome 1 marks position 0, syndrome 7 position 8 (63 zeros, a one, eight zeros), and 248,
    // that is F8, position 71.
    EXPECT_TRUE(HasLinesInOrder(vlog, {
        "      8'd 1 : err_w = 72'b" + std::string(71, '0') + "1;",
        "      8'd 7 : err_w = 72'b" + std::string(63, '0') + "1" + std::string(8, '0') + ";",
        "      8'd248 : err_w = 72'b1" + std::string(71, '0') + ";",
        "      default : err_w = 72'b0; ",
    }));
}

}  // namespace
