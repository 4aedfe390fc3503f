#!/usr/bin/env python3
"""The Configuration page used from the keyboard, in the real program: what
is typed into a number box is what the generated core gets, a box holding a
text that is not a number stops generation and OK, and Tab goes from control
to control without stopping on the validation marks; on the CLI tab Tab and
Shift+Tab leave the grid, and its cells take no edit.

    check_keyboard_entry.py SCENARIO PROGRAM PEER_SCRIPT [SCREENSHOT_DIR]
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from program_run import *  # noqa: E402,F403
from accessible_ui import Atspi, State, descendants, has, move_pointer  # noqa: E402
from accessible_ui import until as answer  # noqa: E402
from gi.repository import GLib  # noqa: E402

# Internal RAM block, so that the scrubber's boxes are enabled too; every
# number box starts from a value of its own.
START_SCRIPT = ('SET MODE = 1\nSET DAT_WIDTH = 16\nSET RAM_DEPTH = 1024\nSET SCRUB_AMIN = 3\n'
                'SET DIV_WDTH = 12\nSET SCRUB_AMAX = 300\nSET TMOUT_SET = 1000\nTO_GUI\n')

# Per number box of the page: its prompt, the monitor line that shows its
# value, and the texts of the typing sequences below (typed, typed over,
# typed with a stray letter before the last digit, typed and then changed
# by a BackSpace after its first digit and one digit typed there).
FIELDS = [
    ('Width (bits) :', r'Data width = (\S+),', '32', '12', '1a6', '40', '2'),
    ('Depth (words) :', r'ram_depth :\t\t(\S+)', '4096', '2048', '4a5', '1024', '5'),
    ('Start Address :', r'scrub_Amin:\t\t(\S+)', '7', '12', '3b9', '3072', '1'),
    ('Binary Divider Width :', r'div_width:\t\t(\S+)', '12', '20', '1c5', '17', '2'),
    ('End Address :', r'scrub_Amax:\t\t(\S+)', '300', '511', '25z5', '4096', '5'),
    ('Timeout :', r'timeout_set:\t(\S+)', '41', '900', '4a5', '1000', '7'),
]

MONITOR = 'hamming.mon'
COMPONENT = 'top_core_0_ZERULKAN.cxf'


def keys_of(text):
    """xdotool key names of a text's characters."""
    return list(text)


def text_of(box):
    return Atspi.Text.get_text(box, 0, Atspi.Text.get_character_count(box))


def caret_of(box):
    return Atspi.Text.get_caret_offset(box)


def box_after(win, prompt):
    """The text box on the prompt's row, right of it."""
    return ui.after_prompt(win, prompt, 'text')


def tool_tip_near(pid, x, y):
    """A small window of the program shown just by the point: the toolkit
    shows a tool tip as a window of its own, which the tree leaves out."""
    for wid in xdotool('search', '--onlyvisible', '--pid', pid, '--name', '').split():
        found = re.search(r'Position: (-?\d+),(-?\d+).*Geometry: (\d+)x(\d+)',
                          xdotool('getwindowgeometry', wid).replace('\n', ' '))
        if not found:
            continue
        left, top, width, height = (int(v) for v in found.groups())
        if 1 < height < 200 and left <= x <= left + width and 0 <= top - y < 100:
            return True
    return False


def start_generation(run):
    """Chooses "Do: Generate Vhdl" in the Test menu, the last outputs gone."""
    for name in (MONITOR, COMPONENT):
        if os.path.exists(run.work + name):
            os.remove(run.work + name)
    check(ui.choose('Test', 'Do: Generate Vhdl'), 'the Test menu offered "Do: Generate Vhdl"')


def monitor_written(run):
    """The monitor's text once the generation's last file is there; None
    when nothing came."""
    if not until(lambda: os.path.exists(run.work + COMPONENT), 30):
        return None
    return read(run.work + MONITOR)


def shows(box, text, what):
    until(lambda: text_of(box) == text, 10)
    check(text_of(box) == text, '%s: the box shows %r (it shows %r)' % (what, text, text_of(box)))


