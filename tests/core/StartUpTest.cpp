// The start-up sequence and the run's modes in the program's own frame: what
// the pages hold once the window is up, the scripts' place in it, the host's
// values, the title and the host-mode trim.
#include "core/StartUp.h"
#include "framework/pages/ValidationMark.h"
#include "tests/core/ProgramRun.h"
#include "tests/host/shuttle/ShuttleTestSupport.h"

#include <wx/menu.h>

namespace {

using StartUpTest = ProgramRun;

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST_F(StartUpTest, WithoutHostOrScriptsThePageHoldsTheRecordsDefaults)
{
    Build({});
    frame->StartUp();
    ASSERT_NE(gZerulkanExtPage, nullptr);
    EXPECT_EQ(gZerulkanExtPage->miMODE, 1);  // External
    EXPECT_EQ(gZerulkanExtPage->miDAT_WIDTH, 0);
    EXPECT_EQ(gZerulkanExtPage->miRAM_DEPTH, 256);
    EXPECT_EQ(gZerulkanExtPage->miTMOUT_SET, 1);
    EXPECT_TRUE(frame->IsShown());
    ValidationMark* width = FindValidationMark(gZerulkanExtPage, idDAT_WIDTH);
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->msShown, "'Width (bits)' must be between 4 and 64");
    EXPECT_EQ(frame->GetTitle(), "Zerulkan");
    // The device tables are loaded.
    EXPECT_EQ(CommandLine::FuzzyParam("LSRAM_SIZE_TKR050T"), "1242");
}

// "init.txt" runs before the record's defaults, the Script file after them.
TEST_F(StartUpTest, ScriptsRunBeforeAndAfterTheRecordsDefaults)
{
    const std::string lines = "SET RAM_DEPTH = 1024\nTO_GUI\n";
    WriteText(programFolder.Path() + "/init.txt", lines);
    Build({});
    frame->StartUp();
    EXPECT_EQ(gZerulkanExtPage->miRAM_DEPTH, 256);
    DestroyFrame();

    TempDir dir;
    WriteText(programFolder.Path() + "/init.txt", "");
    WriteText(dir.Path() + "/s.txt", lines + "set dat_width = 16\nSET TMOUT_SET = 77\nTO_GUI\n");
    Build({"-Script", dir.Path() + "/s.txt"});
    frame->StartUp();
    EXPECT_EQ(gZerulkanExtPage->miRAM_DEPTH, 1024);
    // Names keep their case, and TO_GUI gives every key the script did not
    // set the page's own default.
    EXPECT_EQ(gZerulkanExtPage->miDAT_WIDTH, 8);
    EXPECT_EQ(gZerulkanExtPage->miTMOUT_SET, 77);
}

TEST_F(StartUpTest, TheHostDecidesThePageValuesOrLeavesThePageDefaults)
{
    struct Case {
        const char* what;
        std::vector<std::array<std::string, 3>> params;
        int mode, width, timeout;
    } cases[] = {
        {"host holds the keys", {{"a", "MODE", "0"}, {"b", "DAT_WIDTH", "40"}, {"c", "TMOUT_SET", "5"}}, 1, 40, 5},
        {"host holds none", {}, 0, 8, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TgiPeerHost host = TopCore1Host(c.params);
        host.instanceVlnv = {"Havik", "lib", "ZERULKAN", "1.0"};
        TgiPeer peer(0, host);
        ASSERT_TRUE(peer.Started());
        Build({"-url", peer.Url(), "-DesignName", "top", "-InstanceName", "core1", "-UniqueName", "a_b_c_"});
        frame->StartUp();
        EXPECT_EQ(gZerulkanExtPage->miMODE, c.mode);
        EXPECT_EQ(gZerulkanExtPage->miDAT_WIDTH, c.width);
        EXPECT_EQ(gZerulkanExtPage->miTMOUT_SET, c.timeout);
        // Host mode: the core page and the bottom row only.
        EXPECT_EQ(frame->GetTitle(), "Configuring b_c (ZERULKAN 1.0)");
        EXPECT_EQ(frame->mNotebook->GetPageCount(), 1u);
        EXPECT_EQ(frame->GetMenuBar(), nullptr);
        DestroyFrame();
        peer.Requests();
    }
}

TEST_F(StartUpTest, TheTitleNamesThePartOfTheUniqueNameBetweenItsUnderscores)
{
    struct Case {
        const char* uniqueName;
        const char* title;
    } cases[] = {
        {"a_b_c_", "Configuring b_c (V 2.1)"},
        {"top_core_0_", "Configuring core_0 (V 2.1)"},
        {"abc", "Zerulkan"},
        {"a_b", "Zerulkan"},
        // As messages quote texts: a direction override would turn the title
        // around, a zero-width space hide in the name, a byte that is no
        // UTF-8 empty the title.
        {"top_co\u202Ere_0_", "Configuring co\\xE2\\x80\\xAEre_0 (V 2.1)"},
        {"top_co\u200Bre_0_", "Configuring co\\xE2\\x80\\x8Bre_0 (V 2.1)"},
        {"top_co\xFFre_0_", "Configuring co\\xFFre_0 (V 2.1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uniqueName);
        Build({"-UniqueName", c.uniqueName, "-VLNV_Ver", "2.1"});
        CommandLine::SetParam("VLNV_N", "V");
        SetConfiguringTitle(frame);
        EXPECT_EQ(frame->GetTitle().utf8_string(), c.title);
        DestroyFrame();
    }
}

TEST_F(StartUpTest, TestMenuCommandsInOrderAndSetVarselModeTrimsTheWindow)
{
    Build({});
    ASSERT_NE(frame->mTestMenu, nullptr);
    std::vector<std::string> labels;
    for (wxMenuItem* item : frame->mTestMenu->GetMenuItems())
        labels.push_back(std::string(item->GetItemLabelText().utf8_str()) + " " + std::to_string(item->GetId()));
    EXPECT_EQ(labels, (std::vector<std::string>{
                          "Do: Set Varsel Mode 1234", "Do: Try Hvkgen 1235", "Do: List Params 1236",
                          "Do: Generate Vhdl 1237", "Do: Generte Verilog 1238", "Do: Execute Script 1 1239",
                          "Do: Execute Script 2 1240", "Do: Script from File 1241", "Log: Tgi Data 1242",
                          "Log: Command Line 1243"}));
    // The Help menu is filled after the Test menu.
    ASSERT_NE(frame->mHelpMenu, nullptr);
    std::vector<std::string> help;
    for (wxMenuItem* item : frame->mHelpMenu->GetMenuItems())
        help.push_back(std::string(item->GetItemLabelText().utf8_str()) + " " + std::to_string(item->GetId()));
    EXPECT_EQ(help, (std::vector<std::string>{"Help 1244", "About 1245"}));
    frame->StartUp();
    RunMenuCommand("Do: Set Varsel Mode");
    EXPECT_EQ(frame->mNotebook->GetPageCount(), 1u);
    EXPECT_EQ(frame->mNotebook->GetPageText(0), "Configuration");
    EXPECT_EQ(frame->GetMenuBar(), nullptr);
}

}  // namespace
