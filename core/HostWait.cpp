#include "core/HostWait.h"

#include "framework/base/CommandLine.h"
#include "framework/base/StopSignals.h"
#include "framework/base/Utilities.h"
#include "framework/widgets/MainWindow.h"
#include "framework/widgets/ScreenFit.h"
#include "host/shuttle/ShuttleTgi.h"
#include "host/tgi/TgiclientGsoapImpl.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

const char* const HostWait::kTitle = "Waiting for the host";

namespace {

int gDepth = 0;

// How long a wait gives its small window to come up and be drawn before the
// program blocks; a display that does not draw it by then gets on without it.
constexpr int kDrawnWithinMs = 1000;

// Whether the shown wait's window has been drawn yet.
bool gWaitDrawn = false;

void NoteWaitDrawn(wxPaintEvent& event)
{
    gWaitDrawn = true;
    event.Skip();
}

// The display maps and exposes a window in its own time, and the toolkit
// draws it when its loop is idle, which a yield never is: the loop runs
// until the wait's window is drawn (user input goes nowhere meanwhile: the
// program's windows are disabled). Before the main loop runs, a loop of
// its own does.
void LetTheDisplayDraw()
{
    std::unique_ptr<wxEventLoopBase> own;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!loop) {
        own.reset(wxTheApp->GetTraits()->CreateEventLoop());
        loop = own.get();
    }
    const wxEventLoopActivator activate(loop);
    const wxStopWatch since;
    while (!gWaitDrawn && since.Time() < kDrawnWithinMs)
        loop->DispatchTimeout(10);
}

// Where a wait is shown in a window: while the main window is up, and in
// host mode, a window run, also before it is (the start-up asks the host
// while the window is made, and its user would see nothing, or a black
// window, for as long as the host takes). Not as the program ends, nor once
// it is stopped from outside: its end has no second to give for drawing.
bool WaitWindowShown()
{
    if (!wxTheApp || StopSignal() != 0)
        return false;
    if (IsMainWindowShown())
        return true;
    return !wxTheApp->IsMainLoopRunning() && CommandLine::HasUrl() && !CommandLine::IsGeneratorMode() &&
           !CommandLine::IsValidatorMode();
}

// Input that reached the disabled windows is handled now, and so dropped;
// the wait's own window (enabled, so that it is drawn as it is) is drawn.
void DropPendingInput(wxWindow* waitWindow)
{
    if (wxTheApp)
        wxTheApp->SafeYield(waitWindow, true);
}

// The stderr line of an exchange that waits before the window is up: said
// once the exchange has taken a second, not for every quick one.
class DelayedNotice {
public:
    explicit DelayedNotice(std::string text) : mThread([this, text = std::move(text)] { Run(text); }) {}
    ~DelayedNotice()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mbDone = true;
        }
        mCondition.notify_all();
        mThread.join();
    }

private:
    void Run(const std::string& text)
    {
        std::unique_lock<std::mutex> lock(mMutex);
        if (!mCondition.wait_for(lock, std::chrono::seconds(1), [this] { return mbDone; })) {
            std::fprintf(stderr, "%s\n", text.c_str());
            std::fflush(stderr);
        }
    }

    std::mutex mMutex;
    std::condition_variable mCondition;
    bool mbDone = false;
    std::thread mThread;
};

std::unique_ptr<DelayedNotice> gNotice;
std::unique_ptr<HostWait> gExchangeWait;

void ExchangeBegins(const char* operation, int replyMs)
{
    const std::string what = std::string(operation) == "hvkTGIExtinvokeGenerator"
                                  ? "the host's RAM generator"
                                  : "the host to answer " + std::string(operation);
    if (WaitWindowShown()) {
        if (gDepth == 0)
            gExchangeWait = std::make_unique<HostWait>("Waiting for " + what + "…");
        return;
    }
    gNotice = std::make_unique<DelayedNotice>("Waiting for " + what + " at " + ShownText(TgiShownUrl(gTgiUrl)) +
                                              " (at most " + std::to_string((replyMs + 999) / 1000) + " s)…");
}

void ExchangeEnds()
{
    gNotice.reset();
    gExchangeWait.reset();
}

}  // namespace

// The program's windows are disabled before the note is made, so the note
// alone stays enabled.
struct WaitNote::Shown {
    wxBusyCursor cursor;
    wxWindowDisabler disabler;
    wxFrame* window = nullptr;
};

WaitNote::WaitNote(const char* title, const std::string& text)
{
    if (!wxTheApp)
        return;
    mpShown = std::make_unique<Shown>();
    // Over the program's window when it is up; on its own before.
    wxWindow* top = IsMainWindowShown() ? wxTheApp->GetTopWindow() : nullptr;
    wxFrame* window = new wxFrame(top, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                                  wxCAPTION | wxFRAME_NO_TASKBAR | wxFRAME_TOOL_WINDOW |
                                      (top ? wxFRAME_FLOAT_ON_PARENT : 0));
    wxPanel* panel = new wxPanel(window);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    auto* label = new wxStaticText(panel, wxID_ANY, wxString());
    // A folder's name may hold an "&", which is no mnemonic.
    label->SetLabelText(wxString::FromUTF8(text));
    sizer->Add(label, 0, wxALL, 20);
    panel->SetSizer(sizer);
    // The window sized by what its text asks for, through a sizer of its own.
    wxBoxSizer* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel, 1, wxEXPAND);
    window->SetSizer(frameSizer);
    window->Fit();
    // A long folder name wraps to the screen, as a message box's text does,
    // or the note would show only its start.
    FitTextToWorkArea(window, label);
    if (top) {
        window->CentreOnParent();
        KeepInsideWorkArea(window);
    }
    gWaitDrawn = false;
    panel->Bind(wxEVT_PAINT, &NoteWaitDrawn);
    window->Show();
    mpShown->window = window;
    // The note (and a window just shown below it) is drawn before the
    // program blocks.
    LetTheDisplayDraw();
    DropPendingInput(window);
}

void WaitNote::KeepAnswering()
{
    // Only the display's own events: no idle time, so nothing queued for
    // later (a stop's end among them) runs inside the caller's wait.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive(); mpShown && loop)
        loop->YieldFor(wxEVT_CATEGORY_UI);
}

WaitNote::~WaitNote()
{
    if (!mpShown)
        return;
    DropPendingInput(mpShown->window);
    // Destroyed only once the loop is idle, which a start-up before the
    // main loop never is: hidden now, it does not stay up beside the next.
    mpShown->window->Hide();
    mpShown->window->Destroy();
    mpShown.reset();
}

HostWait::HostWait(const std::string& text)
{
    if (gDepth++ == 0 && WaitWindowShown())
        mpNote = std::make_unique<WaitNote>(kTitle, text);
}

HostWait::~HostWait()
{
    --gDepth;
    mpNote.reset();
    // A program stopped meanwhile ends as soon as its loop is at rest.
    if (gDepth == 0 && StopSignal() != 0 && wxTheApp)
        wxWakeUpIdle();
}

bool HostWaitActive() { return gDepth > 0; }

void InstallHostWaitHooks()
{
    TgiWaitHooks hooks;
    hooks.begin = &ExchangeBegins;
    hooks.end = &ExchangeEnds;
    SetTgiWaitHooks(hooks);
}
