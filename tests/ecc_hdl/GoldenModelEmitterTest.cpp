// The golden model: a message-to-codeword lookup table, one row per RAM word,
// that simulation compares the synthesisable encoder against.
#include "EmitterTestSupport.h"

#include "ecc_hdl/Emitters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace emitter_test;

std::string GoldenText(int k, int depth, const char* lang)
{
    EdacConfig config = MakeConfig(k, lang);
    config.RAM_DEPTH = depth;
    gOutFileCount = 0;
    HsiaoMatrixBuffer matrix;
    GetHsiaoMatrix(matrix, k, 0);
    OutFileHandle h = OutFileOpen("golden", "w");
    WriteGoldenEncoderHdl(matrix, h, config);
    return gOutFileTexts[0];
}

// For k = 4 message 1 sets data bit 0 (position 4) and the parity bits of
// column 07, so its codeword is 00010111, value 23; message 2 takes column 0B
// (00101011, 43), message 3 the sum 0C (00111100, 60).
TEST(GoldenModelEmitter, VhdlTableForFourBitsIsWrittenExactly)
{
    const std::string expected =
        "LIBRARY ieee; \n"
        "  USE ieee.std_logic_1164.all; \n\n"
        "PACKAGE bhv_auto IS \n"
        "  FUNCTION bhv_enc(msg : IN natural) return std_logic_vector;\n"
        "END bhv_auto; ------------------------------ END bhv_pack\n\n"
        "PACKAGE BODY bhv_auto IS  ----------------------- pack body\n"
        "-- Shortened Hamming code (8, 4) table-based encoder\n"
        "-- Use to generate non-synthesizable golden code \n\n"
        "FUNCTION bhv_enc (msg : IN natural) \n"
        "  return std_logic_vector IS \n"
        "  BEGIN \n"
        "    CASE msg IS \n"
        "      when    0 => return(\"00000000\");  -- 0 \n"
        "      when    1 => return(\"00010111\");  -- 23 \n"
        "      when    2 => return(\"00101011\");  -- 43 \n"
        "      when    3 => return(\"00111100\");  -- 60 \n"
        "    when others => return(\"XXXXXXXX\"); \n"
        "    END CASE;\n"
        "END bhv_enc; \n\n"
        "END bhv_auto;  -- end bhv_auto package \n\n";

    EXPECT_EQ(GoldenText(4, 4, "vhdl"), expected);
}

TEST(GoldenModelEmitter, VerilogTableForFourBitsIsWrittenExactly)
{
    const std::string expected =
        "// Shortened Hamming code (8, 4) table-based encoder\n"
        "// Use to generate non-synthesizable golden code \n\n"
        "  module bhv_enc_vlog (msg, coded); \n"
        "      input [3:0] msg; \n"
        "      output reg[7:0] coded; \n"
        "    always @ (msg) \n"
        "      case (msg) \n"
        "             0 : coded =  8'b00000000;   // 0 \n"
        "             1 : coded =  8'b00010111;   // 23 \n"
        "             2 : coded =  8'b00101011;   // 43 \n"
        "             3 : coded =  8'b00111100;   // 60 \n"
        "       default : coded =  8'bx; \n"
        "    endcase\n"
        "endmodule\n";

    EXPECT_EQ(GoldenText(4, 4, "verilog"), expected);
}

// Messages from 2^k upward wrap: only the low k bits are encoded.
TEST(GoldenModelEmitter, MessagesBeyondTheDataWidthRepeatEarlierCodewords)
{
    const std::string vhdl = GoldenText(4, 256, "vhdl");
    EXPECT_TRUE(HasLine(vhdl, "      when   17 => return(\"00010111\");  -- 23 "));
    EXPECT_TRUE(HasLine(vhdl, "      when  255 => return(\"11111111\");  -- 255 "));
    EXPECT_EQ(CountOf(vhdl, "      when "), 256);

    const std::string vlog = GoldenText(4, 256, "verilog");
    EXPECT_TRUE(HasLine(vlog, "            17 : coded =  8'b00010111;   // 23 "));
    EXPECT_TRUE(HasLinesInOrder(vlog, {"           255 : coded =  8'b11111111;   // 255 ",
                                       "       default : coded =  8'bx; "}));
}

// The message column is four characters wide; larger messages push the row.
TEST(GoldenModelEmitter, MessageColumnIsRightAlignedInFourCharacters)
{
    const std::string vhdl = GoldenText(4, 10001, "vhdl");
    EXPECT_TRUE(HasLine(vhdl, "      when    9 => return(\"10011001\");  -- 153 "));
    EXPECT_TRUE(HasLine(vhdl, "      when 9999 => return(\"11111111\");  -- 255 "));
    EXPECT_TRUE(HasLine(vhdl, "      when 10000 => return(\"00000000\");  -- 0 "));

    const std::string vlog = GoldenText(4, 10001, "verilog");
    EXPECT_TRUE(HasLine(vlog, "          9999 : coded =  8'b11111111;   // 255 "));
    EXPECT_TRUE(HasLine(vlog, "          10000 : coded =  8'b00000000;   // 0 "));
}

