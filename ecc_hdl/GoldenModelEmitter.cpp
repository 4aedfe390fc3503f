// The golden model: a lookup table from message to codeword, one row per RAM
// word, computed by the software encoder. Test benches compare the
// synthesisable encoder against it.
#include "ecc_hdl/CorePlan.h"
#include "ecc_hdl/EmitText.h"
#include "ecc_hdl/Emitters.h"

#include <string>

namespace {

const char* const kVhdlHead[] = {
    "LIBRARY ieee; \n",
    "  USE ieee.std_logic_1164.all; \n\n",
    "PACKAGE bhv_auto IS \n",
    "  FUNCTION bhv_enc(msg : IN natural) return std_logic_vector;\n",
    "END bhv_auto; ------------------------------ END bhv_pack\n\n",
    "PACKAGE BODY bhv_auto IS  ----------------------- pack body\n",
};

const char* const kVhdlFunctionHead[] = {
    "-- Use to generate non-synthesizable golden code \n\n",
    "FUNCTION bhv_enc (msg : IN natural) \n",
    "  return std_logic_vector IS \n",
    "  BEGIN \n",
    "    CASE msg IS \n",
};

const char* const kVhdlTail[] = {
    "    END CASE;\n",
    "END bhv_enc; \n\n",
    "END bhv_auto;  -- end bhv_auto package \n\n",
};

// Parity of the ones of x.
inline unsigned Parity(unsigned long long x)
{
    x ^= x >> 32;
    x ^= x >> 16;
    x ^= x >> 8;
    x ^= x >> 4;
    x ^= x >> 2;
    x ^= x >> 1;
    return static_cast<unsigned>(x & 1);
}

// Codeword of message m: its low k bits encoded, as the bit string and as
// the number the bits spell. Parity bit i is the parity of the data bits
// that row i of the matrix takes.
struct GoldenRow {
    std::string bits;
    long long value;
};

GoldenRow EncodeMessage(const GoldenPlan& plan, unsigned long long m)
{
    const CodeSize& size = plan.size;
    const unsigned long long data = m & plan.dataMask;
    unsigned long long parity = 0;
    for (int i = 0; i < size.r && i < kMaxParityBits; ++i)
        parity |= static_cast<unsigned long long>(Parity(data & plan.parityMask[i])) << i;

    GoldenRow row;
    row.bits = BitString(data, size.k) + BitString(parity, size.r);
    // Positions 64 and above fall outside the number.
    row.value = static_cast<long long>(parity | (size.r < 64 ? data << size.r : 0));
    return row;
}

}  // namespace

void WriteGoldenEncoderHdl(OutFileHandle handle, const CorePlan& plan)
{
    const bool vhdl = plan.vhdl;
    const GoldenPlan& golden = plan.golden;
    const CodeSize& size = golden.size;

    if (vhdl) {
        PrintLines(handle, kVhdlHead);
        OutFilePrintf(handle, "-- Shortened Hamming code (%d, %d) table-based encoder\n", size.n, size.k);
        PrintLines(handle, kVhdlFunctionHead);
    } else {
        OutFilePrintf(handle, "// Shortened Hamming code (%d, %d) table-based encoder\n", size.n, size.k);
        OutFilePrintf(handle, "// Use to generate non-synthesizable golden code \n\n");
        OutFilePrintf(handle, "  module bhv_enc_vlog (msg, coded); \n");
        OutFilePrintf(handle, "      input [%d:0] msg; \n", size.k - 1);
        OutFilePrintf(handle, "      output reg[%d:0] coded; \n", size.n - 1);
        OutFilePrintf(handle, "    always @ (msg) \n");
        OutFilePrintf(handle, "      case (msg) \n");
    }

    for (int m = 0; m < golden.rows; ++m) {
        const GoldenRow row = EncodeMessage(golden, static_cast<unsigned long long>(m));
        if (vhdl)
            OutFilePrintf(handle, "      when %4d => return(\"%s\");  -- %I64d \n", m, row.bits.c_str(), row.value);
        else
            OutFilePrintf(handle, "          %4d : coded = %2d'b%s;   // %I64d \n", m, size.n, row.bits.c_str(),
                          row.value);
    }

    if (vhdl) {
        OutFilePrintf(handle, "    when others => return(\"%s\"); \n", std::string(size.n, 'X').c_str());
        PrintLines(handle, kVhdlTail);
    } else {
        OutFilePrintf(handle, "       default : coded = %2d'bx; \n", size.n);
        OutFilePrintf(handle, "    endcase\n");
        OutFilePrintf(handle, "endmodule\n");
    }
}

void WriteGoldenEncoderHdl(const HsiaoMatrixBuffer matrix, OutFileHandle handle, EdacConfig config)
{
    WriteGoldenEncoderHdl(handle, MakeCorePlan(config, matrix, HsiaoXorWidth(config.DAT_WIDTH)));
}
