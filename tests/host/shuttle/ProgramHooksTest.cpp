// The host modules in the program's own hook list: the Test-menu command of
// the test host, and a whole run from the frame's build to its destruction,
// with a host and without.
#include "framework/app/TheFrame.h"
#include "framework/pages/BasePage.h"
#include "program/ModuleHooks.h"
#include "support/TraceCapture.h"
#include "tests/host/shuttle/ShuttleTestSupport.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

namespace {

// A minimal registered page whose two parameters a shuttle can move, so the runs below have values
// of their own to push.
class OnePage : public BasePage {
public:
    explicit OnePage(wxWindow* parent)
    {
        Create(parent);
        RegisterPage();
    }
    void TransferParameters(Shuttle& shuttle) override
    {
        shuttle.TransferInt("DAT_WIDTH", miWidth, 0);
        shuttle.TransferBool("TMR", mbTmr, false);
    }
    // These start values differ from the defaults given to the shuttle, so a pushed 16 and true
    // show that the members were read.
    int miWidth = 16;
    bool mbTmr = true;
};

class ProgramHooksTest : public testing::Test {
protected:
    // Run state is reset both before and after each test, so nothing carries over from one test to
    // the next.
    void SetUp() override
    {
        ResetRun();
        gbPageEventsOn = false;
    }
    void TearDown() override
    {
        delete frame;
        gTheFrame = nullptr;
        ResetRun();
    }

    void Build() { frame = new TheFrame("Zerulkan", wxPoint(50, 50), wxSize(640, 580), ProgramModules()); }

    // Setting the pointer to null makes the later delete in TearDown a no-op.
    void DestroyFrame()
    {
        delete frame;
        frame = nullptr;
        gTheFrame = nullptr;
    }

    TheFrame* frame = nullptr;
};

TEST_F(ProgramHooksTest, TheHostModulesHaveTheirPlacesInTheHookList)
{
    const std::vector<ModuleHook>& modules = ProgramModules();
    // The count and the two positions are fixed, so adding hooks or changing their order makes
    // this test fail.
    ASSERT_EQ(modules.size(), 8u);
    EXPECT_EQ(modules[5], TgiTestModuleHook);
    EXPECT_EQ(modules[7], ShuttleTgiModuleHook);
}

TEST_F(ProgramHooksTest, LogTgiDataIsATestMenuCommandThatDumpsTheStoreEvenWithoutAClient)
{
    Build();
    ASSERT_NE(frame->mTestMenu, nullptr);
    const int id = frame->mTestMenu->FindItem("Log: Tgi Data");
    ASSERT_NE(id, wxNOT_FOUND);
    EXPECT_GE(id, kFirstMenuCommandId);

    ShuttleTgi pages;
    Save(pages, {{"DAT_WIDTH", "16"}, {"RAM_DEPTH", "1024"}});
    pages.PublishToTestHost();
    // Connecting and then deleting the client leaves the published store with no client behind it.
    ShuttleTgi().Connect();
    DeleteTgiClient();

    const std::size_t windows = wxTopLevelWindows.GetCount();
    TraceCapture trace({"shuttle"});
    wxCommandEvent choose(wxEVT_MENU, id);
    choose.SetEventObject(frame);
    frame->ProcessWindowEvent(choose);
    // Each stored entry traces its name and its value, each padded to 25 columns, and its Id,
    // numbered by order and padded to 10.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{
                               "shuttle: DAT_WIDTH                 : 16                        : Id0       ",
                               "shuttle: RAM_DEPTH                 : 1024                      : Id1       ",
                           }));
    // The command opens no window and writes nothing to the frame's log text; its only output is
    // the trace.
    EXPECT_EQ(wxTopLevelWindows.GetCount(), windows);
    EXPECT_EQ(frame->msLogText, "");
}

