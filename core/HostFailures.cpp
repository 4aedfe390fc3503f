#include "core/HostFailures.h"

#include "core/GenerationFlow.h"
#include "core/HostValues.h"
#include "core/HostWait.h"
#include "core/StartUpNotices.h"
#include "ecc_hdl/OutFile.h"
#include "framework/app/TheApp.h"
#include "framework/base/CommandLine.h"
#include "framework/base/StopSignals.h"
#include "framework/base/Utilities.h"
#include "framework/pages/ExtMessageBox.h"
#include "host/tgi/Tgiclient.h"
#include "host/tgi/TgiclientGsoapImpl.h"

#include <wx/app.h>

#include <algorithm>
#include <cstdio>

namespace {

// The failed exchanges whose answers a run does not use; every other
// failed exchange fails it.
struct UnusedAnswer {
    const char* operation;
    bool onlyWhenNotUnderstood;
};

const UnusedAnswer kUnusedAnswers[] = {
    {"getComponentVLNV", false},
    {"getComponentInstanceVLNV", false},
    {"end", false},
    {"hvkTGIExtaddFile", true},
};

// The client whose failures were looked at, and how many of them.
const Tgiclient* gLookedAtClient = nullptr;
std::size_t gLookedAt = 0;

// The first failure a look named, for the host-mode box, and whether the
// box (or a box of its own caller) has shown it.
std::string gFirstFailure;
bool gFirstFailureShown = false;

ReportedFailures* gCollector = nullptr;
HostFailuresAsNotices* gAsNotices = nullptr;

// The last failure named, which the last line of a failed batch run names,
// and whether a notice came after it.
std::string gLastFailure;
bool gNoticeAfterFailure = false;

// The failed exchanges of a batch run whose answers it does not use: named
// as the run ends, when it is known whether its results stand.
std::vector<std::string> gUnusedAnswers;

bool BatchRun() { return CommandLine::IsGeneratorMode() || CommandLine::IsValidatorMode(); }

bool BatchRunFailed()
{
    const TheApp* app = dynamic_cast<TheApp*>(wxTheApp);
    return app && app->miExitCode == kGenerationFailedExitCode;
}

void Progress(const std::string& html)
{
    if (gProgressWindow)
        gProgressWindow->AppendKeepScroll(html);
}

std::string FailureText(const TgiFailure& failure)
{
    // Nothing was sent to such an address, so no exchange is named.
    if (failure.kind == TgiFailureKind::NotHttp)
        return failure.why;
    return "Host exchange failed: " + failure.operation + " with " + ShownText(failure.endpoint) + ": " + failure.why;
}

bool RunNeedsAnswer(const TgiFailure& failure)
{
    // After these the host counts as gone and nothing more is sent to it:
    // the exchanges the run needs fail with it, so it is what failed the run.
    if ((failure.kind == TgiFailureKind::Silent || failure.kind == TgiFailureKind::Refused) &&
        failure.operation != "end")
        return true;
    for (const UnusedAnswer& row : kUnusedAnswers)
        if (failure.operation == row.operation &&
            (!row.onlyWhenNotUnderstood || failure.kind == TgiFailureKind::NotUnderstood))
            return false;
    return true;
}

// The box that names what went wrong with the host while the window is up;
// none once the program is stopped from outside: nobody would answer it.
void ShowHostBox(const std::string& text)
{
    if (StopSignal() != 0)
        return;
    ExtMessageBox box("Host Failure\n", "Host", kMessageBoxStyle, nullptr, -1, -1);
    box.msDetail = "";
    box.BuildReport(wxString::FromUTF8(text), wxICON_EXCLAMATION, 1);
    box.ShowModal();
}

void RememberFirst(const std::string& text)
{
    if (gFirstFailure.empty())
        gFirstFailure = text;
}

}  // namespace

void ReportNotice(const std::string& text)
{
    Progress("<br>" + XmlEscape(text) + "\n");
    if (BatchRun())
        std::fprintf(stderr, "%s\n", text.c_str());
    gNoticeAfterFailure = !gLastFailure.empty();
}

