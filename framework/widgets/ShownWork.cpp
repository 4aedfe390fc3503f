/*
 * Runs a window's deferred work at idle time once it is due and the window is on screen, or right
 * away through Finish.
 */
#include "framework/widgets/ShownWork.h"

#include <wx/window.h>

#include <utility>

ShownWork::ShownWork(wxWindow& window, std::function<void()> work) : mWindow(window), mWork(std::move(work))
{
    mWindow.Bind(wxEVT_IDLE, &ShownWork::OnIdle, this);
}

ShownWork::~ShownWork() { mWindow.Unbind(wxEVT_IDLE, &ShownWork::OnIdle, this); }

void ShownWork::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (mbDue && mWindow.IsShownOnScreen())
        Finish();
}

void ShownWork::Finish()
{
    if (!mbDue)
        return;
    // The flag is cleared before the work runs, so several Due calls make one run.
    mbDue = false;
    mWork();
}
