// Shared pieces of the emitter tests: a fake environment and Progress pane,
// a record with every field set, and helpers that read emitted texts line by line.
#pragma once

#include "ecc_hdl/Emitters.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace emitter_test {

class FakeEnvironment : public OutFileEnvironment {
public:
    std::string Param(const std::string& key) override
    {
        auto it = params.find(key);
        return it == params.end() ? std::string() : it->second;
    }
    std::map<std::string, std::string> params;
};

// Keeps every Progress line, so tests can read the order files reached the disk.
class FakeProgress : public ProgressLog {
public:
    void AppendKeepScroll(const std::string& html) override { text += html; }

    // The paths of the "...writing" lines, in the order they were logged.
    std::vector<std::string> WrittenPaths() const
    {
        static const std::string kStart = "<br>...writing ";
        std::vector<std::string> paths;
        for (std::size_t at = text.find(kStart); at != std::string::npos; at = text.find(kStart, at + 1)) {
            std::size_t from = at + kStart.size();
            std::size_t end = text.find(" <i>", from);
            paths.push_back(text.substr(from, end - from));
        }
        return paths;
    }
    std::string text;
};

// The defaults a run starts from (a field the record gains takes its
// default here too), with an internal RAM block of k-bit words in the
// language and family given.
inline EdacConfig MakeConfig(int k, const char* lang = "verilog", int family = 19)
{
    EdacConfig c = DefaultEdacConfig();
    c.MODE = 1;
    c.DAT_WIDTH = k;
    c.FAMILY = family;
    SetConfigText(c.LANG, lang);
    return c;
}

// An empty table, a fake environment writing below a fresh folder with the
// unique name "core1_", and a Progress pane that keeps its lines.
class EmitterTest : public testing::Test {
protected:
    void SetUp() override
    {
        gOutFileCount = 0;
        env.params["UniqueName"] = "core1_";
        env.params["WorkDirectory"] = dir.Path() + "/";
        SetOutFileEnvironment(&env);
        gProgressWindow = &progress;
    }
    void TearDown() override
    {
        SetOutFileEnvironment(nullptr);
        gProgressWindow = nullptr;
        gOutFileCount = 0;
    }

    TempDir dir;
    FakeEnvironment env;
    FakeProgress progress;
};

inline std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) {
            lines.push_back(text.substr(from));
            break;
        }
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

inline int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// True when each expected line occurs as a whole line of the text, each after
// the one before it.
inline testing::AssertionResult HasLinesInOrder(const std::string& text, const std::vector<std::string>& expected)
{
    const std::vector<std::string> lines = SplitLines(text);
    std::size_t at = 0;
    for (const std::string& want : expected) {
        while (at < lines.size() && lines[at] != want)
            ++at;
        if (at == lines.size())
            return testing::AssertionFailure() << "no line \"" << want << "\" in its place in:\n" << text;
        ++at;
    }
    return testing::AssertionSuccess();
}

inline testing::AssertionResult HasLine(const std::string& text, const std::string& line)
{
    return HasLinesInOrder(text, {line});
}

}  // namespace emitter_test
