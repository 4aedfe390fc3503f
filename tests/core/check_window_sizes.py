#!/usr/bin/env python3
"""The real program's window made smaller and larger by the user, as a
window manager lets them: down to the smallest size the window asks for, up
beyond the size it starts with, and down again, on each tab. At every size
the tabs and the bottom row stay inside the window and work, and the
Configuration page scrolls to its last row.

    check_window_sizes.py SCENARIO PROGRAM PEER_SCRIPT [SCREENSHOT_DIR]

The display has no window manager: the test resizes the window itself
(xdotool windowsize), to sizes no smaller than the minimum the window gives
the window manager in its size hints.
"""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'support'))
from program_run import *  # noqa: E402,F401,F403
from program_run import run_scenarios  # noqa: E402


def minimum_size(xid):
    """The smallest size the window asks the window manager for."""
    hints = subprocess.run(['xprop', '-id', xid, 'WM_NORMAL_HINTS'], capture_output=True, text=True).stdout
    found = re.search(r'minimum size: (\d+) by (\d+)', hints)
    return (int(found.group(1)), int(found.group(2))) if found else None


def inside(outer, inner):
    x, y, width, height = outer
    a, b, c, d = inner
    return a >= x and b >= y and a + c <= x + width and b + d <= y + height


def resize(wid, xid, size):
    """Gives the window this size, as a window manager would; whether the
    window then has it."""
    xdotool('windowsize', '--sync', xid, *size)
    return until(lambda: tuple(geometry(wid)[2:]) == tuple(size), 10)


def bottom_row_and_tabs_work(wid, tab, size):
    """The tabs and the bottom row lie inside the window, and Check
    Configuration shows its report box, which Return closes."""
    where = '%s at %dx%d' % (tab, size[0], size[1])
    frame = geometry(wid)
    for role, label in (('page tab', 'Configuration'), ('page tab', 'Generation'), ('page tab', 'CLI'),
                        ('push button', 'Check Configuration'), ('push button', 'OK'),
                        ('push button', 'Cancel')):
        control = ui.wait_for(role, label, wid, 10)
        check(control is not None and inside(frame, geometry(control)),
              '%s: the %s "%s" lies inside the window %s' % (where, role, label, frame))
    press(wid, 'Check Configuration')
    box = window('ZERULKAN', 20)
    check(box is not None, '%s: Check Configuration shows its report box' % where)
    if box:
        key_in(box, 'Return')
        check(ui.gone('ZERULKAN'), '%s: the report box closes' % where)


def last_row_in_reach(wid, size):
    """Scrolled with the wheel over the Configuration page, its last row
    ("Die Size :" without -Die) comes fully into sight between the tabs and
    the bottom row."""
    where = 'Configuration at %dx%d' % size
    tab = ui.find('page tab', 'Configuration', wid)
    button = ui.find('push button', 'Check Configuration', wid)
    last = ui.find('label', 'Die Size :', wid)
    check(tab is not None and button is not None and last is not None, '%s: the last row is there' % where)
    if tab is None or button is None or last is None:
        return
    top = sum(geometry(tab)[1::2])
    bottom = geometry(button)[1]

    def in_sight():
        _, y, _, height = geometry(last)
        return y >= top and y + height <= bottom

    # At the page's left edge, where no choice takes the wheel for itself.
    x = geometry(wid)[0]
    xdotool('mousemove', '--sync', x + 6, (top + bottom) // 2)
    for _ in range(30):
        if in_sight():
            break
        xdotool('click', '--repeat', '5', '--delay', '20', '5')
    check(until(in_sight), '%s: the last row scrolls into sight above the bottom row' % where)
    # Back to the top for the next step.
    xdotool('click', '--repeat', '150', '--delay', '2', '4')


def window_shrinks_and_grows_on_each_tab(program, peer_script, shots):
    """Smallest, then the size a user made the window in the field, then
    larger than at the start, then smallest again; on the CLI tab, then
    Generation, then Configuration (the one shown at the start, reached
    after the others were seen). The run ends with Cancel and exit code 1,
    and stderr holds no toolkit critical (the helper checks)."""
    run = Run(program, 'zerulkan', init='')
    try:
        run.start([])
        wid = window('Zerulkan')
        check(wid is not None, 'the window appeared' + run.ended())
        if not wid:
            return
        xid = ui._x_window(wid)
        smallest = minimum_size(xid)
        start = tuple(geometry(wid)[2:])
        check(smallest is not None, 'the window gives the window manager its minimum size')
        if smallest is None:
            return
        screen = tuple(int(v) for v in xdotool('getdisplaygeometry').split())
        # Big enough for the menu, the tabs, a row of the page and the bottom
        # row; small enough that a user can make it smaller than the page.
        check(300 <= smallest[0] <= 500 and 140 <= smallest[1] <= 260,
              'the minimum size %dx%d holds the menu, the tabs, one row and the bottom row' % smallest)
        larger = (min(screen[0] - 100, start[0] + 200), min(screen[1] - 100, start[1] + 60))
        in_the_field = (743, 700) if screen[1] >= 800 else (758, 650)
        for tab in ('CLI', 'Generation', 'Configuration'):
            check(ui.select_tab(tab), 'the %s tab was chosen' % tab)
            for size in (smallest, in_the_field, larger, smallest):
                check(resize(wid, xid, size), '%s: the window took the size %dx%d' % ((tab,) + size))
                bottom_row_and_tabs_work(wid, tab, size)
                if tab == 'Configuration':
                    last_row_in_reach(wid, size)
        screenshot(shots, 'smallest_window')
        press(wid, 'Cancel')
        check(gone(run, 20), 'Cancel closes the program')
        check(run.wait() == 1, 'Cancel exits with 1')
    finally:
        run.cleanup()


SCENARIOS = {
    'window_shrinks_and_grows_on_each_tab': window_shrinks_and_grows_on_each_tab,
    # The same on a common laptop screen, where the window starts cut to the
    # screen's height.
    'window_shrinks_and_grows_on_a_laptop_screen': window_shrinks_and_grows_on_each_tab,
}

if __name__ == '__main__':
    sys.exit(run_scenarios(SCENARIOS, sys.argv))
