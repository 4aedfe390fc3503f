#!/usr/bin/env python3
"""Scripts and options the program cannot take as they are written, run by
the real program as its own process: the notice that names them (with the
script's file and line), the exit code, and what the monitor then holds.

    check_script_notices.py SCENARIO PROGRAM PEER_SCRIPT [SCREENSHOT_DIR]

What the scenario scripts share is in tests/support/program_run.py.
"""
import os
import shutil
import stat
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'support'))
from program_run import *  # noqa: E402,F401,F403
from program_run import run_scenarios  # noqa: E402

# A 16-bit core with an internal RAM block of 1024 words; each row adds its
# own lines after these, before TO_GUI.
BASE = 'SET MODE = 1\nSET DAT_WIDTH = 16\nSET RAM_DEPTH = 1024\n'
DIE = ['-FamilyInteger', '19', '-Die', 'TKR050T']
UNKNOWN_KEY = ' is a key no page, option or device table uses (keys are case-sensitive), stored all the same'
# As a batch run reports it: it takes no line otherwise than written.
UNKNOWN_KEY_STOPS = ' is a key no page, option or device table uses (keys are case-sensitive), the run stops'


STOPPED = 'Run stopped: core.txt, line %d could not be taken as written%s; nothing was pushed or written'
NOT_READ = 'Run stopped: 1 number option could not be read; nothing was pushed or written'


def stopped(line, more=0):
    """The last line of a run stopped by script lines: the first refused
    line, and how many more."""
    return STOPPED % (line, ' (and %d more line%s)' % (more, '' if more == 1 else 's') if more else '')


