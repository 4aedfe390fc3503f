// The main frame built by a stand-in module list: the phases and their
// order, menu registration, per-kind command dispatch, the bottom row and
// the show flag.
#include "framework/app/TheFrame.h"
#include "framework/pages/BasePage.h"
#include "framework/pages/GuiBuilder.h"
#include "framework/widgets/ExtNotebook.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include <string>
#include <vector>

namespace {

// What the stand-in modules saw and what they are asked to do.
struct ModuleScript {
    std::vector<std::string> calls;   // "hook:phase", plus "!" while gTheFrame was null
    int extraCommands = 0;            // further commands registered in phase 1
    bool keepHidden = false;          // clear the show flag in phase 6
    bool shownInStartUp = false;      // what phase 7 saw
    std::vector<std::string> commandsRun;
};
ModuleScript gScript;

void TestCommand() { gScript.commandsRun.push_back("test"); }
void HelpCommand() { gScript.commandsRun.push_back("help"); }
void SpareCommand() {}

void Record(const char* hook, int phase)
{
    gScript.calls.push_back(std::string(hook) + ":" + std::to_string(phase) + (gTheFrame ? "" : "!"));
}

void FirstModule(TheFrame* frame, int phase)
{
    Record("first", phase);
    switch (phase) {
    case PhaseTestMenu:
        frame->AddMenuCommand("Do: Test", TestCommand);
        for (int i = 0; i < gScript.extraCommands; ++i)
            frame->AddMenuCommand("Do: Spare", SpareCommand);
        break;
    case PhaseHelpMenu: frame->AddMenuCommand("Help", HelpCommand); break;
    case PhasePages: {
        GuiBuilder& S = *frame->mBuilder;
        S.StartNotebookPage("Configuration");
        S.AddFixedText("page text", false);
        S.EndNotebookPage();
        break;
    }
    case PhaseBeforeShow:
        if (gScript.keepHidden)
            frame->mbShowFrame = false;
        break;
    case PhaseStartUp: gScript.shownInStartUp = frame->IsShown(); break;
    default: break;
    }
}

void SecondModule(TheFrame*, int phase) { Record("second", phase); }

class FrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        gScript = ModuleScript();
        gTheFrame = nullptr;
        gbPageEventsOn = false;
    }
    void TearDown() override
    {
        delete frame;
        gTheFrame = nullptr;
    }

    void Build()
    {
        frame = new TheFrame("Zerulkan", wxPoint(50, 50), wxSize(640, 580), {FirstModule, SecondModule});
    }

    // Sends an event of one kind with an id, as a click or a menu choice would.
    void Send(wxEventType type, int id)
    {
        wxCommandEvent event(type, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }

    std::vector<std::string> CallsSince(std::size_t start) const
    {
        return std::vector<std::string>(gScript.calls.begin() + static_cast<long>(start), gScript.calls.end());
    }

    TheFrame* frame = nullptr;
};

TEST_F(FrameTest, PhasesRunInOrderWithEveryHookAndTheFrameIsPublishedAfterTheBuild)
{
    Build();
    // "!" marks calls made while gTheFrame was still null.
    EXPECT_EQ(gScript.calls, (std::vector<std::string>{"first:4!", "second:4!", "first:0!", "second:0!", "first:1!",
                                                       "second:1!", "first:2!", "second:2!", "first:3!",
                                                       "second:3!"}));
    EXPECT_EQ(gTheFrame, static_cast<HelpFrame*>(frame));
    EXPECT_TRUE(gbPageEventsOn);
    EXPECT_EQ(frame->mBuilder, nullptr);

    frame->StartUp();
    EXPECT_EQ(CallsSince(10), (std::vector<std::string>{"first:6", "second:6", "first:7", "second:7"}));
    EXPECT_TRUE(gScript.shownInStartUp);
    EXPECT_EQ(frame->miPhase, PhaseStartUp);

    const std::size_t before = gScript.calls.size();
    delete frame;
    frame = nullptr;
    EXPECT_EQ(CallsSince(before), (std::vector<std::string>{"first:5", "second:5"}));
}

TEST_F(FrameTest, MenusCollectTheCommandsOfTheirPhaseWithIdsFromTheFirstRegistration)
{
    Build();
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), 3u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    EXPECT_EQ(bar->GetMenuLabel(1), "&Test");
    EXPECT_EQ(bar->GetMenuLabel(2), "&Help");
    EXPECT_EQ(bar->GetMenu(0)->GetMenuItemCount(), 0u);

    wxMenuItem* test = bar->GetMenu(1)->FindItem(kFirstMenuCommandId);
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->GetItemLabel(), "Do: Test");
    wxMenuItem* help = bar->GetMenu(2)->FindItem(kFirstMenuCommandId + 1);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->GetItemLabel(), "Help");
}

TEST_F(FrameTest, RegistrationsBeyondTheCommandTableAreRefused)
{
    // Two registrations of the stand-ins plus these fill the table and try one more.
    gScript.extraCommands = kMenuCommandSlots - 1;
    Build();
    EXPECT_EQ(frame->miNextCommandId, kFirstMenuCommandId + kMenuCommandSlots);
    wxMenuBar* bar = frame->GetMenuBar();
    EXPECT_EQ(bar->GetMenu(1)->GetMenuItemCount(), static_cast<size_t>(kMenuCommandSlots));
    // The help command came after the table was full.
    EXPECT_EQ(bar->GetMenu(2)->GetMenuItemCount(), 0u);
}

