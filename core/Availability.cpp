#include "core/Availability.h"

#include "core/GenerationFlow.h"
#include "core/HostFailures.h"
#include "core/HostWait.h"
#include "host/tgi/Tgiclient.h"
#include "core/ZerulkanExtPage.h"
#include "ecc_hdl/Emitters.h"
#include "ecc_hdl/OutFile.h"
#include "framework/base/CommandLine.h"
#include "framework/base/OutputFolderLock.h"
#include "framework/base/Paths.h"
#include "framework/base/StopSignals.h"
#include "framework/base/Utilities.h"
#include "framework/pages/ExtMessageBox.h"
#include "framework/pages/ValidationMark.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The check request and the trial module the RAM generator writes for it,
// relative to the output folder.
const char kCheckRequest[] = "drc/hvkram.gen";
const char kCheckModule[] = "drc/hvkram.v";

struct ReportRow {
    long icon;
    const char* message;
};

// The configuration report, by result code.
const ReportRow kReport[] = {
    {wxICON_INFORMATION, "The configuration is OK."},
    {wxICON_EXCLAMATION,
     "The configuration settings are invalid. \nClick on the yellow warning icons for more \ndetails."},
    {wxICON_EXCLAMATION,
     "The width and depth settings are invalid. \nYou cannot save this configuration until you \ncorrect this."},
    {wxICON_EXCLAMATION, "The RAM block's availability can only be \nchecked with a host."},
    {wxICON_EXCLAMATION, "The host did not answer, so the RAM block's \navailability could not be checked."},
    {wxICON_EXCLAMATION, "The host answered with a fault, so the RAM \nblock's availability could not be checked."},
    {wxICON_EXCLAMATION, "The host's RAM generator did not build the \nRAM block."},
    {wxICON_EXCLAMATION,
     "The host's answer was not understood, so the \nRAM block's availability could not be checked."},
};

// The question OK asks about a configuration that cannot be saved, by result
// code (a valid one is never asked about).
const char* const kDiscardQuestion[] = {
    "",
    "The configuration settings are invalid \nand cannot be saved. Do you want to \n"
    "discard the configuration settings and \nclose the configurator?",
    "The width and depth settings are invalid \nand cannot be saved. Do you want to \n"
    "discard the configuration settings and \nclose the configurator?",
    "The RAM block's availability can only be \nchecked with a host, so the configuration \n"
    "cannot be saved. Do you want to discard the \nconfiguration settings and close the \nconfigurator?",
    "The host did not answer, so the RAM block's \navailability could not be checked and the \n"
    "configuration cannot be saved. Do you want to \ndiscard the configuration settings and \nclose the "
    "configurator?",
    "The host answered with a fault, so the RAM \nblock's availability could not be checked and \nthe "
    "configuration cannot be saved. Do you want \nto discard the configuration settings and close \nthe "
    "configurator?",
    "The host's RAM generator did not build the \nRAM block, so the configuration cannot be \nsaved. Do you "
    "want to discard the configuration \nsettings and close the configurator?",
    "The host's answer was not understood, so the \nRAM block's availability could not be checked \nand the "
    "configuration cannot be saved. Do you \nwant to discard the configuration settings and \nclose the "
    "configurator?",
};

// What a failed exchange with the RAM generator makes of the check, by its
// kind; any other kind is a host that did not answer.
struct ExchangeOutcome {
    TgiFailureKind kind;
    int code;
};

const ExchangeOutcome kExchangeOutcomes[] = {
    {TgiFailureKind::Fault, ConfigurationHostFault},
    {TgiFailureKind::NotUnderstood, ConfigurationHostNotUnderstood},
};

std::string gCheckDetail;