def scripts_and_options_in_batch(program, peer_script, shots):
    # (what, lines after BASE, options, exit code, stderr lines (the script is
    #  core.txt; BASE takes lines 1 to 3), the last stderr line of a failed
    #  run, or the monitor values of a good one)
    at = 'core.txt, line 4: '
    cases = [
        ('a flag as 1', 'SET TMR = 1\n', DIE, 0, [], {'triple': '1', 'ram_depth': '1024'}),
        ('a flag in capitals', 'SET TMR = True\n', DIE, 0, [], {'triple': '1'}),
        ('a flag as yes', 'SET TMR = true\nSET TMR = yes\n', DIE, 3,
         ['core.txt, line 5: TMR = "yes" is not true, false, 1 or 0, the run stops'], stopped(5)),
        ('a letter O in a number', 'SET RAM_DEPTH = 2O48\n', DIE, 3,
         [at + 'RAM_DEPTH = "2O48" is not a decimal integer, the run stops'], stopped(4)),
        ('a bad number never set before', 'SET SCRUB_AMAX = 1e3\n', DIE, 3,
         [at + 'SCRUB_AMAX = "1e3" is not a decimal integer, the run stops'], stopped(4)),
        # A second failure behind it changes nothing: the run stops first.
        ('a bad number and a width beyond 64', 'SET RAM_DEPTH = 2O48\nSET DAT_WIDTH = 65\n', DIE, 3,
         [at + 'RAM_DEPTH = "2O48" is not a decimal integer, the run stops'], stopped(4)),
        ('a mode outside its list', 'SET MODE = 7\n', DIE, 3,
         [at + 'MODE = "7" is neither an item (Internal, External) nor an index (1, 0), the run stops'],
         stopped(4)),
        ('a mode by its item', 'SET MODE = External\n', DIE, 0, [], {'protected RAM mode': '0'}),
        ('a pipeline beyond its list', 'SET USER_DEC_PIPE = 9\n', DIE, 3,
         [at + 'USER_DEC_PIPE = "9" is neither an item (0 Clock cycles, 1 Clock cycle, 2 Clock cycles, '
          '3 Clock cycles) nor an index (0, 1, 2, 3), the run stops'], stopped(4)),
        ('a pipeline by its item', 'SET USER_DEC_PIPE = 2 Clock cycles\nSET URAM = Micro SRAM\n', DIE, 0, [],
         {'dec_pipe': '2', 'uram': '1'}),
        ('a misspelt key', 'SET DAT_WIDHT = 32\n', DIE, 3, [at + 'DAT_WIDHT' + UNKNOWN_KEY_STOPS], stopped(4)),
        ('a key in lower case', 'SET dat_width = 32\n', DIE, 3, [at + 'dat_width' + UNKNOWN_KEY_STOPS], stopped(4)),
        ('an unknown command word', 'SETT DAT_WIDTH = 32\n', DIE, 3,
         [at + 'unrecognised command "SETT", the run stops'], stopped(4)),
        ('an unknown command word in lower case', 'sett DAT_WIDTH = 32\n', DIE, 3,
         [at + 'unrecognised command "sett", the run stops'], stopped(4)),
        ('a leading blank', ' SET DAT_WIDTH = 32\n', DIE, 3,
         [at + 'no command word before the first blank, the run stops'], stopped(4)),
        ('a tab after SET', 'SET\tDAT_WIDTH = 32\n', DIE, 3,
         [at + 'unrecognised command "SET\\x09DAT_WIDTH", the run stops'], stopped(4)),
        ('two lines not taken', 'SETT DAT_WIDTH = 32\nSET DAT_WIDHT = 32\n', DIE, 3,
         [at + 'unrecognised command "SETT", the run stops', 'core.txt, line 5: DAT_WIDHT' + UNKNOWN_KEY_STOPS],
         stopped(4, 1)),
        # Every line is checked before the first runs: a generation the
        # script asks for before or after such a line makes nothing.
        ('a VHDL line after a line not taken', 'SETT DAT_WIDTH = 32\nTO_GUI\nVHDL\n', DIE, 3,
         [at + 'unrecognised command "SETT", the run stops'], stopped(4)),
        ('a VHDL line before a line not taken', 'SET DAT_WIDTH = 32\nTO_GUI\nVHDL\nSETT X = 1\n', DIE, 3,
         ['core.txt, line 7: unrecognised command "SETT", the run stops'], stopped(7)),
        ('a VHDL line before a value not read', 'SET DAT_WIDTH = 32\nTO_GUI\nVHDL\nSET TMR = yes\n', DIE, 3,
         ['core.txt, line 7: TMR = "yes" is not true, false, 1 or 0, the run stops'], stopped(7)),
        # A width the core cannot have is taken, and fails the generation at
        # the run's end: what the VHDL line wrote is put back.
        ('a VHDL line before a width beyond 64', 'SET DAT_WIDTH = 32\nTO_GUI\nVHDL\nSET DAT_WIDTH = 100\n', DIE,
         3, [], 'Generation failed: data width 100 is outside 4 to 64'),
        ('a key of a device table', 'SET LSRAM_SIZE_X999 = 100\n', DIE, 0, [], {'edac_kk': '16'}),
        # A row a script sets is read as the option of its key is (-LSRAM_SIZE_X050 12k stops the run).
        ('a table row by a script', 'LSRAM_SIZE X050 = +2\n', DIE, 0,
         ['Warning: For this die, maximum depth for this width is 93'], {'edac_kk': '16'}),
        ('a table row by a script that is not a number', 'LSRAM_SIZE X050 = 12k\n', DIE, 3,
         [at + 'LSRAM_SIZE X050 = "12k" is not a decimal integer, the run stops'], stopped(4)),
        ('die and URAM rows by a script that are not numbers', 'die_size TKR050 = 2O\nURAM_SIZE X050 = 1e3\n', DIE,
         3, [at + 'DIE_SIZE TKR050 = "2O" is not a decimal integer, the run stops',
             'core.txt, line 5: URAM_SIZE X050 = "1e3" is not a decimal integer, the run stops'],
         stopped(4, 1)),
        ('a die of no table', '', ['-FamilyInteger', '19', '-Die', 'XYZ999'], 0,
         ['Die "XYZ999" is not in the device tables: the depth check assumes default RAM sizes, and the RAM '
          'request names the family\'s default device (DEVICE:15000)'], {'Die': 'XYZ999'}),
        ('an internal RAM block of a family without a request format', '', ['-FamilyInteger', '5', '-Die', 'TKR050T'],
         3, [], 'Generation failed: family 5 has no RAM-request format, so its internal RAM block cannot be '
         'requested'),
        ('an external RAM block of that family', 'SET MODE = 0\n', ['-FamilyInteger', '5', '-Die', 'TKR050T'], 0, [],
         {'protected RAM mode': '0', 'fpga_family': '5'}),
        ('options nothing reads', '', DIE + ['-Sript', 'x.txt', '--help'], 0,
         ['Option "-Sript" is read by nothing, ignored', 'Option "--help" is read by nothing, ignored'],
         {'edac_kk': '16'}),
        # A run that fails names on its last line what nothing read: a
        # misspelt -Script may be why.
        ('a failing run with an option nothing reads', 'SET DAT_WIDTH = 100\n', DIE + ['-Sript', 'x.txt'], 3,
         ['Option "-Sript" is read by nothing, ignored'],
         'Generation failed: data width 100 is outside 4 to 64 (option "-Sript" was given but is read by nothing)'),
        ('a family with a letter before it', '', ['-FamilyInteger', 'x19', '-Die', 'TKR050T'], 3,
         ['Option "-FamilyInteger" has the value "x19", which is not a decimal integer'], NOT_READ),
        ('a family with a letter after it', '', ['-FamilyInteger', '19x', '-Die', 'TKR050T'], 3,
         ['Option "-FamilyInteger" has the value "19x", which is not a decimal integer'], NOT_READ),
        ('a family beyond an int', '', ['-FamilyInteger', '99999999999', '-Die', 'TKR050T'], 3,
         ['Option "-FamilyInteger" has the value "99999999999", which is outside -2147483648 to 2147483647'],
         NOT_READ),
        ('a table row that is not a number', '', DIE + ['-LSRAM_SIZE_TKR050T', '1e3'], 3,
         ['Option "-LSRAM_SIZE_TKR050T" has the value "1e3", which is not a decimal integer'], NOT_READ),
        # A value that starts with "-" is the next option's name: the option
        # keeps no value, and the family comes from the die.
        ('a value that starts with "-"', '', ['-Die', 'TKR050T', '-FamilyInteger', '-5'], 0,
         ['Option "-FamilyInteger" is given no value: "-5" after it starts with "-", so it is read as an option '
          'of its own', 'Option "-5" is read by nothing, ignored'], {'fpga_family': '19'}),
        ('an option given twice', '', DIE + ['-FamilyInteger', '5'], 0,
         ['Option "-FamilyInteger" is given 2 times: the first value, "19", is used'], {'fpga_family': '19'}),
        # A short key is the first that an LSRAM_SIZE_ or DIE_SIZE_ lookup starts with.
        ('a short option that answers the RAM lookups', '', DIE + ['-L', '2'], 0,
         ['-L answers the device-table lookups LSRAM_SIZE_\u2026: its value 2 is used as their RAM size',
          'Warning: For this die, maximum depth for this width is 93'], {'edac_kk': '16'}),
        ('a short option that answers the die lookups', '', ['-FamilyInteger', '19', '-Die', 'XYZ999', '-D', '7'], 0,
         ['-D answers the device-table lookups DIE_SIZE_\u2026: its value 7 is used as their die size'],
         {'Die': 'XYZ999'}),
        ('an HDL in lower case', '', DIE + ['-HDL', 'vhdl'], 0, [], {'lang': 'vhdl'}),
        ('an HDL of neither language', '', DIE + ['-HDL', 'vhd'], 0,
         ['HDL "vhd" is neither VHDL nor Verilog: Verilog is written'], {'lang': 'verilog'}),
    ]
    # The Validator takes its scripts as the Generator does.
    cases += [('Validator: ' + case[0],) + case[1:] for case in cases
              if case[0].startswith('a VHDL line before') and case[5].startswith('Run stopped:')]
    for what, lines, options, code, notices, outcome in cases:
        run = Run(program, 'ZERULKANGenerator', init='')
        try:
            # An earlier good run's files: a failed run must leave them as they are.
            good = run.script(BASE + 'TO_GUI\n')
            run.start(['-WorkDirectory', run.work, '-UniqueName', 'a_', '-Script', good] + DIE)
            check(run.wait() == 0, '%s: the earlier run: %s' % (what, run.stderr))
            before = snapshot(run.work)
            script = run.script(BASE + lines + 'TO_GUI\n')
            if what.startswith('Validator: '):
                run.exe = os.path.join(run.folder, 'ZERULKANValidator')
                os.symlink(os.path.abspath(program), run.exe)
            run.start(['-WorkDirectory', run.work, '-UniqueName', 'a_', '-Script', script] + options)
            got = run.wait()
            stderr = run.stderr.replace(script, 'core.txt')
            check(got == code, '%s: exit code %r, stderr: %s' % (what, got, stderr))
            check(in_order(notices, stderr), '%s: stderr names it: %r' % (what, stderr))
            # A value the page cannot read no longer reaches it as something else.
            check('Could not set' not in stderr, '%s: no conversion report: %r' % (what, stderr))
            if code == 3:
                check(stderr.rstrip('\n').split('\n')[-1] == outcome, '%s: the last line is %r: %r'
                      % (what, outcome, stderr))
                check(snapshot(run.work) == before, '%s: the earlier files are as they were: %s'
                      % (what, files_in(run.work)))
                # Said of a run that stopped, it must be true.
                if 'nothing was pushed or written' in outcome:
                    check(not any(line.startswith(('Put back', 'Removed')) for line in stderr.splitlines()),
                          '%s: nothing was written to put back: %r' % (what, stderr))
                continue
            monitor = monitor_values(run.work + 'hamming.mon')
            for key, value in outcome.items():
                check(monitor and monitor.get(key) == value,
                      '%s: the monitor holds %s %s: %r' % (what, key, value, monitor and monitor.get(key)))
            language = '.vhd' if outcome.get('lang') == 'vhdl' else '.v'
            check('a_edac_auto' + language in files_in(run.work), '%s: the core in %s: %s'
                  % (what, language, files_in(run.work)))
        finally:
            run.cleanup()

    # A byte-order mark before the first line is no part of it.
    run = Run(program, 'ZERULKANGenerator', init='')
    try:
        script = run.script('\ufeff' + BASE.replace('16', '32') + 'TO_GUI\n')
        run.start(['-WorkDirectory', run.work, '-UniqueName', 'a_', '-Script', script] + DIE)
        code = run.wait()
        check(code == 0 and run.stderr == '', 'a byte-order mark: exit code %r, stderr: %r' % (code, run.stderr))
        monitor = monitor_values(run.work + 'hamming.mon')
        check(monitor and monitor.get('edac_kk') == '32', 'a byte-order mark: the first line is read: %r'
              % (monitor and monitor.get('edac_kk')))
    finally:
        run.cleanup()

    # The folder's name and the file's name, joined as given.
    run = Run(program, 'ZERULKANGenerator', init='')
    try:
        script = run.script(BASE + 'TO_GUI\n')
        prefix = os.path.join(run.folder, 'out')
        run.start(['-WorkDirectory', prefix, '-UniqueName', 'a_', '-Script', script] + DIE)
        check(run.wait() == 0, 'a WorkDirectory without a separator still generates: %s' % run.stderr)
        check(in_order(['WorkDirectory "%s" does not end with a separator: the files are named "%s<name>", such as '
                        '"%shamming.mon"' % (prefix, prefix, prefix)], run.stderr),
              'the notice says how the files are named: %r' % run.stderr)
        check(os.path.exists(prefix + 'hamming.mon'), 'the files are named by concatenation: %s'
              % files_in(run.folder))
        # Without a host no RAM generator writes into a folder of that name.
        check(not os.path.exists(prefix), 'no folder %s is made: %s' % (prefix, files_in(run.folder)))

        # The separator is looked for once the variables are expanded.
        folder = os.path.join(run.folder, 'expanded') + '/'
        for written in ('${D}', '%D%'):
            run.start(['-WorkDirectory', written, '-UniqueName', 'a_', '-Script', script] + DIE, env={'D': folder})
            code = run.wait()
            check(code == 0 and 'separator' not in run.stderr, '%s: exit code %r, no notice: %r'
                  % (written, code, run.stderr))
            check(os.path.exists(folder + 'hamming.mon'), '%s: the files are in %s: %s'
                  % (written, folder, files_in(folder)))
            shutil.rmtree(folder)
    finally:
        run.cleanup()


