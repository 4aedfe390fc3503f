#include "core/Script.h"

#include "ecc_hdl/OutFile.h"
#include "framework/base/CommandLine.h"
#include "framework/pages/BasePage.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/window.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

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

// A script's words as a message can show them: printable ASCII as it stands,
// every other byte as \xNN, and no more than a line's worth.
std::string Printable(const std::string& text)
{
    static const std::size_t kShown = 40;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\' && c != '"') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    if (text.size() > kShown)
        out += "...";
    return out;
}

void ReportLine(const std::string& source, std::size_t number, const std::string& what)
{
    std::fprintf(stderr, "%s, line %zu: %s\n", source.c_str(), number, what.c_str());
}

void Notice(const std::string& path, const char* what)
{
    std::fprintf(stderr, "script file \"%s\" %s, skipped\n", path.c_str(), what);
}

enum class ScriptRead { Read, Missing, NotRegular, Unreadable };

// Regular files only: a FIFO would block the read, a folder has no text.
// Bytes as they are: no conversion drops or re-encodes any of them.
ScriptRead ReadScriptBytes(const std::string& path, std::string& text)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return ScriptRead::Missing;
    if (error)
        return ScriptRead::Unreadable;
    if (status.type() != std::filesystem::file_type::regular)
        return ScriptRead::NotRegular;

    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ScriptRead::Unreadable;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    return in.bad() ? ScriptRead::Unreadable : ScriptRead::Read;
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
    switch (ReadScriptBytes(WithForwardSlashes(path), text)) {
    case ScriptRead::Read:
        break;
    case ScriptRead::Missing:
        if (missing == MissingScript::Notice)
            Notice(path, "not found");
        return false;
    case ScriptRead::NotRegular:
        Notice(path, "is not a regular file");
        return false;
    case ScriptRead::Unreadable:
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
