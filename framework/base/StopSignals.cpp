#include "framework/base/StopSignals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <signal.h>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <initializer_list>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace {

struct StopSignalRow {
    int signal;
    const char* name;
};

const StopSignalRow kStopSignals[] = {
    {SIGTERM, "SIGTERM"},
    {SIGINT, "SIGINT"},
    {SIGHUP, "SIGHUP"},
};

// The time the end of a stopped run has, from the signal, for what it
// asks of the host; the rest of the 5 s is for putting back and leaving.
constexpr int kStopEndMs = 3500;
// From the signal to the end of the program, whatever it is blocked on (a
// display that stopped answering): a run whose end has not finished by
// then ends by the signal at once, as a killed run, whose record lets the
// next run put the folder back. Below 5 s by the time a large process
// takes to go.
constexpr int kStopDeadlineMs = 4500;
// The folder's put-back comes after the host's time is over.
static_assert(kStopEndMs + 1000 <= kStopDeadlineMs, "the end's steps fit before its deadline");

// The deadline's last line, after "Run stopped by SIGTERM".
const char kDeadlineEnd[] =
    ": its end did not finish within 4.5 s of the signal, so it ended there, as a killed run ends; "
    "the next run into the folder puts back what it left unless it had finished\n";

// Written by the handler: lock-free atomics and write() only.
std::atomic<int> gSignal{0};
std::atomic<bool> gClaimed{false};
std::atomic<long long> gSignalMs{0};
int gPipe[2] = {-1, -1};
StopSignalEnd gEnd = nullptr;

long long NowMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void RecordStopSignal(int signal)
{
    const int saved = errno;
    // The first signal is the cause; the time of a later one is not its end.
    if (!gClaimed.exchange(true)) {
        gSignalMs.store(NowMs());
        gSignal.store(signal);
    }
    if (gPipe[1] >= 0) {
        const char byte = 1;
        // A full pipe is readable already.
        [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &byte, 1);
    }
    errno = saved;
}

// Raised on the calling thread, unblocked there, with its default action,
// which ends the whole process.
[[noreturn]] void RaiseWithDefaultAction(int signal)
{
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    // Not reached: the default action of each of them ends the process.
    ::_exit(128 + signal);
}

// Ends the program by the first stop signal once the deadline after it
// passed. A thread of its own, every signal blocked, so it neither takes a
// signal meant for the program nor depends on what the main thread waits in.
void* KeepStopDeadline(void*)
{
    pollfd watched{gPipe[0], POLLIN, 0};
    int ready;
    while ((ready = ::poll(&watched, 1, -1)) <= 0)
        if (ready < 0 && errno != EINTR)
            return nullptr;
    const long long deadline = gSignalMs.load() + kStopDeadlineMs;
    const timespec at{static_cast<time_t>(deadline / 1000), static_cast<long>(deadline % 1000) * 1000000};
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
    // Not a stream is used: the main thread may hold a stream's lock for
    // good. The line goes out by write() alone, so the run's last line still
    // names its cause.
    const int signal = gSignal.load();
    char line[256] = "Run stopped by ";
    std::size_t length = std::strlen(line);
    for (const char* part : {StopSignalName(signal), kDeadlineEnd})
        for (; *part && length + 1 < sizeof line; ++part)
            line[length++] = *part;
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line, length);
    RaiseWithDefaultAction(signal);
}

void StartStopDeadline()
{
    sigset_t all, before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    pthread_attr_t attributes;
    pthread_t thread;
    if (::pthread_attr_init(&attributes) == 0) {
        ::pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
        ::pthread_create(&thread, &attributes, &KeepStopDeadline, nullptr);
        ::pthread_attr_destroy(&attributes);
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

void CatchStopSignals()
{
    if (gPipe[0] < 0) {
        if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) == 0)
            StartStopDeadline();
        else
            gPipe[0] = gPipe[1] = -1;
    }
    struct sigaction action {};
    action.sa_handler = &RecordStopSignal;
    // Calls the program makes are not interrupted: its waits watch the
    // descriptor instead.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const StopSignalRow& row : kStopSignals)
        sigaddset(&action.sa_mask, row.signal);
    for (const StopSignalRow& row : kStopSignals) {
        struct sigaction current {};
        if (::sigaction(row.signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        ::sigaction(row.signal, &action, nullptr);
    }
}

void ReleaseStopSignals()
{
    for (const StopSignalRow& row : kStopSignals) {
        struct sigaction current {};
        if (::sigaction(row.signal, nullptr, &current) == 0 && current.sa_handler == &RecordStopSignal)
            std::signal(row.signal, SIG_DFL);
    }
}

int StopSignal() { return gSignal.load(); }

const char* StopSignalName(int signal)
{
    for (const StopSignalRow& row : kStopSignals)
        if (row.signal == signal)
            return row.name;
    return "a signal";
}

int StopSignalFd() { return gPipe[0]; }

bool WaitForStopSignal(int ms)
{
    if (StopSignal() != 0)
        return true;
    if (gPipe[0] >= 0) {
        pollfd watched{gPipe[0], POLLIN, 0};
        ::poll(&watched, 1, ms);
    } else {
        ::usleep(static_cast<useconds_t>(ms) * 1000);
    }
    return StopSignal() != 0;
}

int StopEndMsLeft()
{
    if (StopSignal() == 0)
        return 0;
    const long long left = gSignalMs.load() + kStopEndMs - NowMs();
    return left > 0 ? static_cast<int>(left) : 0;
}

void EndByStopSignal()
{
    const int signal = StopSignal();
    std::fflush(stdout);
    std::fflush(stderr);
    RaiseWithDefaultAction(signal);
}

void SetStopSignalEnd(StopSignalEnd end) { gEnd = end; }

void EndIfStopped()
{
    if (StopSignal() != 0 && gEnd)
        gEnd();
}
