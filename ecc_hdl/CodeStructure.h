// The structure of one code, computed once as plain data and printed by the
// VHDL and Verilog writers of the emitters: which bit feeds each slot of each
// wide XOR, and which syndrome points at each codeword position.
#pragma once

#include "ecc_hdl/Hsiao.h"

#include <string>
#include <vector>

// A slot fed by a constant zero.
constexpr int kZeroSlot = -1;

// Sizes of the code of data width k.
struct CodeSize {
    int k;  // data bits
    int r;  // parity bits
    int n;  // codeword bits
};
CodeSize CodeSizeOf(int k);

// Inputs of the wide XORs, one row per parity (or syndrome) bit, one entry per
// slot: a source bit index or kZeroSlot.
typedef std::vector<std::vector<int>> XorSlots;

// Encoder: slot s of XOR i takes message bit j, data bits walked from the top,
// zeros after them up to `xorWidth` slots.
XorSlots ParityInputSlots(const HsiaoMatrixBuffer matrix, int k, int xorWidth);

// Decoder: the same walk over codeword positions r + j, zeros up to the last
// slot, which takes the stored parity bit i (codeword position i).
XorSlots SyndromeInputSlots(const HsiaoMatrixBuffer matrix, int k, int xorWidth);

// Syndrome of a single error at each codeword position 0..n-1, found by
// flipping that bit of an encoded reference word.
std::vector<unsigned> ErrorPositionSyndromes(const HsiaoMatrixBuffer matrix, int k);

// Inputs of one gate of the XOR trees: 2 for families 11 and 12, else 3.
int MicroWidth(int family);

// "width" characters '0'/'1' of `bits`, highest position first.
std::string BitString(const unsigned char* bits, int width);
// As BitString for a number: bit i of `value` at position i.
std::string BitString(unsigned long long value, int width);
