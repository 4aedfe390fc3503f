/*
 * Checks ExtNotebook's creation flags and what a page change sets off. Pages are RecordingPage
 * objects and help is a RecordingHelpFrame, both writing into the shared log, so each test
 * compares the log with the expected sequence of notices.
 */
#include "framework/widgets/ExtNotebook.h"

#include "framework/widgets/PageSelectors.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

class ExtNotebookTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "notebook");
        // This entry never appears in the expected logs, so a page change does not pass its event
        // on to the frame.
        frame->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent&) { log.push_back("frame saw change"); });
        book = new ExtNotebook(frame, wxID_ANY);
    }
    void TearDown() override { delete frame; }

    void AddPages()
    {
        for (const char* name : {"Configuration", "Generation", "CLI page"})
            book->AddPage(new RecordingPage(book, log, name), name);
    }

    std::vector<std::string> log;
    RecordingHelpFrame help{log};
    wxFrame* frame = nullptr;
    ExtNotebook* book = nullptr;
};

TEST_F(ExtNotebookTest, CreatedWithSolidPagesAndClippedChildren)
{
    EXPECT_TRUE(book->HasFlag(wxCLIP_CHILDREN));
    EXPECT_TRUE(book->HasFlag(wxNB_NOPAGETHEME));
    EXPECT_EQ(book->GetName(), "notebook");
}

TEST_F(ExtNotebookTest, BuildingThePagesNotifiesNobody)
{
    AddPages();
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_TRUE(log.empty()) << log.front();
}

// The new page is told first, then help is asked with the tab label's first word, so "CLI page"
// asks for "CLI".
TEST_F(ExtNotebookTest, ChangeNotifiesTheNewPageThenAsksHelpOnTheTabsFirstWord)
{
    AddPages();
    book->SetSelection(2);
    EXPECT_EQ(log, (std::vector<std::string>{"CLI page got 1234", "help:CLI"}));

    log.clear();
    book->SetSelection(0);
    EXPECT_EQ(log, (std::vector<std::string>{"Configuration got 1234", "help:Configuration"}));
}

TEST_F(ExtNotebookTest, ChangeWithoutFrameStillNotifiesThePage)
{
    AddPages();
    // With no global frame the help request is left out, but the page still hears of the change.
    gTheFrame = nullptr;
    book->SetSelection(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Generation got 1234"}));
}

TEST_F(ExtNotebookTest, ChangeLeavesNoPanelSelected)
{
    AddPages();
    auto* panel = new ExtPanel;
    panel->Create(book->GetPage(0));
    panel->SetSelected(1);
    book->SetSelection(1);
    // A page change clears both the global selected panel and the panel's own selection value.
    EXPECT_EQ(gSelectedExtPanel, nullptr);
    EXPECT_EQ(panel->miSelected, 0);
}

}  // namespace
