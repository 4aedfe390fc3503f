#!/usr/bin/env python3
"""Runs the real program as a user or a host design environment would: as a
separate process on the test display, started under the names and options
of its modes, against the loopback test peer where a host is needed, and
looks at what it leaves behind: exit code, windows, files, the host's log.

    check_program_modes.py SCENARIO PROGRAM PEER_SCRIPT [SCREENSHOT_DIR]

Each scenario is a ctest of its own. The program is linked into a scratch
folder of the scenario (named for its mode), where it finds its "init.txt".
Windows, menu commands, tabs and buttons are chosen by their titles and
labels through the accessibility tree, and every step waits for the state
it needs; run it under dbus-run-session inside xvfb-run.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

# The peer's own log decoding, and the driver of the windows.
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'host', 'tgi'))
sys.path.insert(0, os.path.join(HERE, '..', 'support'))
from tgi_peer import unescape  # noqa: E402
from accessible_ui import Ui  # noqa: E402

failures = []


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


class Peer:
    """The test peer in host mode, answering until it is stopped."""

    def __init__(self, script, folder, params, ram_generator=False, vlnv=('Havik', 'lib', 'ZERULKAN', '1.0')):
        self.log = os.path.join(folder, 'peer.log')
        args = [sys.executable, script, '--log', self.log, '--mode', 'host', '--seconds', '120',
                '--design', 'top', '--instance', 'core1', '--instance-id', 'inst1', '--component', 'comp1']
        for param in params:
            args += ['--param'] + list(param)
        args += ['--instance-vlnv'] + list(vlnv) + ['--component-vlnv'] + list(vlnv)
        if ram_generator:
            args.append('--ram-generator')
        self.process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.url = 'http://127.0.0.1:%s/' % self.process.stdout.readline().strip()

    def calls(self):
        """Stops the peer; the requests it answered as "op(arg, ...)"."""
        self.process.stdin.close()
        self.process.wait(timeout=30)
        calls = []
        for line in read(self.log).splitlines():
            fields = dict(f.split('=', 1) for f in line.split('\t') if '=' in f)
            args = [unescape(v) for k, v in
                    ((f.split('=', 1)) for f in line.split('\t') if f.startswith('arg:'))]
            calls.append('%s(%s)' % (fields.get('op', '?'), ', '.join(args)))
        return calls


class Run:
    """One start of the program, linked under NAME into its own folder."""

    def __init__(self, program, name, init=None):
        self.folder = tempfile.mkdtemp(prefix='zerulkan-%s-' % name.lower())
        self.work = os.path.join(self.folder, 'W') + '/'
        self.exe = os.path.join(self.folder, name)
        os.symlink(os.path.abspath(program), self.exe)
        if init is not None:
            write(os.path.join(self.folder, 'init.txt'), init)
        self.process = None

    def script(self, text):
        """A script file of the run's own; its path."""
        path = os.path.join(self.folder, 'core.txt')
        write(path, text)
        return path

    def start(self, args, bare_name=False):
        command = [os.path.basename(self.exe) if bare_name else self.exe] + args
        environment = dict(os.environ)
        if bare_name:
            # Found through PATH, as a shell finds it; started from elsewhere.
            environment['PATH'] = self.folder + os.pathsep + environment.get('PATH', '')
        self.process = subprocess.Popen(command, cwd=tempfile.gettempdir(), env=environment,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def wait(self, seconds=60):
        try:
            out, err = self.process.communicate(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            out, err = self.process.communicate()
            check(False, 'the program did not end within %d s' % seconds)
        self.stderr = without_toolkit_noise(err)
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


def press(win, button):
    """Clicks the window's button with this label."""
    check(ui.press(button, win), 'the button "%s" was there to press' % button)


def key_in(win, *keys):
    """Keys to a window, once it has the keyboard."""
    check(ui.keys(win, *keys), 'the window took the keyboard for %s' % ' '.join(keys))


def screenshot(shots, name):
    if shots and shutil.which('import'):
        subprocess.run(['import', '-window', 'root', os.path.join(shots, name + '.png')])


def until(condition, seconds=30):
    """Waits for the condition (the display and the program may be slow
    under a loaded machine); its last answer."""
    for _ in range(seconds * 10):
        if condition():
            return True
        time.sleep(0.1)
    return condition()


def gone(run, seconds=60):
    return until(lambda: run.process.poll() is not None, seconds)


# The page values the Generator runs generate with: internal RAM block,
# 16 data bits, depth 1024, triplicated logic, RAM initialised.
CORE_SCRIPT = ('SET MODE = 1\nSET DAT_WIDTH = 16\nSET RAM_DEPTH = 1024\nSET TMR = true\n'
               'SET INIT_RAM = true\nTO_GUI\n')
GENERATED = ['hamming.mon', 'hvkram.gen', 'top_core_0_ZERULKAN.cxf', 'top_core_0_edac_auto.vhd',
             'top_core_0_edac_bhv_auto.vhd']


def generator_with_script(program, peer_script, shots):
    run = Run(program, 'zerulkan', init='')
    try:
        script = run.script(CORE_SCRIPT)
        run.start(['-GeneratorPhase', 'Generator', '-WorkDirectory', run.work, '-UniqueName', 'top_core_0_',
                   '-HDL', 'VHDL', '-FamilyInteger', '19', '-Die', 'TKR050T', '-Script', script])
        code = run.wait()
        check(code == 0, 'exit code %r, stderr: %s' % (code, run.stderr))
        check(files_in(run.work) == GENERATED, 'files %s' % files_in(run.work))
        monitor = read(run.work + 'hamming.mon')
        check('CONFIG VALUES INSIDE generate_rtl()' in monitor, 'the monitor holds the field dump')
        request = read(run.work + 'hvkram.gen').splitlines()
        check(len(request) == 35, 'the request has %d lines' % len(request))
        check(' WWIDTH:22' in request, 'the request asks for 22-bit words')
        component = read(run.work + 'top_core_0_ZERULKAN.cxf')
        check('<fileSet fileSetId="HDL_FILESET">' in component and
              '<fileSet fileSetId="STIMULUS_FILESET">' in component, 'the component file lists its file sets')
        check(not os.path.exists(os.path.join(run.folder, 'drc')) and not os.path.exists(run.work + 'drc'),
              'a generation makes no check folder')
    finally:
        run.cleanup()


def generator_by_name(program, peer_script, shots):
    # Started by its bare name through PATH: the "init.txt" beside the link
    # runs (its VERILOG generates with the page's own values before the
    # record's defaults replace them).
    # The VERILOG of that "init.txt" also sets HDL for the rest of the run, so
    # the run's own generation writes Verilog too, whatever -HDL said.
    run = Run(program, 'ZERULKANGenerator', init='VERILOG\n')
    try:
        script = run.script(CORE_SCRIPT)
        run.start(['-WorkDirectory', run.work, '-UniqueName', 'top_core_0_', '-HDL', 'VHDL', '-FamilyInteger', '19',
                   '-Die', 'TKR050T', '-Script', script], bare_name=True)
        code = run.wait()
        check(code == 0, 'exit code %r, stderr: %s' % (code, run.stderr))
        files = files_in(run.work)
        check(files == ['hamming.mon', 'hvkram.gen', 'top_core_0_ZERULKAN.cxf', 'top_core_0_edac_auto.v',
                        'top_core_0_edac_bhv_auto.v'], 'init.txt beside the link ran: %s' % files)
        core = read(run.work + 'top_core_0_edac_auto.v')
        check('Shortened Hamming code (22, 16) encoder' in core, 'the Script decided the generated core')
    finally:
        run.cleanup()


def generator_without_scripts(program, peer_script, shots):
    run = Run(program, 'ZERULKANGenerator', init='')
    try:
        run.start(['-WorkDirectory', run.work, '-UniqueName', 'top_core_0_', '-HDL', 'VHDL'])
        code = run.wait()
        check(code not in (0, None), 'a failed generation exits nonzero (got %r)' % code)
        check('data width 0 is outside 4 to 64' in run.stderr, 'stderr says why: %r' % run.stderr)
        check(not [f for f in files_in(run.work) if f.endswith('.vhd')], 'no HDL: %s' % files_in(run.work))
    finally:
        run.cleanup()


def validator_by_name(program, peer_script, shots):
    run = Run(program, 'ZERULKANValidator', init='')
    try:
        run.start(['-WorkDirectory', run.work, '-UniqueName', 'top_core_0_'])
        code = run.wait()
        check(code == 0, 'exit code %r, stderr: %s' % (code, run.stderr))
        check(files_in(run.work) == [], 'a validation writes nothing: %s' % files_in(run.work))

        script = run.script(CORE_SCRIPT + 'VERILOG\n')
        run.start(['-WorkDirectory', run.work, '-UniqueName', 'top_core_0_', '-Script', script])
        code = run.wait()
        check(code == 0, 'exit code %r, stderr: %s' % (code, run.stderr))
        check('top_core_0_edac_auto.v' in files_in(run.work), 'its script generated: %s' % files_in(run.work))
    finally:
        run.cleanup()


def generator_with_host(program, peer_script, shots):
    run = Run(program, 'zerulkan', init='')
    try:
        params = [('p1', 'MODE', '1'), ('p2', 'DAT_WIDTH', '16'), ('p3', 'dat_width', '7'), ('p4', 'DAT_WIDTH', '5'),
                  ('p5', 'RAM_DEPTH', '1024'), ('p6', 'FAMILY', '0'), ('p7', 'STAND_ALONE', '1')]
        peer = Peer(peer_script, run.folder, params)
        run.start(['-GeneratorPhase', 'Generator', '-url', peer.url, '-DesignName', 'top', '-InstanceName', 'core1',
                   '-WorkDirectory', run.work, '-UniqueName', 'top_core_0_', '-HDL', 'VHDL'])
        code = run.wait()
        calls = peer.calls()
        check(code == 0, 'exit code %r, stderr: %s' % (code, run.stderr))
        check(calls[0].startswith('init('), 'init first: %s' % calls[:1])
        check(calls[1] == 'getComponentInstanceID(top, core1)', 'the instance asked for: %s' % calls[1:2])
        check(calls[2] == 'getComponentInstanceVLNV(inst1)', 'its identity read: %s' % calls[2:3])
        check(calls[-1].startswith('end('), 'end last: %s' % calls[-1:])
        sets = [c for c in calls if c.startswith('setValue(')]
        # Pushed twice (inside the generation and after it), exact names only,
        # FAMILY the family code of an empty FamilyInteger.
        push = ['setValue(p1, 1)', 'setValue(p2, 16)', 'setValue(p4, 16)', 'setValue(p5, 1024)',
                'setValue(p6, 12)']
        check(sets == push + push, 'the pushes: %s' % sets)
        invoke = [c for c in calls if c.startswith('hvkTGIExtinvokeGenerator(')]
        check(invoke == ['hvkTGIExtinvokeGenerator(Havik:Plomtrax:hvkgeno:1.0:, GENFILE;%shvkram.gen;DESDIR;%s;)'
                         % (run.work, run.work)], 'the RAM generator request: %s' % invoke)
        add = [c for c in calls if c.startswith('hvkTGIExtaddFile(')]
        check(add == ['hvkTGIExtaddFile(CXF, %stop_core_0_ZERULKAN.cxf, )' % run.work], 'the announcement: %s' % add)
        files = files_in(run.work)
        check('coreparameters.vhd' in files and 'synth_top.vhd' in files, 'the host made it stand-alone: %s' % files)
        check('p7' not in ' '.join(sets), 'STAND_ALONE is the host\'s, not pushed')
    finally:
        run.cleanup()


def interactive_generation_from_the_test_menu(program, peer_script, shots):
    run = Run(program, 'zerulkan', init='')
    try:
        script = run.script(CORE_SCRIPT)
        run.start(['-WorkDirectory', run.work, '-UniqueName', 'top_core_0_', '-FamilyInteger', '19', '-Die',
                   'TKR050T', '-Script', script])
        wid = window('Zerulkan')
        check(wid is not None, 'the window appeared' + run.ended())
        if not wid:
            return
        # The command's label is the menu's own spelling.
        check(ui.choose('Test', 'Do: Generte Verilog'), 'the Test menu opened and offered "Do: Generte Verilog"')
        until(lambda: os.path.exists(run.work + 'top_core_0_ZERULKAN.cxf'), 60)
        check('top_core_0_edac_auto.v' in files_in(run.work), 'Verilog generated: %s' % files_in(run.work))
        core = read(run.work + 'top_core_0_edac_auto.v') if os.path.exists(run.work + 'top_core_0_edac_auto.v') else ''
        check('Shortened Hamming code (22, 16) encoder' in core, 'the page\'s 16 data bits reached the core')
        # The Generation tab shows what was written.
        check(ui.select_tab('Generation'), 'the Generation tab was chosen')
        check(ui.wait_for('panel', 'Progress', wid) is not None, 'the Generation tab shows its Progress log')
        screenshot(shots, 'generation_tab')
        press(wid, 'Cancel')
        check(gone(run), 'Cancel ends the program')
        check(run.wait() == 1, 'Cancel exits with 1')
    finally:
        run.cleanup()


def interactive_check_and_accept(program, peer_script, shots):
    run = Run(program, 'zerulkan', init='')
    try:
        run.start([])
        wid = window('Zerulkan')
        check(wid is not None, 'the window appeared' + run.ended())
        if not wid:
            return
        # Without scripts the width is 0: the report says the settings are invalid.
        press(wid, 'Check Configuration')
        box = window('ZERULKAN')
        check(box is not None, 'the report box titled ZERULKAN appeared')
        screenshot(shots, 'check_report')
        if box:
            key_in(box, 'Return')
        check(ui.gone('ZERULKAN'), 'the report closes')

        # OK on an invalid configuration asks whether to discard it; Escape keeps the window.
        press(wid, 'OK')
        question = window('ZERULKAN')
        check(question is not None, 'the discard question appeared')
        screenshot(shots, 'discard_question')
        if question:
            key_in(question, 'Escape')
        check(ui.gone('ZERULKAN'), 'Escape closes the question')
        check(run.process.poll() is None, 'Escape keeps the program running')

        # Yes discards and closes with 0.
        press(wid, 'OK')
        question = window('ZERULKAN')
        if question:
            press(question, 'Yes')
        check(gone(run), 'Yes closes the program')
        check(run.wait() == 0, 'Yes exits with 0')
    finally:
        run.cleanup()


def host_mode_accept(program, peer_script, shots):
    run = Run(program, 'zerulkan', init='')
    try:
        params = [('p1', 'MODE', '1'), ('p2', 'DAT_WIDTH', '16'), ('p3', 'RAM_DEPTH', '1024'),
                  ('p4', 'FAMILY', '19')]
        peer = Peer(peer_script, run.folder, params, ram_generator=True)
        run.start(['-url', peer.url, '-DesignName', 'top', '-InstanceName', 'core1', '-WorkDirectory', run.work,
                   '-UniqueName', 'top_core_0_', '-FamilyInteger', '19', '-Die', 'TKR050T'])
        wid = window('Configuring core_0 (ZERULKAN 1.0)')
        check(wid is not None, 'the host-mode window appeared with its title' + run.ended())
        if not wid:
            return
        check(ui.wait_for('page tab', 'Configuration', wid) is not None, 'the Configuration tab is shown')
        screenshot(shots, 'host_mode')
        press(wid, 'OK')
        check(gone(run), 'OK on an available configuration closes')
        code = run.wait()
        calls = peer.calls()
        check(code == 0, 'exit code %r, stderr: %s' % (code, run.stderr))
        check(any(c.startswith('hvkTGIExtinvokeGenerator(') and 'drc' in c for c in calls), 'the check ran')
        check(os.path.exists(run.work + 'drc/hvkram.v'), 'the host wrote the module')
        check('setValue(p2, 16)' in calls, 'OK pushed the parameters: %s' % calls)
        check(calls and calls[-1].startswith('end('), 'end last')
    finally:
        run.cleanup()


SCENARIOS = {f.__name__: f for f in (
    generator_with_script, generator_by_name, generator_without_scripts, validator_by_name, generator_with_host,
    interactive_generation_from_the_test_menu, interactive_check_and_accept, host_mode_accept)}


def main(argv):
    if len(argv) < 4 or argv[1] not in SCENARIOS:
        print('usage: check_program_modes.py {%s} PROGRAM PEER_SCRIPT [SCREENSHOT_DIR]' % '|'.join(SCENARIOS))
        return 2
    shots = argv[4] if len(argv) > 4 else None
    SCENARIOS[argv[1]](argv[2], argv[3], shots)
    print('%d passed, %d failed' % (0 if failures else 1, 1 if failures else 0))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
