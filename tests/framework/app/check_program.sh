#!/bin/bash
# Starts the real program on the test's display and closes it the ways a
# user does, checking the window and the exit code each time.
#
#   check_program.sh PROGRAM CLOSE_REQUEST SCREENSHOT_DIR
#
# CLOSE_REQUEST sends a window the window manager's close request; with a
# SCREENSHOT_DIR the first window seen is saved there as a picture.
set -u
program=$1
close_request=$2
shots=${3:-}
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Starts the program and waits for its window; sets pid and wid.
start() {
    "$program" &
    pid=$!
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zerulkan$' 2>/dev/null | head -1)
    if [ -z "$wid" ]; then
        fail "no window titled Zerulkan appeared"
        kill "$pid" 2>/dev/null
        return 1
    fi
    eval "$(xdotool getwindowgeometry --shell "$wid")"
}

# Waits at most ten seconds for the program to end and sets code to its exit
# code. Runs in this shell: only the shell that started it can wait for it.
finish() {
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        wait "$pid" 2>/dev/null
        code="still running"
        return
    fi
    wait "$pid"
    code=$?
}

# The bottom row is right-aligned: Cancel is the last button in the window's
# lower right corner.
click_cancel() {
    xdotool mousemove --sync $((X + WIDTH - 45)) $((Y + HEIGHT - 20)) click 1
}

if start; then
    if [ -n "$shots" ] && command -v import >/dev/null; then
        import -window root "$shots/main_window.png"
    fi
    click_cancel
    finish
    [ "$code" = 1 ] || fail "Cancel: exit code $code, expected 1"
fi

if start; then
    "$close_request" "$wid" || fail "close request not sent"
    finish
    [ "$code" = 1 ] || fail "close request: exit code $code, expected 1"
fi

[ $failures = 0 ] && echo "all checks passed"
exit $((failures > 0))
