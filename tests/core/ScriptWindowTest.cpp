/*
 * Checks that a script's TO_GUI loads the script store into the registered pages before the
 * RefreshAllPages hook runs. It also checks that values from an earlier script survive into a
 * later one, that built-in script 3 sets LANG, and how the script file dialog is set up.
 * StandInPage registers two parameters; the refresh hook reads the page through gStandIn to
 * capture what it held at refresh time.
 */
#include "core/DeviceTables.h"
#include "core/Script.h"

#include "ScriptTestSupport.h"
#include "support/TempDir.h"

#include "framework/pages/BasePage.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/frame.h>

#include <memory>
#include <string>

namespace {

using script_test::gEvents;

// Two parameters in the page text forms, with their page defaults.
class StandInPage : public BasePage {
public:
    // Each key carries its page default (8 and "hvkram"), which the page keeps when the store
    // gives no usable value.
    void TransferParameters(Shuttle& shuttle) override
    {
        shuttle.TransferInt("DAT_WIDTH", miDAT_WIDTH, 8);
        shuttle.TransferString("RAM_NAME", msRAM_NAME, "hvkram");
    }

    int miDAT_WIDTH = 0;
    std::string msRAM_NAME;
};

// Set in SetUp and cleared in TearDown; the refresh hook dereferences it, so it may only fire
// while the page exists.
StandInPage* gStandIn = nullptr;
std::string gSeenByRefresh;

void RefreshSeesLoadedValues()
{
    gEvents += "pages;";
    // The "width,name" text is compared with each case's `seen` column.
    gSeenByRefresh = std::to_string(gStandIn->miDAT_WIDTH) + "," + gStandIn->msRAM_NAME;
}

class ToGuiTest : public script_test::ScriptTest {
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        mPage = std::make_unique<StandInPage>();
        ASSERT_TRUE(mPage->RegisterPage());
        gStandIn = mPage.get();
        // Replaces the base fixture's RecordPages hook with one that also captures the page.
        gScriptHooks.RefreshAllPages = RefreshSeesLoadedValues;
        gSeenByRefresh.clear();
    }
    void TearDown() override
    {
        gStandIn = nullptr;
        mPage.reset();
        ScriptTest::TearDown();
    }

    std::unique_ptr<StandInPage> mPage;
};

TEST_F(ToGuiTest, PagesLoadTheStoreBeforeTheyAreRefreshed)
{
    const struct {
        const char* script;
        const char* seen;  // DAT_WIDTH,RAM_NAME when the pages are refreshed
    } cases[] = {
        {"SET DAT_WIDTH = 16\nTO_GUI", "16,hvkram"},
        // Keys match with regard to case: the page keeps its default width.
        {"set dat_width = 16\nTO_GUI", "8,hvkram"},
        // A width that is no number is refused: the page keeps the 8 it has.
        {"SET RAM_NAME = ram2\nSET DAT_WIDTH = x\nTO_GUI", "8,ram2"},
        {"TO_GUI", "8,hvkram"},
    };
    for (const auto& c : cases) {
        Reset({});
        // Reset rebuilds gScriptHooks, so the capturing hook must be installed again for each
        // case.
        gScriptHooks.RefreshAllPages = RefreshSeesLoadedValues;
        RunScriptText(c.script, "s.txt");
        EXPECT_EQ(gSeenByRefresh, c.seen) << c.script;
        EXPECT_EQ(gEvents, "pages;") << c.script;
        EXPECT_TRUE(gScriptStore.mbToVariable);
    }
}

TEST_F(ToGuiTest, ValuesOfAnEarlierScriptReachALaterToGui)
{
    TempDir dir;
    WriteWholeFile(dir / "first.txt", "SET DAT_WIDTH = 32\n");
    WriteWholeFile(dir / "second.txt", "SET RAM_NAME = ram2\nTO_GUI\n");
    // A shown main window is redrawn as well.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "main");
    frame->Show();

    // Only the first script sets DAT_WIDTH; the second's TO_GUI still loads 32, so the store is
    // not cleared between script runs.
    RunScriptFile(dir / "first.txt");
    RunScriptFile(dir / "second.txt");
    EXPECT_EQ(mPage->miDAT_WIDTH, 32);
    EXPECT_EQ(mPage->msRAM_NAME, "ram2");
    frame->Destroy();
}

TEST_F(ToGuiTest, TheBuiltInScriptOfType3LoadsTheLanguageIntoThePages)
{
    // Script 3 sets neither page key, so the refresh sees the page defaults.
    RunBuiltInScript(3);
    EXPECT_EQ(gSeenByRefresh, "8,hvkram");
    EXPECT_EQ(gScriptStore.GetValue("LANG"), "verilog");
}

TEST(ScriptFileDialog, AsksForAnExistingTextFile)
{
    std::unique_ptr<wxFileDialog> dialog(NewScriptFileDialog(nullptr));
    EXPECT_EQ(dialog->GetMessage(), "Load Script From...");
    EXPECT_EQ(dialog->GetFilename(), "Script.txt");
    EXPECT_EQ(dialog->GetWildcard(), "*.txt");
    EXPECT_TRUE(dialog->HasFlag(wxFD_OPEN));
    EXPECT_TRUE(dialog->HasFlag(wxFD_FILE_MUST_EXIST));
}

}  // namespace
