// Work that a window needs only once someone can see it. Laying out text (a
// log's lines, a grid column fitted to its cells) measures every piece of it,
// which costs more than anything else a run does with thousands of them, and
// in a batch run nobody ever sees the window. So the work waits while the
// window is not shown on screen, and is done at the first idle time at which
// it is, however often it became due meanwhile.
#pragma once

#include <functional>

class wxIdleEvent;
class wxWindow;

class ShownWork {
public:
    // `work` is the window's own, and this lives no longer than the window.
    ShownWork(wxWindow& window, std::function<void()> work);
    ~ShownWork();
    ShownWork(const ShownWork&) = delete;
    ShownWork& operator=(const ShownWork&) = delete;

    // There is work to do.
    void Due() { mbDue = true; }
    // Does the work now when it is due: someone needs what it makes.
    void Finish();

private:
    void OnIdle(wxIdleEvent& event);

    wxWindow& mWindow;
    std::function<void()> mWork;
    bool mbDue = false;
};
