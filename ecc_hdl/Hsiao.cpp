/*
 * Builds a Hsiao SEC-DED check matrix for each data width from 4 to 64 while compiling, and runs a
 * software encoder and syndrome on it. ParityBitsFor picks the parity count r. ListClass lists the
 * r-bit columns of one weight. HsiaoColumnOrder fills whole odd-weight classes, then balances the
 * rows greedily. kHsiaoCodes keeps one code per width. The public functions reach it through
 * CodeFor, spread its columns into the 0/1 byte buffer and print it. Encode and syndrome read only
 * that buffer, so GetHsiaoMatrix must fill it first.
 */
#include "ecc_hdl/Hsiao.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Each bound is 2^(r-1) - r, the count of odd-weight r-bit numbers of weight 3 or more. For r = 6
// that is 32 - 6 = 26.
constexpr int ParityBitsFor(int k)
{
    if (k <= 4)
        return 4;
    if (k <= 11)
        return 5;
    if (k <= 26)
        return 6;
    if (k <= 57)
        return 7;
    if (k <= 120)
        return 8;
    return 1;
}

// column[j] is data column j as an r-bit number. xorWidth is the largest count of ones in any row.
struct HsiaoCode {
    int r = 0;
    std::uint8_t column[kMaxHsiaoWidth] = {};
    int xorWidth = 0;
};

constexpr int kLargestClass = 56;  // 8 choose 3 = 8 choose 5

// The r-bit numbers of weight w, in lexicographic order of their one-bit
// positions (07, 0B, 13, 0D, ... for r = 5, w = 3). Returns the count.
constexpr int ListClass(int r, int w, std::uint8_t (&out)[kLargestClass])
{
    int pos[kMaxParityBits] = {};
    for (int i = 0; i < w; ++i)
        pos[i] = i;
    int count = 0;
    for (;;) {
        std::uint8_t value = 0;
        for (int i = 0; i < w; ++i)
            value = static_cast<std::uint8_t>(value | (1u << pos[i]));
        out[count++] = value;
        // Seeks the rightmost position that can still advance; position i may reach at most r - w
        // + i. For r = 4, w = 3, after {1,2,3} none can, and the count is 4.
        int i = w - 1;
        while (i >= 0 && pos[i] == r - w + i)
            --i;
        if (i < 0)
            return count;
        ++pos[i];
        // Positions after the advanced one restart consecutively, which keeps the lexicographic
        // order.
        for (int j = i + 1; j < w; ++j)
            pos[j] = pos[j - 1] + 1;
    }
}

// The column-order rule: whole weight classes (3, then 5, then 7) while
// they fit, then from the class that does not fit, one column at a time,
// the one that loads the currently lightest rows, earliest on a tie.
constexpr HsiaoCode HsiaoColumnOrder(int k)
{
    HsiaoCode code;
    code.r = ParityBitsFor(k);
    const int r = code.r;
    int rowWeight[kMaxParityBits] = {};
    int chosen = 0;

    auto take = [&](std::uint8_t value) {
        code.column[chosen++] = value;
        for (int i = 0; i < r; ++i)
            if (value >> i & 1u)
                ++rowWeight[i];
    };

    // Weights start at 3 and step by 2: weight-1 columns belong to the parity bits, and odd
    // columns make any two-bit error an even, nonzero syndrome.
    for (int w = 3; w <= r && chosen < k; w += 2) {
        std::uint8_t candidates[kLargestClass] = {};
        const int size = ListClass(r, w, candidates);
        // For k = 26, r = 6: all 20 weight-3 columns fit, then all 6 weight-5 ones. For k = 16 the
        // weight-3 class of 20 does not fit, so 16 of them are picked greedily.
        if (k - chosen >= size) {
            for (int c = 0; c < size; ++c)
                take(candidates[c]);
            continue;
        }
        bool used[kLargestClass] = {};
        while (chosen < k) {
            int best = -1;
            int bestSum = 0;
            for (int c = 0; c < size; ++c) {
                if (used[c])
                    continue;
                int sum = 0;
                for (int i = 0; i < r; ++i)
                    if (candidates[c] >> i & 1u)
                        sum += rowWeight[i];
                // The strict comparison keeps the earliest candidate on a tie.
                if (best < 0 || sum < bestSum) {
                    best = c;
                    bestSum = sum;
                }
            }
            // best is never -1 here, because fewer than size columns remain to be chosen, so one
            // is always unused.
            used[best] = true;
            take(candidates[best]);
        }
    }

    for (int i = 0; i < r; ++i)
        if (rowWeight[i] > code.xorWidth)
            code.xorWidth = rowWeight[i];
    return code;
}

// Every matrix is made by the compiler from the rule; nothing is searched at run time.
constexpr std::array<HsiaoCode, kMaxHsiaoWidth - kMinHsiaoWidth + 1> kHsiaoCodes = [] {
    std::array<HsiaoCode, kMaxHsiaoWidth - kMinHsiaoWidth + 1> codes{};
    for (int k = kMinHsiaoWidth; k <= kMaxHsiaoWidth; ++k)
        codes[k - kMinHsiaoWidth] = HsiaoColumnOrder(k);
    return codes;
}();

const HsiaoCode* CodeFor(int k)
{
    return HasHsiaoMatrix(k) ? &kHsiaoCodes[k - kMinHsiaoWidth] : nullptr;
}

// Loop bounds that never leave the buffers, whatever width a caller passes.
int ColumnsInBuffer(int k) { return k < 0 ? 0 : k > kMaxHsiaoWidth ? kMaxHsiaoWidth : k; }

}  // namespace

int ParityBitCount(int k)
{
    // Only warns; the result is still ParityBitsFor's 1.
    if (k >= 121)
        ConsolePrintf("User data width > 120 aren't supported\n");
    return ParityBitsFor(k);
}

