// Pipeline positions and latencies of the encoder and decoder XOR trees,
// and the core arithmetic the configuration page shows.
#pragma once

#include "ecc_hdl/EdacConfig.h"

// Levels of a tree of n inputs: two-input gates for families 11 and 12,
// three-input gates for every other family.
int XorTreeLevels(int n, int family);

// select 0: the delay in clock cycles; 1: PIPE1; 2: PIPE2 (-1 = no stage);
// any other select: -1. The delay is written to `delay` in every case.
int EncoderPipeline(EdacConfig config, int n, int select, int& delay);
// As EncoderPipeline, with select 3: SYND_PIPE (1 = register on the syndrome).
int DecoderPipeline(EdacConfig config, int n, int select, int& delay);

// Delays for data width k under a family and a request; 0 for a width
// without a check matrix.
int EncoderLatency(int family, int request, int k);
int DecoderLatency(int family, int request, int k);

int CodedWidth(int k);

// Estimate of the RAM blocks that hold `depth` words of CodedWidth(k) bits.
int RamBlockCount(int family, int k, int depth, bool unused);

// 1 for "true", 0 for "false", -1 for anything else.
int ParseTrueFalse(const char* text);

// Smallest c >= 0 with 2^c >= n.
int CeilLog2(int n);
