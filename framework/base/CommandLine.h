// The process-wide store of named text parameters, filled from the command
// line and extended at run time (device tables, output language).
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The value of an option. It is a plain std::string; IsEmpty lets page code
// written for the GUI library's strings test an option the same way.
class ParamText : public std::string {
public:
    ParamText() = default;
    ParamText(std::string text) : std::string(std::move(text)) {}
    bool IsEmpty() const { return empty(); }
};

class CommandLine {
public:
    // The store, created (and parsed from the process arguments) on first use.
    static CommandLine* Instance();
    // Deletes the store; the next use builds it again from the process arguments.
    static void Release();
    // Makes the store on its first use. The program installs one that makes
    // the store as its "CLI" page; without one a plain store is made. The
    // maker's object registers itself in gCommandLine through this class's
    // constructor.
    typedef void (*Maker)();
    static void SetMaker(Maker maker);
    // The original argument list, first argument the program's path. Set it
    // before the GUI library sees argv, since that may strip arguments.
    static void SetProcessArgs(const std::vector<std::string>& args);
    static const std::vector<std::string>& GetProcessArgs();

    static ParamText Param(const std::string& key);
    static std::string FuzzyParam(const std::string& query);
    static void SetParam(const std::string& key, const std::string& value);

    static bool IsGeneratorMode();
    static bool IsValidatorMode();
    // Whether these arguments start a Generator or Validator run, decided
    // without building the store (which registers a page and may connect).
    static bool IsBatchRun(const std::vector<std::string>& args);
    // HDL is "VHDL" in any case.
    static bool IsVhdl();
    static bool HasUrl();
    static std::string VlnvPath();
    // Whether some part of the program (or the GUI toolkit, which takes its
    // own options before the program starts) reads an option of this key.
    static bool IsReadOption(const std::string& key);
    // Whether the option's value is a number: FamilyInteger, a device-table
    // row, and a short option that answers device-table lookups (`-L` is the
    // first key every LSRAM_SIZE_ lookup starts with). The store holds such
    // a value in its decimal form ("26" for "026" or "+26") once it reads
    // whole, so that a reader comparing it as text sees the number every
    // other reader sees; one that does not read stays as given.
    static bool IsNumberOption(const std::string& key);

    void Parse(const std::vector<std::string>& args);

    const std::vector<std::string>& Keys() const { return mKeys; }
    const std::vector<std::string>& Values() const { return mValues; }

protected:
    CommandLine();
    virtual ~CommandLine();

private:
    struct Detached {};
    // A parsed copy of the arguments that is not the store.
    CommandLine(const std::vector<std::string>& args, Detached);
    bool GeneratorMode() const;
    bool ValidatorMode() const;

    int IndexOf(const std::string& key) const;
    std::string Lookup(const std::string& key) const;
    std::string FuzzyLookup(const std::string& query) const;
    void Set(const std::string& key, const std::string& value);
    void Append(const std::string& key, const std::string& value);
    std::string ProgramFileName() const;

    std::vector<std::string> mKeys;
    std::vector<std::string> mValues;
    // Where each key first occurs in mKeys. Every option is looked up at
    // start-up, so walking the keys for each would cost the square of a
    // long command line. Append is the only way a key comes in, and keys
    // never go, so it is the one place that keeps this true.
    std::unordered_map<std::string, std::size_t> mFirstIndex;
};

extern CommandLine* gCommandLine;

// The last maximal run of decimal digits in the text; empty when none.
std::string LastDigitRun(const std::string& text);
