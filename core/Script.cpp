#include "core/Script.h"

#include "ecc_hdl/OutFile.h"
#include "framework/base/CommandLine.h"
#include "framework/base/Paths.h"
#include "framework/base/Utilities.h"
#include "framework/pages/BasePage.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/window.h>

#include <cstdio>
#include <memory>

ShuttleStrings gScriptStore;
ScriptHooks gScriptHooks;

namespace {

int gGenerationFailures = 0;
ScriptFileChooser gFileChooser = nullptr;

bool Generate(bool (*generate)())
{
    if (!generate || generate())
        return true;
    ++gGenerationFailures;
    return false;
}

// The interpreter's commands that reach the pages and the generation flow.
class PageScriptEnvironment final : public ScriptEnvironment {
public:
    void Set(const std::string& name, const std::string& value) override { gScriptStore.SetValue(name, value); }
    bool GenerateVhdl() override { return Generate(gScriptHooks.GenerateVhdl); }
    bool GenerateVerilog() override { return Generate(gScriptHooks.GenerateVerilog); }

    void ToGui() override
    {
        gScriptStore.mbToVariable = true;
        for (int i = 0; i < gPageCount; ++i)
            gPages[i]->TransferParameters(gScriptStore);
        if (gScriptHooks.RefreshAllPages)
            gScriptHooks.RefreshAllPages();
        if (wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr) {
            top->Refresh(true);
            top->Update();
        }
    }
};

PageScriptEnvironment gPageScriptEnvironment;

void RefreshGrid()
{
    if (gScriptHooks.RefreshGrid)
        gScriptHooks.RefreshGrid();
}

// A script's words as a message can show them, no more than a line's worth.
std::string Printable(const std::string& text) { return EscapedBytes(text, 40); }

void ReportLine(const std::string& source, std::size_t number, const std::string& what)
{
    std::fprintf(stderr, "%s, line %zu: %s\n", source.c_str(), number, what.c_str());
}

void Notice(const std::string& path, const char* what)
{
    std::fprintf(stderr, "script file \"%s\" %s, skipped\n", path.c_str(), what);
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
    switch (gTheGenerator.ExecuteScriptLine(line)) {
    case ScriptLineResult::Done:
    case ScriptLineResult::Blank:
        break;
    case ScriptLineResult::NoCommand:
        ReportLine(source, number, "no command word before the first blank, line ignored");
        break;
    case ScriptLineResult::Unrecognised: {
        const std::string word = Printable(SplitScriptLine(line).command);
        wxLogTrace("script", "Unrecognised command \"%s\"", word);
        ReportLine(source, number, "unrecognised command \"" + word + "\", line ignored");
        break;
    }
    case ScriptLineResult::NoName:
        ReportLine(source, number, SplitScriptLine(line).command + " without a name");
        break;
    case ScriptLineResult::Failed:
        ReportLine(source, number, SplitScriptLine(line).command + " generation failed");
        break;
    }
}

void RunScriptText(const std::string& text, const std::string& source)
{
    std::size_t number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        ++number;
        if (end > start)
            RunScriptLine(text.substr(start, end - start), source, number);
        start = end + 1;
    }
}

bool RunScriptFile(const std::string& path, MissingScript missing)
{
    std::string text;
    switch (ReadRegularFile(WithForwardSlashes(path), text)) {
    case FileRead::Read:
        break;
    case FileRead::Missing:
        if (missing == MissingScript::Notice)
            Notice(path, "not found");
        return false;
    case FileRead::NotRegular:
        Notice(path, "is not a regular file");
        return false;
    case FileRead::Unreadable:
        Notice(path, "cannot be read");
        return false;
    }
    RunScriptText(text, path);
    RefreshGrid();
    return true;
}

void RunScriptParameter()
{
    const std::string script = CommandLine::Param("Script");
    if (!script.empty())
        RunScriptFile(script);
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
    return new wxFileDialog(parent, "Load Script From...", "", "Script.txt", "*.txt",
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, "filedlg");
}

int ScriptGenerationFailures() { return gGenerationFailures; }