// The trial request of the Test menu, line by line ("FAM" and "LPMTYPE"
// appear twice, as the RAM generator's own example has them).
const char* const kTrialRequest[] = {
    "DESIGN:sd_ZERULKAN_0_LSRAM",
    "FAM:Orvalin2",
    "OUTFORMAT:Verilog",
    "LPMTYPE:LPM_RAM",
    "BATCH:T",
    "MGNCMPL:F",
    "MGNTIMER:F",
    "GEN_BEHV_MODULE:F",
    "RESET_POLARITY:2",
    "A_DOUT_EN_PN:RD_EN",
    "A_DOUT_EN_POLARITY:2",
    "A_DOUT_SRST_PN:RD_SRST_N",
    "A_DOUT_SRST_POLARITY:2",
    "CASCADE:0",
    "CLKS:1",
    "WCLK_EDGE:RISE",
    "CLOCK_PN:CLK",
    "DATA_IN_PN:WD",
    "DATA_OUT_PN:RD",
    "FAM:Orvalin2",
    "INIT_RAM:F",
    "LPMTYPE:LPM_RAM",
    "PTYPE:1",
    "RADDRESS_PN:RADDR",
    "RCLK_EDGE:RISE",
    "RCLOCK_PN:RCLK",
    "RDEPTH:2",
    "RESET_PN:ARST_N",
    "RE_PN:REN",
    "RE_POLARITY:2",
    "PMODE2:0",
    "RWIDTH:9",
    "SD_EXPORT_HIDDEN_PORTS:false",
    "WADDRESS_PN:WADDR",
    "WCLOCK_PN:WCLK",
    "WDEPTH:1",
    "WE_PN:WEN",
    "WE_POLARITY:1",
    "WWIDTH:18",
};

const char kTrialRequestName[] = "Trial.gen";

void Progress(const std::string& html)
{
    if (gProgressWindow)
        gProgressWindow->AppendKeepScroll(html);
}

// Makes sure nothing is left at the path. A module left over from an
// earlier check must not pass this one, so whatever cannot be removed
// (a folder with content, a file the system holds on to) fails the check.
bool RemoveLeftover(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::remove(path, error);
    std::error_code gone;
    return !error && std::filesystem::symlink_status(path, gone).type() == std::filesystem::file_type::not_found;
}

// A report's message with what the RAM generator, or the exchange with it,
// said below it.
wxString WithDetail(const char* message)
{
    return wxString::FromUTF8(gCheckDetail.empty() ? std::string(message)
                                                   : std::string(message) + "\n\n" + gCheckDetail);
}

// Report boxes are created the same way for the report and the question.
class ReportBox : public ExtMessageBox {
public:
    ReportBox() : ExtMessageBox("Validation Warning\n", "Validation", kMessageBoxStyle, nullptr, -1, -1)
    {
        msDetail = "";
    }
};

// The push of OK: true when every value reached the host and the host holds
// it, read back; otherwise one box names what the host refused, does not
// hold, or that it did not answer, and the window stays open for a
// correction or Cancel.
bool PushOrSayWhy()
{
    std::string text;
    {
        ReportedFailures reported;
        const HostWait wait("Waiting for the host to take the configuration…");
        if (PushParametersAndReadBack())
            return true;
        for (const std::string& line : reported.texts)
            text += "\n" + line;
    }
    // Stopped from outside, the program ends instead; nobody would answer.
    if (StopSignal() != 0)
        return false;
    if (text.empty())
        text = "\nThe host has stopped answering.";
    ShowFirstHostFailure();
    ReportBox box;
    box.BuildReport(wxString::FromUTF8("The host did not take the configuration:" + text), wxICON_EXCLAMATION, 1);
    box.ShowModal();
    return false;
}

}  // namespace

