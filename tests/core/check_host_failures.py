#!/usr/bin/env python3
"""How a failing host reaches the user of the real program, run as its own
process against the loopback test peer: in Generator and Validator mode a
run fails on exactly the exchanges whose answers it needs (exit code 3, the
exchange named on stderr) and names the others as failures whose results
stand; in host mode the first failed exchange is shown in a message box and
OK keeps the window open until every value reached the host.

    check_host_failures.py SCENARIO PROGRAM PEER_SCRIPT [SCREENSHOT_DIR]

Windows and buttons are found by title and label through the accessibility
tree (tests/support/program_run.py); run it under dbus-run-session inside
xvfb-run.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'support'))
from program_run import *  # noqa: E402,F401,F403
from program_run import run_scenarios  # noqa: E402

# The peer's behaviours, and what the program says each leaves it with
# (SHORT_LIMITS: 0.3 s of silence, 0.9 s for the RAM generator).
BEHAVIOURS = {
    'fault': 'SOAP fault "refused"',
    'stall': 'no answer within 0.3 s',
    'hangup': 'connection closed without an answer',
    'garbage': 'reply not understood',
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
# The generation steps that need these answers stop before the component
# file; init is needed too, but after a failed init that left the host
# answering the generation goes on.
BEFORE_THE_COMPONENT_FILE = {
    'getComponentInstanceID', 'getComponentInstanceComponentID', 'getComponentModelParameterIDs',
    'getValueAttribute', 'getValue', 'setValue', 'hvkTGIExtinvokeGenerator'}


def answer_used(operation, behaviour):
    """The rule of the README: the two VLNV reads, end and a reply to
    hvkTGIExtaddFile that cannot be parsed are not used by a run."""
    if operation in ('getComponentVLNV', 'getComponentInstanceVLNV', 'end'):
        return False
    return not (operation == 'hvkTGIExtaddFile' and behaviour == 'garbage')


def batch_table(program, peer_script, generator):
    operations = GENERATOR_OPERATIONS if generator else VALIDATOR_OPERATIONS
    for operation in operations:
        for behaviour, why in BEHAVIOURS.items():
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
                used = answer_used(operation, behaviour)
                # A silent host is gone: every later exchange, end aside,
                # is one whose answer the run needs.
                fails = used or (behaviour == 'stall' and operation != 'end')
                check(code == (3 if fails else 0), '%s: exit code %r, stderr %r' % (what, code, run.stderr))
                if behaviour == 'stall' and operation == 'hvkTGIExtinvokeGenerator':
                    why = 'no answer within 0.9 s'
                line = 'Host exchange failed: %s with %s: %s%s' % (operation, peer.url, why,
                                                                  '' if used else RESULTS_STAND)
                check(line in run.stderr.splitlines(), '%s: stderr names it: %r' % (what, run.stderr))
                check(operation in calls, '%s: the host was asked: %s' % (what, calls))
                if behaviour == 'stall':
                    # The host counts as gone: nothing more, not even end.
                    check(calls[-1:] == [operation], '%s: nothing after the silence: %s' % (what, calls))
                elif operation != 'end':
                    check(calls[-1:] == ['end'], '%s: later exchanges went out: %s' % (what, calls))
                if generator:
                    component = 'top_core_0_ZERULKAN.cxf' in files_in(run.work)
                    written = operation not in BEFORE_THE_COMPONENT_FILE and (
                        behaviour != 'stall' or operation in ('getComponentVLNV', 'hvkTGIExtaddFile', 'end'))
                    check(component == written, '%s: component file %s' % (what, files_in(run.work)))
                    announced = 'hvkTGIExtaddFile' in calls
                    check(announced == (written and not (behaviour == 'stall' and operation == 'getComponentVLNV')),
                          '%s: announcement: %s' % (what, calls))
            finally:
                run.cleanup()


def generator_fails_on_the_answers_it_needs(program, peer_script, shots):
    batch_table(program, peer_script, True)


def validator_fails_on_the_answers_it_needs(program, peer_script, shots):
    batch_table(program, peer_script, False)


def generator_reports_a_refused_value_once(program, peer_script, shots):
    # The failed generation sends nothing more to the host: one push, one line.
    run = Run(program, 'zerulkan', init='')
    try:
        peer = Peer(peer_script, run.folder, HOST_PARAMS, ram_generator=True, options=['--read-only', 'p2'])
        run.start(['-GeneratorPhase', 'Generator', '-url', peer.url, '-DesignName', 'top', '-InstanceName', 'core1',
                   '-WorkDirectory', run.work, '-UniqueName', 'top_core_0_', '-HDL', 'VHDL', '-Script',
                   run.script(CORE_SCRIPT)], env=SHORT_LIMITS)
        code = run.wait()
        calls = [c.split('(')[0] for c in peer.calls()]
        check(code == 3, 'exit code %r' % code)
        check(run.stderr.count('The host refused DAT_WIDTH = 16') == 1, 'named once: %r' % run.stderr)
        check(calls.count('setValue') == 3, 'pushed once: %s' % calls)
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


def addresses_that_are_not_http(program, peer_script, shots):
    """Named before any exchange: exit 3 in a batch run; a well-formed
    http:// address in any case of its scheme still reaches the host."""
    runs = {'Generator': Run(program, 'zerulkan', init=''), 'Validator': Run(program, 'ZERULKANValidator', init='')}
    try:
        peer = Peer(peer_script, runs['Generator'].folder, HOST_PARAMS, ram_generator=True)
        host_port = peer.url[len('http://'):]
        cases = [
            # (address, batch mode, refused)
            ('https://' + host_port, 'Generator', True),
            ('ftp://' + host_port, 'Generator', True),
            (host_port.rstrip('/'), 'Generator', True),
            ('https://' + host_port, 'Validator', True),
            ('HTTP://' + host_port, 'Validator', False),
        ]
        for url, mode, refused in cases:
            what = '%s in %s mode' % (url, mode)
            run = runs[mode]
            args = ['-url', url, '-DesignName', 'top', '-InstanceName', 'core1', '-WorkDirectory', run.work,
                    '-UniqueName', 'top_core_0_']
            if mode == 'Generator':
                args = ['-GeneratorPhase', 'Generator'] + args + ['-Script', run.script(CORE_SCRIPT)]
            run.start(args, env=SHORT_LIMITS)
            code = run.wait()
            check(code == (3 if refused else 0), '%s: exit code %r, stderr %r' % (what, code, run.stderr))
            lines = run.stderr.splitlines()
            line = 'url "%s" is not an http:// address' % url
            if refused:
                check(lines[:1] == [line], '%s: named first: %r' % (what, run.stderr))
                check('Host exchange failed' not in run.stderr, '%s: no exchange named: %r' % (what, run.stderr))
            else:
                check(run.stderr.strip() == '', '%s: nothing on stderr: %r' % (what, run.stderr))
        calls = [c.split('(')[0] for c in peer.calls()]
        check(calls == ['init', 'getComponentInstanceID', 'getComponentInstanceVLNV', 'getComponentInstanceID',
                        'getComponentInstanceComponentID', 'getComponentModelParameterIDs', 'getValueAttribute',
                        'getValue', 'getValueAttribute', 'getValue', 'getValueAttribute', 'getValue', 'end'],
              'only the http:// address reached the host: %s' % calls)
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
        answer_box('Host exchange failed: hvkTGIExtinvokeGenerator with %s: no answer within 0.9 s' % peer.url,
                   shots, 'host_silent_generator')
        answer_box("The host did not answer, so the RAM block's \navailability could not be checked.", shots,
                   'host_silent_generator_report')
        cancel_exits_with_1(run, wid)
    finally:
        run.cleanup()


