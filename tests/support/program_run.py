"""What the scripts that run the real program as its own process share: its
start in a scratch folder under a mode's name, the loopback test peer as
the host, the windows found by title and label through the accessibility
tree, waits for state instead of pauses, and the check list every scenario
reports into.

A scenario script keeps a table of its scenarios and ends with
`sys.exit(run_scenarios(SCENARIOS, sys.argv))`; it is called as

    SCRIPT SCENARIO PROGRAM PEER_SCRIPT [SCREENSHOT_DIR]

and each scenario is a ctest of its own.
"""
import ctypes
import os
import pwd
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

# The peer's own log decoding, and the driver of the windows.
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'host', 'tgi'))
from tgi_peer import unescape  # noqa: E402
from accessible_ui import State, Ui, descendants, has, xdotool  # noqa: E402

failures = []
skipped = []

# The exit code that tells ctest a scenario could not run here: a skip,
# which its summary lists, or, where every test must run
# (ZERULKAN_REQUIRE_TEST_TOOLS), a failure.
SKIP_EXIT_CODE = 77


def skip(why):
    """Marks the scenario as one that cannot run here, saying what it
    lacks; it then checks nothing more."""
    skipped.append(why)
    print('CANNOT RUN HERE:', why)


def check(condition, what):
    if not condition:
        failures.append(what)
        print('FAIL:', what)


def write(path, text):
    with open(path, 'w') as f:
        f.write(text)


