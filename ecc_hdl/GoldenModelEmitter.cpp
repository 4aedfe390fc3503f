// The golden model: a lookup table from message to codeword, one row per RAM
// word, computed by the software encoder. Test benches compare the
// synthesisable encoder against it.
#include "ecc_hdl/CodeStructure.h"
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

// Codeword of message m: its low k bits encoded, as the bit string and as
// the number the bits spell.
struct GoldenRow {
    std::string bits;
    long long value;
};

GoldenRow EncodeMessage(const HsiaoMatrixBuffer matrix, const CodeSize& size, unsigned long long m)
{
    unsigned char data[kMaxHsiaoWidth] = {};
    for (int j = 0; j < size.k && j < 64; ++j)
        data[j] = static_cast<unsigned char>(m >> j & 1);
    unsigned char code[kCodewordBufferSize] = {};
    HammingEncode(0, data, code, size.k, matrix, 0);

    GoldenRow row{BitString(code, size.n), 0};
    for (int p = 0; p < size.n && p < 64; ++p)
        row.value |= static_cast<long long>(code[p]) << p;
    return row;
}

}  // namespace

void WriteGoldenEncoderHdl(const HsiaoMatrixBuffer matrix, OutFileHandle handle, EdacConfig config)
{
    const bool vhdl = IsVhdlLanguage(config.LANG);
    const CodeSize size = CodeSizeOf(config.DAT_WIDTH);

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

    for (int m = 0; m < config.RAM_DEPTH; ++m) {
        const GoldenRow row = EncodeMessage(matrix, size, static_cast<unsigned long long>(m));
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
