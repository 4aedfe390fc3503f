// One whole generation run: which files it writes, in which order they take
// their slots and reach the disk, what the headers and the monitor record
// hold, and when the run reports a failure.
#include "EmitterTestSupport.h"

#include "ecc_hdl/Emitters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace emitter_test;
namespace fs = std::filesystem;

class GenerateRtlTest : public EmitterTest {
protected:
    void SetUp() override
    {
        EmitterTest::SetUp();
        // Family 15 has a RAM request key list; k = 8 gives the (13, 8) code.
        gEdacConfig = MakeConfig(8, "verilog", 15);
    }
    void TearDown() override
    {
        gEdacConfig = MakeConfig(8);
        EmitterTest::TearDown();
    }

    std::vector<std::string> SlotNames() const
    {
        return std::vector<std::string>(gOutFileNames, gOutFileNames + gOutFileCount);
    }

    std::string Slot(const std::string& name) const
    {
        for (int i = 0; i < gOutFileCount; ++i)
            if (gOutFileNames[i] == name)
                return gOutFileTexts[i];
        ADD_FAILURE() << "no slot " << name;
        return {};
    }

    std::vector<std::string> Paths(const std::vector<std::string>& names) const
    {
        std::vector<std::string> paths;
        for (const std::string& name : names)
            paths.push_back(dir / name);
        return paths;
    }
};

TEST_F(GenerateRtlTest, VerilogRunWritesFiveSlotsAndFourFiles)
{
    ASSERT_EQ(generate_rtl(), 0);
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"core1_edac_auto.v", "core1_edac_bhv_auto.v", "hamming.mon",
                                                     "hvkram.gen", "core1_hvkram.v"}));
    EXPECT_EQ(gOutFileKind[0], OutFileHdl);
    EXPECT_EQ(gOutFileKind[1], OutFileStimulus);
    EXPECT_EQ(gOutFileKind[2], OutFileHdl);
    // The request is closed at once, the three files of the run at its end.
    EXPECT_EQ(progress.WrittenPaths(),
              Paths({"hvkram.gen", "hamming.mon", "core1_edac_auto.v", "core1_edac_bhv_auto.v"}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ReadWholeFile(dir / gOutFileNames[i]), gOutFileTexts[i]) << gOutFileNames[i];
    EXPECT_FALSE(fs::exists(dir / "core1_hvkram.v"));
    EXPECT_TRUE(HasLine(Slot("hvkram.gen"), "OUTFORMAT:Verilog"));
}

TEST_F(GenerateRtlTest, VhdlRunUsesVhdlNames)
{
    SetConfigText(gEdacConfig.LANG, "vhdl");
    ASSERT_EQ(generate_rtl(), 0);
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"core1_edac_auto.vhd", "core1_edac_bhv_auto.vhd",
                                                     "hamming.mon", "hvkram.gen", "core1_hvkram.vhd"}));
    EXPECT_TRUE(HasLine(Slot("hvkram.gen"), "OUTFORMAT:VHDL"));
}

// Stand-alone files come first, both in the table and on the disk.
TEST_F(GenerateRtlTest, StandAloneRunWritesItsTwoFilesFirst)
{
    gEdacConfig.STAND_ALONE = 1;
    ASSERT_EQ(generate_rtl(), 0);
    EXPECT_EQ(SlotNames(),
              (std::vector<std::string>{"coreparameters.v", "synth_top.v", "core1_edac_auto.v",
                                        "core1_edac_bhv_auto.v", "hamming.mon", "hvkram.gen", "core1_hvkram.v"}));
    EXPECT_EQ(progress.WrittenPaths(), Paths({"coreparameters.v", "synth_top.v", "hvkram.gen", "hamming.mon",
                                              "core1_edac_auto.v", "core1_edac_bhv_auto.v"}));
}

