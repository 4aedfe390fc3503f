#include "core/HostFailures.h"

#include "core/GenerationFlow.h"
#include "ecc_hdl/OutFile.h"
#include "framework/app/TheApp.h"
#include "framework/base/CommandLine.h"
#include "framework/base/Utilities.h"
#include "framework/pages/ExtMessageBox.h"
#include "host/tgi/Tgiclient.h"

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

bool BatchRun() { return CommandLine::IsGeneratorMode() || CommandLine::IsValidatorMode(); }

void Progress(const std::string& html)
{
    if (gProgressWindow)
        gProgressWindow->AppendKeepScroll(html);
}

// A failure that does not change the run's outcome: seen where failures are.
void ReportNotice(const std::string& text)
{
    Progress("<br>" + XmlEscape(text) + "\n");
    if (BatchRun())
        std::fprintf(stderr, "%s\n", text.c_str());
}

std::string FailureText(const TgiFailure& failure)
{
    // Nothing was sent to such an address, so no exchange is named.
    if (failure.kind == TgiFailureKind::NotHttp)
        return failure.why;
    return "Host exchange failed: " + failure.operation + " with " + failure.endpoint + ": " + failure.why;
}

bool RunNeedsAnswer(const TgiFailure& failure)
{
    for (const UnusedAnswer& row : kUnusedAnswers)
        if (failure.operation == row.operation &&
            (!row.onlyWhenNotUnderstood || failure.kind == TgiFailureKind::NotUnderstood))
            return false;
    return true;
}

void RememberFirst(const std::string& text)
{
    if (gFirstFailure.empty())
        gFirstFailure = text;
}

}  // namespace

void ReportFailure(const std::string& text)
{
    Progress("<br><b>" + XmlEscape(text) + "</b>\n");
    if (gCollector)
        gCollector->texts.push_back(text);
    if (BatchRun()) {
        std::fprintf(stderr, "%s\n", text.c_str());
        SetAppExitCode(kGenerationFailedExitCode);
    }
}

bool HostExchangesFailed()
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
            if (sent && !neededNamed) {
                neededNamed = true;
                RememberFirst(text);
                ReportFailure(text);
            }
        } else if (sent) {
            RememberFirst(text);
            ReportNotice(text + "; the run does not use this answer and its results stand");
        }
    }
    gLookedAt = end;
    if (needed && BatchRun())
        SetAppExitCode(kGenerationFailedExitCode);
    return needed;
}

void ShowFirstHostFailure()
{
    if (gFirstFailure.empty() || gFirstFailureShown || BatchRun())
        return;
    gFirstFailureShown = true;
    ExtMessageBox box("Host Failure\n", "Host", kMessageBoxStyle, nullptr, -1, -1);
    box.msDetail = "";
    box.BuildReport(wxString::FromUTF8(gFirstFailure), wxICON_EXCLAMATION, 1);
    box.ShowModal();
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

void EndHostConversation()
{
    if (gTgiClient) {
        gTgiClient->EndConversation();
        HostExchangesFailed();
    }
    gLookedAtClient = nullptr;
    gLookedAt = 0;
    gFirstFailure.clear();
    gFirstFailureShown = false;
}