int CheckWidthDepthAvailable()
{
    gCheckDetail.clear();
    gOutFileCount = 0;
    LoadRecordFromPages();
    // The check folder also exists in the working folder, for a RAM
    // generator that resolves "drc" against it.
    MakeDirs("drc");
    const std::string workDirectory = CommandLine::Param("WorkDirectory");
    // The request and the module the RAM generator writes for it are the
    // folder's until the module is looked for.
    const OutputFolderClaim claim(workDirectory);
    // No run puts the check's request back: a check stopped from outside
    // names the one it wrote over.
    std::error_code standing;
    const bool replaced = std::filesystem::exists(ExpandPath(workDirectory + kCheckRequest), standing);
    WriteRamGenFileIn(workDirectory.c_str());

    // The module beside the request, in the form the output layer wrote the
    // request under (variables expanded, "/" only): the file removed and the
    // file looked for are the ones the generator writes.
    const std::filesystem::path module = ExpandPath(workDirectory + kCheckModule);
    if (!RemoveLeftover(module)) {
        Progress("<br>Availability check: cannot remove " + XmlEscape(module.string()) + "\n");
        return ConfigurationUnavailable;
    }
    ReportedFailures reported;
    RamGeneratorOutcome outcome;
    {
        const HostWait wait("Waiting for the host's RAM generator…");
        outcome = InvokeRamGenerator(kCheckRequest, {workDirectory + kCheckModule});
        // While the wait lives: a stop ends the program once it is over.
        NoteCheckEnded(workDirectory + kCheckRequest, replaced);
    }
    for (const std::string& line : reported.texts)
        gCheckDetail += (gCheckDetail.empty() ? "" : "\n") + line;
    if (outcome == RamGeneratorOutcome::NoAnswer) {
        if (gTgiClient && !gTgiClient->Failures().empty())
            for (const ExchangeOutcome& row : kExchangeOutcomes)
                if (gTgiClient->Failures().back().kind == row.kind)
                    return row.code;
        return ConfigurationHostSilent;
    }
    if (outcome == RamGeneratorOutcome::Refused)
        return ConfigurationGeneratorRefused;
    std::error_code error;
    if (std::filesystem::is_regular_file(module, error))
        return ConfigurationValid;
    // Only a real host runs a generator; the test host's "done" writes nothing.
    if (!CommandLine::HasUrl())
        return ConfigurationUnavailable;
    gCheckDetail += std::string(gCheckDetail.empty() ? "" : "\n") + "RAM generator, " + kCheckRequest +
                    ": reported success but wrote no " + workDirectory + kCheckModule;
    return ConfigurationGeneratorRefused;
}

int ZerulkanExtPage::CheckConfiguration()
{
    ValidatePage();
    if (gValidationErrorCount > 0)
        return ConfigurationRuleFailed;
    // The choice's first entry is the internal RAM block.
    if (miMODE != 0)
        return ConfigurationValid;
    const int code = CheckWidthDepthAvailable();
    // The test host runs no generator: only a host can build the block.
    if (code == ConfigurationUnavailable && !CommandLine::HasUrl())
        return ConfigurationNoHost;
    return code;
}

bool ZerulkanExtPage::ShowCheckReport()
{
    gCheckDetail.clear();
    const int code = CheckConfiguration();
    ShowFirstHostFailure();
    ReportBox box;
    const ReportRow& row = kReport[code];
    box.BuildReport(WithDetail(row.message), row.icon, 1);
    box.ShowModal();
    return true;
}

bool ConfirmClose()
{
    if (!gZerulkanExtPage)
        return true;
    gCheckDetail.clear();
    const int code = gZerulkanExtPage->CheckConfiguration();
    if (code == ConfigurationValid)
        return PushOrSayWhy();
    ShowFirstHostFailure();
    ReportBox box;
    box.BuildReport(WithDetail(kDiscardQuestion[code]), wxICON_EXCLAMATION, 2);
    // "Yes" carries the id 5006; "No" and Escape keep the window.
    return box.ShowModal() == wxID_EXIT;
}

void Generator::TryRamGenerator()
{
    const std::string workDirectory = CommandLine::Param("WorkDirectory");
    const OutputFolderClaim claim(workDirectory);
    std::string opened;
    if (!ExpandOutputPath(workDirectory, kTrialRequestName, opened)) {
        Progress("<br><b>Trial request not written: " + XmlEscape(opened) + " leaves the output folder</b>\n");
        return;
    }
    const std::string path = PreparePath(workDirectory + kTrialRequestName);
    std::string text;
    for (const char* line : kTrialRequest)
        text += std::string(line) + "\n";
    // The generator must not be sent to a request that is not there, or to
    // an older one.
    if (!WriteFileWhole(path, text)) {
        Progress("<br><b>Trial request not written: " + XmlEscape(path) + "</b>\n");
        return;
    }
    RunRamGenerator(kTrialRequestName);
}
