#!/usr/bin/env python3
"""Runs the real program in Generator mode as a build system does: with
standard streams closed, and several runs at once into one output folder or
into different ones. Looks at the exit codes, the time each run takes, stderr
and the files left behind.

    check_batch_runs.py SCENARIO PROGRAM PEER_SCRIPT [SCREENSHOT_DIR]

What the scenario scripts share is in tests/support/program_run.py.
"""
import ctypes
import fcntl
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'support'))
from program_run import *  # noqa: E402,F401,F403
from program_run import run_scenarios, ui  # noqa: E402
from accessible_ui import until as ui_until  # noqa: E402

# A run that hangs is caught by this, long before the test's own time-out.
RUN_SECONDS = 30
WAITING = 'Waiting for another run to finish writing into "%s"'


def core_script(width, depth=1024, extra=''):
    return 'SET MODE = 1\nSET DAT_WIDTH = %d\nSET RAM_DEPTH = %d\nTO_GUI\n%s' % (width, depth, extra)


def generator_args(work, script):
    return ['-WorkDirectory', work, '-UniqueName', 'top_core_0_', '-HDL', 'VHDL', '-FamilyInteger', '19',
            '-Die', 'TKR050T', '-Script', script]


# The encoded width (data and check bits) each file of a core was made for,
# by file name: the monitor, the encoder and decoder, the golden model (its
# head: a deep core's runs to hundreds of megabytes) and the RAM request.
WIDTH_MARKS = [
    ('hamming.mon', r'Data width = (\d+), No of parity bits = (\d+)'),
    ('top_core_0_edac_auto.vhd', r'Shortened Hamming code \((\d+), \d+\)'),
    ('top_core_0_edac_bhv_auto.vhd', r'Shortened Hamming code \((\d+), \d+\)'),
    ('hvkram.gen', r'WWIDTH:(\d+)'),
]
ENCODED = {16: 22, 32: 39, 33: 40, 64: 72}


def encoded_widths(work):
    widths = {}
    for name, mark in WIDTH_MARKS:
        try:
            with open(work + name, 'rb') as f:
                head = f.read(1 << 16).decode('utf-8', 'replace')
        except OSError:
            widths[name] = None
            continue
        found = re.search(mark, head)
        widths[name] = sum(int(g) for g in found.groups()) if found else None
    return widths


def check_one_core(work, width, what):
    """Every file in the folder is whole and of the core with this data width."""
    widths = encoded_widths(work)
    check(set(widths.values()) == {ENCODED[width]},
          '%s: every file is of the %d-bit core, found encoded widths %s' % (what, width, widths))
    files = files_in(work)
    check(files == sorted([name for name, _ in WIDTH_MARKS] + ['top_core_0_ZERULKAN.cxf']),
          '%s: one whole set, no lock or temporary file: %s' % (what, files))


def generator_with_a_closed_standard_stream(program, peer_script, shots):
    # The toolkit's display connection takes the lowest free descriptor; a
    # message meant for stderr must never go into it.
    unknown = 'FROBNICATE\n'
    depth_warning = 'Warning: For this die, maximum depth for this width is 32610'
    cases = [
        # (what, script, exit code, a line stderr holds, the last line on stderr or None)
        ('a clean run with a warning', core_script(32, 100000), 0, depth_warning, None),
        ('a run stopped by a script line', core_script(16, extra=unknown), 3,
         'core.txt, line 5: unrecognised command "FROBNICATE", the run stops',
         'Run stopped: core.txt, line 5 could not be taken as written; nothing was pushed or written'),
        ('a failing run', core_script(3), 3, None, 'Generation failed: data width 3 is outside 4 to 64'),
    ]
    for fd, stream in enumerate(['stdin', 'stdout', 'stderr']):
        for what, text, code_expected, notice, last_line in cases:
            label = '%s, %s closed' % (what, stream)
            run = Run(program, 'ZERULKANGenerator', init='')
            try:
                script = run.script(text)
                began = time.monotonic()
                run.start(generator_args(run.work, script), preexec_fn=lambda fd=fd: os.close(fd))
                code = run.wait(RUN_SECONDS)
                check(code == code_expected, '%s: exit code %r (expected %r), after %.1f s, stderr: %s'
                      % (label, code, code_expected, time.monotonic() - began, run.stderr))
                stderr = run.stderr.replace(script, 'core.txt')
                if fd != 2:
                    if notice:
                        check(notice in stderr.splitlines(), '%s: the notice is on stderr: %r' % (label, stderr))
                    if last_line:
                        check(stderr.rstrip('\n').split('\n')[-1] == last_line,
                              '%s: stderr ends with the reason: %r' % (label, stderr))
                if code_expected == 0:
                    check_one_core(run.work, 32, label)
                else:
                    check(not os.path.exists(run.work), '%s: nothing written: %s' % (label, files_in(run.work)))
            finally:
                run.cleanup()


