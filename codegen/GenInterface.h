// The page code generator: turns a page description (read with Yaml) into
// the sections of a page's source and puts them in place of the marker lines
// of the TemplatePage skeleton, giving the two source files of ZerulkanPage.
// Nothing in the running program starts it; a developer runs GeneratePageCode
// (the gen_page program does) after the module hook has set the paths.
#pragma once

#include <map>
#include <string>
#include <vector>

class TheFrame;
class Yaml;

// The mask of the generator's trace lines (wxLogTrace, silent by default).
extern const char* const kCodegenTraceMask;

// Set in phase 4 by PageCodeGenHook.
extern std::string gYamlPath;
extern std::string gTemplateCppPath;
extern std::string gTemplateHPath;
extern std::string gPageCppPath;
extern std::string gPageHPath;

class GenInterface {
public:
    GenInterface();
    virtual ~GenInterface() = default;

    void Reset();
    // Three blanks, the line and a new line; the line is kept in msLine.
    void AddLine(std::string& section, const std::string& line);
    void SetColumns(int n);
    void WidenColumns(int n);
    // Puts the lines under a command-line test: "Key" shows them when the
    // option is empty, "Key=a,b" when it is exactly one of the values.
    void WrapCond(std::string& lines, const std::string& condition);

    // Fills the sections. What cannot become a page that compiles is
    // refused: Refusal() then tells why and RefusalLine() where, and the
    // sections are not to be written.
    void Read(Yaml& reader);
    void ReadGroup(Yaml& reader);
    void ReadItems(Yaml& reader);
    void ReadColumns(Yaml& reader);
    void ReadParam(Yaml& reader);

    void ReplaceInText(const std::string& oldText, const std::string& newText);
    // Reads both templates, then writes both outputs, each whole; writes
    // nothing when a template cannot be read. False with the reason in
    // `error` when anything failed.
    bool Write(std::string* error = nullptr);
    void EmptyHook(int);

    // The first reason the description was refused, with its line in the
    // description; empty and 0 while nothing was refused.
    const std::string& Refusal() const { return msRefusal; }
    int RefusalLine() const { return miRefusalLine; }

    int miColumns = -1;
    std::string msLine;
    std::string msItem;
    std::string msIds;
    std::string msDispatch;
    std::string msChoiceInits;
    std::string msVarInits;
    std::string msVarDeriv;
    std::string msPopEx;
    std::string msAcceptChange;
    std::string msFunctionDefs;
    std::string msValidations;
    std::string msVerilogGenerics;
    std::string msVhdlGenerics;
    std::string msValueSetters;
    std::string msShuttleExchanges;
    std::string msShuttleExchangesDerived;
    std::string msParams;
    std::string msChoiceDeclares;
    std::string msVarDeclares;
    std::string msFunctionDeclares;
    std::string msText;

private:
    struct Param;
    void ReadNumber(Param& p);
    void ReadString(Param& p);
    void AddTransfer(const Param& p, const std::string& transfer);
    void ReadTickbox(Param& p);
    void ReadTickbit(Param& p);
    void ReadChoice(Param& p);
    void ReadRadio(Param& p);
    void ReadButton(Param& p);
    void ReadText(Param& p);
    void ReadVText(Param& p);
    void CaseBody();
    void TickTail(Param& p);
    void ReadChoiceItems(Param& p);
    void ChoiceDeclares(const Param& p);
    void ChoiceTail(const Param& p);
    // A case label that ends the changed-value switch needs a statement.
    void CloseLastCase();

    // The kinds of names a page holds: control ids, members, the button
    // handlers, the functions the buttons call, and the skeleton's own.
    enum class Kind { Id, Int, Bool, Text, List, Handler, Function, Skeleton };
    void Refuse(int line, const std::string& reason);
    void CheckParam(const Param& p);
    void Declare(const Param& p, const std::string& name, Kind kind);
    // A name the generated lines use; it must be declared by the end.
    void Use(const Param& p, const std::string& name, Kind kind, bool viaSharedName);
    void CheckUses();

    struct Declared {
        Kind kind;
        int line;
    };
    struct NameUse {
        std::string name;
        Kind kind;
        int line;
        std::string why;  // the refusal when the name is not declared
    };
    std::map<std::string, Declared> mNames;
    std::vector<NameUse> mUses;
    std::map<std::string, int> mItemLines;
    std::string msRefusal;
    int miRefusalLine = 0;
};

// A comma before every trailing group of three zeros: 1000000 gives
// "1,000,000", 2437120 stays as it is.
std::string AddThousandsSeparators(const std::string& text);

// Loads gYamlPath and reads it into the generator. False, with the reason
// in `error` ("path: reason", or "path:line: reason" for a refusal), when
// the description cannot be loaded or is refused.
bool ReadPageDescription(GenInterface& generator, std::string* error = nullptr);

// ReadPageDescription, then Write. False, with the reason in `error`, when
// the description cannot be loaded or is refused, or a file cannot be read
// or written; the page files are then left as they were.
bool GeneratePageCode(std::string* error = nullptr);

// Module hook: sets the five paths in phase 4.
void PageCodeGenHook(TheFrame* frame, int phase);
