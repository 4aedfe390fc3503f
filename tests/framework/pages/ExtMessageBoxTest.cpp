/*
 * Tests the extended message box in its general form, ShowExtMessageBox, and its report and
 * discard-prompt forms built on an ExtMessageBox. A shown main frame is made top window so boxes
 * open, and a BoxAnswerer plays the user: each Then action runs on the shown box, and shown
 * records each box as "title|message", or the title alone for reports. Small helpers read a box's
 * plain buttons as "label=id" strings, find its icon bitmap button and compare bitmaps by pixels.
 * The tests cover the button sets and their answers, Escape, fitting in the screen's work area,
 * scrolling of tall text, ampersands, icon choice, the detail pane's size and the hidden-window
 * path that writes to stderr.
 */
#include "framework/pages/ExtMessageBox.h"

#include "framework/base/CommandLine.h"
#include "framework/widgets/ExtHtmlWindow.h"
#include "framework/widgets/SharedBitmaps.h"
#include "BoxAnswerer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

#include <functional>

namespace {

std::vector<wxButton*> Buttons(wxWindow* box)
{
    std::vector<wxButton*> buttons;
    for (wxWindow* child : box->GetChildren()) {
        // Bitmap buttons are left out, as the icon is one and would else count as a button.
        if (auto* button = dynamic_cast<wxButton*>(child); button && !dynamic_cast<wxBitmapButton*>(button))
            buttons.push_back(button);
    }
    return buttons;
}

std::string Labels(wxWindow* box)
{
    std::string labels;
    for (wxButton* button : Buttons(box))
        labels += (labels.empty() ? "" : " ") + button->GetLabel().utf8_string() + "=" + std::to_string(button->GetId());
    return labels;
}

// First bitmap button among the box's children, or null when the box has no icon.
wxBitmapButton* IconOf(wxWindow* box)
{
    for (wxWindow* child : box->GetChildren()) {
        if (auto* icon = dynamic_cast<wxBitmapButton*>(child))
            return icon;
    }
    return nullptr;
}

bool SamePicture(const wxBitmap& a, const wxBitmap& b)
{
    const wxImage x = a.ConvertToImage();
    const wxImage y = b.ConvertToImage();
    // Sizes are compared first, so std::equal never reads past the smaller image; only the 3 RGB
    // bytes per pixel are compared.
    return x.GetSize() == y.GetSize() &&
           std::equal(x.GetData(), x.GetData() + x.GetWidth() * x.GetHeight() * 3, y.GetData());
}

// A shown main window, so boxes open; the answerer plays the user.
class MessageBoxTest : public testing::Test {
protected:
    // Loads the shared bitmaps once for the suite, before any icon is compared with gBmpBox
    // bitmaps.
    static void SetUpTestSuite() { LoadBitmaps(); }
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "main");
        wxTheApp->SetTopWindow(frame);
        frame->Show();
        // An empty product parameter gives the report its fallback title; the title test sets it
        // later.
        CommandLine::SetParam("VLNV_N", "");
    }
    void TearDown() override
    {
        // The app's top window is cleared before the frame is deleted, so it never points at a
        // freed window.
        wxTheApp->SetTopWindow(nullptr);
        delete frame;
    }

    // The calling order of the configuration report.
    static int ShowReport(int mode)
    {
        ExtMessageBox box("", "", kMessageBoxStyle, nullptr);
        // msDetail is cleared before BuildReport, as each report case here does.
        box.msDetail = "";
        box.BuildReport("Width out of range", wxICON_ERROR, mode);
        return box.ShowModal();
    }

    wxFrame* frame = nullptr;
    BoxAnswerer user;
};

TEST_F(MessageBoxTest, GeneralBoxWithOkAndWarningShowsOneOkAndNoIcon)
{
    std::string labels;
    int width = 0;
    bool hasIcon = true;
    user.Then([&](wxDialog& box) {
        labels = Labels(&box);
        width = box.GetSize().x;
        hasIcon = IconOf(&box) != nullptr;
        // Click returns an action, applied here to the box.
        Click(wxID_OK)(box);
    });
    EXPECT_EQ(ShowExtMessageBox("Could not set X", "Initialisation", wxOK | wxICON_EXCLAMATION), wxID_OK);
    // The answerer records each shown box as "title|message".
    EXPECT_EQ(user.shown, std::vector<std::string>{"Initialisation|Could not set X"});
    EXPECT_EQ(labels, "OK=5100");
    EXPECT_GE(width, 400);
    EXPECT_FALSE(hasIcon);
}

