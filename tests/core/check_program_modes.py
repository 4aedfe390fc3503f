#!/usr/bin/env python3
"""Runs the real program as a user or a host design environment would: as a
separate process on the test display, started under the names and options
of its modes, against the loopback test peer where a host is needed, and
looks at what it leaves behind: exit code, windows, files, the host's log.

    check_program_modes.py SCENARIO PROGRAM PEER_SCRIPT [SCREENSHOT_DIR]

Each scenario is a ctest of its own; what the scenario scripts share is in
tests/support/program_run.py. The program is linked into a scratch
folder of the scenario (named for its mode), where it finds its "init.txt".
Windows, menu commands, tabs and buttons are chosen by their titles and
labels through the accessibility tree, and every step waits for the state
it needs; run it under dbus-run-session on a display of its own
(tests/support/own_display.sh).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'support'))
from program_run import *  # noqa: E402,F401,F403
from program_run import run_scenarios  # noqa: E402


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
        peer = Peer(peer_script, run.folder, params, ram_generator=True)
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
        # each id of a name its own value, FAMILY the family the core was made
        # for: 12 without FamilyInteger or Die.
        push = ['setValue(p1, 1)', 'setValue(p2, 16)', 'setValue(p4, 5)', 'setValue(p5, 1024)',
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


def against_a_broken_host(run, peer_script, what, options, args, seen):
    """Runs the program to its end against the test host playing HOST_PARAMS
    with `options`, or where nothing listens when they are None; `args(url)`
    gives its options. Checks that the host saw the operations `seen`, in
    order, unless that is None. Returns the host's url, the exit code and
    the operations the host saw."""
    peer = Peer(peer_script, run.folder, HOST_PARAMS, options=options) if options is not None else None
    url = peer.url if peer else closed_port_url()
    run.start(args(url), env=SHORT_LIMITS)
    code = run.wait()
    calls = [c.split('(')[0] for c in peer.calls()] if peer else []
    if seen is not None:
        check(calls == seen, '%s: the host saw %s' % (what, calls))
    return url, code, calls


# Host limits short enough that a silent host costs a run moments: connect,
def generator_with_a_broken_host(program, peer_script, shots):
    # The script asks for 32 data bits; the host holds 16.
    script_text = CORE_SCRIPT.replace('16', '32')
    not_taken = 'Generation failed: the host did not take the parameters'
    no_init = 'The host did not open the conversation (init): nothing was pushed or written'
    cases = [
        # (what, peer options or None where nothing listens, stderr lines in order, whether the files
        #  reached the folder (and the failed run then removed them), everything the host saw or None)
        ('nothing listens', None,
         ['Host exchange failed: init with {url}: connection refused', no_init], False, None),
        ('silent from the start', ['--stall-op', 'init'],
         ['Host exchange failed: init with {url}: no answer within 0.3 s', no_init], False, ['init']),
        # A failed init stops the run before anything is pushed or written.
        ('garbage for init', ['--garbage-op', 'init'],
         ['Host exchange failed: init with {url}: reply not understood', no_init], False, None),
        ('a Fault for every setValue', ['--fault-op', 'setValue'],
         ['Host exchange failed: setValue with {url}: SOAP fault "refused"', 'The host refused DAT_WIDTH = 32',
          not_taken], False, None),
        ('false for setValue of the width', ['--read-only', 'p2'],
         ['The host refused DAT_WIDTH = 32', not_taken], False, None),
        ('a Fault for the RAM generator', ['--fault-op', 'hvkTGIExtinvokeGenerator'],
         ['Host exchange failed: hvkTGIExtinvokeGenerator with {url}: SOAP fault "refused"',
          'RAM generator, hvkram.gen: the host did not run it'], True, None),
        # A reply that came, but does not read as one, is no refusal.
        ('garbage from the RAM generator', ['--garbage-op', 'hvkTGIExtinvokeGenerator'],
         ['Host exchange failed: hvkTGIExtinvokeGenerator with {url}: reply not understood',
          "RAM generator, hvkram.gen: the host's answer was not understood"], True, None),
        ('an empty reply from the RAM generator', ['--missing-op', 'hvkTGIExtinvokeGenerator'],
         ['Host exchange failed: hvkTGIExtinvokeGenerator with {url}: reply to hvkTGIExtinvokeGenerator holds no '
          'value', "RAM generator, hvkram.gen: the host's answer was not understood"], True, None),
        ("the RAM generator's error", ['--text', 'Error: no block of that size'],
         ['RAM generator, hvkram.gen: Error: no block of that size'], True, None),
    ]
    for what, options, lines, hdl, seen in cases:
        run = Run(program, 'zerulkan', init='')
        try:
            script = run.script(script_text)
            url, code, calls = against_a_broken_host(
                run, peer_script, what, options,
                lambda url: ['-GeneratorPhase', 'Generator', '-url', url, '-DesignName', 'top', '-InstanceName',
                             'core1', '-WorkDirectory', run.work, '-UniqueName', 'top_core_0_', '-HDL', 'VHDL',
                             '-FamilyInteger', '19', '-Die', 'TKR050T', '-Script', script], seen)
            check(code == 3, '%s: exit code %r' % (what, code))
            expected = [line.format(url=url) for line in lines]
            check(in_order(expected, run.stderr), '%s: stderr %r, not %r' % (what, run.stderr, expected))
            check('data width' not in run.stderr, '%s: no misleading width' % what)
            check(files_in(run.work) == [], '%s: no file left: %s' % (what, files_in(run.work)))
            removed = 'Removed "%stop_core_0_edac_auto.vhd", which the run had made' % run.work
            check((removed in run.stderr.splitlines()) == hdl, '%s: says what it removed: %r' % (what, run.stderr))
            check('hvkTGIExtaddFile' not in calls, '%s: nothing announced' % what)
        finally:
            run.cleanup()


def validator_with_a_broken_host(program, peer_script, shots):
    cases = [
        # (what, peer options or None where nothing listens, exit code, stderr line or None, ops the host saw)
        ('nothing listens', None, 3, 'Host exchange failed: init with {url}: connection refused', None),
        ('silent from the start', ['--stall-op', 'init'], 3,
         'Host exchange failed: init with {url}: no answer within 0.3 s', ['init']),
        ('a healthy host', [], 0, None, None),
    ]
    for what, options, expected_code, line, seen in cases:
        run = Run(program, 'ZERULKANValidator', init='')
        try:
            url, code, calls = against_a_broken_host(
                run, peer_script, what, options,
                lambda url: ['-url', url, '-DesignName', 'top', '-InstanceName', 'core1', '-WorkDirectory', run.work,
                             '-UniqueName', 'top_core_0_'], seen)
            check(code == expected_code, '%s: exit code %r, stderr %r' % (what, code, run.stderr))
            if line:
                check(in_order([line.format(url=url)], run.stderr), '%s: stderr %r' % (what, run.stderr))
            else:
                check('Host exchange failed' not in run.stderr, '%s: stderr %r' % (what, run.stderr))
                check(calls[:1] == ['init'] and calls[-1:] == ['end'], '%s: the host saw %s' % (what, calls))
        finally:
            run.cleanup()


def host_mode_with_a_silent_host(program, peer_script, shots):
    # The host is asked for its values before the window is shown: a host
    # that never answers delays the window by one limit, no more.
    run = Run(program, 'zerulkan', init='')
    try:
        peer = Peer(peer_script, run.folder, HOST_PARAMS, options=['--stall-op', 'init'])
        run.start(['-url', peer.url, '-DesignName', 'top', '-InstanceName', 'core1', '-WorkDirectory', run.work,
                   '-UniqueName', 'top_core_0_'], env=SHORT_LIMITS)
        wid = window('Configuring core_0 (ZERULKAN )')
        check(wid is not None, 'the host-mode window appeared' + run.ended())
        if not wid:
            return
        check(ui.wait_for('page tab', 'Configuration', wid) is not None, 'the Configuration tab is shown')
        screenshot(shots, 'host_mode_silent_host')
        # The failure is shown in a box once the window is up.
        box = window('ZERULKAN')
        check(box is not None, 'the failure is shown')
        if box:
            press(box, 'OK')
        check(ui.gone('ZERULKAN'), 'the box closes')
        cancel_exits_with_1(run, wid)
        calls = [c.split('(')[0] for c in peer.calls()]
        check(calls == ['init'], 'the silent host was asked once: %s' % calls)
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
        cancel_exits_with_1(run, wid)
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


def small_screen_accept(program, peer_script, shots):
    """On a screen smaller than the window's content (the test's display is
    1366x768): the window stays on the screen and OK, at the bottom row, is
    reached and accepts a valid configuration."""
    run = Run(program, 'zerulkan', init='')
    try:
        script = run.script('SET MODE = 0\nSET DAT_WIDTH = 16\nSET RAM_DEPTH = 1024\nTO_GUI\n')
        run.start(['-WorkDirectory', run.work, '-UniqueName', 'top_core_0_', '-Script', script])
        wid = window('Zerulkan')
        check(wid is not None, 'the window appeared' + run.ended())
        if not wid:
            return
        ok = ui.wait_for('push button', 'OK', wid)
        check(ok is not None, 'the OK button is shown')
        screen_width, screen_height = (int(v) for v in xdotool('getdisplaygeometry').split())
        for what, (x, y, width, height) in (('the window', geometry(wid)), ('OK', geometry(ok) if ok else (0, 0, 0, 0))):
            check(x >= 0 and y >= 0 and x + width <= screen_width and y + height <= screen_height,
                  '%s, %dx%d at (%d,%d), lies inside the %dx%d screen' % (what, width, height, x, y, screen_width,
                                                                          screen_height))
        screenshot(shots, 'small_screen')
        press(wid, 'OK')
        check(gone(run), 'OK on a valid configuration closes the program')
        check(run.wait() == 0, 'OK exits with 0')
    finally:
        run.cleanup()


def generator_refuses_hostile_names(program, peer_script, shots):
    # A variable whose value climbs out of the output folder, control bytes,
    # bytes that are not UTF-8 and a non-ASCII letter: each fails the batch
    # run with exit 3 and its reason on stderr, before any file is written.
    os.environ['ZERULKAN_TEST_EVIL'] = '/../'
    cases = [
        ('${ZERULKAN_TEST_EVIL}x_', 3, 'is refused', []),
        ('$ZERULKAN_TEST_EVIL.x_', 3, 'is refused', []),
        ('%ZERULKAN_TEST_EVIL%x_', 3, 'is refused', []),
        (b'a\x01b_', 3, 'Generation failed: UniqueName "a\\x01b_" is refused', []),
        (b'tab\t_', 3, 'Generation failed: UniqueName "tab\\x09_" is refused', []),
        (b'\xff_', 3, 'Generation failed: UniqueName "\\xFF_" is refused', []),
        ('caf\u00e9_', 3, 'Generation failed: UniqueName "caf\u00e9_" is refused', []),
    ]
    for name, code_wanted, reason, files in cases:
        run = Run(program, 'zerulkan', init='')
        try:
            script = run.script(CORE_SCRIPT)
            run.start(['-GeneratorPhase', 'Generator', '-WorkDirectory', run.work, '-UniqueName', name, '-HDL', 'VHDL',
                       '-FamilyInteger', '19', '-Die', 'TKR050T', '-Script', script])
            code = run.wait()
            check(code == code_wanted, '%r: exit code %r, stderr: %s' % (name, code, run.stderr))
            check(reason in run.stderr, '%r: stderr says why: %r' % (name, run.stderr))
            check(files_in(run.work) == files, '%r: files %s' % (name, files_in(run.work)))
            beside = [f for f in files_in(run.folder) if f not in ('W', 'core.txt', 'init.txt', 'zerulkan')]
            check(beside == [], '%r: nothing beside the output folder: %s' % (name, beside))
        finally:
            run.cleanup()


def generator_refuses_a_depth_beyond_the_page(program, peer_script, shots):
    # The golden model of a 64-bit core this deep would take about 136 GB:
    # refused at once, before any file is written.
    for depth in (1073741824, 2437121):
        run = Run(program, 'zerulkan', init='')
        try:
            script = run.script('SET MODE = 1\nSET DAT_WIDTH = 64\nSET RAM_DEPTH = %d\nTO_GUI\n' % depth)
            run.start(['-GeneratorPhase', 'Generator', '-WorkDirectory', run.work, '-UniqueName', 'top_core_0_',
                       '-HDL', 'VHDL', '-FamilyInteger', '19', '-Die', 'TKR050T', '-Script', script])
            code = run.wait()
            check(code == 3, 'depth %d: exit code %r, stderr: %s' % (depth, code, run.stderr))
            check('Generation failed: RAM depth %d is above 2437120' % depth in run.stderr,
                  'depth %d: stderr names it: %r' % (depth, run.stderr))
            check(files_in(run.work) == [], 'depth %d: no file: %s' % (depth, files_in(run.work)))
        finally:
            run.cleanup()


def generator_on_a_full_disk(program, peer_script, shots):
    # A second generation into the same folder on a disk that fills up at
    # 16 KB: the 66 KB golden model cannot be written, the run fails with
    # exit 3, and the small files that fitted replace nothing either: every
    # file is the previous one, whole; no temporary file is left behind.
    run = Run(program, 'zerulkan', init='')
    try:
        args = ['-GeneratorPhase', 'Generator', '-WorkDirectory', run.work, '-UniqueName', 'top_core_0_', '-HDL',
                'VHDL', '-FamilyInteger', '19', '-Die', 'TKR050T', '-Script']
        run.start(args + [run.script(CORE_SCRIPT)])
        check(run.wait() == 0, 'the first run: %s' % run.stderr)
        before = snapshot(run.work)
        check(files_in(run.work) == GENERATED, 'the first run wrote the core: %s' % files_in(run.work))

        with FullDisk(16 * 1024):
            # The signal stays ignored in the program only when it is not reset.
            run.start(args + [run.script(CORE_SCRIPT.replace('RAM_DEPTH = 1024', 'RAM_DEPTH = 1000'))],
                      restore_signals=False)
        code = run.wait()
        check(code == 3, 'exit code %r, stderr: %s' % (code, run.stderr))
        check('a file could not be written' in run.stderr, 'stderr says why: %r' % run.stderr)
        check(snapshot(run.work) == before, 'the files of the run that succeeded, no temporary one: %s'
              % files_in(run.work))
    finally:
        run.cleanup()


def interactive_try_hvkgen_without_its_folder(program, peer_script, shots):
    # The Test menu's trial with a file where the output folder should be:
    # the Progress pane names the request that could not be written, and the
    # program keeps running and keeps its exit codes.
    run = Run(program, 'zerulkan', init='')
    try:
        blocker = os.path.join(run.folder, 'blocker')
        write(blocker, '')
        run.start(['-WorkDirectory', blocker + '/'])
        wid = window('Zerulkan')
        check(wid is not None, 'the window appeared' + run.ended())
        if not wid:
            return
        check(ui.choose('Test', 'Do: Try Hvkgen'), 'the Test menu opened and offered "Do: Try Hvkgen"')
        # The command has run once the window takes the next click.
        check(ui.select_tab('Generation'), 'the Generation tab was chosen')
        screenshot(shots, 'try_hvkgen_failed')
        check(run.process.poll() is None, 'the program keeps running')
        check(read(blocker) == '', 'nothing written into the file in the folder\'s place')
        cancel_exits_with_1(run, wid)
    finally:
        run.cleanup()


SCENARIOS = {f.__name__: f for f in (
    generator_with_script, generator_by_name, generator_without_scripts, validator_by_name, generator_with_host,
    interactive_generation_from_the_test_menu, interactive_check_and_accept, host_mode_accept, small_screen_accept,
    generator_refuses_hostile_names, generator_refuses_a_depth_beyond_the_page, generator_on_a_full_disk,
    interactive_try_hvkgen_without_its_folder,
    generator_with_a_broken_host, validator_with_a_broken_host, host_mode_with_a_silent_host)}


if __name__ == '__main__':
    sys.exit(run_scenarios(SCENARIOS, sys.argv))
