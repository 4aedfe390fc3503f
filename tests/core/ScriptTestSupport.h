// A clean script state for one test: an empty script store, a fresh
// command-line store, and hooks that record what the scripts asked of the
// generation flow, the pages and the "CLI" grid.
#pragma once

#include "core/Script.h"
#include "framework/base/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace script_test {

// What the hooks were asked, in order: "vhdl;", "verilog;", "pages;", "grid;".
inline std::string gEvents;
inline bool gGenerationSucceeds = true;

inline bool RecordVhdl()
{
    gEvents += "vhdl;";
    return gGenerationSucceeds;
}
inline bool RecordVerilog()
{
    gEvents += "verilog;";
    return gGenerationSucceeds;
}
inline void RecordPages() { gEvents += "pages;"; }
inline void RecordGrid() { gEvents += "grid;"; }

class ScriptTest : public testing::Test {
protected:
    void SetUp() override { Reset({}); }
    void TearDown() override
    {
        gScriptHooks = ScriptHooks();
        SetScriptFileChooser(nullptr);
        CommandLine::Release();
        CommandLine::SetProcessArgs({});
    }

    // Options after the program path; url is there so that tests can see
    // that no script reaches it.
    void Reset(const std::vector<std::string>& options)
    {
        gScriptStore = ShuttleStrings();
        gScriptHooks = ScriptHooks{RecordVhdl, RecordVerilog, RecordPages, RecordGrid};
        gEvents.clear();
        gGenerationSucceeds = true;
        std::vector<std::string> args = {"/opt/z/prog", "-url", "http://host:1/"};
        args.insert(args.end(), options.begin(), options.end());
        CommandLine::Release();
        CommandLine::SetProcessArgs(args);
        mBaseKeys = CommandLine::Instance()->Keys().size();
    }

    // The script store as "name=value;" entries.
    static std::string ScriptStoreText()
    {
        std::string text;
        for (std::size_t i = 0; i < gScriptStore.mNames.size(); ++i)
            text += gScriptStore.mNames[i] + "=" + gScriptStore.mValues[i] + ";";
        return text;
    }

    // The command-line rows added since Reset, as "key=value;" entries.
    std::string AddedRows() const
    {
        const CommandLine* store = CommandLine::Instance();
        std::string text;
        for (std::size_t i = mBaseKeys; i < store->Keys().size(); ++i)
            text += store->Keys()[i] + "=" + store->Values()[i] + ";";
        return text;
    }

    std::vector<std::string> AddedKeys() const
    {
        const auto& keys = CommandLine::Instance()->Keys();
        return std::vector<std::string>(keys.begin() + static_cast<long>(mBaseKeys), keys.end());
    }

    std::size_t mBaseKeys = 0;
};

}  // namespace script_test