def file_texts(folder):
    """Every file's bytes, by name."""
    texts = {}
    for name in files_in(folder):
        with open(os.path.join(folder, name), 'rb') as f:
            texts[name] = f.read()
    return texts


def number_options_read_one_way(program, peer_script, shots):
    # A number option is read once, whole: written with zeros or a sign
    # before it, it is the number every reader sees, the depth rule that
    # compares the family as text and the page that shows family 26's RAM
    # type among them. 16 bits by 60000 words fit family 26's die only when
    # its rule takes the family: otherwise a warning names 57809 words.
    # (as written, the plain number, lines after BASE)
    cases = [
        ('026', '26', ''),
        ('+26', '26', 'SET URAM = 1\n'),
        ('0027', '27', ''),
    ]
    for written, plain, lines in cases:
        run = Run(program, 'ZERULKANGenerator', init='')
        try:
            script = run.script(BASE.replace('1024', '60000') + lines + 'TO_GUI\n')
            results = {}
            for family in (written, plain):
                run.start(['-WorkDirectory', run.work, '-UniqueName', 'a_', '-Script', script, '-FamilyInteger',
                           family, '-Die', 'TKR050T'])
                results[family] = (run.wait(), run.stderr, file_texts(run.work),
                                   monitor_values(run.work + 'hamming.mon'))
                shutil.rmtree(run.work, ignore_errors=True)
            code, stderr, files, monitor = results[plain]
            check(code == 0 and stderr == '', '%s: exit code %r, stderr %r' % (plain, code, stderr))
            check(monitor and monitor.get('fpga_family') == plain, '%s: the monitor holds family %s: %r'
                  % (plain, plain, monitor and monitor.get('fpga_family')))
            check(results[written][:2] == (code, stderr), '%s reads as %s: exit code %r, stderr %r'
                  % (written, plain, results[written][0], results[written][1]))
            check(results[written][2] == files, '%s makes the files %s makes: %s'
                  % (written, plain, sorted(name for name in files if results[written][2].get(name) != files[name])))
        finally:
            run.cleanup()


