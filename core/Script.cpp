#include "core/Script.h"

#include "core/ScriptValues.h"
#include "ecc_hdl/EdacConfig.h"
#include "ecc_hdl/OutFile.h"
#include "framework/base/CommandLine.h"
#include "framework/base/Paths.h"
#include "framework/base/StopSignals.h"
#include "framework/base/Utilities.h"
#include "framework/pages/BasePage.h"
#include "framework/widgets/ScreenFit.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdio>
#include <memory>

ShuttleStrings gScriptStore;
ScriptHooks gScriptHooks;

namespace {

ScriptFileChooser gFileChooser = nullptr;

bool IsBatchRun() { return CommandLine::IsGeneratorMode() || CommandLine::IsValidatorMode(); }

bool Generate(bool (*generate)()) { return !generate || generate(); }

// Learns how the pages keep one parameter: a save pass over the pages in
// which every transfer only notes the kind of the one it looks for.
class ShapeProbe final : public Shuttle {
public:
    explicit ShapeProbe(const std::string& key) : mKey(key) {}

    bool TransferBoolAsInt(const std::string& name, int&, const int&) override { return Note(name, Flag()); }
    bool TransferBool(const std::string& name, bool&, const bool&) override { return Note(name, Flag()); }
    bool TransferInt(const std::string& name, int&, const int&) override { return Note(name, Number()); }
    bool TransferInt64(const std::string& name, std::int64_t&, const std::int64_t&) override
    {
        return Note(name, Number());
    }
    bool TransferEnum(const std::string& name, int&, const int&, const std::vector<std::string>& choices) override
    {
        ParameterShape shape;
        shape.kind = ParameterShape::Choice;
        shape.values = choices;
        return Note(name, shape);
    }
    bool TransferEnumArray(const std::string& name, int&, int count, const std::string* texts) override
    {
        return TransferEnum(name, mIgnored, 0, std::vector<std::string>(texts, texts + std::max(count, 0)));
    }
    bool TransferIntChoice(const std::string& name, int&, const int&, const std::vector<int>& valid) override
    {
        return TransferEnum(name, mIgnored, 0, Indexes(valid.size()));
    }
    // Texts, fractions and the rest take any value.
    bool Exchange(const std::string& name) override { return Note(name, ParameterShape()); }

    static std::vector<std::string> Indexes(std::size_t count)
    {
        std::vector<std::string> indexes;
        for (std::size_t i = 0; i < count; ++i)
            indexes.push_back(std::to_string(i));
        return indexes;
    }

    bool mFound = false;
    ParameterShape mShape;

private:
    static ParameterShape Flag()
    {
        ParameterShape shape;
        shape.kind = ParameterShape::Flag;
        return shape;
    }
    static ParameterShape Number()
    {
        ParameterShape shape;
        shape.kind = ParameterShape::Number;
        return shape;
    }
    bool Note(const std::string& name, const ParameterShape& shape)
    {
        if (!mFound && name == mKey) {
            mFound = true;
            mShape = shape;
        }
        return true;
    }

    std::string mKey;
    int mIgnored = 0;
};

// The shape of the page parameter of this key (keys match with regard to
// case); false when no page has one. A choice the page keeps as a plain
// index, or as a value of its own, shows its items in its control.
bool FindPageParameter(const std::string& key, ParameterShape& shape)
{
    for (int i = 0; i < gPageCount; ++i) {
        ShapeProbe probe(key);
        probe.mbToVariable = false;
        gPages[i]->TransferParameters(probe);
        if (!probe.mFound)
            continue;
        shape = probe.mShape;
        auto* choice = dynamic_cast<wxChoice*>(gPages[i]->WindowOfParam(wxString::FromUTF8(key)));
        if (choice && (shape.kind == ParameterShape::Number || shape.kind == ParameterShape::Choice)) {
            std::vector<std::string> items;
            for (unsigned int n = 0; n < choice->GetCount(); ++n)
                items.push_back(choice->GetString(n).utf8_string());
            if (shape.kind == ParameterShape::Number) {
                shape.kind = ParameterShape::Choice;
                shape.values = ShapeProbe::Indexes(items.size());
            }
            if (items.size() == shape.values.size())
                shape.items = items;
        }
        return true;
    }
    return false;
}

// Keys a SET may name although no page has them: the record's, which the
// built-in script sets, and those of the options and device tables.
bool IsKnownKey(const std::string& key)
{
    for (int i = 0; const ConfigParamDesc* desc = GetConfigParamDesc(i); ++i)
        if (desc->key && key == desc->key)
            return true;
    return CommandLine::IsReadOption(key);
}

// A parameter whose SET was refused keeps its value through the next
// TO_GUI: without an earlier value in the store it would take its default
// there, so the store takes the value the pages hold now.
void KeepPageValue(const std::string& name)
{
    if (gScriptStore.Holds(name))
        return;
    ShuttleStrings current;
    current.mbToVariable = false;
    for (int i = 0; i < gPageCount; ++i)
        gPages[i]->TransferParameters(current);
    if (current.Holds(name))
        gScriptStore.SetValue(name, current.GetValue(name));
}

// A script's words as a message can show them, no more than a line's worth.
std::string Printable(const std::string& text) { return ShownText(text, 40); }

// Why a line is not taken as written, and what the window's run does with
// it instead ("line ignored"; may be empty). A batch run takes no line
// otherwise than written: there the run stops.
struct LineRefusal {
    std::string cause;
    std::string windowOutcome;

