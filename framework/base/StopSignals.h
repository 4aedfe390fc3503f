// A run stopped from outside (SIGTERM from a build system's time limit,
// Ctrl-C's SIGINT, a closed terminal's SIGHUP) ends as a failed run ends:
// what it put into the output folder put back, what it changed on the host
// set back, each named; then the program ends by that same signal, so that
// whoever sent it sees it did (`timeout` reports 124, a shell 128+N).
//
// The handler only records the signal and makes a descriptor readable; the
// work is done on the main thread. Every wait of the program watches that
// descriptor and is cut short when it becomes readable; the main loop is
// woken by it. A signal ignored when the program started (nohup, a
// script's background job) stays ignored. A later signal is only recorded:
// the end under way is not cut half-way. Only a wait that does not watch
// the descriptor (a display that stopped answering) could hold the end, so
// the program keeps a deadline: 4.5 s after the first signal it ends by
// that signal, however far its end came; the record of its run then lets
// the next run put the output folder back, as after a kill.
#pragma once

// Catches SIGTERM, SIGINT and SIGHUP, each unless it is ignored now, and
// starts the thread that keeps the deadline. Once, before any other thread
// is started.
void CatchStopSignals();
// Hands SIGTERM, SIGINT and SIGHUP back to their default action: one that
// comes later ends the program at once; one recorded before is StopSignal.
void ReleaseStopSignals();

// The first stop signal received, 0 for none.
int StopSignal();
// "SIGTERM", "SIGINT", "SIGHUP".
const char* StopSignalName(int signal);
// Readable from the first stop signal on (never drained), for poll(); -1
// when the signals are not caught.
int StopSignalFd();
// Waits up to `ms` for a stop signal; whether one was received.
bool WaitForStopSignal(int ms);

// How long, in milliseconds, the end of a stopped run may still take for
// what it asks of others (the host setting back): the whole end stays
// within 5 s of the signal. 0 once that time is over, or before any signal.
int StopEndMsLeft();

// Ends the program by the stop signal received: its default action
// restored, unblocked and raised.
[[noreturn]] void EndByStopSignal();

// What the program does with a stop signal once nothing is under way (the
// window's loop, or after it): the end of the run, then EndByStopSignal.
// The function returns when work is still under way, to be called again.
typedef void (*StopSignalEnd)();
void SetStopSignalEnd(StopSignalEnd end);
// Calls it when a stop signal was received.
void EndIfStopped();