def unreadable_script_stops_a_batch_run(program, peer_script, shots):
    run = Run(program, 'zerulkan', init='')
    try:
        folder = os.path.join(run.folder, 'folder.txt')
        os.mkdir(folder)
        locked = run.script(BASE + 'TO_GUI\n')
        os.chmod(locked, 0)
        # A line feed in the name is shown escaped: the last line names it whole.
        cases = [(os.path.join(run.folder, 'missing.txt'), 'not found'), (folder, 'is not a regular file'),
                 (os.path.join(run.folder, 'missing\nname.txt'), 'not found')]
        # Whoever may read every file reads this one too.
        if not os.access(locked, os.R_OK):
            cases.append((locked, 'cannot be read'))
        for name in ('ZERULKANGenerator', 'ZERULKANValidator'):
            os.symlink(os.path.abspath(program), os.path.join(run.folder, name))
            for path, why in cases:
                run.exe = os.path.join(run.folder, name)
                run.start(['-WorkDirectory', run.work, '-UniqueName', 'a_', '-Script', path] + DIE)
                code = run.wait()
                lines = run.stderr.strip().splitlines()
                check(code == 3, '%s, %s: exit code %r' % (name, why, code))
                check(lines[-1:] == ['script file "%s" %s, run stopped' % (path.replace('\n', '\\x0A'), why)],
                      '%s, %s: the cause is the last line: %r' % (name, why, run.stderr))
                check(not os.path.exists(run.work), '%s, %s: nothing written: %s' % (name, why, files_in(run.work)))
                check('Generation failed' not in run.stderr, '%s, %s: no generation ran' % (name, why))
    finally:
        run.cleanup()


