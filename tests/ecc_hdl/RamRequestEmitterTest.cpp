// The RAM-generator request: its key lines per family, the device chosen from
// the die name, the two modes, and the RAM module file it registers.
#include "EmitterTestSupport.h"

#include "ecc_hdl/Emitters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace emitter_test;

// Each test starts from an 8-bit data word of family 15 in Verilog, with the temporary directory
// as the output folder. TearDown restores the default configuration so that a family or language
// changed here does not reach other tests.
class RamRequestTest : public EmitterTest {
protected:
    void SetUp() override
    {
        EmitterTest::SetUp();
        // The trailing slash matters because expected texts append "drc" directly onto this
        // folder.
        folder = dir.Path() + "/";
        // k = 8 gives a 13-bit codeword.
        gEdacConfig = MakeConfig(8, "verilog", 15);
    }
    void TearDown() override
    {
        gEdacConfig = MakeConfig(8);
        EmitterTest::TearDown();
    }

    std::string folder;
};

TEST_F(RamRequestTest, NormalRequestIsWrittenExactly)
{
    // A return of 0 means the request was written and the RAM module registered. Normal mode
    // prefixes both the design name and the module name with core1_.
    ASSERT_EQ(WriteRamGenFile(gEdacConfig), 0);
    const std::string expected =
        "DESIGN:core1_hvkram\n"
        "FAM:Tamberon3\n"
        "OUTFORMAT:Verilog\n"
        "LPMTYPE:LPM_RAM\n"
        "LPM_HINT:NONE\n"
        "MGNCMPL:F\n"
        " WWIDTH:13\n"
        " RWIDTH:13\n"
        " WDEPTH:256\n"
        " RDEPTH:256\n"
        " WE_POLARITY:1\n"
        " RE_POLARITY:1\n"
        " RCLK_EDGE:RISE\n"
        " WCLK_EDGE:RISE\n"
        " PTYPE:1\n"
        " CLKS:2\n"
        " RESET_POLARITY:2\n"
        " PMODE1:0\n"
        " PMODE2:0\n"
        " DATA_IN_PN:DI_mem\n"
        " DATA_OUT_PN:DO_mem\n"
        " WADDRESS_PN:WADDR\n"
        " RADDRESS_PN:RADDR\n"
        " WE_PN:WRB\n"
        " RE_PN:RDB\n"
        " WCLOCK_PN:WCLOCK\n"
        " RCLOCK_PN:RCLOCK\n";
    // Slot 0 holds the request and slot 1 the module the request will produce.
    ASSERT_EQ(gOutFileCount, 2);
    EXPECT_EQ(gOutFileNames[0], "hvkram.gen");
    EXPECT_EQ(gOutFileTexts[0], expected);
    // The text kept in the table and the file on disk must be the same bytes.
    EXPECT_EQ(ReadWholeFile(dir / "hvkram.gen"), expected);
    // The RAM module is only registered: listed, never written.
    EXPECT_EQ(gOutFileNames[1], "core1_hvkram.v");
    EXPECT_FALSE(std::filesystem::exists(dir / "core1_hvkram.v"));
    // Progress lists only the request, since the module file is never written here.
    EXPECT_EQ(progress.WrittenPaths(), std::vector<std::string>{dir / "hvkram.gen"});
}

