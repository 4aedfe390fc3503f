#include "ecc_hdl/ScriptLine.h"

#include "ecc_hdl/OutFile.h"
#include "framework/base/CommandLine.h"

namespace {

ScriptEnvironment* gScriptEnvironment = nullptr;

// ASCII white space only, whatever the locale, so bytes of other encodings
// never vanish from a name or value.
bool IsTrimmed(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string AsciiUpper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

struct ScriptCommand;
// False when the command failed.
typedef bool (*ScriptAction)(const ScriptCommand& command, const ScriptLine& line);

struct ScriptCommand {
    const char* word;
    ScriptAction action;
    // The command is about a name; an empty one is worth a word to the user.
    bool namesSomething;
};

bool SetInScriptStore(const ScriptCommand&, const ScriptLine& line)
{
    if (gScriptEnvironment)
        gScriptEnvironment->Set(line.name, line.value);
    return true;
}

// The command word and "_" prefix every key, so a script reaches only the
// device-table rows and never an option such as url.
bool SetTableRow(const ScriptCommand& command, const ScriptLine& line)
{
    CommandLine::SetParam(std::string(command.word) + "_" + line.name, line.value);
    return true;
}

bool GenerateVhdl(const ScriptCommand&, const ScriptLine&)
{
    return gScriptEnvironment ? gScriptEnvironment->GenerateVhdl() : true;
}

bool GenerateVerilog(const ScriptCommand&, const ScriptLine&)
{
    return gScriptEnvironment ? gScriptEnvironment->GenerateVerilog() : true;
}

bool ToGui(const ScriptCommand&, const ScriptLine&)
{
    if (gScriptEnvironment)
        gScriptEnvironment->ToGui();
    return true;
}

const ScriptCommand kScriptCommands[] = {
    {"SET", SetInScriptStore, true},
    {"DIE_SIZE", SetTableRow, true},
    {"URAM_SIZE", SetTableRow, true},
    {"LSRAM_SIZE", SetTableRow, true},
    {"VHDL", GenerateVhdl, false},
    {"VERILOG", GenerateVerilog, false},
    {"TO_GUI", ToGui, false},
};

}  // namespace

void SetScriptEnvironment(ScriptEnvironment* environment) { gScriptEnvironment = environment; }

std::string TrimBoth(const std::string& text)
{
    std::size_t end = text.size();
    while (end > 0 && IsTrimmed(text[end - 1]))
        --end;
    std::size_t start = 0;
    while (start < end && IsTrimmed(text[start]))
        ++start;
    return text.substr(start, end - start);
}

ScriptLine SplitScriptLine(const std::string& line)
{
    const std::size_t blank = line.find(' ');
    const std::string command = line.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    const std::size_t equals = rest.find('=');

    ScriptLine split;
    split.command = AsciiUpper(TrimBoth(command));
    split.name = TrimBoth(rest.substr(0, equals));
    split.value = equals == std::string::npos ? std::string() : TrimBoth(rest.substr(equals + 1));
    split.hasRest = !TrimBoth(rest).empty();
    return split;
}

namespace {

const ScriptCommand* FindCommand(const std::string& word)
{
    for (const ScriptCommand& command : kScriptCommands)
        if (word == command.word)
            return &command;
    return nullptr;
}

}  // namespace

ScriptLineResult ClassifyScriptLine(const ScriptLine& split)
{
    if (split.command.empty())
        return split.hasRest ? ScriptLineResult::NoCommand : ScriptLineResult::Blank;
    const ScriptCommand* command = FindCommand(split.command);
    if (!command)
        return ScriptLineResult::Unrecognised;
    return command->namesSomething && split.name.empty() ? ScriptLineResult::NoName : ScriptLineResult::Done;
}

ScriptLineResult Generator::ExecuteScriptLine(const std::string& line)
{
    const ScriptLine split = SplitScriptLine(line);
    const ScriptLineResult result = ClassifyScriptLine(split);
    if (result != ScriptLineResult::Done && result != ScriptLineResult::NoName)
        return result;
    const ScriptCommand* command = FindCommand(split.command);
    return command->action(*command, split) ? result : ScriptLineResult::Failed;
}