def generator_warns_of_failed_rules(program, peer_script, shots):
    depth = 'For this die, maximum depth for this width is 32610'
    refresh = 'Refresh Period of at least 163840 needed to scrub this much data'
    # (what, script, the warnings in page order)
    cases = [
        ('a depth beyond the die', 'SET MODE = 1\nSET DAT_WIDTH = 32\nSET RAM_DEPTH = 100000\n', [depth]),
        ('a refresh below its minimum', 'SET MODE = 1\nSET DAT_WIDTH = 32\nSET RAM_DEPTH = 16384\n'
         'SET SCRUB_AMAX = 16383\nSET TMOUT_SET = 1\nSET DIV_WDTH = 1\n', [refresh]),
        ('both', 'SET MODE = 1\nSET DAT_WIDTH = 32\nSET RAM_DEPTH = 100000\nSET SCRUB_AMAX = 16383\n'
         'SET TMOUT_SET = 1\nSET DIV_WDTH = 1\n', [depth, refresh]),
        ('nothing failed', BASE, []),
    ]
    for what, text, rules in cases:
        run = Run(program, 'ZERULKANGenerator', init='')
        try:
            script = run.script(text + 'TO_GUI\n')
            run.start(['-WorkDirectory', run.work, '-UniqueName', 'a_', '-Script', script] + DIE)
            code = run.wait()
            warnings = [line for line in run.stderr.splitlines() if line.startswith('Warning: ')]
            check(warnings == ['Warning: ' + rule for rule in rules], '%s: the warnings %r' % (what, warnings))
            check(code == 0, '%s: the exit code stays 0: %r, %s' % (what, code, run.stderr))
            check(files_in(run.work) == ['a_ZERULKAN.cxf', 'a_edac_auto.v', 'a_edac_bhv_auto.v', 'hamming.mon',
                                         'hvkram.gen'], '%s: generated as before: %s' % (what, files_in(run.work)))
        finally:
            run.cleanup()