// Lines 1 and 3 to 5 carry our notices; only their comment marker is fixed.
void ExpectHeader(const std::vector<std::string>& lines, const std::string& m, bool timescale)
{
    ASSERT_GE(lines.size(), 12u);
    for (int i : {0, 2, 3, 4}) {
        EXPECT_EQ(lines[i].rfind(m + " ", 0), 0u) << lines[i];
        EXPECT_GT(lines[i].size(), m.size() + 1) << "notice line " << i + 1 << " is empty";
    }
    EXPECT_EQ(lines[1], m);
    EXPECT_EQ(lines[5], m + " ");
    EXPECT_EQ(lines[6], m + " Revision: 0.2 April 30, 2008");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], m + " This is an automatically generated file");
    EXPECT_EQ(lines[9], "");
    if (timescale) {
        EXPECT_EQ(lines[10], " `timescale 1 ns/100 ps");
        EXPECT_EQ(lines[11], "");
    }
}

TEST_F(GenerateRtlTest, HdlFilesStartWithTheHeaderOfTheirLanguage)
{
    ASSERT_EQ(generate_rtl(), 0);
    const std::vector<std::string> codec = SplitLines(Slot("core1_edac_auto.v"));
    ExpectHeader(codec, "//", true);
    EXPECT_EQ(codec[12], "//Shortened Hamming code (13, 8) encoder");
    const std::vector<std::string> golden = SplitLines(Slot("core1_edac_bhv_auto.v"));
    ExpectHeader(golden, "//", true);
    EXPECT_EQ(golden[12], "// Shortened Hamming code (13, 8) table-based encoder");

    gOutFileCount = 0;
    SetConfigText(gEdacConfig.LANG, "vhdl");
    ASSERT_EQ(generate_rtl(), 0);
    const std::vector<std::string> vhdlCodec = SplitLines(Slot("core1_edac_auto.vhd"));
    ExpectHeader(vhdlCodec, "--", false);
    EXPECT_EQ(vhdlCodec[10], "--Shortened Hamming code (13, 8) encoder");
    const std::vector<std::string> vhdlGolden = SplitLines(Slot("core1_edac_bhv_auto.vhd"));
    ExpectHeader(vhdlGolden, "--", false);
    EXPECT_EQ(vhdlGolden[10], "LIBRARY ieee; ");
    EXPECT_EQ(Slot("core1_edac_auto.vhd").find("timescale"), std::string::npos);
}

std::string Emitted(void (*write)(OutFileHandle))
{
    const int saved = gOutFileCount;
    gOutFileCount = kOutFileSlots - 1;
    OutFileHandle h = OutFileOpen("scratch", "w");
    write(h);
    std::string text = gOutFileTexts[kOutFileSlots - 1];
    gOutFileCount = saved;
    for (std::size_t at = text.find("HVK_UNIQUE_"); at != std::string::npos; at = text.find("HVK_UNIQUE_", at))
        text.replace(at, 11, "core1_");
    return text;
}

// The encoder/decoder file is the header, the encoder and then the decoder,
// which opens with three empty lines; both are built from the run's record.
TEST_F(GenerateRtlTest, CodecFileHoldsEncoderThenDecoder)
{
    gEdacConfig.FAMILY = 12;
    gEdacConfig.USER_ENC_PIPE = 2;
    gEdacConfig.USER_DEC_PIPE = 3;
    gEdacConfig.DAT_WIDTH = 40;
    ASSERT_EQ(generate_rtl(), 0);
    const std::string codec = Slot("core1_edac_auto.v");

    const std::string expected =
        Emitted([](OutFileHandle h) { WriteHdlHeader(h, 0); }) + Emitted([](OutFileHandle h) {
            HsiaoMatrixBuffer m;
            const int w = GetHsiaoMatrix(m, 40, 0);
            WriteEncoderHdl(h, gEdacConfig, m, w);
        }) +
        Emitted([](OutFileHandle h) {
            HsiaoMatrixBuffer m;
            const int w = GetHsiaoMatrix(m, 40, 0);
            WriteDecoderHdl(h, m, w + 1, gEdacConfig);
        });
    EXPECT_EQ(codec, expected);
    EXPECT_NE(codec.find("endmodule \n\n\n\n// Shortened Hamming code (47, 40) decoder\n"
                         "// Number of pipeline stages: 3 \n"),
              std::string::npos);
    EXPECT_TRUE(HasLine(codec, "//Number of pipeline stages: 2 "));
    EXPECT_EQ(codec.substr(codec.size() - 12), "\nendmodule \n");
}