    bool empty() const { return cause.empty(); }
    std::string InWindow() const { return windowOutcome.empty() ? cause : cause + ", " + windowOutcome; }
    std::string InBatch() const { return cause + ", the run stops"; }
};

// What a SET gives: the text the store takes, unless the page cannot read
// the value (`refused`), and why the line is not taken as written (empty
// when it is).
struct SetOutcome {
    std::string stored;
    bool refused = false;
    LineRefusal notice;
};

SetOutcome ReadSet(const std::string& name, const std::string& value)
{
    SetOutcome outcome;
    outcome.stored = value;
    ParameterShape shape;
    if (!name.empty() && FindPageParameter(name, shape)) {
        std::string why;
        if (const std::optional<std::string> stored = ReadParameterValue(shape, value, why)) {
            outcome.stored = *stored;
        } else {
            outcome.refused = true;
            outcome.notice = {Printable(name) + " = \"" + Printable(value) + "\" " + why,
                              Printable(name) + " keeps its value"};
        }
    } else if (!name.empty() && !IsKnownKey(name)) {
        outcome.notice = {Printable(name) + " is a key no page, option or device table uses (keys are case-sensitive)",
                          "stored all the same"};
    }
    return outcome;
}

// Why the interpreter ignores the line, or empty when it runs it.
LineRefusal IgnoredLineNotice(ScriptLineResult result, const std::string& line, const ScriptLine& split)
{
    switch (result) {
    case ScriptLineResult::NoCommand:
        return {"no command word before the first blank", "line ignored"};
    case ScriptLineResult::Unrecognised:
        // As written: the interpreter compares it upper-cased.
        return {"unrecognised command \"" + Printable(TrimBoth(line.substr(0, line.find(' ')))) + "\"", "line ignored"};
    case ScriptLineResult::NoName:
        return {split.command + " without a name", ""};
    case ScriptLineResult::NotANumber:
        return {split.command + " " + Printable(split.name) + " = \"" + Printable(split.value) + "\" " +
                    DecimalIntFault(split.value),
                Printable(split.command + "_" + split.name) + " keeps its value"};
    default:
        return {};
    }
}

// A notice about a line: on stderr, and in the Progress pane where a window
// user sees it.
void ReportLine(const std::string& source, std::size_t number, const std::string& what)
{
    const std::string text = ShownText(source) + ", line " + std::to_string(number) + ": " + what;
    std::fprintf(stderr, "%s\n", text.c_str());
    if (gProgressWindow)
        gProgressWindow->AppendKeepScroll("<br>" + XmlEscape(text) + "\n");
}

// The interpreter's commands that reach the pages and the generation flow.
class PageScriptEnvironment final : public ScriptEnvironment {
public:
    void Set(const std::string& name, const std::string& value) override
    {
        const SetOutcome outcome = ReadSet(name, value);
        if (outcome.refused) {
            KeepPageValue(name);
        } else {
            gScriptStore.SetValue(name, outcome.stored);
        }
        if (!outcome.notice.empty())
            NoticeLine(outcome.notice.InWindow());
    }
    bool GenerateVhdl() override { return Generate(gScriptHooks.GenerateVhdl); }
    bool GenerateVerilog() override { return Generate(gScriptHooks.GenerateVerilog); }

    void ToGui() override
    {
        gScriptStore.mbToVariable = true;
        for (int i = 0; i < gPageCount; ++i)
            gPages[i]->TransferParameters(gScriptStore);
        if (gScriptHooks.ValuesSet)
            gScriptHooks.ValuesSet(gScriptStore.mNames);
        if (gScriptHooks.RefreshAllPages)
            gScriptHooks.RefreshAllPages();
        if (wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr) {
            top->Refresh(true);
            top->Update();
        }
    }

    // Where the line being run comes from.
    std::string mSource;
    std::size_t mNumber = 0;

private:
    void NoticeLine(const std::string& what) { ReportLine(mSource, mNumber, what); }
};

PageScriptEnvironment gPageScriptEnvironment;

void RefreshGrid()
{
    if (gScriptHooks.RefreshGrid)
        gScriptHooks.RefreshGrid();
}


void Notice(const std::string& path, const char* what, MissingScript missing)
{
    std::fprintf(stderr, "script file \"%s\" %s, %s\n", ShownText(path).c_str(), what,
                 missing == MissingScript::EndsRun ? "run stopped" : "skipped");
}

std::string WithForwardSlashes(std::string path)
{
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

bool ChooseWithDialog(std::string& path)
{
    std::unique_ptr<wxFileDialog> dialog(NewScriptFileDialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr));
    if (dialog->ShowModal() != wxID_OK)
        return false;
    path = std::string(dialog->GetPath().fn_str());
    return true;
}

}  // namespace

