#include "core/StartUp.h"

#include "core/CommandLinePage.h"
#include "core/DeviceTables.h"
#include "core/GenerationFlow.h"
#include "core/HostFailures.h"
#include "core/HostValues.h"
#include "core/HostWait.h"
#include "core/Script.h"
#include "core/StartUpNotices.h"
#include "core/ZerulkanExtPage.h"
#include "ecc_hdl/OutFile.h"
#include "framework/app/TheApp.h"
#include "framework/app/TheFrame.h"
#include "framework/base/CommandLine.h"
#include "framework/base/Utilities.h"

#include <wx/log.h>

#include <optional>

namespace {

struct MenuEntry {
    const char* label;
    MenuCommand command;
};

// The Test menu's commands of the script unit, in menu order ("Generte" is
// the label users know). A generation from the menu warns of the page's
// failed rules as Generator mode does, so the window's user reads them too.
const MenuEntry kScriptMenu[] = {
    {"Do: List Params", &ListRecordParams},
    {"Do: Generate Vhdl", [] { WarnFailedPageRules(); GenerateVhdl(); }},
    {"Do: Generte Verilog", [] { WarnFailedPageRules(); GenerateVerilog(); }},
    {"Do: Execute Script 1", [] { RunBuiltInScript(1); }},
    {"Do: Execute Script 2", [] { RunBuiltInScript(2); }},
    {"Do: Script from File", &LoadScriptFromFile},
};

void RefreshCliGrid()
{
    if (CommandLinePage* page = CommandLinePageOf(gCommandLine))
        page->RefreshGrid();
}

// What scripts reach above their own unit.
void BindScriptHooks()
{
    gScriptHooks.GenerateVhdl = &GenerateVhdl;
    gScriptHooks.GenerateVerilog = &GenerateVerilog;
    gScriptHooks.RefreshAllPages = &RefreshAllPages;
    gScriptHooks.ValuesSet = &NoteHostValuesSet;
    gScriptHooks.RefreshGrid = &RefreshCliGrid;
}

// wxString's AfterFirst and BeforeLast on bytes: empty when the character
// is missing.
std::string AfterFirst(const std::string& text, char c)
{
    const std::size_t at = text.find(c);
    return at == std::string::npos ? std::string() : text.substr(at + 1);
}

std::string BeforeLast(const std::string& text, char c)
{
    const std::size_t at = text.rfind(c);
    return at == std::string::npos ? std::string() : text.substr(0, at);
}

}  // namespace

void ScriptHook(TheFrame* frame, int phase)
{
    switch (phase) {
    case PhaseBeforeMenus:
        BindScriptHooks();
        break;
    case PhaseTestMenu:
        for (const MenuEntry& entry : kScriptMenu)
            frame->AddMenuCommand(entry.label, entry.command);
        break;
    case PhaseStartUp:
        RunStartUpSequence(frame);
        break;
    case PhaseClosing:
        SetBackAsTheWindowEnds();
        break;
    case PhaseDestroy:
        EndHostConversation();
        break;
    default:
        break;
    }
}

