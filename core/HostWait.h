// A wait for the host that the user can see. While the window is up: a busy
// cursor, a small window titled "Waiting for the host" that says what the
// program waits for, and the
// program's windows disabled, so that a click or a key made during the wait
// is dropped rather than acted on when the wait ends. Before the window is
// up (and in the batch modes, which never show it) an exchange that takes
// longer than a second says so on stderr.
#pragma once

#include <memory>
#include <string>

class HostWait {
public:
    // `text` says what is waited for ("Waiting for the host's RAM generator…").
    // Nested waits show the outermost one's text.
    explicit HostWait(const std::string& text);
    ~HostWait();
    HostWait(const HostWait&) = delete;
    HostWait& operator=(const HostWait&) = delete;

    // The title of the small window, by which tests find it.
    static const char* const kTitle;

private:
    struct Shown;
    std::unique_ptr<Shown> mpShown;
};

// Whether a wait is being shown: what would open a box of its own then
// waits for it to end.
bool HostWaitActive();

// Has every exchange with a real host show its wait: inside a HostWait, or
// else a HostWait of its own while the window is up, and the stderr line
// before it is up.
void InstallHostWaitHooks();
