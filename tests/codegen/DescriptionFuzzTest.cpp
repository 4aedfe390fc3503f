// Mutated descriptions through the reader and the generator: whatever the
// input, loading and reading end, and the reader's lists stay consistent; a
// refusal names a line of the description, and a sample of what is not
// refused is compiled. The run is seeded, so a failure repeats; build with
// -fsanitize=address,undefined to have memory and arithmetic faults caught.
#include "codegen/GenInterface.h"
#include "codegen/Yaml.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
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

const int kRounds = 20000;

// Every mutation of the seeded run, in order, with its round.
template <typename Visit>
void ForEachMutation(Visit visit)
{
    const std::vector<std::string> seeds = {
        ReadWholeFile(CODEGEN_CORE_DESCRIPTION),
        ReadWholeFile(CODEGEN_EVERY_KIND_DESCRIPTION),
    };
    for (const std::string& seed : seeds)
        ASSERT_GT(seed.size(), 100u);
    std::mt19937 random(20240611);
    for (int round = 0; round < kRounds; ++round)
        visit(round, Mutate(seeds[round % seeds.size()], random));
}

int LinesOf(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1; }

TEST(DescriptionFuzzTest, NoInputCrashesOrHangsTheReaderOrTheGenerator)
{
    int loaded = 0;
    ForEachMutation([&loaded](int, const std::string& text) {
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
        // A refusal points into the description.
        if (ok && !generator.Refusal().empty()) {
            EXPECT_GE(generator.RefusalLine(), 1) << generator.Refusal();
            EXPECT_LE(generator.RefusalLine(), LinesOf(text)) << generator.Refusal();
        }
    });
    // The mutations still leave descriptions that load.
    EXPECT_GT(loaded, 2000);
}

// Runs a program, its output kept in `output`; its exit code, or -1.
int RunProgram(const std::vector<std::string>& args, const std::string& output)
{
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// A sample of the same mutations, through the whole generator: each is
// refused (and nothing is written) or its page compiles with the build's
// own flags. Compiling is slow, hence only every 250th mutation.
TEST(DescriptionFuzzTest, ASampleOfTheMutationsIsRefusedOrCompiles)
{
    std::vector<std::string> compiler;
    {
        std::istringstream lines(ReadWholeFile(CODEGEN_PAGE_COMPILE_FLAGS));
        for (std::string line; std::getline(lines, line);)
            if (!line.empty())
                compiler.push_back(line);
    }
    ASSERT_FALSE(compiler.empty());
    compiler.insert(compiler.begin() + 1, "-fsyntax-only");

    const std::string saved[] = {gYamlPath, gTemplateCppPath, gTemplateHPath, gPageCppPath, gPageHPath};
    gTemplateCppPath = std::string(CODEGEN_SOURCE_DIR) + "/TemplatePage.cpp";
    gTemplateHPath = std::string(CODEGEN_SOURCE_DIR) + "/TemplatePage.h";
    int refused = 0, compiled = 0;
    ForEachMutation([&](int round, const std::string& text) {
        if (round % 250 != 0)
            return;
        TempDir dir;
        gYamlPath = dir / "page.Yaml";
        gPageCppPath = dir / "ZerulkanPage.cpp";
        gPageHPath = dir / "ZerulkanPage.h";
        WriteWholeFile(gYamlPath, text);
        std::string error;
        if (!GeneratePageCode(&error)) {
            ++refused;
            EXPECT_EQ(error.compare(0, gYamlPath.size(), gYamlPath), 0) << "round " << round << ": " << error;
            EXPECT_FALSE(std::filesystem::exists(gPageCppPath)) << "round " << round;
            EXPECT_FALSE(std::filesystem::exists(gPageHPath)) << "round " << round;
            return;
        }
        ++compiled;
        std::vector<std::string> args = compiler;
        args.push_back(gPageCppPath);
        const std::string output = dir / "compiler.txt";
        EXPECT_EQ(RunProgram(args, output), 0) << "round " << round << " does not compile:\n"
                                        << ReadWholeFile(output).substr(0, 3000);
    });
    gYamlPath = saved[0];
    gTemplateCppPath = saved[1];
    gTemplateHPath = saved[2];
    gPageCppPath = saved[3];
    gPageHPath = saved[4];
    // The sample holds both outcomes.
    EXPECT_GT(refused, 0);
    EXPECT_GT(compiled, 0);
}

}  // namespace