// Every form of the box, with a text far wider than the screen (a long
// name without a blank among them), lies inside the screen's work area as
// it is shown.
TEST_F(MessageBoxTest, EveryBoxFitsTheWorkArea)
{
    // Three blank-free runs of 400, 300 and 500 letters, far wider than any screen.
    const wxString text = "UniqueName \"" + wxString('n', 400) + "\" is refused: " + wxString('w', 300) +
                          " and a name " + wxString('x', 500);
    const auto general = [&] { return ShowExtMessageBox(text, "Generation", wxOK | wxICON_ERROR); };
    const auto report = [&] {
        ExtMessageBox box("", "", kMessageBoxStyle, nullptr);
        box.msDetail = "";
        box.BuildReport(text, wxICON_EXCLAMATION, 1);
        return box.ShowModal();
    };
    // Both forms run through the same check of the shown rectangle against the work area.
    for (const std::function<int()>& show : {std::function<int()>(general), std::function<int()>(report)}) {
        wxRect shown;
        wxRect area;
        user.Then([&](wxDialog& box) {
            shown = box.GetScreenRect();
            area = wxDisplay(&box).GetClientArea();
        });
        show();
        EXPECT_TRUE(area.Contains(shown)) << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height;
        EXPECT_GT(shown.width, 0);
    }
}

// A text taller than the screen (a RAM generator's long reply under "Check
// Configuration") scrolls, in every form: the box lies inside the work
// area, its button at hand below the text, the last line reached by
// scrolling, and Escape still closes the report box.
TEST_F(MessageBoxTest, ATextTallerThanTheScreenScrollsAboveTheButtons)
{
    const wxRect area = wxDisplay(frame).GetClientArea();
    // The work area's height in character lines plus 20, so the text is taller than the screen.
    const int lines = area.height / frame->GetCharHeight() + 20;
    wxString text = "The RAM generator says:";
    for (int i = 1; i <= lines; ++i)
        text += wxString::Format("\nline %d of what it said", i);
    const auto general = [&] { return ShowExtMessageBox(text, "Check", wxOK | wxICON_ERROR); };
    const auto report = [&] {
        ExtMessageBox box("", "", kMessageBoxStyle, nullptr);
        box.msDetail = "";
        box.BuildReport(text, wxICON_ERROR, 1);
        return box.ShowModal();
    };
    const struct {
        std::function<int()> show;
        int button;
        int key;
    } forms[] = {{general, wxID_OK, 0}, {report, wxID_CANCEL, WXK_ESCAPE}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.button);
        wxRect shown, button, client;
        wxString last;
        bool scrolls = false;
        user.Then([&](wxDialog& box) {
            shown = box.GetScreenRect();
            client = wxRect(box.ClientToScreen(wxPoint(0, 0)), box.GetClientSize());
            if (wxWindow* found = box.FindWindow(form.button))
                button = found->GetScreenRect();
            for (wxWindow* child : box.GetChildren()) {
                auto* pane = dynamic_cast<wxScrolledWindow*>(child);
                if (!pane)
                    continue;
                // Scrolls to the bottom of the pane's virtual size before the label's place is
                // read.
                pane->Scroll(0, pane->GetVirtualSize().y);
                for (wxWindow* inside : pane->GetChildren())
                    if (auto* label = dynamic_cast<wxStaticText*>(inside)) {
                        last = label->GetLabelText().AfterLast('\n');
                        const wxRect seen(pane->ClientToScreen(wxPoint(0, 0)), pane->GetClientSize());
                        // True only if the content is taller than the pane and, after scrolling,
                        // the label's bottom lies inside the visible pane.
                        scrolls = pane->GetVirtualSize().y > pane->GetClientSize().y &&
                                  seen.Contains(wxPoint(seen.x + 1, label->GetScreenRect().GetBottom()));
                    }
            }
            if (form.key)
                Press(form.key)(box);
            else
                Click(form.button)(box);
        });
        EXPECT_EQ(form.show(), form.button);
        EXPECT_TRUE(area.Contains(shown)) << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height;
        EXPECT_TRUE(client.Contains(button) && area.Contains(button))
            << "button at " << button.x << "," << button.y << " " << button.width << "x" << button.height;
        EXPECT_TRUE(scrolls) << "the text scrolls to its last line";
        EXPECT_EQ(last, wxString::Format("line %d of what it said", lines));
    }
}