// Check mode names the trial module "hvkram" in Verilog and puts DESDIR where
// the Quillion list has it, after MGNCMPL.
TEST_F(RamRequestTest, CheckRequestIsWrittenExactly)
{
    // Family 12 switches to a key list that has a PIPE:NO line in place of the PTYPE, CLKS,
    // RESET_POLARITY and PMODE lines, and it takes its DEVICE line from the die name.
    gEdacConfig.FAMILY = 12;
    SetConfigText(gEdacConfig.LANG, "vhdl");
    SetConfigText(gEdacConfig.DIE_NAME, "EL1000");
    gEdacConfig.RAM_DEPTH = 512;
    // Check mode writes under the drc subfolder of the given folder and drops the core1_ prefix.
    // Its output format stays Verilog even though the language here is VHDL.
    ASSERT_EQ(WriteRamGenFileIn(folder.c_str()), 0);
    const std::string expected =
        "DESIGN:hvkram\n"
        "FAM:Quillion\n"
        "OUTFORMAT:Verilog\n"
        "LPMTYPE:LPM_RAM\n"
        "LPM_HINT:NONE\n"
        "MGNCMPL:F\n"
        "DESDIR:" + folder + "drc\n"
        "DEVICE:1000\n"
        " WWIDTH:13\n"
        " RWIDTH:13\n"
        " WDEPTH:512\n"
        " RDEPTH:512\n"
        " WE_POLARITY:1\n"
        " RE_POLARITY:1\n"
        " RCLK_EDGE:RISE\n"
        " WCLK_EDGE:RISE\n"
        " PIPE:NO\n"
        " DATA_IN_PN:DI_mem\n"
        " DATA_OUT_PN:DO_mem\n"
        " WADDRESS_PN:WADDR\n"
        " RADDRESS_PN:RADDR\n"
        " WE_PN:WRB\n"
        " RE_PN:RDB\n"
        " WCLOCK_PN:WCLOCK\n"
        " RCLOCK_PN:RCLOCK\n";
    ASSERT_EQ(gOutFileCount, 2);
    // Names stay relative to the output folder, so the subfolder appears in the registered name.
    EXPECT_EQ(gOutFileNames[0], "drc/hvkram.gen");
    EXPECT_EQ(ReadWholeFile(dir / "drc/hvkram.gen"), expected);
    // Check mode registers a .v module whatever the configured language.
    EXPECT_EQ(gOutFileNames[1], "hvkram.v");
}

// One row of the key-line table: the configuration it sets, which mode writes the request, and
// what must appear in it.
struct RequestCase {
    const char* what;
    int family;
    int uram;
    const char* die;
    const char* lang;
    int ramPipe;
    bool checkMode;
    std::vector<std::string> lines;  // whole lines, in this order
    const char* moduleFile;          // registered RAM module file
};

