/*
 * Holds named text options in two parallel vectors plus a map from each key to its first position,
 * so a repeated key reads as its first occurrence. Parse stores the program path and folder. It
 * makes each "-name" argument a key whose value is the next plain argument, rewrites numeric
 * options in decimal, and fills defaults. The static functions reach one process-wide store
 * through Instance, which makes it on first use with the installed maker or a plain constructor. A
 * Detached parse builds a private copy that never registers. FuzzyLookup maps device names onto
 * table rows by key prefix and by trailing number.
 */
#include "framework/base/CommandLine.h"

#include "framework/base/Utilities.h"

#include <algorithm>
#include <cctype>

CommandLine* gCommandLine = nullptr;

namespace {

// Function-local statics are made on first call, so these work from any static initializer.
std::vector<std::string>& ProcessArgs()
{
    static std::vector<std::string> args;
    return args;
}

CommandLine::Maker& StoreMaker()
{
    static CommandLine::Maker maker = nullptr;
    return maker;
}


bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// A program name matches with or without the ".exe" the host's own platform puts on it.
bool ProgramNameIs(const std::string& fileName, const std::string& baseName)
{
    // Both sides are upper-cased, so "zerulkanvalidator.exe" matches "ZERULKANValidator".
    const std::string name = AsciiUpper(fileName);
    const std::string base = AsciiUpper(baseName);
    return name == base || name == base + ".EXE";
}

// Every option some part of the program reads. The device tables' rows are
// options too: a row given on the command line serves the depth check.
const char* const kReadOptions[] = {
    "Exe", "ExePath", "GeneratorPhase", "url", "DesignName", "InstanceName", "UniqueName", "License", "Die",
    "FamilyInteger", "HDL", "WorkDirectory", "Script", "VLNV_V", "VLNV_L", "VLNV_N", "VLNV_Ver",
    // The GUI toolkit's own, as the store keys them (one dash taken off).
    "-display", "-screen", "-sync", "-name", "-class", "-gtk-module", "-g-fatal-warnings",
};
const char* const kTablePrefixes[] = {"DIE_SIZE_", "URAM_SIZE_", "LSRAM_SIZE_"};

}  // namespace

// Trailing non-digits are skipped first: "SIZE_12A" gives "12", "A7B34C" gives "34", "abc" gives
// "".
std::string LastDigitRun(const std::string& text)
{
    std::size_t end = text.size();
    while (end > 0 && !std::isdigit(static_cast<unsigned char>(text[end - 1])))
        --end;
    std::size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(text[begin - 1])))
        --begin;
    return text.substr(begin, end - begin);
}

// It registers before parsing; VLNV_N is then set, replacing any value given on the command line.
CommandLine::CommandLine()
{
    gCommandLine = this;
    Parse(ProcessArgs());
    Set("VLNV_N", "ZERULKAN");
}

// Neither registers in gCommandLine nor sets VLNV_N.
CommandLine::CommandLine(const std::vector<std::string>& args, Detached) { Parse(args); }

// A detached copy leaves the store's pointer alone.
CommandLine::~CommandLine()
{
    if (gCommandLine == this)
        gCommandLine = nullptr;
}

// A maker that makes nothing still ends in a plain store. Release deletes whichever object
// registered.
CommandLine* CommandLine::Instance()
{
    if (!gCommandLine) {
        if (Maker maker = StoreMaker())
            maker();
        if (!gCommandLine)
            new CommandLine();  // registers itself in gCommandLine
    }
    return gCommandLine;
}

void CommandLine::SetMaker(Maker maker) { StoreMaker() = maker; }

void CommandLine::Release() { delete gCommandLine; }

void CommandLine::SetProcessArgs(const std::vector<std::string>& args) { ProcessArgs() = args; }
const std::vector<std::string>& CommandLine::GetProcessArgs() { return ProcessArgs(); }

ParamText CommandLine::Param(const std::string& key) { return Instance()->Lookup(key); }

std::string CommandLine::FuzzyParam(const std::string& query) { return Instance()->FuzzyLookup(query); }

void CommandLine::SetParam(const std::string& key, const std::string& value) { Instance()->Set(key, value); }

bool CommandLine::IsGeneratorMode() { return Instance()->GeneratorMode(); }

bool CommandLine::IsValidatorMode() { return Instance()->ValidatorMode(); }

// An explicit GeneratorPhase decides alone: any other non-empty value means no Generator run,
// whatever the program is called.
bool CommandLine::GeneratorMode() const
{
    const std::string phase = Lookup("GeneratorPhase");
    if (!phase.empty())
        return phase == "Generator";
    return ProgramNameIs(ProgramFileName(), "ZERULKANGenerator");
}

bool CommandLine::ValidatorMode() const { return ProgramNameIs(ProgramFileName(), "ZERULKANValidator"); }

bool CommandLine::IsBatchRun(const std::vector<std::string>& args)
{
    // The copy is destroyed on return and never becomes the store.
    const CommandLine parsed(args, Detached{});
    return parsed.GeneratorMode() || parsed.ValidatorMode();
}

bool CommandLine::IsVhdl() { return StrICmp(Param("HDL"), "VHDL") == 0; }

bool CommandLine::IsReadOption(const std::string& key)
{
    for (const char* option : kReadOptions)
        if (key == option)
            return true;
    for (const char* prefix : kTablePrefixes)
        if (StartsWith(key, prefix))
            return true;
    return false;
}