def typed_numbers_reach_the_core(program, peer_script, shots):
    run = Run(program, 'zerulkan', init='')
    try:
        script = run.script(START_SCRIPT)
        run.start(['-WorkDirectory', run.work, '-UniqueName', 'top_core_0_', '-FamilyInteger', '19', '-Die',
                   'TKR050T', '-HDL', 'VHDL', '-Script', script])
        wid = window('Zerulkan')
        check(wid is not None, 'the window appeared' + run.ended())
        if not wid:
            return
        for prompt, pattern, typed, over, stray, middle, digit in FIELDS:
            box = answer(lambda: box_after(wid, prompt), 30)
            check(box is not None, '%s: its text box is on the page' % prompt)
            if not box:
                continue

            def generated(what, expected):
                start_generation(run)
                monitor = monitor_written(run)
                found = re.search(pattern, monitor or '')
                check(found is not None and found.group(1) == expected,
                      '%s %s: the core gets %s (the monitor says %s)'
                      % (prompt, what, expected, found.group(1) if found else 'nothing'))

            # Clear and type: the empty box is not refilled with "0".
            check(ui.type_into(box, 'ctrl+a', 'BackSpace'), '%s took the keyboard' % prompt)
            shows(box, '', '%s cleared' % prompt)
            for key in keys_of(typed):
                xdotool('key', key)
            shows(box, typed, '%s cleared and typed' % prompt)
            check(caret_of(box) == len(typed), '%s: the cursor stays after what is typed (at %d)'
                  % (prompt, caret_of(box)))
            generated('cleared and typed', typed)

            # Select and type over.
            check(ui.type_into(box, 'ctrl+a', *keys_of(over)), '%s took the keyboard' % prompt)
            shows(box, over, '%s typed over' % prompt)
            generated('typed over', over)

            # A stray letter: the text stays as typed and nothing is generated
            # from a number the user did not type.
            check(ui.type_into(box, 'ctrl+a', 'BackSpace', *keys_of(stray)), '%s took the keyboard' % prompt)
            shows(box, stray, '%s with a stray letter' % prompt)
            start_generation(run)
            # BackSpace in the middle takes the letter out; that key comes
            # after the command, so the command has run once the box shows it.
            check(ui.type_into(box, 'End', 'Left', 'BackSpace'), '%s took the keyboard' % prompt)
            fixed = stray[:-2] + stray[-1]
            shows(box, fixed, '%s with the letter taken out' % prompt)
            check(not os.path.exists(run.work + MONITOR),
                  '%s holding %r: nothing was generated' % (prompt, stray))
            generated('with the letter taken out', fixed)

            # BackSpace after the first digit leaves a leading zero or a
            # shorter number; the cursor stays where the BackSpace left it.
            check(ui.type_into(box, 'ctrl+a', *keys_of(middle)), '%s took the keyboard' % prompt)
            shows(box, middle, '%s typed over' % prompt)
            xdotool('key', 'Home')
            xdotool('key', 'Right')
            xdotool('key', 'BackSpace')
            shows(box, middle[1:], '%s after a BackSpace in the middle' % prompt)
            xdotool('key', digit)
            shows(box, digit + middle[1:], '%s after a digit typed there' % prompt)
            generated('after a BackSpace in the middle', str(int(digit + middle[1:])))

        # OK while a box holds a text that is no number: the page's rule
        # marks the box, and OK asks whether to discard instead of accepting.
        depth = box_after(wid, 'Depth (words) :')
        mark = ui.mark_after(wid, depth)
        check(ui.type_into(depth, 'ctrl+a', 'BackSpace', *keys_of('4a5')), 'Depth took the keyboard')
        shows(depth, '4a5', 'Depth with a stray letter')
        check(answer(lambda: has(mark, State.ENABLED), 10), 'Depth holding "4a5" is marked')
        # The mark is no Tab stop, but its tool tip still shows on hover.
        x, y, w, h = ui.geometry(mark)
        xdotool('mousemove', '--sync', x + w // 2, y + h // 2)
        check(answer(lambda: tool_tip_near(run.process.pid, x + w // 2, y + h // 2), 10),
              'the mark\'s tool tip shows on hover')
        screenshot(shots, 'keyboard_entry_marked')
        press(wid, 'OK')
        question = window('ZERULKAN')
        check(question is not None, 'OK with "4a5" in Depth asks whether to discard')
        if question:
            key_in(question, 'Escape')
        check(ui.gone('ZERULKAN'), 'Escape closes the question')
        check(run.process.poll() is None, 'Escape keeps the program running')
        check(ui.type_into(depth, 'ctrl+a', *keys_of('8192')), 'Depth took the keyboard')
        shows(depth, '8192', 'Depth typed again')
        check(answer(lambda: not has(mark, State.ENABLED), 10), 'Depth holding "8192" is not marked')
        cancel_exits_with_1(run, wid)
    finally:
        run.cleanup()


class FocusGains:
    """The controls that gained the keyboard, in turn, as the program
    reports them on the accessibility bus. A choice keeps its focus in a
    toggle button inside it that no search of the tree's states finds; the
    report names that button, which stands for its choice here."""

    def __init__(self):
        self.gained = []
        self.listener = Atspi.EventListener.new(self._on_change)
        self.listener.register('object:state-changed:focused')

    def _on_change(self, event):
        if event.detail1:
            self.gained.append(event.source)

    def _take_in(self):
        while GLib.MainContext.default().iteration(False):
            pass

    @staticmethod
    def control(acc):
        at = acc
        while at is not None and at.get_role_name() != 'combo box':
            at = at.get_parent()
        return at if at is not None and acc.get_role_name() == 'toggle button' else acc

    def after(self, key, before):
        """Presses the key; the first control that then gains the keyboard
        other than BEFORE, once one does; None."""
        self._take_in()
        self.gained.clear()
        xdotool('key', key)

        def gained():
            self._take_in()
            return next((c for c in map(self.control, self.gained) if c != before), None)
        return answer(gained)


def describe(acc):
    return '%s %r' % (acc.get_role_name(), acc.get_name()) if acc is not None else 'nothing'


# What a Tab may stop on: the page's controls and the buttons below it.
CONTROL_ROLES = ('text', 'combo box', 'check box', 'push button')


def tab_goes_from_control_to_control(program, peer_script, shots):
    run = Run(program, 'zerulkan', init='')
    try:
        script = run.script(START_SCRIPT)
        run.start(['-WorkDirectory', run.work, '-UniqueName', 'top_core_0_', '-FamilyInteger', '19', '-Die',
                   'TKR050T', '-Script', script])
        wid = window('Zerulkan')
        check(wid is not None, 'the window appeared' + run.ended())
        if not wid:
            return
        width = answer(lambda: box_after(wid, 'Width (bits) :'), 30)
        depth = box_after(wid, 'Depth (words) :')
        check(ui.type_into(width), 'Width took the keyboard')
        # Every stop from Width to "Check Configuration", one Tab at a time.
        focus = FocusGains()
        stops = []
        stop = width
        for _ in range(40):
            stop = focus.after('Tab', stop)
            stops.append(stop)
            if stop is None or stop.get_name() == 'Check Configuration':
                break
        print('Tab stops:', ', '.join(describe(s) for s in stops))
        # The page's controls in the order they were made, which is the order
        # Tab takes them in.
        controls = [acc for acc in descendants(wid) if acc.get_role_name() in ('text', 'combo box', 'check box')
                    and has(acc, State.SHOWING) and has(acc, State.SENSITIVE)]
        after_width = controls[controls.index(width) + 1:] if width in controls else []
        check(stops[:-1] == after_width, 'Tab takes every control after Width in turn and nothing else: %s'
              % ', '.join(describe(s) for s in stops[:-1]))
        check(stops and stops[0] == depth, 'Tab from Width reaches Depth at once (it reached %s)'
              % describe(stops[0] if stops else None))
        strays = [describe(s) for s in stops if s is None or s.get_role_name() not in CONTROL_ROLES]
        check(not strays, 'every Tab stop is a control: %s' % strays)
        check(stops and stops[-1] is not None and stops[-1].get_name() == 'Check Configuration',
              'Tab reaches "Check Configuration" (the last stop was %s)' % describe(stops[-1] if stops else None))
        last = stops[-2] if len(stops) > 1 else None
        check(last is not None and last.get_role_name() == 'combo box' and last.get_name() == 'User',
              'the stop before "Check Configuration" is the page\'s last control, the Testbench choice (it was %s)'
              % describe(last))
        cancel_exits_with_1(run, wid)
    finally:
        run.cleanup()


def inside(acc, ancestor):
    while acc is not None:
        if acc == ancestor:
            return True
        acc = acc.get_parent()
    return False


# The grid's rows at the test display's font, in pixels.
ROW_HEIGHT = 25


def cells_of(grid):
    """Where the grid draws its cells, once its windows are in the tree: the
    largest of them that holds no other, beside the row and column labels;
    None before. The window that holds them all is the whole grid, its
    overlay scroll bar included, which shows after pointer motion and fades
    a second later."""
    windows = [geometry(a) for a in descendants(grid) if a.get_role_name() == 'panel' and a.get_child_count() == 0]
    return max(windows, key=lambda g: g[2] * g[3]) if len(windows) > 2 else None


def cli_grid_lets_the_keyboard_go(program, peer_script, shots):
    """On the CLI tab, with a cell of the grid chosen by a click: Tab and
    Shift+Tab each take the keyboard to a control outside the grid, and
    typing, F2 and Delete there leave the cell as it was drawn."""
    run = Run(program, 'zerulkan', init='')
    try:
        run.start(['-WorkDirectory', run.work, '-Die', 'TKR050T', '-Script', run.script(START_SCRIPT)])
        wid = window('Zerulkan')
        check(wid is not None, 'the window appeared' + run.ended())
        if not wid:
            return
        check(ui.select_tab('CLI'), 'the CLI tab was chosen')
        # The grid is the pane that takes the keyboard.
        grid = answer(lambda: next(a for a in descendants(wid) if a.get_role_name() == 'scroll pane'
                                   and has(a, State.SHOWING) and has(a, State.FOCUSABLE)), 30)
        check(grid is not None, 'the grid is shown')
        if grid is None:
            return
        cells = answer(lambda: cells_of(grid), 10)
        check(cells is not None, 'the grid\'s cells are shown')
        if cells is None:
            return
        cx, cy, cw, ch = cells

        # A cell of each column some rows down, and one further down, each
        # in the middle of its row. Two clicks in turn go to different rows:
        # at one place they would make a double click.
        def row(n):
            return cy + n * ROW_HEIGHT + ROW_HEIGHT // 2
        chosen = [(cx + cw // 8, row(2)), (cx + cw // 2, row(2))]
        other = (cx + cw // 2, row(4))
        rows = iter(row(n) for n in range(3, ch // ROW_HEIGHT))

        def focused():
            return next((a for a in descendants(wid) if has(a, State.FOCUSED)), None)

        def choose(where):
            """Clicks there; the grid's part that then has the keyboard."""
            move_pointer(*where)
            xdotool('click', 1)
            return answer(lambda: inside(focused(), grid) and focused(), 10)

        for column, cell in enumerate(chosen):
            for key in ('Tab', 'shift+Tab'):
                check(choose((cell[0], next(rows))), 'a click on a cell of column %d gives the grid the keyboard' % column)
                xdotool('key', key)
                gained = answer(lambda: (lambda f: f if f is not None and not inside(f, grid) else None)(focused()),
                                10)
                check(gained, '%s from column %d takes the keyboard out of the grid (it stayed on %s)'
                      % (key, column, describe(focused())))
        cell = chosen[1]

        # An edit attempt: the cells are drawn as before, once another cell
        # was chosen and then this one again (which would store an edit).
        choose(cell)
        drawn = answer(lambda: (lambda a, b: a if a == b else None)(screen_pixels(*cells), screen_pixels(*cells)),
                       10)
        for key in ('z', 'F2', 'y', 'Delete', 'x'):
            xdotool('key', key)
        choose(other)
        choose(cell)
        screenshot(shots, 'cli_grid_after_edit_keys')
        check(drawn is not None and answer(lambda: screen_pixels(*cells) == drawn, 10),
              'typing, F2 and Delete leave the grid\'s cells as they were drawn')
        cancel_exits_with_1(run, wid)
    finally:
        run.cleanup()


def main():
    return run_scenarios({'typed_numbers_reach_the_core': typed_numbers_reach_the_core,
                          'tab_goes_from_control_to_control': tab_goes_from_control_to_control,
                          'cli_grid_lets_the_keyboard_go': cli_grid_lets_the_keyboard_go}, sys.argv)


if __name__ == '__main__':
    sys.exit(main())
