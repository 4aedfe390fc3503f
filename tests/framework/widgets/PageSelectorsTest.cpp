/*
 * Drives the selectable ExtPanel and the book widgets through their events and checks the results
 * on the globals and on recording fakes. Clicks arrive as lone left-down mouse events. Selection
 * shows in gSelectedExtPanel and in background colours. Button commands to a RecordingPage and
 * help topics to the RecordingHelpFrame (which sets itself as gTheFrame) land in one shared log,
 * in order.
 */
#include "framework/widgets/PageSelectors.h"

#include "WidgetTestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/settings.h>

namespace {

class PageSelectorsTest : public testing::Test {
protected:
    void SetUp() override { frame = new wxFrame(nullptr, wxID_ANY, "selectors"); }
    void TearDown() override { delete frame; }

    // Two-step creation: the default constructor, then Create with the window name "panel". msKey
    // is the text that follows the command id in the parent's log line.
    ExtPanel* NewPanel(wxWindow* parent, const char* key)
    {
        auto* panel = new ExtPanel;
        panel->Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
        panel->msKey = key;
        return panel;
    }

    // Only a left-down event is sent, handled at once by the window's own handler; the tests
    // expect that one event to toggle the selection and notify the parent.
    static void Click(wxWindow* window)
    {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(down);
    }

    std::vector<std::string> log;
    // Declared after log because it keeps a reference to it, and members are built in declaration
    // order.
    RecordingHelpFrame help{log};
    wxFrame* frame = nullptr;
};

TEST_F(PageSelectorsTest, OnePanelIsSelectedAtATimeAndAClickAsksTheParentForHelp)
{
    auto* page = new RecordingPage(frame, log, "page");
    ExtPanel* a = NewPanel(page, "DAT_WIDTH");
    ExtPanel* b = NewPanel(page, "RAM_DEPTH");
    const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);

    Click(a);
    EXPECT_EQ(gSelectedExtPanel, a);
    Click(b);
    EXPECT_EQ(gSelectedExtPanel, b);
    EXPECT_EQ(a->miSelected, 0);
    EXPECT_EQ(a->GetBackgroundColour(), window);
    EXPECT_EQ(b->GetBackgroundColour(), wxColour(255, 255, 220));

    // Clicking the already selected panel toggles it off and leaves nothing selected.
    Click(b);
    EXPECT_EQ(gSelectedExtPanel, nullptr);
    EXPECT_EQ(b->GetBackgroundColour(), window);
    // Every click, including the one that deselects, sends command 1001 with the panel's key to
    // the parent page.
    EXPECT_EQ(log, (std::vector<std::string>{"page got 1001 DAT_WIDTH", "page got 1001 RAM_DEPTH",
                                             "page got 1001 RAM_DEPTH"}));
}

TEST_F(PageSelectorsTest, DestroyingTheSelectedPanelClearsTheSelection)
{
    ExtPanel* a = NewPanel(frame, "A");
    a->SetSelected(1);
    // The destructor has to clear the global, or gSelectedExtPanel would point at freed memory;
    // clearing again with nothing selected changes nothing.
    delete a;
    EXPECT_EQ(gSelectedExtPanel, nullptr);
    DeselectCurrentExtPanel();
    EXPECT_EQ(gSelectedExtPanel, nullptr);
}

