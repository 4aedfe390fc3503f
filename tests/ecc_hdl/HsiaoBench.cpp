// Times loading every check matrix into its buffer and computing every XOR
// width, the work a generation run and the configuration page ask of them.
// Not a test: run it by hand.
#include "ecc_hdl/Hsiao.h"

#include <chrono>
#include <cstdio>

int main()
{
    constexpr int kRounds = 2000;
    static HsiaoMatrixBuffer matrices[kMaxHsiaoWidth + 1];
    long long checksum = 0;

    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kRounds; ++round) {
        for (int k = kMinHsiaoWidth; k <= kMaxHsiaoWidth; ++k)
            checksum += GetHsiaoMatrix(matrices[k], k, 0);
        checksum += maxMaxRowOnes(0);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;

    const double perRound = std::chrono::duration<double, std::micro>(elapsed).count() / kRounds;
    std::printf("all %d matrices loaded, XOR widths computed: %.2f us per round (checksum %lld)\n",
                kMaxHsiaoWidth - kMinHsiaoWidth + 1, perRound, checksum);
    return 0;
}
