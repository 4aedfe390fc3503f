// Mutated descriptions through the reader and the generator: whatever the
// input, loading and reading end, and the reader's lists stay consistent.
// The run is seeded, so a failure repeats; build with
// -fsanitize=address,undefined to have memory and arithmetic faults caught.
#include "codegen/GenInterface.h"
#include "codegen/Yaml.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Mutate(const std::string& seed, std::mt19937& random)
{
    std::string text = seed;
    auto pick = [&random](std::size_t size) {
        return size == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
    };
    const int edits = std::uniform_int_distribution<int>(1, 8)(random);
    for (int e = 0; e < edits; ++e) {
        switch (std::uniform_int_distribution<int>(0, 7)(random)) {
        case 0:  // truncate
            text.resize(pick(text.size() + 1));
            break;
        case 1:  // a random byte anywhere, 0 and high bytes included
            text.insert(pick(text.size() + 1), 1, static_cast<char>(random() & 0xFF));
            break;
        case 2:  // overwrite a byte
            if (!text.empty())
                text[pick(text.size())] = static_cast<char>(random() & 0xFF);
            break;
        case 3:  // a deep indent
            text.insert(pick(text.size() + 1), "\n" + std::string(pick(200), ' ') + "x");
            break;
        case 4: {  // a staircase beyond the level limit
            std::string stairs;
            for (int i = 0; i < 70; ++i)
                stairs += "\n" + std::string(i, ' ') + "Col: 3";
            text.insert(pick(text.size() + 1), stairs);
            break;
        }
        case 5: {  // repeat a slice
            const std::size_t from = pick(text.size() + 1);
            const std::size_t length = pick(text.size() - from + 1);
            text.insert(pick(text.size() + 1), text.substr(from, length));
            break;
        }
        case 6: {  // drop a slice
            const std::size_t from = pick(text.size() + 1);
            text.erase(from, pick(text.size() - from + 1));
            break;
        }
        case 7: {  // line ends and key words where they do not belong
            static const char* const kPieces[] = {"\r\n", "\r", "\n\n", "- ", "-", "Col:", "case", "NOBOX",
                                                  "Default:", "Cond: A=", "Cond: =,,", "'", "..", "%n%s",
                                                  "Col: -2147483648", "Col: 99999999999", "\t"};
            text.insert(pick(text.size() + 1), kPieces[pick(sizeof kPieces / sizeof kPieces[0])]);
            break;
        }
        }
    }
    return text;
}

TEST(DescriptionFuzzTest, NoInputCrashesOrHangsTheReaderOrTheGenerator)
{
    const std::vector<std::string> seeds = {
        ReadWholeFile(CODEGEN_CORE_DESCRIPTION),
        ReadWholeFile(CODEGEN_EVERY_KIND_DESCRIPTION),
    };
    for (const std::string& seed : seeds)
        ASSERT_GT(seed.size(), 100u);

    std::mt19937 random(20240611);
    int loaded = 0;
    for (int round = 0; round < 20000; ++round) {
        const std::string text = Mutate(seeds[round % seeds.size()], random);
        Yaml reader;
        const bool ok = reader.LoadText(text);
        loaded += ok;
        ASSERT_EQ(reader.mLines.size(), reader.mLevels.size());
        for (int level : reader.mLevels)
            ASSERT_TRUE(level >= 0 && level < Yaml::kMaxLevels);
        // The generator refuses a failed load, but reading what was kept
        // must still end.
        reader.Rewind();
        GenInterface generator;
        generator.Read(reader);
        // Reads stop at the end of the lines (the title line aside).
        EXPECT_LE(reader.miCursor, std::max(1, reader.LineCount()));
    }
    // The mutations still leave descriptions that load.
    EXPECT_GT(loaded, 2000);
}

}  // namespace