def generator_into_a_folder_another_run_writes(program, peer_script, shots):
    # Another run holds the folder's lock, taken as a run takes it (on the
    # folder itself): a run started meanwhile says it waits, writes nothing
    # until the lock is let go, and then leaves its own whole set.
    small = Run(program, 'ZERULKANGenerator', init='')
    holder = None
    try:
        work = small.work
        os.makedirs(work)
        holder = os.open(work, os.O_RDONLY | os.O_DIRECTORY)
        fcntl.flock(holder, fcntl.LOCK_EX)
        small.start(generator_args(work, small.script(core_script(16))))
        # The lock is let go only once the run says it waits for it.
        check(small.says(WAITING % work.rstrip('/'), RUN_SECONDS), 'the run says it waits' + small.ended())
        check(files_in(work) == [], 'the run waits without writing: %s' % files_in(work))
        os.close(holder)
        holder = None
        code = small.wait(RUN_SECONDS)
        check(code == 0, 'the run exits 0 once the lock is let go: %r, stderr: %s' % (code, small.stderr))
        check(small.stderr.splitlines() == [WAITING % work.rstrip('/')], 'the run said it waited: %r' % small.stderr)
        check_one_core(work, 16, 'after a run that waited for the lock')
    finally:
        if holder is not None:
            os.close(holder)
        small.cleanup()


def generator_runs_started_together_leave_one_core(program, peer_script, shots):
    # Two runs started at once: whichever comes second to the folder waits,
    # so the set left is of one core, and of the run that waited when one did.
    for trial in range(6):
        first = Run(program, 'ZERULKANGenerator', init='')
        second = Run(program, 'ZERULKANGenerator', init='')
        try:
            work = first.work
            first.start(generator_args(work, first.script(core_script(32))))
            second.start(generator_args(work, second.script(core_script(33))))
            codes = (first.wait(RUN_SECONDS), second.wait(RUN_SECONDS))
            check(codes == (0, 0), 'trial %d: both exit 0: %r, stderr: %r %r'
                  % (trial, codes, first.stderr, second.stderr))
            waited = [width for run, width in ((first, 32), (second, 33)) if WAITING % work.rstrip('/') in run.stderr]
            check(len(waited) <= 1, 'trial %d: at most one run waits: %r' % (trial, waited))
            widths = set(encoded_widths(work).values())
            check(len(widths) == 1 and widths <= {ENCODED[32], ENCODED[33]},
                  'trial %d: one core left, found encoded widths %s' % (trial, widths))
            if waited:
                check_one_core(work, waited[0], 'trial %d, the run that waited' % trial)
        finally:
            first.cleanup()
            second.cleanup()