TEST_F(ProgramHooksTest, AWholeRunWithAHostOpensWithInitAndClosesWithEndAtTheFramesDestruction)
{
    TgiPeerHost host;
    host.design = "D";
    host.instance = "I";
    host.instanceId = "inst";
    host.component = "comp";
    host.params = {{"m1", "DAT_WIDTH", "8"}, {"m2", "TMR", "false"}};
    TgiPeer peer(0, host);
    ASSERT_TRUE(peer.Started());
    // Passing the peer's url makes the start-up connect; the host maps DAT_WIDTH to m1 and TMR to
    // m2.
    SetRunArgs({"-url", peer.Url(), "-DesignName", "D", "-InstanceName", "I"});

    Build();
    frame->StartUp();
    auto* page = new OnePage(frame);
    ShuttleTgi push;
    page->TransferParameters(push);
    push.WriteToHost();
    ShuttleTgi read;
    read.ReadFromHost();
    // Reading back gives the page's values, not the host's first 8 and false, each tagged with the
    // host's mapping.
    EXPECT_EQ(Entries(read), (std::vector<std::string>{"DAT_WIDTH=16@m1", "TMR=true@m2"}));
    EXPECT_NE(gTgiClient, nullptr);
    DestroyFrame();
    EXPECT_EQ(gTgiClient, nullptr);

    std::vector<PeerRequest> requests = peer.Requests();
    ExpectWellFormed(requests);
    // Whatever else the run sends, it opens with exactly one init and closes with exactly one end,
    // sent as the frame is destroyed.
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests.front().op, "init");
    EXPECT_EQ(requests.back().op, "end");
    const auto count = [&](const char* op) {
        return std::count_if(requests.begin(), requests.end(), [&](const PeerRequest& r) { return r.op == op; });
    };
    EXPECT_EQ(count("init"), 1);
    EXPECT_EQ(count("end"), 1);
}

TEST_F(ProgramHooksTest, AWholeRunWithoutAHostSendsNothingAndLeavesTheStoreForTheLogCommand)
{
    TgiPeer peer(0, TgiPeerHost());
    ASSERT_TRUE(peer.Started());
    // There is no -url argument, so no client is made and the peer must see no request.
    SetRunArgs({"-DesignName", "D", "-InstanceName", "I"});

    Build();
    frame->StartUp();
    auto* page = new OnePage(frame);
    ShuttleTgi push;
    page->TransferParameters(push);
    push.WriteToHost();
    page->miWidth = 32;
    ShuttleTgi second;
    page->TransferParameters(second);
    second.WriteToHost();
    DestroyFrame();
    EXPECT_EQ(gTgiClient, nullptr);
    // After the frame is destroyed, no page is left registered.
    EXPECT_EQ(gPageCount, 0);

    EXPECT_TRUE(peer.Requests().empty());
    TraceCapture trace({"shuttle"});
    LogTgiData();
    // The test host took its parameters from the registered pages, the
    // program's core page first (holding the record's defaults the start-up
    // loaded into it); a push by name reaches every entry of it.
    const std::pair<const char*, const char*> stored[] = {
        {"MODE", "0"},           {"DAT_WIDTH", "32"},      {"RAM_DEPTH", "256"},    {"TMR", "true"},
        {"SINGLECLK", "true"},   {"TEST", "false"},        {"USER_ENC_PIPE", "0"},  {"USER_DEC_PIPE", "0"},
        {"DLY_RD_A_ON", "false"}, {"SCRUB_ON", "true"},    {"WRBK_ON", "true"},     {"SCRUB_AMIN", "0"},
        {"DIV_WDTH", "10"},      {"SCRUB_AMAX", "255"},    {"TMOUT_SET", "1"},      {"URAM", "0"},
        {"INIT_RAM", "false"},   {"RAM_PIPE", "false"},    {"testbench", "1"},      {"DIE_SIZE", "0"},
        {"DAT_WIDTH", "32"},     {"TMR", "true"},
    };
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < std::size(stored); ++i) {
        char line[128];
        // Builds the same layout the trace uses: name and value left-aligned in 25 columns, Id0 to
        // Id21 in 10.
        std::snprintf(line, sizeof line, "shuttle: %-25s : %-25s : %-10s", stored[i].first, stored[i].second,
                      ("Id" + std::to_string(i)).c_str());
        expected.push_back(line);
    }
    EXPECT_EQ(trace.lines, expected);
}

}  // namespace
