/*
 * Turns a requested pipeline level into register positions in the encoder and decoder XOR trees,
 * and adds small sizing helpers. XorTreeLevels gives a tree's depth from its input count;
 * EncoderStages and DecoderStages bound the request and pick from the stage tables; the Pipeline
 * functions count the registers as the delay and return the field select asks for. The latency
 * functions pass them a zeroed config that carries only family and request.
 */
#include "ecc_hdl/Pipeline.h"

#include "ecc_hdl/Hsiao.h"
#include "framework/base/Utilities.h"

#include <cstring>

namespace {

struct Stages {
    int pipe1;
    int pipe2;
    int syndPipe;
};

constexpr Stages kNone = {-1, -1, 0};

// Register positions by tree depth (rows: 2 levels, 3 or 4 levels, 5 levels)
// and by request (columns). Shallower and deeper trees get no stages.
const Stages kEncoderStages[3][3] = {
    {kNone, {0, -1, 0}, {0, -1, 0}},
    {kNone, {1, -1, 0}, {1, -1, 0}},
    {kNone, {2, -1, 0}, {1, 3, 0}},
};

const Stages kDecoderStages[3][4] = {
    {kNone, {1, -1, 0}, {0, -1, 1}, {0, -1, 1}},
    {kNone, {2, -1, 0}, {1, -1, 1}, {1, -1, 1}},
    {kNone, {2, -1, 0}, {1, 3, 0}, {2, 4, 1}},
};

// Row of the stage tables for a tree depth, -1 for a depth without stages.
int DepthRow(int levels)
{
    switch (levels) {
    case 2: return 0;
    case 3:
    case 4: return 1;
    case 5: return 2;
    default: return -1;
    }
}

Stages EncoderStages(int levels, int request)
{
    const int row = DepthRow(levels);
    if (row < 0)
        return kNone;
    // Two to four levels leave room for one stage however much is asked;
    // five levels know requests 0 to 2 only.
    if (row < 2)
        request = request != 0 ? 1 : 0;
    else if (request < 0 || request > 2)
        request = 0;
    // Example: 5 levels with request 2 gives {1, 3, 0}, two registers; 3 levels with request 7 is
    // cut to 1 and gives {1, -1, 0}; 5 levels with request 9 falls back to 0 and gets no stage.
    return kEncoderStages[row][request];
}

Stages DecoderStages(int levels, int request)
{
    const int row = DepthRow(levels);
    if (row < 0 || request <= 0)
        return kNone;
    // A request of 0 or less has already returned, so column 0 of kDecoderStages is never read;
    // requests above 3 take column 3.
    return kDecoderStages[row][request > 3 ? 3 : request];
}

int Select(const Stages& s, int delay, int select, bool decoder)
{
    switch (select) {
    case 0: return delay;
    case 1: return s.pipe1;
    case 2: return s.pipe2;
    case 3: return decoder ? s.syndPipe : -1;
    default: return -1;
    }
}

EdacConfig RequestRecord(int family, int encoderRequest, int decoderRequest)
{
    EdacConfig config;
    std::memset(&config, 0, sizeof config);
    config.FAMILY = family;
    config.USER_ENC_PIPE = encoderRequest;
    config.USER_DEC_PIPE = decoderRequest;
    return config;
}

// Smallest c >= 0 with base^c >= n.
int PowerReaching(int n, int base)
{
    int c = 0;
    // reach is a long long, so multiplying past an n near INT_MAX does not overflow int; n of 1 or
    // less gives 0. Example: n = 10, base 3: reach 1, 3, 9, 27, so c = 3.
    for (long long reach = 1; reach < n; reach *= base)
        ++c;
    return c;
}

}  // namespace

// Example: 16 inputs give 4 levels for families 11 and 12 (1, 2, 4, 8, 16) and 3 for any other
// family (1, 3, 9, 27).
int XorTreeLevels(int n, int family) { return PowerReaching(n, family == 11 || family == 12 ? 2 : 3); }

int EncoderPipeline(EdacConfig config, int n, int select, int& delay)
{
    const Stages s = EncoderStages(XorTreeLevels(n, config.FAMILY), config.USER_ENC_PIPE);
    delay = (s.pipe1 >= 0) + (s.pipe2 >= 0);
    return Select(s, delay, select, false);
}

int DecoderPipeline(EdacConfig config, int n, int select, int& delay)
{
    const Stages s = DecoderStages(XorTreeLevels(n, config.FAMILY), config.USER_DEC_PIPE);
    // The syndrome register adds one more, so the decoder delay runs 0 to 3; 2 levels with request
    // 2 give {0, -1, 1}, delay 2.
    delay = (s.pipe1 >= 0) + (s.pipe2 >= 0) + (s.syndPipe > 0);
    return Select(s, delay, select, true);
}

int EncoderLatency(int family, int request, int k)
{
    if (!HasHsiaoMatrix(k))
        return 0;
    int delay = 0;
    return EncoderPipeline(RequestRecord(family, request, 0), HsiaoXorWidth(k), 0, delay);
}

int DecoderLatency(int family, int request, int k)
{
    if (!HasHsiaoMatrix(k))
        return 0;
    int delay = 0;
    // The syndrome XOR also takes the stored parity bit.
    return DecoderPipeline(RequestRecord(family, 0, request), HsiaoXorWidth(k) + 1, 0, delay);
}

int CodedWidth(int k) { return k + ParityBitCount(k); }

namespace {

struct BlockShape {
    int words;
    int bits;
};

const BlockShape kWideBlocks[] = {{512, 32}, {1024, 16}, {2048, 8}, {4096, 4}, {8192, 2}, {16384, 1}};
const BlockShape kNarrowBlocks[] = {{512, 8}, {1024, 4}, {2048, 2}, {4096, 1}};

}  // namespace

int RamBlockCount(int family, int k, int depth, bool)
{
    if (k < 1 || depth < 1)
        return 0;
    const int w = CodedWidth(k);
    // Any shape needs at most depth * w blocks, less than this start, so best always ends at some
    // shape's count.
    long long best = static_cast<long long>(depth + 1) * (w + 1);
    auto consider = [&](const BlockShape& shape) {
        const long long blocks = static_cast<long long>(CeilDiv(depth, shape.words)) * CeilDiv(w, shape.bits);
        if (blocks < best)
            best = blocks;
    };
    // Example, coded width 39 and depth 1000 on the narrow list: 512x8 needs 2 * 5 = 10, 1024x4
    // needs 1 * 10 = 10, 2048x2 needs 20, 4096x1 needs 39, so 10 is returned.
    if (family == 18 || family == 19)
        for (const BlockShape& shape : kWideBlocks)
            consider(shape);
    else
        for (const BlockShape& shape : kNarrowBlocks)
            consider(shape);
    return static_cast<int>(best);
}

int ParseTrueFalse(const char* text)
{
    // The match is exact and case-sensitive.
    if (std::strcmp(text, "true") == 0)
        return 1;
    if (std::strcmp(text, "false") == 0)
        return 0;
    return -1;
}

int CeilLog2(int n) { return PowerReaching(n, 2); }
