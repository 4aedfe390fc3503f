/*
 * Checks LogPane, a read-only multi-line text control that takes HTML-like markup and shows it as
 * plain text, and the markup reader behind it. LogMarkupRuns turns each piece into runs of bold or
 * italic text, and a LogMarkupState carries what one piece leaves to the next, so a break opening
 * the first line adds no empty line while later ones do. AppendMarkup queues lines, which reach
 * the control only once the pane is shown and the program is idle, or when ToText is read.
 */
#include "framework/widgets/LogPane.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <string>
#include <vector>

namespace {

// The runs of one piece after another, each as its face ("B", "I") and its
// text in braces.
std::string Shown(const std::vector<std::string>& pieces)
{
    LogMarkupState state;
    std::string shown;
    for (const std::string& piece : pieces)
        for (const LogRun& run : LogMarkupRuns(piece, state))
            shown += std::string(run.bold ? "B" : "") + (run.italic ? "I" : "") + "{" + run.text.utf8_string() + "}";
    return shown;
}

// Raw newlines and runs of spaces and tabs fold to one space and leading space drops, as in HTML;
// only a br tag makes a line break, and entities decode to their characters.
TEST(LogMarkupTest, ShowsTheWritersMarkupAsText)
{
    const struct {
        const char* what;
        std::vector<std::string> pieces;
        std::string shown;
    } cases[] = {
        {"a file line in two pieces, no empty line above it",
         {"<br>...writing /w/a.v", " <i>done</i>\n", "<br>...writing /w/b.v", " <i>done</i>\n"},
         "{...writing /w/a.v}I{ done}{\n...writing /w/b.v}I{ done}"},
        {"a bold line with entities",
         {"<br><b>Trial request not written: a &lt;b&gt; &amp; &quot;c&quot;</b>\n"},
         "B{Trial request not written: a <b> & \"c\"}"},
        {"white space as in HTML", {"<br>  a \t b\n", "<br>c"}, "{a b}{\nc}"},
        {"tags in any case", {"<BR>a<B>b</B><I>c</I><br/>d"}, "{a}B{b}I{c\n}{d}"},
        {"text beyond ASCII as written", {"<br>Option \"-Gr\xC3\xB6\xC3\x9F" "e\" is read by nothing"},
         "{Option \"-Gr\xC3\xB6\xC3\x9F" "e\" is read by nothing}"},
        {"numeric entities", {"&#246;&#xDF;&#x20AC;"}, "{\xC3\xB6\xC3\x9F\xE2\x82\xAC}"},
        {"what is no entity stays", {"a &foo; b & c &#xD800;"}, "{a &foo; b & c &#xD800;}"},
        {"a byte that is no UTF-8 keeps the rest", {"<br>caf\xE9 \xFF!"}, "{caf\\xE9 \\xFF!}"},
        {"a lone \"<\"", {"a < b"}, "{a < b}"},
    };
    // Unknown entities, a bare ampersand and a numeric entity for a surrogate code point stay as
    // written; bytes that are no UTF-8 show as \xNN escapes while the rest of the text is kept.
    for (const auto& c : cases)
        EXPECT_EQ(Shown(c.pieces), c.shown) << c.what;
}

class LogPaneTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "log", wxPoint(0, 0), wxSize(400, 300));
        pane = new LogPane(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
    }
    void TearDown() override
    {
        frame->Destroy();
        wxYield();
    }

    void Idle()
    {
        for (int i = 0; i < 3; ++i) {
            wxTheApp->ProcessIdle();
            wxYield();
        }
    }

    // What the control itself holds, without handing it what waits.
    wxString InControl() const { return pane->wxTextCtrl::GetValue(); }

    void AppendLines(int from, int count)
    {
        for (int i = from; i < from + count; ++i)
            pane->AppendMarkup("<br>line " + std::to_string(i) + "\n");
    }

    wxFrame* frame = nullptr;
    LogPane* pane = nullptr;
};

// Laying out text is what made many notices slow: the lines wait for the
// pane to be shown, and go in one piece however many there are.
TEST_F(LogPaneTest, LinesWaitWhileThePaneIsNotShownAndGoInAtOnce)
{
    // Even through idle processing, a hidden pane keeps all 1000 lines queued.
    AppendLines(0, 1000);
    Idle();
    EXPECT_TRUE(InControl().empty()) << "a hidden pane took lines into its control";

    frame->Show();
    AppendLines(1000, 1000);
    EXPECT_TRUE(InControl().empty()) << "lines went in before the program was idle";
    Idle();
    // Once shown and idle, all 2000 lines are in, and the last has no line end in the control.
    EXPECT_EQ(pane->GetNumberOfLines(), 2000);
    EXPECT_TRUE(InControl().StartsWith("line 0\nline 1\n"));
    EXPECT_TRUE(InControl().EndsWith("\nline 1999"));
}

TEST_F(LogPaneTest, ReadingTheTextTakesWhatWaits)
{
    AppendLines(0, 3);
    // ToText takes the queued lines at once, and the last line's line end is not part of the text.
    EXPECT_EQ(pane->ToText(), "line 0\nline 1\nline 2");
}

TEST_F(LogPaneTest, LinesComingInLeaveTheUsersViewAndSelection)
{
    frame->Show();
    AppendLines(0, 200);
    Idle();
    pane->ShowPosition(pane->XYToPosition(0, 120));
    // The library scrolls once it has laid the text out.
    long top = 0;
    for (int i = 0; i < 100 && top == 0; ++i) {
        Idle();
        wxMilliSleep(10);
        pane->HitTest(wxPoint(0, 0), &top);
    }
    ASSERT_GT(top, 0);
    const long from = pane->XYToPosition(0, 110), to = pane->XYToPosition(4, 111);
    pane->SetSelection(from, to);

    // Appending keeps both the first visible position and the selection's bounds.
    AppendLines(200, 50);
    Idle();
    long topAfter = 0;
    pane->HitTest(wxPoint(0, 0), &topAfter);
    EXPECT_EQ(topAfter, top);
    long selectedFrom = 0, selectedTo = 0;
    pane->GetSelection(&selectedFrom, &selectedTo);
    EXPECT_EQ(selectedFrom, from);
    EXPECT_EQ(selectedTo, to);
    EXPECT_EQ(pane->GetStringSelection(), "line 110\nline");

    // Without a selection the caret stays where it was, off the view.
    pane->SetInsertionPoint(0);
    pane->ShowPosition(top);
    AppendLines(250, 50);
    Idle();
    pane->HitTest(wxPoint(0, 0), &topAfter);
    EXPECT_EQ(topAfter, top);
    // The caret stays at 0 though the view shows later text, and all 300 lines are in the control.
    EXPECT_EQ(pane->GetInsertionPoint(), 0);
    EXPECT_EQ(pane->GetNumberOfLines(), 300);
}

TEST_F(LogPaneTest, IsReadOnlyText)
{
    EXPECT_FALSE(pane->IsEditable());
    EXPECT_TRUE(pane->IsMultiLine());
}

}  // namespace
