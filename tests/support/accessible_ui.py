#!/usr/bin/env python3
"""Drives running programs' windows from outside as a user does, choosing
windows, menu commands, tabs and buttons by their titles and labels.

The GUI toolkit publishes every window and control of a program, with its
role, label, place on the screen and state, on the desktop's accessibility
bus. This module reads that tree to find what to act on and to wait for the
state the next step needs (a window shown, a menu open, a window active, a
tab selected, a window gone), and acts with real pointer and key events
(xdotool), so a program sees what it would see from a user and nothing in
it exists for the tests' sake.

The bus needs a session bus: run the test under dbus-run-session on a
display of its own (tests/support/own_display.sh), so the programs, the bus
and the driver share one display.

As a command, for shell scripts; each waits for what it needs and exits
with 0 when done, 1 (the reason on stderr) when that did not come in time:

    accessible_ui.py PID window TITLE          a window so titled is shown
    accessible_ui.py PID gone TITLE            no window so titled is shown
    accessible_ui.py PID press LABEL [TITLE]   click the button so labelled
    accessible_ui.py PID choose MENU ITEM      open the menu, click the command
    accessible_ui.py PID item LABEL            click a command of the open menu
    accessible_ui.py PID shown ROLE LABEL      a control so labelled is shown
    accessible_ui.py PID keys TITLE KEY...     give the window the keyboard, type
"""
import subprocess
import sys
import time

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi  # noqa: E402

# A loaded machine answers slowly; the library's own limits suit a desktop.
Atspi.set_timeout(60000, 60000)

State = Atspi.StateType
TOP_LEVEL_ROLES = ('frame', 'dialog', 'window', 'alert')

# How long a step waits for its state by default: long enough for a
# machine busy with other builds and tests.
PATIENCE = 60


