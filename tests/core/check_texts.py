#!/usr/bin/env python3
"""Texts as the user wrote them, and keywords, whatever locale the real
program runs in: notices with text beyond ASCII in the Progress pane and on
stderr, the pane's text selected and copied with the keyboard and the
mouse, and the program in a Turkish locale and without any UTF-8 locale.

    check_texts.py SCENARIO PROGRAM PEER_SCRIPT [SCREENSHOT_DIR]

The locale scenarios hide the system's locales from the program in a mount
namespace of its own (unshare), which the test makes and leaves: the
machine's own locales stay as they are. The Turkish locale is compiled from
the system's locale sources (package locales) into the test's folder.
What the scenario scripts share is in tests/support/program_run.py.
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'support'))
from program_run import *  # noqa: E402,F401,F403
from program_run import pane_text, progress_pane, run_scenarios, ui  # noqa: E402
from accessible_ui import descendants, has, State, until as ui_until  # noqa: E402

GROESSE = 'Gr\u00f6\u00dfe'
UNKNOWN_KEY = ' is a key no page, option or device table uses (keys are case-sensitive), stored all the same'
DEPTH = ' RAM_DEPTH = "4O96\u00fc" is not a decimal integer, RAM_DEPTH keeps its value'
DEPTH_STOPS = ' RAM_DEPTH = "4O96\u00fc" is not a decimal integer, the run stops'
# Line 5 holds a right-to-left override, which would turn the rest of the
# notice around, and an invisible separator (U+2063), which would hide in it.
SCRIPT = ('SET MODE = 0\nSET DAT_WIDTH = 16\nSET RAM_DEPTH = 4O96\u00fc\nSET %s = 1\nSETT\u202e%s\u2063 = 2\n'
          ' TO_GUI\nTO_GUI\n' % (GROESSE, GROESSE))
# What the script and the option -Größe give, in order, the script as core.txt.
NOTICES = [
    'Option "-%s" is read by nothing, ignored' % GROESSE,
    'core.txt, line 3:' + DEPTH,
    'core.txt, line 4: ' + GROESSE + UNKNOWN_KEY,
    'core.txt, line 5: unrecognised command "SETT\\xE2\\x80\\xAE%s\\xE2\\x81\\xA3", line ignored' % GROESSE,
    'core.txt, line 6: no command word before the first blank, line ignored',
]


def selection(pane):
    """The pane's selected span (start, end); None while nothing is selected."""
    text = pane.get_text_iface()
    if text.get_n_selections() < 1:
        return None
    selected = text.get_selection(0)
    return (selected.start_offset, selected.end_offset) if selected.end_offset > selected.start_offset else None


def clipboard():
    done = subprocess.run(['xclip', '-o', '-selection', 'clipboard'], capture_output=True, timeout=20)
    return done.stdout.decode('utf-8', 'replace') if done.returncode == 0 else None


def start_with_notices(run):
    script = run.script(SCRIPT)
    run.start(['-WorkDirectory', run.work, '-UniqueName', 'a_', '-Script', script, '-' + GROESSE, 'x'])
    wid = window('Zerulkan')
    check(wid is not None, 'the window appeared' + run.ended())
    return script, wid


def pane_with_notices(script):
    """The Generation tab's Progress pane and its text once the last notice
    is in (None when it did not come); (None, None) without a pane."""
    check(ui.select_tab('Generation'), 'the Generation tab was chosen')
    pane = ui_until(progress_pane)
    check(pane is not None, 'the Generation tab shows its Progress pane')
    if pane is None:
        return None, None
    return pane, ui_until(lambda: pane_text(pane) if NOTICES[-1] in pane_text(pane).replace(script, 'core.txt')
                          else None, seconds=20)
def progress_pane_notices_as_written(program, peer_script, shots):
    run = Run(program, 'zerulkan', init='')
    try:
        script, wid = start_with_notices(run)
        if not wid:
            return
        pane, text = pane_with_notices(script)
        if pane is None:
            return
        text = text or pane_text(pane)
        screenshot(shots, 'notices_as_written')
        check(in_order(NOTICES, text.replace(script, 'core.txt')), 'the pane shows the notices as written: %r' % text)
        cancel_exits_with_1(run, wid)
        stderr = run.stderr.replace(script, 'core.txt')
        check(in_order(NOTICES, stderr), 'stderr shows them as written: %r' % stderr)
    finally:
        run.cleanup()


