// The generation flow in the program's own frame: the record's transfer and
// overrides, the run's files and Progress lines, the component file, the
// RAM-generator requests and the host's side of it, and the failures a
// generation must not report as success.
#include "core/FamilyTables.h"
#include "core/GenerationFlow.h"
#include "framework/pages/Shuttle.h"
#include "host/tgi/TgiclientGsoapImpl.h"
#include "tests/core/ProgramRun.h"
#include "tests/host/shuttle/ShuttleTestSupport.h"

#include <wx/menu.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

using GenerationFlowTest = ProgramRun;

// The pane's lines without the blanks the markup leaves at their ends.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        line.erase(line.find_last_not_of(' ') + 1);
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

// A host whose instance has a model parameter for each of the core page's
// main keys, so the record reads back what the page pushed, and whose RAM
// generator writes the module a request names.
TgiPeerHost CoreHost()
{
    TgiPeerHost host = TopCore1Host({{"p1", "MODE", "0"}, {"p2", "DAT_WIDTH", "0"}, {"p3", "RAM_DEPTH", "0"}});
    host.ramGenerator = true;
    return host;
}

const std::vector<std::string>& kHostArgs = kTopCore1Args;

// The notice of a generation with a host that holds MODE, DAT_WIDTH and
// RAM_DEPTH alone: every other record key is the page's.
const std::string kSmallHostNotice =
    "The host holds no TMR, SINGLECLK, USER_ENC_PIPE, USER_DEC_PIPE, RAM_PIPE, SCRUB_ON, WRBK_ON, DIV_WDTH, "
    "TMOUT_SET, SCRUB_AMIN, SCRUB_AMAX, TEST, DLY_RD_A_ON, URAM, URAM_A_PIPE, URAM_PORT_B, INIT_RAM, STAND_ALONE: "
    "the core takes each from the page (0 where no page has it), as a run without a host does";

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::string> Ops(const std::vector<PeerRequest>& requests)
{
    std::vector<std::string> ops;
    for (const PeerRequest& request : requests)
        ops.push_back(request.op);
    return ops;
}