// k = 8, all-zero data word: the monitor keeps the whole worked example and
// the record as the run saw it. Every dumped field holds its own value so a
// field printed in the wrong line shows.
TEST_F(GenerateRtlTest, MonitorRecordsTheRun)
{
    EdacConfig& c = gEdacConfig;
    c.MODE = 1;
    c.TMR = 2;
    c.SINGLECLK = 3;
    c.USER_ENC_PIPE = 4;
    c.USER_DEC_PIPE = 5;
    c.RAM_PIPE = 6;
    c.RAM_DEPTH = 7;
    c.URAM = 8;
    c.URAM_A_PIPE = 9;
    c.URAM_PORT_B = 10;
    c.INIT_RAM = 11;
    c.SCRUB_ON = 12;
    c.WRBK_ON = 13;
    c.DIV_WDTH = 14;
    c.timer_width = 15;
    c.TMOUT_SET = 16;
    c.SCRUB_AMIN = 17;
    c.SCRUB_AMAX = 18;
    c.TEST = 19;
    c.DLY_RD_A_ON = 20;
    c.SIM_RAM = 21;
    SetConfigText(c.homeDirectory, "/home/x/");
    SetConfigText(c.DIE_NAME, "die 22");
    ASSERT_EQ(generate_rtl(), 0);

    const std::string expected =
        "\nFunction maxMaxRowOnes shows the Max XOR width = \n"
        "  31 at User Data width of 57\n"
        // Matrix of columns 07 19 0E 13 1C 0B 15 16, row i = parity bit i.
        "\nHsiao parity check matrix (no I matrix) -----------------\n"
        "Data width = 8, No of parity bits = 5\n"
        " 1  1  0  1  0  1  1  0 \n"
        " 1  0  1  1  0  1  0  1 \n"
        " 1  0  1  0  1  0  1  1 \n"
        " 0  1  1  0  1  1  0  0 \n"
        " 0  1  0  1  1  0  1  1 \n"
        "\nMax number of 1's in a row (max XOR width)=5\n"
        "------------ Hsiao parity check matrix ends ----------\n"
        "Encoder ----------------------------------------\n"
        "dataWidth=8, parWidth=5, dataIn = \n"
        "0 0 0 0 0 0 0 0 "
        "\nHere is the relevant part of parity check matrix: \n"
        "0 1 1 0 1 0 1 1   --parity bit[0]\n"
        "1 0 1 0 1 1 0 1   --parity bit[1]\n"
        "1 1 0 1 0 1 0 1   --parity bit[2]\n"
        "0 0 1 1 0 1 1 0   --parity bit[3]\n"
        "1 1 0 1 1 0 1 0   --parity bit[4]\n"
        "\nParity bits = \n"
        "[0]=0 [1]=0 [2]=0 [3]=0 [4]=0 "
        "\nCodeword = \n"
        "0 0 0 0 0 0 0 0 0 0 0 0 0 "
        "\nEncoder ends -----------------------------------\n"
        "\n   xorWidth =      5\n"
        "\n***  CONFIG VALUES INSIDE generate_rtl()  ***\n"
        "protected RAM mode:\t1\n"
        "triple:\t\t\t\t\t\t\t2\n"
        "edac_name:\t\t\t\t\tcore1_myedac\n"
        "edac_kk:\t\t\t8\n"
        "single_clk:\t\t3\n"
        "enc_pipe :\t\t4\n"
        "dec_pipe :\t\t5\n"
        "ram_pipe :\t\t6\n"
        "ram_depth :\t\t7\n"
        "uram:\t\t\t\t\t8\n"
        "ram_a_pipe:\t\t9\n"
        "uram_port_b:\t10\n"
        "init_ram:\t\t\t11\n"
        "scrub_on:\t\t\t12\n"
        "writeback_on:\t13\n"
        "div_width:\t\t14\n"
        "timer_width:\t15\n"
        "timeout_set:\t16\n"
        "scrub_Amin:\t\t17\n"
        "scrub_Amax:\t\t18\n"
        "test:\t\t\t\t\t19\n"
        "dly_rA:\t\t\t\t20\n"
        "dataIn:\t\t\t\t0\n"
        "fpga_family:\t15\n"
        "simul_ram:\t\t21\n"
        "lang:\t\t\t\t\tverilog\n"
        "homeDirectory: /home/x/\n"
        "uniqueName:\t\tcore1_\n"
        "Die:\t\t\t\t\tdie 22\n\n\n"
        "\n DECODER: dataW=8;  parW=5;  dataInp = 0 =\n"
        "00000000\n"
        "Codeword = \n"
        "0000000000000"
        "\nErrPos  Synd \n";
    EXPECT_EQ(Slot("hamming.mon"), expected);
    EXPECT_EQ(ReadWholeFile(dir / "hamming.mon"), expected);
}

