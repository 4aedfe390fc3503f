// One line of the script language: its split into command word, name and
// value, and what the commands that reach beyond the command-line store need
// from the rest of the program. The interpreter itself is
// Generator::ExecuteScriptLine (OutFile.h).
#pragma once

#include <string>

// A line split as the interpreter sees it: the command word ends at the first
// blank (only the blank character), the name at the first "=" after it. The
// command word is trimmed and upper-cased; name and value are trimmed and keep
// their case.
struct ScriptLine {
    std::string command;
    std::string name;
    std::string value;
    // Something other than white space follows the command word's blank.
    bool hasRest = false;
};

ScriptLine SplitScriptLine(const std::string& line);

// The text without white space (blank, tab, CR, LF, vertical tab, form feed)
// at its end and then at its start. Other bytes, NUL and bytes above 127
// included, are kept.
std::string TrimBoth(const std::string& text);

// What became of one line.
enum class ScriptLineResult {
    Done,          // a command ran
    Blank,         // nothing but white space
    NoCommand,     // the line begins with a blank: nothing runs
    Unrecognised,  // the command word matches no command: nothing runs
    NoName,        // a command that names something ran with an empty name
    NotANumber,    // a device-table row whose value is not a decimal integer: nothing is stored
    Failed,        // a generation command ran and failed
};

// What Generator::ExecuteScriptLine makes of the split line as far as it
// can be told without running it: Blank, NoCommand, Unrecognised, NoName
// for a command about a name without one, NotANumber for a device-table row
// whose value is neither empty nor a decimal integer, Done for a command
// that runs.
ScriptLineResult ClassifyScriptLine(const ScriptLine& split);

// The commands that act outside the command-line store. Kept as an interface
// so that this library does not depend on the pages: the script module binds
// it. Without one, those commands do nothing.
class ScriptEnvironment {
public:
    virtual ~ScriptEnvironment() = default;
    // SET: the script's parameter store receives name = value.
    virtual void Set(const std::string& name, const std::string& value) = 0;
    // VHDL and VERILOG: a whole generation; false when it failed.
    virtual bool GenerateVhdl() = 0;
    virtual bool GenerateVerilog() = 0;
    // TO_GUI: the pages load the script's parameters and are refreshed.
    virtual void ToGui() = 0;
};

// Not owned.
void SetScriptEnvironment(ScriptEnvironment* environment);
