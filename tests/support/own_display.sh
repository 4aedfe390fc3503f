#!/bin/sh
# Runs a command on a virtual display of its own and ends the display after it:
#     own_display.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]
# exits with the command's code. The server picks a free display number
# itself and writes it to a pipe once it takes connections (-displayfd), so
# any number of these start at once without racing for a number, and without
# the fixed wait of a wrapper that polls. Such servers take the lowest free
# numbers; xvfb-run -a starts its search at 99, so the two never meet.
# The server never resets: it lives for one command only, and the helpers of
# an accessibility bus are clients of the display too, so a server that
# reset whenever its last client left would turn away a program that
# connects meanwhile. The command gets a runtime folder of its own as well:
# the accessibility bus names its socket there after the display's number,
# and numbers are handed out again as soon as a display ends, so in a
# folder shared with others a bus that is just ending could remove the
# socket of the next command given the same number.
# Listing a test program's cases opens no window, so it gets no display.
set -u
screen=$1
shift
for argument in "$@"; do
    [ "$argument" = --gtest_list_tests ] && exec "$@"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/own-display-XXXXXX") || exit 1
server=""
finish() {
    if [ -n "$server" ] && kill "$server" 2>/dev/null; then
        # A server can miss its TERM (one was seen still waiting for clients
        # after it); it is killed after 5 s rather than hold the test. The
        # watchdog writes nowhere, so it holds none of the test's pipes.
        (sleep 5; kill -9 "$server") >/dev/null 2>&1 </dev/null &
        watchdog=$!
        wait "$server" 2>/dev/null
        kill "$watchdog" 2>/dev/null
    fi
    rm -rf "$work"
}
trap 'finish; exit 143' TERM
trap 'finish; exit 130' INT
mkfifo "$work/number" && mkdir -m 0700 "$work/runtime" || { finish; exit 1; }
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/number" >"$work/server.log" 2>&1 &
server=$!
number=""
read -r number <"$work/number"
if [ -z "$number" ]; then
    echo "own_display.sh: the virtual display did not start:" >&2
    cat "$work/server.log" >&2
    finish
    exit 1
fi

DISPLAY=":$number" XDG_RUNTIME_DIR="$work/runtime" "$@"
status=$?
finish
exit $status
