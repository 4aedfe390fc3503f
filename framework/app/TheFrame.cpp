#include "framework/app/TheFrame.h"

#include "framework/base/Paths.h"
#include "framework/app/TheApp.h"
#include "framework/pages/BasePage.h"
#include "framework/pages/GuiBuilder.h"
#include "framework/widgets/ExtHtmlWindow.h"
#include "framework/widgets/ExtNotebook.h"
#include "framework/widgets/ScreenFit.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <utility>

#include "resources/frame_icon16.xpm"
#include "resources/frame_icon20.xpm"

TheFrame::TheFrame(const wxString& title, const wxPoint& pos, const wxSize& size, std::vector<ModuleHook> modules)
    : wxFrame(nullptr, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN, "frame"),
      mModules(std::move(modules))
{
    mCloseCallback = nullptr;
    // Each icon replaces the set; the small one is the one in effect.
    SetIcon(wxIcon(frame_icon20_xpm));
    SetIcon(wxIcon(frame_icon16_xpm));
    mHelpWindow = nullptr;
    mbShowFrame = false;

    Build();

    mbHelpDirty = 0;
    gTheFrame = this;

    Bind(wxEVT_BUTTON, &TheFrame::OnCheckConfiguration, this, idCheckConfiguration);
    Bind(wxEVT_BUTTON, &TheFrame::OnOkCancel, this, wxID_CANCEL);
    Bind(wxEVT_BUTTON, &TheFrame::OnOkCancel, this, wxID_EXIT);
    Bind(wxEVT_BUTTON, &TheFrame::OnOkCancel, this, wxID_OK);
    Bind(wxEVT_CLOSE_WINDOW, &TheFrame::OnCloseWindow, this);
}

TheFrame::~TheFrame()
{
    BroadcastPhase(PhaseDestroy);
}

wxMenu* TheFrame::StartMenu(const wxString& title, int phase)
{
    wxMenu* menu = new wxMenu;
    mCurrentMenu = menu;
    mMenuBar->Append(menu, title);
    BroadcastPhase(phase);
    return menu;
}

void TheFrame::Build()
{
    GuiBuilder S(this, ModeCreate);
    mBuilder = &S;
    miNextCommandId = kFirstMenuCommandId;
    mMenuBar = new wxMenuBar;

    BroadcastPhase(PhaseBeforeMenus);
    mFileMenu = StartMenu("&File", PhaseFileMenu);
    mTestMenu = StartMenu("&Test", PhaseTestMenu);
    mHelpMenu = StartMenu("&Help", PhaseHelpMenu);
    SetMenuBar(mMenuBar);

    S.StartVerticalLay(0, 1);
    mNotebook = static_cast<ExtNotebook*>(S.StartNotebook());
    BroadcastPhase(PhasePages);
    S.EndNotebook();

    S.StartHorizontalLay(wxALIGN_RIGHT, 0);
    S.Id(idCheckConfiguration).AddButton("Check Configuration", wxALIGN_CENTER);
    S.AddFixedText("        ", true);
    S.Id(wxID_OK).AddButton("OK", wxALIGN_CENTER);
    S.Id(wxID_CANCEL).AddButton("Cancel", wxALIGN_CENTER);
    S.EndHorizontalLay();
    S.EndVerticalLay();

    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    Fit();
    KeepInsideWorkArea(this);
    LayOutBookPages(mNotebook);
    // A window manager lets the user make the frame as small as it allows;
    // the menu, the tabs, one row of the page and the bottom row stay. A
    // page's rows are no taller than the bottom row, so twice its height
    // holds one whole row wherever the page is scrolled to, and a page cut
    // in width has its scroll bar below that.
    if (wxWindow* ok = FindWindow(wxID_OK); ok && ok->GetContainingSizer()) {
        const int row = ok->GetContainingSizer()->GetMinSize().y;
        const int scrollBar = std::max(0, wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this));
        SetMinClientSize(ClientSizeWithPageHeight(this, mNotebook, 2 * row + scrollBar));
    }
    mBuilder = nullptr;

    gbPageEventsOn = true;
}

void TheFrame::BroadcastPhase(int phase)
{
    miPhase = phase;
    for (ModuleHook hook : mModules)
        hook(this, phase);
}

void TheFrame::StartUp()
{
    mbShowFrame = true;
    BroadcastPhase(PhaseBeforeShow);
    if (mbShowFrame)
        ShowWindow();
    BroadcastPhase(PhaseStartUp);
}

void TheFrame::ShowWindow()
{
    Show(true);
    Update();
}

void TheFrame::CheckConfiguration() { BroadcastPhase(PhaseCheck); }

bool TheFrame::AddMenuCommand(const wxString& label, MenuCommand command)
{
    const int index = miNextCommandId - kFirstMenuCommandId;
    if (!mCurrentMenu || index < 0 || index >= kMenuCommandSlots)
        return false;
    mCommands[index] = command;
    mCurrentMenu->Append(miNextCommandId, label, wxString());
    Bind(wxEVT_MENU, &TheFrame::OnMenuCommand, this, miNextCommandId);
    ++miNextCommandId;
    return true;
}

void TheFrame::OnMenuCommand(wxCommandEvent& event)
{
    const int index = event.GetId() - kFirstMenuCommandId;
    if (index >= 0 && index < kMenuCommandSlots && mCommands[index])
        mCommands[index]();
}

void TheFrame::OnCheckConfiguration(wxCommandEvent&) { CheckConfiguration(); }

void TheFrame::OnOkCancel(wxCommandEvent& event)
{
    if (event.GetId() == wxID_CANCEL) {
        EndWindow(1);
        return;
    }
    if (mCloseCallback && !mCloseCallback())
        return;
    EndWindow(0);
}

void TheFrame::OnCloseWindow(wxCloseEvent&) { EndWindow(1); }

void TheFrame::EndWindow(int exitCode)
{
    // The modules may still talk to the host while the window ends; a
    // second end asked for meanwhile is the same end.
    if (mbClosing)
        return;
    mbClosing = true;
    if (exitCode != 0)
        SetAppExitCode(exitCode);
    BroadcastPhase(PhaseClosing);
    Destroy();
}

void TheFrame::ShowHelp(const wxString& topic)
{
    mbHelpDirty = 0;
    if (!mHelpWindow)
        return;
    const wxString path = wxString::FromUTF8(GetHelpDir()) + topic + ".htm";
    if (wxFileName::FileExists(path))
        mHelpWindow->LoadPage(path);
    else
        mHelpWindow->SetPageKeepScroll("Could not find help file: " + path);
}

bool TheFrame::RemovePage(int n)
{
    // The notebook asserts on a page it does not have; answer no instead.
    if (!mNotebook || n < 0 || static_cast<size_t>(n) >= mNotebook->GetPageCount())
        return false;
    return mNotebook->RemovePage(static_cast<size_t>(n));
}

void TheFrame::HideMenuBar()
{
    // The menus go with the bar; no command can be reached afterwards.
    wxMenuBar* bar = GetMenuBar();
    SetMenuBar(nullptr);
    delete bar;
    mMenuBar = nullptr;
    mCurrentMenu = mFileMenu = mTestMenu = mHelpMenu = nullptr;
}

void TheFrame::ShowLog()
{
    mbHelpDirty = 1;
    if (mHelpWindow)
        mHelpWindow->SetPageKeepScroll(msLogText);
}

void TheFrame::SetLogText(const wxString& text)
{
    msLogText = text;
    ShowLog();
}

void TheFrame::AppendLogText(const wxString& text)
{
    msLogText += text;
    ShowLog();
}