def host_mode_with_an_address_that_is_not_http(program, peer_script, shots):
    run = Run(program, 'zerulkan', init='')
    try:
        peer = Peer(peer_script, run.folder, HOST_PARAMS)
        url = 'ftp' + peer.url[len('http'):]
        run.start(['-url', url, '-DesignName', 'top', '-InstanceName', 'core1', '-WorkDirectory', run.work,
                   '-UniqueName', 'top_core_0_'], env=SHORT_LIMITS)
        wid = window('Configuring core_0 (ZERULKAN )')
        check(wid is not None, 'the host-mode window appeared' + run.ended())
        if not wid:
            return
        answer_box('url "%s" is not an http:// address' % url, shots, 'host_address_not_http')
        cancel_exits_with_1(run, wid)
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


SCENARIOS = {f.__name__: f for f in (
    generator_fails_on_the_answers_it_needs, validator_fails_on_the_answers_it_needs,
    generator_reports_a_refused_value_once, generator_with_a_ram_generator_that_writes_nothing,
    addresses_that_are_not_http, host_mode_stall_at_start_up, host_mode_ok_against_a_refusing_host,
    host_mode_ok_against_a_healthy_host, host_mode_check_with_a_silent_generator,
    host_mode_with_an_address_that_is_not_http, check_configuration_without_a_host)}


if __name__ == '__main__':
    sys.exit(run_scenarios(SCENARIOS, sys.argv))