// The second test takes a short key that begins a table prefix: "L" (from "-L") begins
// "LSRAM_SIZE_", so its value is numeric.
bool CommandLine::IsNumberOption(const std::string& key)
{
    if (key == "FamilyInteger")
        return true;
    for (const char* prefix : kTablePrefixes)
        if (StartsWith(key, prefix) || (StartsWith(prefix, key) && !IsReadOption(key)))
            return true;
    return false;
}

bool CommandLine::HasUrl() { return !Param("url").empty(); }

std::string CommandLine::VlnvPath()
{
    return Param("VLNV_V") + "/" + Param("VLNV_L") + "/" + Param("VLNV_N") + "/" + Param("VLNV_Ver") + "/";
}

void CommandLine::Parse(const std::vector<std::string>& args)
{
    // Without arguments, Exe is empty and ExePath is "./".
    const std::string exe = args.empty() ? std::string() : args[0];
    Append("Exe", exe);

    // The program folder, "/"-separated with a trailing "/". A bare program
    // name was started from the working folder; "/" alone would name the root.
    std::string folder = exe;
    // Backslashes become slashes first: "C:\tools\z.exe" gives "C:/tools/".
    std::replace(folder.begin(), folder.end(), '\\', '/');
    const std::size_t cut = folder.rfind('/');
    Append("ExePath", cut == std::string::npos ? std::string("./") : folder.substr(0, cut) + "/");

    // Values attach to ExePath until the first dash argument, and ExePath is never empty, so bare
    // arguments before any option are dropped.
    std::size_t current = mKeys.size() - 1;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // In "-Die X Y", Die gets X; Y is dropped because Die already has a value.
        if (!arg.empty() && arg[0] == '-') {
            Append(arg.substr(1), std::string());
            current = mKeys.size() - 1;
        } else if (mValues[current].empty()) {
            mValues[current] = arg;
        }
    }
    // Every occurrence is rewritten, repeated keys included; "026" becomes "26".
    for (std::size_t i = 0; i < mKeys.size(); ++i) {
        int number = 0;
        if (IsNumberOption(mKeys[i]) && ReadDecimalInt(mValues[i], number))
            mValues[i] = std::to_string(number);
    }

    // Defaults apply when an option is missing or was given without a value.
    if (Lookup("UniqueName").empty())
        Set("UniqueName", "HVK_UNIQUE_");
    if (Lookup("License").empty())
        Set("License", "RTL");
    // FamilyInteger comes from Die only when not given: a Die starting "VHEL" gives "12", any
    // other gives "19".
    const std::string die = Lookup("Die");
    if (Lookup("FamilyInteger").empty() && !die.empty())
        Set("FamilyInteger", StartsWith(die, "VHEL") ? "12" : "19");
}

int CommandLine::IndexOf(const std::string& key) const
{
    const auto it = mFirstIndex.find(key);
    return it == mFirstIndex.end() ? -1 : static_cast<int>(it->second);
}

std::string CommandLine::Lookup(const std::string& key) const
{
    const int i = IndexOf(key);
    // A missing key reads as empty, the same as an option given without a value.
    return i < 0 ? std::string() : mValues[i];
}

// Tries three stages in order: the exact key, then the first key in store order that the query
// starts with, then a key with the same prefix and trailing number.
std::string CommandLine::FuzzyLookup(const std::string& query) const
{
    const int exact = IndexOf(query);
    if (exact >= 0)
        return mValues[exact];

    // A longer device name finds its base entry.
    for (std::size_t i = 0; i < mKeys.size(); ++i)
        if (StartsWith(query, mKeys[i]))
            return mValues[i];

    // A device name with another letter suffix finds the entry with the same number.
    const std::size_t underscore = query.rfind('_');
    // An underscore at position 0 counts as no split, and the prefix becomes "_".
    const bool split = underscore != std::string::npos && underscore > 0;
    const std::string prefix = (split ? query.substr(0, underscore) : std::string()) + "_";
    // "URAM_SIZE_12B" gives prefix "URAM_SIZE_" and digits "12", which match the key
    // "URAM_SIZE_12A".
    const std::string digits =
        LastDigitRun(underscore == std::string::npos ? query : query.substr(underscore + 1));
    for (std::size_t i = 0; i < mKeys.size(); ++i)
        if (StartsWith(mKeys[i], prefix) && LastDigitRun(mKeys[i].substr(prefix.size())) == digits)
            return mValues[i];

    return std::string();
}

// An existing key changes only at its first occurrence, the one lookups read.
void CommandLine::Set(const std::string& key, const std::string& value)
{
    const int i = IndexOf(key);
    if (i < 0)
        Append(key, value);
    else
        mValues[i] = value;
}

void CommandLine::Append(const std::string& key, const std::string& value)
{
    // A repeated key keeps the place of its first occurrence.
    mFirstIndex.emplace(key, mKeys.size());
    mKeys.push_back(key);
    mValues.push_back(value);
}

// The program's file name is what follows the last slash or backslash of Exe.
std::string CommandLine::ProgramFileName() const
{
    const std::string exe = Lookup("Exe");
    const std::size_t cut = exe.find_last_of("/\\");
    return cut == std::string::npos ? exe : exe.substr(cut + 1);
}
