#!/bin/bash
# Drives the editor demo on the test's display with real pointer and key
# events, as a user would, and checks what the widgets report after each
# step and a few pixels the drawing fixes. Every step waits for the state
# it needs; the menu's commands are found by label in the accessibility
# tree (run under dbus-run-session, with $UI_PYTHON an interpreter that has
# the bindings).
#
#   check_editor_demo.sh DEMO [SCREENSHOT_DIR]
set -u
demo=$1
shots=${2:-}
[ -n "$shots" ] && mkdir -p "$shots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=$work/log
commands=$work/commands
: >"$commands"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Waits up to a minute for a log line matching the pattern (an extended
# regular expression) after line $1 of the log; prints the last such line.
wait_line() {
    local after=$1 pattern=$2
    for _ in $(seq 1200); do
        local line
        line=$(tail -n +"$((after + 1))" "$log" | grep -E -- "$pattern" | tail -1)
        if [ -n "$line" ]; then
            echo "$line"
            return 0
        fi
        sleep 0.05
    done
    return 1
}

lines() { wc -l <"$log"; }

# Sends a command to the demo and prints its answer, the next line that
# starts with the command's first word.
ask() {
    local before
    before=$(lines)
    echo "$*" >>"$commands"
    wait_line "$before" "^$1 "
}

# Events arrive after xdotool returns: the state is asked until it matches
# or half a minute has passed. $1 names the step.
expect_state() {
    local step=$1 pattern=$2 state=""
    for _ in $(seq 600); do
        state=$(ask state)
        echo "$state" | grep -Eq -- "$pattern" && return 0
        sleep 0.05
    done
    fail "$step: state '$state' does not match '$pattern'"
}

# The state still matches after the events of the last step have had a
# second to arrive: for steps whose effect is that nothing changes.
expect_state_stays() {
    local step=$1 pattern=$2 state=""
    for _ in $(seq 20); do
        state=$(ask state)
        echo "$state" | grep -Eq -- "$pattern" || break
        sleep 0.05
    done
    echo "$state" | grep -Eq -- "$pattern" || fail "$step: state '$state' does not match '$pattern'"
}

# An event line after log line $2 matching $3; $1 names the step.
expect_event() {
    wait_line "$2" "$3" >/dev/null || fail "$1: no line matching '$3'"
}

# The drawing follows the state it shows: the pixel is asked until it has
# the colour or half a minute has passed.
expect_pixel() {
    local step=$1 x=$2 y=$3 rgb=$4 answer
    for _ in $(seq 600); do
        answer=$(ask pixel "$x" "$y")
        [ "${answer#pixel $x $y }" = "$rgb" ] && return 0
        sleep 0.05
    done
    fail "$step: pixel at $x,$y is '${answer#pixel $x $y }', expected $rgb"
}

# One step of the accessibility driver on the demo: "item LABEL" clicks
# the command of the open menu, "shown ROLE LABEL" waits for a control.
ui() {
    "${UI_PYTHON:-python3}" "$(dirname "$0")/../../support/accessible_ui.py" "$pid" "$@"
}

shot() {
    [ -n "$shots" ] && ask shot "$shots/$1.png" >/dev/null
}

"$demo" "$commands" >"$log" 2>"$work/stderr" &
pid=$!
if ! wait_line 0 '^ready$' >/dev/null; then
    echo "FAIL: the demo did not start"
    cat "$work/stderr"
    kill "$pid" 2>/dev/null
    exit 1
fi
read -r _ LX LY LW LH < <(grep '^list-area' "$log")
read -r _ EX EY EW EH < <(grep '^editor-area' "$log")
read -r _ CW CH < <(grep '^char' "$log")
shot start

# Screen x of the middle of text column $1 and y of the middle of line $2.
col() { echo $((EX + 17 + $1 * CW + CW / 2)); }
row() { echo $((EY + $1 * CH + CH / 2)); }

# --- The list: a click selects, the selection follows the mouse.
xdotool mousemove --sync $((LX + 40)) $((LY + 35)) click 1
expect_state "list click at y 35" ' list=2 '
xdotool mousemove --sync $((LX + 40)) $((LY + 7 * 17 + 8))
expect_state "list hover over item 7" ' list=7 '

# --- The editor: place the caret, type, extend, copy.
xdotool mousemove --sync "$(col 0)" "$(row 0)" click 1
expect_state "click at line 0 column 0" '^state caret=1 sel=-1,-1 line=0 '
mark=$(lines)
xdotool type X
expect_event "typing X" "$mark" '^changed caret=2 sel=2,2 line=0 .* text=XLOAD A, 12\\nADD'
expect_event "typing X notifies" "$mark" '^text-changed XLOAD'
xdotool key shift+Right shift+Right
expect_state "Shift+Right twice" '^state caret=4 sel=2,4 '
xdotool key ctrl+c
for _ in $(seq 600); do
    clip=$(ask clipboard)
    [ "$clip" = "clipboard LO" ] && break
    sleep 0.05
done
[ "$clip" = "clipboard LO" ] || fail "Ctrl+C: $clip"
expect_pixel "gutter" $((EX + 5)) $((EY + 5)) "215 215 215"
expect_pixel "below the last line" $((EX + 100)) $((EY + 5 * CH + 20)) "240 240 240"
expect_pixel "selected cell" $((EX + 17 + CW + CW / 2)) $((EY + 1)) "50 50 50"
expect_pixel "plain cell" $((EX + 17 + 6 * CW + CW / 2)) $((EY + 1)) "255 255 255"
shot selection

# --- End, paste, Enter, Tab, Backspace.
xdotool key End
expect_state "End" '^state caret=12 sel=-1,-1 '
mark=$(lines)
xdotool key ctrl+v
expect_event "Ctrl+V" "$mark" 'text=XLOAD A, 12LO\\nADD'
xdotool key Return Tab
expect_state "Enter and Tab" '^state caret=19 .* line=1 .*text=XLOAD A, 12LO\\n    \\nADD'
xdotool key BackSpace
expect_state "Backspace" '^state caret=18 .*text=XLOAD A, 12LO\\n   \\nADD'

# --- A drag over "ADD" on line 2 selects it: each move follows once the
# editor has taken the one before, as it would at a user's pace.
xdotool mousemove --sync "$(col 0)" "$(row 2)" mousedown 1
expect_state "press at line 2 column 0" '^state caret=19 sel=-1,-1 line=2 '
xdotool mousemove --sync "$(col 1)" "$(row 2)"
expect_state "drag to column 1" '^state caret=19 sel=19,20 line=2 '
xdotool mousemove --sync "$(col 3)" "$(row 2)"
expect_state "drag to column 3" '^state caret=19 sel=19,22 line=2 '
xdotool mouseup 1
expect_state "drag over ADD" '^state caret=19 sel=19,22 line=2 '
shot drag

# --- A note's tip: opened by a click in the note strip, closed by the next
# click anywhere; opened again, closed by leaving it.
strip=$((EX + EW - 7))
xdotool mousemove --sync "$strip" "$(row 3)" click 1
expect_state "click on the note of line 3" 'tip="   Line 3: jumps back to the start"'
shot tip
xdotool mousemove --sync $((LX + 60)) $((LY + 300)) click 1
expect_state "a click elsewhere closes the tip" 'tip=none'
xdotool mousemove --sync "$strip" "$(row 3)" click 1
expect_state "the tip again" 'tip="   Line 3:'
xdotool mousemove --sync 900 700
expect_state "leaving closes the tip" 'tip=none'
xdotool mousemove --sync "$strip" "$(row 2)" click 1
expect_state_stays "no tip for a line without a note" 'tip=none'

# --- The right-click menu's commands.
xdotool mousemove --sync "$(col 2)" "$(row 1)" click 3
ui shown "menu item" "Select All" || fail "the menu did not open"
shot menu
mark=$(lines)
ui item "Select All" || fail "no Select All in the menu"
expect_event "menu Select All" "$mark" '^changed caret=1 sel=1,[0-9]+ '
xdotool mousemove --sync "$(col 2)" "$(row 1)" click 3
mark=$(lines)
ui item "Delete" || fail "no Delete in the menu"
expect_event "menu Delete" "$mark" '^text-changed LT$'
expect_event "menu Delete sends the change" "$mark" '^changed caret=1 sel=1,1 .*text=LT$'
shot deleted

echo quit >>"$commands"
for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    fail "the demo did not end"
    kill "$pid"
fi
wait "$pid" || fail "the demo ended with code $?"
if grep -q '^ASSERT' "$log"; then
    fail "library assertions:"
    grep '^ASSERT' "$log"
fi
[ $failures = 0 ] && echo "all checks passed"
exit $((failures > 0))