// A message quotes names as written: the toolkit takes "&" in a label for
// a mnemonic, which no box's text has. So in every form, and where the box
// wraps its text to fit the screen.
TEST_F(MessageBoxTest, EveryBoxShowsAnAmpersandAsWritten)
{
    // Single and doubled ampersands, both of which must show as written.
    const wxString quoted = "UniqueName \"R&D_x&&y\" is refused";
    // 900 letters force the box to wrap this text.
    const wxString wide = quoted + " " + wxString('w', 900) + " & more";
    const auto general = [](const wxString& text) { return ShowExtMessageBox(text, "Generation", wxOK); };
    const auto report = [](const wxString& text) {
        ExtMessageBox box("", "", kMessageBoxStyle, nullptr);
        box.msDetail = "";
        box.BuildReport(text, wxICON_EXCLAMATION, 1);
        return box.ShowModal();
    };
    // A box built with one message and then given another, so SetMessage is covered as well.
    const auto replaced = [](const wxString& text) {
        ExtMessageBox box("", "", kMessageBoxStyle, nullptr);
        box.Build("first", wxOK);
        box.SetMessage(text);
        return box.ShowModal();
    };
    for (const wxString& text : {quoted, wide}) {
        for (const std::function<int(const wxString&)>& show :
             {std::function<int(const wxString&)>(general), std::function<int(const wxString&)>(report),
              std::function<int(const wxString&)>(replaced)}) {
            wxString shown;
            user.Then([&](wxDialog& box) {
                for (wxWindow* child : box.GetChildren())
                    if (auto* label = dynamic_cast<wxStaticText*>(child))
                        shown = label->GetLabelText();
            });
            show(text);
            // Wrapping breaks a line at a blank, or inside a long word.
            const auto glyphs = [](wxString s) {
                // Newlines and blanks are dropped from both sides, so wrapping at a blank or
                // mid-word doesn't matter.
                s.Replace("\n", "");
                s.Replace(" ", "");
                return s.utf8_string();
            };
            EXPECT_EQ(glyphs(shown), glyphs(text));
            // Only the wide text is wrapped; the short one stays on one line.
            EXPECT_EQ(shown.Contains("\n"), text == wide);
        }
    }
}

// Which buttons each form has, and what a click or Escape answers.
TEST_F(MessageBoxTest, ButtonsAndEscapePerForm)
{
    // Each returns a thunk, so a case shows its box only when run.
    const auto general = [](long flags) { return [flags] { return ShowExtMessageBox("Question", "Box", flags); }; };
    const auto report = [](int mode) { return [mode] { return ShowReport(mode); }; };
    const struct {
        std::function<int()> show;
        const char* labels;
        BoxAnswerer::Action action;
        int expected;
    } cases[] = {
        {general(wxYES_NO), "Yes=5103 No=5104", Click(wxID_YES), wxID_YES},
        {general(wxYES_NO), "Yes=5103 No=5104", Click(wxID_NO), wxID_NO},
        {general(wxYES_NO), "Yes=5103 No=5104", Press(WXK_ESCAPE), wxID_NO},
        {general(wxYES_NO | wxCANCEL), "Yes=5103 No=5104 Cancel=5101", Press(WXK_ESCAPE), wxID_CANCEL},
        {general(wxOK | wxCANCEL), "OK=5100 Cancel=5101", Click(wxID_CANCEL), wxID_CANCEL},
        {report(1), "OK=5101", Click(wxID_CANCEL), wxID_CANCEL},
        {report(1), "OK=5101", Press(WXK_ESCAPE), wxID_CANCEL},
        {report(2), "Yes=5006 No=5101", Click(wxID_EXIT), wxID_EXIT},
        {report(2), "Yes=5006 No=5101", Click(wxID_CANCEL), wxID_CANCEL},
        {report(2), "Yes=5006 No=5101", Press(WXK_ESCAPE), wxID_CANCEL},
    };
    for (const auto& c : cases) {
        std::string labels;
        user.Then([&](wxDialog& box) {
            labels = Labels(&box);
            c.action(box);
        });
        // The expected labels are printed on failure to tell the cases apart.
        EXPECT_EQ(c.show(), c.expected) << c.labels;
        EXPECT_EQ(labels, c.labels);
    }
}

