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
. "$(dirname "$0")/program_driver.sh"

if start; then
    screenshot main_window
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