TEST_F(PageSelectorsTest, ListBoxBookSelectsItsFirstEntryAndSkipsIdsInUse)
{
    EXPECT_EQ(wxClassInfo::FindClass("Ext2Treebook")->GetBaseClassName1(), wxString("wxPanel"));
    wxObject* made = wxCreateDynamicObject("Ext2Treebook");
    EXPECT_NE(dynamic_cast<Ext2Treebook*>(made), nullptr);
    delete made;

    auto* book = new Ext2Treebook(frame, wxID_ANY);
    EXPECT_TRUE(book->HasFlag(wxCLIP_CHILDREN));
    EXPECT_EQ(book->GetName(), "panel");
    EXPECT_EQ(book->GetBackgroundColour(), wxColour(80, 100, 80));
    book->mpSelector = new wxListBox(book, wxID_ANY);

    book->AddPage(new wxPanel(book, 4001), "First");
    EXPECT_EQ(book->mpSelector->GetSelection(), 0);
    book->AddPage(new wxPanel(book, 4002), "Second");
    EXPECT_EQ(book->mpSelector->GetSelection(), 0);

    // A window with id 4003 already exists under the frame, so the page with that id is not added
    // and the list keeps 2 entries.
    new wxPanel(frame, 4003);
    book->AddPage(new wxPanel(book, 4003), "Clash");
    EXPECT_EQ(book->mpSelector->GetCount(), 2u);
}

TEST_F(PageSelectorsTest, ListBoxBookKeepsThePanelWhenTheSelectionStays)
{
    auto* book = new Ext2Treebook(frame, wxID_ANY);
    book->mpSelector = new wxListBox(book, wxID_ANY);
    book->AddPage(new wxPanel(book, wxID_ANY), "First");
    book->AddPage(new wxPanel(book, wxID_ANY), "Second");
    ExtPanel* panel = NewPanel(book, "A");

    panel->SetSelected(1);
    // Reselecting the current entry 0 keeps the selected panel; moving to entry 1 deselects it and
    // moves the list box as well.
    book->SetSelection(0);
    EXPECT_EQ(gSelectedExtPanel, panel);
    book->SetSelection(1);
    EXPECT_EQ(gSelectedExtPanel, nullptr);
    EXPECT_EQ(book->mpSelector->GetSelection(), 1);
}

template <class Book>
void CheckBookPageChange(wxFrame* frame, std::vector<std::string>& log, wxEventType changed)
{
    auto* book = new Book(frame, wxID_ANY);
    EXPECT_TRUE(book->HasFlag(wxCLIP_CHILDREN | 0x400));
    book->AddPage(new RecordingPage(book, log, "first"), "First page");
    book->AddPage(new RecordingPage(book, log, "second"), "Second page");
    log.clear();

    // wxBookCtrlEvent takes the new selection, then the old one; an old selection of wxNOT_FOUND
    // makes OnPageChanged do nothing.
    wxBookCtrlEvent fromNothing(changed, book->GetId(), 1, wxNOT_FOUND);
    book->OnPageChanged(fromNothing);
    EXPECT_TRUE(log.empty());

    wxBookCtrlEvent change(changed, book->GetId(), 1, 0);
    book->OnPageChanged(change);
    // Going from page 0 to page 1, the new page first gets command 1234 with no text, then help is
    // asked for "Second".
    EXPECT_EQ(log, (std::vector<std::string>{"second got 1234", "help:Second"}));
}

TEST_F(PageSelectorsTest, TreeAndListBooksNotifyTheNewPageUnlessThereWasNone)
{
    CheckBookPageChange<ExtTreebook>(frame, log, wxEVT_TREEBOOK_PAGE_CHANGED);
    log.clear();
    CheckBookPageChange<ExtListbook>(frame, log, wxEVT_LISTBOOK_PAGE_CHANGED);
}

TEST_F(PageSelectorsTest, ListBoxBookAsksForItsFixedTopic)
{
    auto* book = new Ext2Treebook(frame, wxID_ANY);
    wxBookCtrlEvent fromNothing(wxEVT_TREEBOOK_PAGE_CHANGED, book->GetId(), 0, wxNOT_FOUND);
    book->OnPageChanged(fromNothing);
    EXPECT_TRUE(log.empty());
    wxBookCtrlEvent change(wxEVT_TREEBOOK_PAGE_CHANGED, book->GetId(), 1, 0);
    book->OnPageChanged(change);
    EXPECT_EQ(log, std::vector<std::string>{"help:Ho"});
}

}  // namespace
