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
// A failure that does not change the run's outcome: in the Progress pane,
// and on stderr in a batch run.
void ReportNotice(const std::string& text);

// Whether init failed or the host declined it (or the address is not one
// the client speaks to): then nothing may be pushed or written.
bool HostInitFailed();
// Why the address given is none the program talks to (not http://, or with
// a user part), so that nothing was sent; empty for an address it used.
std::string HostAddressFault();
// Whether an exchange of this operation failed so far in the run.
bool HostExchangeFailed(const char* operation);

// Reports the exchanges that failed since the last call, and sets the exit
// code of a batch run that needed one of them: the first one sent whose
// answer the run needs is named as ReportFailure names it (which fails a
// batch run); each one sent whose answer it does not need is named as a
// notice, in a batch run once the run ends (EndHostConversation), when it
// is known whether the run's results stand. An exchange not sent because
// the host had stopped answering is not named again: what stopped it was.
// Returns whether an exchange whose answer the run needs failed, sent or
// not. A run does not use the answers of the two VLNV reads (the text of
// getComponentVLNV is dropped, the instance's only names the window and
// the VLNV_* options), of end, or a reply to hvkTGIExtaddFile that cannot
// be parsed (nothing reads it); it needs every other answer, that of an
// hvkTGIExtaddFile that met a Fault or no answer included. A silence or a
// refused connection leaves the host gone, so the run's later exchanges
// are not sent: on any operation but end it counts as needed.
bool ReportNewHostFailures();

// While the window is shown: the first failure of the run that a look
// named, in a message box, once. The Later form shows it once the window is
// up, after the start-up that made it.
void ShowFirstHostFailure();
void ShowFirstHostFailureLater();
// Puts the text first in that box, above the failure it shows.
void PutFirstInHostBox(const std::string& text);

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

// While one lives, the failed exchanges a look names are notices, kept in
// `texts`, every one that was sent, not only the first: they follow the
// run's cause (a set-back after it), which stays the run's last line, and
// they set no exit code.
class HostFailuresAsNotices {
public:
    HostFailuresAsNotices();
    ~HostFailuresAsNotices();
    HostFailuresAsNotices(const HostFailuresAsNotices&) = delete;
    HostFailuresAsNotices& operator=(const HostFailuresAsNotices&) = delete;

    std::vector<std::string> texts;

private:
    HostFailuresAsNotices* mpOuter;
};

// As the shown window ends, the window's finishing point
// (PassFinishingPoint): unless the run passed it with a push the host
// confirmed (OK, before any stop), sets back what the run changed on the
// host (Cancel, the close box, a discarded configuration); what could not be
// set back goes to stderr and into a box.
void SetBackAsTheWindowEnds();

// Ends the conversation with the host: first, unless the run passed its
// finishing point with a push the host confirmed, sets back what the run
// changed there; names a failed end and the other failed exchanges whose
// answers a batch run does not use (saying that its results stand only
// when it succeeded; a failed run then names its failure again, last), and
// forgets the run's failures.
void EndHostConversation();

// Once a stop signal (StopSignals.h) came and no work is under way: ends
// the run as a failed run ends (the host's values set back, within the time
// the end has, and the conversation ended), names the signal as the cause
// on the last line ("Run stopped by SIGTERM: " and what was put back and
// set back), and ends the program by that signal. A run that passed its
// finishing point before the signal keeps what it made, and the line says
// so ("Run stopped by SIGTERM after it had finished: the new core is in
// place and the host keeps its values"). Returns at once while work is
// under way, or without a signal.
void EndStoppedProgram();
