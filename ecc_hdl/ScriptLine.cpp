#include "ecc_hdl/ScriptLine.h"

#include "ecc_hdl/OutFile.h"
#include "framework/base/CommandLine.h"
#include "framework/base/Utilities.h"

namespace {

ScriptEnvironment* gScriptEnvironment = nullptr;

// ASCII white space only, whatever the locale, so bytes of other encodings
// never vanish from a name or value.
bool IsTrimmed(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

struct ScriptCommand;
// False when the command failed.
typedef bool (*ScriptAction)(const ScriptCommand& command, const ScriptLine& line);

struct ScriptCommand {
    const char* word;
    ScriptAction action;
    // The command is about a name; an empty one is worth a word to the user.
    bool namesSomething;
    // Its value is a decimal integer, read whole as the option of the same
    // key is: a row that took "12k" as 12 would size a die nobody has.
    bool numberValue;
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
    // Kept as the store keeps such an option: "+050" as 50.
    int number = 0;
    const std::string value = ReadDecimalInt(line.value, number) ? std::to_string(number) : line.value;
    CommandLine::SetParam(std::string(command.word) + "_" + line.name, value);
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
    {"SET", SetInScriptStore, true, false},
    {"DIE_SIZE", SetTableRow, true, true},
    {"URAM_SIZE", SetTableRow, true, true},
    {"LSRAM_SIZE", SetTableRow, true, true},
    {"VHDL", GenerateVhdl, false, false},
    {"VERILOG", GenerateVerilog, false, false},
    {"TO_GUI", ToGui, false, false},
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
    if (command->namesSomething && split.name.empty())
        return ScriptLineResult::NoName;
    // An empty value is no number, as an option's is not: the row gives nothing.
    if (command->numberValue && !split.value.empty() && !DecimalIntFault(split.value).empty())
        return ScriptLineResult::NotANumber;
    return ScriptLineResult::Done;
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