class UserRuns:
    """RUNS Generator runs into one output folder, as USER: the program and
    the display's key copied into a folder of the test's own (a checkout
    below a home folder may be out of the user's reach)."""

    def __init__(self, program, user, runs):
        self.user = user
        self.folder = tempfile.mkdtemp(prefix='zerulkan-lock-')
        os.chmod(self.folder, 0o755)
        self.exe = os.path.join(self.folder, 'ZERULKANGenerator')
        shutil.copy(program, self.exe)
        write(os.path.join(self.folder, 'init.txt'), '')
        self.env = {'HOME': self.folder}
        key = os.environ.get('XAUTHORITY')
        if key and os.path.exists(key):
            shutil.copy(key, os.path.join(self.folder, 'display.key'))
            self.env['XAUTHORITY'] = os.path.join(self.folder, 'display.key')
        self.work = os.path.join(self.folder, 'W') + '/'
        self.scripts = []
        for i in range(runs):
            path = os.path.join(self.folder, 'core%d.txt' % i)
            # Deep cores, so that the files of one take their time to write.
            write(path, core_script(32 if i % 2 else 33, 200000))
            self.scripts.append(path)
        self.own(self.folder)

    def own(self, path):
        if self.user:
            for root, folders, files in os.walk(path):
                for entry in [root] + [os.path.join(root, f) for f in folders + files]:
                    os.lchown(entry, self.user['user'], self.user['group'])

    def launch(self, script, options=()):
        """One run with the script; its process."""
        return subprocess.Popen([self.exe] + list(options) + generator_args(self.work, script), cwd=self.folder,
                                env=dict(os.environ, **self.env), stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True, **self.user)

    def start(self):
        self.processes = [self.launch(script) for script in self.scripts]

    def wait(self):
        """Each run's exit code and stderr."""
        ended = []
        for process in self.processes:
            try:
                _, err = process.communicate(timeout=RUN_SECONDS * 4)
            except subprocess.TimeoutExpired:
                process.kill()
                _, err = process.communicate()
            ended.append((process.returncode, err))
        return ended

    def cleanup(self):
        for path in (self.work, self.folder):
            if os.path.isdir(path):
                os.chmod(path, 0o755)
        shutil.rmtree(self.folder, ignore_errors=True)


def check_one_set_of_either(work, what):
    widths = encoded_widths(work)
    found = set(widths.values())
    check(len(found) == 1 and found <= {ENCODED[32], ENCODED[33]}, '%s: one core, found %s' % (what, widths))
    files = files_in(work)
    check(files == sorted([name for name, _ in WIDTH_MARKS] + ['top_core_0_ZERULKAN.cxf']),
          '%s: one whole set, no lock or temporary file: %s' % (what, files))


def exchange(one, other):
    """Swaps two folders' names in one step (renameat2 RENAME_EXCHANGE)."""
    libc = ctypes.CDLL(None, use_errno=True)
    at_fdcwd, rename_exchange = -100, 2
    if libc.renameat2(at_fdcwd, os.fsencode(one), at_fdcwd, os.fsencode(other), rename_exchange) != 0:
        error = ctypes.get_errno()
        raise OSError(error, os.strerror(error), one)
