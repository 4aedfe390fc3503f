#include "framework/base/StopSignals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

// Each case catches the signals in a child of its own: a caught signal,
// once received, stays the program's for good.

TEST(StopSignalsTest, TheFirstSignalIsTheOneTheProgramEndsBy)
{
    EXPECT_EXIT(
        {
            CatchStopSignals();
            std::raise(SIGINT);
            std::raise(SIGHUP);
            std::raise(SIGTERM);
            std::fprintf(stderr, "recorded %s\n", StopSignalName(StopSignal()));
            EndByStopSignal();
        },
        testing::KilledBySignal(SIGINT), "recorded SIGINT");
}

TEST(StopSignalsTest, ASignalIgnoredAtStartStaysIgnored)
{
    EXPECT_EXIT(
        {
            std::signal(SIGTERM, SIG_IGN);
            CatchStopSignals();
            std::raise(SIGTERM);
            const bool unnoticed = StopSignal() == 0 && !WaitForStopSignal(0);
            std::raise(SIGHUP);
            // Handed back, a signal the program did not catch is still ignored.
            ReleaseStopSignals();
            std::raise(SIGTERM);
            std::fprintf(stderr, "%s, then %s\n", unnoticed ? "unnoticed" : "noticed", StopSignalName(StopSignal()));
            EndByStopSignal();
        },
        testing::KilledBySignal(SIGHUP), "unnoticed, then SIGHUP");
}

// A run whose end is held by a wait that does not watch the signal's
// descriptor (a display that stopped answering) ends by the first signal
// once the deadline after it passed: after the time the host is given,
// within 5 s, its last line naming the signal still.
TEST(StopSignalsTest, AnEndHeldByAnUnwatchedWaitEndsByTheSignalAfterTheHostsTime)
{
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EXIT(
        {
            CatchStopSignals();
            const int before = StopEndMsLeft();
            std::raise(SIGTERM);
            const int left = StopEndMsLeft();
            std::raise(SIGINT);
            std::fprintf(stderr, "before %d, host's time %s\n", before, left > 3000 && left <= 3500 ? "3.5 s" : "?");
            // Without a deadline kept, it would wait for good.
            ::alarm(10);
            // Restarted after each signal, as the display's wait is.
            int never[2];
            if (::pipe(never) == 0) {
                char byte;
                [[maybe_unused]] const ssize_t got = ::read(never[0], &byte, 1);
            }
            std::exit(0);
        },
        testing::KilledBySignal(SIGTERM),
        "before 0, host's time 3.5 s\nRun stopped by SIGTERM: its end did not finish within 4.5 s of the signal");
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_GE(took, 3.5);
    EXPECT_LT(took, 5.0);
}

}  // namespace
