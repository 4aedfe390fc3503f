# Shared by the scripts that drive the real program on a test display:
# sourced with $program set; counts failures in $failures. Windows, menu
# commands and buttons are found by title and label in the accessibility
# tree (run under dbus-run-session, with $UI_PYTHON an interpreter that has
# the bindings), and every step waits for the state it needs.
failures=0
accessible_ui="$(dirname "${BASH_SOURCE[0]}")/../../support/accessible_ui.py"

# ui COMMAND ARG...: one step of accessible_ui.py on the running program.
ui() {
    "${UI_PYTHON:-python3}" "$accessible_ui" "$pid" "$@"
}

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Starts the program and waits for its window; sets pid and wid, and X, Y,
# WIDTH and HEIGHT to the window's geometry.
start() {
    "$program" &
    pid=$!
    wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Zerulkan$' 2>/dev/null | head -1)
    if [ -z "$wid" ]; then
        fail "no window titled Zerulkan appeared"
        kill "$pid" 2>/dev/null
        return 1
    fi
    eval "$(xdotool getwindowgeometry --shell "$wid")"
}

# Waits at most a minute for the program to end and sets code to its exit
# code. Runs in this shell: only the shell that started it can wait for it.
finish() {
    for _ in $(seq 600); do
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

click_cancel() {
    ui press Cancel Zerulkan || fail "no Cancel to press"
}

# Saves the whole screen as NAME.png in $shots, when there is a folder and
# the tool to do it.
screenshot() {
    if [ -n "${shots:-}" ] && command -v import >/dev/null; then
        import -window root "$shots/$1.png"
    fi
}