bool HostInitFailed() { return HostExchangeFailed("init"); }

std::string HostAddressFault()
{
    if (gTgiClient)
        for (const TgiFailure& failure : gTgiClient->Failures())
            if (failure.kind == TgiFailureKind::NotHttp)
                return failure.why;
    return std::string();
}

bool HostExchangeFailed(const char* operation)
{
    if (!gTgiClient)
        return false;
    for (const TgiFailure& failure : gTgiClient->Failures())
        if (failure.operation == operation)
            return true;
    return false;
}

void ReportFailure(const std::string& failure)
{
    // A batch run's cause is its last line; an option nothing read (a
    // misspelt -Script) may be why, so the line names it too.
    const std::string text = BatchRun() ? failure + ReadByNothingNote() : failure;
    gLastFailure = text;
    gNoticeAfterFailure = false;
    Progress("<br><b>" + XmlEscape(text) + "</b>\n");
    if (gCollector)
        gCollector->texts.push_back(text);
    if (BatchRun()) {
        std::fprintf(stderr, "%s\n", text.c_str());
        SetAppExitCode(kGenerationFailedExitCode);
    }
}

bool ReportNewHostFailures()
{
    if (!gTgiClient)
        return false;
    const std::vector<TgiFailure>& failures = gTgiClient->Failures();
    if (gLookedAtClient != gTgiClient || gLookedAt > failures.size()) {
        gLookedAtClient = gTgiClient;
        gLookedAt = 0;
    }
    const std::size_t end = failures.size();
    bool needed = false;
    bool neededNamed = false;
    for (std::size_t i = gLookedAt; i < end; ++i) {
        const TgiFailure& failure = failures[i];
        const bool sent = failure.kind != TgiFailureKind::NotSent;
        const std::string text = FailureText(failure);
        if (RunNeedsAnswer(failure)) {
            needed = true;
            // A set-back names every exchange it met, each once: what
            // could not be set back or read back may follow from any.
            if (sent && gAsNotices) {
                gAsNotices->texts.push_back(text);
                ReportNotice(text);
            } else if (sent && !neededNamed) {
                neededNamed = true;
                RememberFirst(text);
                ReportFailure(text);
            }
        } else if (sent) {
            RememberFirst(text);
            if (BatchRun())
                gUnusedAnswers.push_back(text);
            else
                ReportNotice(text + "; the run does not use this answer and its results stand");
        }
    }
    gLookedAt = end;
    if (needed && BatchRun() && !gAsNotices)
        SetAppExitCode(kGenerationFailedExitCode);
    return needed;
}

void ShowFirstHostFailure()
{
    if (gFirstFailure.empty() || gFirstFailureShown || BatchRun())
        return;
    // Not over a wait that is still being shown.
    if (HostWaitActive()) {
        ShowFirstHostFailureLater();
        return;
    }
    gFirstFailureShown = true;
    ShowHostBox(gFirstFailure);
}

void PutFirstInHostBox(const std::string& text)
{
    gFirstFailure = text + (gFirstFailure.empty() ? "" : "\n" + gFirstFailure);
}

void ShowFirstHostFailureLater()
{
    if (wxTheApp && !BatchRun())
        wxTheApp->CallAfter([] { ShowFirstHostFailure(); });
}

ReportedFailures::ReportedFailures() : mpOuter(gCollector) { gCollector = this; }

ReportedFailures::~ReportedFailures()
{
    gCollector = mpOuter;
    if (std::find(texts.begin(), texts.end(), gFirstFailure) != texts.end())
        gFirstFailureShown = true;
}

HostFailuresAsNotices::HostFailuresAsNotices() : mpOuter(gAsNotices) { gAsNotices = this; }

HostFailuresAsNotices::~HostFailuresAsNotices() { gAsNotices = mpOuter; }

