/*
 * Exercises ExtHtmlWindow in a shown 400 by 300 frame: its border style, that replacing or
 * appending HTML keeps the scroll position, and that mouse motion gives no hover reports. SetUp
 * shows the frame and yields so the pane has a real size before scrolling is measured; TearDown
 * destroys the frame and yields again so the deferred destruction runs.
 */
#include "framework/widgets/ExtHtmlWindow.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>

namespace {

wxString Lines(int from, int count)
{
    wxString html;
    for (int i = from; i < from + count; ++i)
        html << "<br>line " << i << "\n";
    return html;
}

// Counts the hover reports the library makes from mouse motion over cells.
template <class Pane>
class HoverCounter : public Pane {
public:
    using Pane::Pane;
    int hovers = 0;

protected:
    void OnCellMouseHover(wxHtmlCell* cell, wxCoord x, wxCoord y) override
    {
        ++hovers;
        Pane::OnCellMouseHover(cell, x, y);
    }
};

class ExtHtmlWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "test", wxPoint(0, 0), wxSize(400, 300));
        pane = new ExtHtmlWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
        frame->Show();
        wxYield();
    }
    void TearDown() override
    {
        frame->Destroy();
        wxYield();
    }

    // Vertical view start in scroll units, as GetViewStart reports it.
    int ViewY() const
    {
        int x = 0, y = 0;
        pane->GetViewStart(&x, &y);
        return y;
    }

    wxFrame* frame = nullptr;
    ExtHtmlWindow* pane = nullptr;
};

TEST_F(ExtHtmlWindowTest, HasASunkenBorder)
{
    EXPECT_TRUE(pane->HasFlag(wxSUNKEN_BORDER));
}

TEST_F(ExtHtmlWindowTest, AppendingKeepsATopScrolledLogAtTheTop)
{
    // A log viewed from the top stays at the top while lines are appended, instead of following
    // the new end.
    pane->SetPageKeepScroll(Lines(0, 100));
    ASSERT_EQ(ViewY(), 0);
    for (int i = 0; i < 10; ++i)
        pane->AppendKeepScroll(Lines(100 + i, 1));
    EXPECT_EQ(ViewY(), 0);
    EXPECT_TRUE(pane->ToText().Contains("line 109"));
}

TEST_F(ExtHtmlWindowTest, ReplacingAndAppendingKeepTheUsersPosition)
{
    pane->SetPageKeepScroll(Lines(0, 200));
    // Scrolling to unit 12 first puts the view away from the top, so keeping it is a real check.
    pane->Scroll(0, 12);
    const int before = ViewY();
    ASSERT_GT(before, 0);

    pane->AppendKeepScroll(Lines(200, 50));
    EXPECT_EQ(ViewY(), before);

    pane->SetPageKeepScroll(Lines(1000, 200));
    EXPECT_EQ(ViewY(), before);
    EXPECT_FALSE(pane->ToText().Contains("line 0\n"));
}

TEST_F(ExtHtmlWindowTest, MouseMotionIsSwallowed)
{
    // The same page in a plain library pane reports hovers; ours never does.
    auto* plain = new HoverCounter<wxHtmlWindow>(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
    auto* ours = new HoverCounter<ExtHtmlWindow>(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
    const wxString page = "<a href='x'><font size=7>LINK LINK LINK</font></a>";

    // Both panes get the same page and the same pointer moves in turn; only the pane under test is
    // shown and the main pane is hidden, so the motion lands on it.
    for (wxHtmlWindow* w : {static_cast<wxHtmlWindow*>(plain), static_cast<wxHtmlWindow*>(ours)}) {
        pane->Hide();
        plain->Show(w == plain);
        ours->Show(w == ours);
        w->SetPage(page);
        frame->Layout();
        wxYield();
        // The library reports a hover once the pointer has moved within one cell.
        for (int x : {40, 42}) {
            w->WarpPointer(x, 30);
            wxYield();
            wxMouseEvent motion(wxEVT_MOTION);
            motion.SetPosition(wxPoint(x, 30));
            motion.SetEventObject(w);
            w->GetEventHandler()->ProcessEvent(motion);
            // Several idle rounds give the library's hover handling time to run before the counts
            // are read.
            for (int i = 0; i < 3; ++i) {
                wxTheApp->ProcessIdle();
                wxYield();
            }
        }
    }
    // The plain pane's count shows the events do reach a pane; without it a zero from ours would
    // prove nothing.
    EXPECT_GT(plain->hovers, 0) << "the library pane should react to the motion";
    EXPECT_EQ(ours->hovers, 0);
}

}  // namespace