// "<dir>" in a line stands for the check folder's parent, the output folder.
TEST_F(RamRequestTest, KeyLinesFollowFamilyDieAndMode)
{
    // Where a die name matches two entries, the entry tested first wins, as "X005-150" and
    // "300-500" show. Unknown dies fall back to a per-family default, such as 250 for families 26
    // and 27. Families 26 and 27 add _BM to the design and module names. A micro RAM request uses
    // LPM_URAM with a uram design name. Family 14 uses the older key set, with WIDTH, DEPTH and an
    // RDA line chosen by RAM_PIPE.
    const RequestCase cases[] = {
        {"micro RAM of family 19", 19, 1, "default die", "verilog", 0, false,
         {"BATCH:T", "GEN_BEHV_MODULE:F", "DESIGN:core1_uram", "FAM:Orvalin2", "INIT_RAM:F", "LPMTYPE:LPM_URAM",
          "DEVICE:15000", "OUTFORMAT:Verilog", "A_ADDR_LAT:0", "B_DOUT_LAT:1", "RDEPTH1:256", "RWIDTH2:13",
          "C_WEN_PN:WRB"},
         "core1_uram.v"},
        {"micro RAM of family 19 in VHDL", 19, 1, "default die", "vhdl", 0, false,
         {"DESIGN:core1_uram", "LPMTYPE:LPM_URAM", "OUTFORMAT:VHDL"}, "core1_uram.vhd"},
        {"first die test wins", 19, 0, "X005-150", "verilog", 0, false,
         {"DESIGN:core1_hvkram", "FAM:Orvalin2", "OUTFORMAT:Verilog", "LPMTYPE:LPM_RAM", "DEVICE:500",
          " WWIDTH:13", "PMODE2:0", "B_DOUT_EN_PN:PIPE_EN"},
         "core1_hvkram.v"},
        {"family 24 die 090", 24, 0, "A090B", "verilog", 1, false, {"FAM:Orvalin2", "DEVICE:9000", "PMODE2:1"},
         "core1_hvkram.v"},
        {"family 25 die 150", 25, 0, "x150", "verilog", 0, false, {"FAM:HXR7", "DEVICE:12000"}, "core1_hvkram.v"},
        {"family 25 without a known die", 25, 0, "x100", "verilog", 0, false, {"DEVICE:20000"}, "core1_hvkram.v"},
        {"family 26 die 500 means 550", 26, 0, "M500T", "verilog", 0, false,
         {"DESIGN:core1_hvkram_BM", "FAM:Brenmoor", "DEVICE:550", "WWIDTH:13", "RESET_PN:R_DATA_ARST_N"},
         "core1_hvkram_BM.v"},
        {"family 26 without a known die", 26, 0, "M999T", "verilog", 0, false, {"DEVICE:250"},
         "core1_hvkram_BM.v"},
        {"family 26 die 300 before 500", 26, 0, "300-500", "verilog", 0, false, {"DEVICE:300"},
         "core1_hvkram_BM.v"},
        {"micro RAM of family 26", 26, 1, "M100", "vhdl", 1, false,
         {"BATCH:T", "DESIGN:core1_uram_BM", "FAM:Brenmoor", "LPMTYPE:LPM_URAM", "OUTFORMAT:VHDL",
          "BLK_POLARITY:1", "BLK_POLARITY:1", "R_ADDR_LAT:0", "R_DATA_LAT:0", "RWIDTH:13", "DEVICE:100"},
         "core1_uram_BM.vhd"},
        {"family 27 die 460", 27, 0, "S460", "verilog", 0, false, {"FAM:BrenmoorSoC", "DEVICE:460"},
         "core1_hvkram_BM.v"},
        {"family 27 without a known die", 27, 0, "S999", "verilog", 0, false, {"DEVICE:250"}, "core1_hvkram_BM.v"},
        {"Quillion die without suffix", 12, 0, "VHEL2000", "verilog", 0, false,
         {"FAM:Quillion", "DEVICE:125"}, "core1_hvkram.v"},
        {"Quillion die with suffix", 12, 0, "VHEL2000S", "verilog", 0, false, {"DEVICE:2000"}, "core1_hvkram.v"},
        {"Quillion EL4000", 11, 0, "EL4000", "verilog", 0, false, {"DEVICE:4000"}, "core1_hvkram.v"},
        {"Quillion EL500", 11, 0, "EL500", "verilog", 0, false, {"DEVICE:500"}, "core1_hvkram.v"},
        {"Quillion die name is case-sensitive", 11, 0, "el250", "verilog", 0, false, {"DEVICE:125"},
         "core1_hvkram.v"},
        {"old format, pipelined read", 14, 0, "d", "verilog", 1, false,
         {"DESIGN:core1_hvkram", "FAM:TB", "OUTFORMAT:Verilog", "LPMTYPE:LPM_RAM_DQ", " WIDTH:13", " DEPTH:256",
          " RDA:pipelined", " WRA:sync", " OPT:speed", " PARITY:none"},
         "core1_hvkram.v"},
        {"old format, transparent read", 14, 0, "d", "verilog", 0, false, {" RDA:transparent"}, "core1_hvkram.v"},
        {"family names 16", 16, 0, "d", "verilog", 0, false, {"FAM:Tamberon3E"}, "core1_hvkram.v"},
        {"family names 17", 17, 0, "d", "verilog", 0, false, {"FAM:Glintmar"}, "core1_hvkram.v"},
        {"family names 18", 18, 0, "d", "verilog", 0, false, {"FAM:Orvalin"}, "core1_hvkram.v"},
        {"family names 20", 20, 0, "d", "verilog", 0, false, {"FAM:KELPO"}, "core1_hvkram.v"},
        {"family names 21", 21, 0, "d", "verilog", 0, false, {"FAM:KELPOe"}, "core1_hvkram.v"},
        {"family names 22", 22, 0, "d", "verilog", 0, false, {"FAM:Tamberon3L"}, "core1_hvkram.v"},
        {"family names 23", 23, 0, "d", "verilog", 1, false, {"FAM:KELPO+", " PMODE2:1"}, "core1_hvkram.v"},
        {"check mode asks for Verilog", 15, 0, "d", "vhdl", 0, true,
         {"DESDIR:<dir>drc", "DESIGN:hvkram", "FAM:Tamberon3", "OUTFORMAT:Verilog"}, "hvkram.v"},
        {"check mode micro RAM names the folder twice", 25, 1, "d", "verilog", 0, true,
         {"DESDIR:<dir>drc", "BATCH:T", "MGNCMPL:F", "MGNTIMER:F", "GEN_BEHV_MODULE:F", "DESDIR:<dir>drc",
          "DESIGN:hvkram", "FAM:HXR7", "INIT_RAM:F", "LPMTYPE:LPM_URAM", "DEVICE:20000"},
         "hvkram.v"},
        {"check mode micro RAM of family 27", 27, 1, "d", "vhdl", 0, true,
         {"DESDIR:<dir>drc", "BATCH:T", "GEN_BEHV_MODULE:F", "DESDIR:<dir>drc", "DESIGN:hvkram",
          "FAM:BrenmoorSoC", "LPMTYPE:LPM_URAM", "OUTFORMAT:Verilog"},
         "hvkram.v"},
        {"check mode old format", 14, 0, "d", "verilog", 0, true,
         {"DESIGN:hvkram", "FAM:TB", "OUTFORMAT:Verilog", "LPMTYPE:LPM_RAM_DQ", "LPM_HINT:NONE", "MGNCMPL:F",
          "DESDIR:<dir>drc", " WIDTH:13"},
         "hvkram.v"},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Resetting the count keeps each case's request at slot 0 and its module at slot 1.
        gOutFileCount = 0;
        // Each row gets a fresh configuration, so no field set by an earlier row carries over.
        gEdacConfig = MakeConfig(8, c.lang, c.family);
        gEdacConfig.URAM = c.uram;
        gEdacConfig.RAM_PIPE = c.ramPipe;
        SetConfigText(gEdacConfig.DIE_NAME, c.die);
        // In normal mode the module's extension follows the language, so VHDL rows expect .vhd.
        // Check mode always registers .v.
        const int result = c.checkMode ? WriteRamGenFileIn(folder.c_str()) : WriteRamGenFile(gEdacConfig);
        EXPECT_EQ(result, 0);
        ASSERT_EQ(gOutFileCount, 2);
        EXPECT_EQ(gOutFileNames[0], c.checkMode ? "drc/hvkram.gen" : "hvkram.gen");
        EXPECT_EQ(gOutFileNames[1], c.moduleFile);

        std::vector<std::string> lines;
        // The placeholder is five characters long, and the first one in a line is replaced with
        // the check folder.
        for (std::string line : c.lines) {
            const std::size_t at = line.find("<dir>");
            if (at != std::string::npos)
                line.replace(at, 5, folder);
            lines.push_back(line);
        }
        // The lines must appear in the given order, but other lines may sit between them, so a row
        // lists only the keys it is about.
        EXPECT_TRUE(HasLinesInOrder(gOutFileTexts[0], lines));
        // Normal requests carry no DESDIR line. Check mode carries one, and a check-mode micro RAM
        // request repeats it, making two.
        EXPECT_EQ(CountOf(gOutFileTexts[0], "DESDIR:"), c.checkMode ? (c.uram ? 2 : 1) : 0);
        // Every line of every request must have the key:value form.
        for (const std::string& line : SplitLines(gOutFileTexts[0]))
            EXPECT_NE(line.find(':'), std::string::npos) << line;
    }
}