namespace {

// Whether the run leaves the host as it should stay: it passed its
// finishing point, before any stop, and the last push it made was
// confirmed value by value. Any other end (Cancel, a discarded
// configuration, a failed run, a stop before that point) leaves the host
// as it found it, as the output folder is left.
bool HostShouldKeepTheRun()
{
    const TheApp* app = dynamic_cast<TheApp*>(wxTheApp);
    return app && app->miExitCode == 0 && HostHoldsAConfirmedPush() && RunFinished();
}

// What a run stopped after its finishing point keeps, for the line that
// ends it.
std::string KeptText()
{
    std::string kept = CoreInPlace() ? "the new core is in place" : "";
    if (CommandLine::HasUrl() && HostHoldsAConfirmedPush())
        kept += (kept.empty() ? "" : " and ") + std::string("the host keeps its values");
    return kept.empty() ? "nothing was left to put back or set back" : kept;
}

// What the end of a run stopped from outside did with the host's values,
// for the line that ends it; "" when the run had changed none.
std::string gStoppedSetBack;

std::string LowerFirst(std::string text)
{
    if (!text.empty())
        text[0] = AsciiLower(text[0]);
    return text;
}

std::vector<std::string> SetBackWithWait()
{
    const HostWait wait("Waiting for the host to take back the values this run changed…");
    const TgiStoppedRunEnd ending;
    const bool changed = HostValuesToSetBack();
    std::vector<std::string> unsettled = SetBackHostValues();
    if (StopSignal() != 0 && changed)
        gStoppedSetBack = unsettled.empty() ? "the host's values it changed were set back" : LowerFirst(unsettled.back());
    return unsettled;
}

}  // namespace

void SetBackAsTheWindowEnds()
{
    // The window's run ends here: OK's push, confirmed, is what it leaves.
    const TheApp* app = dynamic_cast<TheApp*>(wxTheApp);
    PassFinishingPoint(app && app->miExitCode == 0);
    if (!gTgiClient || HostShouldKeepTheRun())
        return;
    const std::vector<std::string> unsettled = SetBackWithWait();
    if (unsettled.empty())
        return;
    std::string text;
    for (const std::string& line : unsettled) {
        std::fprintf(stderr, "%s\n", line.c_str());
        text += (text.empty() ? "" : "\n") + line;
    }
    ShowHostBox(text);
}

void EndHostConversation()
{
    if (gTgiClient && !HostShouldKeepTheRun())
        SetBackWithWait();
    if (gTgiClient) {
        const HostWait wait("Waiting for the host to end the conversation…");
        const TgiStoppedRunEnd ending;
        gTgiClient->EndConversation();
        ReportNewHostFailures();
    }
    // Only a run that succeeded has results that stand; a failed one ends
    // with the line that names its failure.
    const bool failed = BatchRunFailed();
    for (const std::string& text : gUnusedAnswers)
        ReportNotice(text + (failed ? "; the run does not use this answer"
                                    : "; the run does not use this answer and its results stand"));
    if (failed && gNoticeAfterFailure && !gLastFailure.empty() && BatchRun())
        std::fprintf(stderr, "%s\n", gLastFailure.c_str());
    gUnusedAnswers.clear();
    gLastFailure.clear();
    gNoticeAfterFailure = false;
    gLookedAtClient = nullptr;
    gLookedAt = 0;
    gFirstFailure.clear();
    gFirstFailureShown = false;
}

void EndStoppedProgram()
{
    const int signal = StopSignal();
    // Work under way ends first: its waits are cut short, and what it put
    // into the output folder is put back as it unwinds.
    if (signal == 0 || HostWaitActive() || OutputFolderWorkUnderWay())
        return;
    EndHostConversation();
    if (RunFinished()) {
        std::fprintf(stderr, "Run stopped by %s after it had finished: %s\n", StopSignalName(signal),
                     KeptText().c_str());
        EndByStopSignal();
    }
    std::string done = FailedRunFolderOutcome();
    if (!gStoppedSetBack.empty())
        done += (done.empty() ? "" : "; ") + gStoppedSetBack;
    if (done.empty())
        done = "nothing was left to put back or set back";
    std::fprintf(stderr, "Run stopped by %s: %s\n", StopSignalName(signal), done.c_str());
    EndByStopSignal();
}