// The golden model is marked as stimulus and holds one row per RAM word;
// message 4 sets data position 7 and the parity bits of column 0E.
TEST_F(GenerateRtlTest, GoldenFileIsAStimulusWithOneRowPerWord)
{
    gEdacConfig.RAM_DEPTH = 5;
    ASSERT_EQ(generate_rtl(), 0);
    ASSERT_EQ(gOutFileNames[1], "core1_edac_bhv_auto.v");
    EXPECT_EQ(gOutFileKind[1], OutFileStimulus);
    const std::string golden = gOutFileTexts[1];
    EXPECT_EQ(CountOf(golden, " : coded = 13'b"), 6);  // five words and the default
    EXPECT_TRUE(HasLinesInOrder(golden, {"             4 : coded = 13'b0000010001110;   // 142 ",
                                         "       default : coded = 13'bx; ", "endmodule"}));
}

// A family without RAM keys loses only the registered RAM module.
TEST_F(GenerateRtlTest, UnknownFamilyStillWritesTheRun)
{
    gEdacConfig.FAMILY = 13;
    EXPECT_EQ(generate_rtl(), 0);
    EXPECT_EQ(SlotNames(),
              (std::vector<std::string>{"core1_edac_auto.v", "core1_edac_bhv_auto.v", "hamming.mon", "hvkram.gen"}));
    EXPECT_EQ(progress.WrittenPaths(),
              Paths({"hvkram.gen", "hamming.mon", "core1_edac_auto.v", "core1_edac_bhv_auto.v"}));
    EXPECT_EQ(ReadWholeFile(dir / "hvkram.gen"), "DESIGN:core1_hvkram\n");
}

// Widths without a check matrix are refused before anything is opened.
TEST_F(GenerateRtlTest, WidthOutsideTheCodesIsRefusedUpFront)
{
    gEdacConfig.STAND_ALONE = 1;
    for (int k : {3, 65, 0, -4, 121}) {
        SCOPED_TRACE(k);
        gEdacConfig.DAT_WIDTH = k;
        EXPECT_EQ(generate_rtl(), 1);
        EXPECT_EQ(gOutFileCount, 0);
    }
    EXPECT_EQ(progress.text, "");
    EXPECT_TRUE(fs::is_empty(dir.Path()));

    for (int k : {4, 64}) {
        SCOPED_TRACE(k);
        gOutFileCount = 0;
        gEdacConfig.DAT_WIDTH = k;
        EXPECT_EQ(generate_rtl(), 0);
    }
}

