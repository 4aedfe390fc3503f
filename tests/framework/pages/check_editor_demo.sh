#!/bin/bash
# Drives the editor demo on the test's display with real pointer and key
# events, as a user would, and checks what the widgets report after each
# step and a few pixels the drawing fixes.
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

# Waits up to five seconds for a log line matching the pattern (an extended
# regular expression) after line $1 of the log; prints the last such line.
wait_line() {
    local after=$1 pattern=$2
    for _ in $(seq 100); do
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
# or a second has passed. $1 names the step.
expect_state() {
    local step=$1 pattern=$2 state=""
    for _ in $(seq 20); do
        state=$(ask state)
        echo "$state" | grep -Eq -- "$pattern" && return 0
        sleep 0.05
    done
    fail "$step: state '$state' does not match '$pattern'"
}

# An event line after log line $2 matching $3; $1 names the step.
expect_event() {
    wait_line "$2" "$3" >/dev/null || fail "$1: no line matching '$3'"
}

expect_pixel() {
    local step=$1 x=$2 y=$3 rgb=$4 answer
    answer=$(ask pixel "$x" "$y")
    [ "${answer#pixel $x $y }" = "$rgb" ] || fail "$step: pixel at $x,$y is '${answer#pixel $x $y }', expected $rgb"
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
for _ in $(seq 20); do
    clip=$(ask clipboard)
    [ "$clip" = "clipboard LO" ] && break
    sleep 0.05
done
[ "$clip" = "clipboard LO" ] || fail "Ctrl+C: $clip"
sleep 0.2
shot selection
expect_pixel "gutter" $((EX + 5)) $((EY + 5)) "215 215 215"
expect_pixel "below the last line" $((EX + 100)) $((EY + 5 * CH + 20)) "240 240 240"
expect_pixel "selected cell" $((EX + 17 + CW + CW / 2)) $((EY + 1)) "50 50 50"
expect_pixel "plain cell" $((EX + 17 + 6 * CW + CW / 2)) $((EY + 1)) "255 255 255"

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

# --- A drag over "ADD" on line 2 selects it.
# At a user's pace: motion that follows the press at once, or a release
# that follows the last motion at once, can reach the window without the
# button held.
xdotool mousemove --sync "$(col 0)" "$(row 2)" mousedown 1
sleep 0.2
xdotool mousemove --sync "$(col 1)" "$(row 2)"
sleep 0.1
xdotool mousemove --sync "$(col 3)" "$(row 2)"
sleep 0.3
xdotool mouseup 1
expect_state "drag over ADD" '^state caret=19 sel=19,22 line=2 '
sleep 0.2
shot drag

# --- A note's tip: opened by a click in the note strip, closed by the next
# click anywhere; opened again, closed by leaving it.
strip=$((EX + EW - 7))
xdotool mousemove --sync "$strip" "$(row 3)" click 1
expect_state "click on the note of line 3" 'tip="   Line 3: jumps back to the start"'
sleep 0.3
shot tip
xdotool mousemove --sync $((LX + 60)) $((LY + 300)) click 1
expect_state "a click elsewhere closes the tip" 'tip=none'
xdotool mousemove --sync "$strip" "$(row 3)" click 1
expect_state "the tip again" 'tip="   Line 3:'
xdotool mousemove --sync 900 700
expect_state "leaving closes the tip" 'tip=none'
xdotool mousemove --sync "$strip" "$(row 2)" click 1
sleep 0.3
expect_state "no tip for a line without a note" 'tip=none'

# --- The right-click menu: Select All is the last item, Delete two above.
xdotool mousemove --sync "$(col 2)" "$(row 1)" click 3
sleep 0.5
shot menu
mark=$(lines)
xdotool key Up Return
expect_event "menu Select All" "$mark" '^changed caret=1 sel=1,[0-9]+ '
xdotool mousemove --sync "$(col 2)" "$(row 1)" click 3
sleep 0.5
mark=$(lines)
xdotool key Up Up Return
expect_event "menu Delete" "$mark" '^text-changed LT$'
expect_event "menu Delete sends the change" "$mark" '^changed caret=1 sel=1,1 .*text=LT$'
sleep 0.2
shot deleted

echo quit >>"$commands"
for _ in $(seq 50); do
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
