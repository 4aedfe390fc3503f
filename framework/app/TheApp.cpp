#include "framework/app/TheApp.h"

#include "framework/base/CommandLine.h"
#include "framework/base/Paths.h"
#include "framework/app/TheFrame.h"
#include "framework/widgets/CharTables.h"
#include "framework/widgets/SharedBitmaps.h"

#include <wx/image.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/tooltip.h>

void SetAppExitCode(int code)
{
    if (TheApp* app = dynamic_cast<TheApp*>(wxTheApp))
        app->miExitCode = code;
}

bool TheApp::OnInit()
{
    miExitCode = -3;
    mbInitFailed = false;
    if (Init())
        miExitCode = 0;
    else
        mbInitFailed = true;
    // The main loop runs either way; OnRun decides.
    return true;
}

bool TheApp::Init()
{
    // The layout relies on flag combinations that newer library versions
    // assert on; they lay out as intended.
    wxSizerFlags::DisableConsistencyChecks();
    SetVendorName(_("Havik"));
    const std::vector<std::string>& args = CommandLine::GetProcessArgs();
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
    TheFrame* frame = new TheFrame(_("Zerulkan"), wxPoint(50, 50), wxSize(640, 580));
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
