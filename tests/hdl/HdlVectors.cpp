// Stimulus and expected responses for the simulation benches of one core
// configuration, computed in software so that the benches never take an
// expectation from the generated HDL:
//
//   hdl_vectors K FAMILY ENC_REQUEST DEC_REQUEST RAM_DEPTH SEED DIR
//
// writes into DIR
//   params.sh  the parameter values the core's top level would bind
//              (parity bits, pipeline positions and delays), as shell
//              assignments;
//   enc.vec    "message codeword" per line;
//   dec.vec    "received corrected errFlag correctable" per line: the clean
//              codeword, every single-bit error and every double-bit error;
//   gold.vec   "m codeword" for m = 0 .. RAM_DEPTH-1, the golden model's rows.
// Bit strings are written most significant bit first. The same arguments
// always give the same files.
#include "ecc_hdl/EdacConfig.h"
#include "ecc_hdl/Hsiao.h"
#include "ecc_hdl/Pipeline.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Data words up to this width are all encoded; wider ones are sampled.
constexpr int kExhaustiveDataWidth = 10;
// Up to this width every data word meets every single and double error;
// wider ones give each error pattern to the next word of the list.
constexpr int kExhaustiveErrorWidth = 6;
constexpr int kRandomWords = 512;

typedef std::vector<unsigned char> Bits;   // one 0/1 byte per position, LSB first

// splitmix64: small, seedable and the same on every platform.
struct Random {
    std::uint64_t state;
    std::uint64_t Next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};

Bits WordBits(std::uint64_t word, int k)
{
    Bits bits(k);
    for (int j = 0; j < k; ++j)
        bits[j] = (word >> j) & 1;
    return bits;
}

std::string Text(const Bits& bits)
{
    std::string text;
    for (std::size_t i = bits.size(); i-- > 0;)
        text += bits[i] ? '1' : '0';
    return text;
}

std::vector<std::uint64_t> DataWords(int k, Random& random)
{
    const std::uint64_t mask = k == 64 ? ~0ull : (1ull << k) - 1;
    std::vector<std::uint64_t> words;
    if (k <= kExhaustiveDataWidth) {
        for (std::uint64_t w = 0; w <= mask; ++w)
            words.push_back(w);
        return words;
    }
    // Words that stress single columns and whole rows of the check matrix.
    words.push_back(0);
    words.push_back(mask);
    words.push_back(0x5555555555555555ull & mask);
    words.push_back(0xAAAAAAAAAAAAAAAAull & mask);
    for (int j = 0; j < k; ++j) {
        words.push_back(1ull << j);
        words.push_back(mask ^ (1ull << j));
    }
    for (int i = 0; i < kRandomWords; ++i)
        words.push_back(random.Next() & mask);
    return words;
}

FILE* OpenOut(const std::string& dir, const char* name)
{
    const std::string path = dir + "/" + name;
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        std::fprintf(stderr, "hdl_vectors: cannot write %s\n", path.c_str());
        std::exit(1);
    }
    return file;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 8) {
        std::fprintf(stderr, "usage: hdl_vectors K FAMILY ENC_REQUEST DEC_REQUEST RAM_DEPTH SEED DIR\n");
        return 2;
    }
    const int k = std::atoi(argv[1]);
    const int family = std::atoi(argv[2]);
    const int encRequest = std::atoi(argv[3]);
    const int decRequest = std::atoi(argv[4]);
    const int ramDepth = std::atoi(argv[5]);
    Random random{std::strtoull(argv[6], nullptr, 10) * 1000003ull + static_cast<std::uint64_t>(k)};
    const std::string dir = argv[7];
    if (!HasHsiaoMatrix(k)) {
        std::fprintf(stderr, "hdl_vectors: no check matrix for width %d\n", k);
        return 2;
    }

    HsiaoMatrixBuffer matrix;
    const int xorWidth = GetHsiaoMatrix(matrix, k, 0);
    const int r = ParityBitCount(k);
    const int n = k + r;

    auto encode = [&](std::uint64_t word) {
        unsigned char code[kCodewordBufferSize] = {};
        HammingEncode(0, WordBits(word, k).data(), code, k, matrix, 0);
        return Bits(code, code + n);
    };

    EdacConfig config;
    std::memset(&config, 0, sizeof config);
    config.FAMILY = family;
    config.USER_ENC_PIPE = encRequest;
    config.USER_DEC_PIPE = decRequest;
    int encDelay = 0;
    int decDelay = 0;
    const int encPipe1 = EncoderPipeline(config, xorWidth, 1, encDelay);
    const int encPipe2 = EncoderPipeline(config, xorWidth, 2, encDelay);
    const int decPipe1 = DecoderPipeline(config, xorWidth + 1, 1, decDelay);
    const int decPipe2 = DecoderPipeline(config, xorWidth + 1, 2, decDelay);
    const int syndPipe = DecoderPipeline(config, xorWidth + 1, 3, decDelay);

    FILE* params = OpenOut(dir, "params.sh");
    std::fprintf(params,
                 "PAR_WIDTH=%d\nCODE_WIDTH=%d\nENC_PIPE1=%d\nENC_PIPE2=%d\nENC_DLY=%d\n"
                 "DEC_PIPE1=%d\nDEC_PIPE2=%d\nDEC_SYND=%d\nDEC_DLY=%d\n",
                 r, n, encPipe1, encPipe2, encDelay, decPipe1, decPipe2, syndPipe, decDelay);
    std::fclose(params);

    const std::vector<std::uint64_t> words = DataWords(k, random);

    FILE* enc = OpenOut(dir, "enc.vec");
    for (std::uint64_t word : words)
        std::fprintf(enc, "%s %s\n", Text(WordBits(word, k)).c_str(), Text(encode(word)).c_str());
    std::fclose(enc);

    // Error patterns as lists of flipped positions; none is the clean word.
    std::vector<std::vector<int>> patterns = {{}};
    for (int p = 0; p < n; ++p)
        patterns.push_back({p});
    for (int p = 0; p < n; ++p)
        for (int q = p + 1; q < n; ++q)
            patterns.push_back({p, q});

    // Consecutive rows differ in both the word and the error pattern (and so
    // the syndrome), so a data path or a syndrome path that is a cycle early
    // or late cannot match its neighbour's expectation. In the exhaustive
    // case round o pairs pattern i with word o + i, which covers every pair.
    FILE* dec = OpenOut(dir, "dec.vec");
    const std::size_t rounds = k <= kExhaustiveErrorWidth ? words.size() : 1;
    for (std::size_t o = 0; o < rounds; ++o) {
        for (std::size_t i = 0; i < patterns.size(); ++i) {
            const std::vector<int>& flips = patterns[i];
            const Bits clean = encode(words[(o + i) % words.size()]);
            Bits received = clean;
            for (int p : flips)
                received[p] ^= 1;
            // A single error is repaired and correctable; a double error is
            // detected and passed through untouched.
            const bool single = flips.size() == 1;
            std::fprintf(dec, "%s %s %d %d\n", Text(received).c_str(), Text(single ? clean : received).c_str(),
                         flips.empty() ? 0 : 1, single ? 1 : 0);
        }
    }
    std::fclose(dec);

    FILE* gold = OpenOut(dir, "gold.vec");
    for (int m = 0; m < ramDepth; ++m)
        std::fprintf(gold, "%d %s\n", m, Text(encode(static_cast<std::uint64_t>(m))).c_str());
    std::fclose(gold);
    return 0;
}
