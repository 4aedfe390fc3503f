/*
 * Checks the arithmetic that places pipeline registers in the encoder and decoder XOR trees, along
 * with the small helpers around it: code width, RAM block count, ceiling log2 and the true/false
 * parser. Every test is table driven, so each row holds inputs and the expected result, and a
 * failure prints that row. Record builds a zeroed configuration that carries only a family and the
 * two pipeline requests. PositionsOf asks a calculator for every select it knows, so one row can
 * compare a whole placement at once. Inputs of 2^levels bits are used, so a row names a tree depth
 * rather than a width.
 */
#include "ecc_hdl/Pipeline.h"

#include "ecc_hdl/Hsiao.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// memset zeroes every field first, so a calculator sees zero for everything except the family and
// the two requests and cannot pick up values left by another test.
EdacConfig Record(int family, int encoderRequest, int decoderRequest)
{
    EdacConfig config;
    std::memset(&config, 0, sizeof config);
    config.FAMILY = family;
    config.USER_ENC_PIPE = encoderRequest;
    config.USER_DEC_PIPE = decoderRequest;
    return config;
}

// Inputs whose two-input tree has the given number of levels (family 12).
int InputsForLevels(int levels) { return levels == 0 ? 1 : 1 << levels; }

// The rows show families 11 and 12 building two-input trees and families 14, 19 and 27 building
// three-input ones. For example, n = 5 needs 3 levels with two inputs, and n = 10 needs 3 levels
// with three inputs because 3^2 = 9 falls one short. Widths of 1 or less, including 0 and -1, give
// 0 levels.
TEST(PipelineTest, TreeLevels)
{
    const struct {
        int n, family, levels;
    } cases[] = {
        {-1, 12, 0}, {0, 12, 0}, {1, 12, 0}, {2, 12, 1}, {3, 12, 2}, {4, 12, 2}, {5, 12, 3},
        {26, 11, 5}, {32, 12, 5}, {33, 12, 6},
        {1, 19, 0}, {2, 19, 1}, {3, 19, 1}, {4, 19, 2}, {9, 19, 2}, {10, 19, 3}, {27, 14, 3}, {28, 27, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XorTreeLevels(c.n, c.family), c.levels) << "n=" << c.n << " family " << c.family;
}

// For each data width k with a stored matrix, the encoder tree is HsiaoXorWidth(k) wide and the
// decoder tree is one input wider, so at a boundary the decoder can need one more level. For k = 4
// or 5 the three-input encoder tree has 1 level while the decoder's has 2. Families 11 and 12 give
// two-input depths here, and families 19 and 22 give three-input ones.
TEST(PipelineTest, TreeLevelsOfTheStoredMatrices)
{
    const struct {
        int from, to, encoder2, encoder3, decoder2, decoder3;
    } ranges[] = {
        {4, 5, 2, 1, 2, 2},   {6, 6, 2, 2, 3, 2},   {7, 14, 3, 2, 3, 2},  {15, 16, 3, 2, 4, 2},
        {17, 18, 4, 2, 4, 3}, {19, 35, 4, 3, 4, 3}, {36, 36, 4, 3, 5, 3}, {37, 50, 5, 3, 5, 3},
        {51, 51, 5, 3, 5, 4}, {52, 57, 5, 4, 5, 4}, {58, 64, 5, 3, 5, 3},
    };
    for (const auto& r : ranges)
        for (int k = r.from; k <= r.to; ++k) {
            SCOPED_TRACE("k=" + std::to_string(k));
            EXPECT_EQ(XorTreeLevels(HsiaoXorWidth(k), 12), r.encoder2);
            EXPECT_EQ(XorTreeLevels(HsiaoXorWidth(k), 19), r.encoder3);
            EXPECT_EQ(XorTreeLevels(HsiaoXorWidth(k) + 1, 11), r.decoder2);
            EXPECT_EQ(XorTreeLevels(HsiaoXorWidth(k) + 1, 22), r.decoder3);
        }
}

// Holds what PositionsOf gathers: the two tree register positions, where -1 means no register, the
// decoder's syndrome stage, and the delay, which in every expected row equals the number of stages
// placed.
struct Positions {
    int pipe1, pipe2, synd, delay;
    bool operator==(const Positions& o) const
    {
        return pipe1 == o.pipe1 && pipe2 == o.pipe2 && synd == o.synd && delay == o.delay;
    }
};

// Lets gtest print a Positions in a failure message as its four numbers.
std::ostream& operator<<(std::ostream& out, const Positions& p)
{
    return out << "{" << p.pipe1 << "," << p.pipe2 << "," << p.synd << " delay " << p.delay << "}";
}

using Calculator = int (*)(EdacConfig, int, int, int&);

// Every position a calculator reports for a tree of the given depth; the
// delay must come back through the out argument for every select.
Positions PositionsOf(Calculator calculator, const EdacConfig& config, int levels, bool hasSyndromeStage)
{
    const int n = InputsForLevels(levels);
    Positions p{};
    // Seeding -7 makes a calculator that never writes its out argument fail the check below.
    int delay = -7;
    // Select 0 returns the delay, selects 1 and 2 return the two tree register positions, and
    // select 3 returns the syndrome stage. The out argument is passed on every call because it
    // must be filled whatever the select.
    p.delay = calculator(config, n, 0, delay);
    EXPECT_EQ(delay, p.delay);
    p.pipe1 = calculator(config, n, 1, delay);
    p.pipe2 = calculator(config, n, 2, delay);
    // The encoder has no syndrome stage, so its select 3 is never asked and synd stays 0 to match
    // the expected rows.
    p.synd = hasSyndromeStage ? calculator(config, n, 3, delay) : 0;
    return p;
}

Positions EncoderPositions(int levels, int request)
{
    return PositionsOf(EncoderPipeline, Record(12, request, 0), levels, false);
}

Positions DecoderPositions(int levels, int request)
{
    return PositionsOf(DecoderPipeline, Record(12, 0, request), levels, true);
}

// No register anywhere and no delay. This is the expected result for a request of 0 and for trees
// of fewer than 2 or more than 5 levels.
constexpr Positions kNone = {-1, -1, 0, 0};

// At 2 to 4 levels, any nonzero request gives one register after level (levels - 1) / 2 (that is
// 0, 1, 1) and a delay of 1. Only at 5 levels does a request of 2 split the tree, with registers
// after levels 1 and 3 and a delay of 2; a request of 3 or more there yields kNone.
TEST(PipelineTest, EncoderPositions)
{
    const struct {
        int levels, request;
        Positions expected;
    } cases[] = {
        {0, 2, kNone}, {1, 1, kNone}, {6, 1, kNone}, {7, 2, kNone},
        {2, 0, kNone}, {2, 1, {0, -1, 0, 1}}, {2, 2, {0, -1, 0, 1}}, {2, 7, {0, -1, 0, 1}},
        {3, 0, kNone}, {3, 1, {1, -1, 0, 1}}, {3, 2, {1, -1, 0, 1}}, {4, 2, {1, -1, 0, 1}},
        {5, 0, kNone}, {5, 1, {2, -1, 0, 1}}, {5, 2, {1, 3, 0, 2}}, {5, 3, kNone}, {5, 9, kNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncoderPositions(c.levels, c.request), c.expected) << "L=" << c.levels << " p=" << c.request;
}

// A decoder request of 1 puts one register in the tree. From request 2 the syndrome stage is also
// used, except at 5 levels, where request 2 takes two tree registers instead. At 5 levels, request
// 3 gives registers after levels 2 and 4 plus the syndrome stage with delay 3, and request 8 gives
// the same.
TEST(PipelineTest, DecoderPositions)
{
    const struct {
        int levels, request;
        Positions expected;
    } cases[] = {
        {0, 3, kNone}, {1, 3, kNone}, {6, 3, kNone},
        {2, 0, kNone}, {2, 1, {1, -1, 0, 1}}, {2, 2, {0, -1, 1, 2}}, {2, 3, {0, -1, 1, 2}},
        {3, 1, {2, -1, 0, 1}}, {3, 2, {1, -1, 1, 2}}, {4, 3, {1, -1, 1, 2}},
        {5, 0, kNone}, {5, 1, {2, -1, 0, 1}}, {5, 2, {1, 3, 0, 2}}, {5, 3, {2, 4, 1, 3}}, {5, 8, {2, 4, 1, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecoderPositions(c.levels, c.request), c.expected) << "L=" << c.levels << " p=" << c.request;
}

// A select outside 0 to 2 for the encoder, or outside 0 to 3 for the decoder, returns -1 but still
// writes the delay. Width 26 is a 5-level two-input tree, so encoder request 2 reports delay 2;
// width 20 likewise gives decoder request 3 a delay of 3.
TEST(PipelineTest, UnknownSelectStillReportsTheDelay)
{
    int delay = -7;
    EXPECT_EQ(EncoderPipeline(Record(12, 2, 0), 26, 4, delay), -1);
    EXPECT_EQ(delay, 2);
    EXPECT_EQ(EncoderPipeline(Record(12, 2, 0), 26, 3, delay), -1);
    delay = -7;
    EXPECT_EQ(DecoderPipeline(Record(12, 0, 3), 20, 4, delay), -1);
    EXPECT_EQ(delay, 3);
    EXPECT_EQ(DecoderPipeline(Record(12, 0, 3), 20, -1, delay), -1);
}

// Latency follows the family's tree shape. At k = 40 a request of 2 costs family 12 two stages but
// family 19 only one. At k = 4 family 19 gets no register from a request of 1, while family 11
// gets one.
TEST(PipelineTest, Latencies)
{
    const struct {
        bool decoder;
        int family, request, k, latency;
    } cases[] = {
        {false, 12, 2, 64, 2}, {false, 12, 2, 40, 2}, {false, 19, 2, 40, 1}, {false, 19, 1, 4, 0},
        {false, 11, 1, 4, 1},  {false, 12, 0, 64, 0},
        {true, 12, 3, 40, 3},  {true, 19, 3, 40, 2},  {true, 11, 1, 4, 1},   {true, 22, 2, 51, 2},
        {true, 12, 0, 64, 0},
    };
    for (const auto& c : cases) {
        const int latency = c.decoder ? DecoderLatency(c.family, c.request, c.k)
                                      : EncoderLatency(c.family, c.request, c.k);
        EXPECT_EQ(latency, c.latency) << (c.decoder ? "decoder" : "encoder") << " family " << c.family
                                      << " request " << c.request << " k=" << c.k;
    }
}

// Widths with no stored matrix (negative, zero, below 4 or above 64) give latency 0 for every
// family and request.
TEST(PipelineTest, LatencyOfWidthsWithoutMatrixIsZero)
{
    for (int family : {11, 12, 19, 27})
        for (int request = 0; request <= 3; ++request)
            for (int k : {-1, 0, 3, 65, 121}) {
                EXPECT_EQ(EncoderLatency(family, request, k), 0);
                EXPECT_EQ(DecoderLatency(family, request, k), 0);
            }
}

// CodedWidth(k) is the width of the stored word: 8 data bits become 13 and 64 become 72.
TEST(PipelineTest, CodedWidth)
{
    const std::pair<int, int> cases[] = {{4, 8}, {8, 13}, {11, 16}, {12, 18}, {57, 64}, {64, 72}, {121, 122}};
    for (const auto& [k, n] : cases)
        EXPECT_EQ(CodedWidth(k), n) << "k=" << k;
}

// Family 19 needs fewer blocks than family 12 for the same word: 8 bits by 256 take 1 block
// against 2, and 64 bits by 16384 take 72 against 288. A zero or negative width, or a zero depth,
// gives 0.
TEST(PipelineTest, RamBlockCount)
{
    const struct {
        int family, k, depth, blocks;
    } cases[] = {
        {19, 8, 256, 1},     {12, 8, 256, 2},       {18, 8, 256, 1},      {19, 64, 16384, 72},
        {12, 64, 16384, 288}, {12, 0, 256, 0},      {12, 8, 0, 0},        {19, -1, 256, 0},
        {19, 4, 16384, 8},   {12, 4, 4096, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RamBlockCount(c.family, c.k, c.depth, false), c.blocks)
            << "family " << c.family << " k=" << c.k << " depth " << c.depth;
        // The last argument changes no row's count.
        EXPECT_EQ(RamBlockCount(c.family, c.k, c.depth, true), c.blocks);
    }
}

// CeilLog2(n) is the smallest c with 2^c >= n. Any n of 1 or less gives 0, and 2147483647 gives 31
// without overflowing.
TEST(PipelineTest, CeilLog2)
{
    const std::pair<int, int> cases[] = {{-4, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 2}, {256, 8}, {257, 9},
                                         {1 << 30, 30}, {(1 << 30) + 1, 31}, {2147483647, 31}};
    for (const auto& [n, c] : cases)
        EXPECT_EQ(CeilLog2(n), c) << "n=" << n;
}

// Only the exact lowercase words count. Case variants, a trailing blank, the empty string or a
// digit all return -1.
TEST(PipelineTest, ParseTrueFalse)
{
    const std::pair<const char*, int> cases[] = {
        {"true", 1}, {"false", 0}, {"True", -1}, {"FALSE", -1}, {"", -1}, {"true ", -1}, {"1", -1},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseTrueFalse(text), value) << '"' << text << '"';
}

}  // namespace