bool Has(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The core page's values for a small core the emitters accept, with the
// internal RAM block (the first choice).
void SetSmallCore(int width = 8, int depth = 256)
{
    ASSERT_NE(gZerulkanExtPage, nullptr);
    gZerulkanExtPage->miMODE = 0;
    gZerulkanExtPage->miDAT_WIDTH = width;
    gZerulkanExtPage->miRAM_DEPTH = depth;
}

TEST_F(GenerationFlowTest, RecordTakesThePageValuesAndTheOptionsOverrides)
{
    struct Case {
        std::vector<std::string> args;
        const char* moduleName;
        const char* uniqueName;  // the store's UNIQUE_NAME, which reaches no field
        const char* lang;
        const char* dieName;
        int family;
    } cases[] = {
        {{"-UniqueName", "top_core_0_", "-HDL", "VHDL", "-Die", "TKR050T", "-FamilyInteger", "19"},
         "top_core_0_", "top_core_0", "vhdl", "TKR050T", 19},
        {{"-HDL", "vhdl"}, "HVK_UNIQUE_", "HVK_UNIQUE", "vhdl", "Unknown Die", 12},
        {{"-HDL", "Vhdl", "-FamilyInteger", "019"}, "HVK_UNIQUE_", "HVK_UNIQUE", "vhdl", "Unknown Die", 19},
        {{"-HDL", "VHDL93"}, "HVK_UNIQUE_", "HVK_UNIQUE", "verilog", "Unknown Die", 12},
        {{"-FamilyInteger", "abc"}, "HVK_UNIQUE_", "HVK_UNIQUE", "verilog", "Unknown Die", 0},
        // A die without FamilyInteger names family 19.
        {{"-UniqueName", std::string(60, 'u'), "-Die", std::string(60, 'd')},
         "uuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuu", "", "verilog",
         "ddddddddddddddddddddddddddddddddddddddddddddddddd", 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "" : c.args[0] + " " + c.args[1]);
        Build(c.args);
        SetSmallCore(16);
        ShuttleStrings store;
        CollectPageParameters(store);
        LoadRecordFromStore(store);
        EXPECT_STREQ(gEdacConfig.MODULE_NAME, c.moduleName);
        if (*c.uniqueName) {
            EXPECT_EQ(store.GetValue("UNIQUE_NAME"), c.uniqueName);
        }
        EXPECT_STREQ(gEdacConfig.LANG, c.lang);
        EXPECT_STREQ(gEdacConfig.DIE_NAME, c.dieName);
        EXPECT_EQ(gEdacConfig.FAMILY, c.family);
        EXPECT_EQ(gEdacConfig.FAMILY, gFamilyCode);
        EXPECT_EQ(gEdacConfig.DAT_WIDTH, 16);
        EXPECT_EQ(gEdacConfig.MODE, 1);
        DestroyFrame();
    }
}

TEST_F(GenerationFlowTest, RecordFieldsTakeTheirDefaultsAndCutLongTexts)
{
    Build({});
    ShuttleStrings store;
    store.SetValue("LANG", "verilog2");
    store.SetValue("MODULE_NAME", std::string(80, 'm'));
    store.SetValue("DAT_WIDTH", "24");
    store.mbToVariable = true;
    TransferRecord(store);
    EXPECT_STREQ(gEdacConfig.LANG, "verilog");
    EXPECT_EQ(std::string(gEdacConfig.MODULE_NAME), std::string(49, 'm'));
    EXPECT_EQ(gEdacConfig.DAT_WIDTH, 24);
    EXPECT_STREQ(gEdacConfig.DIE_NAME, "Unknown Die");
    EXPECT_EQ(gEdacConfig.FAMILY, 15);
    EXPECT_EQ(gEdacConfig.STAND_ALONE, 0);
    EXPECT_EQ(gEdacConfig.RAM_DEPTH, 0);

    ShuttleStrings empty;
    empty.mbToVariable = true;
    TransferRecord(empty);
    EXPECT_STREQ(gEdacConfig.LANG, "Unknown");
    EXPECT_STREQ(gEdacConfig.MODULE_NAME, "Unknown Module");

    EXPECT_EQ(StripTrailingUnderscore("top_core_0_"), "top_core_0");
    EXPECT_EQ(StripTrailingUnderscore("abc"), "abc");
    EXPECT_EQ(StripTrailingUnderscore(""), "");
}

TEST_F(GenerationFlowTest, TheHostReceivesThePageValuesAndTheFamilyCode)
{
    TgiPeerHost host = TopCore1Host(
        {{"p1", "DAT_WIDTH", "8"}, {"p2", "dat_width", "8"}, {"p3", "FAMILY", "0"}, {"p4", "RAM_DEPTH", "9"}});
    TgiPeer peer(0, host);
    ASSERT_TRUE(peer.Started());
    Build({"-url", peer.Url(), "-DesignName", "top", "-InstanceName", "core1"});
    SetSmallCore(24, 512);
    PushParametersToHost();
    DestroyFrame();

    std::vector<std::string> set;
    for (const std::string& call : Calls(peer.Requests()))
        if (call.compare(0, 9, "setValue(") == 0)
            set.push_back(call);
    // Exact names only; FAMILY is the family code of an empty FamilyInteger.
    EXPECT_EQ(set, (std::vector<std::string>{"setValue(p1, 24)", "setValue(p3, 12)", "setValue(p4, 512)"}));
}

TEST_F(GenerationFlowTest, AGenerationWritesTheCoreLogsEachFileAndAsksForTheRamBlock)
{
    TempDir dir;
    const std::string work = dir.Path() + "/W/";
    TgiPeerHost host = TopCore1Host({{"p1", "DAT_WIDTH", "8"}, {"p2", "RAM_DEPTH", "256"}, {"p3", "MODE", "1"}});
    host.componentVlnv = {"Havik", "lib", "ZERULKAN", "1.0"};
    host.ramGenerator = true;
    TgiPeer peer(0, host);
    ASSERT_TRUE(peer.Started());
    Build({"-url", peer.Url(), "-DesignName", "top", "-InstanceName", "core1", "-WorkDirectory", work,
           "-UniqueName", "top_core_0_", "-HDL", "VHDL", "-FamilyInteger", "19", "-Die", "TKR050T"});
    SetSmallCore(16, 1024);
    EXPECT_TRUE(GenerateAll());

    // Files are written in the order they are closed: the request first, the
    // core and its golden model after it, the component file last.
    const std::vector<std::string> progress = Lines(ProgressText());
    const std::vector<std::string> expected = {
        kSmallHostNotice,
        "...writing " + work + "hvkram.gen done",
        "...writing " + work + "hamming.mon done",
        "...writing " + work + "top_core_0_edac_auto.vhd done",
        "...writing " + work + "top_core_0_edac_bhv_auto.vhd done",
        "...writing " + work + "top_core_0_ZERULKAN.cxf done",
    };
    EXPECT_EQ(progress, expected);
    EXPECT_TRUE(fs::exists(work + "top_core_0_ZERULKAN.cxf"));
    EXPECT_NE(ReadFile(work + "top_core_0_edac_auto.vhd").find("top_core_0_"), std::string::npos);
    DestroyFrame();

    std::vector<PeerRequest> requests = peer.Requests();
    ExpectWellFormed(requests);
    const std::vector<std::string> ops = Ops(requests);
    auto invoke = std::find_if(requests.begin(), requests.end(),
                               [](const PeerRequest& r) { return r.op == "hvkTGIExtinvokeGenerator"; });
    ASSERT_NE(invoke, requests.end());
    EXPECT_EQ(invoke->Arg("vlnvID"), "Havik:Plomtrax:hvkgeno:1.0:");
    EXPECT_EQ(invoke->Arg("params"), "GENFILE;" + work + "hvkram.gen;DESDIR;" + work + ";");
    auto add = std::find_if(requests.begin(), requests.end(),
                            [](const PeerRequest& r) { return r.op == "hvkTGIExtaddFile"; });
    ASSERT_NE(add, requests.end());
    EXPECT_EQ(add->Arg("fileName"), "CXF");
    EXPECT_EQ(add->Arg("filePath"), work + "top_core_0_ZERULKAN.cxf");
    EXPECT_EQ(add->Arg("fileSet"), "");
    EXPECT_LT(invoke, add);
    EXPECT_EQ(ops.back(), "end");
}

TEST_F(GenerationFlowTest, RequestNamesAndTheirFolders)
{
    TempDir dir;
    const std::string work = dir.Path() + "/W/";
    TgiPeer peer(0, TgiPeerHost());
    ASSERT_TRUE(peer.Started());
    Build({"-url", peer.Url(), "-WorkDirectory", work});
    gTheGenerator.RunRamGenerator("drc/hvkram.gen");
    gTheGenerator.RunRamGenerator("sub\\x.gen");
    // A run whose table holds no request makes no call.
    gOutFileCount = 0;
    gTheGenerator.RunRamGenerators();
    EXPECT_TRUE(fs::is_directory(work + "sub"));
    DestroyFrame();

    std::vector<std::string> params;
    for (const PeerRequest& request : peer.Requests())
        if (request.op == "hvkTGIExtinvokeGenerator")
            params.push_back(request.Arg("params"));
    EXPECT_EQ(params, (std::vector<std::string>{"GENFILE;" + work + "drc/hvkram.gen;DESDIR;" + work + ";",
                                                "GENFILE;" + work + "sub\\x.gen;DESDIR;" + work + "sub;"}));
}

// The component file lists every generated file but the requests; the
// language decides the file type, the library and the include marks.
TEST_F(GenerationFlowTest, ComponentFileInBothLanguages)
{
    struct Case {
        const char* hdl;
        const char* text;
    } cases[] = {
        {"VHDL",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
         "<component> \n"
         "<vendor></vendor>\n"
         "<library></library>\n"
         "<name>u1_ZERULKAN</name>\n"
         "<version></version>\n"
         "<hwModel>\n"
         "<views>\n"
         "<view>\n"
         "<name>HDL</name>\n"
         "<fileSetRef>HDL_FILESET</fileSetRef>\n"
         "</view>\n"
         "<view>\n"
         "<name>Simulation</name>\n"
         "<fileSetRef>STIMULUS_FILESET</fileSetRef>\n"
         "</view>\n"
         "</views>\n"
         "</hwModel>\n"
         "<fileSets>\n"
         "<fileSet fileSetId=\"HDL_FILESET\">\n"
         "<file>\n"
         "<name>u1_edac_auto.vhd</name>\n"
         "<userFileType>VHDLSource</userFileType>\n"
         "<logicalName>ZERULKAN_LIB</logicalName>\n"
         "</file>\n"
         "<file>\n"
         "<name>hamming.mon</name>\n"
         "<userFileType>VHDLSource</userFileType>\n"
         "<logicalName>ZERULKAN_LIB</logicalName>\n"
         "</file>\n"
         "<file>\n"
         "<name>u1_hvkram.vhd</name>\n"
         "<userFileType>VHDLSource</userFileType>\n"
         "<logicalName>ZERULKAN_LIB</logicalName>\n"
         "</file>\n"
         "</fileSet>\n"
         "<fileSet fileSetId=\"STIMULUS_FILESET\">\n"
         "<file>\n"
         "<name>u1_edac_bhv_auto.vhd</name>\n"
         "<userFileType>VHDLSource</userFileType>\n"
         "<logicalName>ZERULKAN_LIB</logicalName>\n"
         "</file>\n"
         "</fileSet>\n"
         "</fileSets>\n"
         "</component>"},
        {"VERILOG",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
         "<component> \n"
         "<vendor></vendor>\n"
         "<library></library>\n"
         "<name>u1_ZERULKAN</name>\n"
         "<version></version>\n"
         "<hwModel>\n"
         "<views>\n"
         "<view>\n"
         "<name>HDL</name>\n"
         "<fileSetRef>HDL_FILESET</fileSetRef>\n"
         "</view>\n"
         "<view>\n"
         "<name>Simulation</name>\n"
         "<fileSetRef>STIMULUS_FILESET</fileSetRef>\n"
         "</view>\n"
         "</views>\n"
         "</hwModel>\n"
         "<fileSets>\n"
         "<fileSet fileSetId=\"HDL_FILESET\">\n"
         "<file>\n"
         "<name>u1_edac_auto.v</name>\n"
         "<userFileType>verilogSource</userFileType>\n"
         "</file>\n"
         "<file>\n"
         "<name>hamming.mon</name>\n"
         "<userFileType>verilogSource</userFileType>\n"
         "</file>\n"
         "<file>\n"
         "<name>u1_hvkram.v</name>\n"
         "<userFileType>verilogSource</userFileType>\n"
         "</file>\n"
         "</fileSet>\n"
         "<fileSet fileSetId=\"STIMULUS_FILESET\">\n"
         "<file>\n"
         "<name>u1_edac_bhv_auto.v</name>\n"
         "<userFileType>verilogSource</userFileType>\n"
         "<vendorExtensions>\n"
         "<isIncludeFile></isIncludeFile>\n"
         "</vendorExtensions>\n"
         "</file>\n"
         "</fileSet>\n"
         "</fileSets>\n"
         "</component>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hdl);
        TempDir dir;
        const std::string work = dir.Path() + "/";
        Build({"-WorkDirectory", work, "-UniqueName", "u1_", "-FamilyInteger", "19", "-Die", "TKR050T"});
        SetSmallCore();
        EXPECT_TRUE(std::string(c.hdl) == "VHDL" ? GenerateVhdl() : GenerateVerilog());
        EXPECT_EQ(CommandLine::Param("HDL"), c.hdl);
        EXPECT_EQ(ReadFile(work + "u1_ZERULKAN.cxf"), c.text);
        DestroyFrame();
    }
}

TEST_F(GenerationFlowTest, AStandAloneHostComponentListsItsParameterAndTopFilesFirst)
{
    TempDir dir;
    const std::string work = dir.Path() + "/";
    TgiPeerHost host =
        TopCore1Host({{"p1", "DAT_WIDTH", "8"}, {"p2", "STAND_ALONE", "1"}, {"p3", "RAM_DEPTH", "256"}});
    host.ramGenerator = true;
    TgiPeer peer(0, host);
    ASSERT_TRUE(peer.Started());
    Build({"-url", peer.Url(), "-DesignName", "top", "-InstanceName", "core1", "-WorkDirectory", work,
           "-UniqueName", "u1_", "-HDL", "VHDL", "-FamilyInteger", "19", "-Die", "TKR050T"});
    SetSmallCore();
    EXPECT_TRUE(GenerateAll());
    EXPECT_EQ(gEdacConfig.STAND_ALONE, 1);
    const std::string component = ReadFile(work + "u1_ZERULKAN.cxf");
    const std::size_t parameters = component.find("<name>coreparameters.vhd</name>");
    const std::size_t top = component.find("<name>synth_top.vhd</name>");
    const std::size_t core = component.find("<name>u1_edac_auto.vhd</name>");
    ASSERT_NE(parameters, std::string::npos);
    ASSERT_NE(top, std::string::npos);
    EXPECT_LT(parameters, core);
    EXPECT_LT(top, core);
    DestroyFrame();
    peer.Requests();

    // Without a host the record's STAND_ALONE stays 0.
    Build({"-WorkDirectory", work + "alone/", "-UniqueName", "u1_", "-FamilyInteger", "19", "-Die", "TKR050T"});
    SetSmallCore();
    EXPECT_TRUE(GenerateAll());
    EXPECT_EQ(gEdacConfig.STAND_ALONE, 0);
    EXPECT_FALSE(fs::exists(work + "alone/coreparameters.v"));
}

TEST_F(GenerationFlowTest, LaterRunsStartAFreshTableAndStillLogWithoutTheirTabs)
{
    TempDir dir;
    const std::string work = dir.Path() + "/";
    Build({"-WorkDirectory", work, "-UniqueName", "u1_", "-FamilyInteger", "19", "-Die", "TKR050T"});
    SetSmallCore();
    RunMenuCommand("Do: Generate Vhdl");
    const int firstCount = gOutFileCount;
    const std::size_t firstLines = Lines(ProgressText()).size();
    fs::remove(work + "u1_ZERULKAN.cxf");

    ASSERT_TRUE(frame->RemovePage(2));
    ASSERT_TRUE(frame->RemovePage(1));
    RunMenuCommand("Do: Generte Verilog");
    EXPECT_EQ(gOutFileCount, firstCount);
    EXPECT_EQ(Lines(ProgressText()).size(), 2 * firstLines);
    EXPECT_NE(ProgressText().find(work + "u1_edac_auto.v done"), std::string::npos);
    EXPECT_NE(ReadFile(work + "u1_ZERULKAN.cxf").find("verilogSource"), std::string::npos);
}

// An output folder whose name goes beyond ASCII: the files go there and the
// Progress log names them as written.
TEST_F(GenerationFlowTest, AFolderBeyondAsciiIsNamedInTheProgressLogAsWritten)
{
    TempDir dir;
    const std::string work = dir.Path() + "/Gr\xC3\xB6\xC3\x9F" "e \xC2\xB5s/";  // "Größe µs"
    Build({"-WorkDirectory", work, "-UniqueName", "u1_", "-FamilyInteger", "19", "-Die", "TKR050T"});
    SetSmallCore();
    RunMenuCommand("Do: Generate Vhdl");
    EXPECT_TRUE(fs::exists(work + "u1_edac_auto.vhd"));
    EXPECT_TRUE(Has(Lines(ProgressText()), "...writing " + work + "u1_edac_auto.vhd done")) << ProgressText();
}

// A generation that fails says why and sends nothing more to the host.
TEST_F(GenerationFlowTest, FailedGenerationsReportTheReasonAndStopBeforeTheHost)
{
    TempDir dir;
    const std::string work = dir.Path() + "/";
    const std::string blocker = dir.Path() + "/file";
    std::ofstream(blocker) << "x";

    struct Case {
        const char* what;
        int width;
        std::string workDirectory;
        std::string uniqueName;
        const char* reason;
    } cases[] = {
        {"width 3", 3, work, "u1_", "data width 3 is outside 4 to 64"},
        {"width 65", 65, work, "u1_", "data width 65 is outside 4 to 64"},
        {"unwritable folder", 8, blocker + "/W/", "u1_", "cannot be created: Not a directory"},
        {"unique name leaving the folder", 8, work, "../x_", "UniqueName \"../x_\" is refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TgiPeer peer(0, CoreHost());
        ASSERT_TRUE(peer.Started());
        Build(Join({"-url", peer.Url(), "-WorkDirectory", c.workDirectory, "-UniqueName", c.uniqueName, "-HDL",
                    "VHDL", "-FamilyInteger", "19", "-Die", "TKR050T"},
                   kHostArgs));
        SetSmallCore(c.width);
        EXPECT_FALSE(GenerateAll());
        EXPECT_NE(ProgressText().find(c.reason), std::string::npos) << ProgressText();
        DestroyFrame();
        const std::vector<std::string> ops = Ops(peer.Requests());
        EXPECT_FALSE(Has(ops, "hvkTGIExtinvokeGenerator"));
        EXPECT_FALSE(Has(ops, "hvkTGIExtaddFile"));
    }
    EXPECT_FALSE(fs::exists(dir.Path() + "/x_ZERULKAN.cxf"));
}

// Entries of a folder, sorted; none when it does not exist.
std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A unique name is refused, before anything is written or pushed, unless
// once its variables are expanded it is a name VHDL accepts (no two
// underscores in a row) or empty.
TEST_F(GenerationFlowTest, UniqueNamesThatWouldBreakOrLeaveTheOutputsAreRefused)
{
    using namespace std::string_literals;
    ScopedEnv climbs("ZERULKAN_TEST_EVIL", "/../");
    // What "$ZERULKAN_TEST_EVIL" followed by "ZERULKAN.cxf" reads: only the
    // component file's name leads out.
    ScopedEnv componentClimbs("ZERULKAN_TEST_EVILZERULKAN", "/../");
    ScopedEnv unset("ZERULKAN_TEST_UNSET", nullptr);
    struct Case {
        std::string uniqueName;
        const char* reason;  // null: the generation succeeds
        std::vector<std::string> inWork;
    } cases[] = {
        {"${ZERULKAN_TEST_EVIL}x_", "UniqueName \"/../x_\" (expanded from \"${ZERULKAN_TEST_EVIL}x_\") is refused",
         {}},
        {"$ZERULKAN_TEST_EVIL.x_", "is refused", {}},
        {"%ZERULKAN_TEST_EVIL%x_", "is refused", {}},
        {"$ZERULKAN_TEST_EVIL", "is refused", {}},
        {"a\x01" "b_", "Generation failed: UniqueName \"a\\x01b_\" is refused", {}},
        {"tab\t_", "Generation failed: UniqueName \"tab\\x09_\" is refused", {}},
        {"line\n_", "is refused", {}},
        {"\x1f", "is refused", {}},
        {"del\x7f_", "is refused", {}},
        {"\xff_", "Generation failed: UniqueName \"\\xFF_\" is refused", {}},
        {"caf\xe9_", "is refused", {}},
        {"\xc0\x80_", "is refused", {}},
        {"\xed\xa0\x80_", "is refused", {}},
        {"top_core_0_", nullptr, {}},
        {"caf\xc3\xa9_", "is refused", {}},
        {"a b-c.", "is refused", {}},
        {"${ZERULKAN_TEST_UNSET}_", "is refused", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.uniqueName));
        TempDir dir;
        const std::string work = dir.Path() + "/W/";
        Build({"-WorkDirectory", work, "-UniqueName", c.uniqueName, "-HDL", "VHDL", "-FamilyInteger", "19", "-Die",
               "TKR050T"});
        SetSmallCore();
        EXPECT_EQ(GenerateAll(), c.reason == nullptr);
        if (c.reason) {
            EXPECT_NE(ProgressText().find(c.reason), std::string::npos) << ProgressText();
            EXPECT_EQ(Entries(work), c.inWork);
        } else {
            EXPECT_TRUE(fs::is_regular_file(work + c.uniqueName + "edac_bhv_auto.vhd"))
                << testing::PrintToString(Entries(work));
            EXPECT_TRUE(fs::is_regular_file(work + c.uniqueName + "ZERULKAN.cxf"));
        }
        // Nothing beside the output folder.
        EXPECT_TRUE(Entries(dir.Path()).empty() || Entries(dir.Path()) == std::vector<std::string>{"W"})
            << testing::PrintToString(Entries(dir.Path()));
        DestroyFrame();
    }
}

// The golden model holds a row per word: a depth beyond the largest the page
// accepts fails the generation before any file is written, naming the depth.
TEST_F(GenerationFlowTest, DepthsBeyondThePagesRangeAreRefusedBeforeAnyFile)
{
    for (int depth : {2437121, 1073741824, INT_MAX}) {
        SCOPED_TRACE(depth);
        TempDir dir;
        const std::string work = dir.Path() + "/W/";
        TgiPeer peer(0, CoreHost());
        ASSERT_TRUE(peer.Started());
        Build(Join({"-url", peer.Url(), "-WorkDirectory", work, "-UniqueName", "u1_", "-HDL", "VHDL",
                    "-FamilyInteger", "19", "-Die", "TKR050T"},
                   kHostArgs));
        SetSmallCore(64, depth);
        EXPECT_FALSE(GenerateAll());
        EXPECT_NE(ProgressText().find("Generation failed: RAM depth " + std::to_string(depth) + " is above 2437120"),
                  std::string::npos)
            << ProgressText();
        EXPECT_EQ(Entries(work), std::vector<std::string>{});
        DestroyFrame();
        const std::vector<std::string> ops = Ops(peer.Requests());
        EXPECT_FALSE(Has(ops, "hvkTGIExtinvokeGenerator"));
        EXPECT_FALSE(Has(ops, "hvkTGIExtaddFile"));
    }
}

// A unique name the rule refuses and a depth below the page's range stop
// the generation before the host hears of it; a name with a variable
// generates under its expansion, and the option reads as written after the
// run.
TEST_F(GenerationFlowTest, RefusedNamesAndDepthsReachNeitherTheHostNorTheFolder)
{
    ScopedEnv climbs("ZERULKAN_TEST_EVIL", "/../");
    ScopedEnv prefix("ZERULKAN_TEST_PREFIX", "ab_");
    struct Case {
        std::string uniqueName;
        int depth;
        const char* reason;  // null: the generation succeeds
    } cases[] = {
        {"a b-c.", 256, "Generation failed: UniqueName \"a b-c.\" is refused"},
        {"u__1", 256, "Generation failed: UniqueName \"u__1\" is refused"},
        {"${ZERULKAN_TEST_EVIL}x_", 256, "UniqueName \"/../x_\" (expanded from \"${ZERULKAN_TEST_EVIL}x_\")"},
        {"u1_", INT_MIN, "Generation failed: RAM depth -2147483648 is below 8"},
        {"u1_", -1, "Generation failed: RAM depth -1 is below 8"},
        {"u1_", 0, "Generation failed: RAM depth 0 is below 8"},
        {"u1_", 7, "Generation failed: RAM depth 7 is below 8"},
        {"${ZERULKAN_TEST_PREFIX}x_", 8, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uniqueName + " at depth " + std::to_string(c.depth));
        TempDir dir;
        const std::string work = dir.Path() + "/W/";
        TgiPeer peer(0, CoreHost());
        ASSERT_TRUE(peer.Started());
        Build(Join({"-url", peer.Url(), "-WorkDirectory", work, "-UniqueName", c.uniqueName, "-HDL", "VHDL",
                    "-FamilyInteger", "19", "-Die", "TKR050T"},
                   kHostArgs));
        SetSmallCore(8, c.depth);
        EXPECT_EQ(GenerateAll(), c.reason == nullptr);
        EXPECT_EQ(CommandLine::Param("UniqueName"), c.uniqueName);
        if (c.reason) {
            EXPECT_NE(ProgressText().find(c.reason), std::string::npos) << ProgressText();
            EXPECT_EQ(Entries(work), std::vector<std::string>{});
        } else {
            // The host's RAM generator wrote the module the request names.
            EXPECT_EQ(Entries(work),
                      (std::vector<std::string>{"ab_x_ZERULKAN.cxf", "ab_x_edac_auto.vhd", "ab_x_edac_bhv_auto.vhd",
                                                "ab_x_hvkram.vhd", "hamming.mon", "hvkram.gen"}));
            EXPECT_NE(ReadFile(work + "ab_x_edac_auto.vhd").find("ENTITY ab_x_ham_enc IS"), std::string::npos);
        }
        DestroyFrame();
        EXPECT_EQ(Has(Ops(peer.Requests()), "setValue"), c.reason == nullptr);
    }
}

// A number box that holds what the user is still typing: the page's number
// is not the one on the screen, so nothing is pushed or written, and the
// box and its text are named. A box holding a number again generates.
TEST_F(GenerationFlowTest, ABoxHoldingNoNumberStopsTheGenerationBeforeTheHost)
{
    const struct {
        int id;
        const char* typed;
        const char* reason;
    } cases[] = {
        {idRAM_DEPTH, "4a5", "Generation failed: \"Depth (words)\" holds \"4a5\", which is not a number"},
        {idDAT_WIDTH, "", "Generation failed: \"Width (bits)\" holds \"\", which is not a number"},
        // Beyond an int: worded as a script's value of that size is.
        {idTMOUT_SET, "99999999999",
         "Generation failed: \"Timeout\" holds \"99999999999\", which is outside -2147483648 to 2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TempDir dir;
        const std::string work = dir.Path() + "/W/";
        TgiPeer peer(0, CoreHost());
        ASSERT_TRUE(peer.Started());
        Build(Join({"-url", peer.Url(), "-WorkDirectory", work, "-UniqueName", "u1_", "-HDL", "VHDL",
                    "-FamilyInteger", "19", "-Die", "TKR050T"},
                   kHostArgs));
        SetSmallCore();
        auto* box = dynamic_cast<wxTextCtrl*>(gZerulkanExtPage->FindWindow(c.id));
        ASSERT_NE(box, nullptr);
        const wxString before = box->GetValue();
        box->ChangeValue(wxString::FromUTF8(c.typed));
        EXPECT_FALSE(GenerateAll());
        EXPECT_NE(ProgressText().find(c.reason), std::string::npos) << ProgressText();
        EXPECT_EQ(Entries(work), std::vector<std::string>{});
        box->ChangeValue(before);
        EXPECT_TRUE(GenerateAll()) << ProgressText();
        DestroyFrame();
        const std::vector<std::string> ops = Ops(peer.Requests());
        EXPECT_EQ(std::count(ops.begin(), ops.end(), "hvkTGIExtinvokeGenerator"), 1);
    }
}

// A number option that does not read is named at the start and the window
// goes on, but a generation must not make the core from a number nobody
// typed (the family saturated to 2147483647 or read as 0): it fails naming
// the option, before anything is pushed or written.
TEST_F(GenerationFlowTest, ANumberOptionThatDoesNotReadStopsTheGenerationBeforeTheHost)
{
    const struct {
        std::vector<std::string> options;
        const char* reason;
    } cases[] = {
        {{"-FamilyInteger", "99999999999", "-Die", "TKR050T"},
         "Generation failed: option \"-FamilyInteger\" holds \"99999999999\", which is outside -2147483648 to "
         "2147483647"},
        {{"-FamilyInteger", "x19", "-Die", "TKR050T"},
         "Generation failed: option \"-FamilyInteger\" holds \"x19\", which is not a decimal integer"},
        {{"-FamilyInteger", "19", "-Die", "TKR050T", "-LSRAM_SIZE_TKR050T", "1e3"},
         "Generation failed: option \"-LSRAM_SIZE_TKR050T\" holds \"1e3\", which is not a decimal integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        TempDir dir;
        const std::string work = dir.Path() + "/W/";
        TgiPeer peer(0, CoreHost());
        ASSERT_TRUE(peer.Started());
        Build(Join(Join({"-url", peer.Url(), "-WorkDirectory", work, "-UniqueName", "u1_", "-HDL", "VHDL"}, c.options),
                   kHostArgs));
        SetSmallCore();
        EXPECT_FALSE(GenerateAll());
        EXPECT_NE(ProgressText().find(c.reason), std::string::npos) << ProgressText();
        EXPECT_EQ(Entries(work), std::vector<std::string>{});
        DestroyFrame();
        EXPECT_FALSE(Has(Ops(peer.Requests()), "setValue"));
    }
}

// The component file is checked with the core's files: one that cannot be
// written stops the run before any file is written or the host's RAM
// generator runs.
TEST_F(GenerationFlowTest, AComponentFileThatCannotBeWrittenStopsTheRunBeforeAnyFile)
{
    TempDir dir;
    const std::string work = dir.Path() + "/";
    fs::create_directories(work + "u1_ZERULKAN.cxf/inside");
    TgiPeer peer(0, CoreHost());
    ASSERT_TRUE(peer.Started());
    Build(Join({"-url", peer.Url(), "-WorkDirectory", work, "-UniqueName", "u1_", "-HDL", "VHDL", "-FamilyInteger",
                "19", "-Die", "TKR050T"},
               kHostArgs));
    SetSmallCore();
    EXPECT_FALSE(GenerateAll());
    EXPECT_NE(ProgressText().find("Generation failed: a file could not be written: \"" + work +
                                  "u1_ZERULKAN.cxf\": Is a directory"),
              std::string::npos)
        << ProgressText();
    DestroyFrame();
    EXPECT_EQ(Entries(work), std::vector<std::string>{"u1_ZERULKAN.cxf"});
    const std::vector<std::string> ops = Ops(peer.Requests());
    EXPECT_FALSE(Has(ops, "hvkTGIExtinvokeGenerator"));
    EXPECT_FALSE(Has(ops, "hvkTGIExtaddFile"));
}

// The host refusing the announcement alone: the run is not a success. The
// test host's 999 is an answer like any other.
TEST_F(GenerationFlowTest, AnAnnouncementTheHostRefusesFailsTheRun)
{
    TempDir dir;
    TgiPeerHost host = CoreHost();
    host.faultOps = {"hvkTGIExtaddFile"};
    TgiPeer peer(0, host);
    ASSERT_TRUE(peer.Started());
    Build(Join({"-url", peer.Url(), "-WorkDirectory", dir.Path() + "/", "-UniqueName", "u1_", "-FamilyInteger", "19",
                "-Die", "TKR050T"},
               kHostArgs));
    SetSmallCore();
    EXPECT_FALSE(GenerateAll());
    EXPECT_NE(ProgressText().find("The host was not told of the component file"), std::string::npos);
    // The failed run took back every file it had made.
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{});
    DestroyFrame();
    peer.Requests();

    Build({"-WorkDirectory", dir.Path() + "/", "-UniqueName", "u1_", "-FamilyInteger", "19", "-Die", "TKR050T"});
    SetSmallCore();
    EXPECT_TRUE(GenerateAll());
}

// A warning or an error of the RAM generator fails the run: the component
// file would list a module the generator may not have written.
TEST_F(GenerationFlowTest, TheRamGeneratorsWarningsAndErrorsReachTheProgressLog)
{
    struct Case {
        const char* reply;
        const char* shown;  // null: no line, and the run succeeds
    } cases[] = {
        {"Warning: depth reduced", "RAM generator, hvkram.gen: Warning: depth reduced"},
        {"ERROR", "RAM generator, hvkram.gen: ERROR"},
        {"<b>x</b>", nullptr},
        {"Error: <b>x</b>", "RAM generator, hvkram.gen: Error: <b>x</b>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        TempDir dir;
        TgiPeerHost host = CoreHost();
        host.replyText = c.reply;
        TgiPeer peer(0, host);
        ASSERT_TRUE(peer.Started());
        Build(Join({"-url", peer.Url(), "-WorkDirectory", dir.Path() + "/", "-UniqueName", "u1_", "-FamilyInteger",
                    "19", "-Die", "TKR050T"},
                   kHostArgs));
        SetSmallCore();
        EXPECT_EQ(GenerateAll(), c.shown == nullptr);
        const std::string text = ProgressText();
        if (c.shown)
            EXPECT_NE(text.find(c.shown), std::string::npos) << text;
        else
            EXPECT_EQ(text.find("RAM generator"), std::string::npos) << text;
        EXPECT_EQ(fs::exists(dir.Path() + "/u1_ZERULKAN.cxf"), c.shown == nullptr);
        DestroyFrame();
        EXPECT_EQ(Has(Ops(peer.Requests()), "hvkTGIExtaddFile"), c.shown == nullptr);
    }
}

// A host that fails a step of the generation: the first failed exchange is
// named, the step's own failure follows, and the run stops there. A host
// that went silent is asked nothing more, so the run ends within one limit
// (and the announcement, whose answer the run needs, fails unsent). A run
// that fails after its files reached the folder removes them, the module
// the host's generator wrote too, and names each: the folder is left as
// the run found it.
TEST_F(GenerationFlowTest, AHostFailingAStepIsNamedAndStopsTheRun)
{
    // The files of the core reach the folder in this order; a failed run
    // takes them back in the reverse order.
    // The component file reaches the folder only once the RAM generator ran.
    const std::vector<std::string> kCoreFilesLastFirst = {"u1_edac_bhv_auto.vhd", "u1_edac_auto.vhd", "hamming.mon",
                                                          "hvkram.gen"};
    ScopedEnv limits(kTgiTestLimitsVariable, "1000,300,900");
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> behaviours;  // (behaviour, operation)
        std::vector<std::string> readOnly;
        std::vector<std::string> shown;  // lines of the Progress pane, after URL is put in
        std::vector<std::string> removed;  // the files the failed run made and removed, in that order
        const char* lastOp;  // the last request the host sees before the end of the run
    } cases[] = {
        {"a Fault for setValue", {{"fault", "setValue"}}, {},
         {"Host exchange failed: setValue with URL: SOAP fault \"refused\"", "The host refused MODE = 1",
          "The host refused DAT_WIDTH = 16", "The host refused RAM_DEPTH = 1024",
          "Generation failed: the host did not take the parameters"},
         {}, "end"},
        {"false for setValue of the width", {}, {"p2"},
         {"The host refused DAT_WIDTH = 16", "The host took MODE = 1, RAM_DEPTH = 1024",
          "Generation failed: the host did not take the parameters"},
         {}, "end"},
        {"silent on setValue", {{"stall", "setValue"}}, {},
         {"Host exchange failed: setValue with URL: no answer within 0.3 s",
          "The host did not confirm MODE = 1; it may hold it now",
          "Generation failed: the host did not take the parameters"},
         {}, "setValue"},
        {"garbage for the parameter list", {{"garbage", "getComponentModelParameterIDs"}}, {},
         {"Host exchange failed: getComponentModelParameterIDs with URL: reply not understood",
          "Generation failed: the host did not take the parameters"},
         {}, "end"},
        {"silent on reading back", {{"stall", "getValue"}}, {},
         {"Host exchange failed: getValue with URL: no answer within 0.3 s",
          "Generation failed: the parameters could not be read back from the host"},
         {}, "getValue"},
        {"a Fault for the RAM generator", {{"fault", "hvkTGIExtinvokeGenerator"}}, {},
         {"Host exchange failed: hvkTGIExtinvokeGenerator with URL: SOAP fault \"refused\"",
          "RAM generator, hvkram.gen: the host did not run it"},
         kCoreFilesLastFirst, "end"},
        // The request reached the host, which may still run it.
        {"silent while the RAM generator runs", {{"stall", "hvkTGIExtinvokeGenerator"}}, {},
         {"Host exchange failed: hvkTGIExtinvokeGenerator with URL: no answer within 0.9 s",
          "RAM generator, hvkram.gen: the request went out and the host may have run it or may still write "
          "\"WORK/u1_hvkram.vhd\" for this run's request"},
         kCoreFilesLastFirst, "hvkTGIExtinvokeGenerator"},
        {"silent on the component's identity", {{"stall", "getComponentVLNV"}}, {},
         // A silence leaves the host gone: the announcement fails unsent, so it failed the run.
         {"Host exchange failed: getComponentVLNV with URL: no answer within 0.3 s",
          "The host was not told of the component file"},
         Join({"u1_ZERULKAN.cxf", "u1_hvkram.vhd"}, kCoreFilesLastFirst), "getComponentVLNV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string work = dir.Path() + "/";
        TgiPeerHost host = CoreHost();
        host.opBehaviours = c.behaviours;
        host.readOnly = c.readOnly;
        TgiPeer peer(0, host);
        ASSERT_TRUE(peer.Started());
        Build(Join({"-url", peer.Url(), "-WorkDirectory", work, "-UniqueName", "u1_", "-HDL", "VHDL",
                    "-FamilyInteger", "19", "-Die", "TKR050T"},
                   kHostArgs));
        SetSmallCore(16, 1024);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(GenerateAll());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
        // What the small host lacks is named before the generation, which
        // some cases do not reach.
        std::vector<std::string> shown;
        for (const std::string& line : Lines(ProgressText()))
            if (line.compare(0, 10, "...writing") != 0 && line != kSmallHostNotice)
                shown.push_back(line);
        std::vector<std::string> expected;
        for (std::string line : c.shown) {
            const std::size_t url = line.find("URL");
            if (url != std::string::npos)
                line.replace(url, 3, peer.Url());
            if (line == "The host was not told of the component file")
                line += " " + work + "u1_ZERULKAN.cxf";
            const std::size_t folder = line.find("WORK/");
            if (folder != std::string::npos)
                line.replace(folder, 5, work);
            expected.push_back(line);
        }
        for (const std::string& name : c.removed)
            expected.push_back("Removed \"" + work + name + "\", which the run had made");
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(Entries(work), std::vector<std::string>{});
        DestroyFrame();
        const std::vector<std::string> ops = Ops(peer.Requests());
        ASSERT_FALSE(ops.empty());
        EXPECT_EQ(ops.back(), c.lastOp);
        EXPECT_FALSE(Has(ops, "hvkTGIExtaddFile"));
    }
}

// Answers the run does not use: their failure is named, the run's results
// stand, and the later exchanges still go out.
TEST_F(GenerationFlowTest, AFailedExchangeWhoseAnswerTheRunDoesNotUseLeavesTheRunStanding)
{
    const struct {
        const char* behaviour;
        const char* operation;
        const char* why;
    } cases[] = {
        {"hangup", "getComponentVLNV", "connection closed without an answer"},
        {"fault", "getComponentVLNV", "SOAP fault \"refused\""},
        {"garbage", "hvkTGIExtaddFile", "reply not understood"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.behaviour) + " " + c.operation);
        TempDir dir;
        const std::string work = dir.Path() + "/";
        TgiPeerHost host = CoreHost();
        host.opBehaviours = {{c.behaviour, c.operation}};
        TgiPeer peer(0, host);
        ASSERT_TRUE(peer.Started());
        Build(Join({"-url", peer.Url(), "-WorkDirectory", work, "-UniqueName", "u1_", "-HDL", "VHDL",
                    "-FamilyInteger", "19", "-Die", "TKR050T"},
                   kHostArgs));
        SetSmallCore(16, 1024);
        EXPECT_TRUE(GenerateAll());
        std::vector<std::string> shown;
        for (const std::string& line : Lines(ProgressText()))
            if (line.compare(0, 10, "...writing") != 0)
                shown.push_back(line);
        EXPECT_EQ(shown, (std::vector<std::string>{kSmallHostNotice, "Host exchange failed: " + std::string(c.operation) +
                                                                       " with " + peer.Url() + ": " + c.why +
                                                                       "; the run does not use this answer and its "
                                                                       "results stand"}));
        EXPECT_TRUE(fs::exists(work + "u1_ZERULKAN.cxf"));
        DestroyFrame();
        const std::vector<std::string> ops = Ops(peer.Requests());
        EXPECT_TRUE(Has(ops, "hvkTGIExtaddFile"));
        ASSERT_FALSE(ops.empty());
        EXPECT_EQ(ops.back(), "end");
    }
}

// A RAM generator that answers "done" without writing the module the
// component file would list fails the run, and no component file is written.
TEST_F(GenerationFlowTest, ARamGeneratorThatWritesNothingFailsTheRun)
{
    // The module an earlier run's generator left is no module of this run.
    for (const bool earlierModule : {false, true}) {
        SCOPED_TRACE(earlierModule ? "an earlier run's module in the folder" : "an empty folder");
        TempDir dir;
        const std::string work = dir.Path() + "/";
        if (earlierModule)
            WriteWholeFile(work + "u1_hvkram.vhd", "-- the module of an earlier core\n");
        TgiPeerHost host = CoreHost();
        host.ramGenerator = false;
        host.replyText = "Done";
        TgiPeer peer(0, host);
        ASSERT_TRUE(peer.Started());
        Build(Join({"-url", peer.Url(), "-WorkDirectory", work, "-UniqueName", "u1_", "-HDL", "VHDL",
                    "-FamilyInteger", "19", "-Die", "TKR050T"},
                   kHostArgs));
        SetSmallCore();
        EXPECT_FALSE(GenerateAll());
        EXPECT_NE(ProgressText().find("RAM generator, hvkram.gen: reported success but wrote no " + work +
                                      "u1_hvkram.vhd"),
                  std::string::npos)
            << ProgressText();
        EXPECT_FALSE(fs::exists(work + "u1_ZERULKAN.cxf"));
        DestroyFrame();
        EXPECT_FALSE(Has(Ops(peer.Requests()), "hvkTGIExtaddFile"));
    }
}

}  // namespace