TEST_F(FrameTest, CommandsAndButtonsAreMatchedByKindOfEvent)
{
    Build();
    const std::size_t before = gScript.calls.size();

    // The help command has id 1235, the id of "Check Configuration".
    Send(wxEVT_MENU, idCheckConfiguration);
    EXPECT_EQ(gScript.commandsRun, std::vector<std::string>{"help"});
    EXPECT_EQ(gScript.calls.size(), before);

    Send(wxEVT_BUTTON, idCheckConfiguration);
    EXPECT_EQ(gScript.commandsRun, std::vector<std::string>{"help"});
    EXPECT_EQ(CallsSince(before), (std::vector<std::string>{"first:8", "second:8"}));

    // What the notebook sends a newly selected page reaches the frame unhandled.
    Send(wxEVT_BUTTON, kFirstMenuCommandId);
    EXPECT_EQ(gScript.commandsRun, std::vector<std::string>{"help"});
    EXPECT_EQ(gScript.calls.size(), before + 2);
}

TEST_F(FrameTest, TheNotebookHoldsThePagesAndTheBottomRowHasItsThreeButtons)
{
    Build();
    ASSERT_NE(frame->mNotebook, nullptr);
    ASSERT_EQ(frame->mNotebook->GetPageCount(), 1u);
    EXPECT_EQ(frame->mNotebook->GetPageText(0), "Configuration");

    const struct {
        int id;
        const char* label;
    } buttons[] = {{idCheckConfiguration, "Check Configuration"}, {wxID_OK, "OK"}, {wxID_CANCEL, "Cancel"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.label);
        auto* button = dynamic_cast<wxButton*>(frame->FindWindow(b.id));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetLabel(), b.label);
    }
}

// Every end of the window tells the modules once, while it is still there
// (phase 9), and only then destroys it: OK that the callback accepts,
// Cancel and the close box.
TEST_F(FrameTest, OkAsksTheCloseCallbackAndCancelClosesAtOnce)
{
    static bool answer;
    static int asked;
    const struct {
        int button;
        CloseCallback callback;
        bool callbackAnswer;
        bool closes;
        int timesAsked;
    } cases[] = {
        {wxID_OK, nullptr, false, true, 0},
        {wxID_OK, [] { ++asked; return answer; }, false, false, 1},
        {wxID_OK, [] { ++asked; return answer; }, true, true, 1},
        {wxID_CANCEL, [] { ++asked; return answer; }, false, true, 0},
        {wxID_CLOSE, [] { ++asked; return answer; }, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << ", answer " << c.callbackAnswer);
        Build();
        frame->mCloseCallback = c.callback;
        answer = c.callbackAnswer;
        asked = 0;
        const std::size_t before = gScript.calls.size();
        if (c.button == wxID_CLOSE) {
            wxCloseEvent event(wxEVT_CLOSE_WINDOW, frame->GetId());
            event.SetEventObject(frame);
            frame->ProcessWindowEvent(event);
        } else {
            Send(wxEVT_BUTTON, c.button);
        }
        EXPECT_EQ(wxTheApp->IsScheduledForDestruction(frame), c.closes);
        EXPECT_EQ(asked, c.timesAsked);
        const std::vector<std::string> told = {"first:9", "second:9"};
        EXPECT_EQ(CallsSince(before), c.closes ? told : std::vector<std::string>());
        // A second end asked for meanwhile is the same end.
        if (c.closes) {
            Send(wxEVT_BUTTON, wxID_CANCEL);
            EXPECT_EQ(CallsSince(before).size(), 2u);
        }
        // Deleting now is what the deferred destruction would do.
        wxTheApp->ProcessIdle();
        if (!c.closes)
            delete frame;
        frame = nullptr;
    }
}

TEST_F(FrameTest, AModuleCanKeepTheWindowHiddenAndStartUpStillRuns)
{
    gScript.keepHidden = true;
    Build();
    frame->StartUp();
    EXPECT_FALSE(frame->IsShown());
    EXPECT_FALSE(gScript.shownInStartUp);
    EXPECT_EQ(gScript.calls.back(), "second:7");
}

TEST_F(FrameTest, HostModeCanRemovePagesAndTheMenuBar)
{
    Build();
    EXPECT_FALSE(frame->RemovePage(3));
    EXPECT_TRUE(frame->RemovePage(0));
    EXPECT_EQ(frame->mNotebook->GetPageCount(), 0u);
    frame->HideMenuBar();
    EXPECT_EQ(frame->GetMenuBar(), nullptr);
}

TEST_F(FrameTest, HelpRequestsOnlyMarkTheHelpAsShownWithoutAHelpPane)
{
    Build();
    frame->AppendLogText("one ");
    frame->AppendLogText("two");
    EXPECT_EQ(frame->msLogText, "one two");
    EXPECT_TRUE(frame->IsHelpDirty());
    frame->ShowHelp("Configuration");
    EXPECT_FALSE(frame->IsHelpDirty());
}

}  // namespace
