// The configuration's result code and what the user sees of it: the report
// of "Check Configuration", OK with its discard question, the availability
// check against a host whose RAM generator writes (or does not write) the
// trial module, and the Test menu's trial request. The core page is built
// by the program's own hook list in a real main frame; boxes are answered
// through the modal-dialog hook.
#include "core/Availability.h"
#include "core/GenerationFlow.h"
#include "core/ZerulkanExtPage.h"
#include "ecc_hdl/EdacConfig.h"
#include "ecc_hdl/OutFile.h"
#include "framework/app/TheFrame.h"
#include "framework/pages/BasePage.h"
#include "framework/widgets/SharedBitmaps.h"
#include "host/tgi/TgiclientGsoapImpl.h"
#include "program/ModuleHooks.h"
#include "program/OutFileBinding.h"
#include "tests/framework/pages/BoxAnswerer.h"
#include "support/FullDisk.h"
#include "tests/host/shuttle/ShuttleTestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char kOk[] = "The configuration is OK.";
const char kInvalidReport[] =
    "The configuration settings are invalid. \nClick on the yellow warning icons for more \ndetails.";
const char kUnavailableReport[] =
    "The width and depth settings are invalid. \nYou cannot save this configuration until you \ncorrect this.";
const char kInvalidQuestion[] =
    "The configuration settings are invalid \nand cannot be saved. Do you want to \ndiscard the configuration "
    "settings and \nclose the configurator?";
const char kNoHostReport[] = "The RAM block's availability can only be \nchecked with a host.";
const char kHostSilentReport[] = "The host did not answer, so the RAM block's \navailability could not be checked.";
const char kNoHostQuestion[] =
    "The RAM block's availability can only be \nchecked with a host, so the configuration \ncannot be saved. Do "
    "you want to discard the \nconfiguration settings and close the \nconfigurator?";
const char kUnavailableQuestion[] =
    "The width and depth settings are invalid \nand cannot be saved. Do you want to \ndiscard the configuration "
    "settings and \nclose the configurator?";

// A generator that answered "done" and wrote nothing, as a Generator run takes it.
const char kNotBuiltQuestion[] =
    "The host's RAM generator did not build the \nRAM block, so the configuration cannot be \nsaved. Do you want "
    "to discard the configuration \nsettings and close the configurator?";

// What the test host's RAM generator writes for the check request.
const char kFreshModule[] = "module hvkram;\nendmodule\n";

bool SamePicture(const wxBitmap& a, const wxBitmap& b)
{
    const wxImage x = a.ConvertToImage();
    const wxImage y = b.ConvertToImage();
    return x.GetSize() == y.GetSize() &&
           std::equal(x.GetData(), x.GetData() + x.GetWidth() * x.GetHeight() * 3, y.GetData());
}

// "title|message|icon|buttons" of a report box.
std::string Describe(wxDialog& box)
{
    std::string message, icon = "none", buttons;
    for (wxWindow* child : box.GetChildren()) {
        if (auto* picture = dynamic_cast<wxBitmapButton*>(child)) {
            const wxBitmap shown = picture->GetBitmapLabel();
            icon = SamePicture(shown, gBmpBoxInfo) ? "information" : SamePicture(shown, gBmpBoxWarning) ? "warning"
                                                                                                   : "other";
        } else if (auto* button = dynamic_cast<wxButton*>(child)) {
            buttons += (buttons.empty() ? "" : " ") + button->GetLabel().utf8_string() + "=" +
                       std::to_string(button->GetId());
        } else if (auto* text = dynamic_cast<wxStaticText*>(child); text && message.empty()) {
            message = text->GetLabel().utf8_string();
        }
    }
    return box.GetTitle().utf8_string() + "|" + message + "|" + icon + "|" + buttons;
}

// The Progress pane as the output layer sees it.
class RecordingLog : public ProgressLog {
public:
    void AppendKeepScroll(const std::string& html) override { text += html; }
    std::string text;
};

