/*
 * Checks the stored Hsiao check matrices in three ways: against a plain restatement of the
 * column-order rule, against written-out columns and XOR widths, and against the code properties
 * themselves (distinct odd-weight columns, single-error correction and double-error detection).
 * HsiaoColumn gives columns one data bit at a time. GetHsiaoMatrix fills a buffer with one row per
 * parity bit, and HammingEncode and HammingSyndrome work on that buffer, so each code test loads
 * the matrix first. Widths with no matrix are checked to be refused without writing to any buffer.
 * The monitor tests reset the output table and open a monitor file, then read back the text the
 * calls printed into slot 0.
 */
#include "ecc_hdl/Hsiao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cstring>
#include <random>
#include <set>
#include <vector>

namespace {

// Counts only the low eight bits, which is enough here because the largest parity-bit count these
// tests expect is eight.
int Weight(unsigned value) { return static_cast<int>(std::bitset<8>(value).count()); }

// The column-order rule written out plainly, as an oracle: candidate classes
// sorted by their sets of one-bit positions, whole classes while they fit,
// then a greedy pick of the candidate on the lightest rows.
std::vector<unsigned> ReferenceColumns(int k)
{
    // r is the number of rows; rowWeight[i] counts the ones already placed in row i, and the
    // greedy pick below reads these counts as load.
    const int r = ParityBitCount(k);
    std::vector<unsigned> columns;
    std::vector<int> rowWeight(r, 0);
    // Appends a column and adds each of its bits to the count of its row.
    auto take = [&](unsigned c) {
        columns.push_back(c);
        for (int i = 0; i < r; ++i)
            rowWeight[i] += c >> i & 1;
    };
    // Tries odd weights only, from 3 up to r, and stops once k columns are held. For k=4 the one
    // weight-3 class of four rows is taken whole as 0x07, 0x0B, 0x0D, 0x0E.
    for (int w = 3; w <= r && static_cast<int>(columns.size()) < k; w += 2) {
        std::vector<std::vector<int>> sets;
        for (unsigned v = 0; v < (1u << r); ++v) {
            if (Weight(v) != w)
                continue;
            std::vector<int> positions;
            for (int i = 0; i < r; ++i)
                if (v >> i & 1)
                    positions.push_back(i);
            sets.push_back(positions);
        }
        // Sorting the position vectors orders the class by set, lowest positions first: {0,1,2}
        // before {0,1,3} before {0,2,3}.
        std::sort(sets.begin(), sets.end());
        std::vector<unsigned> cls;
        for (const auto& positions : sets) {
            unsigned v = 0;
            for (int p : positions)
                v |= 1u << p;
            cls.push_back(v);
        }
        // A class that fits in what is still needed is taken whole, in sorted order, with no
        // balancing.
        if (k - static_cast<int>(columns.size()) >= static_cast<int>(cls.size())) {
            for (unsigned c : cls)
                take(c);
            continue;
        }
        // Otherwise the rest come from this class one at a time; once k is reached, the outer
        // loop's condition ends the search as well.
        while (static_cast<int>(columns.size()) < k) {
            auto load = [&](unsigned c) {
                int sum = 0;
                for (int i = 0; i < r; ++i)
                    sum += (c >> i & 1) * rowWeight[i];
                return sum;
            };
            // min_element keeps the first of equal loads, so ties go to the earliest set. For k=5
            // the first pick is 0x07, which leaves rows 0..2 at one. Then {0,3,4}, {1,3,4} and
            // {2,3,4} all load 1, and 0x19 wins as the first of them.
            auto best = std::min_element(cls.begin(), cls.end(),
                                         [&](unsigned a, unsigned b) { return load(a) < load(b); });
            take(*best);
            // Removing the taken candidate keeps it from being picked twice.
            cls.erase(best);
        }
    }
    return columns;
}

// Reads the stored columns in data-bit order so they can be compared with the oracle or with a
// written list.
std::vector<unsigned> StoredColumns(int k)
{
    std::vector<unsigned> columns;
    for (int j = 0; j < k; ++j)
        columns.push_back(HsiaoColumn(k, j));
    return columns;
}

// Nested ascending loops already give the weight-3 values in position-set order, the same order
// the oracle sorts into.
std::vector<unsigned> WeightThreeColumns(int r)
{
    std::vector<unsigned> columns;
    for (int a = 0; a < r; ++a)
        for (int b = a + 1; b < r; ++b)
            for (int c = b + 1; c < r; ++c)
                columns.push_back(1u << a | 1u << b | 1u << c);
    return columns;
}

std::vector<unsigned> WeightFiveColumns(int r)
{
    std::vector<unsigned> columns;
    for (unsigned v = 0; v < (1u << r); ++v)
        if (Weight(v) == 5)
            columns.push_back(v);
    // Weight-5 values come out in numeric order. Re-sorting by the first differing bit puts the
    // value holding the lower position first, which for sets of equal size matches the order
    // ReferenceColumns uses.
    std::sort(columns.begin(), columns.end(), [](unsigned a, unsigned b) {
        for (int i = 0; i < 8; ++i) {  // compare the sets of positions, lowest first
            const bool ia = a >> i & 1, ib = b >> i & 1;
            if (ia != ib)
                return ia;
        }
        return false;
    });
    return columns;
}

std::vector<unsigned> Concat(std::vector<unsigned> a, const std::vector<unsigned>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(HsiaoTest, ParityBitCount)
{
    // Expected counts around each boundary: 4 up to k=4, 5 from k=5, 6 from k=12, 7 from k=27, 8
    // from k=58 through k=120, and 1 beyond that. The negative and zero widths share the k=4
    // value.
    const std::pair<int, int> cases[] = {
        {-5, 4}, {0, 4}, {4, 4}, {5, 5}, {11, 5}, {12, 6}, {26, 6},
        {27, 7}, {57, 7}, {58, 8}, {64, 8}, {120, 8}, {121, 1}, {1000, 1},
    };
    for (const auto& [k, r] : cases)
        EXPECT_EQ(ParityBitCount(k), r) << "k=" << k;
}

TEST(HsiaoTest, EveryMatrixFollowsTheColumnOrderRule)
{
    for (int k = kMinHsiaoWidth; k <= kMaxHsiaoWidth; ++k)
        EXPECT_EQ(StoredColumns(k), ReferenceColumns(k)) << "k=" << k;
}

TEST(HsiaoTest, CheckValues)
{
    const auto w3r6 = WeightThreeColumns(6);
    const auto w3r7 = WeightThreeColumns(7);
    const auto w3r8 = WeightThreeColumns(8);
    // Widths where a class ends exactly are built from the helpers. k=10 is every weight-3 column
    // of five rows. k=26 is the 20 weight-3 columns of six rows plus all six of weight 5. k=57 is
    // every odd weight of seven rows, ending with 0x7F. k=64 is the 56 weight-3 columns of eight
    // rows plus eight of weight 5.
    const struct {
        int k;
        std::vector<unsigned> columns;
    } cases[] = {
        {4, {0x07, 0x0B, 0x0D, 0x0E}},
        {9, {0x07, 0x19, 0x0E, 0x13, 0x1C, 0x0B, 0x15, 0x16, 0x0D}},
        {5, {0x07, 0x19, 0x0E, 0x13, 0x1C}},
        {10, WeightThreeColumns(5)},
        {11, {0x07, 0x0B, 0x13, 0x0D, 0x15, 0x19, 0x0E, 0x16, 0x1A, 0x1C, 0x1F}},
        {19, {0x07, 0x38, 0x0B, 0x34, 0x13, 0x2C, 0x23, 0x1C, 0x0D, 0x32,
              0x15, 0x2A, 0x25, 0x1A, 0x19, 0x26, 0x29, 0x16, 0x31}},
        {12, {0x07, 0x38, 0x0B, 0x34, 0x13, 0x2C, 0x23, 0x1C, 0x0D, 0x32, 0x15, 0x2A}},
        {26, Concat(w3r6, {0x1F, 0x2F, 0x37, 0x3B, 0x3D, 0x3E})},
        {34, {0x07, 0x38, 0x43, 0x1C, 0x61, 0x0E, 0x70, 0x0B, 0x34, 0x45, 0x1A, 0x62,
              0x0D, 0x31, 0x46, 0x58, 0x23, 0x2C, 0x51, 0x16, 0x68, 0x13, 0x4C, 0x25,
              0x2A, 0x52, 0x15, 0x29, 0x4A, 0x54, 0x26, 0x19, 0x64, 0x49}},
        {55, Concat(w3r7, {0x1F, 0x67, 0x79, 0x3E, 0x4F, 0x73, 0x7C, 0x2F, 0x57, 0x7A,
                           0x3D, 0x5B, 0x6D, 0x76, 0x37, 0x6B, 0x5D, 0x5E, 0x3B, 0x75})},
        {57, Concat(Concat(w3r7, WeightFiveColumns(7)), {0x7F})},
        {64, Concat(w3r8, {0x1F, 0xE3, 0x7C, 0x8F, 0xF1, 0x3E, 0xC7, 0xF8})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoredColumns(c.k), c.columns) << "k=" << c.k;

    // The listed order of weight 3 for eight rows begins and ends as written out.
    EXPECT_EQ(std::vector<unsigned>(w3r8.begin(), w3r8.begin() + 12),
              (std::vector<unsigned>{0x07, 0x0B, 0x13, 0x23, 0x43, 0x83, 0x0D, 0x15, 0x25, 0x45, 0x85, 0x19}));
    EXPECT_EQ(std::vector<unsigned>(w3r8.end() - 4, w3r8.end()), (std::vector<unsigned>{0x70, 0xB0, 0xD0, 0xE0}));
}

TEST(HsiaoTest, ColumnsAreDistinctWithOddWeightOfThreeOrMore)
{
    for (int k = kMinHsiaoWidth; k <= kMaxHsiaoWidth; ++k) {
        const auto columns = StoredColumns(k);
        // A set the same size as the list means no column repeats.
        EXPECT_EQ(std::set<unsigned>(columns.begin(), columns.end()).size(), columns.size()) << "k=" << k;
        // These are the widths a weight-3 class alone can fill: 10 columns of five rows, 20 of
        // six, 35 of seven. k=11, k=21..26 and k=36..57 need a weight-5 column, and k=58..64
        // exceed the 56 weight-3 columns of eight rows.
        const bool weightThreeOnly = (k <= 10) || (k >= 12 && k <= 20) || (k >= 27 && k <= 35);
        for (unsigned c : columns) {
            EXPECT_TRUE(Weight(c) >= 3 && Weight(c) % 2 == 1) << "k=" << k << " column " << c;
            // Each column fits within the r bits of its matrix.
            EXPECT_LT(c, 1u << ParityBitCount(k)) << "k=" << k;
            if (weightThreeOnly) {
                EXPECT_EQ(Weight(c), 3) << "k=" << k;
            }
        }
    }
}

TEST(HsiaoTest, XorWidths)
{
    // Holds one expected width per k, indexed from kMinHsiaoWidth; the block comments give the k
    // where each run starts, and each run restarts lower where the parity-bit count grows.
    const int widths[] = {
        /* 4 */ 3,
        /* 5..11 */ 3, 4, 5, 5, 6, 6, 7,
        /* 12..26 */ 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 12, 13, 14, 15, 15,
        /* 27..57 */ 12, 13, 13, 13, 14, 14, 15, 15, 15, 16, 17, 18, 18, 19, 20, 20,
        21, 22, 23, 23, 24, 25, 25, 26, 27, 28, 28, 29, 30, 30, 31,
        /* 58..64 */ 23, 23, 24, 25, 25, 26, 26,
    };
    HsiaoMatrixBuffer matrix;
    for (int k = kMinHsiaoWidth; k <= kMaxHsiaoWidth; ++k) {
        EXPECT_EQ(HsiaoXorWidth(k), widths[k - kMinHsiaoWidth]) << "k=" << k;
        // GetHsiaoMatrix returns the same width that HsiaoXorWidth reports for that k.
        EXPECT_EQ(GetHsiaoMatrix(matrix, k, 0), widths[k - kMinHsiaoWidth]) << "k=" << k;
    }
    // maxMaxRowOnes gives the largest width over all k, which is 31 at k=57 in the table.
    EXPECT_EQ(maxMaxRowOnes(0), 31);
}

TEST(HsiaoTest, MatrixBufferHoldsTheMatrixAndZerosElsewhere)
{
    HsiaoMatrixBuffer matrix;
    for (int k = kMinHsiaoWidth; k <= kMaxHsiaoWidth; ++k) {
        // Pre-filling with 0xAA shows that cells outside the r by k matrix are cleared rather than
        // left as they were.
        std::memset(matrix, 0xAA, sizeof matrix);
        GetHsiaoMatrix(matrix, k, 0);
        const int r = ParityBitCount(k);
        for (int i = 0; i < kMaxParityBits; ++i)
            for (int j = 0; j < kMaxHsiaoWidth; ++j) {
                // Row i holds bit i of each column, so matrix[i][j] is 1 when parity bit i depends
                // on data bit j.
                const unsigned expected = i < r && j < k ? HsiaoColumn(k, j) >> i & 1 : 0;
                ASSERT_EQ(matrix[i][j], expected) << "k=" << k << " row " << i << " column " << j;
            }
    }
}

TEST(HsiaoTest, WidthsWithoutMatrixAreRefusedWithoutTouchingBuffers)
{
    // Resets the environment and the output table so that a valid monitor handle is passed even to
    // the refused calls.
    SetOutFileEnvironment(nullptr);
    gOutFileCount = 0;
    const OutFileHandle monitor = OutFileOpen("hamming.mon", "w");
    // Takes widths out of range on both sides, plus 0 and 3; none of them has a matrix.
    for (int k : {-3, 0, 1, 3, 65, 120, 121, 5000}) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(HasHsiaoMatrix(k));
        EXPECT_EQ(HsiaoXorWidth(k), 0);
        EXPECT_EQ(HsiaoColumn(k, 0), 0u);

        HsiaoMatrixBuffer matrix;
        // The 0xAA fill shows that the refusal still zeroes the whole buffer.
        std::memset(matrix, 0xAA, sizeof matrix);
        EXPECT_EQ(GetHsiaoMatrix(matrix, k, monitor), 0);
        for (const auto& row : matrix)
            for (unsigned char b : row)
                ASSERT_EQ(b, 0);

        unsigned char data[kCodewordBufferSize] = {};
        unsigned char code[kCodewordBufferSize];
        // The 0x55 fill shows that HammingEncode returns -1 before touching the codeword.
        std::memset(code, 0x55, sizeof code);
        EXPECT_EQ(HammingEncode(0, data, code, k, matrix, 0), -1);
        for (unsigned char b : code)
            ASSERT_EQ(b, 0x55);
        EXPECT_EQ(HammingSyndrome(code, k, matrix), -1);
    }
    for (int k : {kMinHsiaoWidth, kMaxHsiaoWidth})
        EXPECT_TRUE(HasHsiaoMatrix(k));
}

// The code itself: every single-bit error is corrected (a distinct nonzero
// syndrome equal to its column) and every double-bit error is detected (a
// nonzero syndrome that matches no single error).
TEST(HsiaoTest, EveryCodeCorrectsSingleAndDetectsDoubleErrors)
{
    // A fixed seed makes the random words the same on every run.
    std::mt19937 random(12345);
    for (int k = kMinHsiaoWidth; k <= kMaxHsiaoWidth; ++k) {
        SCOPED_TRACE("k=" + std::to_string(k));
        const int r = ParityBitCount(k);
        const int n = k + r;
        HsiaoMatrixBuffer matrix;
        GetHsiaoMatrix(matrix, k, 0);

        // column holds the syndrome each codeword bit produces: the identity for the r parity bits
        // at the front, then the data columns at position r+j.
        std::vector<int> column(n);
        for (int i = 0; i < r; ++i)
            column[i] = 1 << i;
        for (int j = 0; j < k; ++j)
            column[r + j] = static_cast<int>(HsiaoColumn(k, j));
        const std::set<int> singles(column.begin(), column.end());
        // Single errors can be located only because all n syndromes are distinct and none is zero.
        ASSERT_EQ(singles.size(), static_cast<std::size_t>(n));
        ASSERT_EQ(singles.count(0), 0u);

        unsigned char data[kMaxHsiaoWidth] = {};
        unsigned char code[kCodewordBufferSize] = {};
        // Checks three words: all zeros, all ones, and random bits.
        for (int word = 0; word < 3; ++word) {
            for (int j = 0; j < k; ++j)
                data[j] = word == 0 ? 0 : word == 1 ? 1 : random() & 1;
            ASSERT_EQ(HammingEncode(0, data, code, k, matrix, 0), 0);
            if (word == 0) {
                for (int pos = 0; pos < n; ++pos)
                    ASSERT_EQ(code[pos], 0);
            }
            // The data bits follow the parity bits unchanged.
            for (int j = 0; j < k; ++j)
                ASSERT_EQ(code[r + j], data[j]);
            ASSERT_EQ(HammingSyndrome(code, k, matrix), 0);

            // Each single flip must give its own column. Each pair gives the XOR of two distinct
            // odd-weight columns, which is nonzero and of even weight, so it can equal no single
            // syndrome.
            for (int a = 0; a < n; ++a) {
                code[a] ^= 1;
                ASSERT_EQ(HammingSyndrome(code, k, matrix), column[a]) << "bit " << a;
                for (int b = a + 1; b < n; ++b) {
                    code[b] ^= 1;
                    const int s = HammingSyndrome(code, k, matrix);
                    ASSERT_NE(s, 0) << "bits " << a << "," << b;
                    ASSERT_EQ(singles.count(s), 0u) << "bits " << a << "," << b;
                    code[b] ^= 1;
                }
                // Flipping the bit back restores a valid codeword before the next position is
                // tried.
                code[a] ^= 1;
            }
        }

        // A word with one data bit set has that bit's column as its parity.
        for (int j = 0; j < k; ++j) {
            std::memset(data, 0, sizeof data);
            data[j] = 1;
            HammingEncode(0, data, code, k, matrix, 0);
            // Parity bit i sits at code[i], so this loop rebuilds the parity as an integer to
            // compare with the column.
            int parity = 0;
            for (int i = 0; i < r; ++i)
                parity |= code[i] << i;
            ASSERT_EQ(parity, column[r + j]) << "data bit " << j;
        }
    }
}

TEST(HsiaoTest, MonitorTexts)
{
    SetOutFileEnvironment(nullptr);
    gOutFileCount = 0;
    const OutFileHandle monitor = OutFileOpen("hamming.mon", "w");
    ASSERT_NE(monitor, 0);

    HsiaoMatrixBuffer matrix;
    EXPECT_EQ(GetHsiaoMatrix(matrix, 4, monitor), 3);
    // With k=4 the columns are 0x07, 0x0B, 0x0D, 0x0E. Parity bit 2 is data0^data2^data3 = 1^1^1 =
    // 1 and the other parity bits are 0, matching the trace. Bits print highest index first, and
    // the codeword prints data, then parity.
    const unsigned char data[4] = {1, 0, 1, 1};
    unsigned char code[kCodewordBufferSize] = {};
    // The last argument turns the encoder trace on; the next call passes 0 and adds nothing to the
    // text.
    EXPECT_EQ(HammingEncode(monitor, data, code, 4, matrix, 1), 0);
    EXPECT_EQ(HammingEncode(monitor, data, code, 4, matrix, 0), 0);  // no trace
    EXPECT_EQ(maxMaxRowOnes(monitor), 31);

    // Slot 0 holds everything printed in order: the matrix block, the one traced encode, and the
    // maxMaxRowOnes line.
    EXPECT_EQ(gOutFileTexts[0],
              "\nHsiao parity check matrix (no I matrix) -----------------\n"
              "Data width = 4, No of parity bits = 4\n"
              " 1  1  1  0 \n"
              " 1  1  0  1 \n"
              " 1  0  1  1 \n"
              " 0  1  1  1 \n"
              "\nMax number of 1's in a row (max XOR width)=3\n"
              "------------ Hsiao parity check matrix ends ----------\n"
              "Encoder ----------------------------------------\n"
              "dataWidth=4, parWidth=4, dataIn = \n"
              "1 1 0 1 "
              "\nHere is the relevant part of parity check matrix: \n"
              "0 1 1 1   --parity bit[0]\n"
              "1 0 1 1   --parity bit[1]\n"
              "1 1 0 1   --parity bit[2]\n"
              "1 1 1 0   --parity bit[3]\n"
              "\nParity bits = \n"
              "[0]=0 [1]=0 [2]=1 [3]=0 "
              "\nCodeword = \n"
              "1 1 0 1 0 1 0 0 "
              "\nEncoder ends -----------------------------------\n"
              "\nFunction maxMaxRowOnes shows the Max XOR width = \n"
              "  31 at User Data width of 57\n");
}

TEST(HsiaoTest, EmptyWidthStillPrintsItsBlock)
{
    SetOutFileEnvironment(nullptr);
    gOutFileCount = 0;
    const OutFileHandle monitor = OutFileOpen("hamming.mon", "w");
    HsiaoMatrixBuffer matrix;
    // k=0 has no matrix but still prints its block, with empty lines for the four rows that
    // ParityBitCount(0) gives.
    EXPECT_EQ(GetHsiaoMatrix(matrix, 0, monitor), 0);
    EXPECT_EQ(gOutFileTexts[0],
              "\nHsiao parity check matrix (no I matrix) -----------------\n"
              "Data width = 0, No of parity bits = 4\n"
              "\n\n\n\n"
              "\nMax number of 1's in a row (max XOR width)=0\n"
              "------------ Hsiao parity check matrix ends ----------\n");
}

}  // namespace
