// Timing of whole generation runs; built with the tests, not run by ctest.
//
//   emitter_bench [rounds]
//
// Prints, per scenario, the fastest and the median of the rounds: every
// width in both languages at the default depth, and the widest code at the
// largest depth the configuration page accepts (the golden model then holds
// one row per word, hundreds of megabytes).
#include "ecc_hdl/EdacConfig.h"
#include "ecc_hdl/Emitters.h"
#include "ecc_hdl/OutFile.h"
#include "support/TempDir.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

class BenchEnvironment : public OutFileEnvironment {
public:
    explicit BenchEnvironment(std::string folder) : mFolder(std::move(folder)) {}
    std::string Param(const std::string& key) override { return key == "WorkDirectory" ? mFolder : std::string(); }

private:
    std::string mFolder;
};

bool Generate(int k, const char* lang, int depth)
{
    SetConfigDefaults();
    gEdacConfig.DAT_WIDTH = k;
    gEdacConfig.RAM_DEPTH = depth;
    SetConfigText(gEdacConfig.LANG, lang);
    gOutFileCount = 0;
    return generate_rtl() == 0;
}

void Time(const char* label, int rounds, const std::function<bool()>& run)
{
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!run()) {
            std::fprintf(stderr, "%s: generation failed\n", label);
            std::exit(1);
        }
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-48s min %9.1f ms   median %9.1f ms   (%d rounds)\n", label, ms.front(), ms[ms.size() / 2], rounds);
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    TempDir dir;
    BenchEnvironment environment(dir.Path() + "/");
    SetOutFileEnvironment(&environment);

    Time("61 widths x 2 languages, depth 256", rounds, [] {
        for (int k = 4; k <= 64; ++k)
            for (const char* lang : {"vhdl", "verilog"})
                if (!Generate(k, lang, 256))
                    return false;
        return true;
    });
    Time("k = 64, VHDL, depth 131072", rounds, [] { return Generate(64, "vhdl", 131072); });
    Time("k = 64, VHDL, depth 2437120", rounds, [] { return Generate(64, "vhdl", 2437120); });
    Time("k = 64, Verilog, depth 2437120", rounds, [] { return Generate(64, "verilog", 2437120); });
    return 0;
}