// The host of a run: one instance whose component has three of the page's
// parameters.
TgiPeerHost Host(bool ramGenerator)
{
    TgiPeerHost host;
    host.design = "D";
    host.instance = "I";
    host.instanceId = "inst";
    host.component = "comp";
    host.params = {{"p1", "MODE", "1"}, {"p2", "DAT_WIDTH", "8"}, {"p3", "FAMILY", "0"}};
    host.ramGenerator = ramGenerator;
    return host;
}

// The operations of interest, in order: RAM-generator runs and pushes.
std::vector<std::string> GeneratorRunsAndPushes(const std::vector<PeerRequest>& requests)
{
    std::vector<PeerRequest> kept;
    std::copy_if(requests.begin(), requests.end(), std::back_inserter(kept), [](const PeerRequest& r) {
        return r.op == "hvkTGIExtinvokeGenerator" || r.op == "setValue";
    });
    std::vector<std::string> calls = Calls(kept);
    for (std::string& call : calls)
        if (call.compare(0, 8, "hvkTGIEx") == 0)
            call = "generator";
    return calls;
}

class AvailabilityTest : public testing::Test {
public:
    static void SetUpTestSuite()
    {
        LoadBitmaps();
        InstallOutFileBinding();
    }

    void SetUp() override
    {
        ResetRun();
        // The record as the start-up leaves it.
        SetConfigDefaults();
        gbPageEventsOn = false;
        gOutFileCount = 0;
        fs::create_directories(dir / "cwd");
        cwd = std::make_unique<ScopedCwd>(dir / "cwd");
        out = dir / "out/";
        savedLog = gProgressWindow;
    }

    void TearDown() override
    {
        CloseFrame();
        gProgressWindow = savedLog;
        cwd.reset();
        ResetRun();
        gOutFileCount = 0;
    }

    // The program's frame with the options given and `WorkDirectory` (unless
    // the options name one), shown so that boxes open; OK asks the close
    // callback as the running program has it.
    void Build(std::vector<std::string> options, bool show = true)
    {
        if (std::find(options.begin(), options.end(), "-WorkDirectory") == options.end())
            options.insert(options.end(), {"-WorkDirectory", out});
        SetRunArgs(options);
        frame = new TheFrame("Zerulkan", wxPoint(50, 50), wxSize(640, 580), ProgramModules());
        wxTheApp->SetTopWindow(frame);
        if (show)
            frame->Show();
        frame->mCloseCallback = ConfirmClose;
        page = gZerulkanExtPage;
        ASSERT_NE(page, nullptr);
    }

    void BuildWithHost(const TgiPeer& peer, std::vector<std::string> options = {})
    {
        options.insert(options.begin(), {"-url", peer.Url(), "-DesignName", "D", "-InstanceName", "I"});
        Build(options);
    }

    // Deletes the frame now, whether or not OK scheduled its destruction.
    void CloseFrame()
    {
        if (frame && !wxTheApp->IsScheduledForDestruction(frame))
            delete frame;
        wxTheApp->ProcessIdle();
        frame = nullptr;
        page = nullptr;
        gTheFrame = nullptr;
        wxTheApp->SetTopWindow(nullptr);
    }

    // What the user does on the page.
    void TypeWidth(const char* text) { dynamic_cast<wxTextCtrl*>(page->FindWindow(idDAT_WIDTH))->SetValue(text); }
    void SelectExternal()
    {
        auto* choice = dynamic_cast<wxChoice*>(page->FindWindow(idMODE));
        choice->SetSelection(1);
        wxCommandEvent event(wxEVT_CHOICE, idMODE);
        event.SetEventObject(choice);
        event.SetInt(1);
        choice->ProcessWindowEvent(event);
    }
    void ClickOk()
    {
        wxWindow* button = frame->FindWindow(wxID_OK);
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    }
    bool Closing() const { return frame && wxTheApp->IsScheduledForDestruction(frame); }

    // Records each box and answers it.
    BoxAnswerer::Action Answer(BoxAnswerer::Action action)
    {
        return [this, action](wxDialog& box) {
            boxes.push_back(Describe(box));
            if (action)
                action(box);
        };
    }

    std::string Module() const { return out + "drc/hvkram.v"; }

