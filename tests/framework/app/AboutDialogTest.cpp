// The Help menu's dialog: its texts as data, the dialog as the modal hook
// sees it, and the two menu commands on a frame whose only module is the
// dialog's.
#include "framework/app/AboutDialog.h"
#include "framework/app/TheFrame.h"
#include "framework/pages/BasePage.h"
#include "framework/widgets/ExtHtmlWindow.h"
#include "LogCapture.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/statbmp.h>
#include <wx/version.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

// Passing a fixed build-date text makes the whole page predictable except the library line, which
// is spliced in from wxVERSION_STRING so the expectation follows whatever library the test is
// built against; HtmlEnd supplies the closing body and html tags that AboutHtml leaves open.
TEST(AboutTexts, TheAboutPageOfABuildOnTheTwentiethOfOctober2020)
{
    // The library line names the library the program was built with.
    const wxString expected = wxString("<html><body bgcolor=\"#ffffff\"><center><h3>Zerulkan Configurator 1.0</h3>"
                                       "</center><center><h3>Program Details</h3></center><center>") +
                              wxVERSION_STRING +
                              "<br>\nProgram build date: Oct 20 2020<br>\nBuild: 143.0</center><br><br>\n\n"
                              "</body></html>";
    EXPECT_EQ(AboutDialog::AboutHtml("Oct 20 2020") + AboutDialog::HtmlEnd(), expected);
}

TEST(AboutTexts, TheBuildDateIsTheCompilersDate)
{
    // Without an argument the page carries the compiler's date in the __DATE__ form, a
    // three-letter month, a day padded with a space below ten, and a four-digit year, so the test
    // checks only that shape.
    const std::string page = AboutDialog::AboutHtml().utf8_string();
    EXPECT_TRUE(std::regex_search(page, std::regex("Program build date: [A-Z][a-z]{2} [ 123][0-9] [0-9]{4}<br>\n")))
        << page;
}

TEST(AboutTexts, TheHelpPageHasNoClosingTags)
{
    EXPECT_EQ(AboutDialog::HelpHtml(),
              "<html><body bgcolor=\"#ffffff\"><h2><font color=blue>Help</font></h2>\n<ul>\n<li>Errors in "
              "configuration are shown with a \"!\" icon. Click on the icon to get more information about the "
              "problem </ul>");
}

// FlushActive pushes pending messages through to the capture before the count is read; with the
// "about" mask off nothing is traced, and with it on the two client lines come in a fixed order.
TEST(AboutTexts, TheClientVersionsGoToTheTraceOnlyWhenItsMaskIsOn)
{
    LogCapture log;
    AboutDialog::AboutHtml("Oct 20 2020");
    wxLog::FlushActive();
    EXPECT_TRUE(log.lines.empty());

    wxLog::AddTraceMask("about");
    AboutDialog::AboutHtml("Oct 20 2020");
    wxLog::FlushActive();
    wxLog::RemoveTraceMask("about");
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("Real Client is 301"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("Test Client is 1234"), std::string::npos) << log.lines[1];
}

// The class is registered with the run-time type system under its name with wxDialog as its base,
// but IsDynamic being false means it has no constructor function, so wxCreateDynamicObject cannot
// build one from the name.
TEST(AboutClass, IsKnownByNameButCannotBeMadeByName)
{
    const wxClassInfo* info = wxClassInfo::FindClass("AboutDialog");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(wxString(info->GetBaseClassName1()), "wxDialog");
    EXPECT_FALSE(info->IsDynamic());
}

// What a dialog looked like when it was about to be shown.
struct SeenDialog {
    std::string title;
    wxSize paneSize;
    std::string paneText;
    wxSize logoSize;
    wxSize logoBitmapSize;
    wxColour background;
    bool closeIsDefault = false;
    bool closeHasFocus = false;
    std::string closeLabel;
    // Counts every AboutDialog among the top-level windows while Enter runs, the dialog being
    // shown included.
    int openAboutDialogs = 0;
};