TEST_F(MessageBoxTest, ReportBoxIsTitledByTheProductName)
{
    ShowReport(1);
    CommandLine::SetParam("VLNV_N", "havik:edac:zerulkan:1.0");
    ShowReport(1);
    // With the parameter empty the title is the fallback; once set, the parameter itself is the
    // title.
    EXPECT_EQ(user.shown, (std::vector<std::string>{"Zerulkan", "havik:edac:zerulkan:1.0"}));
}

TEST_F(MessageBoxTest, ReportIconFollowsTheLastMatchingFlag)
{
    const struct {
        long flags;
        const wxBitmap* expected;
    } cases[] = {{wxICON_ERROR, &gBmpBoxError},
                 {wxICON_WARNING | wxICON_INFORMATION, &gBmpBoxInfo},
                 {wxICON_QUESTION | wxICON_ERROR, &gBmpBoxQuestion},
                 {0, nullptr}};
    for (const auto& c : cases) {
        ExtMessageBox box("", "", kMessageBoxStyle, nullptr);
        box.BuildReport("Report", c.flags, 1);
        wxBitmapButton* icon = IconOf(&box);
        // ASSERT stops the loop before *c.expected would be read for a null case.
        ASSERT_EQ(icon != nullptr, c.expected != nullptr) << c.flags;
        if (icon) {
            EXPECT_TRUE(SamePicture(icon->GetBitmapLabel(), *c.expected)) << c.flags;
        }
    }
}

TEST_F(MessageBoxTest, DetailTextPaneGrowsFrom150Characters)
{
    const struct {
        size_t length;
        wxSize expected;
    } cases[] = {{149, {400, 90}}, {150, {400, 250}}};
    for (const auto& c : cases) {
        ExtMessageBox box("", "", kMessageBoxStyle, nullptr);
        box.msDetail = wxString('x', c.length);
        box.Build("Message", wxOK);
        ExtHtmlWindow* pane = nullptr;
        for (wxWindow* child : box.GetChildren()) {
            if (auto* html = dynamic_cast<ExtHtmlWindow*>(child))
                pane = html;
        }
        ASSERT_NE(pane, nullptr) << c.length;
        EXPECT_EQ(pane->GetMinSize(), c.expected) << c.length;
    }
}

TEST_F(MessageBoxTest, DiscardPromptAsksYesOrNo)
{
    // wxID_EXIT is the id of the prompt's Yes button, 5006.
    user.Then(Click(wxID_EXIT));
    ExtMessageBox box("", "", kMessageBoxStyle, nullptr);
    box.BuildDiscardPrompt();
    EXPECT_EQ(Labels(&box), "Yes=5006 No=5101");
    EXPECT_NE(IconOf(&box), nullptr);
    EXPECT_EQ(box.ShowModal(), wxID_EXIT);
}

// Batch runs: nobody can answer, so nothing opens and the focused button's
// answer comes back at once.
TEST_F(MessageBoxTest, HiddenMainWindowWritesToStderrAndGivesTheDefault)
{
    // With the main window hidden no box opens and each call returns at once.
    frame->Hide();
    const struct {
        std::function<int()> show;
        int expected;
    } cases[] = {
        {[] { return ShowExtMessageBox("m", "c", wxOK); }, wxID_OK},
        {[] { return ShowExtMessageBox("m", "c", wxOK | wxYES_NO | wxCANCEL); }, wxID_YES},
        {[] { return ShowReport(2); }, wxID_CANCEL},
        {[] { return ShowReport(1); }, wxID_CANCEL},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.show(), c.expected);
        // Every case writes something to stderr.
        EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    }
    testing::internal::CaptureStderr();
    ShowReport(1);
    // A report writes its title, a colon and its message as one line.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Zerulkan: Width out of range\n");
    // Nothing was shown to the answerer in the hidden-window path.
    EXPECT_TRUE(user.shown.empty());
}

}  // namespace
