// The host's failed exchanges as a run and its user meet them: which ones
// fail a run, how each is named, and the message box that shows the first
// of them while the window is up (in host mode the Progress pane is not).
#pragma once

#include <string>
#include <vector>

// A failure the user must see: in the Progress pane; in a batch run
// (Generator or Validator mode, where that pane is hidden) also on stderr,
// and the run's exit code is 3.
void ReportFailure(const std::string& text);

// Looks at the exchanges that failed since the last look, and names them
// (as ReportFailure does): the first one sent whose answer the run needs,
// which fails a batch run, and each one sent whose answer it does not need,
// saying that the run's results stand. An exchange not sent because the
// host had stopped answering is not named again: what stopped it was.
// True when an exchange whose answer the run needs failed, sent or not.
// A run does not use the answers of the two VLNV reads (the text of
// getComponentVLNV is dropped, the instance's only names the window and
// the VLNV_* options), of end, or a reply to hvkTGIExtaddFile that cannot
// be parsed (nothing reads it); it needs every other answer, that of an
// hvkTGIExtaddFile that met a Fault or no answer included.
bool HostExchangesFailed();

// While the window is shown: the first failure of the run that a look
// named, in a message box, once. The Later form shows it once the window is
// up, after the start-up that made it.
void ShowFirstHostFailure();
void ShowFirstHostFailureLater();

// Collects what ReportFailure is given while it lives, for a message box of
// the caller's own; a failure it holds counts as shown.
class ReportedFailures {
public:
    ReportedFailures();
    ~ReportedFailures();
    ReportedFailures(const ReportedFailures&) = delete;
    ReportedFailures& operator=(const ReportedFailures&) = delete;

    std::vector<std::string> texts;

private:
    ReportedFailures* mpOuter;
};

// Ends the conversation with the host, names a failed end (the run's
// results stand) and forgets the run's failures; nothing without a host.
void EndHostConversation();
