// Waits the user can see. A wait for the host, while the window is up: a
// busy cursor, a small window titled "Waiting for the host" that says what
// the program waits for, and the program's windows disabled, so that a
// click or a key made during the wait is dropped rather than acted on when
// the wait ends; the wait for another run's lock on the output folder shows
// the same note. In host mode the wait is shown so from the first exchange,
// before the main window is up. Otherwise, before the window is up (and in
// the batch modes, which never show it) an exchange that takes longer than
// a second says so on stderr.
#pragma once

#include <memory>
#include <string>

// While the window is up: a small window of its own over the program's,
// titled, that says what the program waits for, a busy pointer, and the
// program's other windows disabled, so that a click or a key made meanwhile
// is dropped as the note goes rather than acted on. The note itself stays
// enabled, so it is drawn readable, and it is drawn before the caller
// blocks. Made before the main window is up, it stands on its own; the
// caller decides whether a wait is shown at all.
class WaitNote {
public:
    WaitNote(const char* title, const std::string& text);
    ~WaitNote();
    WaitNote(const WaitNote&) = delete;
    WaitNote& operator=(const WaitNote&) = delete;

    // For a caller that waits in steps: between two, what the display asks
    // of the program is done (drawing, a window moved or uncovered, the
    // accessibility bus), while what the user types or clicks waits, to be
    // dropped as the note goes.
    void KeepAnswering();

private:
    struct Shown;
    std::unique_ptr<Shown> mpShown;
};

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
    std::unique_ptr<WaitNote> mpNote;
};

// Whether a wait is being shown: what would open a box of its own then
// waits for it to end.
bool HostWaitActive();

// Has every exchange with a real host show its wait: inside a HostWait, or
// else a HostWait of its own while the window is up, and the stderr line
// before it is up.
void InstallHostWaitHooks();
