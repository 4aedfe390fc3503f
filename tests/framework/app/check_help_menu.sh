#!/bin/bash
# Opens the Help menu's two dialogs in the real program as a user does,
# closes one with Enter and the other with the window manager's close
# request, and checks that the program runs on and Cancel still ends it
# with exit code 1.
#
#   check_help_menu.sh PROGRAM CLOSE_REQUEST SCREENSHOT_DIR
#
# With a SCREENSHOT_DIR each open dialog is saved there as a picture.
set -u
program=$1
close_request=$2
shots=${3:-}
. "$(dirname "$0")/program_driver.sh"

# Waits for the dialog with this title; sets dialog and its geometry.
wait_for_dialog() {
    dialog=$(timeout 60 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    if [ -z "$dialog" ]; then
        fail "no dialog titled \"$1\" appeared"
        return 1
    fi
    eval "$(xdotool getwindowgeometry --shell --prefix D_ "$dialog")"
    # The logo alone is 291 by 71.
    [ "$D_WIDTH" -gt 291 ] && [ "$D_HEIGHT" -gt 71 ] ||
        fail "\"$1\" is only $D_WIDTH by $D_HEIGHT"
}

wait_until_closed() {
    for _ in $(seq 600); do
        [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ] && return 0
        sleep 0.1
    done
    fail "\"$1\" did not close"
    return 1
}

if start; then
    ui choose Help About || fail "no About in the Help menu"
    if wait_for_dialog "About Zerulkan Configurator"; then
        screenshot about_dialog
        # Enter reaches "Close" as the dialog's default button.
        ui keys "About Zerulkan Configurator" Return || fail "the About dialog did not take the keyboard"
        wait_until_closed "About Zerulkan Configurator"
    fi
    kill -0 "$pid" 2>/dev/null || fail "the program ended with the About dialog"

    ui choose Help Help || fail "no Help in the Help menu"
    if wait_for_dialog "Getting Help on this GUI"; then
        screenshot help_dialog
        "$close_request" "$dialog" || fail "close request not sent"
        wait_until_closed "Getting Help on this GUI"
    fi
    kill -0 "$pid" 2>/dev/null || fail "the program ended with the Help dialog"

    click_cancel
    finish
    [ "$code" = 1 ] || fail "Cancel after the dialogs: exit code $code, expected 1"
fi

[ $failures = 0 ] && echo "all checks passed"
exit $((failures > 0))