// k = 64: 72-bit codewords, so the port, every literal and the comparison
// width say 72. Message 1: data position 8 and column 07 (value 263);
// message 2: position 9 and column 0B (523).
TEST(GoldenModelEmitter, SixtyFourBitCodewordsAreSeventyTwoBitsWide)
{
    const std::string vlog = GoldenText(64, 3, "verilog");
    EXPECT_TRUE(HasLinesInOrder(vlog, {
        "// Shortened Hamming code (72, 64) table-based encoder",
        "      input [63:0] msg; ",
        "      output reg[71:0] coded; ",
        "             0 : coded = 72'b" + std::string(72, '0') + ";   // 0 ",
        "             1 : coded = 72'b" + std::string(63, '0') + "100000111;   // 263 ",
        "             2 : coded = 72'b" + std::string(62, '0') + "1000001011;   // 523 ",
        "       default : coded = 72'bx; ",
    }));
    EXPECT_EQ(CountOf(vlog, " : coded = 72'b"), 4);  // three rows and the default

    const std::string vhdl = GoldenText(64, 3, "vhdl");
    EXPECT_TRUE(HasLinesInOrder(vhdl, {
        "-- Shortened Hamming code (72, 64) table-based encoder",
        "      when    1 => return(\"" + std::string(63, '0') + "100000111\");  -- 263 ",
        "    when others => return(\"" + std::string(72, 'X') + "\"); ",
    }));
}

TEST(GoldenModelEmitter, NoRamWordsLeaveOnlyTheDefaultRow)
{
    for (int depth : {0, -5}) {
        SCOPED_TRACE(depth);
        const std::string vhdl = GoldenText(4, depth, "vhdl");
        EXPECT_NE(vhdl.find("    CASE msg IS \n"
                            "    when others => return(\"XXXXXXXX\"); \n"
                            "    END CASE;\n"),
                  std::string::npos);
        const std::string vlog = GoldenText(4, depth, "verilog");
        EXPECT_NE(vlog.find("      case (msg) \n"
                            "       default : coded =  8'bx; \n"
                            "    endcase\n"),
                  std::string::npos);
    }
}

// Every width against the software encoder, row by row, past 2^k for the
// narrow codes and past four message digits for all: the rows are formatted
// by hand, so a data width that is not a whole number of bytes, a parity row
// or a wide value would show here first.
TEST(GoldenModelEmitter, EveryWidthMatchesTheSoftwareEncoder)
{
    const int depth = 10003;
    for (int k = 4; k <= 64; ++k) {
        SCOPED_TRACE(k);
        HsiaoMatrixBuffer matrix;
        GetHsiaoMatrix(matrix, k, 0);
        const int n = k + ParityBitCount(k);
        for (const char* lang : {"vhdl", "verilog"}) {
            const std::vector<std::string> lines = SplitLines(GoldenText(k, depth, lang));
            auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
                return line.rfind("      when ", 0) == 0 || line.find(" : coded = ") != std::string::npos;
            });
            ASSERT_GE(lines.end() - first, depth + 1);
            for (int m = 0; m < depth; m += (m < 300 ? 1 : 97)) {
                unsigned char data[kMaxHsiaoWidth] = {};
                for (int j = 0; j < k && j < 31; ++j)
                    data[j] = static_cast<unsigned char>(m >> j & 1);
                unsigned char code[kCodewordBufferSize] = {};
                HammingEncode(0, data, code, k, matrix, 0);
                std::string bits;
                long long value = 0;
                for (int p = n - 1; p >= 0; --p) {
                    bits += code[p] ? '1' : '0';
                    if (p < 63)
                        value |= static_cast<long long>(code[p]) << p;
                }
                char row[256];
                if (std::string(lang) == "vhdl")
                    std::snprintf(row, sizeof row, "      when %4d => return(\"%s\");  -- %lld ", m, bits.c_str(), value);
                else
                    std::snprintf(row, sizeof row, "          %4d : coded = %2d'b%s;   // %lld ", m, n, bits.c_str(), value);
                ASSERT_EQ(first[m], row) << lang << " row " << m;
            }
            EXPECT_TRUE(first[depth].rfind("    when others", 0) == 0 || first[depth].rfind("       default", 0) == 0)
                << first[depth];
        }
    }
}

}  // namespace
