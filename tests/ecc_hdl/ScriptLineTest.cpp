/*
 * Exercises the script-line parser and interpreter. SplitScriptLine cuts a line into an
 * upper-cased command word, a name and a value, and each row checks all four parts of the result.
 * ExecuteScriptLine on gTheGenerator then dispatches by the command word. SET, VHDL, VERILOG and
 * TO_GUI go to the installed ScriptEnvironment, which RecordingEnvironment logs as text, while
 * DIE_SIZE, URAM_SIZE and LSRAM_SIZE add rows to the CommandLine store. The fixture rebuilds that
 * store before each row so key counts can be compared; TrimBoth is tested on its own.
 */
#include "ecc_hdl/OutFile.h"
#include "ecc_hdl/ScriptLine.h"
#include "framework/base/CommandLine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// The command is the text before the first space, upper-cased and trimmed. The name runs from
// there to the first '=' and the value follows it, both trimmed. hasRest is false for a bare
// command word or an empty or all-blank line, and a trailing carriage return is dropped.
TEST(ScriptLineTest, SplitsAtTheFirstBlankAndTheFirstEquals)
{
    const struct {
        std::string line;
        const char* command;
        std::string name;
        std::string value;
        bool hasRest;
    } cases[] = {
        {"set DAT_WIDTH = 16", "SET", "DAT_WIDTH", "16", true},
        {"LSRAM_SIZE X050 = 1242", "LSRAM_SIZE", "X050", "1242", true},
        {"TO_GUI", "TO_GUI", "", "", false},
        {"TO_GUI\r", "TO_GUI", "", "", false},
        {"SET DAT_WIDTH = 16\r", "SET", "DAT_WIDTH", "16", true},
        // Only the blank separates: a leading blank leaves no command word...
        {"  SET DAT_WIDTH = 16", "", "SET DAT_WIDTH", "16", true},
        // ...and a tab belongs to the command word.
        {"SET\tDAT_WIDTH = 16", "SET\tDAT_WIDTH", "", "16", true},
        // White space before the command word is trimmed once it is cut.
        {"\tset B=2", "SET", "B", "2", true},
        {"SET A = b=c", "SET", "A", "b=c", true},
        {"SET DAT_WIDTH", "SET", "DAT_WIDTH", "", true},
        {"DIE_SIZE TKR050  = 20", "DIE_SIZE", "TKR050", "20", true},
        {"DIE_SIZE TKR150  =30", "DIE_SIZE", "TKR150", "30", true},
        {"SET = 5", "SET", "", "5", true},
        {" =", "", "", "", true},
        {"   ", "", "", "", false},
        {"", "", "", "", false},
        // Only ASCII letters change case; names keep every byte, NUL included.
        {"s\xE9t N\xC3\xA9\0x = v\xFF"s, "S\xE9T", "N\xC3\xA9\0x"s, "v\xFF", true},
        {"set \xA0name\xA0 = 1", "SET", "\xA0name\xA0", "1", true},
    };
    for (const auto& c : cases) {
        const ScriptLine split = SplitScriptLine(c.line);
        EXPECT_EQ(split.command, c.command) << c.line;
        EXPECT_EQ(split.name, c.name) << c.line;
        EXPECT_EQ(split.value, c.value) << c.line;
        EXPECT_EQ(split.hasRest, c.hasRest) << c.line;
    }
}

// Records what the interpreter asks of the rest of the program.
class RecordingEnvironment : public ScriptEnvironment {
public:
    // Each call appends a tag to calls, so a row can compare the whole sequence as one string.
    void Set(const std::string& name, const std::string& value) override { calls += "set " + name + "=" + value + ";"; }
    bool GenerateVhdl() override
    {
        calls += "vhdl;";
        // generationSucceeds lets a row make a generation fail and check for the Failed result.
        return generationSucceeds;
    }
    bool GenerateVerilog() override
    {
        calls += "verilog;";
        return generationSucceeds;
    }
    void ToGui() override { calls += "to_gui;"; }

    std::string calls;
    bool generationSucceeds = true;
};

class ExecuteScriptLineTest : public testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override
    {
        // The environment pointer is cleared before the fixture's member is destroyed. The store
        // is released and left with no process arguments for the next test.
        SetScriptEnvironment(nullptr);
        CommandLine::Release();
        CommandLine::SetProcessArgs({});
    }

    // A fresh command-line store with an option a script must not reach.
    void Reset()
    {
        CommandLine::Release();
        // The url option is what no script line may overwrite, and every row checks that it keeps
        // this value.
        CommandLine::SetProcessArgs({"/opt/z/prog", "-url", "http://host:1/"});
        SetScriptEnvironment(&environment);
        environment.calls.clear();
    }
    RecordingEnvironment environment;
};