// The golden model holds a row per word: depths beyond the page's range are
// refused before anything is opened, and the deepest it accepts is built.
TEST_F(GenerateRtlTest, DepthAboveThePagesRangeIsRefusedUpFront)
{
    struct Listener : ConsoleLog {
        std::string text;
        void Append(const std::string& message) override { text += message; }
    } console;
    gConsoleLog = &console;
    gEdacConfig.STAND_ALONE = 1;
    gEdacConfig.DAT_WIDTH = 4;
    const struct {
        int depth;
        int result;
    } cases[] = {
        {2437121, 1}, {1073741824, 1}, {2147483647, 1}, {2437120, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        TempDir out;
        env.params["WorkDirectory"] = out.Path() + "/";
        gOutFileCount = 0;
        console.text.clear();
        gEdacConfig.RAM_DEPTH = c.depth;
        EXPECT_EQ(generate_rtl(), c.result);
        if (c.result == 0) {
            EXPECT_GT(SplitLines(ReadWholeFile(out / "core1_edac_bhv_auto.v")).size(), 2437120u);
            continue;
        }
        EXPECT_EQ(console.text, "RAM depth " + std::to_string(c.depth) + " is above 2437120\n");
        EXPECT_EQ(gOutFileCount, 0);
        EXPECT_TRUE(fs::is_empty(out.Path()));
    }
    gConsoleLog = nullptr;
}

// A folder where a file should go: that file cannot be written, the others
// still are, and the run reports the failure.
TEST_F(GenerateRtlTest, FileThatCannotBeWrittenFailsTheRun)
{
    const std::vector<std::string> written = {"coreparameters.v", "synth_top.v", "hvkram.gen", "hamming.mon",
                                              "core1_edac_auto.v", "core1_edac_bhv_auto.v"};
    gEdacConfig.STAND_ALONE = 1;
    for (const std::string& blocked : written) {
        SCOPED_TRACE(blocked);
        TempDir out;
        env.params["WorkDirectory"] = out.Path() + "/";
        fs::create_directory(out / blocked);
        gOutFileCount = 0;
        progress.text.clear();
        EXPECT_EQ(generate_rtl(), 1);
        EXPECT_EQ(gOutFileCount, 7);
        for (const std::string& name : written) {
            if (name != blocked) {
                EXPECT_TRUE(fs::is_regular_file(out / name)) << name;
            }
        }
    }
}

TEST_F(GenerateRtlTest, UnwritableOutputFolderFailsTheRun)
{
    WriteWholeFile(dir / "blocker", "");
    env.params["WorkDirectory"] = dir / "blocker/";
    EXPECT_EQ(generate_rtl(), 1);
    EXPECT_EQ(gOutFileCount, 5);
}

// The run's files need three slots; the request's two are extras whose loss
// the run tolerates.
TEST_F(GenerateRtlTest, TableSpaceDecidesHowFarTheRunGets)
{
    const struct {
        int taken;
        int result;
        int countAfter;
        std::vector<std::string> written;
    } cases[] = {
        {kOutFileSlots, 1, kOutFileSlots, {}},
        // Encoder/decoder and golden files open, the monitor does not: nothing is written.
        {kOutFileSlots - 2, 1, kOutFileSlots, {}},
        // No room for the request: the run still completes.
        {kOutFileSlots - 3, 0, kOutFileSlots, {"hamming.mon", "core1_edac_auto.v", "core1_edac_bhv_auto.v"}},
        {kOutFileSlots - 5, 0, kOutFileSlots,
         {"hvkram.gen", "hamming.mon", "core1_edac_auto.v", "core1_edac_bhv_auto.v"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taken);
        TempDir out;
        env.params["WorkDirectory"] = out.Path() + "/";
        progress.text.clear();
        for (int i = 0; i < kOutFileSlots; ++i) {
            gOutFileNames[i] = "old" + std::to_string(i);
            gOutFileTexts[i] = "old text";
        }
        gOutFileCount = c.taken;
        EXPECT_EQ(generate_rtl(), c.result);
        EXPECT_EQ(gOutFileCount, c.countAfter);
        for (int i = 0; i < c.taken; ++i)
            EXPECT_EQ(gOutFileNames[i], "old" + std::to_string(i));
        std::vector<std::string> paths;
        for (const std::string& name : c.written)
            paths.push_back(out / name);
        EXPECT_EQ(progress.WrittenPaths(), paths);
    }
}

}  // namespace