def until(condition, seconds=PATIENCE, step=0.05):
    """Asks the condition until it answers something true or the time is
    up; its last answer. A question to a program that is just ending or a
    control that just went away counts as not yet."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            answer = condition()
        except Exception:  # noqa: BLE001 - the tree changes while it is read
            answer = None
        if answer or time.monotonic() >= deadline:
            return answer
        time.sleep(step)


def has(accessible, state):
    return accessible.get_state_set().contains(state)


def children(accessible):
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is not None:
            yield child


def descendants(accessible):
    for child in children(accessible):
        yield child
        yield from descendants(child)


def xdotool(*args):
    return subprocess.run(['xdotool'] + [str(a) for a in args], capture_output=True, text=True).stdout


def move_pointer(x, y):
    """Moves the pointer there and waits until it is (xdotool's --sync waits
    many seconds for a move when the pointer is there already)."""
    where = dict(line.split('=', 1) for line in xdotool('getmouselocation', '--shell').split())
    if (where.get('X'), where.get('Y')) != (str(x), str(y)):
        xdotool('mousemove', '--sync', x, y)


class Ui:
    """The programs on the display: the one with this process id, or every
    one."""

    def __init__(self, pid=None):
        self.pid = pid

    def programs(self):
        return [app for app in children(Atspi.get_desktop(0)) if self.pid is None or app.get_process_id() == self.pid]

    # --- windows

    def shown_windows(self, title=None):
        return [w for app in self.programs() for w in children(app)
                if w.get_role_name() in TOP_LEVEL_ROLES and has(w, State.SHOWING)
                and (title is None or w.get_name() == title)]

    def window(self, title, seconds=PATIENCE):
        """The shown window with exactly this title, once there is one; None."""
        found = until(lambda: self.shown_windows(title), seconds)
        return found[0] if found else None

    def gone(self, title, seconds=PATIENCE):
        """Whether no window with this title is shown (any more)."""
        return bool(until(lambda: not self.shown_windows(title), seconds))

    def geometry(self, window):
        box = window.get_extents(Atspi.CoordType.SCREEN)
        return box.x, box.y, box.width, box.height

    # --- controls

    def find(self, role, name, within=None):
        """The first shown control of this role and label in the window (or
        in any window); None."""
        roots = [within] if within is not None else self.programs()
        for root in roots:
            for accessible in descendants(root):
                if accessible.get_role_name() == role and accessible.get_name() == name \
                        and has(accessible, State.SHOWING):
                    return accessible
        return None

    def type_into(self, box, *keys):
        """Clicks into the box, then types; whether the box had the keyboard."""
        self.click(box)
        if not until(lambda: has(box, State.FOCUSED), 30):
            return False
        for key in keys:
            xdotool('key', key)
        return True

    def after_prompt(self, window, prompt, role):
        """The shown control of this role on the prompt's row, nearest right
        of the prompt: a page's box or derived value by its label; None."""
        label = self.find('label', prompt, window)
        if label is None:
            return None
        lx, ly, lw, lh = self.geometry(label)
        row = ly + lh // 2
        best = None
        for accessible in descendants(window):
            if accessible.get_role_name() != role or accessible is label or not has(accessible, State.SHOWING):
                continue
            x, y, w, h = self.geometry(accessible)
            if y <= row <= y + h and x >= lx + lw and (best is None or x < self.geometry(best)[0]):
                best = accessible
        return best

    def mark_after(self, window, box):
        """The validation mark on the box's row, right of it; None."""
        bx, by, bw, bh = self.geometry(box)
        row = by + bh // 2
        for accessible in descendants(window):
            if accessible.get_role_name() != 'panel' or accessible.get_name() != '':
                continue
            x, y, w, h = self.geometry(accessible)
            if (w, h) == (20, 20) and y <= row <= y + h and bx + bw <= x <= bx + bw + 40:
                return accessible
        return None

    def find_enabled(self, role, name, within=None):
        found = self.find(role, name, within)
        return found if found is not None and has(found, State.ENABLED) else None

    def wait_for(self, role, name, within=None, seconds=PATIENCE):
        return until(lambda: self.find(role, name, within), seconds)

    def click(self, accessible, button=1):
        x, y, width, height = self.geometry(accessible)
        move_pointer(x + width // 2, y + height // 2)
        xdotool('click', button)

    def press(self, label, window=None, seconds=PATIENCE):
        """Clicks the enabled button with this label (in the window, given
        as its title or as found); whether there was one."""
        if isinstance(window, str):
            window = self.window(window, seconds)
            if window is None:
                return False
        button = until(lambda: self.find_enabled('push button', label, window), seconds)
        if not button:
            return False
        self.click(button)
        return True

    def choose(self, menu, item, seconds=PATIENCE):
        """Opens the menu bar's menu and clicks the command; whether both
        were there."""
        title = until(lambda: self.find('menu', menu), seconds)
        if not title:
            return False
        self.click(title)
        return self.choose_open_item(item, seconds)

    def choose_open_item(self, item, seconds=PATIENCE):
        """Clicks the command of the menu that is opening, once it is shown."""
        command = until(lambda: self.find_enabled('menu item', item), seconds)
        if not command:
            return False
        self.click(command)
        return True

    def select_tab(self, label, seconds=PATIENCE):
        """Clicks the notebook tab; whether its page is then the one shown."""
        tab = until(lambda: self.find('page tab', label), seconds)
        if not tab:
            return False
        self.click(tab)
        return bool(until(lambda: has(tab, State.SELECTED), seconds))

    def keys(self, window, *keys, seconds=PATIENCE):
        """Gives the window (its title, or as found) the keyboard and types
        the keys; whether the window took the keyboard. Without a window
        manager nobody hands it over: the pointer goes into the window, the
        window is focused, and the keys follow once the program reports the
        window active."""
        if isinstance(window, str):
            window = self.window(window, seconds)
            if window is None:
                return False
        x, y, width, height = self.geometry(window)
        move_pointer(x + width // 2, y + height // 2)
        wid = self._x_window(window)
        if wid:
            xdotool('windowfocus', '--sync', wid)
        if not until(lambda: has(window, State.ACTIVE), seconds):
            return False
        for key in keys:
            xdotool('key', key)
        return True

    @staticmethod
    def _x_window(window):
        """The display's window behind the accessible one: its program's
        shown window with the same title."""
        title = window.get_name()
        for wid in xdotool('search', '--onlyvisible', '--pid', window.get_process_id(), '--name', '.').split():
            if xdotool('getwindowname', wid).rstrip('\n') == title:
                return wid
        return None


def main(argv):
    commands = {
        'window': lambda ui, title: ui.window(title) is not None,
        'gone': lambda ui, title: ui.gone(title),
        'press': lambda ui, label, title=None: ui.press(label, title),
        'choose': lambda ui, menu, item: ui.choose(menu, item),
        'item': lambda ui, label: ui.choose_open_item(label),
        'shown': lambda ui, role, label: ui.wait_for(role, label) is not None,
        'keys': lambda ui, title, *keys: ui.keys(title, *keys),
    }
    if len(argv) < 4 or argv[2] not in commands:
        print(__doc__, file=sys.stderr)
        return 2
    done = commands[argv[2]](Ui(int(argv[1])), *argv[3:])
    if not done:
        print('%s %s: not in time' % (argv[2], ' '.join(argv[3:])), file=sys.stderr)
    return 0 if done else 1


if __name__ == '__main__':
    sys.exit(main(sys.argv))
