// The golden model: a lookup table from message to codeword, one row per RAM
// word, computed in software from the check matrix. Test benches compare
// the synthesisable encoder against it.
#include "ecc_hdl/CorePlan.h"
#include "ecc_hdl/EmitText.h"
#include "ecc_hdl/Emitters.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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

// The eight characters '0'/'1' of each byte value, highest bit first.
struct ByteBits {
    char text[256][8];
};

constexpr ByteBits kByteBits = [] {
    ByteBits bits{};
    for (int v = 0; v < 256; ++v)
        for (int b = 0; b < 8; ++b)
            bits.text[v][b] = (v >> (7 - b) & 1) ? '1' : '0';
    return bits;
}();

// The low `width` bits of value (at most 64) as characters, highest first.
inline char* PutBits(char* out, unsigned long long value, int width)
{
    const int bytes = width / 8;
    const int lead = width % 8;
    if (lead > 0) {
        const unsigned top = static_cast<unsigned>(value >> (8 * bytes)) & ((1u << lead) - 1);
        std::memcpy(out, kByteBits.text[top] + 8 - lead, static_cast<std::size_t>(lead));
        out += lead;
    }
    for (int b = bytes - 1; b >= 0; --b) {
        std::memcpy(out, kByteBits.text[value >> (8 * b) & 0xFF], 8);
        out += 8;
    }
    return out;
}

inline int DecimalDigits(unsigned long long value)
{
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

// The decimal of value, right-aligned in at least `width` characters as
// "%*llu" prints it.
inline char* PutDecimal(char* out, unsigned long long value, int width)
{
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = end;
    do {
        *--p = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int pad = width - static_cast<int>(end - p); pad > 0; --pad)
        *out++ = ' ';
    std::memcpy(out, p, static_cast<std::size_t>(end - p));
    return out + (end - p);
}

// The fixed texts of one table row around its fields: the message, the
// codeword bits and the codeword read as a number.
struct RowText {
    std::string beforeMessage;
    std::string beforeBits;
    std::string beforeValue;
};

RowText MakeRowText(bool vhdl, const CodeSize& size)
{
    if (vhdl)
        return {"      when ", " => return(\"", "\");  -- "};
    char bits[32];
    std::snprintf(bits, sizeof bits, " : coded = %2d'b", size.n);
    return {"          ", bits, ";   // "};
}

// Row m: the codeword of m's low k bits. Parity bit i is the parity of the
// data bits that row i of the matrix takes; the value is the codeword read
// in base 2, positions 64 and above left out.
char* PutRow(char* out, const GoldenPlan& plan, const RowText& text, int m)
{
    const CodeSize& size = plan.size;
    const unsigned long long data = static_cast<unsigned long long>(m) & plan.dataMask;
    unsigned long long parity = 0;
    for (int i = 0; i < size.r && i < kMaxParityBits; ++i)
        parity |= static_cast<unsigned long long>(Parity(data & plan.parityMask[i])) << i;
    const unsigned long long value = parity | (size.r < 64 ? data << size.r : 0);

    std::memcpy(out, text.beforeMessage.data(), text.beforeMessage.size());
    out = PutDecimal(out + text.beforeMessage.size(), static_cast<unsigned long long>(m), 4);
    std::memcpy(out, text.beforeBits.data(), text.beforeBits.size());
    out = PutBits(out + text.beforeBits.size(), data, size.k);
    out = PutBits(out, parity, size.r);
    std::memcpy(out, text.beforeValue.data(), text.beforeValue.size());
    out = PutDecimal(out + text.beforeValue.size(), value, 0);
    *out++ = ' ';
    *out++ = '\n';
    return out;
}

// Characters of the longest row: message and value at their widest.
std::size_t LongestRow(const GoldenPlan& plan, const RowText& text)
{
    const CodeSize& size = plan.size;
    const unsigned long long lastMessage = static_cast<unsigned long long>(plan.rows - 1);
    const unsigned long long largestData = std::min(lastMessage, plan.dataMask);
    const bool fits = size.r < 64 && largestData <= (~0ULL >> size.r);
    const int valueDigits = fits ? DecimalDigits(largestData << size.r | ((1ULL << size.r) - 1)) : 20;
    const int messageDigits = DecimalDigits(lastMessage);
    return text.beforeMessage.size() + static_cast<std::size_t>(messageDigits < 4 ? 4 : messageDigits) +
           text.beforeBits.size() + static_cast<std::size_t>(size.n) + text.beforeValue.size() +
           static_cast<std::size_t>(valueDigits) + 2;
}

// Rows are formatted by hand into a buffer that goes to the file in large
// pieces: at the largest depths a formatted print per field would cost
// several times the writing of the file.
void PutRows(OutFileHandle handle, const GoldenPlan& plan, bool vhdl)
{
    // The bit strings hold at most 64 data bits.
    if (plan.rows <= 0 || plan.size.k < 0 || plan.size.k > kMaxHsiaoWidth)
        return;
    const RowText text = MakeRowText(vhdl, plan.size);
    const std::size_t longest = LongestRow(plan, text);
    // Every row and the few lines after them, so the text never moves.
    OutFileReserve(handle, longest * static_cast<std::size_t>(plan.rows) + 256);

    std::vector<char> buffer(std::max<std::size_t>(1 << 16, 2 * longest));
    char* const begin = buffer.data();
    char* const limit = begin + buffer.size() - longest;
    char* out = begin;
    for (int m = 0; m < plan.rows; ++m) {
        out = PutRow(out, plan, text, m);
        if (out > limit) {
            OutFileWrite(handle, begin, static_cast<std::size_t>(out - begin));
            out = begin;
        }
    }
    OutFileWrite(handle, begin, static_cast<std::size_t>(out - begin));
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

    PutRows(handle, golden, vhdl);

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
