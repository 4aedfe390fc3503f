#!/usr/bin/env python3
"""How a failing host reaches the user of the real program, run as its own
process against the loopback test peer: in Generator and Validator mode a
run fails on exactly the exchanges whose answers it needs (exit code 3, the
exchange named on stderr) and names the others as failures whose results
stand; in host mode the first failed exchange is shown in a message box and
OK keeps the window open until every value reached the host.

    check_host_failures.py SCENARIO PROGRAM PEER_SCRIPT [SCREENSHOT_DIR]

Windows and buttons are found by title and label through the accessibility
tree (tests/support/program_run.py); run it under dbus-run-session on a
display of its own (tests/support/own_display.sh).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'support'))
from program_run import *  # noqa: E402,F401,F403
from program_run import run_scenarios  # noqa: E402
from accessible_ui import Atspi, State, has  # noqa: E402

# The peer's behaviours, and what the program says each leaves it with
# (SHORT_LIMITS: 0.3 s of silence, 0.9 s for the RAM generator).
BEHAVIOURS = {
    'fault': 'SOAP fault "refused"',
    'stall': 'no answer within 0.3 s',
    'hangup': 'connection closed without an answer',
    'garbage': 'reply not understood',
    'missing': 'reply to {op} holds no value',
    'empty': None,
}
# An empty answer is a failure only where the run asked for its own instance.
EMPTY_ANSWERS = {
    'getComponentInstanceID': 'the host knows no instance "core1" in design "top"',
    'getComponentInstanceComponentID': 'the host knows no component of instance "inst1"',
}
RESULTS_STAND = '; the run does not use this answer and its results stand'

# The exchanges of each batch mode, in the order a run makes them.
GENERATOR_OPERATIONS = [
    'init', 'getComponentInstanceID', 'getComponentInstanceVLNV', 'getComponentInstanceComponentID',
    'getComponentModelParameterIDs', 'getValueAttribute', 'getValue', 'setValue', 'hvkTGIExtinvokeGenerator',
    'getComponentVLNV', 'hvkTGIExtaddFile', 'end']
VALIDATOR_OPERATIONS = [
    'init', 'getComponentInstanceID', 'getComponentInstanceVLNV', 'getComponentInstanceComponentID',
    'getComponentModelParameterIDs', 'getValueAttribute', 'getValue', 'end']
# A run that fails on these answers stops before the component file.
BEFORE_THE_COMPONENT_FILE = {
    'init', 'getComponentInstanceID', 'getComponentInstanceComponentID', 'getComponentModelParameterIDs',
    'getValueAttribute', 'getValue', 'setValue', 'hvkTGIExtinvokeGenerator'}
# What the host holds before the run, and what a Generator run that succeeds leaves there.
HOST_BEFORE = {name: value for _, name, value in HOST_PARAMS}
HOST_AFTER_SCRIPT = {'MODE': '1', 'DAT_WIDTH': '16', 'RAM_DEPTH': '1024'}


def answer_used(operation, behaviour):
    """The rule of the user's manual ("Which failures fail a run" in
    docs/manual.md): the two VLNV reads, end and a reply to
    hvkTGIExtaddFile that cannot be parsed are not used by a run; a silence
    leaves the host gone, so every later exchange fails with it."""
    if behaviour == 'stall' and operation != 'end':
        return True
    if operation in ('getComponentVLNV', 'getComponentInstanceVLNV', 'end'):
        return False
    return not (operation == 'hvkTGIExtaddFile' and behaviour in ('garbage', 'missing'))


def batch_table(program, peer_script, generator):
    """Each operation × each behaviour: the exit code, the line naming the
    exchange, the component file, and the host's values after the run:
    unchanged unless the run succeeded (or the host was gone before it
    could be set back, which the run says)."""
    operations = GENERATOR_OPERATIONS if generator else VALIDATOR_OPERATIONS
    for operation in operations:
        for behaviour, why in BEHAVIOURS.items():
            if behaviour == 'empty':
                if operation not in EMPTY_ANSWERS:
                    continue
                why = EMPTY_ANSWERS[operation]
            why = why.format(op=operation)
            what = '%s, %s' % (behaviour, operation)
            run = Run(program, 'zerulkan' if generator else 'ZERULKANValidator', init='')
            try:
                peer = Peer(peer_script, run.folder, HOST_PARAMS, ram_generator=True,
                            options=['--%s-op' % behaviour, operation])
                args = ['-url', peer.url, '-DesignName', 'top', '-InstanceName', 'core1', '-WorkDirectory', run.work,
                        '-UniqueName', 'top_core_0_']
                if generator:
                    args = ['-GeneratorPhase', 'Generator'] + args + [
                        '-HDL', 'VHDL', '-FamilyInteger', '19', '-Die', 'TKR050T', '-Script',
                        run.script(CORE_SCRIPT)]
                run.start(args, env=SHORT_LIMITS)
                code = run.wait()
                calls = [c.split('(')[0] for c in peer.calls()]
                values = peer.values()
                fails = answer_used(operation, behaviour)
                check(code == (3 if fails else 0), '%s: exit code %r, stderr %r' % (what, code, run.stderr))
                if behaviour == 'stall' and operation == 'hvkTGIExtinvokeGenerator':
                    why = 'no answer within 0.9 s'
                line = 'Host exchange failed: %s with %s: %s%s' % (operation, peer.url, why,
                                                                  '' if fails else RESULTS_STAND)
                lines = run.stderr.splitlines()
                check(line in lines, '%s: stderr names it: %r' % (what, run.stderr))
                check('results stand' not in run.stderr or not fails, '%s: no results stand: %r' % (what, run.stderr))
                check(operation in calls, '%s: the host was asked: %s' % (what, calls))
                if behaviour == 'stall':
                    # The host counts as gone: nothing more, not even end.
                    check(calls[-1:] == [operation], '%s: nothing after the silence: %s' % (what, calls))
                elif operation != 'end':
                    check(calls[-1:] == ['end'], '%s: later exchanges went out: %s' % (what, calls))
                gone_after_push = behaviour == 'stall' and operation in (
                    'hvkTGIExtinvokeGenerator', 'getComponentVLNV', 'hvkTGIExtaddFile')
                if gone_after_push and generator:
                    check(values == HOST_AFTER_SCRIPT, '%s: host values %s' % (what, values))
                    check("The host's values this run changed could not be set back: MODE = 0, RAM_DEPTH = 256 (the "
                          'host stopped answering at %s)' % operation in lines,
                          '%s: says so, and why: %r' % (what, run.stderr))
                else:
                    expected = HOST_AFTER_SCRIPT if generator and not fails else HOST_BEFORE
                    check(values == expected, '%s: host values %s, not %s' % (what, values, expected))
                if operation in ('getValue', 'getValueAttribute') and behaviour != 'stall':
                    # Every value read failed: one line names them all, last.
                    unread = ('MODE, DAT_WIDTH, RAM_DEPTH' if operation == 'getValue' else
                              'the parameter with id "p1", the parameter with id "p2", the parameter with id "p3"')
                    check(lines[-1:] == ["The host's values of %s could not be read: nothing was pushed or written"
                                         % unread], '%s: the parameters named: %r' % (what, lines[-1:]))
                    check(len([x for x in lines if x.startswith('Host exchange failed')]) == 1,
                          '%s: the exchange named once: %r' % (what, lines))
                if fails:
                    # The last line names the run's failure, not an exchange whose results stand.
                    check(lines and not lines[-1].startswith('Host exchange failed: end'),
                          '%s: last line %r' % (what, lines[-1:]))
                if generator:
                    # A failed run takes back every file it made.
                    check(files_in(run.work) == ([] if fails else sorted(GENERATED + ['top_core_0_hvkram.vhd'])),
                          '%s: files %s' % (what, files_in(run.work)))
                    reached = operation not in BEFORE_THE_COMPONENT_FILE and not (
                        behaviour == 'stall' and operation == 'getComponentInstanceVLNV') and (
                        behaviour != 'stall' or operation in ('getComponentVLNV', 'hvkTGIExtaddFile', 'end'))
                    announced = 'hvkTGIExtaddFile' in calls
                    check(announced == (reached and not (behaviour == 'stall' and operation == 'getComponentVLNV')),
                          '%s: announcement: %s' % (what, calls))
                    if operation in BEFORE_THE_COMPONENT_FILE - {'setValue', 'hvkTGIExtinvokeGenerator'} and fails:
                        check('setValue' not in calls and 'top_core_0_edac_auto.vhd' not in files_in(run.work),
                              '%s: nothing pushed or written: %s %s' % (what, calls, files_in(run.work)))
            finally:
                run.cleanup()


def generator_fails_on_the_answers_it_needs(program, peer_script, shots):
    batch_table(program, peer_script, True)


def validator_fails_on_the_answers_it_needs(program, peer_script, shots):
    batch_table(program, peer_script, False)


def generator_failing_after_writing_puts_the_folder_back(program, peer_script, shots):
    """A Generator run that fails after its files reached the folder puts
    every file back as an earlier good run left it, by bytes, time of last
    change and mode (the RAM module the host's generator wrote too), names
    each, and ends with its failure. Into a folder that was not there it
    removes what it made, the folder too."""
    rows = [
        # (what, whether the host's generator writes its module, peer options,
        #  the last line on stderr, {work} put in; whether the component
        #  file, put in place once the RAM generator ran, was)
        ('a RAM generator that reports an error', True, ['--text', 'Error: no block of that size'],
         'RAM generator, hvkram.gen: Error: no block of that size', False),
        ('a RAM generator that writes nothing', False, ['--text', 'Done'],
         'RAM generator, hvkram.gen: reported success but wrote no {work}top_core_0_hvkram.vhd', False),
        # An empty status is no success, whether the module came or not.
        ('a RAM generator whose status is empty', True, ['--text', ''],
         "RAM generator, hvkram.gen: the host's answer was not understood", False),
        ('a RAM generator whose status is empty, no module', False, ['--text', ''],
         "RAM generator, hvkram.gen: the host's answer was not understood", False),
        ('a refused announcement of the component file', True, ['--fault-op', 'hvkTGIExtaddFile'],
         'The host was not told of the component file {work}top_core_0_ZERULKAN.cxf', True),
        # The push after the generation: the first of its three values.
        ('a refused second push', True, ['--fault-op', 'setValue@4'], None, True),
    ]
    for what, writes, options, last, component in rows:
        files = sorted(f for f in GENERATED + ['top_core_0_hvkram.vhd']
                       if component or f != 'top_core_0_ZERULKAN.cxf')
        for earlier in (True, False):
            label = '%s, %s' % (what, 'after a good run' if earlier else 'into no folder')
            run = Run(program, 'zerulkan', init='')
            try:
                args = ['-GeneratorPhase', 'Generator', '-DesignName', 'top', '-InstanceName', 'core1',
                        '-WorkDirectory', run.work, '-UniqueName', 'top_core_0_', '-HDL', 'VHDL', '-FamilyInteger',
                        '19', '-Die', 'TKR050T', '-Script']
                if earlier:
                    peer = Peer(peer_script, run.folder, HOST_PARAMS, ram_generator=True)
                    run.start(['-url', peer.url] + args + [run.script(CORE_SCRIPT)], env=SHORT_LIMITS)
                    check(run.wait() == 0, '%s: the good run: %s' % (label, run.stderr))
                    peer.calls()
                before = snapshot(run.work)
                peer = Peer(peer_script, run.folder, HOST_PARAMS, ram_generator=writes, options=options)
                run.start(['-url', peer.url] + args + [run.script(CORE_SCRIPT.replace('= 16', '= 32'))],
                          env=SHORT_LIMITS)
                code = run.wait()
                peer.calls()
                lines = run.stderr.splitlines()
                check(code == 3, '%s: exit code %r, stderr: %s' % (label, code, run.stderr))
                check(snapshot(run.work) == before, '%s: the folder as it was: %s' % (label, files_in(run.work)))
                said = sorted(line.split('"')[1][len(run.work):] for line in lines
                              if line.startswith(('Put back "', 'Removed "')))
                if earlier:
                    check(said == files and all(
                        'Put back "%s%s" as it was before the run' % (run.work, f) in lines for f in files),
                        '%s: each file named as put back: %r' % (label, run.stderr))
                else:
                    made = files if writes else [f for f in files if f != 'top_core_0_hvkram.vhd']
                    check(said == made and all(
                        'Removed "%s%s", which the run had made' % (run.work, f) in lines for f in made),
                        '%s: each file named as removed: %r' % (label, run.stderr))
                # The failure is named again after what was put back.
                if last:
                    check(lines[-1:] == [last.format(work=run.work)], '%s: last line %r' % (label, lines[-1:]))
                check(lines and lines[-1] in lines[:-1] and not lines[-1].startswith(('Put back', 'Removed')),
                      '%s: the last line repeats the failure: %r' % (label, run.stderr))
            finally:
                run.cleanup()

    # WorkDirectory ".../out3" without a separator: the files are "out3<name>"
    # beside it, and the folder "out3" is made for the generator's module;
    # the failed run removes that folder with the rest.
    run = Run(program, 'zerulkan', init='')
    try:
        peer = Peer(peer_script, run.folder, HOST_PARAMS, ram_generator=True, options=rows[0][2])
        run.start(['-GeneratorPhase', 'Generator', '-url', peer.url, '-DesignName', 'top', '-InstanceName', 'core1',
                   '-WorkDirectory', os.path.join(run.folder, 'out3'), '-UniqueName', 'u_', '-HDL', 'VHDL',
                   '-FamilyInteger', '19', '-Die', 'TKR050T', '-Script', run.script(CORE_SCRIPT)], env=SHORT_LIMITS)
        code = run.wait()
        peer.calls()
        check(code == 3, 'out3: exit code %r, stderr: %s' % (code, run.stderr))
        left = [f for f in files_in(run.folder) if f.startswith('out3')]
        check(left == [], 'out3: nothing of the run is left: %s' % left)
    finally:
        run.cleanup()


def generator_stops_when_a_start_up_read_fails_once(program, peer_script, shots):
    """Each start-up read whose first try fails stops a Generator run before
    anything is pushed or written, even when a later try would answer."""
    rows = [
        # (operation, which of its requests fails, the last line on stderr)
        ('getComponentInstanceID', '1', "The host's instance could not be looked up: nothing was pushed or written"),
        ('getComponentInstanceComponentID', '1',
         "The host's parameter list could not be read: nothing was pushed or written"),
        ('getValue', '2', "The host's values of DAT_WIDTH could not be read: nothing was pushed or written"),
    ]
    for operation, nth, last in rows:
        what = '%s, request %s' % (operation, nth)
        run = Run(program, 'zerulkan', init='')
        try:
            peer = Peer(peer_script, run.folder, HOST_PARAMS, ram_generator=True,
                        options=['--fault-op', '%s@%s' % (operation, nth)])
            run.start(['-GeneratorPhase', 'Generator', '-url', peer.url, '-DesignName', 'top', '-InstanceName',
                       'core1', '-WorkDirectory', run.work, '-UniqueName', 'top_core_0_', '-HDL', 'VHDL',
                       '-Script', run.script(CORE_SCRIPT)], env=SHORT_LIMITS)
            code = run.wait()
            calls = [c.split('(')[0] for c in peer.calls()]
            check(code == 3, '%s: exit code %r, stderr %r' % (what, code, run.stderr))
            check(run.stderr.splitlines()[-1:] == [last], '%s: the last line: %r' % (what, run.stderr))
            check('setValue' not in calls and not os.path.exists(run.work),
                  '%s: nothing pushed or written: %s %s' % (what, calls, files_in(run.work)))
        finally:
            run.cleanup()


def generator_reports_a_refused_value_once(program, peer_script, shots):
    # The failed generation sends nothing more to the host: one push, one line.
    run = Run(program, 'zerulkan', init='')
    try:
        peer = Peer(peer_script, run.folder, HOST_PARAMS, ram_generator=True, options=['--read-only', 'p2'])
        run.start(['-GeneratorPhase', 'Generator', '-url', peer.url, '-DesignName', 'top', '-InstanceName', 'core1',
                   '-WorkDirectory', run.work, '-UniqueName', 'top_core_0_', '-HDL', 'VHDL', '-Script',
                   run.script(CORE_SCRIPT)], env=SHORT_LIMITS)
        code = run.wait()
        calls = [c for c in peer.calls() if c.startswith('setValue(')]
        check(code == 3, 'exit code %r' % code)
        check(run.stderr.count('The host refused DAT_WIDTH = 16') == 1, 'named once: %r' % run.stderr)
        check('The host took MODE = 1, RAM_DEPTH = 1024' in run.stderr.splitlines(), 'what it took: %r' % run.stderr)
        # Pushed once; what the host took is then set back.
        check(calls == ['setValue(p1, 1)', 'setValue(p2, 16)', 'setValue(p3, 1024)', 'setValue(p1, 0)',
                        'setValue(p3, 256)'], 'pushed once, then set back: %s' % calls)
        check(peer.values() == HOST_BEFORE, 'the host is as it was: %s' % peer.values())
        check('The host\'s values this run changed were set back: MODE = 0, RAM_DEPTH = 256'
              in run.stderr.splitlines(), 'says so: %r' % run.stderr)
        check(run.stderr.splitlines()[-1:] == ['Generation failed: the host did not take the parameters'],
              'the last line names the failure: %r' % run.stderr)
    finally:
        run.cleanup()


def run_core_generator(run, peer, script=CORE_SCRIPT, device=('-FamilyInteger', '19', '-Die', 'TKR050T')):
    """Runs the program in Generator mode with the script (None: without
    one) against the peer, to its end: its exit code and stderr lines."""
    run.start(['-GeneratorPhase', 'Generator', '-url', peer.url, '-DesignName', 'top', '-InstanceName', 'core1',
               '-WorkDirectory', run.work, '-UniqueName', 'top_core_0_', '-HDL', 'VHDL'] + list(device) +
              (['-Script', run.script(script)] if script else []), env=SHORT_LIMITS)
    code = run.wait()
    return code, run.stderr.splitlines()


def generator_reads_the_host_values_by_kind(program, peer_script, shots):
    """Every value taken from the host, at start-up and in the read-back
    after the push, is read as a script's value is, and a parameter the
    core cannot do without must be there: anything else is named with the
    host's text and is a failed read. At start-up the run stops before
    anything is pushed or written; in the read-back before any file, the
    values it pushed set back, the cause the last line."""
    cases = [
        # (what, host parameters, peer options, lines naming it, the last line or None when the read-back
        #  named it: then the last of those lines is the run's cause, after the set-back)
        ('a depth of "2k"', [('p1', 'MODE', '0'), ('p2', 'DAT_WIDTH', '16'), ('p3', 'RAM_DEPTH', '2k')], [],
         ['The host\'s RAM_DEPTH = "2k" is not a decimal integer'],
         "The host's values of RAM_DEPTH could not be read: nothing was pushed or written"),
        ('an empty depth', [('p1', 'MODE', '0'), ('p2', 'DAT_WIDTH', '16'), ('p3', 'RAM_DEPTH', '')], [],
         ['The host\'s RAM_DEPTH = "" is not a decimal integer'],
         "The host's values of RAM_DEPTH could not be read: nothing was pushed or written"),
        ('an empty flag and choice', HOST_PARAMS + [('p4', 'TMR', ''), ('p5', 'URAM', '')],
         [], ['The host\'s TMR = "" is not true, false, 1 or 0',
              'The host\'s URAM = "" is neither an item (Large SRAM, Micro SRAM) nor an index (0, 1)'],
         "The host's values of TMR, URAM could not be read: nothing was pushed or written"),
        ('an empty mode', [('p1', 'MODE', ''), ('p2', 'DAT_WIDTH', '16'), ('p3', 'RAM_DEPTH', '256')], [],
         ['The host\'s MODE = "" is neither an item (Internal, External) nor an index (1, 0)'],
         "The host's values of MODE could not be read: nothing was pushed or written"),
        ('a depth read back empty', HOST_PARAMS, ['--empty-op', 'getValue@6'],
         ['The host\'s RAM_DEPTH = "" is not a decimal integer'], None),
    ]
    for what, params, options, named, last in cases:
        run = Run(program, 'zerulkan', init='')
        try:
            peer = Peer(peer_script, run.folder, params, ram_generator=True, options=options)
            code, lines = run_core_generator(run, peer)
            sets = [c for c in peer.calls() if c.startswith('setValue(')]
            check(code == 3, '%s: exit code %r, stderr %r' % (what, code, run.stderr))
            check(in_order(named + [last or named[-1]], run.stderr), '%s: named, then the cause: %r'
                  % (what, run.stderr))
            check(lines[-1:] == [last or named[-1]], '%s: the last line names the cause: %r' % (what, lines[-1:]))
            check('data width' not in run.stderr and 'RAM depth' not in run.stderr,
                  '%s: no width or depth nobody gave: %r' % (what, run.stderr))
            check('could not be read back' not in run.stderr, '%s: no cause but its own: %r' % (what, run.stderr))
            check(files_in(run.work) == [], '%s: nothing written: %s' % (what, files_in(run.work)))
            check(peer.values() == {n: v for _, n, v in params}, '%s: the host is as it was: %s'
                  % (what, peer.values()))
            if last:
                check(sets == [], '%s: nothing pushed: %s' % (what, sets))
            else:
                check(sets and 'were set back' in run.stderr, '%s: what it pushed was set back: %s %r'
                      % (what, sets, run.stderr))
        finally:
            run.cleanup()


def generator_counts_only_a_push_the_host_confirmed(program, peer_script, shots):
    """A push counts as done only when the host confirmed every value it
    was meant to get: a value whose answer was lost may be on the host, so
    it is named and set back with the others; a push whose own parameter
    list left out values the host listed at start-up sent too little. Each
    fails the run before any file, the cause its last line."""
    not_taken = 'Generation failed: the host did not take the parameters'
    cases = [
        # (what, peer options, lines in order before the cause)
        ('the depth taken, its answer lost', ['--lose-op', 'setValue@3'],
         ['Host exchange failed: setValue with {url}: connection closed without an answer',
          'The host did not confirm RAM_DEPTH = 1024; it may hold it now',
          'The host took MODE = 1, DAT_WIDTH = 16']),
        ('an empty list for the push', ['--empty-op', 'getComponentModelParameterIDs@2'],
         ['The host\'s parameter list left out MODE, DAT_WIDTH, RAM_DEPTH: not sent']),
        ('a name the push reads empty', ['--empty-op', 'getValueAttribute@5'],
         ['The host\'s parameter list left out DAT_WIDTH: not sent', 'The host took MODE = 1, RAM_DEPTH = 1024']),
        # A failed exchange kept the rest from the host: it is named, not the list.
        ('the first value silent', ['--stall-op', 'setValue@1'],
         ['Host exchange failed: setValue with {url}: no answer within 0.3 s',
          'The host did not confirm MODE = 1; it may hold it now',
          'DAT_WIDTH, RAM_DEPTH not sent: the host stopped answering at setValue']),
        ('the push\'s parameter list lost', ['--lose-op', 'getComponentModelParameterIDs@2'],
         ['Host exchange failed: getComponentModelParameterIDs with {url}: connection closed without an answer',
          'MODE, DAT_WIDTH, RAM_DEPTH not sent: the host\'s parameter list could not be read, as '
          'getComponentModelParameterIDs failed']),
        ('the push\'s component ID lost', ['--lose-op', 'getComponentInstanceComponentID@2'],
         ['Host exchange failed: getComponentInstanceComponentID with {url}: connection closed without an answer',
          'MODE, DAT_WIDTH, RAM_DEPTH not sent: the host\'s parameter list could not be read, as '
          'getComponentInstanceComponentID failed']),
        ('a name the push could not read', ['--fault-op', 'getValueAttribute@5'],
         ['Host exchange failed: getValueAttribute with {url}: SOAP fault "refused"',
          'DAT_WIDTH not sent: its name on the host could not be read, as getValueAttribute failed',
          'The host took MODE = 1, RAM_DEPTH = 1024']),
    ]
    for what, options, named in cases:
        run = Run(program, 'zerulkan', init='')
        try:
            peer = Peer(peer_script, run.folder, HOST_PARAMS, ram_generator=True, options=options)
            code, lines = run_core_generator(run, peer)
            check(code == 3, '%s: exit code %r, stderr %r' % (what, code, run.stderr))
            check(in_order([line.format(url=peer.url) for line in named] + [not_taken], run.stderr),
                  '%s: named: %r' % (what, run.stderr))
            check(lines[-1:] == [not_taken], '%s: the cause last: %r' % (what, lines[-1:]))
            check(('left out' in run.stderr) == any('left out' in line for line in named),
                  '%s: "left out" only where the list lacked it: %r' % (what, run.stderr))
            check(files_in(run.work) == [], '%s: nothing written: %s' % (what, files_in(run.work)))
            check(peer.values() == HOST_BEFORE, '%s: the host is as it was: %s' % (what, peer.values()))
        finally:
            run.cleanup()


def generator_checks_what_the_host_holds_after_its_push(program, peer_script, shots):
    """The read-back after the push finds what the host confirmed, compared
    by kind: a host that answers true and keeps its old value fails the run
    before any file, both values named, the cause last, and what the run
    changed is set back; "016" for 16 and "TRUE" for true are the same."""
    wide = CORE_SCRIPT.replace('= 16', '= 32')
    cases = [
        # (what, host parameters, peer options, script, lines in order (the last the cause) or [] for a good run)
        ('the width confirmed and not stored', HOST_PARAMS, ['--unstored', 'p2'], wide,
         ["The host's values this run changed were set back: MODE = 0, DAT_WIDTH = 16, RAM_DEPTH = 256",
          'The host confirmed DAT_WIDTH = 32 but holds 16']),
        ('the depth confirmed and not stored', HOST_PARAMS, ['--unstored', 'p3'], CORE_SCRIPT,
         ["The host's values this run changed were set back: MODE = 0, RAM_DEPTH = 256",
          'The host confirmed RAM_DEPTH = 1024 but holds 256']),
        # No record key: the page's testbench choice is compared as well.
        ('testbench confirmed and not stored', HOST_PARAMS + [('p4', 'testbench', '0')], ['--unstored', 'p4'],
         CORE_SCRIPT, ["The host's values this run changed were set back: MODE = 0, RAM_DEPTH = 256, testbench = 0",
                       'The host confirmed testbench = 1 but holds 0']),
        ('a width held as "016"', [('p1', 'MODE', '0'), ('p2', 'DAT_WIDTH', '016'), ('p3', 'RAM_DEPTH', '256')],
         ['--unstored', 'p2'], CORE_SCRIPT, []),
        ('a flag held as "TRUE"', HOST_PARAMS + [('p4', 'TMR', 'TRUE')], ['--unstored', 'p4'], CORE_SCRIPT, []),
    ]
    for what, params, options, script, named in cases:
        run = Run(program, 'zerulkan', init='')
        try:
            peer = Peer(peer_script, run.folder, params, ram_generator=True, options=options)
            run.start(['-GeneratorPhase', 'Generator', '-url', peer.url, '-DesignName', 'top', '-InstanceName',
                       'core1', '-WorkDirectory', run.work, '-UniqueName', 'top_core_0_', '-HDL', 'VHDL',
                       '-FamilyInteger', '19', '-Die', 'TKR050T', '-Script', run.script(script)], env=SHORT_LIMITS)
            code = run.wait()
            lines = run.stderr.splitlines()
            values = peer.values()
            if not named:
                # Nothing but the notice of the record's keys the host lacks.
                check(code == 0 and lines == [lacks(*(n for _, n, _ in params))],
                      '%s: a good run: %r %r' % (what, code, run.stderr))
                check('top_core_0_edac_auto.vhd' in files_in(run.work), '%s: the core written' % what)
                continue
            check(code == 3, '%s: exit code %r, stderr %r' % (what, code, run.stderr))
            check(in_order([named[-1]] + named, run.stderr), '%s: named, set back, named last: %r'
                  % (what, run.stderr))
            check(lines[-1:] == named[-1:], '%s: the cause last: %r' % (what, lines[-1:]))
            check(files_in(run.work) == [], '%s: nothing written: %s' % (what, files_in(run.work)))
            check(values == {n: v for _, n, v in params}, '%s: the host is as it was: %s' % (what, values))
        finally:
            run.cleanup()


def generator_sets_back_each_id_of_a_name(program, peer_script, shots):
    """Two host parameters of one name: a run that fails after its push sets
    each back to its own value."""
    run = Run(program, 'zerulkan', init='')
    try:
        params = HOST_PARAMS + [('p7', 'RAM_DEPTH', '512')]
        peer = Peer(peer_script, run.folder, params, ram_generator=True,
                    options=['--text', 'Error: no block of that size'])
        code, lines = run_core_generator(run, peer)
        sets = [c for c in peer.calls() if c.startswith('setValue(')]
        check(code == 3, 'exit code %r, stderr %r' % (code, run.stderr))
        check(sets[4:] == ['setValue(p1, 0)', 'setValue(p3, 256)', 'setValue(p7, 512)'], 'set back by id: %s' % sets)
        check(peer.values_by_id() == {pid: value for pid, _, value in params},
              'each id holds its own value again: %s' % peer.values_by_id())
        check("The host's values this run changed were set back: MODE = 0, RAM_DEPTH = 256, RAM_DEPTH = 512"
              in lines, 'says so: %r' % run.stderr)
        check(lines[-1:] == ['RAM generator, hvkram.gen: Error: no block of that size'], 'the cause last: %r'
              % lines[-1:])
    finally:
        run.cleanup()


# The core record's keys in the order of its key table, but those the run
# decides (its name, die, family and language), each with the value the
# page shows by default (the micro RAM's address pipeline as the record
# has it).
RECORD_KEYS = [
    ('MODE', '0'), ('TMR', 'false'), ('SINGLECLK', 'true'), ('USER_ENC_PIPE', '0'), ('USER_DEC_PIPE', '0'),
    ('DAT_WIDTH', '16'), ('RAM_PIPE', 'false'), ('RAM_DEPTH', '256'), ('SCRUB_ON', 'true'), ('WRBK_ON', 'true'),
    ('DIV_WDTH', '10'), ('TMOUT_SET', '1000'), ('SCRUB_AMIN', '0'), ('SCRUB_AMAX', '255'), ('TEST', 'false'),
    ('DLY_RD_A_ON', 'false'), ('URAM', '0'), ('URAM_A_PIPE', '1'), ('URAM_PORT_B', '0'), ('INIT_RAM', 'false'),
    ('STAND_ALONE', '0')]
# A host that holds every one of them, HOST_PARAMS first.
FULL_HOST = HOST_PARAMS + [('p%d' % (4 + n), name, value) for n, (name, value) in enumerate(
    (name, value) for name, value in RECORD_KEYS if name not in ('MODE', 'DAT_WIDTH', 'RAM_DEPTH'))]
TAKES_FROM_THE_PAGE = ': the core takes each from the page (0 where no page has it), as a run without a host does'


def lacks(*held):
    """The notice of a run whose host holds these record keys alone."""
    return 'The host holds no %s%s' % (', '.join(k for k, _ in RECORD_KEYS if k not in held), TAKES_FROM_THE_PAGE)


def generator_builds_the_core_from_what_the_host_holds(program, peer_script, shots):
    """Every record key the host holds makes the core; one the host never
    held takes the page's value (the script's here, 0 for a key no page
    has), as without a host, and a notice names each once. A key the host
    took in the push and the read-back does not return fails the run before
    any file, named, the cause last, and what the run changed is set back."""
    # Values the page's rules accept, none of them the page's default.
    script = CORE_SCRIPT.replace('TO_GUI', 'SET DIV_WDTH = 12\nSET TMOUT_SET = 900\nSET SCRUB_AMAX = 1000\n'
                                 'SET SCRUB_ON = true\nSET RAM_PIPE = true\nTO_GUI')
    from_the_script = {'edac_kk': '16', 'ram_depth': '1024', 'protected RAM mode': '1', 'div_width': '12',
                       'timeout_set': '900', 'scrub_Amax': '1000', 'scrub_on': '1', 'ram_pipe': '1',
                       'triple': '1', 'ram_a_pipe': '0'}
    without_width = [('p1', 'MODE', '0'), ('p3', 'RAM_DEPTH', '256')]
    cases = [
        # (what, host parameters, peer options, stderr, the monitor's values or None when the run fails)
        ('a host of three parameters', HOST_PARAMS, [], [lacks('MODE', 'DAT_WIDTH', 'RAM_DEPTH')], from_the_script),
        ('a host without the width', without_width, [], [lacks('MODE', 'RAM_DEPTH')], from_the_script),
        ('a host that holds every key', FULL_HOST, [], [], dict(from_the_script, ram_a_pipe='1')),
        ('a read-back list without MODE', FULL_HOST, ['--unlisted', 'p1@3'], ['The host holds no MODE'], None),
        ('a read-back list without the width', without_width + [('p2', 'DAT_WIDTH', '8')],
         ['--unlisted', 'p2@3'], ['The host holds no DAT_WIDTH'], None),
    ]
    for what, params, options, named, monitor in cases:
        run = Run(program, 'zerulkan', init='')
        try:
            peer = Peer(peer_script, run.folder, params, ram_generator=True, options=options)
            code, lines = run_core_generator(run, peer, script)
            values = peer.values()
            if monitor:
                check(code == 0 and lines == named, '%s: a good run: %r %r' % (what, code, run.stderr))
                made = monitor_values(run.work + 'hamming.mon') or {}
                check({k: made.get(k) for k in monitor} == monitor, '%s: the monitor: %s' % (what, made))
                continue
            check(code == 3, '%s: exit code %r, stderr %r' % (what, code, run.stderr))
            set_back = [n for n, line in enumerate(lines)
                        if line.startswith("The host's values this run changed were set back: MODE = 0, ")]
            check(set_back and named[0] in lines[:set_back[0]], '%s: named, then set back: %r' % (what, run.stderr))
            check(lines[-1:] == named, '%s: the cause last: %r' % (what, lines[-1:]))
            check(TAKES_FROM_THE_PAGE not in run.stderr, '%s: no key taken from the page: %r' % (what, run.stderr))
            check(files_in(run.work) == [], '%s: nothing written: %s' % (what, files_in(run.work)))
            check(values == {n: v for _, n, v in params}, '%s: the host is as it was: %s' % (what, values))
        finally:
            run.cleanup()


def parameters_of_one_name_keep_their_own_values(program, peer_script, shots):
    """Two host parameters of one name (DAT_WIDTH as p2 = 16 and p9 = 24): a
    run that changes nothing gives each back its own value, in a Generator
    run (both pushes) and on OK in host mode; a value the run changed goes to
    both, and each is held to it after the push."""
    params = HOST_PARAMS + [('p9', 'DAT_WIDTH', '24')]
    cases = [
        # (what, script, peer options, the exit code, the setValue calls of the first push, the last line or None)
        ('nothing changed', None, [], 0,
         ['setValue(p1, 0)', 'setValue(p2, 16)', 'setValue(p3, 256)', 'setValue(p9, 24)'], None),
        ('the width changed, one id keeps its old value',
         'SET MODE = 0\nSET DAT_WIDTH = 32\nSET RAM_DEPTH = 256\nTO_GUI\n', ['--unstored', 'p9@1'], 3,
         ['setValue(p1, 0)', 'setValue(p2, 32)', 'setValue(p3, 256)', 'setValue(p9, 32)'],
         'The host confirmed DAT_WIDTH = 32 but holds 24'),
    ]
    for what, script, options, code, pushed, last in cases:
        run = Run(program, 'zerulkan', init='')
        try:
            peer = Peer(peer_script, run.folder, params, ram_generator=True, options=options)
            ended, lines = run_core_generator(run, peer, script)
            check(ended == code, '%s: exit code %r, stderr %r' % (what, ended, run.stderr))
            sets = [c for c in peer.calls() if c.startswith('setValue(')]
            check(sets[:4] == pushed, '%s: the push: %s' % (what, sets))
            if last:
                check(lines[-1:] == [last], '%s: the cause last: %r' % (what, run.stderr))
            else:
                check(sets[4:] == pushed, '%s: the push after the generation: %s' % (what, sets))
            check(peer.values_by_id() == {pid: value for pid, _, value in params},
                  '%s: each id holds its own value: %s' % (what, peer.values_by_id()))
        finally:
            run.cleanup()

    params = HOST_MODE_PARAMS + [('p9', 'DAT_WIDTH', '24')]
    run, peer = host_mode_with(program, peer_script, params)
    try:
        wid = window('Configuring core_0 (ZERULKAN 1.0)')
        check(wid is not None, 'host mode: the window appeared' + run.ended())
        if not wid:
            return
        press(wid, 'OK')
        check(gone(run), 'host mode: OK closes the program')
        check(run.wait() == 0, 'host mode: OK exits with 0: %s' % run.stderr)
        sets = [c for c in peer.calls() if c.startswith('setValue(')]
        check(sets == ['setValue(p1, 1)', 'setValue(p2, 16)', 'setValue(p3, 1024)', 'setValue(p4, 19)',
                       'setValue(p9, 24)'], 'host mode: each id its own value: %s' % sets)
        check(peer.values_by_id() == {pid: value for pid, _, value in params},
              'host mode: each id holds its own value: %s' % peer.values_by_id())
    finally:
        run.cleanup()


def generator_forces_what_the_family_forbids(program, peer_script, shots):
    """Families 12 and 25 have no triple redundancy, and an external RAM
    block is not initialised: the page forces TMR and INIT_RAM off, and so
    do the push and the core, whether the host or a script gave them on."""
    host = [('p1', 'MODE', '0'), ('p2', 'DAT_WIDTH', '16'), ('p3', 'RAM_DEPTH', '1024'), ('p4', 'TMR', 'true'),
            ('p5', 'INIT_RAM', 'true')]
    on = 'SET MODE = 0\nSET DAT_WIDTH = 16\nSET RAM_DEPTH = 1024\nSET TMR = true\nSET INIT_RAM = true\nTO_GUI\n'
    for family in ('12', '25'):
        for script in (None, on):
            what = 'family %s, %s' % (family, 'a script' if script else 'the host')
            run = Run(program, 'zerulkan', init='')
            try:
                peer = Peer(peer_script, run.folder, host, ram_generator=True)
                code, _ = run_core_generator(run, peer, script, ('-FamilyInteger', family))
                values = peer.values()
                check(code == 0, '%s: exit code %r, stderr %r' % (what, code, run.stderr))
                made = monitor_values(run.work + 'hamming.mon') or {}
                check(made.get('triple') == '0' and made.get('init_ram') == '0', '%s: the core: %s' % (what, made))
                check(values.get('TMR') == 'false' and values.get('INIT_RAM') == 'false',
                      '%s: the host holds what the core was made from: %s' % (what, values))
            finally:
                run.cleanup()


def generator_names_its_cause_last(program, peer_script, shots):
    """A failed run sets back on the host what it changed there, and names
    that (or what could not be set back, and why) before its cause: the
    cause is the last line, whatever the set-back meets."""
    encoder = 'top_core_0_edac_auto.vhd'
    cases = [
        # (what, peer options, a folder in the encoder's place, the lines in order, the cause, the host after)
        ('the push after the generation refused', ['--read-only', 'p3@2'], False,
         ['The host refused RAM_DEPTH = 1024', 'The host took MODE = 1, DAT_WIDTH = 16', '{cause}',
          "The host's values this run changed were set back: MODE = 0, RAM_DEPTH = 256"],
         'Run failed: the host did not take the parameters after the generation', HOST_BEFORE),
        # The push after the generation and its read-back: the host
        # confirmed the width it held and stored 8 instead.
        ('the push after the generation stored otherwise', ['--stored-as', 'p2@2', '8'], False,
         ['The host confirmed DAT_WIDTH = 16 but holds 8', '{cause}',
          "The host's values this run changed were set back: MODE = 0, RAM_DEPTH = 256, DAT_WIDTH = 16"],
         'Run failed: the host did not take the parameters after the generation', HOST_BEFORE),
        # The set-back's read-back: the host confirmed the depth and kept the run's.
        ('a file refused, the set-back confirmed and not stored', ['--unstored', 'p3@2'], True,
         ['{cause}', "The host's values this run changed were set back: MODE = 0",
          'The host confirmed setting back RAM_DEPTH = 256 but may hold RAM_DEPTH = 1024 now'],
         'Generation failed: a file could not be written: "{work}%s": Is a directory' % encoder,
         dict(HOST_BEFORE, RAM_DEPTH='1024')),
        ('a file refused, the set-back refused', ['--read-only', 'p1@2', '--read-only', 'p3@2'], True,
         ['{cause}', "The host's values this run changed could not be set back: MODE = 0, RAM_DEPTH = 256 "
          '(refused by the host)'],
         'Generation failed: a file could not be written: "{work}%s": Is a directory' % encoder,
         HOST_AFTER_SCRIPT),
        ('a file refused, the set-back\'s answer lost', ['--hangup-op', 'setValue@4+'], True,
         ['{cause}', 'Host exchange failed: setValue with {url}: connection closed without an answer',
          'The host did not confirm setting back MODE = 0, RAM_DEPTH = 256; it may hold them now'],
         'Generation failed: a file could not be written: "{work}%s": Is a directory' % encoder,
         HOST_AFTER_SCRIPT),
        # The host takes the set-back and the answer is lost: it holds the old values again.
        ('a file refused, the set-back taken, its answer lost', ['--lose-op', 'setValue@4+'], True,
         ['{cause}', 'Host exchange failed: setValue with {url}: connection closed without an answer',
          'The host did not confirm setting back MODE = 0, RAM_DEPTH = 256; it may hold them now'],
         'Generation failed: a file could not be written: "{work}%s": Is a directory' % encoder, HOST_BEFORE),
        ('a file refused, the host\'s list empty at the set-back', ['--empty-op', 'getComponentModelParameterIDs@4'],
         True, ['{cause}', "The host's values this run changed could not be set back: MODE = 0, RAM_DEPTH = 256 "
                           "(no longer in the host's parameter list)"],
         'Generation failed: a file could not be written: "{work}%s": Is a directory' % encoder,
         HOST_AFTER_SCRIPT),
        ('a file refused, the set-back\'s list lost', ['--lose-op', 'getComponentModelParameterIDs@4'], True,
         ['{cause}', "The host's values this run changed could not be set back: MODE = 0, RAM_DEPTH = 256 "
                     "(the host's parameter list could not be read, as getComponentModelParameterIDs failed)"],
         'Generation failed: a file could not be written: "{work}%s": Is a directory' % encoder,
         HOST_AFTER_SCRIPT),
    ]
    for what, options, blocked, named, cause, after in cases:
        run = Run(program, 'zerulkan', init='')
        try:
            peer = Peer(peer_script, run.folder, HOST_PARAMS, ram_generator=True, options=options)
            if blocked:
                os.makedirs(run.work + encoder)
            code, lines = run_core_generator(run, peer)
            cause = cause.format(work=run.work)
            check(code == 3, '%s: exit code %r, stderr %r' % (what, code, run.stderr))
            check(in_order([line.format(url=peer.url, cause=cause) for line in named], run.stderr),
                  '%s: the cause, then the set-back: %r' % (what, run.stderr))
            check(lines[-1:] == [cause], '%s: the cause last: %r' % (what, lines[-1:]))
            check(peer.values() == after, '%s: the host after the run: %s' % (what, peer.values()))
        finally:
            run.cleanup()


def generator_with_a_ram_generator_that_writes_nothing(program, peer_script, shots):
    # The host's generator answers "Done" and writes no module.
    run = Run(program, 'zerulkan', init='')
    try:
        peer = Peer(peer_script, run.folder, HOST_PARAMS, options=['--text', 'Done'])
        run.start(['-GeneratorPhase', 'Generator', '-url', peer.url, '-DesignName', 'top', '-InstanceName', 'core1',
                   '-WorkDirectory', run.work, '-UniqueName', 'top_core_0_', '-HDL', 'VHDL', '-FamilyInteger', '19',
                   '-Die', 'TKR050T', '-Script', run.script(CORE_SCRIPT)], env=SHORT_LIMITS)
        code = run.wait()
        calls = [c.split('(')[0] for c in peer.calls()]
        check(code == 3, 'exit code %r, stderr %r' % (code, run.stderr))
        line = 'RAM generator, hvkram.gen: reported success but wrote no %stop_core_0_hvkram.vhd' % run.work
        check(line in run.stderr.splitlines(), 'stderr names the module: %r' % run.stderr)
        check('top_core_0_ZERULKAN.cxf' not in files_in(run.work), 'no component file: %s' % files_in(run.work))
        check('hvkTGIExtaddFile' not in calls, 'nothing announced: %s' % calls)
    finally:
        run.cleanup()


USER_PART = ('has a user part (before its last "@") that holds "/", "?", "#" or another "@": write them '
             'percent-encoded (%2F, %3F, %23, %40)')


def addresses_that_are_not_http(program, peer_script, shots):
    """Named before any exchange, without any user part it holds (a password
    never shows, whatever the address's form): exit 3 in a batch run; a
    well-formed http:// address in any case of its scheme, or with a user
    part, still reaches the host."""
    runs = {'Generator': Run(program, 'zerulkan', init=''), 'Validator': Run(program, 'ZERULKANValidator', init='')}
    try:
        peer = Peer(peer_script, runs['Generator'].folder, HOST_PARAMS, ram_generator=True)
        host_port = peer.url[len('http://'):]
        not_http = 'url "%s" is not an http:// address'
        cases = [
            # (address, batch mode, the line that refuses it or None, more options)
            ('https://' + host_port, 'Generator', not_http % ('https://' + host_port), []),
            ('ftp://' + host_port, 'Generator', not_http % ('ftp://' + host_port), []),
            (host_port.rstrip('/'), 'Generator', not_http % host_port.rstrip('/'), []),
            ('https://' + host_port, 'Validator', not_http % ('https://' + host_port), []),
            ('HTTP://' + host_port, 'Validator', None, []),
            ('user:secret@127.0.0.1:1', 'Generator', not_http % '127.0.0.1:1', []),
            ('http://user:se#cret@127.0.0.1:1/', 'Generator', 'url "http://127.0.0.1:1/" ' + USER_PART, []),
            ('http://user:se/cret@127.0.0.1:1/', 'Validator', 'url "http://127.0.0.1:1/" ' + USER_PART, []),
            ('http://user:se?cret@127.0.0.1:1/', 'Validator', 'url "http://127.0.0.1:1/" ' + USER_PART, []),
            ('http://user:se@cret@' + host_port, 'Validator', 'url "http://%s" %s' % (host_port, USER_PART), []),
            # Given twice, the notice names the address it uses, without its password.
            ('http://user:secret@' + host_port, 'Validator', None, ['-url', 'http://other:secret@127.0.0.1:1/']),
        ]
        for url, mode, refusal, more in cases:
            what = '%s in %s mode' % (url, mode)
            run = runs[mode]
            args = ['-url', url, '-DesignName', 'top', '-InstanceName', 'core1', '-WorkDirectory', run.work,
                    '-UniqueName', 'top_core_0_'] + more
            if mode == 'Generator':
                args = ['-GeneratorPhase', 'Generator'] + args + ['-Script', run.script(CORE_SCRIPT)]
            run.start(args, env=SHORT_LIMITS)
            code = run.wait()
            check(code == (3 if refusal else 0), '%s: exit code %r, stderr %r' % (what, code, run.stderr))
            lines = run.stderr.splitlines()
            check('secret' not in run.stderr and 'cret' not in run.stderr, '%s: no password shown: %r'
                  % (what, run.stderr))
            if refusal:
                check(lines[:1] == [refusal], '%s: named first: %r' % (what, run.stderr))
                check('Host exchange failed' not in run.stderr, '%s: no exchange named: %r' % (what, run.stderr))
                # Nothing was sent: the run ends with the address, not a host that did not answer.
                check(lines[-1:] == [refusal + ': nothing was pushed or written'], '%s: the last line names it: %r'
                      % (what, run.stderr))
            elif more:
                check(lines == ['Option "-url" is given 2 times: the first value, "http://%s", is used' % host_port],
                      '%s: the notice: %r' % (what, run.stderr))
            else:
                check(run.stderr.strip() == '', '%s: nothing on stderr: %r' % (what, run.stderr))
        calls = [c.split('(')[0] for c in peer.calls()]
        validation = ['init', 'getComponentInstanceID', 'getComponentInstanceVLNV', 'getComponentInstanceID',
                      'getComponentInstanceComponentID', 'getComponentModelParameterIDs', 'getValueAttribute',
                      'getValue', 'getValueAttribute', 'getValue', 'getValueAttribute', 'getValue', 'end']
        check(calls == validation + validation, 'only the http:// addresses reached the host: %s' % calls)
    finally:
        for run in runs.values():
            run.cleanup()


def box_text(box):
    """The message of a report box: its labels' texts."""
    return '\n'.join(a.get_name() for a in descendants_of(box) if a.get_role_name() == 'label')


def descendants_of(accessible):
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is not None:
            yield child
            yield from descendants_of(child)


def host_mode(program, peer_script, options, extra=()):
    run = Run(program, 'zerulkan', init='')
    peer = Peer(peer_script, run.folder, [('p1', 'MODE', '1'), ('p2', 'DAT_WIDTH', '16'), ('p3', 'RAM_DEPTH', '1024'),
                                          ('p4', 'FAMILY', '19')], ram_generator=True, options=options)
    run.start(['-url', peer.url, '-DesignName', 'top', '-InstanceName', 'core1', '-WorkDirectory', run.work,
               '-UniqueName', 'top_core_0_', '-FamilyInteger', '19', '-Die', 'TKR050T'] + list(extra),
              env=SHORT_LIMITS)
    return run, peer


def answer_box(text, shots, shot):
    """Waits for the message box with this text, looks at it and closes it
    with its OK; whether it came."""
    box = window('ZERULKAN')
    check(box is not None, 'a box appeared for %r' % text)
    if not box:
        return False
    shown = until(lambda: text in box_text(box), 30)
    check(shown, 'the box says %r: %r' % (text, box_text(box)))
    screenshot(shots, shot)
    press(box, 'OK')
    # Another box may follow under the same title.
    check(until(lambda: not any(text in box_text(w) for w in ui.shown_windows('ZERULKAN'))), 'the box closes')
    return True


def host_mode_stall_at_start_up(program, peer_script, shots):
    run, peer = host_mode(program, peer_script, ['--stall-op', 'init'])
    try:
        wid = window('Configuring core_0 (ZERULKAN )')
        check(wid is not None, 'the host-mode window appeared' + run.ended())
        if not wid:
            return
        answer_box('Host exchange failed: init with %s: no answer within 0.3 s' % peer.url, shots,
                   'host_failure_at_start_up')
        check(run.process.poll() is None, 'the program keeps running')
        cancel_exits_with_1(run, wid)
    finally:
        run.cleanup()


def host_mode_ok_against_a_refusing_host(program, peer_script, shots):
    run, peer = host_mode(program, peer_script, ['--read-only', 'p2'])
    try:
        wid = window('Configuring core_0 (ZERULKAN 1.0)')
        check(wid is not None, 'the host-mode window appeared' + run.ended())
        if not wid:
            return
        press(wid, 'OK')
        answer_box('The host did not take the configuration:\nThe host refused DAT_WIDTH = 16', shots,
                   'host_refused_a_value')
        check(run.process.poll() is None and visible('Configuring core_0 (ZERULKAN 1.0)'), 'the window stays open')
        cancel_exits_with_1(run, wid)
        calls = peer.calls()
        check('setValue(p2, 16)' in calls, 'OK pushed: %s' % calls)
    finally:
        run.cleanup()


def host_mode_ok_against_a_healthy_host(program, peer_script, shots):
    run, peer = host_mode(program, peer_script, [])
    try:
        wid = window('Configuring core_0 (ZERULKAN 1.0)')
        check(wid is not None, 'the host-mode window appeared' + run.ended())
        if not wid:
            return
        screenshot(shots, 'host_mode_healthy')
        press(wid, 'OK')
        check(gone(run), 'OK closes the program')
        code = run.wait()
        check(code == 0, 'OK exits with 0: %r %s' % (code, run.stderr))
        check(run.stderr.strip() == '', 'nothing on stderr: %r' % run.stderr)
        calls = peer.calls()
        check(calls[-1:] and calls[-1].startswith('end('), 'end last: %s' % calls[-1:])
    finally:
        run.cleanup()


def host_mode_check_with_a_silent_generator(program, peer_script, shots):
    run, peer = host_mode(program, peer_script, ['--stall-op', 'hvkTGIExtinvokeGenerator'])
    try:
        wid = window('Configuring core_0 (ZERULKAN 1.0)')
        check(wid is not None, 'the host-mode window appeared' + run.ended())
        if not wid:
            return
        press(wid, 'Check Configuration')
        # One report: the exchange that failed below its message.
        answer_box("The host did not answer, so the RAM block's \navailability could not be checked.\n\n"
                   "Host exchange failed: hvkTGIExtinvokeGenerator with %s: no answer within 0.9 s" % peer.url,
                   shots, 'host_silent_generator_report')
        cancel_exits_with_1(run, wid)
    finally:
        run.cleanup()


def host_mode_with_an_address_that_is_not_http(program, peer_script, shots):
    run = Run(program, 'zerulkan', init='')
    try:
        peer = Peer(peer_script, run.folder, HOST_PARAMS)
        # The box names it without the password.
        url = 'ftp://user:se#cret@' + peer.url[len('http://'):]
        run.start(['-url', url, '-DesignName', 'top', '-InstanceName', 'core1', '-WorkDirectory', run.work,
                   '-UniqueName', 'top_core_0_'], env=SHORT_LIMITS)
        wid = window('Configuring core_0 (ZERULKAN )')
        check(wid is not None, 'the host-mode window appeared' + run.ended())
        if not wid:
            return
        answer_box('url "ftp%s" is not an http:// address' % peer.url[len('http'):], shots, 'host_address_not_http')
        cancel_exits_with_1(run, wid)
        check('cret' not in run.stderr, 'no password on stderr: %r' % run.stderr)
        check(peer.calls() == [], 'nothing reached the host')
    finally:
        run.cleanup()


def check_configuration_without_a_host(program, peer_script, shots):
    # An internal RAM block, valid by the page's rules: only a host can say
    # whether the die can hold it.
    run = Run(program, 'zerulkan', init='')
    try:
        script = run.script('SET MODE = 1\nSET DAT_WIDTH = 32\nSET RAM_DEPTH = 4096\nTO_GUI\n')
        run.start(['-WorkDirectory', run.work, '-UniqueName', 'top_core_0_', '-FamilyInteger', '19', '-Die',
                   'TKR050T', '-Script', script])
        wid = window('Zerulkan')
        check(wid is not None, 'the window appeared' + run.ended())
        if not wid:
            return
        press(wid, 'Check Configuration')
        answer_box("The RAM block's availability can only be \nchecked with a host.", shots,
                   'check_without_a_host')
        cancel_exits_with_1(run, wid)
    finally:
        run.cleanup()


# A page the rules accept with an external RAM block, so that OK pushes
# without asking the RAM generator.
EXTERNAL_SCRIPT = 'SET MODE = 0\nSET DAT_WIDTH = 16\nTO_GUI\n'


def host_mode_with(program, peer_script, params, options=(), extra=(), env=None, script=None, instance='core1',
                   ram_generator=True):
    """Host mode against the peer holding these parameters (and the script's
    values, when there is one); the run and the peer. "{folder}" in the
    peer's options is the run's folder."""
    run = Run(program, 'zerulkan', init='')
    peer = Peer(peer_script, run.folder, params, ram_generator=ram_generator,
                options=[option.format(folder=run.folder) for option in options])
    if script is not None:
        extra = ['-Script', run.script(script)] + list(extra)
    run.start(['-url', peer.url, '-DesignName', 'top', '-InstanceName', instance, '-WorkDirectory', run.work,
               '-UniqueName', 'top_core_0_', '-FamilyInteger', '19', '-Die', 'TKR050T'] + list(extra),
              env=env or SHORT_LIMITS)
    return run, peer


HOST_MODE_PARAMS = [('p1', 'MODE', '1'), ('p2', 'DAT_WIDTH', '16'), ('p3', 'RAM_DEPTH', '1024'),
                    ('p4', 'FAMILY', '19')]


def host_mode_failed_read_keeps_the_host_values(program, peer_script, shots):
    """Every getValue of the start-up faults: the box names the parameters;
    OK sends only what the script changed, so the host keeps its depth, and
    reads back what it sent."""
    faults = [option for n in range(1, len(HOST_MODE_PARAMS) + 1) for option in ('--fault-op', 'getValue@%d' % n)]
    run, peer = host_mode_with(program, peer_script, HOST_MODE_PARAMS, faults, script=EXTERNAL_SCRIPT)
    try:
        wid = window('Configuring core_0 (ZERULKAN 1.0)')
        check(wid is not None, 'the host-mode window appeared' + run.ended())
        if not wid:
            return
        answer_box("The host's values of MODE, DAT_WIDTH, RAM_DEPTH, FAMILY could not be read; the page shows "
                   "defaults for them, and OK sends only what you change.", shots, 'host_failed_read_box')
        press(wid, 'OK')
        check(gone(run), 'OK closes the program')
        check(run.wait() == 0, 'OK exits with 0: %s' % run.stderr)
        values = peer.values()
        check(values == {'MODE': '0', 'DAT_WIDTH': '16', 'RAM_DEPTH': '1024', 'FAMILY': '19'},
              'only what the script set reached the host: %s' % values)
    finally:
        run.cleanup()


def host_mode_unknown_instance_cannot_end_with_0(program, peer_script, shots):
    run, peer = host_mode_with(program, peer_script, HOST_MODE_PARAMS, instance='nobody', script=EXTERNAL_SCRIPT)
    try:
        wid = window('Configuring core_0 (ZERULKAN )')
        check(wid is not None, 'the host-mode window appeared' + run.ended())
        if not wid:
            return
        answer_box("The host's parameter list could not be read; the page shows defaults, and OK sends only "
                   "what you change.\nHost exchange failed: getComponentInstanceID with %s: the host knows no "
                   'instance "nobody" in design "top"' % peer.url, shots, 'host_unknown_instance_box')
        press(wid, 'OK')
        answer_box('The host did not take the configuration:', shots, 'host_unknown_instance_ok')
        check(run.process.poll() is None, 'OK does not end the program')
        cancel_exits_with_1(run, wid)
        check(peer.values() == {n: v for _, n, v in HOST_MODE_PARAMS}, 'the host is as it was')
    finally:
        run.cleanup()


def host_mode_every_end_sets_back(program, peer_script, shots):
    """Host mode: the host does not confirm every value of OK's push (it
    refuses RAM_DEPTH, or takes it and loses its answer): the box names
    what it refused, did not confirm and took. Every end but a confirmed
    push (Cancel, a discarded configuration) then sets back what the run
    changed, the value whose answer was lost too; what could not be set
    back is named in a box and on stderr."""
    script = 'SET MODE = 0\nSET DAT_WIDTH = 32\nSET RAM_DEPTH = 2048\nTO_GUI\n'
    refused = 'The host did not take the configuration:\nThe host refused RAM_DEPTH = 2048\n'
    took = 'The host took MODE = 0, DAT_WIDTH = 32'
    before = {n: v for _, n, v in HOST_MODE_PARAMS}
    cases = [
        # (what, peer options, OK's box, how the run ends, the box after it or None, exit code, host after)
        ('refused, then Cancel', ['--read-only', 'p3'], refused + took, 'Cancel', None, 1, before),
        ('refused, then discarded', ['--read-only', 'p3'], refused + took, 'discard', None, 0, before),
        ('an answer lost, then Cancel', ['--lose-op', 'setValue@3'],
         'The host did not take the configuration:\nHost exchange failed: setValue with {url}: connection closed '
         'without an answer\nThe host did not confirm RAM_DEPTH = 2048; it may hold it now\n' + took, 'Cancel', None,
         1, before),
        # Confirmed and not kept: the read-back after OK finds it.
        ('confirmed and not kept, then Cancel', ['--unstored', 'p2'],
         'The host did not take the configuration:\nThe host confirmed DAT_WIDTH = 32 but holds 16', 'Cancel', None,
         1, before),
        ('refused, then Cancel refused', ['--read-only', 'p3', '--read-only', 'p1@2'], refused + took, 'Cancel',
         "The host's values this run changed could not be set back: MODE = 1 (refused by the host)", 1,
         dict(before, MODE='0')),
    ]
    for what, options, ok_box, end, end_box, code, after in cases:
        run, peer = host_mode_with(program, peer_script, HOST_MODE_PARAMS, options, script=script)
        try:
            wid = window('Configuring core_0 (ZERULKAN 1.0)')
            check(wid is not None, '%s: the host-mode window appeared%s' % (what, run.ended()))
            if not wid:
                continue
            press(wid, 'OK')
            answer_box(ok_box.format(url=peer.url), shots, 'host_push_not_confirmed')
            if end == 'discard':
                # A configuration the page refuses: OK asks, Yes discards it.
                width = ui.after_prompt(wid, 'Width (bits) :', 'text')
                check(width is not None and ui.type_into(width, 'ctrl+a', 'BackSpace'), '%s: Width emptied' % what)
                press(wid, 'OK')
                question = window('ZERULKAN')
                check(question is not None, '%s: OK asks whether to discard' % what)
                if question:
                    press(question, 'Yes')
            else:
                press(wid, 'Cancel')
            if end_box:
                answer_box(end_box, shots, 'host_not_set_back')
            check(gone(run), '%s: the program ends' % what)
            check(run.wait() == code, '%s: exit code %r, not %r' % (what, run.process.returncode, code))
            lines = run.stderr.splitlines()
            check(lines == ([end_box] if end_box else []), '%s: stderr %r' % (what, run.stderr))
            check(peer.values() == after, '%s: the host after the run: %s' % (what, peer.values()))
        finally:
            run.cleanup()


def host_mode_sends_what_was_set(program, peer_script, shots):
    """Values the host gave that are not their kind's are sent only when
    set: by a script (TO_GUI) or on the page, even to what the page showed
    for them; the others stay as the host holds them."""
    params = HOST_MODE_PARAMS + [('p5', 'TMR', 'maybe'), ('p6', 'TEST', 'x'), ('p7', 'RAM_PIPE', 'y')]
    script = 'SET MODE = 0\nSET DAT_WIDTH = 16\nSET RAM_DEPTH = 1024\nSET TMR = false\nTO_GUI\n'
    run, peer = host_mode_with(program, peer_script, params, script=script)
    try:
        wid = window('Configuring core_0 (ZERULKAN 1.0)')
        check(wid is not None, 'the host-mode window appeared' + run.ended())
        if not wid:
            return
        answer_box("The host's values of TMR, TEST, RAM_PIPE could not be read", shots, 'host_values_not_read')
        # On and off again: the page shows what it showed, and the user set it.
        test = ui.wait_for('check box', 'Create error injection test port', wid, 10)
        check(test is not None, 'the test-port box is there')
        if test is None:
            return
        ui.click(test)
        check(until(lambda: has(test, State.CHECKED), 10), 'a click checked the test-port box')
        check(until(lambda: has(test, State.FOCUSED), 10), 'the test-port box has the keyboard')
        xdotool('key', 'space')
        check(until(lambda: not has(test, State.CHECKED), 10), 'a space cleared it')
        press(wid, 'OK')
        check(gone(run), 'OK closes the program')
        check(run.wait() == 0, 'OK exits with 0: %s' % run.stderr)
        values = peer.values()
        check(values == dict({n: v for _, n, v in params}, MODE='0', TMR='false', TEST='false'),
              'what was set reached the host, the rest stays: %s' % values)
    finally:
        run.cleanup()


def host_mode_flag_one_stays_one(program, peer_script, shots):
    """A flag the host writes as 1 shows checked and goes back as 1; values
    that are not their kind's (an empty one too) are named in the start-up
    box, shown as defaults and not sent."""
    params = HOST_MODE_PARAMS + [('p5', 'TMR', '1'), ('p6', 'INIT_RAM', 'maybe'), ('p7', 'RAM_PIPE', ''),
                                 ('p8', 'DIV_WDTH', '2k')]
    run, peer = host_mode_with(program, peer_script, params)
    try:
        wid = window('Configuring core_0 (ZERULKAN 1.0)')
        check(wid is not None, 'the host-mode window appeared' + run.ended())
        if not wid:
            return
        answer_box('The host\'s INIT_RAM = "maybe" is not true, false, 1 or 0\n'
                   'The host\'s RAM_PIPE = "" is not true, false, 1 or 0\n'
                   'The host\'s DIV_WDTH = "2k" is not a decimal integer\n'
                   'The host\'s values of INIT_RAM, RAM_PIPE, DIV_WDTH could not be read; the page shows defaults '
                   'for them, and OK sends only what you change.', shots, 'host_flag_not_a_flag')
        tmr = ui.wait_for('check box', 'Use Triple Redundancy', wid, 10)
        check(tmr is not None and has(tmr, State.CHECKED), 'the host\'s TMR "1" shows checked')
        screenshot(shots, 'host_flag_one')
        press(wid, 'OK')
        check(gone(run), 'OK closes the program')
        check(run.wait() == 0, 'OK exits with 0: %s' % run.stderr)
        values = peer.values()
        check(values.get('TMR') == '1' and values.get('INIT_RAM') == 'maybe' and values.get('RAM_PIPE') == '' and
              values.get('DIV_WDTH') == '2k', 'the host\'s values stay: %s' % values)
    finally:
        run.cleanup()


def host_mode_shows_the_wait_for_a_slow_generator(program, peer_script, shots):
    """While the RAM generator is silent the window says what it waits for; a
    Cancel clicked then is not acted on afterwards."""
    run, peer = host_mode_with(program, peer_script, HOST_MODE_PARAMS, ['--stall-op', 'hvkTGIExtinvokeGenerator'],
                               env={'ZERULKAN_TEST_TGI_LIMITS_MS': '1000,3000,6000'})
    try:
        wid = window('Configuring core_0 (ZERULKAN 1.0)')
        check(wid is not None, 'the host-mode window appeared' + run.ended())
        if not wid:
            return
        cancel = ui.find('push button', 'Cancel', wid)
        check(cancel is not None, 'the Cancel button is there')
        if cancel is None:
            return
        cancel_at = ui.geometry(cancel)
        press(wid, 'Check Configuration')
        # The program is busy: the display, not the program, is asked.
        shown = until(lambda: xdotool('search', '--onlyvisible', '--name', '^Waiting for the host$').strip(), 10)
        check(shown, 'a window says the program waits')
        screenshot(shots, 'host_waits_for_the_generator')
        x, y, w, h = cancel_at
        xdotool('mousemove', '--sync', x + w // 2, y + h // 2, 'click', 1)
        answer_box("The host did not answer, so the RAM block's", shots, 'host_wait_over')
        check(run.process.poll() is None, 'the Cancel clicked during the wait was not acted on')
        check(not xdotool('search', '--onlyvisible', '--name', '^Waiting for the host$').strip(),
              'the wait window is gone')
        cancel_exits_with_1(run, wid)
    finally:
        run.cleanup()


def host_mode_waits_in_a_window_from_the_first_exchange(program, peer_script, shots):
    """Host mode shows its wait from the first exchange on: a start-up read
    that stalls (init, the instance's ID, the values) shows the window
    "Waiting for the host" while it waits, and the main window only after."""
    for operation in ('init', 'getComponentInstanceID', 'getValue'):
        run, peer = host_mode_with(program, peer_script, HOST_MODE_PARAMS, ['--stall-op', operation],
                                   env={'ZERULKAN_TEST_TGI_LIMITS_MS': '1000,3000,9000'})
        try:
            # The program is busy: the display, not the program, is asked,
            # once the host holds the request it will not answer.
            def shown(title):
                return bool(xdotool('search', '--onlyvisible', '--name', title).strip())

            def stalled():
                return os.path.exists(peer.log) and ('op=%s\t' % operation) in read(peer.log)

            check(until(lambda: stalled() and shown('^Waiting for the host$') and not shown('^Configuring'), 10),
                  '%s: a window says the program waits, the main window not yet' % operation)
            screenshot(shots, 'host_waits_for_%s' % operation)
            wid = window('Configuring core_0 (ZERULKAN 1.0)' if operation == 'getValue' else
                         'Configuring core_0 (ZERULKAN )')
            check(wid is not None, '%s: the host-mode window appeared%s' % (operation, run.ended()))
            if not wid:
                continue
            answer_box('Host exchange failed: %s with %s: no answer within 3 s' % (operation, peer.url), shots,
                       'host_waited_for_%s' % operation)
            check(not xdotool('search', '--onlyvisible', '--name', '^Waiting for the host$').strip(),
                  '%s: the wait window is gone' % operation)
            cancel_exits_with_1(run, wid)
        finally:
            run.cleanup()


def host_mode_takes_no_input_before_the_host_values(program, peer_script, shots):
    """While the start-up waits for the host's values one window says so and
    the main window is not up: it would show its own texts, not the host's.
    A click where its Cancel comes and typing where its Width comes are not
    acted on: the window comes up with the host's values, and OK sends them."""
    # Where the window's Cancel and Width come, from a start that does not wait.
    run, peer = host_mode_with(program, peer_script, HOST_MODE_PARAMS)
    try:
        wid = window('Configuring core_0 (ZERULKAN 1.0)')
        check(wid is not None, 'the host-mode window appeared' + run.ended())
        if not wid:
            return
        cancel = ui.wait_for('push button', 'Cancel', wid)
        width = ui.after_prompt(wid, 'Width (bits) :', 'text')
        check(cancel is not None and width is not None, 'Cancel and Width are there')
        if cancel is None or width is None:
            return
        places = [ui.geometry(cancel), ui.geometry(width)]
        cancel_exits_with_1(run, wid)
    finally:
        run.cleanup()

    run, peer = host_mode_with(program, peer_script, HOST_MODE_PARAMS,
                               ['--hold-op', 'getValue@1', '--release', '{folder}/release'],
                               env={'ZERULKAN_TEST_TGI_LIMITS_MS': '1000,30000,30000'})
    try:
        # The program is busy: the display, not the program, is asked.
        def shown(title):
            return xdotool('search', '--onlyvisible', '--name', title).split()

        check(until(lambda: peer.asked('getValue') and shown('^Waiting for the host$'), 30),
              'the held read shows its wait' + run.ended())
        check(len(shown('^Waiting for the host$')) == 1, 'one wait window: %s' % shown('^Waiting for the host$'))
        check(not shown('^Configuring'), 'the main window is not up before the host\'s values')
        screenshot(shots, 'host_mode_waits_for_its_values')
        for x, y, w, h in places:
            xdotool('mousemove', '--sync', x + w // 2, y + h // 2, 'click', '1')
        xdotool('key', 'ctrl+a', '4', '0', 'Tab')
        write(os.path.join(run.folder, 'release'), '')
        wid = window('Configuring core_0 (ZERULKAN 1.0)')
        check(wid is not None and run.process.poll() is None, 'the click was not acted on' + run.ended())
        if not wid:
            return
        width = ui.after_prompt(wid, 'Width (bits) :', 'text')
        check(width is not None and Atspi.Text.get_text(width, 0, -1) == '16',
              'Width shows the host\'s 16: %r' % (width and Atspi.Text.get_text(width, 0, -1)))
        press(wid, 'OK')
        check(gone(run), 'OK closes the program')
        check(run.wait() == 0, 'OK exits with 0: %s' % run.stderr)
        values = peer.values()
        check(values == {n: v for _, n, v in HOST_MODE_PARAMS}, 'the host keeps its values: %s' % values)
    finally:
        run.cleanup()


def batch_start_up_that_waits_says_so(program, peer_script, shots):
    """Before any window, a slow init is announced on stderr."""
    run = Run(program, 'ZERULKANValidator', init='')
    try:
        peer = Peer(peer_script, run.folder, HOST_PARAMS, options=['--stall-op', 'init'])
        run.start(['-url', peer.url, '-DesignName', 'top', '-InstanceName', 'core1'],
                  env={'ZERULKAN_TEST_TGI_LIMITS_MS': '1000,2500,6000'})
        code = run.wait()
        lines = run.stderr.splitlines()
        check(code == 3, 'exit code %r' % code)
        check('Waiting for the host to answer init at %s (at most 3 s)…' % peer.url in lines,
              'the wait is announced: %r' % run.stderr)
        check(lines[-1:] == ['The host did not open the conversation (init): nothing was pushed or written'],
              'the last line names the failure: %r' % lines[-1:])
    finally:
        run.cleanup()


def check_configuration_says_what_the_generator_said(program, peer_script, shots):
    cases = [
        # (peer options, whether the peer writes the module, the report's text)
        (['--text', 'Done'], False,
         "The host's RAM generator did not build the \nRAM block.\n\nRAM generator, drc/hvkram.gen: reported success "
         "but wrote no {work}drc/hvkram.v"),
        (['--fault-op', 'hvkTGIExtinvokeGenerator'], True,
         'The host answered with a fault, so the RAM \nblock\'s availability could not be checked.\n\n'
         'Host exchange failed: hvkTGIExtinvokeGenerator with {url}: SOAP fault "refused"'),
        (['--text', 'Error: no block of that size'], True,
         "The host's RAM generator did not build the \nRAM block.\n\n"
         'RAM generator, drc/hvkram.gen: Error: no block of that size'),
        # A reply that does not read as the answer is no silence.
        (['--garbage-op', 'hvkTGIExtinvokeGenerator'], True,
         "The host's answer was not understood, so the \nRAM block's availability could not be checked.\n\n"
         'Host exchange failed: hvkTGIExtinvokeGenerator with {url}: reply not understood'),
        (['--missing-op', 'hvkTGIExtinvokeGenerator'], True,
         "The host's answer was not understood, so the \nRAM block's availability could not be checked.\n\n"
         'Host exchange failed: hvkTGIExtinvokeGenerator with {url}: reply to hvkTGIExtinvokeGenerator holds no value'),
        (['--text', 'Warning: depth reduced'], True,
         "The host's RAM generator did not build the \nRAM block.\n\nRAM generator, drc/hvkram.gen: Warning: "
         'depth reduced'),
        # A status that says nothing is no success, though the module came.
        (['--text', ''], True,
         "The host's answer was not understood, so the \nRAM block's availability could not be checked.\n\n"
         'Host exchange failed: hvkTGIExtinvokeGenerator with {url}: reply to hvkTGIExtinvokeGenerator holds an '
         'empty status'),
    ]
    for options, writes, text in cases:
        run, peer = host_mode_with(program, peer_script, HOST_MODE_PARAMS, options, ram_generator=writes)
        try:
            wid = window('Configuring core_0 (ZERULKAN 1.0)')
            check(wid is not None, 'the host-mode window appeared' + run.ended())
            if not wid:
                return
            press(wid, 'Check Configuration')
            shot = (options[-1].split(':')[0].split() or ['empty'])[0]
            answer_box(text.format(url=peer.url, work=run.work), shots, 'check_report_%s' % shot)
            cancel_exits_with_1(run, wid)
        finally:
            run.cleanup()


def check_configuration_report_taller_than_the_screen(program, peer_script, shots):
    """A RAM-generator reply of 40 lines under "Check Configuration", on a
    1024x600 screen: the report box lies inside the screen with its OK
    button, and its text, which scrolls, holds every line."""
    reply = 'Error: no block of that size' + ''.join('\nline %d of the reply' % i for i in range(2, 41))
    run, peer = host_mode_with(program, peer_script, HOST_MODE_PARAMS, ['--text', reply])
    try:
        wid = window('Configuring core_0 (ZERULKAN 1.0)')
        check(wid is not None, 'the host-mode window appeared' + run.ended())
        if not wid:
            return
        press(wid, 'Check Configuration')
        box = window('ZERULKAN')
        check(box is not None, 'the report box appeared')
        if not box:
            return
        check(until(lambda: 'line 40 of the reply' in box_text(box), 30), 'the box holds the last line: %r'
              % box_text(box))
        width, height = (int(v) for v in xdotool('getdisplaygeometry').split())

        def on_screen(acc):
            x, y, w, h = geometry(acc)
            return x >= 0 and y >= 0 and x + w <= width and y + h <= height

        check(until(lambda: on_screen(box), 10), 'the box %r lies inside the screen' % (geometry(box),))
        ok = ui.wait_for('push button', 'OK', box, 10)
        check(ok and on_screen(ok), 'its OK button %r lies on the screen' % (ok and geometry(ok),))
        screenshot(shots, 'tall_report_on_a_small_screen')
        press(box, 'OK')
        check(ui.gone('ZERULKAN'), 'OK closes the box')
        cancel_exits_with_1(run, wid)
    finally:
        run.cleanup()


SCENARIOS = {f.__name__: f for f in (
    generator_fails_on_the_answers_it_needs, validator_fails_on_the_answers_it_needs,
    generator_reports_a_refused_value_once, generator_with_a_ram_generator_that_writes_nothing,
    generator_failing_after_writing_puts_the_folder_back, generator_stops_when_a_start_up_read_fails_once,
    generator_reads_the_host_values_by_kind, generator_counts_only_a_push_the_host_confirmed,
    generator_checks_what_the_host_holds_after_its_push, generator_sets_back_each_id_of_a_name,
    generator_builds_the_core_from_what_the_host_holds, parameters_of_one_name_keep_their_own_values,
    generator_forces_what_the_family_forbids,
    generator_names_its_cause_last, addresses_that_are_not_http, host_mode_stall_at_start_up,
    host_mode_ok_against_a_refusing_host, host_mode_ok_against_a_healthy_host, host_mode_check_with_a_silent_generator,
    host_mode_with_an_address_that_is_not_http, check_configuration_without_a_host,
    host_mode_failed_read_keeps_the_host_values, host_mode_unknown_instance_cannot_end_with_0,
    host_mode_every_end_sets_back, host_mode_sends_what_was_set, host_mode_flag_one_stays_one,
    host_mode_shows_the_wait_for_a_slow_generator, host_mode_waits_in_a_window_from_the_first_exchange,
    host_mode_takes_no_input_before_the_host_values, batch_start_up_that_waits_says_so,
    check_configuration_says_what_the_generator_said, check_configuration_report_taller_than_the_screen)}


if __name__ == '__main__':
    sys.exit(run_scenarios(SCENARIOS, sys.argv))