def generator_runs_by_the_dozen_keep_their_folder_whole(program, peer_script, shots):
    # Sixteen runs at once into one folder, as a build with -j16 starts
    # them, as an ordinary user: into a folder with an earlier set, each
    # round leaves one whole set; a folder that can be written but not read
    # cannot be locked, so every run names it and writes nothing; a folder
    # replaced while a run that locked it still has a file to write gets no
    # file of that run, which fails naming the cause, and the runs that
    # waited for the old folder's lock write into the new one.
    user = ordinary_user()
    if user is None:
        skip('the test runs as root and finds no user "nobody" to run the program as')
        return
    runs = UserRuns(program, user, 16)
    try:
        for round in range(4):
            runs.start()
            ended = runs.wait()
            check(all(code == 0 for code, _ in ended), 'round %d: every run exits 0: %r' % (round, ended))
            check_one_set_of_either(runs.work, 'round %d' % round)

        before = snapshot(runs.work)
        os.chmod(runs.work, 0o333)
        runs.start()
        ended = runs.wait()
        os.chmod(runs.work, 0o755)
        refused = ('Generation failed: the output folder "%s" cannot be locked: Permission denied (the lock needs '
                   'the folder to be readable)' % runs.work.rstrip('/'))
        for code, err in ended:
            check(code == 3 and err.rstrip('\n').split('\n')[-1] == refused,
                  'a write-only folder: exit code %r and the cause last: %r' % (code, err))
        check(snapshot(runs.work) == before, 'a write-only folder: nothing written: %s' % files_in(runs.work))

        # The folder is replaced while a run that locked it has a file still
        # to write: its host holds the answer the run asks for just before
        # its component file until the new folder is swapped in, and the
        # other runs wait for the lock meanwhile. The new folder is made,
        # handed to the user and locked by the test first, so no run can
        # write into it before the one that locked the old folder has ended.
        shutil.rmtree(runs.work)
        os.makedirs(runs.work)
        runs.own(runs.work)
        fresh = runs.work.rstrip('/') + '.new'
        os.makedirs(fresh)
        runs.own(fresh)
        fresh_lock = os.open(fresh, os.O_RDONLY | os.O_DIRECTORY)
        fcntl.flock(fresh_lock, fcntl.LOCK_EX)
        release = os.path.join(runs.folder, 'release')
        peer = Peer(peer_script, runs.folder, HOST_PARAMS, ram_generator=True,
                    options=['--hold-op', 'getComponentVLNV', '--release', release])
        try:
            holding = runs.launch(runs.scripts[0], ['-url', peer.url, '-DesignName', 'top', '-InstanceName', 'core1'])
            check(until(lambda: peer.asked('getComponentVLNV') or holding.poll() is not None, RUN_SECONDS),
                  'the run with the host reached its component file')
            runs.start()
            exchange(fresh, runs.work.rstrip('/'))
            write(release, '')
            try:
                _, err = holding.communicate(timeout=RUN_SECONDS)
            except subprocess.TimeoutExpired:
                holding.kill()
                _, err = holding.communicate()
        finally:
            peer.calls()
        replaced = 'the output folder was removed or replaced during the run'
        check(holding.returncode == 3 and err.rstrip('\n').endswith(replaced),
              'the run that locked the replaced folder exits 3 naming the cause last: %r %r'
              % (holding.returncode, err))
        check(files_in(runs.work) == [], 'the folder made in its place got no file of that run: %s'
              % files_in(runs.work))
        os.close(fresh_lock)
        ended = runs.wait()
        check(all(code == 0 for code, _ in ended), 'the runs that waited lock the new folder and exit 0: %r' % ended)
        check_one_set_of_either(runs.work, 'the folder made in its place')
        # A run's work files are removed where they were made.
        moved = [f for f in files_in(fresh) if f.endswith('.tmp') or f.endswith('.kept')]
        check(moved == [], 'no work file is left in the folder moved away: %s' % moved)
    finally:
        runs.cleanup()