    TempDir dir;
    std::string out;
    std::unique_ptr<ScopedCwd> cwd;
    ProgressLog* savedLog = nullptr;
    TheFrame* frame = nullptr;
    ZerulkanExtPage* page = nullptr;
    BoxAnswerer user;
    std::vector<std::string> boxes;
};

using PageSetup = std::function<void(AvailabilityTest&)>;
const PageSetup kInternalValid = [](AvailabilityTest&) {};
void External(AvailabilityTest& t) { t.SelectExternal(); }
void WidthOutOfRange(AvailabilityTest& t) { t.TypeWidth("0"); }
void ExternalWidthOutOfRange(AvailabilityTest& t)
{
    t.SelectExternal();
    t.TypeWidth("65");
}

// Without a host: an external RAM block and a failed rule are decided by the
// page alone; an internal block asks the test host, which runs no generator,
// so the report and OK's question say that only a host can check the block.
TEST_F(AvailabilityTest, ReportShowsTheResultCodeWithoutAHost)
{
    const struct {
        const char* name;
        PageSetup setup;
        int code;
        bool hostAsked;
        std::string box;
        std::string question;  // what OK asks; empty: OK closes
    } cases[] = {
        {"external", External, 0, false, std::string("ZERULKAN|") + kOk + "|information|OK=5101", ""},
        {"width 0", WidthOutOfRange, 1, false, std::string("ZERULKAN|") + kInvalidReport + "|warning|OK=5101",
         kInvalidQuestion},
        {"external, width 65", ExternalWidthOutOfRange, 1, false,
         std::string("ZERULKAN|") + kInvalidReport + "|warning|OK=5101", kInvalidQuestion},
        {"internal", kInternalValid, 3, true, std::string("ZERULKAN|") + kNoHostReport + "|warning|OK=5101",
         kNoHostQuestion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build({});
        c.setup(*this);
        boxes.clear();
        user.Then(Answer(Click(wxID_CANCEL)));
        EXPECT_TRUE(page->ShowCheckReport());
        EXPECT_EQ(boxes, std::vector<std::string>{c.box});
        EXPECT_EQ(page->CheckConfiguration(), c.code);
        EXPECT_EQ(gTgiClient != nullptr, c.hostAsked);
        EXPECT_EQ(fs::exists(out + "drc/hvkram.gen"), c.hostAsked);
        boxes.clear();
        if (!c.question.empty())
            user.Then(Answer(Click(wxID_CANCEL)));
        ClickOk();
        EXPECT_EQ(boxes, c.question.empty() ? std::vector<std::string>{}
                                            : std::vector<std::string>{"ZERULKAN|" + c.question +
                                                                       "|warning|Yes=5006 No=5101"});
        EXPECT_EQ(Closing(), c.question.empty());
        CloseFrame();
        ResetRun();
        fs::remove_all(out);
    }
}

// OK against a host: what is asked, whether the window closes, and whether
// the host's RAM generator ran and the parameters were pushed.
TEST_F(AvailabilityTest, OkPushesAValidConfigurationAndAsksAboutAnyOther)
{
    const std::vector<std::string> push = {"setValue(p1, 0)", "setValue(p2, 8)", "setValue(p3, 12)"};
    const std::string notBuilt = std::string("ZERULKAN|") + kNotBuiltQuestion +
                                 "\n\nRAM generator, drc/hvkram.gen: reported success but wrote no " + out +
                                 "drc/hvkram.v|warning|Yes=5006 No=5101";
    const std::vector<std::string> internalPush = {"generator", "setValue(p1, 1)", "setValue(p2, 8)",
                                                   "setValue(p3, 12)"};
    const struct {
        const char* name;
        PageSetup setup;
        bool ramGenerator;
        BoxAnswerer::Action answer;
        std::vector<std::string> boxes;
        bool closes;
        std::vector<std::string> calls;
    } cases[] = {
        {"external", External, false, nullptr, {}, true, push},
        {"width 0, No", WidthOutOfRange, true, Click(wxID_CANCEL),
         {std::string("ZERULKAN|") + kInvalidQuestion + "|warning|Yes=5006 No=5101"}, false, {}},
        {"width 0, Escape", WidthOutOfRange, true, Press(WXK_ESCAPE),
         {std::string("ZERULKAN|") + kInvalidQuestion + "|warning|Yes=5006 No=5101"}, false, {}},
        {"width 0, Yes", WidthOutOfRange, true, Click(wxID_EXIT),
         {std::string("ZERULKAN|") + kInvalidQuestion + "|warning|Yes=5006 No=5101"}, true, {}},
        {"internal, no module, No", kInternalValid, false, Click(wxID_CANCEL), {notBuilt}, false, {"generator"}},
        {"internal, no module, Yes", kInternalValid, false, Click(wxID_EXIT), {notBuilt}, true, {"generator"}},
        {"internal, module written", kInternalValid, true, nullptr, {}, true, internalPush},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TgiPeer peer(0, Host(c.ramGenerator));
        ASSERT_TRUE(peer.Started());
        BuildWithHost(peer);
        c.setup(*this);
        boxes.clear();
        const std::size_t shownBefore = user.shown.size();
        if (c.answer)
            user.Then(Answer(c.answer));
        ClickOk();
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(user.shown.size() - shownBefore, c.boxes.size());
        EXPECT_EQ(Closing(), c.closes);
        CloseFrame();
        std::vector<PeerRequest> requests = peer.Requests();
        ExpectWellFormed(requests);
        EXPECT_EQ(GeneratorRunsAndPushes(requests), c.calls);
        ResetRun();
        fs::remove_all(out);
    }
}

// The check's request: Verilog whatever the run's language, the trial module
// in the check folder; the host is asked on the request's full path. A
// generation afterwards writes the instance's ordinary request.
TEST_F(AvailabilityTest, CheckRequestAsksForVerilogInTheCheckFolderAndGenerationStaysNormal)
{
    // The generation reads the depth back: the host holds it.
    TgiPeerHost host = Host(true);
    host.params.push_back({"p4", "RAM_DEPTH", "256"});
    TgiPeer peer(0, host);
    ASSERT_TRUE(peer.Started());
    BuildWithHost(peer, {"-HDL", "VHDL", "-UniqueName", "top_core_0_", "-FamilyInteger", "19", "-Die", "TKR050T"});
    RecordingLog progress;
    gProgressWindow = &progress;

    EXPECT_EQ(page->CheckConfiguration(), 0);
    const std::string request = ReadWholeFile(out + "drc/hvkram.gen");
    EXPECT_EQ(request.substr(0, request.find("FAM:")),
              "DESDIR:" + out + "drc\nDESIGN:hvkram\n");
    EXPECT_NE(request.find("\nOUTFORMAT:Verilog\n"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(Module()), kFreshModule);
    EXPECT_EQ(std::vector<std::string>(gOutFileNames, gOutFileNames + gOutFileCount),
              (std::vector<std::string>{"drc/hvkram.gen", "hvkram.v"}));
    EXPECT_NE(progress.text.find("drc/hvkram.gen"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(dir / "cwd/drc"));

    GenerateVhdl();
    const std::string normal = ReadWholeFile(out + "hvkram.gen");
    EXPECT_EQ(normal.substr(0, normal.find("FAM:")), "DESIGN:top_core_0_hvkram\n");
    EXPECT_EQ(normal.find("DESDIR:"), std::string::npos);
    EXPECT_NE(normal.find("\nOUTFORMAT:VHDL\n"), std::string::npos);

    CloseFrame();
    std::vector<std::string> runs;
    for (const PeerRequest& r : peer.Requests())
        if (r.op == "hvkTGIExtinvokeGenerator")
            runs.push_back(r.Arg("vlnvID") + " " + r.Arg("params"));
    EXPECT_EQ(runs, (std::vector<std::string>{
                        "Havik:Plomtrax:hvkgeno:1.0: GENFILE;" + out + "drc/hvkram.gen;DESDIR;" + out + ";",
                        "Havik:Plomtrax:hvkgeno:1.0: GENFILE;" + out + "hvkram.gen;DESDIR;" + out + ";",
                    }));
}

// Only a module written during this check passes it: whatever lies at the
// module's path beforehand is removed first, and what cannot be removed
// fails the check without troubling the host.
TEST_F(AvailabilityTest, OnlyAModuleWrittenDuringTheCheckPassesIt)
{
    enum Leftover { StaleFile, EmptyFolder, FullFolder };
    const struct {
        const char* name;
        Leftover leftover;
        bool ramGenerator;
        int code;
        bool generatorRuns;
        const char* moduleAfter;  // the module file's text, null when none
    } cases[] = {
        {"stale file, generator writes nothing", StaleFile, false, 6, true, nullptr},
        {"stale file, generator writes", StaleFile, true, 0, true, kFreshModule},
        {"empty folder, generator writes", EmptyFolder, true, 0, true, kFreshModule},
        {"folder with a file, generator writes", FullFolder, true, 2, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TgiPeer peer(0, Host(c.ramGenerator));
        ASSERT_TRUE(peer.Started());
        BuildWithHost(peer);
        fs::create_directories(out + "drc");
        switch (c.leftover) {
        case StaleFile: WriteWholeFile(Module(), "stale"); break;
        case EmptyFolder: fs::create_directory(Module()); break;
        case FullFolder:
            fs::create_directory(Module());
            WriteWholeFile(Module() + "/keep", "keep");
            break;
        }
        RecordingLog progress;
        gProgressWindow = &progress;

        EXPECT_EQ(page->CheckConfiguration(), c.code);
        if (c.moduleAfter)
            EXPECT_EQ(ReadWholeFile(Module()), c.moduleAfter);
        else
            EXPECT_FALSE(fs::is_regular_file(Module()));
        if (c.leftover == FullFolder) {
            EXPECT_TRUE(fs::exists(Module() + "/keep"));
            EXPECT_NE(progress.text.find("cannot remove " + Module()), std::string::npos) << progress.text;
        }

        CloseFrame();
        const std::vector<PeerRequest> requests = peer.Requests();
        const bool ran = std::any_of(requests.begin(), requests.end(),
                                     [](const PeerRequest& r) { return r.op == "hvkTGIExtinvokeGenerator"; });
        EXPECT_EQ(ran, c.generatorRuns);
        ResetRun();
        fs::remove_all(out);
    }
}

// The output folder may name environment variables and use "\": the check
// removes and looks for the module where the request was written, which is
// where the host's generator puts it.
TEST_F(AvailabilityTest, TheModuleIsLookedForWhereTheRequestWasWritten)
{
    ScopedEnv variable("ZK_CHECK_OUT", (dir / "out").c_str());
    std::string backslashed = out;
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    const struct {
        std::string workDirectory;
        bool ramGenerator;
        int code;
    } cases[] = {
        {"$ZK_CHECK_OUT/", false, 6},
        {"$ZK_CHECK_OUT/", true, 0},
        {backslashed, false, 6},
        {backslashed, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.workDirectory + (c.ramGenerator ? ", generator writes" : ""));
        TgiPeer peer(0, Host(c.ramGenerator));
        ASSERT_TRUE(peer.Started());
        BuildWithHost(peer, {"-WorkDirectory", c.workDirectory});
        fs::create_directories(out + "drc");
        WriteWholeFile(Module(), "stale");

        EXPECT_EQ(page->CheckConfiguration(), c.code);
        EXPECT_TRUE(fs::exists(out + "drc/hvkram.gen"));
        EXPECT_EQ(ReadWholeFile(Module()), c.ramGenerator ? kFreshModule : "");
        EXPECT_EQ(fs::exists(Module()), c.ramGenerator);

        CloseFrame();
        peer.Requests();
        ResetRun();
        fs::remove_all(out);
    }
}

// The Test menu's trial: a fixed request written whole, beside nothing of
// the output layer, and one generator run on it.
TEST_F(AvailabilityTest, TrialRequestIsWrittenWholeAndRun)
{
    const std::string expected =
        "DESIGN:sd_ZERULKAN_0_LSRAM\nFAM:Orvalin2\nOUTFORMAT:Verilog\nLPMTYPE:LPM_RAM\nBATCH:T\nMGNCMPL:F\n"
        "MGNTIMER:F\nGEN_BEHV_MODULE:F\nRESET_POLARITY:2\nA_DOUT_EN_PN:RD_EN\nA_DOUT_EN_POLARITY:2\n"
        "A_DOUT_SRST_PN:RD_SRST_N\nA_DOUT_SRST_POLARITY:2\nCASCADE:0\nCLKS:1\nWCLK_EDGE:RISE\nCLOCK_PN:CLK\n"
        "DATA_IN_PN:WD\nDATA_OUT_PN:RD\nFAM:Orvalin2\nINIT_RAM:F\nLPMTYPE:LPM_RAM\nPTYPE:1\nRADDRESS_PN:RADDR\n"
        "RCLK_EDGE:RISE\nRCLOCK_PN:RCLK\nRDEPTH:2\nRESET_PN:ARST_N\nRE_PN:REN\nRE_POLARITY:2\nPMODE2:0\n"
        "RWIDTH:9\nSD_EXPORT_HIDDEN_PORTS:false\nWADDRESS_PN:WADDR\nWCLOCK_PN:WCLK\nWDEPTH:1\nWE_PN:WEN\n"
        "WE_POLARITY:1\nWWIDTH:18\n";
    ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), 39);

    TgiPeer peer(0, Host(false));
    ASSERT_TRUE(peer.Started());
    const std::string work = dir / "deep/er/out/";
    BuildWithHost(peer, {"-WorkDirectory", work});
    RecordingLog progress;
    gProgressWindow = &progress;
    gOutFileCount = 0;

    gTheGenerator.TryRamGenerator();
    EXPECT_EQ(ReadWholeFile(work + "Trial.gen"), expected);
    // A longer file from before is replaced, not overwritten in part.
    WriteWholeFile(work + "Trial.gen", expected + expected);
    gTheGenerator.TryRamGenerator();
    EXPECT_EQ(ReadWholeFile(work + "Trial.gen"), expected);
    EXPECT_EQ(gOutFileCount, 0);
    EXPECT_EQ(progress.text, "");

    CloseFrame();
    std::vector<std::string> runs;
    for (const PeerRequest& r : peer.Requests())
        if (r.op == "hvkTGIExtinvokeGenerator")
            runs.push_back(r.Arg("params"));
    const std::string params = "GENFILE;" + work + "Trial.gen;DESDIR;" + work + ";";
    EXPECT_EQ(runs, (std::vector<std::string>{params, params}));
}

// A trial request that could not be written is named in the Progress pane,
// and the host is not asked to run a request that is missing or old.
TEST_F(AvailabilityTest, ATrialRequestThatCannotBeWrittenIsReportedAndNotRun)
{
    // The folder's last name and the file's name read together as a
    // variable that leads out of it.
    ScopedEnv across("ZERULKAN_TEST_WTrial", "/../");
    ScopedEnv unset("ZERULKAN_TEST_W", nullptr);
    struct Case {
        const char* what;
        std::string workDirectory;
        std::function<void()> prepare;
        rlim_t diskBytes;
        std::string before;  // Trial.gen before and after, when a file
        std::string message;
    } cases[] = {
        {"an output folder that is a file", dir / "blocker/", [&] { WriteWholeFile(dir / "blocker", ""); },
         RLIM_INFINITY, "", dir / "blocker/Trial.gen"},
        {"a folder in its place", out, [&] { fs::create_directories(out + "Trial.gen/inside"); }, RLIM_INFINITY,
         "", out + "Trial.gen"},
        {"a full disk", out,
         [&] {
             fs::create_directories(out);
             WriteWholeFile(out + "Trial.gen", "old");
         },
         100, "old", out + "Trial.gen"},
        {"a path out of the folder", out + "$ZERULKAN_TEST_W", [] {}, RLIM_INFINITY, "",
         out + "/../.gen leaves the output folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        TgiPeer peer(0, Host(false));
        ASSERT_TRUE(peer.Started());
        BuildWithHost(peer, {"-WorkDirectory", c.workDirectory});
        RecordingLog progress;
        gProgressWindow = &progress;
        {
            ScopedFullDisk disk(c.diskBytes);
            gTheGenerator.TryRamGenerator();
        }
        EXPECT_EQ(progress.text, "<br><b>Trial request not written: " + c.message + "</b>\n");
        if (!c.before.empty()) {
            EXPECT_EQ(ReadWholeFile(out + "Trial.gen"), c.before);
            EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
        }
        CloseFrame();
        for (const PeerRequest& r : peer.Requests())
            EXPECT_NE(r.op, "hvkTGIExtinvokeGenerator");
        fs::remove_all(out);
    }
}

// A host that fails the check's exchange or OK's push: the report says the
// host did not answer (not that width and depth are invalid) with the failed
// exchange below, and OK keeps the window open with a box naming what the
// host did not take and what it took.
TEST_F(AvailabilityTest, AHostThatFailsTheCheckOrThePushIsShownAndOkKeepsTheWindow)
{
    ScopedEnv limits(kTgiTestLimitsVariable, "1000,300,900");
    TgiPeerHost stalling = Host(true);
    stalling.opBehaviours = {{"stall", "hvkTGIExtinvokeGenerator"}};
    TgiPeerHost refusing = Host(true);
    refusing.readOnly = {"p2"};
    TgiPeerHost faulting = Host(true);
    faulting.faultOps = {"setValue"};
    const struct {
        const char* name;
        TgiPeerHost host;
        bool ok;  // OK, or else Check Configuration
        std::vector<std::string> boxes;  // messages, URL put in
    } cases[] = {
        {"check, generator silent", stalling, false,
         {std::string(kHostSilentReport) +
          "\n\nHost exchange failed: hvkTGIExtinvokeGenerator with URL: no answer within 0.9 s\nRAM generator, "
          "drc/hvkram.gen: the request went out and the host may have run it or may still write "
          "\"OUT/drc/hvkram.v\" for this run's request"}},
        {"OK, a value refused", refusing, true,
         {"The host did not take the configuration:\nThe host refused DAT_WIDTH = 8\nThe host took MODE = 0, "
          "FAMILY = 12"}},
        {"OK, Faults for every value", faulting, true,
         {"The host did not take the configuration:\nHost exchange failed: setValue with URL: SOAP fault \"refused\""
          "\nThe host refused MODE = 0\nThe host refused DAT_WIDTH = 8\nThe host refused FAMILY = 12"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TgiPeer peer(0, c.host);
        ASSERT_TRUE(peer.Started());
        BuildWithHost(peer);
        if (c.ok)
            External(*this);
        boxes.clear();
        for (std::size_t i = 0; i < c.boxes.size(); ++i)
            user.Then(Answer(Click(wxID_CANCEL)));
        if (c.ok)
            ClickOk();
        else
            page->ShowCheckReport();
        std::vector<std::string> expected;
        for (std::string text : c.boxes) {
            const std::size_t url = text.find("URL");
            if (url != std::string::npos)
                text.replace(url, 3, peer.Url());
            const std::size_t folder = text.find("OUT/");
            if (folder != std::string::npos)
                text.replace(folder, 4, out);
            expected.push_back("ZERULKAN|" + text + "|warning|OK=5101");
        }
        EXPECT_EQ(boxes, expected);
        EXPECT_FALSE(Closing());
        // Named once: a second try, to a host now gone, names only what its own generator request met.
        if (!c.ok) {
            boxes.clear();
            user.Then(Answer(Click(wxID_CANCEL)));
            page->ShowCheckReport();
            EXPECT_EQ(boxes, std::vector<std::string>{"ZERULKAN|" + std::string(kHostSilentReport) +
                                                      "\n\nRAM generator, drc/hvkram.gen: the host did not run "
                                                      "it|warning|OK=5101"});
        }
        CloseFrame();
        peer.Requests();
        ResetRun();
        fs::remove_all(out);
    }
}

// With the main window hidden (Generator and Validator mode) nobody can
// answer: nothing modal opens, the text goes to stderr, OK keeps the window.
TEST_F(AvailabilityTest, HiddenWindowShowsNoBox)
{
    Build({}, false);
    WidthOutOfRange(*this);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(page->ShowCheckReport());
    EXPECT_FALSE(ConfirmClose());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(user.shown.empty());
    EXPECT_EQ(err, std::string("ZERULKAN: ") + kInvalidReport + "\nZERULKAN: " + kInvalidQuestion + "\n");
}

}  // namespace
