#include "framework/app/TheApp.h"

#include "framework/base/CommandLine.h"
#include "framework/base/Paths.h"
#include "framework/base/StopSignals.h"
#include "framework/base/TextEncoding.h"
#include "framework/app/TheFrame.h"
#include "framework/widgets/CharTables.h"
#include "framework/widgets/SharedBitmaps.h"

#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/tooltip.h>

#include <cstdio>

namespace {

void AssertToStderr(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    std::fprintf(stderr, "%s(%d): assertion \"%s\" failed in %s(): %s\n", static_cast<const char*>(file.utf8_str()),
                 line, static_cast<const char*>(cond.utf8_str()), static_cast<const char*>(func.utf8_str()),
                 static_cast<const char*>(msg.utf8_str()));
}

// Wakes the loop once a stop signal came: the signal's handler cannot. The
// descriptor stays readable, so the source goes with the first call.
class StopSignalWake : public wxEventLoopSourceHandler {
public:
    void OnReadWaiting() override
    {
        delete mpSource;
        mpSource = nullptr;
        wxWakeUpIdle();
    }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

    wxEventLoopSource* mpSource = nullptr;
};

StopSignalWake gStopSignalWake;

// A stop signal ends the program at the loop's first rest after it, also
// inside a box waiting for an answer nobody will give.
void WatchStopSignals(wxApp& app)
{
    if (StopSignalFd() >= 0 && !gStopSignalWake.mpSource)
        gStopSignalWake.mpSource =
            wxEventLoopBase::AddSourceForFD(StopSignalFd(), &gStopSignalWake, wxEVENT_SOURCE_INPUT);
    app.Bind(wxEVT_IDLE, [](wxIdleEvent& event) {
        EndIfStopped();
        event.Skip();
    });
}

}  // namespace

void SetAppExitCode(int code)
{
    if (TheApp* app = dynamic_cast<TheApp*>(wxTheApp))
        app->miExitCode = code;
}

bool TheApp::OnInit()
{
    // Before any text reaches a control: the options, scripts and page
    // texts are UTF-8, whatever locale the program was started in.
    UseUtf8CharacterType();
    miExitCode = -3;
    mbInitFailed = false;
    WatchStopSignals(*this);
    // A batch run does all its work inside Init; a code it set (a failed
    // generation) must survive.
    if (!Init())
        mbInitFailed = true;
    else if (miExitCode == -3)
        miExitCode = 0;
    // The main loop runs either way; OnRun decides.
    return true;
}

bool TheApp::Init()
{
    // The layout relies on flag combinations that newer library versions
    // assert on; they lay out as intended.
    wxSizerFlags::DisableConsistencyChecks();
    const std::vector<std::string>& args = CommandLine::GetProcessArgs();
    // A batch run has no window to show messages in and nobody to answer
    // them: every log message and library assertion goes to stderr.
    if (CommandLine::IsBatchRun(args)) {
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxSetAssertHandler(AssertToStderr);
    }
    SetVendorName(_("Havik"));
    SetBasePath(args.empty() ? std::string() : args.front());
    wxInitAllImageHandlers();
    LoadBitmaps();
    InitCharTables();
    wxToolTip::SetDelay(100);
    return InitFrame();
}

bool TheApp::InitFrame() { return CreateFrame(); }

bool TheApp::CreateFrame()
{
    TheFrame* frame = new TheFrame(_("Zerulkan"), wxPoint(50, 50), wxSize(640, 580), mModules);
    frame->Show(false);
    SetTopWindow(frame);
    frame->StartUp();
    return true;
}

int TheApp::OnRun()
{
    if (!mbInitFailed)
        wxApp::OnRun();
    return miExitCode;
}

int TheApp::OnExit() { return 0; }