// Looks at every modal dialog instead of showing it and answers OK.
class DialogWatcher : public wxModalDialogHook {
public:
    // Registering in the constructor and unregistering in the destructor confines the interception
    // to the watcher's scope.
    DialogWatcher() { Register(); }
    ~DialogWatcher() override { Unregister(); }
    std::vector<SeenDialog> seen;

protected:
    // Returning anything other than wxID_NONE keeps the dialog from being shown and makes
    // ShowModal return that value, so the test never blocks on a modal loop.
    int Enter(wxDialog* dialog) override
    {
        SeenDialog d;
        d.title = dialog->GetTitle().utf8_string();
        // The pane and the logo are found by window name; if either is missing its sizes stay
        // default and the later size checks fail.
        if (auto* pane = dynamic_cast<ExtHtmlWindow*>(wxWindow::FindWindowByName("HtmlList", dialog))) {
            d.paneSize = pane->GetMinSize();
            d.paneText = pane->ToText().utf8_string();
        }
        if (auto* logo = dynamic_cast<wxStaticBitmap*>(wxWindow::FindWindowByName("staticBitmap", dialog))) {
            d.logoSize = logo->GetSize();
            d.logoBitmapSize = logo->GetBitmap().GetSize();
        }
        d.background = dialog->GetBackgroundColour();
        // The close button carries the id wxID_OK even though its label is "Close".
        auto* close = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK));
        if (close) {
            d.closeIsDefault = dialog->GetDefaultItem() == close;
            d.closeHasFocus = wxWindow::FindFocus() == close;
            d.closeLabel = close->GetLabel().utf8_string();
        }
        for (wxWindow* window : wxTopLevelWindows)
            d.openAboutDialogs += dynamic_cast<AboutDialog*>(window) != nullptr;
        seen.push_back(d);
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// The help variant's pane is 20 pixels taller than the about variant's; logo, background and close
// button are the same for both.
TEST(AboutDialogShown, EachVariantHasItsTitlePaneLogoAndDefaultCloseButton)
{
    const struct {
        bool help;
        const char* title;
        wxSize pane;
        const char* shows;
    } cases[] = {
        {true, "Getting Help on this GUI", wxSize(380, 220), "Errors in configuration are shown"},
        {false, "About Zerulkan Configurator", wxSize(380, 200), "Zerulkan Configurator 1.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        DialogWatcher watcher;
        ShowAboutDialog(c.help);
        ASSERT_EQ(watcher.seen.size(), 1u);
        const SeenDialog& d = watcher.seen[0];
        EXPECT_EQ(d.title, c.title);
        EXPECT_EQ(d.paneSize, c.pane);
        EXPECT_NE(d.paneText.find(c.shows), std::string::npos) << d.paneText;
        EXPECT_EQ(d.logoSize, wxSize(291, 71));
        EXPECT_EQ(d.logoBitmapSize, wxSize(291, 71));
        EXPECT_EQ(d.background, wxColour(251, 251, 253));
        EXPECT_TRUE(d.closeIsDefault);
        EXPECT_TRUE(d.closeHasFocus);
        EXPECT_EQ(d.closeLabel, "Close");
    }
}

// A count of one at each Enter means the first dialog was gone before the second was built, and
// none left afterwards means neither waits for a deferred destruction.
TEST(AboutDialogShown, TwoAboutsInARowAreTwoDialogsOneAfterTheOther)
{
    DialogWatcher watcher;
    ShowAboutDialog(false);
    ShowAboutDialog(false);
    ASSERT_EQ(watcher.seen.size(), 2u);
    EXPECT_EQ(watcher.seen[0].openAboutDialogs, 1);
    EXPECT_EQ(watcher.seen[1].openAboutDialogs, 1);
    int left = 0;
    for (wxWindow* window : wxTopLevelWindows)
        left += dynamic_cast<AboutDialog*>(window) != nullptr;
    EXPECT_EQ(left, 0);
}

class HelpMenuTest : public testing::Test {
protected:
    // The frame is built with the dialog's hook as its only module; TearDown resets the globals
    // that building the frame sets, so later tests start clean.
    void SetUp() override { frame = new TheFrame("Zerulkan", wxPoint(50, 50), wxSize(640, 580), {AboutDialogHook}); }
    void TearDown() override
    {
        delete frame;
        gTheFrame = nullptr;
        gbPageEventsOn = false;
    }
    TheFrame* frame = nullptr;
};

// The hook adds nothing to File or Test, and its two Help items take the first two command ids in
// the order Help, About.
TEST_F(HelpMenuTest, TheHookFillsOnlyTheHelpMenuWithHelpThenAbout)
{
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetMenu(0)->GetMenuItemCount(), 0u);
    EXPECT_EQ(bar->GetMenu(1)->GetMenuItemCount(), 0u);
    wxMenu* help = bar->GetMenu(2);
    ASSERT_EQ(help->GetMenuItemCount(), 2u);
    EXPECT_EQ(help->FindItemByPosition(0)->GetId(), kFirstMenuCommandId);
    EXPECT_EQ(help->FindItemByPosition(0)->GetItemLabel(), "Help");
    EXPECT_EQ(help->FindItemByPosition(1)->GetId(), kFirstMenuCommandId + 1);
    EXPECT_EQ(help->FindItemByPosition(1)->GetItemLabel(), "About");

    // Every other phase leaves the menus alone, even with a menu still current.
    for (int phase : {PhaseFileMenu, PhaseTestMenu, PhasePages, PhaseBeforeMenus, PhaseDestroy, PhaseBeforeShow,
                      PhaseStartUp, PhaseCheck})
        AboutDialogHook(frame, phase);
    EXPECT_EQ(help->GetMenuItemCount(), 2u);
    // The next command id stays two past the first, so no later phase registered a further
    // command.
    EXPECT_EQ(frame->miNextCommandId, kFirstMenuCommandId + 2);
}

// Menu events with the two ids go through the frame's own dispatch, and the watcher sees the help
// dialog first, then the about dialog.
TEST_F(HelpMenuTest, ChoosingTheItemsOpensTheMatchingDialog)
{
    DialogWatcher watcher;
    for (int id : {kFirstMenuCommandId, kFirstMenuCommandId + 1}) {
        wxCommandEvent choose(wxEVT_MENU, id);
        choose.SetEventObject(frame);
        frame->ProcessWindowEvent(choose);
    }
    ASSERT_EQ(watcher.seen.size(), 2u);
    EXPECT_EQ(watcher.seen[0].title, "Getting Help on this GUI");
    EXPECT_EQ(watcher.seen[1].title, "About Zerulkan Configurator");
}

}  // namespace