void RunScriptLine(const std::string& line, const std::string& source, std::size_t number)
{
    SetScriptEnvironment(&gPageScriptEnvironment);
    gPageScriptEnvironment.mSource = source;
    gPageScriptEnvironment.mNumber = number;
    const ScriptLineResult result = gTheGenerator.ExecuteScriptLine(line);
    const ScriptLine split = SplitScriptLine(line);
    if (result == ScriptLineResult::Unrecognised)
        wxLogTrace("script", "Unrecognised command \"%s\"", Printable(split.command));
    if (result == ScriptLineResult::Failed)
        ReportLine(source, number, split.command + " generation failed");
    const LineRefusal ignored = IgnoredLineNotice(result, line, split);
    if (!ignored.empty())
        ReportLine(source, number, ignored.InWindow());
}

namespace {

// Calls `line` with each line of the text split at line feeds and its
// number; empty lines are left out but counted.
template <typename LineFunction>
void ForEachLine(const std::string& text, LineFunction line)
{
    std::size_t number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        ++number;
        if (end > start)
            line(text.substr(start, end - start), number);
        start = end + 1;
    }
}

}  // namespace

void RunScriptText(const std::string& text, const std::string& source)
{
    // A run stopped from outside runs no more lines: each may be a whole
    // generation, and its end has only a few seconds.
    ForEachLine(text, [&](const std::string& line, std::size_t number) {
        if (StopSignal() == 0)
            RunScriptLine(line, source, number);
    });
}

bool ReadScriptFile(const std::string& path, MissingScript missing, ScriptFile& file)
{
    file.path = path;
    file.text.clear();
    file.read = false;
    switch (ReadRegularFile(WithForwardSlashes(path), file.text)) {
    case FileRead::Read:
        break;
    case FileRead::Missing:
        if (missing != MissingScript::Silent)
            Notice(path, "not found", missing);
        return false;
    case FileRead::NotRegular:
        Notice(path, "is not a regular file", missing);
        return false;
    case FileRead::Unreadable:
        Notice(path, "cannot be read", missing);
        return false;
    }
    // An editor's byte-order mark is no part of the first line.
    static const char kByteOrderMark[] = "\xEF\xBB\xBF";
    if (file.text.compare(0, 3, kByteOrderMark) == 0)
        file.text.erase(0, 3);
    file.read = true;
    return true;
}

void RunReadScript(const ScriptFile& file)
{
    if (!file.read)
        return;
    RunScriptText(file.text, file.path);
    RefreshGrid();
}

int CheckScriptLines(const ScriptFile& file, std::string* first)
{
    int notTaken = 0;
    ForEachLine(file.text, [&](const std::string& line, std::size_t number) {
        const ScriptLine split = SplitScriptLine(line);
        const ScriptLineResult result = ClassifyScriptLine(split);
        LineRefusal notice = IgnoredLineNotice(result, line, split);
        if (result == ScriptLineResult::Done && split.command == "SET")
            notice = ReadSet(split.name, split.value).notice;
        if (notice.empty())
            return;
        ReportLine(file.path, number, notice.InBatch());
        if (first && notTaken == 0)
            *first = ShownText(file.path) + ", line " + std::to_string(number);
        ++notTaken;
    });
    return notTaken;
}

bool RunScriptFile(const std::string& path, MissingScript missing)
{
    ScriptFile file;
    if (!ReadScriptFile(path, missing, file))
        return false;
    RunReadScript(file);
    return true;
}

bool RunScriptParameter()
{
    const std::string script = CommandLine::Param("Script");
    if (script.empty())
        return true;
    return RunScriptFile(script, IsBatchRun() ? MissingScript::EndsRun : MissingScript::Notice);
}

void LoadScriptFromFile()
{
    std::string path;
    if ((gFileChooser ? gFileChooser : ChooseWithDialog)(path))
        RunScriptFile(path);
}

void SetScriptFileChooser(ScriptFileChooser chooser) { gFileChooser = chooser; }

wxFileDialog* NewScriptFileDialog(wxWindow* parent)
{
    auto* dialog = new wxFileDialog(parent, "Load Script From...", "", "Script.txt", "*.txt",
                                    wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, "filedlg");
    // The toolkit's own size for it is larger than a small screen.
    SizeToWorkArea(dialog);
    return dialog;
}

bool PageParameterShape(const std::string& key, ParameterShape& shape) { return FindPageParameter(key, shape); }

bool TransferShape(void (*transfer)(Shuttle&), const std::string& key, ParameterShape& shape)
{
    ShapeProbe probe(key);
    probe.mbToVariable = false;
    transfer(probe);
    if (probe.mFound)
        shape = probe.mShape;
    return probe.mFound;
}