def generator_runs_into_different_folders_do_not_wait(program, peer_script, shots):
    # A run whose host's RAM generator takes its time holds its folder all
    # that while: a run into another folder goes through meanwhile, one into
    # the same folder waits for it. The host holds its answer until both
    # have shown that, however long they take, and then refuses the request.
    holding = Run(program, 'ZERULKANGenerator', init='')
    elsewhere = Run(program, 'ZERULKANGenerator', init='')
    same = Run(program, 'ZERULKANGenerator', init='')
    peer = None
    try:
        release = os.path.join(holding.folder, 'release')
        peer = Peer(peer_script, holding.folder, HOST_PARAMS,
                    options=['--hold-op', 'hvkTGIExtinvokeGenerator', '--release', release,
                             '--fault-op', 'hvkTGIExtinvokeGenerator'])
        work = holding.work
        holding.start(['-url', peer.url, '-DesignName', 'top', '-InstanceName', 'core1']
                      + generator_args(work, holding.script(core_script(32))),
                      env={'ZERULKAN_TEST_TGI_LIMITS_MS': '2000,300,%d' % (RUN_SECONDS * 4000)})
        check(until(lambda: peer.asked('hvkTGIExtinvokeGenerator'), RUN_SECONDS),
              'the holding run asked for its RAM block' + holding.ended())
        elsewhere.start(generator_args(elsewhere.work, elsewhere.script(core_script(16))))
        same.start(generator_args(work, same.script(core_script(16))))
        code = elsewhere.wait(RUN_SECONDS)
        check(code == 0, 'the run into another folder exits 0: %r, stderr: %s' % (code, elsewhere.stderr))
        check('Waiting' not in elsewhere.stderr, 'the run into another folder did not wait: %r' % elsewhere.stderr)
        check_one_core(elsewhere.work, 16, 'the run into another folder')
        check(same.says(WAITING % work.rstrip('/'), RUN_SECONDS), 'the run into the same folder says it waits')
        check(holding.process.poll() is None and same.process.poll() is None,
              'the holding run still holds its folder and the run into it waits')
        write(release, '')

        holding_code = holding.wait(RUN_SECONDS)
        check(holding_code == 3, 'the holding run fails on its refusing RAM generator: %r, stderr: %s'
              % (holding_code, holding.stderr))
        same_code = same.wait(RUN_SECONDS)
        check(same_code == 0, 'the run into the same folder exits 0: %r, stderr: %s' % (same_code, same.stderr))
        check(WAITING % work.rstrip('/') in same.stderr, 'the run into the same folder waited: %r' % same.stderr)
        widths = set(encoded_widths(work).values())
        check(widths == {ENCODED[16]}, 'the run that waited left its core: encoded widths %s' % widths)
    finally:
        if peer:
            peer.calls()
        for run in (holding, elsewhere, same):
            run.cleanup()