def progress_pane_text_is_copied(program, peer_script, shots):
    if not shutil.which('xclip'):
        check(False, 'xclip (package xclip) reads the clipboard')
        return
    run = Run(program, 'zerulkan', init='')
    try:
        script, wid = start_with_notices(run)
        if not wid:
            return
        pane, whole = pane_with_notices(script)
        if pane is None:
            return
        check(bool(whole), 'the pane holds the notices')
        if not whole:
            return
        first = whole.split('\n')[0]

        # The keyboard: into the pane, everything selected, copied.
        ui.click(pane)
        check(ui_until(lambda: has(pane, State.FOCUSED), seconds=20), 'a click gives the pane the keyboard')
        key_in(wid, 'ctrl+a', 'ctrl+c')
        check(ui_until(lambda: clipboard() == whole, seconds=20),
              'Ctrl+A, Ctrl+C copy the whole text: %r' % clipboard())
        # The caret to the start, the first line selected with Shift+End.
        key_in(wid, 'ctrl+Home', 'shift+End', 'ctrl+c')
        check(ui_until(lambda: clipboard() == first, seconds=20),
              'Shift+End selects the first line: %r' % clipboard())

        # The mouse: a drag over the first line's first word (the caret
        # moved away first: a drag that starts in a selection moves it).
        key_in(wid, 'ctrl+End')
        extents = pane.get_text_iface().get_range_extents(0, len('Option'), 0)  # screen coordinates
        xdotool('mousemove', '--sync', extents.x + 1, extents.y + extents.height // 2, 'mousedown', 1)
        xdotool('mousemove', '--sync', extents.x + extents.width // 2, extents.y + extents.height // 2)
        xdotool('mousemove', '--sync', extents.x + extents.width - 1, extents.y + extents.height // 2,
                'mouseup', 1)
        # An empty selection is there at once, and part of the word while
        # the drag's events still come in: the drag has taken effect once the
        # selection reaches the word's last letters (a drag that ends on any
        # other selection fails).
        ui_until(lambda: (lambda span: span and span[0] == 0 and span[1] >= len('Optio'))(selection(pane)),
                 seconds=20)
        span = selection(pane)
        screenshot(shots, 'pane_selected_by_mouse')
        check(span is not None and span[0] == 0 and span[1] >= len('Optio'),
              'the drag selected the first word: %s' % (span,))
        key_in(wid, 'ctrl+c')
        check(ui_until(lambda: (clipboard() or '') in ('Option', 'Optio'), seconds=20),
              'Ctrl+C copies what the mouse selected: %r' % clipboard())
        cancel_exits_with_1(run, wid)
    finally:
        run.cleanup()


# --- locales

def hidden_locales(folder):
    """The command prefix that runs a program with `folder` in place of the
    system's compiled locales (C.UTF-8 among them), in a mount namespace of
    its own; None where no namespace can be made."""
    prefix = ['unshare', '-m'] if os.geteuid() == 0 else ['unshare', '-r', '-m']
    probe = subprocess.run(prefix + ['sh', '-c', 'mount --bind "$0" /usr/lib/locale', folder],
                           capture_output=True)
    if probe.returncode != 0:
        return None
    return prefix + ['sh', '-c', 'mount --bind "$0" /usr/lib/locale && shift && exec "$@"', folder, '--']


def turkish_locale(folder):
    """tr_TR.UTF-8 compiled into `folder`; whether it could be."""
    done = subprocess.run(['localedef', '-i', 'tr_TR', '-f', 'UTF-8', os.path.join(folder, 'tr_TR.UTF-8')],
                          capture_output=True, text=True)
    return os.path.isdir(os.path.join(folder, 'tr_TR.UTF-8'))


def run_hidden(prefix, exe, args, env):
    environment = {k: v for k, v in os.environ.items() if not k.startswith('LC_') and k != 'LANG'}
    environment.update(env)
    try:
        done = subprocess.run(prefix + [exe] + args, cwd=tempfile.gettempdir(), env=environment,
                              capture_output=True, timeout=60)
    except subprocess.TimeoutExpired:
        # A batch run that showed its window instead waits for the user.
        return None, '', 'still running after 60 s'
    return done.returncode, done.stdout.decode('utf-8', 'replace'), done.stderr.decode('utf-8', 'replace')


def monitor_die(path):
    for line in read(path).splitlines():
        if line.strip().startswith('die') and ':' in line:
            return line.split(':', 1)[1].strip()
    return None


def locales_keep_keywords_and_texts(program, peer_script, shots):
    """In a Turkish locale without C.UTF-8, and with no UTF-8 locale at
    all: the mode links, -HDL and flags in capitals still read, and the
    texts of options and scripts reach stderr, the files and the output
    folder as written."""
    folder = tempfile.mkdtemp(prefix='zerulkan-locales-')
    try:
        turkish = os.path.join(folder, 'turkish')
        nothing = os.path.join(folder, 'nothing')
        os.makedirs(turkish)
        os.makedirs(nothing)
        check(turkish_locale(turkish), 'tr_TR.UTF-8 compiles from the locale sources (package locales)')
        for where, locales, env in (('tr_TR.UTF-8', turkish, {'LANG': 'tr_TR.UTF-8', 'LC_ALL': 'tr_TR.UTF-8'}),
                                    ('no UTF-8 locale', nothing, {'LC_ALL': 'C'})):
            prefix = hidden_locales(locales)
            check(prefix is not None, 'a mount namespace hides the system locales (unshare)')
            if prefix is None:
                return
            run = Run(program, 'zerulkan', init='')
            try:
                for name in ('ZERULKANGenerator', 'ZERULKANVALIDATOR', 'zerulkanvalidator'):
                    os.symlink(os.path.abspath(program), os.path.join(run.folder, name))
                # Validator mode by its link's name in capitals: it exits
                # without a window (the window would wait for the user).
                code, _, stderr = run_hidden(prefix, os.path.join(run.folder, 'ZERULKANVALIDATOR'), [], env)
                check(code == 0, '%s: ZERULKANVALIDATOR is Validator mode: exit %r, %s' % (where, code, stderr))

                work = os.path.join(run.folder, GROESSE) + '/'
                args = ['-WorkDirectory', work, '-UniqueName', 'u_', '-HDL', 'VERILOG', '-FamilyInteger', '19',
                        '-Die', 'TKR050T\u00c4']
                # A value the script cannot give stops the batch run; its
                # notices name the texts as written.
                script = run.script('SET RAM_DEPTH = 4O96\u00fc\n')
                code, _, stderr = run_hidden(prefix, os.path.join(run.folder, 'ZERULKANGenerator'),
                                             args + ['-Script', script, '-' + GROESSE, 'x'], env)
                stderr = stderr.replace(script, 'core.txt')
                check(code == 3, '%s: an unreadable value stops the run: exit %r' % (where, code))
                check(in_order(['Option "-%s" is read by nothing, ignored' % GROESSE, 'core.txt, line 1:' + DEPTH_STOPS],
                               stderr),
                      '%s: stderr shows the texts as written: %r' % (where, stderr))
                script = run.script('SET MODE = 0\nSET DAT_WIDTH = 16\nSET TMR = TRUE\nTO_GUI\n')
                code, _, stderr = run_hidden(prefix, os.path.join(run.folder, 'ZERULKANGenerator'),
                                             args + ['-Script', script], env)
                check(code == 0, '%s: the good run exits 0: %r, %s' % (where, code, stderr))
                check('is neither VHDL nor Verilog' not in stderr, '%s: -HDL VERILOG is Verilog: %r' % (where, stderr))
                check(os.path.exists(work + 'u_edac_auto.v'),
                      '%s: the Verilog core is in the folder named as written: %s' % (where, files_in(run.folder)))
                monitor = work + 'hamming.mon'
                if os.path.exists(monitor):
                    text = read(monitor)
                    check('TKR050T\u00c4' in text, '%s: the monitor names the die as written' % where)
                    check('triple' in text and any(line.split(':')[0].strip() == 'triple' and
                                                   line.split(':', 1)[1].strip() == '1'
                                                   for line in text.splitlines() if ':' in line),
                          '%s: TRUE in capitals is a flag' % where)

                # The window: the Progress pane shows the notices as written.
                script = run.script(SCRIPT)
                environment = {k: v for k, v in os.environ.items() if not k.startswith('LC_') and k != 'LANG'}
                environment.update(env)
                run.process = subprocess.Popen(
                    prefix + [run.exe, '-WorkDirectory', run.work, '-Script', script, '-' + GROESSE, 'x'],
                    cwd=tempfile.gettempdir(), env=environment, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                    text=True, errors='replace')
                wid = window('Zerulkan')
                check(wid is not None, '%s: the window appeared%s' % (where, run.ended()))
                if wid is None:
                    continue
                check(ui.select_tab('Generation'), '%s: the Generation tab was chosen' % where)
                pane = ui_until(progress_pane)
                text = ui_until(lambda: pane_text(pane) if NOTICES[-1] in pane_text(pane).replace(script, 'core.txt')
                                else None, seconds=20) if pane is not None else None
                screenshot(shots, 'notices_in_%s' % where.split()[0].replace('.', '_'))
                check(bool(text) and in_order(NOTICES, text.replace(script, 'core.txt')),
                      '%s: the Progress pane shows the notices as written: %r' % (where, text))
                cancel_exits_with_1(run, wid)
            finally:
                run.cleanup()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def shown(text):
    """The text as the program's messages quote it, for the bytes these cases hold."""
    for byte, escape in (('\\', '\\x5C'), ('"', '\\x22'), ('\x1b', '\\x1B'), ('\n', '\\x0A')):
        text = text.replace(byte, escape)
    return text


def messages_quote_texts_as_written(program, peer_script, shots):
    # Each text a message quotes follows the one rule, so the line that
    # names a failed run's cause is whole: an escape and a line feed in the
    # output folder, an escape in the host's address, a backslash and a
    # double quote in a flag the host gave. A byte that is no UTF-8 in a
    # UTF-8 locale is the program's to name: the GUI toolkit says nothing.
    run = Run(program, 'ZERULKANGenerator', init='')
    try:
        folder = os.path.join(run.folder, 'e\x1b[7m\nw') + '/'
        os.makedirs(folder + 'u_edac_auto.vhd')
        url = closed_port_url() + '\x1b[7m'
        flag = 'x\\"y'
        name = os.fsdecode(b'n\xffm')
        host = ['-DesignName', 'top', '-InstanceName', 'core1', '-WorkDirectory', run.work, '-UniqueName', 'u_']
        # The script leaves INIT_RAM as the host gave it.
        script = run.script('SET MODE = 1\nSET DAT_WIDTH = 16\nSET RAM_DEPTH = 1024\nTO_GUI\n')
        # (what, options, the host's parameters or None, environment, lines on stderr, and how they stand
        #  there: in order among others, ending it, or the start of its one line)
        cases = [
            ('a folder that holds an escape and a line feed', ['-WorkDirectory', folder, '-UniqueName', 'u_'], None,
             {}, ['Generation failed: a file could not be written: "%su_edac_auto.vhd": Is a directory'
                  % shown(folder)], 'last'),
            ('an address that holds an escape', ['-url', url] + host, None, {},
             ['Host exchange failed: init with %s: connection refused' % shown(url)], 'in'),
            ('a flag of the host', host, HOST_PARAMS + [('p6', 'INIT_RAM', flag)], {},
             ['The host\'s INIT_RAM = "%s" is not true, false, 1 or 0' % shown(flag),
              'The host\'s values of INIT_RAM could not be read: nothing was pushed or written'], 'in'),
            ('a name that is no UTF-8', ['-WorkDirectory', run.work, '-UniqueName', name], None,
             {'LC_ALL': 'C.UTF-8'}, ['Generation failed: UniqueName "n\\xFFm" is refused: '], 'alone'),
        ]
        for what, options, params, env, lines, stand in cases:
            peer = Peer(peer_script, run.folder, params, ram_generator=True) if params else None
            if peer:
                options = options + ['-url', peer.url]
            run.start(options + ['-HDL', 'VHDL', '-FamilyInteger', '19', '-Die', 'TKR050T', '-Script', script],
                      env=env)
            code = run.wait()
            if peer:
                peer.calls()
            check(code == 3, '%s: exit code %r, stderr %r' % (what, code, run.stderr))
            if stand == 'alone':
                check(len(run.stderr.splitlines()) == 1 and run.stderr.startswith(lines[0]),
                      '%s: stderr holds the refusal alone: %r' % (what, run.stderr))
                continue
            check(in_order(lines, run.stderr), '%s: stderr quotes it by the rule: %r' % (what, run.stderr))
            if stand == 'last':
                check(run.stderr.splitlines()[-1:] == lines[-1:], '%s: the last line names the cause: %r'
                      % (what, run.stderr))
    finally:
        run.cleanup()


SCENARIOS = {f.__name__: f for f in (
    progress_pane_notices_as_written, progress_pane_text_is_copied, locales_keep_keywords_and_texts,
    messages_quote_texts_as_written)}


if __name__ == '__main__':
    sys.exit(run_scenarios(SCENARIOS, sys.argv))