// Command words match in any case. The three size commands store a row named command_name holding
// the value read as a whole number, so "+0050" becomes "50". Trailing letters, an inner blank or a
// number too large give NotANumber and no row. SET with no name still calls Set but reports
// NoName.
TEST_F(ExecuteScriptLineTest, DispatchesByTheUpperCasedCommandWord)
{
    const struct {
        const char* line;
        bool generationSucceeds;
        ScriptLineResult result;
        const char* calls;
        const char* storeKey;  // a row of the command-line store the line sets
        const char* storeValue;
    } cases[] = {
        {"Set DAT_WIDTH = 16", true, ScriptLineResult::Done, "set DAT_WIDTH=16;", nullptr, nullptr},
        {"SET = 5", true, ScriptLineResult::NoName, "set =5;", nullptr, nullptr},
        {"die_size TKR050 = 20", true, ScriptLineResult::Done, "", "DIE_SIZE_TKR050", "20"},
        {"URAM_SIZE X60 = 72", true, ScriptLineResult::Done, "", "URAM_SIZE_X60", "72"},
        {"LSRAM_SIZE X050 = 1242", true, ScriptLineResult::Done, "", "LSRAM_SIZE_X050", "1242"},
        {"LSRAM_SIZE", true, ScriptLineResult::NoName, "", "LSRAM_SIZE_", ""},
        // A row's value is read whole as a number, as the option's is.
        {"LSRAM_SIZE X050 = +0050", true, ScriptLineResult::Done, "", "LSRAM_SIZE_X050", "50"},
        {"LSRAM_SIZE X050 = 12k", true, ScriptLineResult::NotANumber, "", nullptr, nullptr},
        {"DIE_SIZE TKR050 = 2O", true, ScriptLineResult::NotANumber, "", nullptr, nullptr},
        {"URAM_SIZE X60 = 99999999999", true, ScriptLineResult::NotANumber, "", nullptr, nullptr},
        {"URAM_SIZE X60 = 7 2", true, ScriptLineResult::NotANumber, "", nullptr, nullptr},
        // The prefix keeps a script off the options.
        {"DIE_SIZE url = 5", true, ScriptLineResult::Done, "", "DIE_SIZE_url", "5"},
        {"vhdl", true, ScriptLineResult::Done, "vhdl;", nullptr, nullptr},
        {"VERILOG ignored = words", true, ScriptLineResult::Done, "verilog;", nullptr, nullptr},
        {"VHDL", false, ScriptLineResult::Failed, "vhdl;", nullptr, nullptr},
        {"to_gui\r", true, ScriptLineResult::Done, "to_gui;", nullptr, nullptr},
        {"", true, ScriptLineResult::Blank, "", nullptr, nullptr},
        {"\r", true, ScriptLineResult::Blank, "", nullptr, nullptr},
        {"  SET DAT_WIDTH = 16", true, ScriptLineResult::NoCommand, "", nullptr, nullptr},
        {"SET\tDAT_WIDTH = 16", true, ScriptLineResult::Unrecognised, "", nullptr, nullptr},
        {"URL x = y", true, ScriptLineResult::Unrecognised, "", nullptr, nullptr},
        {"SETX A = 1", true, ScriptLineResult::Unrecognised, "", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        Reset();
        environment.generationSucceeds = c.generationSucceeds;
        // The row count is taken before the call, so a row can require exactly one new key or
        // none.
        const std::size_t keysBefore = CommandLine::Instance()->Keys().size();

        EXPECT_EQ(gTheGenerator.ExecuteScriptLine(c.line), c.result) << c.line;
        EXPECT_EQ(environment.calls, c.calls) << c.line;
        // This holds for every row, including "DIE_SIZE url", whose key gets the DIE_SIZE_ prefix
        // instead.
        EXPECT_EQ(CommandLine::Param("url"), "http://host:1/") << c.line;
        const auto& keys = CommandLine::Instance()->Keys();
        if (c.storeKey) {
            ASSERT_EQ(keys.size(), keysBefore + 1) << c.line;
            EXPECT_EQ(keys.back(), c.storeKey) << c.line;
            EXPECT_EQ(CommandLine::Instance()->Values().back(), c.storeValue) << c.line;
        } else {
            EXPECT_EQ(keys.size(), keysBefore) << c.line;
        }
    }
}

// With no environment installed, SET, VHDL and TO_GUI still report Done but reach nothing, while a
// size row is stored as usual.
TEST_F(ExecuteScriptLineTest, WithoutAnEnvironmentOnlyTheTableRowsAct)
{
    SetScriptEnvironment(nullptr);
    EXPECT_EQ(gTheGenerator.ExecuteScriptLine("SET A = 1"), ScriptLineResult::Done);
    EXPECT_EQ(gTheGenerator.ExecuteScriptLine("VHDL"), ScriptLineResult::Done);
    EXPECT_EQ(gTheGenerator.ExecuteScriptLine("TO_GUI"), ScriptLineResult::Done);
    EXPECT_EQ(gTheGenerator.ExecuteScriptLine("URAM_SIZE X005 = 11"), ScriptLineResult::Done);
    EXPECT_EQ(CommandLine::Param("URAM_SIZE_X005"), "11");
}

// Only ASCII white space is removed: space, tab, CR, LF, vertical tab and form feed. A 0xA0 byte
// and NUL stay, and an all-blank string trims to empty.
TEST(TrimBothTest, TrimsAsciiWhiteSpaceOnly)
{
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {" \t a b \r\n", "a b"},
        {"\v\fx\f\v", "x"},
        {"", ""},
        {" \r\n\t", ""},
        {"\xA0x\xA0", "\xA0x\xA0"},
        {"\0x\0"s, "\0x\0"s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimBoth(c.text), c.expected);
}

}  // namespace