void RunStartUpSequence(TheFrame* frame)
{
    const bool generator = CommandLine::IsGeneratorMode();
    const bool validator = CommandLine::IsValidatorMode();
    const bool batch = generator || validator;
    // A batch run ends here, its cause the last line on stderr, before
    // anything is pushed or written.
    const auto stop = [frame](const std::string& cause) {
        ReportFailure(cause);
        SetAppExitCode(kGenerationFailedExitCode);
        frame->Destroy();
    };
    const int unreadOptions = ReportOptionNotices();
    if (batch && unreadOptions != 0) {
        stop(FormatText("Run stopped: %d number option%s could not be read; nothing was pushed or written",
                        unreadOptions, unreadOptions == 1 ? "" : "s"));
        return;
    }
    // A batch run is one run, however many generations its scripts ask for:
    // its output folder stays locked from its first file to the run's end,
    // and a run that fails puts back what its files replaced.
    std::optional<OutputFolderRun> outputs;
    if (batch)
        outputs.emplace();
    RunBuiltInScript(2);
    // A batch run takes its scripts only as written, and must not have
    // written a core before it meets a line it cannot take: it reads both
    // and checks every line before the first runs, and a line taken
    // otherwise than written stops it before anything is pushed or written.
    ScriptFile init, script;
    ReadScriptFile(CommandLine::Param("ExePath") + "init.txt", MissingScript::Silent, init);
    if (batch) {
        // Without its script the run would build from defaults.
        const std::string path = CommandLine::Param("Script");
        if (!path.empty() && !ReadScriptFile(path, MissingScript::EndsRun, script)) {
            SetAppExitCode(kGenerationFailedExitCode);
            frame->Destroy();
            return;
        }
        std::string first;
        const int inInit = CheckScriptLines(init, &first);
        const int notTaken = inInit + CheckScriptLines(script, inInit ? nullptr : &first);
        if (notTaken != 0) {
            const std::string more =
                notTaken > 1 ? FormatText(" (and %d more line%s)", notTaken - 1, notTaken == 2 ? "" : "s") : "";
            stop("Run stopped: " + first + " could not be taken as written" + more +
                 "; nothing was pushed or written");
            return;
        }
    }
    RunReadScript(init);
    LoadRecordDefaultsIntoPages();
    if (CommandLine::HasUrl()) {
        SetConfiguringTitle(frame);
        const HostWait wait("Waiting for the host's values…");
        PullParametersFromHost();
    }
    RefreshAllPages();
    RememberValuesAfterHostReading();
    // Pushed, the defaults a failed read left would overwrite the host's values.
    if (CommandLine::HasUrl() && !HostReadingStands(batch)) {
        SetAppExitCode(kGenerationFailedExitCode);
        frame->Destroy();
        return;
    }
    // Host mode: the window comes up with the host's values on its page.
    if (CommandLine::HasUrl() && !batch)
        frame->ShowWindow();
    if (batch)
        RunReadScript(script);
    else
        RunScriptParameter();
    ReportUnknownDie();

    // After a failed generation nothing more goes to the host, so a value it
    // refused is reported once.
    if (generator) {
        WarnFailedPageRules();
        // The lines of a push name what the host refused or took, and its
        // read-back what the host does not hold; the run's cause, its last
        // line, is that the push failed.
        if (GenerateAll() && CommandLine::HasUrl() && !PushParametersAndReadBack())
            ReportFailure("Run failed: the host did not take the parameters after the generation");
    }
    if (validator)
        RunValidator();
    if (batch) {
        // Every file in place, the host told, the last push confirmed: from
        // here on a stop keeps the folder and the host as the run left them.
        const TheApp* app = dynamic_cast<TheApp*>(wxTheApp);
        outputs->End(PassFinishingPoint(!app || app->miExitCode != kGenerationFailedExitCode));
        frame->Destroy();
    } else {
        ShowFirstHostFailureLater();
    }
}

bool HostReadingStands(bool batch)
{
    const std::string unread = UnreadHostParameters();
    if (batch) {
        // Pushed, the defaults would overwrite values nobody read; generated
        // from, they would make a core nobody chose.
        if (HostInitFailed()) {
            // An address the program does not talk to was given nothing, so
            // the host cannot have failed to answer.
            const std::string address = HostAddressFault();
            ReportFailure((address.empty() ? "The host did not open the conversation (init)" : address) +
                          ": nothing was pushed or written");
            return false;
        }
        if (!unread.empty()) {
            for (const std::string& value : HostValuesNotReadable())
                ReportFailure("The host's " + value);
            ReportFailure("The host's " + unread + " could not be read: nothing was pushed or written");
            return false;
        }
        // The instance is looked up again by each later exchange; a lookup
        // that failed once may name another instance, or none, next time.
        if (HostExchangeFailed("getComponentInstanceID")) {
            ReportFailure("The host's instance could not be looked up: nothing was pushed or written");
            return false;
        }
        return true;
    }
    if (unread.empty())
        return true;
    std::string text;
    for (const std::string& value : HostValuesNotReadable())
        text += "The host's " + value + "\n";
    PutFirstInHostBox(text + "The host's " + unread + " could not be read; the page shows defaults" +
                      (HostListUnread() ? "" : " for them") + ", and OK sends only what you change.");
    return true;
}

void SetHostMode()
{
    if (TheFrame* frame = dynamic_cast<TheFrame*>(gTheFrame)) {
        frame->RemovePage(2);
        frame->RemovePage(1);
        frame->HideMenuBar();
    }
    if (gZerulkanExtPage)
        gZerulkanExtPage->ValidatePage();
}

void SetConfiguringTitle(TheFrame* frame)
{
    const std::string part = BeforeLast(AfterFirst(CommandLine::Param("UniqueName"), '_'), '_');
    if (part.empty())
        return;
    // Texts from options and the host, shown as messages quote them.
    const std::string title = "Configuring " + ShownText(part) + " (" + ShownText(CommandLine::Param("VLNV_N")) + " " +
                              ShownText(CommandLine::Param("VLNV_Ver")) + ")";
    frame->SetTitle(wxString::FromUTF8(title));
}

void RunValidator()
{
    wxLogTrace("startup", "Some Validation Message");
    gTheGenerator.ValidateWithHost();
}