def window_names_notices_and_goes_on(program, peer_script, shots):
    run = Run(program, 'zerulkan', init='')
    try:
        script = run.script(BASE + 'SET RAM_DEPTH = 4O96\nSET DAT_WIDHT = 32\nTO_GUI\n')
        # GeneratorPhase selects Generator mode only as "Generator": in any
        # other case the window shows, and says why.
        run.start(['-WorkDirectory', run.work, '-UniqueName', 'a_', '-Script', script, '-Sript', 'x',
                   '-FamilyInteger', '5', '-Die', 'TKR050T', '-GeneratorPhase', 'generator'])
        wid = window('Zerulkan')
        check(wid is not None, 'the window appeared' + run.ended())
        if not wid:
            return
        # An internal RAM block of family 5 cannot be requested: the Progress
        # pane says so and the program goes on.
        check(ui.choose('Test', 'Do: Generate Vhdl'), 'the Test menu offered "Do: Generate Vhdl"')
        check(ui.select_tab('Generation'), 'the Generation tab was chosen')
        screenshot(shots, 'window_notices')
        check(run.process.poll() is None, 'the program keeps running')
        check(files_in(run.work) == [], 'nothing generated: %s' % files_in(run.work))
        cancel_exits_with_1(run, wid)
        stderr = run.stderr.replace(script, 'core.txt')
        check(in_order(['Option "-Sript" is read by nothing, ignored',
                        'GeneratorPhase "generator" is not "Generator", the only value that selects Generator mode: '
                        'the window is shown',
                        'core.txt, line 4: RAM_DEPTH = "4O96" is not a decimal integer, RAM_DEPTH keeps its value',
                        'core.txt, line 5: DAT_WIDHT' + UNKNOWN_KEY], stderr), 'stderr names them: %r' % stderr)

        # A script that is not there is named and skipped; the window stays.
        run.start(['-WorkDirectory', run.work, '-Script', os.path.join(run.folder, 'missing.txt')])
        wid = window('Zerulkan')
        check(wid is not None, 'the window appeared without its script' + run.ended())
        if wid:
            press(wid, 'Cancel')
            check(gone(run), 'Cancel ends the program')
        check(run.wait() == 1, 'Cancel exits with 1')
        check('script file "%s" not found, skipped' % os.path.join(run.folder, 'missing.txt') in run.stderr,
              'the missing script is named: %r' % run.stderr)
    finally:
        run.cleanup()


SCENARIOS = {f.__name__: f for f in (
    scripts_and_options_in_batch, number_options_read_one_way, unreadable_script_stops_a_batch_run,
    generator_warns_of_failed_rules, window_names_notices_and_goes_on)}


if __name__ == '__main__':
    sys.exit(run_scenarios(SCENARIOS, sys.argv))