def read(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        return f.read()


def files_in(folder):
    if not os.path.isdir(folder):
        return []
    return sorted(os.listdir(folder))


def snapshot(folder):
    """What a run may change in a folder, by name: every file's bytes, time
    of last change and mode; None for a folder that is not there."""
    if not os.path.isdir(folder):
        return None
    files = {}
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        status = os.lstat(path)
        data = None
        if os.path.isfile(path) and not os.path.islink(path) and os.access(path, os.R_OK):
            with open(path, 'rb') as f:
                data = f.read()
        files[name] = (data, status.st_mtime_ns, status.st_mode)
    return files


class Peer:
    """The test peer in host mode, answering until it is stopped."""

    def __init__(self, script, folder, params, ram_generator=False, vlnv=('Havik', 'lib', 'ZERULKAN', '1.0'),
                 options=()):
        self.log = os.path.join(folder, 'peer.log')
        args = [sys.executable, script, '--log', self.log, '--mode', 'host', '--seconds', '120',
                '--design', 'top', '--instance', 'core1', '--instance-id', 'inst1', '--component', 'comp1']
        for param in params:
            args += ['--param'] + list(param)
        args += ['--instance-vlnv'] + list(vlnv) + ['--component-vlnv'] + list(vlnv)
        if ram_generator:
            args.append('--ram-generator')
        args += list(options)
        self.process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.url = 'http://127.0.0.1:%s/' % self.process.stdout.readline().strip()

    def asked(self, op):
        """Whether a request for the operation has come (the peer logs each
        before it answers)."""
        return any(line.startswith('op=%s\t' % op) for line in read(self.log).splitlines())

    def values(self):
        """Stops the peer; its model parameters as they stand: {name: value}."""
        self.calls()
        values = {}
        for line in read(self.log + '.values').splitlines():
            pid, name, value = line.split('\t')
            values.setdefault(name, value)
        return values

    def values_by_id(self):
        """Stops the peer; its model parameters as they stand: {id: value}."""
        self.calls()
        return {line.split('\t')[0]: line.split('\t')[2] for line in read(self.log + '.values').splitlines()}

    def calls(self):
        """Stops the peer; the requests it answered as "op(arg, ...)"."""
        if self.process.poll() is not None:
            return self._calls
        self.process.stdin.close()
        self.process.wait(timeout=30)
        calls = []
        for line in read(self.log).splitlines():
            fields = dict(f.split('=', 1) for f in line.split('\t') if '=' in f)
            args = [unescape(v) for k, v in
                    ((f.split('=', 1)) for f in line.split('\t') if f.startswith('arg:'))]
            calls.append('%s(%s)' % (fields.get('op', '?'), ', '.join(args)))
        self._calls = calls
        return calls


def read_lines(stream, lines):
    for line in stream:
        lines.append(line)


class Run:
    """One start of the program, linked under NAME into its own folder; with
    copy, copied there instead, for a run as another user, who may not
    reach the build tree (a checkout under /root). The program needs
    nothing else from the tree: its images are compiled in."""

    def __init__(self, program, name, init=None, copy=False):
        self.folder = tempfile.mkdtemp(prefix='zerulkan-%s-' % name.lower())
        self.work = os.path.join(self.folder, 'W') + '/'
        self.exe = os.path.join(self.folder, name)
        if copy:
            shutil.copy(os.path.abspath(program), self.exe)
        else:
            os.symlink(os.path.abspath(program), self.exe)
        if init is not None:
            write(os.path.join(self.folder, 'init.txt'), init)
        self.process = None
        self.readers = None

    def script(self, text):
        """A script file of the run's own; its path."""
        path = os.path.join(self.folder, 'core.txt')
        write(path, text)
        return path

    def start(self, args, bare_name=False, env=None, **popen):
        command = [os.path.basename(self.exe) if bare_name else self.exe] + args
        environment = dict(os.environ)
        environment.update(env or {})
        if bare_name:
            # Found through PATH, as a shell finds it; started from elsewhere.
            environment['PATH'] = self.folder + os.pathsep + environment.get('PATH', '')
        self.process = subprocess.Popen(command, cwd=tempfile.gettempdir(), env=environment,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **popen)
        self.readers = None

    def says(self, line, seconds=60):
        """Whether the program has written this line on stderr, waiting for
        it: a step that depends on where the program is (waiting for a
        lock) waits for the line the program writes there. From the first
        call on, its output is read as it comes."""
        if self.readers is None:
            self.readers = [(threading.Thread(target=read_lines, args=(stream, lines), daemon=True), lines)
                            for stream, lines in ((self.process.stdout, []), (self.process.stderr, []))]
            for reader, _ in self.readers:
                reader.start()
        return bool(until(lambda: line + '\n' in self.readers[1][1], seconds))

    def wait(self, seconds=60):
        try:
            if self.readers is None:
                out, err = self.process.communicate(timeout=seconds)
            else:
                self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            check(False, 'the program did not end within %d s' % seconds)
            if self.readers is None:
                out, err = self.process.communicate()
        if self.readers is not None:
            for reader, _ in self.readers:
                reader.join()
            out, err = (''.join(lines) for _, lines in self.readers)
        self.stderr = without_toolkit_noise(err)
        # GTK reports a control laid out at an impossible size this way; the
        # machine's own complaints (a missing accessibility bus) are warnings.
        critical = [line for line in self.stderr.splitlines()
                    if re.search(r'\b(Gtk|GLib)(-\w+)?-CRITICAL\b', line)]
        check(not critical, 'stderr is free of GTK criticals: %s' % critical)
        return self.process.returncode

    def ended(self):
        """How the program ended, when it did: for a message about a window
        that never came."""
        if self.process is None or self.process.poll() is None:
            return ''
        code = self.wait()
        return ' (the program ended with %r: %s)' % (code, self.stderr)

    def cleanup(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


# With an accessibility client on the bus, the toolkit itself reports this
# whenever a notebook lets go of a page (its page object then asks the
# notebook for the tab of a page it no longer holds): the toolkit's, not
# the program's, and only there because the test reads the tree.
TOOLKIT_NOISE = "gtk_notebook_get_tab_label: assertion 'list != NULL' failed"


def without_toolkit_noise(stderr):
    lines = stderr.split('\n')
    kept = [line for i, line in enumerate(lines)
            if TOOLKIT_NOISE not in line
            and not (line == '' and i + 1 < len(lines) and TOOLKIT_NOISE in lines[i + 1])]
    return '\n'.join(kept)


# Every program on the test's display: windows by their exact titles (the
# report box "ZERULKAN" is not the main window "Zerulkan").
ui = Ui()


def window(title, seconds=60):
    """The shown window with this title, once there is one; None."""
    return ui.window(title, seconds)


def visible(title):
    try:
        return bool(ui.shown_windows(title))
    except Exception:  # noqa: BLE001 - a program that is just ending shows nothing
        return False


def geometry(win):
    return ui.geometry(win)


def progress_pane():
    """The Generation tab's text, shown; None. The tree holds the pane's
    text only while its tab is shown."""
    tab = ui.find('page tab', 'Generation')
    if tab is None:
        return None
    shown = [a for a in descendants(tab) if a.get_role_name() == 'text' and has(a, State.SHOWING)]
    return shown[0] if shown else None


def pane_text(pane):
    text = pane.get_text_iface()
    return text.get_text(0, text.get_character_count())


def press(win, button):
    """Clicks the window's button with this label."""
    check(ui.press(button, win), 'the button "%s" was there to press' % button)


def key_in(win, *keys):
    """Keys to a window, once it has the keyboard."""
    check(ui.keys(win, *keys), 'the window took the keyboard for %s' % ' '.join(keys))


def screenshot(shots, name):
    if shots and shutil.which('import'):
        subprocess.run(['import', '-window', 'root', os.path.join(shots, name + '.png')])


# Xlib ends the process on a protocol error unless a handler takes it; a
# window may change its size or go between two requests.
_X_ERRORS_IGNORED = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, event: 0)


def _pixels(wid, area=None):
    """The window's pixels (0xRRGGBB) row by row, of AREA (x, y, width,
    height in the window) or of all of it, read from the X server itself;
    None while they cannot be read."""
    x11 = ctypes.CDLL('libX11.so.6')
    x11.XSetErrorHandler(_X_ERRORS_IGNORED)
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + \
        [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
    x11.XGetImage.restype = ctypes.c_void_p
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XGetPixel.restype = ctypes.c_ulong
    x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    x11.XDestroyImage.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        return None
    try:
        if wid is None:
            wid = x11.XDefaultRootWindow(display)
        root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
        width, height, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        if not x11.XGetGeometry(display, wid, root, x, y, width, height, border, depth):
            return None
        left, top, width, height = area or (0, 0, width.value, height.value)
        image = x11.XGetImage(display, wid, left, top, width, height, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return None
        rows = [[x11.XGetPixel(image, column, row) & 0xFFFFFF for column in range(width)] for row in range(height)]
        x11.XDestroyImage(image)
        return rows
    finally:
        x11.XCloseDisplay(display)


def shades(wid):
    """The darkest and the brightest grey (0 to 255) the window's pixels show
    on the display; None while they cannot be read. Text drawn greyed out
    has no dark pixel; a window not drawn yet no bright one."""
    rows = _pixels(wid)
    if not rows:
        return None
    greys = {((pixel >> 16 & 255) + (pixel >> 8 & 255) + (pixel & 255)) // 3 for row in rows for pixel in row}
    return min(greys), max(greys)


def screen_pixels(x, y, width, height):
    """What the screen shows in that rectangle, as rows of pixels; None
    while it cannot be read."""
    return _pixels(None, (x, y, width, height))


def until(condition, seconds=30):
    """Waits for the condition (the display and the program may be slow
    under a loaded machine) until SECONDS have passed, however long each
    answer takes; its last answer, given at the limit at the latest."""
    deadline = time.monotonic() + seconds
    while True:
        answer = condition()
        left = deadline - time.monotonic()
        if answer or left <= 0:
            return answer
        time.sleep(min(0.1, left))


def gone(run, seconds=60):
    return until(lambda: run.process.poll() is not None, seconds)


# The page values the Generator runs generate with: internal RAM block,
# 16 data bits, depth 1024, triplicated logic, RAM initialised.
CORE_SCRIPT = ('SET MODE = 1\nSET DAT_WIDTH = 16\nSET RAM_DEPTH = 1024\nSET TMR = true\n'
               'SET INIT_RAM = true\nTO_GUI\n')
GENERATED = ['hamming.mon', 'hvkram.gen', 'top_core_0_ZERULKAN.cxf', 'top_core_0_edac_auto.vhd',
             'top_core_0_edac_bhv_auto.vhd']


# silence, RAM-generator reply, in milliseconds.
SHORT_LIMITS = {'ZERULKAN_TEST_TGI_LIMITS_MS': '1000,300,900'}
HOST_PARAMS = [('p1', 'MODE', '0'), ('p2', 'DAT_WIDTH', '16'), ('p3', 'RAM_DEPTH', '256')]


# Sockets that hold a port for closed_port_url until the scenario ends.
_held_ports = []


def closed_port_url():
    """A loopback endpoint where nothing listens. Its port stays bound, not
    listening, for the rest of the scenario: a connection is refused there,
    and a peer that another scenario starts beside this one cannot be given
    the same port meanwhile."""
    s = socket.socket()
    s.bind(('127.0.0.1', 0))
    _held_ports.append(s)
    return 'http://127.0.0.1:%d/' % s.getsockname()[1]


def monitor_values(path):
    """The record's values as the monitor lists them: {'ram_depth': '256', ...}."""
    if not os.path.exists(path):
        return None
    text = read(path)
    dump = text.split('CONFIG VALUES INSIDE generate_rtl()', 1)[-1]
    values = {}
    for line in dump.splitlines():
        if ':' in line:
            key, value = line.split(':', 1)
            values.setdefault(key.strip(), value.strip())
    return values


def in_order(lines, text):
    """Whether the lines appear in the text's lines in this order."""
    rest = text.splitlines()
    for line in lines:
        if line not in rest:
            return False
        rest = rest[rest.index(line) + 1:]
    return True


class FullDisk:
    """A disk that is full once a file reaches SIZE bytes, for the processes
    started inside the block (without their signals reset): the file-size
    limit, and the signal that would end them at the limit ignored, are
    inherited by a child. Needs no privileges, unlike mounting a small file
    system."""

    def __init__(self, size):
        self.size = size

    def __enter__(self):
        import resource
        import signal
        self.limit = resource.getrlimit(resource.RLIMIT_FSIZE)
        self.handler = signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (self.size, self.limit[1]))

    def __exit__(self, *exc):
        import resource
        import signal
        resource.setrlimit(resource.RLIMIT_FSIZE, self.limit)
        signal.signal(signal.SIGXFSZ, self.handler)


def cancel_exits_with_1(run, wid):
    """Cancel, pressed in the main window, ends the program with 1."""
    press(wid, 'Cancel')
    check(gone(run), 'Cancel ends the program')
    check(run.wait() == 1, 'Cancel exits with 1')


def run_scenarios(scenarios, argv):
    """Runs the scenario argv names; the process's exit code."""
    if len(argv) < 4 or argv[1] not in scenarios:
        print('usage: %s {%s} PROGRAM PEER_SCRIPT [SCREENSHOT_DIR]'
              % (os.path.basename(argv[0]), '|'.join(scenarios)))
        return 2
    shots = argv[4] if len(argv) > 4 else None
    scenarios[argv[1]](argv[2], argv[3], shots)
    if skipped and not failures:
        return SKIP_EXIT_CODE
    print('%d passed, %d failed' % (0 if failures else 1, 1 if failures else 0))
    return 1 if failures else 0


def ordinary_user():
    """Start options that run the program as an ordinary user, {} when this
    already is one, None when root cannot be dropped here (root reads and
    writes every folder, whatever its mode says)."""
    if os.geteuid() != 0:
        return {}
    try:
        nobody = pwd.getpwnam('nobody')
    except KeyError:
        return None
    return {'user': nobody.pw_uid, 'group': nobody.pw_gid, 'extra_groups': []}
