// The program's window on a screen smaller than its content (the test runs
// on a 1366x768 display): the window stays on the screen, the bottom row can
// be reached, and the page scrolls to its last row.
#include "tests/core/ProgramRun.h"

#include <wx/display.h>

namespace {

using SmallScreenTest = ProgramRun;

// Lets the display lay the shown window out.
void Settle()
{
    for (int i = 0; i < 5; ++i) {
        wxYield();
        wxMilliSleep(20);
    }
}

TEST_F(SmallScreenTest, TheWindowFitsAndThePageScrollsToItsLastRow)
{
    Build({});
    frame->StartUp();
    Settle();
    const wxRect screen = wxDisplay(frame).GetClientArea();
    ASSERT_LT(screen.height, 800) << "a screen this tall holds the whole window";

    EXPECT_TRUE(screen.Contains(frame->GetScreenRect()));
    const wxRect visible(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    wxWindow* ok = frame->FindWindow(wxID_OK);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(visible.Contains(ok->GetScreenRect()));

    BasePage* page = gZerulkanExtPage;
    wxWindow* last = page->FindWindow(idDIE_SIZE);  // no -Die: the Die Size row ends the page
    ASSERT_NE(last, nullptr);
    const wxRect shown(page->GetScreenPosition(), page->GetClientSize());
    EXPECT_FALSE(shown.Contains(last->GetScreenRect())) << "the last row starts out of sight";
    page->Scroll(0, page->GetScrollRange(wxVERTICAL));
    Settle();
    EXPECT_TRUE(shown.Contains(last->GetScreenRect())) << "scrolling brings it in";
}

}  // namespace