// A family without a key list keeps only what came before the family test,
// writes that much, and registers no RAM module.
TEST_F(RamRequestTest, FamilyWithoutKeysWritesOnlyTheDesignLine)
{
    // Families 13, 10 and 28 have no key list. The call returns 1 and registers only the request,
    // which still reaches disk holding just its design line.
    for (int family : {13, 10, 28}) {
        SCOPED_TRACE(family);
        gOutFileCount = 0;
        gEdacConfig.FAMILY = family;
        EXPECT_EQ(WriteRamGenFile(gEdacConfig), 1);
        EXPECT_EQ(gOutFileCount, 1);
        EXPECT_EQ(gOutFileTexts[0], "DESIGN:core1_hvkram\n");
        EXPECT_EQ(ReadWholeFile(dir / "hvkram.gen"), "DESIGN:core1_hvkram\n");
    }

    gOutFileCount = 0;
    gEdacConfig.FAMILY = 13;
    EXPECT_EQ(WriteRamGenFileIn(folder.c_str()), 1);
    EXPECT_EQ(gOutFileCount, 1);
    // In check mode the DESDIR line is written before the family test, so it survives along with
    // the design line.
    EXPECT_EQ(ReadWholeFile(dir / "drc/hvkram.gen"), "DESDIR:" + folder + "drc\nDESIGN:hvkram\n");
}

