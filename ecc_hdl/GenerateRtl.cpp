// One generation run: every file of one core, in the order the host and the
// core's designers expect them, plus the monitor file that records the run.
#include "ecc_hdl/CorePlan.h"
#include "ecc_hdl/EmitText.h"
#include "ecc_hdl/Emitters.h"
#include "ecc_hdl/TableFormats.h"

#include <new>
#include <string>
#include <vector>

namespace {

// One line of the monitor's field dump.
struct DumpLine {
    const char* format;
    // Set for an int field, with text null; each row of kFieldDump sets exactly one of the two.
    int EdacConfig::*number;
    const char* (*text)(const EdacConfig&);
};

// Each accessor returns the record's own array, so the pointer is good only while that record
// lives.
const char* ModuleName(const EdacConfig& c) { return c.MODULE_NAME; }
const char* Lang(const EdacConfig& c) { return c.LANG; }
const char* HomeDirectory(const EdacConfig& c) { return c.homeDirectory; }
const char* UniqueName(const EdacConfig& c) { return c.uniqueName; }
const char* DieName(const EdacConfig& c) { return c.DIE_NAME; }

// Sets the dump order of the monitor file. Each format has exactly one conversion: %d where number
// is set, %s where text is.
const DumpLine kFieldDump[] = {
    {"protected RAM mode:\t%d\n", &EdacConfig::MODE, nullptr},
    {"triple:\t\t\t\t\t\t\t%d\n", &EdacConfig::TMR, nullptr},
    {"edac_name:\t\t\t\t\t%s\n", nullptr, ModuleName},
    {"edac_kk:\t\t\t%d\n", &EdacConfig::DAT_WIDTH, nullptr},
    {"single_clk:\t\t%d\n", &EdacConfig::SINGLECLK, nullptr},
    {"enc_pipe :\t\t%d\n", &EdacConfig::USER_ENC_PIPE, nullptr},
    {"dec_pipe :\t\t%d\n", &EdacConfig::USER_DEC_PIPE, nullptr},
    {"ram_pipe :\t\t%d\n", &EdacConfig::RAM_PIPE, nullptr},
    {"ram_depth :\t\t%d\n", &EdacConfig::RAM_DEPTH, nullptr},
    {"uram:\t\t\t\t\t%d\n", &EdacConfig::URAM, nullptr},
    {"ram_a_pipe:\t\t%d\n", &EdacConfig::URAM_A_PIPE, nullptr},
    {"uram_port_b:\t%d\n", &EdacConfig::URAM_PORT_B, nullptr},
    {"init_ram:\t\t\t%d\n", &EdacConfig::INIT_RAM, nullptr},
    {"scrub_on:\t\t\t%d\n", &EdacConfig::SCRUB_ON, nullptr},
    {"writeback_on:\t%d\n", &EdacConfig::WRBK_ON, nullptr},
    {"div_width:\t\t%d\n", &EdacConfig::DIV_WDTH, nullptr},
    {"timer_width:\t%d\n", &EdacConfig::timer_width, nullptr},
    {"timeout_set:\t%d\n", &EdacConfig::TMOUT_SET, nullptr},
    {"scrub_Amin:\t\t%d\n", &EdacConfig::SCRUB_AMIN, nullptr},
    {"scrub_Amax:\t\t%d\n", &EdacConfig::SCRUB_AMAX, nullptr},
    {"test:\t\t\t\t\t%d\n", &EdacConfig::TEST, nullptr},
    {"dly_rA:\t\t\t\t%d\n", &EdacConfig::DLY_RD_A_ON, nullptr},
    {"dataIn:\t\t\t\t%d\n", &EdacConfig::dataIn, nullptr},
    {"fpga_family:\t%d\n", &EdacConfig::FAMILY, nullptr},
    {"simul_ram:\t\t%d\n", &EdacConfig::SIM_RAM, nullptr},
    {"lang:\t\t\t\t\t%s\n", nullptr, Lang},
    {"homeDirectory: %s\n", nullptr, HomeDirectory},
    {"uniqueName:\t\t%s\n", nullptr, UniqueName},
    {"Die:\t\t\t\t\t%s\n\n\n", nullptr, DieName},
};

// Hands `print` the one value a dump line's conversion takes.
template <class Print>
void WithDumpValue(const DumpLine& line, const EdacConfig& config, Print&& print)
{
    // The generic print gets an int or a const char*, whichever the row carries, so the format's
    // conversion must match that kind.
    if (line.number)
        print(config.*line.number);
    else
        print(line.text(config));
}

void WriteFieldDump(OutFileHandle monitor, const EdacConfig& config)
{
    OutFilePrintf(monitor, "\n***  CONFIG VALUES INSIDE generate_rtl()  ***\n");
    for (const DumpLine& line : kFieldDump)
        WithDumpValue(line, config, [&](auto value) { OutFilePrintf(monitor, line.format, value); });
}

void WriteDecoderHeading(OutFileHandle monitor, const CodeSize& size, unsigned long long dataIn,
                         const unsigned char* data, const unsigned char* code)
{
    // dataIn holds at most 32 bits here, so the cast to long long keeps its value.
    OutFilePrintf(monitor, "\n DECODER: dataW=%d;  parW=%d;  dataInp = %lld =\n", size.k, size.r,
                  static_cast<long long>(dataIn));
    OutFilePrintf(monitor, "%s", BitString(data, size.k).c_str());
    OutFilePrintf(monitor, "\n");
    OutFilePrintf(monitor, "Codeword = \n");
    OutFilePrintf(monitor, "%s", BitString(code, size.n).c_str());
    OutFilePrintf(monitor, "\nErrPos  Synd \n");
}

// Opens one of the run's HDL files and prints its header; 0 when refused.
OutFileHandle OpenHdlFile(const std::string& name, const CorePlan& plan)
{
    // A refused open prints the name and returns 0, which GenerateFiles tests. The header's
    // comment style follows vhdlComments.
    const OutFileHandle h = OutFileOpen(name, "w");
    if (!h) {
        ConsolePrintf("Cannot open file %s\n", name.c_str());
        return 0;
    }
    WriteHdlHeader(h, plan.vhdlComments);
    return h;
}

int GenerateFiles()
{
    const EdacConfig& config = gEdacConfig;
    const int k = config.DAT_WIDTH;
    // Counted before any write, so the final compare sees only the failures of this run.
    const int failuresBefore = OutFileWriteFailures();

    WriteStandAloneHdl(gEdacConfig);

    // Everything the texts are shaped by, once for the whole run.
    const CorePlan plan = MakeCorePlan(config);

    const OutFileHandle hdl = OpenHdlFile(plan.codecFileName, plan);
    if (!hdl)
        return 1;
    const OutFileHandle golden = OpenHdlFile(plan.goldenFileName, plan);
    if (!golden)
        return 1;
    OutFileMarkStimulus(golden);
    const OutFileHandle monitor = OutFileOpen(kMonitorFileName, "w");
    if (!monitor) {
        ConsolePrintf("Cannot open monitor file %s\n", kMonitorFileName);
        return 1;
    }

    maxMaxRowOnes(monitor);

    // Goes through unsigned int, so a negative record value keeps its 32-bit pattern instead of
    // sign-extending: -1 becomes 4294967295, with bits 32 and up at 0.
    const unsigned long long dataIn = static_cast<unsigned int>(config.dataIn);
    unsigned char data[kMaxHsiaoWidth] = {};
    // Bit j of dataIn goes to data[j], low bit first: dataIn 5 with k 4 gives 1, 0, 1, 0.
    for (int j = 0; j < k; ++j)
        data[j] = static_cast<unsigned char>(dataIn >> j & 1);
    unsigned char code[kCodewordBufferSize] = {};

    PrintHsiaoMatrix(monitor, plan.matrix, k, plan.xorWidth);
    // Runs before WriteDecoderHeading, which prints the code buffer passed here.
    HammingEncode(monitor, data, code, k, plan.matrix, 1);
    OutFilePrintf(monitor, "\n   xorWidth =      %d\n", plan.xorWidth);
    ConsolePrintf("xorWidth =      %d\n", plan.xorWidth);
    WriteFieldDump(monitor, config);

    ConsolePrintf("\n==== Actual Pipeline Delays: ====\n");
    ConsolePrintf("Encoder:  %d\n", plan.encoder.pipeline.delay);
    ConsolePrintf("Decoder:  %d\n", plan.decoder.pipeline.delay);

    // Encoder and decoder share the one codec file, encoder first; the golden model has its own
    // handle.
    WriteEncoderHdl(hdl, plan);
    ConsolePrintf("standalone_main 0\n");
    WriteDecoderHdl(hdl, plan);
    WriteGoldenEncoderHdl(golden, plan);
    WriteDecoderHeading(monitor, plan.size, dataIn, data, code);

    WriteRamGenFile(gEdacConfig);

    // All three handles close before the failure count is read, so a fault while closing fails the
    // run as well.
    OutFileClose(monitor);
    OutFileClose(hdl);
    OutFileClose(golden);
    return OutFileWriteFailures() == failuresBefore ? 0 : 1;
}

}  // namespace

