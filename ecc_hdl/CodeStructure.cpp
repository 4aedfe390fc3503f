/*
 * Turns a check matrix into plain lists that the writers print: the code's sizes, the source bit
 * behind each input slot of each parity or syndrome XOR, and the syndrome that a single-bit error
 * at each codeword position yields. RowSlots is the shared walk over one matrix row. The decoder's
 * walk shifts data sources up by r, because data sits above the r parity bits in the codeword, and
 * keeps the last slot for parity bit i. BitString prints bits with the highest position first.
 */
#include "ecc_hdl/CodeStructure.h"

CodeSize CodeSizeOf(int k)
{
    // n is k plus r; with k 16 and r 5, as in the emitted defaults, n is 21.
    const int r = ParityBitCount(k);
    return {k, r, k + r};
}

namespace {

// Row i of the matrix as `slots` XOR inputs: the data bits with a one, from
// the top bit down, as source indexes from `firstSource`, then zeros.
std::vector<int> RowSlots(const HsiaoMatrixBuffer matrix, int k, int i, int firstSource, int slots)
{
    std::vector<int> row;
    row.reserve(slots > 0 ? slots : 0);
    // Columns stop at kMaxHsiaoWidth, so the matrix is never read past its width. A row with more
    // ones than slots keeps only the highest bits: with 3 slots and ones at bits 7, 4, 2 and 0,
    // the row is 7, 4, 2 plus firstSource.
    for (int j = (k > kMaxHsiaoWidth ? kMaxHsiaoWidth : k) - 1; j >= 0; --j)
        if (matrix[i][j] && static_cast<int>(row.size()) < slots)
            row.push_back(firstSource + j);
    while (static_cast<int>(row.size()) < slots)
        row.push_back(kZeroSlot);
    return row;
}

}  // namespace

XorSlots ParityInputSlots(const HsiaoMatrixBuffer matrix, int k, int xorWidth)
{
    const CodeSize size = CodeSizeOf(k);
    XorSlots slots;
    for (int i = 0; i < size.r; ++i)
        slots.push_back(RowSlots(matrix, k, i, 0, xorWidth));
    return slots;
}

XorSlots SyndromeInputSlots(const HsiaoMatrixBuffer matrix, int k, int xorWidth)
{
    const CodeSize size = CodeSizeOf(k);
    XorSlots slots;
    for (int i = 0; i < size.r; ++i) {
        // One slot fewer for the data so that the stored parity bit still fits as the last slot.
        std::vector<int> row = RowSlots(matrix, k, i, size.r, xorWidth - 1);
        row.push_back(i);
        slots.push_back(row);
    }
    return slots;
}

std::vector<unsigned> ErrorPositionSyndromes(const HsiaoMatrixBuffer matrix, int k)
{
    const CodeSize size = CodeSizeOf(k);
    unsigned char data[kMaxHsiaoWidth] = {};
    data[0] = data[1] = data[3] = 1;
    unsigned char reference[kCodewordBufferSize] = {};
    // If encoding returns nonzero, the list is empty and the decoder's case table gets only its
    // default line.
    if (HammingEncode(0, data, reference, k, matrix, 0) != 0)
        return {};

    std::vector<unsigned> syndromes;
    // Positions past the buffer are skipped, so the list can be shorter than n.
    for (int p = 0; p < size.n && p < kCodewordBufferSize; ++p) {
        unsigned char code[kCodewordBufferSize];
        for (int b = 0; b < kCodewordBufferSize; ++b)
            code[b] = reference[b];
        code[p] ^= 1;
        syndromes.push_back(static_cast<unsigned>(HammingSyndrome(code, k, matrix)));
    }
    return syndromes;
}

int MicroWidth(int family) { return family == 11 || family == 12 ? 2 : 3; }

std::string BitString(const unsigned char* bits, int width)
{
    std::string text;
    for (int b = width - 1; b >= 0; --b)
        text += bits[b] ? '1' : '0';
    return text;
}

std::string BitString(unsigned long long value, int width)
{
    std::string text;
    // The b < 64 test avoids shifting a 64-bit value by 64 or more, which is undefined; positions
    // above 63 print '0'.
    for (int b = width - 1; b >= 0; --b)
        text += b < 64 && (value >> b & 1) ? '1' : '0';
    return text;
}