// The check mode holds for one request only; the next generation run writes
// a normal one again.
TEST_F(RamRequestTest, CheckModeEndsWithItsRequest)
{
    ASSERT_EQ(WriteRamGenFileIn(folder.c_str()), 0);
    // Check mode leaves the folder in homeDirectory with useHomeDirectory cleared.
    EXPECT_EQ(gEdacConfig.useHomeDirectory, 0);
    EXPECT_EQ(std::string(gEdacConfig.homeDirectory), folder);
    EXPECT_TRUE(std::filesystem::exists(dir / "drc/hvkram.gen"));

    gOutFileCount = 0;
    // The next normal call writes to the output folder again, with the core1_ prefix and no DESDIR
    // line.
    ASSERT_EQ(WriteRamGenFile(gEdacConfig), 0);
    EXPECT_EQ(gOutFileNames[0], "hvkram.gen");
    EXPECT_TRUE(HasLine(gOutFileTexts[0], "DESIGN:core1_hvkram"));
    EXPECT_EQ(CountOf(gOutFileTexts[0], "DESDIR:"), 0);
    EXPECT_EQ(gOutFileNames[1], "core1_hvkram.v");
}

// A stand-alone core has no check folder: the request sits in the output
// folder itself and DESDIR names that folder.
TEST_F(RamRequestTest, StandAloneCheckRequestLandsInTheOutputFolder)
{
    // With STAND_ALONE set, no drc subfolder is used, and the request's first line is DESDIR
    // followed by the bare folder.
    gEdacConfig.STAND_ALONE = 1;
    ASSERT_EQ(WriteRamGenFileIn(folder.c_str()), 0);
    EXPECT_EQ(gOutFileNames[0], "hvkram.gen");
    ASSERT_TRUE(std::filesystem::exists(dir / "hvkram.gen"));
    EXPECT_EQ(SplitLines(ReadWholeFile(dir / "hvkram.gen"))[0], "DESDIR:" + folder);
    EXPECT_EQ(progress.WrittenPaths(), std::vector<std::string>{dir / "hvkram.gen"});
}

TEST_F(RamRequestTest, OverlongFolderIsCutToTheFieldSize)
{
    // The folder is 1500 characters long. The copy kept in homeDirectory stops at 1023 characters,
    // and the DESDIR line is built from that cut copy; the call's return value is not checked.
    const std::string longFolder(1500, 'f');
    WriteRamGenFileIn(longFolder.c_str());
    EXPECT_EQ(std::strlen(gEdacConfig.homeDirectory), 1023u);
    EXPECT_EQ(gEdacConfig.useHomeDirectory, 0);
    EXPECT_TRUE(HasLine(gOutFileTexts[0], "DESDIR:" + std::string(1023, 'f') + "drc"));
}

TEST_F(RamRequestTest, FullTableRegistersNothing)
{
    // A full file table leaves no free slot, so the call returns 1, takes no slot and reports
    // nothing to progress.
    gOutFileCount = kOutFileSlots;
    EXPECT_EQ(WriteRamGenFile(gEdacConfig), 1);
    EXPECT_EQ(gOutFileCount, kOutFileSlots);
    EXPECT_EQ(progress.text, "");
}

}  // namespace