// Also appended to ProgramFileEndings, so the monitor is listed with the core's files.
const char kMonitorFileName[] = "hamming.mon";

std::vector<std::string> ProgramFileEndings()
{
    // Starts from the RAM request names, then adds the monitor and each core stem in VHDL and
    // Verilog form with an empty unique name. The stand-alone names come last, VHDL's pair first.
    std::vector<std::string> endings = RamRequestFileEndings();
    endings.push_back(kMonitorFileName);
    for (const char* stem : kCoreFileStems)
        for (const bool vhdl : {true, false})
            endings.push_back(CoreFileName(std::string(), stem, vhdl));
    for (const auto& names : kStandAloneFileNames)
        for (const char* name : names)
            endings.push_back(name);
    return endings;
}

std::vector<TableFormat> FieldDumpTableFormats()
{
    // Rows list each dump format, in dump order, with ValueKinds of the value that row hands out;
    // the zeroed record supplies those values.
    const EdacConfig config{};
    std::vector<TableFormat> rows;
    for (const DumpLine& line : kFieldDump)
        WithDumpValue(line, config, [&](auto value) { rows.push_back({"kFieldDump", line.format, ValueKinds(value)}); });
    return rows;
}

int generate_rtl()
{
    // Both checks run before any file is opened, so a rejected record leaves no files. Depth
    // 2437121 is refused, while 2437120 passes.
    const EdacConfig& config = gEdacConfig;
    // Only the widths with a check matrix can be built; anything else would
    // print a code that does not correct anything.
    if (!HasHsiaoMatrix(config.DAT_WIDTH)) {
        ConsolePrintf("User data width %d is not supported\n", config.DAT_WIDTH);
        return 1;
    }
    // The golden model holds a row per word: a deeper RAM than the page
    // accepts would ask for memory without bound.
    if (config.RAM_DEPTH > kMaxRamDepth) {
        ConsolePrintf("RAM depth %d is above %d\n", config.RAM_DEPTH, kMaxRamDepth);
        return 1;
    }
    // The texts are counted on to fit; when memory runs out all the same the
    // run fails like any other, with its files unwritten.
    try {
        // An allocation failure anywhere in the run is caught here and counted as an out-of-memory
        // output fault before returning 1.
        return GenerateFiles();
    } catch (const std::bad_alloc&) {
        ConsolePrintf("Not enough memory for the core's texts\n");
        OutFileCountFailure(OutFileFault::OutOfMemory);
        return 1;
    }
}
