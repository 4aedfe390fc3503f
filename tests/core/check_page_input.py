#!/usr/bin/env python3
"""What the user does to the Configuration page with the wheel, the
clipboard and the scrubber's and RAM block's switches, in the real program:
the wheel scrolls and never changes a value, a pasted number reads as the
number it is, a box greyed out while it holds no number holds nothing back,
the CLI tab's grid stays within reach at every window size, and message
boxes and the script's file dialog fit a small screen.

    check_page_input.py SCENARIO PROGRAM PEER_SCRIPT [SCREENSHOT_DIR]

The display has no window manager: the test gives the window its sizes
itself (xdotool windowsize), as a user would by dragging its edge.
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from program_run import *  # noqa: E402,F403
from accessible_ui import Atspi, State, children, descendants, has  # noqa: E402
from accessible_ui import until as answer  # noqa: E402

# Internal RAM block and the scrubber on, so every box of the page is
# enabled; each box holds a number of its own.
START_SCRIPT = ('SET MODE = 1\nSET DAT_WIDTH = 16\nSET RAM_DEPTH = 1024\nSET SCRUB_AMIN = 3\n'
                'SET DIV_WDTH = 12\nSET SCRUB_AMAX = 300\nSET TMOUT_SET = 1000\nTO_GUI\n')
OPTIONS = ['-UniqueName', 'top_core_0_', '-FamilyInteger', '19', '-Die', 'TKR050T', '-HDL', 'VHDL']
MONITOR = 'hamming.mon'
COMPONENT = 'top_core_0_ZERULKAN.cxf'
VALUE_ROLES = ('combo box', 'check box', 'text')


def start(run, extra=()):
    """Starts the program with the start script; its main window."""
    run.start(['-WorkDirectory', run.work, '-Script', run.script(START_SCRIPT)] + OPTIONS + list(extra))
    wid = window('Zerulkan')
    check(wid is not None, 'the window appeared' + run.ended())
    return wid


def resize(wid, size):
    xid = ui._x_window(wid)
    xdotool('windowsize', '--sync', xid, *size)
    return until(lambda: tuple(geometry(wid)[2:]) == tuple(size), 10)


def minimum_size(wid):
    hints = subprocess.run(['xprop', '-id', ui._x_window(wid), 'WM_NORMAL_HINTS'], capture_output=True,
                           text=True).stdout
    found = re.search(r'minimum size: (\d+) by (\d+)', hints)
    return (int(found.group(1)), int(found.group(2))) if found else None


def text_of(acc):
    return Atspi.Text.get_text(acc, 0, Atspi.Text.get_character_count(acc))


def controls(wid):
    """The Configuration page's controls that hold a value, in the order
    they were made: every one shown, in sight or not (the toolkit does not
    call a control scrolled out past the page's left or top edge showing)."""
    tab = ui.find('page tab', 'Configuration', wid)
    return [acc for acc in descendants(tab) if acc.get_role_name() in VALUE_ROLES and has(acc, State.VISIBLE)] \
        if tab is not None else []


def value_of(acc):
    role = acc.get_role_name()
    if role == 'check box':
        return has(acc, State.CHECKED)
    if role == 'text':
        return text_of(acc)
    return acc.get_name()  # a choice is named by its item


def values(wid):
    return [(acc.get_role_name(), value_of(acc)) for acc in controls(wid)]


def page_view(wid):
    """The shown part of the tab's page: the first scrolled pane below the tabs."""
    for acc in descendants(wid):
        if acc.get_role_name() == 'scroll pane' and has(acc, State.SHOWING):
            return acc
    return None


def point_at(x, y):
    """Moves the pointer there. (xdotool's --sync would wait for ever when
    the pointer is there already; the X server keeps the order of the
    motion and the clicks that follow it.)"""
    xdotool('mousemove', x, y)


def wheel(steps):
    """Wheel steps where the pointer is: down when positive, up when negative."""
    if steps:
        xdotool('click', '--repeat', abs(steps), '--delay', '30', 5 if steps > 0 else 4)


def box_after(win, prompt):
    """The text box on the prompt's row, right of it."""
    return ui.after_prompt(win, prompt, 'text')


def label_after(win, prompt):
    """The text of the label right of the prompt on its row: a derived value."""
    best = ui.after_prompt(win, prompt, 'label')
    return best.get_name() if best is not None else None


def tip_of(mark):
    """The mark's tool tip, which the toolkit gives the mark as its description."""
    return mark.get_description() if mark is not None else None


def start_generation(run):
    """Chooses "Do: Generate Vhdl" in the Test menu, the last outputs gone."""
    for name in (MONITOR, COMPONENT):
        if os.path.exists(run.work + name):
            os.remove(run.work + name)
    check(ui.choose('Test', 'Do: Generate Vhdl'), 'the Test menu offered "Do: Generate Vhdl"')


def generate(run):
    """Chooses "Do: Generate Vhdl"; the monitor's text once the last file is
    there, None when nothing came."""
    start_generation(run)
    if not until(lambda: os.path.exists(run.work + COMPONENT), 30):
        return None
    return read(run.work + MONITOR)


def refused(run, failures_before):
    """Chooses "Do: Generate Vhdl" on a page that holds the generation
    back; whether the Progress pane then names one failure more than the
    FAILURES_BEFORE it named, with no file of a core written. The
    Configuration tab is shown again after."""
    start_generation(run)
    check(ui.select_tab('Generation'), 'the Generation tab was chosen')
    named = answer(lambda: (lambda pane: pane is not None and
                            pane_text(pane).count('Generation failed: ') > failures_before)(progress_pane()), 30)
    check(ui.select_tab('Configuration'), 'the Configuration tab was chosen again')
    return bool(named) and not os.path.exists(run.work + COMPONENT) and not os.path.exists(run.work + MONITOR)


def monitor_value(monitor, pattern):
    found = re.search(pattern, monitor or '')
    return found.group(1) if found else None


# --- the wheel

# Wheel buttons by the way they scroll: (back, forth) per axis.
WHEEL_BUTTONS = {'vertical': (4, 5), 'horizontal': (6, 7)}


def scroll_bars(view):
    """The page's scroll bars by axis: {'vertical': bar, 'horizontal': bar}."""
    bars = {}
    for acc in descendants(view):
        if acc.get_role_name() == 'scroll bar' and has(acc, State.SHOWING):
            x, y, w, h = geometry(acc)
            bars.setdefault('vertical' if h > w else 'horizontal', acc)
    return bars


def position(bar):
    return Atspi.Value.get_current_value(bar)


def wheel_step(bar, axis, forth):
    """One wheel step where the pointer is, forth (down, right) or back;
    whether the page then moved along the axis. A page at its end in that
    direction gets no step and did not move."""
    at = position(bar)
    if at >= Atspi.Value.get_maximum_value(bar) if forth else at <= Atspi.Value.get_minimum_value(bar):
        return False
    xdotool('click', WHEEL_BUTTONS[axis][1 if forth else 0])
    return until(lambda: position(bar) != at)


def steps(bar, forth, count=10):
    """Up to `count` vertical wheel steps, each waiting for the page to
    move; how many moved it before one did not (at the page's end)."""
    for done in range(count):
        if not wheel_step(bar, 'vertical', forth):
            return done
    return count


def span(acc, axis):
    x, y, w, h = geometry(acc)
    return (y, y + h) if axis == 'vertical' else (x, x + w)


def in_sight(acc, view):
    """Whether the control lies wholly inside the page's shown part."""
    return all(span(view, axis)[0] <= span(acc, axis)[0] and span(acc, axis)[1] <= span(view, axis)[1]
               for axis in WHEEL_BUTTONS)


def bring_into_sight(acc, view, bars, margin):
    """Wheels the page with the pointer at its margin, one step at a time,
    down or up and right or left, until the control lies inside the shown
    part; whether it then does."""
    point_at(*margin)
    for axis, bar in bars.items():
        for _ in range(100):
            low, high = span(acc, axis)
            first, last = span(view, axis)
            if low < first:
                moved = wheel_step(bar, axis, forth=False)
            elif high > last:
                moved = wheel_step(bar, axis, forth=True)
            else:
                break
            if not moved:
                break
    return in_sight(acc, view)


def wheel_never_changes_a_value(program, peer_script, shots):
    """In a window small enough that the Configuration page scrolls down and
    across, the wheel over each choice, check box and number box scrolls
    the page and leaves every value of the page as it was; so do ten steps
    down and up with the pointer resting on a choice, whatever passes under
    it. Each control is first wheeled into sight from the page's margin,
    both ways, and every step waits for the page to move."""
    run = Run(program, 'zerulkan', init='')
    try:
        wid = start(run)
        if not wid:
            return
        check(resize(wid, (640, 360)), 'the window took the size 640x360')
        view = answer(lambda: page_view(wid), 10)
        check(view is not None, 'the Configuration page is shown')
        if view is None:
            return
        bars = scroll_bars(view)
        check(set(bars) == set(WHEEL_BUTTONS) and all(Atspi.Value.get_maximum_value(b) > 0 for b in bars.values()),
              'the page scrolls down and across at 640x360: %s' % sorted(bars))
        if set(bars) != set(WHEEL_BUTTONS):
            return
        before = values(wid)
        kinds = {'combo box': 0, 'check box': 0, 'text': 0}
        check(len(before) >= 15 and all(any(role == kind for role, _ in before) for kind in kinds),
              'the page\'s choices, check boxes and number boxes are in the tree: %r' % before)
        vx, vy, vw, vh = geometry(view)
        margin = (vx + 3, vy + vh // 2)

        for acc in controls(wid):
            what = '%s %r' % (acc.get_role_name(), acc.get_name())
            if not bring_into_sight(acc, view, bars, margin):
                check(False, '%s: the wheel at the page\'s margin brought it into sight: %r'
                      % (what, geometry(acc)))
                continue
            x, y, w, h = geometry(acc)
            point_at(x + w // 2, y + h // 2)
            bar = bars['vertical']
            moved = wheel_step(bar, 'vertical', forth=True) or wheel_step(bar, 'vertical', forth=False)
            kinds[acc.get_role_name()] += bool(moved)
            check(moved, '%s: the wheel over it scrolls the page' % what)
            check(values(wid) == before, '%s: the wheel over it changes no value: %r' % (what, values(wid)))
            if not moved or values(wid) != before:
                return  # what follows would only repeat the failure
        check(all(kinds.values()), 'the wheel scrolled the page over every kind of control: %s' % kinds)

        # A user's case: the pointer resting on the encoder's latency
        # while the page moves under it.
        encoder = ui.find('label', 'Limit encoder latency to :', wid)
        check(encoder is not None and bring_into_sight(encoder, view, bars, margin),
              'the encoder latency\'s row came into sight')
        if encoder is None:
            return
        x, y, w, h = geometry(encoder)
        point_at(x + w + 40, y + h // 2)
        down = steps(bars['vertical'], forth=True)
        up = steps(bars['vertical'], forth=False)
        screenshot(shots, 'wheel_over_the_page')
        check(down and up, 'the page moved down and up under the resting pointer (%d, %d steps)' % (down, up))
        check(values(wid) == before, 'ten steps down and up over a choice change no value: %r' % values(wid))
        cancel_exits_with_1(run, wid)
    finally:
        run.cleanup()


def grid_reaches_its_last_row_by_wheel(program, peer_script, shots):
    """On the CLI tab, at the window's smallest size and at 500x300, the
    wheel over the grid brings its last row into sight: the grid scrolls to
    its end, and its lower edge comes above the bottom of the page's shown
    part."""
    run = Run(program, 'zerulkan', init='')
    try:
        wid = start(run)
        if not wid:
            return
        check(ui.select_tab('CLI'), 'the CLI tab was chosen')
        smallest = minimum_size(wid)
        check(smallest is not None, 'the window gives its minimum size')
        for size in [s for s in (smallest, (500, 300)) if s]:
            where = 'CLI at %dx%d' % size
            check(resize(wid, size), '%s: the window took the size' % where)
            view = answer(lambda: page_view(wid), 10)
            grid = answer(lambda: [a for a in descendants(view) if a.get_role_name() == 'scroll pane'], 10)
            check(view is not None and grid, '%s: the page and its grid are shown' % where)
            if view is None or not grid:
                continue
            grid = grid[0]
            bars = [a for a in descendants(grid) if a.get_role_name() == 'scroll bar'
                    and Atspi.Value.get_maximum_value(a) > 0]
            check(bars, '%s: the grid scrolls' % where)
            vx, vy, vw, vh = geometry(view)

            def last_row_in_sight():
                gx, gy, gw, gh = geometry(grid)
                at_end = all(Atspi.Value.get_current_value(b) >= Atspi.Value.get_maximum_value(b)
                             for b in bars if geometry(b)[3] > geometry(b)[2])
                return at_end and gy + gh <= vy + vh

            # Back to the top: the page and the grid.
            point_at(vx + 2, vy + 2)
            wheel(-30)
            gx, gy, gw, gh = geometry(grid)
            # Over the grid's cells, inside the page's shown part.
            point_at(gx + gw // 2, max(gy, vy) + (min(gy + gh, vy + vh) - max(gy, vy)) // 2)
            for _ in range(60):
                if last_row_in_sight():
                    break
                wheel(3)
            screenshot(shots, 'grid_at_%dx%d' % size)
            check(until(last_row_in_sight), '%s: the wheel over the grid brings its last row into sight' % where)
        cancel_exits_with_1(run, wid)
    finally:
        run.cleanup()


# --- greyed boxes and pasted numbers


def greyed_box_holds_nothing_back(program, peer_script, shots):
    """"4a5" in Depth, then the RAM block External: Depth greys out showing
    its number again, unmarked, and a generation succeeds. The same with
    Timeout emptied and the scrubber switched off."""
    run = Run(program, 'zerulkan', init='')
    try:
        wid = start(run)
        if not wid:
            return
        steps = [
            # box, what is typed, how it is greyed out, the monitor line, the number shown again
            ('Depth (words) :', '4a5', lambda: choose_item(wid, 'RAM block :', 'External'),
             r'ram_depth :\t\t(\S+)', '1024'),
            ('Timeout :', '', lambda: ui.click(ui.find('check box', 'Use scrubber to detect data errors', wid)),
             r'timeout_set:\t(\S+)', '1000'),
        ]
        for failures_before, (prompt, typed, grey_out, pattern, held) in enumerate(steps):
            if prompt == 'Timeout :':
                # Back to an internal RAM block, where the scrubber's boxes count.
                choose_item(wid, 'RAM block :', 'Internal')
            box = answer(lambda: box_after(wid, prompt), 30)
            check(box is not None, '%s: its box is on the page' % prompt)
            if box is None:
                continue
            mark = ui.mark_after(wid, box)
            check(ui.type_into(box, 'ctrl+a', 'BackSpace', *list(typed)), '%s took the keyboard' % prompt)
            check(answer(lambda: text_of(box) == typed, 10), '%s holds %r' % (prompt, typed))
            check(answer(lambda: has(mark, State.ENABLED), 10), '%s holding %r is marked' % (prompt, typed))
            check(refused(run, failures_before), '%s holding %r: the generation is refused, nothing is generated'
                  % (prompt, typed))
            grey_out()
            check(answer(lambda: not has(box, State.ENABLED), 10), '%s is greyed out' % prompt)
            check(answer(lambda: text_of(box) == held, 10),
                  '%s greyed out shows its number %s again (it shows %r)' % (prompt, held, text_of(box)))
            check(answer(lambda: not has(mark, State.ENABLED), 10), '%s greyed out is not marked' % prompt)
            screenshot(shots, 'greyed_out_%s' % prompt.split()[0].lower())
            monitor = generate(run)
            check(monitor is not None, '%s greyed out: the generation succeeds' % prompt)
            check(monitor_value(monitor, pattern) == held,
                  '%s greyed out: the core gets %s (the monitor says %s)'
                  % (prompt, held, monitor_value(monitor, pattern)))
        # Check Configuration calls the configuration valid: no box holds it back.
        press(wid, 'Check Configuration')
        report = window('ZERULKAN', 20)
        check(report is not None, 'Check Configuration shows its report')
        if report:
            labels = [a.get_name() for a in descendants(report) if a.get_role_name() == 'label']
            check(not any('invalid' in text.lower() for text in labels),
                  'the report does not call the configuration invalid: %r' % labels)
            key_in(report, 'Return')
            check(ui.gone('ZERULKAN'), 'the report closes')
        cancel_exits_with_1(run, wid)
    finally:
        run.cleanup()


def choose_item(wid, prompt, item):
    """Opens the choice right of the prompt and clicks the item."""
    label = ui.find('label', prompt, wid)
    lx, ly, lw, lh = geometry(label)
    choice = None
    for acc in descendants(wid):
        if acc.get_role_name() == 'combo box' and has(acc, State.SHOWING):
            x, y, w, h = geometry(acc)
            if y <= ly + lh // 2 <= y + h and x > lx:
                choice = acc
                break
    check(choice is not None, 'the choice "%s" is on the page' % prompt)
    if choice is None:
        return
    ui.click(choice)
    entry = answer(lambda: ui.find('menu item', item), 10)
    check(entry is not None, 'the choice "%s" offers %s' % (prompt, item))
    if entry is not None:
        ui.click(entry)
    check(answer(lambda: choice.get_name() == item, 10), 'the choice "%s" shows %s' % (prompt, item))


def paste_into(box, text):
    """Pastes the text into the box through the clipboard, as a user pastes
    a line copied elsewhere: the text is put into the box (the tree's edit
    interface, as another program's copy would hold it), cut with Ctrl+X,
    which puts it on the clipboard, and pasted with Ctrl+V. Whether the box
    had the keyboard."""
    Atspi.EditableText.set_text_contents(box, text)
    return answer(lambda: text_of(box) == text) and ui.type_into(box, 'ctrl+a', 'ctrl+x') and \
        answer(lambda: text_of(box) == '', 10) and ui.type_into(box, 'ctrl+v')


def pasted_numbers_read_as_numbers(program, peer_script, shots):
    """A number pasted with its line end ("40\\n") reads as 40: no mark, the
    derived texts follow it and the core gets it. A box holding no number
    says so in its mark's tip, and the texts derived from it show a dash,
    not values of the number's first digits; a number beyond an int says it
    is outside the int range."""
    run = Run(program, 'zerulkan', init='')
    try:
        wid = start(run)
        if not wid:
            return
        width = answer(lambda: box_after(wid, 'Width (bits) :'), 30)
        check(width is not None, 'the Width box is on the page')
        if width is None:
            return
        mark = ui.mark_after(wid, width)
        # "1a6": the first digit alone would give an encoded width of 5.
        check(ui.type_into(width, 'ctrl+a', 'BackSpace', '1', 'a', '6'), 'Width took the keyboard')
        check(answer(lambda: text_of(width) == '1a6', 10), 'Width holds "1a6"')
        check(answer(lambda: tip_of(mark) == "'Width (bits)' holds no number", 10),
              'the mark of Width holding "1a6" says it holds no number (it says %r)' % tip_of(mark))
        for prompt in ('Encoded width (bits) :', 'Approx. Max RAM depth :'):
            check(answer(lambda: label_after(wid, prompt) == '-', 10),
                  '%s shows a dash while Width holds no number (it shows %r)' % (prompt, label_after(wid, prompt)))
        screenshot(shots, 'width_holds_no_number')

        # Beyond an int: the range wording of a script's value. The tip
        # shows from the tenth digit on, so the box must hold all eleven
        # before the next step: a digit still on its way would land in the
        # pasted text.
        check(ui.type_into(width, 'ctrl+a', *list('99999999999')), 'Width took the keyboard')
        check(answer(lambda: text_of(width) == '99999999999'), 'Width holds "99999999999" (%r)' % text_of(width))
        check(answer(lambda: tip_of(mark) == "'Width (bits)' is outside -2147483648 to 2147483647", 10),
              'the mark of Width beyond an int gives the range (it says %r)' % tip_of(mark))

        # A number pasted with its line end.
        check(paste_into(width, '40\n'), 'Width took the paste')
        check(answer(lambda: text_of(width) == '40\n', 10), 'Width holds the pasted "40\\n" (%r)' % text_of(width))
        check(answer(lambda: not has(mark, State.ENABLED), 10), 'Width holding "40\\n" is not marked')
        check(answer(lambda: label_after(wid, 'Encoded width (bits) :') == '47', 10),
              'the encoded width follows the pasted 40 (it shows %r)' % label_after(wid, 'Encoded width (bits) :'))
        screenshot(shots, 'width_pasted_with_its_line_end')
        monitor = generate(run)
        check(monitor_value(monitor, r'Data width = (\S+),') == '40',
              'the core gets the pasted 40 (the monitor says %s)' % monitor_value(monitor, r'Data width = (\S+),'))
        cancel_exits_with_1(run, wid)
    finally:
        run.cleanup()


# --- boxes and dialogs that fit the screen


def inside_screen(acc):
    x, y, w, h = geometry(acc)
    width, height = (int(v) for v in xdotool('getdisplaygeometry').split())
    return x >= 0 and y >= 0 and x + w <= width and y + h <= height


def refusal_box_fits_the_screen(program, peer_script, shots):
    """The refusal of an 80-character unique name, on a 1024x768 screen,
    is a box that lies inside the screen, its text wrapped (the name broken
    where it must be) and its OK button at hand."""
    run = Run(program, 'zerulkan', init='')
    try:
        name = '9' + 'refused_unique_name_' * 4
        name = name[:80]
        run.start(['-WorkDirectory', run.work, '-UniqueName', name] + OPTIONS[2:])
        wid = window('Zerulkan')
        check(wid is not None, 'the window appeared' + run.ended())
        if not wid:
            return
        check(ui.choose('Test', 'Do: Generate Vhdl'), 'the Test menu offered "Do: Generate Vhdl"')
        box = window('Generation', 30)
        check(box is not None, 'the refusal shows its box')
        if box is None:
            return
        check(answer(lambda: inside_screen(box), 10), 'the box %r lies inside the screen' % (geometry(box),))
        texts = [a.get_name() for a in descendants(box) if a.get_role_name() == 'label']
        text = '\n'.join(texts)
        check(len(text.splitlines()) > 1, 'the box\'s text is wrapped: %r' % text)
        check(text.replace('\n', '').replace(' ', '') ==
              ('Generation failed: UniqueName "%s" is refused: a unique name is empty or starts with an ASCII '
               'letter and holds only ASCII letters, digits and underscores, never two underscores in a row'
               % name).replace(' ', ''), 'the box says all of the refusal: %r' % text)
        ok = ui.find('push button', 'OK', box)
        check(ok is not None and inside_screen(ok), 'its OK button lies inside the screen')
        screenshot(shots, 'refusal_box_on_a_small_screen')
        ui.press('OK', box)
        check(ui.gone('Generation'), 'OK closes the box')
        cancel_exits_with_1(run, wid)
    finally:
        run.cleanup()


def number_option_failure_shows_a_box(program, peer_script, shots):
    """A generation from the Test menu with "-FamilyInteger 1x" fails, and
    says so in a box as well as in the Progress pane, which is on a tab out
    of view; nothing is written, and OK closes the box."""
    run = Run(program, 'zerulkan', init='')
    try:
        run.start(['-WorkDirectory', run.work, '-UniqueName', 'top_core_0_', '-FamilyInteger', '1x', '-Die',
                   'TKR050T'])
        wid = window('Zerulkan')
        check(wid is not None, 'the window appeared' + run.ended())
        if not wid:
            return
        check(ui.choose('Test', 'Do: Generate Vhdl'), 'the Test menu offered "Do: Generate Vhdl"')
        box = window('Generation', 30)
        check(box is not None, 'the failure shows its box')
        if box is None:
            return
        text = ' '.join(a.get_name() for a in descendants(box) if a.get_role_name() == 'label')
        check(' '.join(text.split()) ==
              'Generation failed: option "-FamilyInteger" holds "1x", which is not a decimal integer',
              'the box names the option: %r' % text)
        ui.press('OK', box)
        check(ui.gone('Generation'), 'OK closes the box')
        check(files_in(run.work) == [], 'nothing is written: %s' % files_in(run.work))
        cancel_exits_with_1(run, wid)
    finally:
        run.cleanup()


def script_dialog_fits_the_screen(program, peer_script, shots):
    """"Do: Script from File" on a 1024x600 screen opens its file dialog
    inside the screen, its buttons at hand."""
    run = Run(program, 'zerulkan', init='')
    try:
        wid = start(run)
        if not wid:
            return
        check(ui.choose('Test', 'Do: Script from File'), 'the Test menu offered "Do: Script from File"')
        # The toolkit's file dialog is a window of its own role.
        dialog = answer(lambda: [w for app in ui.programs() for w in children(app)
                                 if w.get_role_name() == 'file chooser' and has(w, State.SHOWING)], 30)
        dialog = dialog[0] if dialog else None
        check(dialog is not None, 'the file dialog opened')
        if dialog is None:
            return
        check(answer(lambda: inside_screen(dialog), 10), 'the dialog %r lies inside the screen' % (geometry(dialog),))
        for label in ('Cancel', 'Open'):
            # The dialog fills its tree after it shows.
            button = answer(lambda: ui.find('push button', label, dialog), 10)
            check(button is not None and inside_screen(button), 'its button "%s" lies inside the screen' % label)
        screenshot(shots, 'script_dialog_on_a_small_screen')
        ui.press('Cancel', dialog)
        check(answer(lambda: not has(dialog, State.SHOWING), 10), 'Cancel closes the dialog')
        cancel_exits_with_1(run, wid)
    finally:
        run.cleanup()


SCENARIOS = {
    'wheel_never_changes_a_value': wheel_never_changes_a_value,
    'grid_reaches_its_last_row_by_wheel': grid_reaches_its_last_row_by_wheel,
    'greyed_box_holds_nothing_back': greyed_box_holds_nothing_back,
    'pasted_numbers_read_as_numbers': pasted_numbers_read_as_numbers,
    'refusal_box_fits_the_screen': refusal_box_fits_the_screen,
    'script_dialog_fits_the_screen': script_dialog_fits_the_screen,
    'number_option_failure_shows_a_box': number_option_failure_shows_a_box,
}

if __name__ == '__main__':
    sys.exit(run_scenarios(SCENARIOS, sys.argv))