bool HasHsiaoMatrix(int k) { return k >= kMinHsiaoWidth && k <= kMaxHsiaoWidth; }

unsigned HsiaoColumn(int k, int j)
{
    const HsiaoCode* code = CodeFor(k);
    return code && j >= 0 && j < k ? code->column[j] : 0u;
}

int HsiaoXorWidth(int k)
{
    const HsiaoCode* code = CodeFor(k);
    return code ? code->xorWidth : 0;
}

int GetHsiaoMatrix(HsiaoMatrixBuffer matrix, int k, OutFileHandle monitor)
{
    const int r = ParityBitCount(k);
    // The whole buffer is cleared, so rows past r and columns past k stay 0. A width without a
    // matrix gets an all-zero buffer and returns 0.
    std::memset(matrix, 0, sizeof(HsiaoMatrixBuffer));
    if (const HsiaoCode* code = CodeFor(k))
        for (int i = 0; i < r; ++i)
            for (int j = 0; j < k; ++j)
                matrix[i][j] = code->column[j] >> i & 1u;

    const int xorWidth = HsiaoXorWidth(k);
    if (monitor)
        PrintHsiaoMatrix(monitor, matrix, k, xorWidth);
    return xorWidth;
}

void PrintHsiaoMatrix(OutFileHandle monitor, const HsiaoMatrixBuffer matrix, int k, int xorWidth)
{
    // ParityBitsFor, unlike ParityBitCount, prints no console warning, and the column count is
    // clamped to the buffer.
    const int r = ParityBitsFor(k);
    const int columns = ColumnsInBuffer(k);
    OutFilePrintf(monitor, "\nHsiao parity check matrix (no I matrix) -----------------\n");
    OutFilePrintf(monitor, "Data width = %d, No of parity bits = %d\n", k, r);
    for (int i = 0; i < r; ++i) {
        for (int j = 0; j < columns; ++j)
            OutFilePrintf(monitor, " %d ", matrix[i][j]);
        OutFilePrintf(monitor, "\n");
    }
    OutFilePrintf(monitor, "\nMax number of 1's in a row (max XOR width)=%d\n", xorWidth);
    OutFilePrintf(monitor, "------------ Hsiao parity check matrix ends ----------\n");
}

int maxMaxRowOnes(OutFileHandle monitor)
{
    int largest = 0;
    int width = 0;
    for (int k = kMinHsiaoWidth; k <= kMaxHsiaoWidth; ++k) {
        const int xorWidth = HsiaoXorWidth(k);
        // The strict comparison reports the smallest width that reaches the largest XOR width.
        if (xorWidth > largest) {
            largest = xorWidth;
            width = k;
        }
    }
    OutFilePrintf(monitor, "\nFunction maxMaxRowOnes shows the Max XOR width = \n");
    OutFilePrintf(monitor, "  %d at User Data width of %d\n", largest, width);
    return largest;
}

int HammingEncode(OutFileHandle monitor, const unsigned char* data, unsigned char code[kCodewordBufferSize], int k,
                  const HsiaoMatrixBuffer matrix, int trace)
{
    if (!HasHsiaoMatrix(k))
        return -1;
    const int r = ParityBitCount(k);

    if (trace) {
        OutFilePrintf(monitor, "Encoder ----------------------------------------\n");
        OutFilePrintf(monitor, "dataWidth=%d, parWidth=%d, dataIn = \n", k, r);
        for (int j = k - 1; j >= 0; --j)
            OutFilePrintf(monitor, "%d ", data[j]);
        OutFilePrintf(monitor, "\nHere is the relevant part of parity check matrix: \n");
        for (int i = 0; i < r; ++i) {
            for (int j = k - 1; j >= 0; --j)
                OutFilePrintf(monitor, "%d ", matrix[i][j]);
            OutFilePrintf(monitor, "  --parity bit[%d]\n", i);
        }
    }

    // Parity bit i is the XOR of the data bits that row i selects, so every row check over the
    // codeword comes to 0.
    for (int i = 0; i < r; ++i) {
        unsigned char parity = 0;
        for (int j = 0; j < k; ++j)
            parity ^= matrix[i][j] & data[j];
        code[i] = parity;
    }
    for (int j = 0; j < k; ++j)
        code[r + j] = data[j];

    if (trace) {
        OutFilePrintf(monitor, "\nParity bits = \n");
        for (int i = 0; i < r; ++i)
            OutFilePrintf(monitor, "[%d]=%d ", i, code[i]);
        OutFilePrintf(monitor, "\nCodeword = \n");
        // The codeword prints from the top position down to 0, so data bits come first and parity
        // bits last.
        for (int pos = k + r - 1; pos >= 0; --pos)
            OutFilePrintf(monitor, "%d ", code[pos]);
        OutFilePrintf(monitor, "\nEncoder ends -----------------------------------\n");
    }
    return 0;
}

int HammingSyndrome(const unsigned char code[kCodewordBufferSize], int k, const HsiaoMatrixBuffer matrix)
{
    if (!HasHsiaoMatrix(k))
        return -1;
    const int r = ParityBitCount(k);
    int syndrome = 0;
    for (int i = 0; i < r; ++i) {
        // Starting from parity bit i gives 0 for a valid codeword. For k = 4 the columns are 07,
        // 0B, 0D, 0E, so flipping data bit 0 gives syndrome 07, and flipping parity bit 2 gives
        // 04.
        unsigned char s = code[i];
        for (int j = 0; j < k; ++j)
            if (matrix[i][j] == 1)
                s ^= code[r + j];
        // Only the low bit of each XOR is kept, so the codeword bytes are taken as 0 or 1.
        syndrome |= (s & 1) << i;
    }
    return syndrome;
}
