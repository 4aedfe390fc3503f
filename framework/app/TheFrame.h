// The one main window: menus, the page notebook and the bottom row, and the
// meeting point of the modules, which do their work from the phase hooks.
#pragma once

#include "framework/widgets/HelpFrame.h"

#include <wx/frame.h>

#include <string>
#include <vector>

class ExtHtmlWindow;
class ExtNotebook;
class GuiBuilder;
class TheFrame;
class wxMenu;
class wxMenuBar;

// A menu command: registered by a module, run when its item is chosen.
typedef void (*MenuCommand)();
// A module's entry point, called with the frame and the phase number.
typedef void (*ModuleHook)(TheFrame* frame, int phase);
// Asked by OK before the frame closes; false keeps it open.
typedef bool (*CloseCallback)();

// The phases by number. The build sends 4, then 0, 1 and 2 (the menus) and
// 3 (the pages); the start-up sends 6, shows the frame or not, then 7;
// "Check Configuration" sends 8 each time it is chosen, and the frame's
// destruction sends 5.
enum ModulePhase {
    PhaseFileMenu = 0,      // "&File" is being filled
    PhaseTestMenu = 1,      // "&Test" is being filled
    PhaseHelpMenu = 2,      // "&Help" is being filled
    PhasePages = 3,         // pages go into the notebook through mBuilder
    PhaseBeforeMenus = 4,   // first thing of the build
    PhaseDestroy = 5,       // the frame is being destroyed
    PhaseBeforeShow = 6,    // a module may clear mbShowFrame
    PhaseStartUp = 7,       // after showing (or not)
    PhaseCheck = 8,         // "Check Configuration"
    PhaseClosing = 9,       // the shown window ends (Cancel, the close box, OK accepted), still shown
};

constexpr int kFirstMenuCommandId = 1234;
constexpr int kMenuCommandSlots = 60;
constexpr int idCheckConfiguration = 1235;

class TheFrame : public wxFrame, public HelpFrame {
public:
    // `modules` is the registry of modules, in calling order: the program
    // hands over its own list; a hook that is not listed is never called.
    TheFrame(const wxString& title, const wxPoint& pos, const wxSize& size, std::vector<ModuleHook> modules);
    ~TheFrame() override;

    void BroadcastPhase(int phase);
    void StartUp();
    // Shows the window and draws it at once: by StartUp, or later by a
    // module that cleared mbShowFrame until the window has its values.
    void ShowWindow();
    void CheckConfiguration();
    // During phases 0 to 2 only: appends an item to the menu being filled.
    // False when all command ids are taken.
    bool AddMenuCommand(const wxString& label, MenuCommand command);
    void ShowHelp(const wxString& topic) override;
    bool IsHelpDirty() const override { return mbHelpDirty != 0; }
    bool RemovePage(int n);
    void HideMenuBar();
    void SetLogText(const wxString& text);
    void AppendLogText(const wxString& text);

    ExtHtmlWindow* mHelpWindow = nullptr;
    wxString msLogText;
    MenuCommand mCommands[kMenuCommandSlots] = {};
    int miPhase = -1;
    int miNextCommandId = kFirstMenuCommandId;
    wxMenuBar* mMenuBar = nullptr;
    wxMenu* mCurrentMenu = nullptr;
    wxMenu* mFileMenu = nullptr;
    wxMenu* mTestMenu = nullptr;
    wxMenu* mHelpMenu = nullptr;
    ExtNotebook* mNotebook = nullptr;
    int mbHelpDirty = 0;
    GuiBuilder* mBuilder = nullptr;
    bool mbShowFrame = false;
    CloseCallback mCloseCallback = nullptr;

private:
    std::vector<ModuleHook> mModules;

    void Build();
    wxMenu* StartMenu(const wxString& title, int phase);
    void ShowLog();
    void OnMenuCommand(wxCommandEvent& event);
    void OnCheckConfiguration(wxCommandEvent& event);
    void OnOkCancel(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    // Tells the modules that the window ends, once, and destroys it.
    void EndWindow(int exitCode);

    bool mbClosing = false;
};
