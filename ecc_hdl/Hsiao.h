// Hsiao SEC-DED check matrices for 4 to 64 data bits, and the software
// encoder and syndrome that work on them.
//
// A matrix travels as a buffer of 8 rows by 64 columns of 0/1 bytes: row i
// is parity bit i, column j is data bit j; unused rows and columns are 0.
// Codeword positions 0..r-1 hold the parity bits, r..r+k-1 the data bits.
#pragma once

#include "ecc_hdl/OutFile.h"

// The data widths the core can be built for: the core rules, the
// generation's refusal and the emitted generics take them from here. The
// page description states the range again as its own data; a test holds
// the two equal.
constexpr int kMinHsiaoWidth = 4;
constexpr int kMaxHsiaoWidth = 64;
constexpr int kMaxParityBits = 8;
constexpr int kCodewordBufferSize = kMaxParityBits + kMaxHsiaoWidth;

typedef unsigned char HsiaoMatrixBuffer[kMaxParityBits][kMaxHsiaoWidth];

// Parity bits r for k data bits: 4 up to k = 4, then 5, 6, 7, 8 up to
// k = 11, 26, 57, 120; 1 (with a console message) beyond.
int ParityBitCount(int k);

// True for the widths that have a check matrix (4 to 64). The emitters and
// the software codec refuse every other width before writing anything.
bool HasHsiaoMatrix(int k);

// Column j of the matrix of width k as an r-bit number (bit i = row i);
// 0 for a width without a matrix or a column past the width.
unsigned HsiaoColumn(int k, int j);

// Largest row weight of the matrix of width k (the widest parity XOR);
// 0 for a width without a matrix.
int HsiaoXorWidth(int k);

// Fills the buffer with the matrix of width k, everything else 0, and
// returns its XOR width; prints the matrix block to a nonzero monitor.
int GetHsiaoMatrix(HsiaoMatrixBuffer matrix, int k, OutFileHandle monitor);
// The matrix block GetHsiaoMatrix prints, for a matrix filled before.
void PrintHsiaoMatrix(OutFileHandle monitor, const HsiaoMatrixBuffer matrix, int k, int xorWidth);

// Largest XOR width over all widths; prints it with its width to the monitor.
int maxMaxRowOnes(OutFileHandle monitor);

// Encodes k data bits (one 0/1 byte each) into the codeword buffer; with a
// nonzero trace flag prints the encoder trace. Returns 0, or -1 without
// touching the codeword for a width without a matrix.
int HammingEncode(OutFileHandle monitor, const unsigned char* data, unsigned char code[kCodewordBufferSize], int k,
                  const HsiaoMatrixBuffer matrix, int trace);

// Syndrome of a codeword: 0 for a valid one, the column of the flipped bit
// for a single error; -1 for a width without a matrix.
int HammingSyndrome(const unsigned char code[kCodewordBufferSize], int k, const HsiaoMatrixBuffer matrix);