def window_shows_a_wait_for_the_lock(program, peer_script, shots, folder=None):
    # In the window a generation that waits for another run's lock shows a
    # note of its own meanwhile, which goes when the lock is let go; the
    # window takes no input but goes on being drawn (the Test menu chosen
    # from leaves no picture of itself on the page) and answering the
    # accessibility bus. The note is found among the program's windows on
    # the display: the Test menu's popup is a window too, so the note is
    # the one window shown neither before nor while the menu was open.
    # FOLDER names the output folder inside the run's own, when given.
    run = Run(program, 'zerulkan', init='')
    holder = None
    try:
        if folder:
            run.work = os.path.join(run.folder, folder) + '/'
        os.makedirs(run.work)
        holder = os.open(run.work, os.O_RDONLY | os.O_DIRECTORY)
        fcntl.flock(holder, fcntl.LOCK_EX)
        run.start(['-WorkDirectory', run.work, '-UniqueName', 'a_', '-Script', run.script(core_script(16))])
        wid = window('Zerulkan')
        check(wid is not None, 'the window appeared' + run.ended())
        if not wid:
            return

        def shown():
            found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--pid', str(run.process.pid)],
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            return set(found.stdout.split())

        alone = shown()
        menu = ui.wait_for('menu', 'Test')
        check(menu is not None, 'the menu bar offers "Test"')
        if menu is None:
            return
        ui.click(menu)
        command = ui_until(lambda: ui.find_enabled('menu item', 'Do: Generate Vhdl'))
        with_menu = ui_until(lambda: (lambda now: now if now - alone else None)(shown()), RUN_SECONDS)
        check(command is not None and with_menu, 'the Test menu opened with "Do: Generate Vhdl"')
        if command is None or not with_menu:
            return
        cancel = ui.find('push button', 'Cancel', wid)
        ui.click(command)
        check(run.says(WAITING % run.work.rstrip('/'), RUN_SECONDS), 'the run says it waits for the lock')
        # Found by its title and among the program's windows: a menu the
        # user opens is a window of the program too.
        note = set(ui_until(lambda: xdotool('search', '--onlyvisible', '--name',
                                            '^Waiting for the output folder$').split(), RUN_SECONDS) or [])
        check(note and note <= shown() - alone - with_menu,
              'a note titled "Waiting for the output folder" shows while the run waits: %s' % shown())
        screenshot(shots, 'window_waits_for_the_lock')
        if folder:
            # The whole note, and so its text to the closing quote, lies on
            # the screen, narrower than it: a long name wraps as a message
            # box's does. A note cut to the screen is as wide as it.
            screen = [int(n) for n in xdotool('getdisplaygeometry').split()]
            place = xdotool('getwindowgeometry', '--shell', min(note)) if note else ''
            box = dict(line.split('=', 1) for line in place.split())
            inside = box and int(box['WIDTH']) < screen[0] and 0 <= int(box['X']) and \
                int(box['X']) + int(box['WIDTH']) <= screen[0] and \
                int(box['Y']) + int(box['HEIGHT']) <= screen[1]
            check(inside, 'the note lies inside the %s screen: %s' % (screen, box))

        # Drawn while the program's windows are disabled, as they are during
        # the wait, its text would be greyed out: it is drawn readable.
        def readable():
            # Dark text on a light ground, once drawn.
            shade = shades(int(min(note)))
            return shade is not None and shade[0] < 100 and shade[1] > 200
        check(note and until(readable, 10), 'the note\'s text is drawn readable: %s, darkest and brightest %s'
              % (note, note and shades(int(min(note)))))
        check(files_in(run.work) == [], 'nothing is written while it waits: %s' % files_in(run.work))
        # Asked while it waits, the window answers (where a control lies is
        # asked of the program itself, never of a cache).
        check(cancel is not None and ui_until(lambda: geometry(cancel)[2] > 0, 20),
              'the window answers the accessibility bus while it waits')
        # Moved, as a user may move it, the note leaves no copy of itself:
        # the window below is drawn again where it was.
        place = xdotool('getwindowgeometry', '--shell', min(note)) if note else ''
        box = dict(line.split('=', 1) for line in place.split())
        if box:
            x, y, width, height = (int(box[k]) for k in ('X', 'Y', 'WIDTH', 'HEIGHT'))
            screen_height = int(xdotool('getdisplaygeometry').split()[1])
            picture = screen_pixels(x, y, width, height)
            below = y + 2 * height + 20 <= screen_height
            xdotool('windowmove', '--sync', min(note), x, y + height + 20 if below else max(0, y - height - 20))
            check(until(lambda: screen_pixels(x, y, width, height) not in (picture, None), 20),
                  'the window is drawn again where the note was')
        check(box, 'the note has a place on the display: %r' % place)
        check(files_in(run.work) == [], 'the run still waits: %s' % files_in(run.work))
        os.close(holder)
        holder = None
        check(until(lambda: not (shown() & note), RUN_SECONDS),
              'the note goes once the lock is let go: %s' % shown())
        check(until(lambda: 'a_ZERULKAN.cxf' in files_in(run.work), RUN_SECONDS),
              'the core is written then: %s' % files_in(run.work))
        cancel_exits_with_1(run, wid)
        check(WAITING % run.work.rstrip('/') in run.stderr.splitlines(), 'stderr says it waited: %r' % run.stderr)
    finally:
        if holder is not None:
            os.close(holder)
        run.cleanup()


def wait_note_wraps_a_long_folder_name(program, peer_script, shots):
    # The same wait for a folder of 250 characters on a small screen.
    window_shows_a_wait_for_the_lock(program, peer_script, shots, folder='f' * 250)


SCENARIOS = {
    'generator_with_a_closed_standard_stream': generator_with_a_closed_standard_stream,
    'generator_into_a_folder_another_run_writes': generator_into_a_folder_another_run_writes,
    'generator_runs_started_together_leave_one_core': generator_runs_started_together_leave_one_core,
    'generator_runs_into_different_folders_do_not_wait': generator_runs_into_different_folders_do_not_wait,
    'generator_runs_by_the_dozen_keep_their_folder_whole': generator_runs_by_the_dozen_keep_their_folder_whole,
    'window_shows_a_wait_for_the_lock': window_shows_a_wait_for_the_lock,
    'wait_note_wraps_a_long_folder_name': wait_note_wraps_a_long_folder_name,
}

if __name__ == '__main__':
    sys.exit(run_scenarios(SCENARIOS, sys.argv))
