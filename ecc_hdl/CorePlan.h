// The plan of one core: everything the encoder, decoder and golden-model
// texts are shaped by, worked out once per generation run from the record
// and the check matrix. The writers only print it.
#pragma once

#include "ecc_hdl/CodeStructure.h"
#include "ecc_hdl/EdacConfig.h"
#include "ecc_hdl/Hsiao.h"

#include <string>
#include <vector>

// Register stages inside one side's XOR trees.
struct PipelinePlan {
    int pipe1;     // tree level after which the first stage sits, -1 none
    int pipe2;     // the same for the second stage
    int syndPipe;  // decoder only: 1 when the syndrome is registered
    int delay;     // clock cycles through the side
};

// One side's wide XORs: the encoder's parity XORs or the decoder's
// syndrome XORs.
struct XorPlan {
    CodeSize size;
    int xorWidth;    // inputs of each wide XOR
    int microWidth;  // inputs of each gate of its tree
    PipelinePlan pipeline;
    std::string name;  // entity or module name, the unique name in front
    XorSlots slots;
};

// The golden model's table: row m is the codeword of m's low k bits.
struct GoldenPlan {
    CodeSize size;
    int rows;  // RAM words; none when the depth is 0 or less
    unsigned long long dataMask;                     // the low k bits
    unsigned long long parityMask[kMaxParityBits];   // row i of the matrix over the data bits
};

struct CorePlan {
    CodeSize size;
    bool vhdl;          // language of every text: LANG is exactly "vhdl"
    bool vhdlComments;  // comment style of the file headers: LANG is not "verilog"
    HsiaoMatrixBuffer matrix;
    int xorWidth;       // the encoder's; each syndrome XOR takes one input more
    XorPlan encoder;
    XorPlan decoder;
    std::vector<unsigned> errorSyndromes;  // syndrome of a single error at codeword position p
    GoldenPlan golden;
    std::string codecFileName;   // encoder and decoder
    std::string goldenFileName;  // golden model
};

// The name of a core's file: the unique name, the file's stem
// (kCodecFileStem, kGoldenFileStem) and the language's extension.
extern const char* const kCoreFileStems[2];
std::string CoreFileName(const std::string& uniqueName, const char* stem, bool vhdl);

// The plan from a filled matrix and its XOR width.
CorePlan MakeCorePlan(const EdacConfig& config, const HsiaoMatrixBuffer matrix, int xorWidth);
// The plan of the record's width, matrix included; for a width without a
// check matrix the plan has an empty matrix and prints no meaningful code.
CorePlan MakeCorePlan(const EdacConfig& config);
