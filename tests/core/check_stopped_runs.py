#!/usr/bin/env python3
"""Runs of the real program stopped from outside, as a build system's time
limit (SIGTERM), Ctrl-C (SIGINT) or a closed terminal (SIGHUP) stops them,
while the loopback test peer holds an answer the run waits for, while the
run's display does not answer, or between the generations of its script:
the folder is put back as an earlier good run left it (by the next run,
after a display that held the end past its deadline), the host's values
are set back, the last line names the signal, and the program ends by that
signal within 5 s of it.

    check_stopped_runs.py SCENARIO PROGRAM PEER_SCRIPT [SCREENSHOT_DIR]

Run it under dbus-run-session on a display of its own
(tests/support/own_display.sh).
"""
import fcntl
import os
import re
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'support'))
from program_run import *  # noqa: E402,F401,F403
from program_run import run_scenarios  # noqa: E402

# The longest a stopped program may take from the signal to its end.
END_SECONDS = 5
# Limits far beyond the test's: a wait that is not cut short shows.
LONG_LIMITS = {'ZERULKAN_TEST_TGI_LIMITS_MS': '10000,60000,600000'}
HOST_BEFORE = {name: value for _, name, value in HOST_PARAMS}
# What the stopped run pushed (CORE_SCRIPT with 32 data bits).
HOST_PUSHED = {'MODE': '1', 'DAT_WIDTH': '32', 'RAM_DEPTH': '1024'}
# The target a build depends on.
COMPONENT = 'top_core_0_ZERULKAN.cxf'
GENERATOR_ARGS = ['-GeneratorPhase', 'Generator', '-DesignName', 'top', '-InstanceName', 'core1', '-UniqueName',
                  'top_core_0_', '-HDL', 'VHDL', '-FamilyInteger', '19', '-Die', 'TKR050T']


def requests(peer, op):
    """How many requests for the operation the peer has taken so far."""
    return sum(line.startswith('op=%s\t' % op) for line in read(peer.log).splitlines())


def ignoring(*signals):
    """Start options for a child that begins with these signals ignored, as
    nohup or a script's background job starts it."""
    return {'preexec_fn': lambda: [signal.signal(s, signal.SIG_IGN) for s in signals]}


def good_run(run, peer_script, label):
    """A good Generator run (16 data bits) into the run's folder against a
    stand-in host; its arguments but the script, and the folder as it left
    it."""
    args = GENERATOR_ARGS + ['-WorkDirectory', run.work, '-Script']
    peer = Peer(peer_script, run.folder, HOST_PARAMS, ram_generator=True)
    run.start(['-url', peer.url] + args + [run.script(CORE_SCRIPT)], env=SHORT_LIMITS)
    check(run.wait() == 0, '%s: the good run: %s' % (label, run.stderr))
    peer.calls()
    return args, snapshot(run.work)


def start_wider(run, peer_script, args, options, env, **start):
    """Starts the run again with 32 data bits, against a stand-in host with
    these options (released by the file "release" of the run's folder); the
    peer."""
    peer = Peer(peer_script, run.folder, HOST_PARAMS, ram_generator=True,
                options=options + ['--release', os.path.join(run.folder, 'release')])
    run.start(['-url', peer.url] + args + [run.script(CORE_SCRIPT.replace('= 16', '= 32'))], env=env, **start)
    return peer


def host_mode_window(run, peer_script, params, options, env, script=None, label=''):
    """Starts the run in host mode against a stand-in host holding these
    parameters (its held requests released by the file "release" of the
    run's folder); the peer, and the window once it is up (None when it
    did not come)."""
    peer = Peer(peer_script, run.folder, params, ram_generator=True,
                options=options + ['--release', os.path.join(run.folder, 'release')])
    run.start(['-url', peer.url, '-DesignName', 'top', '-InstanceName', 'core1', '-WorkDirectory', run.work,
               '-UniqueName', 'top_core_0_', '-FamilyInteger', '19', '-Die', 'TKR050T'] +
              (['-Script', run.script(script)] if script else []), env=env)
    wid = window('Configuring core_0 (ZERULKAN 1.0)')
    check(wid is not None, '%s: the host-mode window appeared%s' % (label, run.ended()))
    return peer, wid


def ended_by(run, sends, ends_by, label):
    """Sends each signal once its condition holds ((condition or None,
    signal), in order); checks that the program ended by `ends_by` within
    5 s of the first; its stderr's lines."""
    start = None
    for ready, sent in sends:
        if ready is not None:
            check(until(lambda: ready() or run.process.poll() is not None, 60) and run.process.poll() is None,
                  '%s: still running where %s is sent%s' % (label, sent.name, run.ended()))
        start = start or time.monotonic()
        run.process.send_signal(sent)
    took = time.monotonic() - start if until(lambda: run.process.poll() is not None, 60) else None
    check(took is not None and took <= END_SECONDS, '%s: ended within %d s of the signal: %s'
          % (label, END_SECONDS, took))
    code = run.wait()
    check(code == -ends_by, '%s: ended by %s: %r' % (label, ends_by.name, code))
    return run.stderr.splitlines()


def generator_stopped_by_a_signal_puts_back(program, peer_script, shots):
    """A Generator run stopped while the host holds an answer it waits for
    leaves the folder as an earlier good run left it (bytes, time of last
    change, mode; no work file), the host's values as they were, names the
    signal last, and ends by it within 5 s: while the host's RAM generator
    runs, and while the host holds the set-back of a run that failed by
    itself (then the values it could not set back are named). A signal
    ignored at start (nohup) stays ignored: the run ends by the next one."""
    # The host got the RAM generator's request: what it may still write is
    # said with the folder put back.
    put_back = ('the output folder was put back as it was before the run, but the host may still write '
                '"{work}top_core_0_hvkram.vhd" for this run\'s request')
    set_back = "the host's values it changed were set back"
    # MODE's set-back was sent and its answer is what the host holds; the
    # rest never went.
    not_set_back = ("the host's values this run changed could not be set back: DAT_WIDTH = 16, "
                    "RAM_DEPTH = 256 (the host stopped answering at setValue)")
    may_hold = "The host did not confirm setting back MODE = 0; it may hold it now"
    ram = 'hvkTGIExtinvokeGenerator'
    rows = [
        # (what, peer options, each signal with the operation and how many
        #  of its requests the host took before it is sent, the signals
        #  ignored at start, the signal the run ends by, what the last line
        #  says after its name, the host's values after)
        ('SIGTERM while the RAM generator runs', ['--hold-op', ram], [(ram, 1, signal.SIGTERM)], (), signal.SIGTERM,
         '%s; %s' % (put_back, set_back), HOST_BEFORE),
        ('SIGINT while the RAM generator runs', ['--hold-op', ram], [(ram, 1, signal.SIGINT)], (), signal.SIGINT,
         '%s; %s' % (put_back, set_back), HOST_BEFORE),
        ('SIGHUP while the RAM generator runs', ['--hold-op', ram], [(ram, 1, signal.SIGHUP)], (), signal.SIGHUP,
         '%s; %s' % (put_back, set_back), HOST_BEFORE),
        # The run fails by itself (its RAM generator refuses, so nothing is
        # left for it to write); the host holds its set-back from the first
        # value on (the fourth setValue) and answers nothing more.
        ('SIGTERM while the host holds a set-back', ['--text', 'Error: no block of that size', '--hold-op', 'setValue@4+'],
         [('setValue', 4, signal.SIGTERM)], (), signal.SIGTERM,
         '%s; %s' % (put_back.split(', but')[0], not_set_back), HOST_PUSHED),
        # A second signal while the stopped run's end waits for the host is
        # only noted.
        ('SIGTERM while the RAM generator runs, SIGINT while the end waits for the host',
         ['--hold-op', ram, '--hold-op', 'setValue@4+'], [(ram, 1, signal.SIGTERM), ('setValue', 4, signal.SIGINT)], (),
         signal.SIGTERM, '%s; %s' % (put_back, not_set_back), HOST_PUSHED),
        ('SIGTERM ignored at start, then SIGINT', ['--hold-op', ram],
         [(ram, 1, signal.SIGTERM), (ram, 1, signal.SIGINT)], (signal.SIGTERM,), signal.SIGINT,
         '%s; %s' % (put_back, set_back), HOST_BEFORE),
    ]
    for what, options, steps, ignored, ends_by, done, host_after in rows:
        run = Run(program, 'zerulkan', init='')
        try:
            args, before = good_run(run, peer_script, what)
            # The target a build depends on stands for a whole set: it is
            # put in place after the host's generator wrote its module.
            newest = max(before, key=lambda name: before[name][1])
            check(newest == 'top_core_0_ZERULKAN.cxf', '%s: the component file is the newest output, not %s'
                  % (what, newest))
            # Never released: only the program's own end lets the peer go on.
            peer = start_wider(run, peer_script, args, options, LONG_LIMITS, **ignoring(*ignored))
            sends = [(lambda op=op, nth=nth: requests(peer, op) >= nth, sent) for op, nth, sent in steps]
            lines = ended_by(run, sends, ends_by, what)
            check(snapshot(run.work) == before, '%s: the folder as the good run left it: %s'
                  % (what, files_in(run.work)))
            last = 'Run stopped by %s: %s' % (ends_by.name, done.format(work=run.work))
            check(lines[-1:] == [last], '%s: the last line %r, not %r' % (what, lines[-1:], last))
            if done.endswith(not_set_back):
                check(may_hold in lines, '%s: the set-back the host holds unanswered is named: %s' % (what, lines))
            check(peer.values() == host_after, '%s: the host after the run: %s' % (what, peer.values()))
        finally:
            run.cleanup()


def window_stopped_while_ok_pushes(program, peer_script, shots):
    """Host mode: SIGTERM while OK's push waits for the host's answer to its
    second value (the first taken), and once the window is at rest after a
    push the host took in part: the window goes, the host's values are set
    back, the last line names the signal, and the program ends by it within
    5 s. A plain window with nothing under way ends by the signal as well."""
    params = [('p1', 'MODE', '1'), ('p2', 'DAT_WIDTH', '16'), ('p3', 'RAM_DEPTH', '1024'), ('p4', 'FAMILY', '19')]
    script = 'SET MODE = 0\nSET DAT_WIDTH = 32\nSET RAM_DEPTH = 2048\nTO_GUI\n'
    rows = [
        # (what, peer options, whether OK's push is still waiting as the
        #  signal comes; else the host refused part of it and the window is
        #  at rest after its box)
        ('while OK waits', ['--hold-op', 'setValue@2'], True),
        ('at rest after a partial push', ['--read-only', 'p3'], False),
    ]
    for what, options, waiting in rows:
        run = Run(program, 'zerulkan', init='')
        try:
            peer, wid = host_mode_window(run, peer_script, params, options, LONG_LIMITS, script, what)
            if not wid:
                continue
            press(wid, 'OK')
            if waiting:
                check(until(lambda: requests(peer, 'setValue') >= 2 or run.process.poll() is not None, 60)
                      and run.process.poll() is None, '%s: the host holds the push\'s second value%s'
                      % (what, run.ended()))
            else:
                box = window('ZERULKAN')
                check(box is not None, '%s: a box names what the host refused%s' % (what, run.ended()))
                if not box:
                    continue
                press(box, 'OK')
                check(until(lambda: not visible('ZERULKAN')), '%s: the box closes' % what)
            lines = ended_by(run, [(None, signal.SIGTERM)], signal.SIGTERM, what)
            last = "Run stopped by SIGTERM: the host's values it changed were set back"
            check(lines[-1:] == [last], '%s: the last line %r' % (what, lines[-1:]))
            check(peer.values() == {name: value for _, name, value in params},
                  '%s: the host as it was before the run: %s' % (what, peer.values()))
        finally:
            run.cleanup()

    run = Run(program, 'zerulkan', init='')
    try:
        run.start(['-WorkDirectory', run.work, '-UniqueName', 'a_'])
        wid = window('Zerulkan')
        check(wid is not None, 'the plain window appeared' + run.ended())
        if not wid:
            return
        lines = ended_by(run, [(None, signal.SIGTERM)], signal.SIGTERM, 'the plain window')
        check(lines[-1:] == ['Run stopped by SIGTERM: nothing was left to put back or set back'],
              'the plain window names the signal last: %r' % lines)
        check(files_in(run.work) == [], 'the plain window wrote nothing: %s' % files_in(run.work))
    finally:
        run.cleanup()


def batch_runs_stopped_while_they_wait(program, peer_script, shots):
    """A Generator run waiting for another run's lock on its folder, and a
    Validator run waiting for the host's values, stop waiting when SIGTERM
    comes: nothing is written, the last line names the signal, and the
    program ends by it within 5 s."""
    nothing = 'Run stopped by SIGTERM: nothing in the output folder had been changed'
    rows = [
        # (what, program name, whether a host (holding its second getValue)
        #  is asked, the line the run waits at on stderr, or None)
        ('a Generator run waiting for the lock', 'zerulkan', False,
         'Waiting for another run to finish writing into "{work}"'),
        ('a Validator run waiting for the host', 'ZERULKANValidator', True, None),
    ]
    for what, name, with_host, waits in rows:
        run = Run(program, name, init='')
        holder = None
        try:
            os.makedirs(run.work)
            holder = os.open(run.work, os.O_RDONLY | os.O_DIRECTORY)
            fcntl.flock(holder, fcntl.LOCK_EX)
            args = ['-WorkDirectory', run.work, '-UniqueName', 'top_core_0_']
            peer = None
            if with_host:
                peer = Peer(peer_script, run.folder, HOST_PARAMS,
                            options=['--hold-op', 'getValue@2', '--release', os.path.join(run.folder, 'release')])
                args = ['-url', peer.url, '-DesignName', 'top', '-InstanceName', 'core1'] + args
            else:
                args = GENERATOR_ARGS + args + ['-Script', run.script(CORE_SCRIPT)]
            run.start(args, env=LONG_LIMITS)
            if waits:
                waiting = (lambda: run.says(waits.format(work=run.work.rstrip('/')), 0))
            else:
                waiting = (lambda: requests(peer, 'getValue') >= 2)
            lines = ended_by(run, [(waiting, signal.SIGTERM)], signal.SIGTERM, what)
            check(lines[-1:] == [nothing], '%s: the last line %r' % (what, lines[-1:]))
            check(files_in(run.work) == [], '%s: nothing written: %s' % (what, files_in(run.work)))
        finally:
            if holder is not None:
                os.close(holder)
            run.cleanup()


class OwnDisplay:
    """A virtual display of the scenario's own, which it may stop (SIGSTOP)
    as a display that no longer answers: started as own_display.sh starts
    one, picking a free number itself."""

    def __enter__(self):
        reading, writing = os.pipe()
        self.server = subprocess.Popen(['Xvfb', '-displayfd', str(writing), '-screen', '0', '1280x1024x24',
                                        '-nolisten', 'tcp', '-noreset'], pass_fds=(writing,),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(writing)
        with os.fdopen(reading) as numbers:
            self.name = ':' + numbers.readline().strip()
        return self

    def __exit__(self, *exc):
        self.server.send_signal(signal.SIGCONT)
        self.server.kill()
        self.server.wait()


def stopped_display_ends_by_the_deadline(program, peer_script, shots):
    """A Generator run whose display stopped answering while the host's RAM
    generator ran (the run's files in the folder): SIGTERM ends it by that
    signal within 5 s, however its end is held by the display, and the next
    run into the folder puts back what it left and writes its own whole
    set, nothing of the stopped run left beside it."""
    ram = 'hvkTGIExtinvokeGenerator'
    run = Run(program, 'zerulkan', init='')
    try:
        with OwnDisplay() as display:
            env = dict(LONG_LIMITS, DISPLAY=display.name)
            args = GENERATOR_ARGS + ['-WorkDirectory', run.work, '-Script']

            def good_run(what):
                peer = Peer(peer_script, run.folder, HOST_PARAMS, ram_generator=True)
                run.start(['-url', peer.url] + args + [run.script(CORE_SCRIPT)], env=env)
                check(run.wait() == 0, '%s: %s' % (what, run.stderr))
                peer.calls()
                return {name: data for name, (data, _, _) in snapshot(run.work).items()}

            before = good_run('the good run')
            peer = Peer(peer_script, run.folder, HOST_PARAMS, ram_generator=True,
                        options=['--hold-op', ram, '--release', os.path.join(run.folder, 'release')])
            run.start(['-url', peer.url] + args + [run.script(CORE_SCRIPT.replace('= 16', '= 32'))], env=env)
            held = until(lambda: requests(peer, ram) >= 1 or run.process.poll() is not None, 60)
            check(held and run.process.poll() is None, 'the host holds the RAM generator' + run.ended())
            display.server.send_signal(signal.SIGSTOP)
            lines = ended_by(run, [(None, signal.SIGTERM)], signal.SIGTERM, 'a run on a stopped display')
            # Held or not, the run's last line names the signal.
            check(lines and lines[-1].startswith('Run stopped by SIGTERM: '),
                  'a run on a stopped display names the signal last: %r' % lines[-3:])
            display.server.send_signal(signal.SIGCONT)
            peer.calls()
            after = good_run('the next run')
            check(after == before, 'the next run left the good set and nothing else: %s'
                  % sorted(name for name in set(after) | set(before) if after.get(name) != before.get(name)))
    finally:
        run.cleanup()


def batch_run_stops_between_generations(program, peer_script, shots):
    """A Generator run whose script asks for twelve generations of a large
    core, stopped by SIGTERM once the first of them put its files in place,
    runs no further generation: it ends by the signal within 5 s and well
    before the time the whole script takes, with the folder as the good
    run left it."""
    run = Run(program, 'zerulkan', init='')
    try:
        # Each generation writes a golden model of some 60 MB.
        large = CORE_SCRIPT.replace('DAT_WIDTH = 16', 'DAT_WIDTH = 64').replace('= 1024', '= 500000')
        args = GENERATOR_ARGS + ['-WorkDirectory', run.work, '-Script', run.script(large + 'VHDL\nVERILOG\n' * 6)]
        began = time.monotonic()
        run.start(args)
        check(run.wait() == 0, 'the good run: %s' % run.stderr)
        whole = time.monotonic() - began
        before = snapshot(run.work)
        component = os.path.join(run.work, 'top_core_0_ZERULKAN.cxf')
        first = os.stat(component).st_ino

        signalled = []

        def first_generation_in_place():
            try:
                if os.stat(component).st_ino != first:
                    signalled.append(time.monotonic())
            except FileNotFoundError:
                pass
            return bool(signalled)

        run.start(args)
        began = time.monotonic()
        lines = ended_by(run, [(first_generation_in_place, signal.SIGTERM)], signal.SIGTERM, 'twelve generations')
        if signalled:
            # What the rest of the script would take, against what the run
            # took after the signal.
            rest = whole - (signalled[0] - began)
            took = time.monotonic() - signalled[0]
            check(took < rest / 2, 'ended well before the rest of the script (%.1f s): %.1f s after the signal'
                  % (rest, took))
        check(snapshot(run.work) == before, 'the folder as the good run left it: %s' % files_in(run.work))
        last = 'Run stopped by SIGTERM: the output folder was put back as it was before the run'
        check(lines[-1:] == [last], 'the last line %r' % lines[-1:])
    finally:
        run.cleanup()


def runs_stopped_at_their_finishing_point(program, peer_script, shots):
    """A run has one point at which it has succeeded (every file in place,
    the host told, its last push confirmed). SIGTERM just before it puts
    back the folder and sets back the host, both; SIGTERM just after it,
    or once the host holds the answer to the end of the conversation,
    keeps both as the run left them and says so; either way the run ends
    by the signal. The run waits for the signal at either side of the
    point by a test hook (it makes a file there and waits for a stop). In
    host mode the point is OK's confirmed push, as the window closes: a
    stop before it sets back the host, one after it keeps its values."""
    paused = lambda run, peer: os.path.exists(os.path.join(run.folder, 'paused'))  # noqa: E731
    put_back = ("Run stopped by SIGTERM: the output folder was put back as it was before the run; "
                "the host's values it changed were set back")
    keeps = 'Run stopped by SIGTERM after it had finished: the new core is in place and the host keeps its values'
    rows = [
        # (what, the test hook, peer options, the state in which the signal
        #  is sent (given the run and the peer), whether the run kept its
        #  result, its last line)
        ('just before the point', 'ZERULKAN_TEST_PAUSE_BEFORE_FINISH', [], paused, False, put_back),
        ('just after the point', 'ZERULKAN_TEST_PAUSE_AFTER_FINISH', [], paused, True, keeps),
        ('while the host holds the end', None, ['--hold-op', 'end'], lambda run, peer: requests(peer, 'end') >= 1,
         True, keeps),
    ]
    for what, hook, options, ready, kept, last in rows:
        run = Run(program, 'zerulkan', init='')
        try:
            args, before = good_run(run, peer_script, what)
            env = dict(LONG_LIMITS, **({hook: os.path.join(run.folder, 'paused')} if hook else {}))
            peer = start_wider(run, peer_script, args, options, env)
            lines = ended_by(run, [(lambda: ready(run, peer), signal.SIGTERM)], signal.SIGTERM, what)
            check(lines[-1:] == [last], '%s: the last line %r, not %r' % (what, lines[-1:], last))
            # The folder and the host are checked together: never one without the other.
            after = snapshot(run.work)
            host = peer.values()
            if kept:
                newest = max(after, key=lambda name: after[name][1])
                check(sorted(after) == sorted(before) and 'edac_kk:\t\t\t32\n' in read(run.work + 'hamming.mon')
                      and all(after[name][1] != before[name][1] for name in before) and newest == COMPONENT
                      and host == HOST_PUSHED,
                      '%s: the new core and the host values it pushed stay: %s, %s' % (what, files_in(run.work), host))
            else:
                check(after == before and host == HOST_BEFORE, '%s: the folder and the host as before the run: '
                      '%s, %s' % (what, files_in(run.work), host))
        finally:
            run.cleanup()

    params = [('p1', 'MODE', '1'), ('p2', 'DAT_WIDTH', '16'), ('p3', 'RAM_DEPTH', '1024'), ('p4', 'FAMILY', '19')]
    script = 'SET MODE = 0\nSET DAT_WIDTH = 32\nSET RAM_DEPTH = 2048\nTO_GUI\n'
    rows = [
        # (what, the test hook, the host's values after, the last line)
        ('host mode, just before the point', 'ZERULKAN_TEST_PAUSE_BEFORE_FINISH',
         {name: value for _, name, value in params},
         "Run stopped by SIGTERM: the host's values it changed were set back"),
        ('host mode, just after the point', 'ZERULKAN_TEST_PAUSE_AFTER_FINISH',
         {'MODE': '0', 'DAT_WIDTH': '32', 'RAM_DEPTH': '2048', 'FAMILY': '19'},
         'Run stopped by SIGTERM after it had finished: the host keeps its values'),
    ]
    for what, hook, host_after, last in rows:
        run = Run(program, 'zerulkan', init='')
        try:
            env = dict(LONG_LIMITS, **{hook: os.path.join(run.folder, 'paused')})
            peer, wid = host_mode_window(run, peer_script, params, [], env, script, what)
            if not wid:
                continue
            press(wid, 'OK')
            lines = ended_by(run, [(lambda: paused(run, peer), signal.SIGTERM)], signal.SIGTERM, what)
            check(lines[-1:] == [last], '%s: the last line %r, not %r' % (what, lines[-1:], last))
            check(peer.values() == host_after, '%s: the host after the run: %s' % (what, peer.values()))
        finally:
            run.cleanup()


def stopped_while_the_host_generator_runs(program, peer_script, shots):
    """The program cannot stop the host's RAM generator: a run stopped
    while it runs says that the host may have run the request or may still
    write its module, also on its last line, and the host then writes it
    after the run ended (a Generator run). A window stopped while the
    configuration check's request runs names the check request it wrote
    over and the module the host may still write for it."""
    module = 'top_core_0_hvkram.vhd'
    ram = 'hvkTGIExtinvokeGenerator'
    run = Run(program, 'zerulkan', init='')
    try:
        args, before = good_run(run, peer_script, 'a Generator run')
        peer = start_wider(run, peer_script, args, ['--late-op', ram], LONG_LIMITS)
        lines = ended_by(run, [(lambda: requests(peer, ram) >= 1, signal.SIGTERM)], signal.SIGTERM,
                         'a Generator run')
        may_write = '"%s%s"' % (run.work, module)
        told = ('RAM generator, hvkram.gen: the request went out and the host may have run it or may still write '
                '%s for this run\'s request' % may_write)
        last = ('Run stopped by SIGTERM: the output folder was put back as it was before the run, but the host may '
                "still write %s for this run's request; the host's values it changed were set back" % may_write)
        check(told in lines and lines[-1:] == [last], 'a Generator run: what the host may still write is said: %s'
              % lines)
        check(snapshot(run.work) == before, 'a Generator run: the folder put back: %s' % files_in(run.work))
        # The host goes on with the stopped run's request after its end.
        write(os.path.join(run.folder, 'release'), '')
        check(until(lambda: (snapshot(run.work) or {}).get(module, before[module])[1] != before[module][1]),
              'a Generator run: the host wrote the module after the run ended')
        peer.calls()
    finally:
        run.cleanup()

    run = Run(program, 'zerulkan', init='')
    try:
        os.makedirs(run.work + 'drc')
        write(run.work + 'drc/hvkram.gen', 'an earlier check\n')
        params = [('p1', 'MODE', '1'), ('p2', 'DAT_WIDTH', '16'), ('p3', 'RAM_DEPTH', '1024'), ('p4', 'FAMILY', '19')]
        peer, wid = host_mode_window(run, peer_script, params, ['--late-op', ram], LONG_LIMITS,
                                     label='the configuration check')
        if not wid:
            return
        # The host's MODE 1 is the internal RAM block: OK checks it first.
        press(wid, 'OK')
        lines = ended_by(run, [(lambda: requests(peer, ram) >= 1, signal.SIGTERM)], signal.SIGTERM,
                         'the configuration check')
        last = ('Run stopped by SIGTERM: the configuration check had replaced "%sdrc/hvkram.gen" with this run\'s '
                'request, and the host may still write "%sdrc/hvkram.v" for it' % (run.work, run.work))
        check(lines[-1:] == [last], 'the configuration check: the last line %r, not %r' % (lines[-1:], last))
        write(os.path.join(run.folder, 'release'), '')
        check(until(lambda: os.path.exists(run.work + 'drc/hvkram.v')),
              'the configuration check: the host wrote the module after the run ended')
        check(peer.values() == {name: value for _, name, value in params}, 'the configuration check: the host as '
              'it was')
    finally:
        run.cleanup()


def generator_set_back_cut_short_by_a_stop_names_its_causes(program, peer_script, shots):
    """SIGTERM while the host's RAM generator runs; the stopped run's
    set-back then meets exchanges the host does not answer within the time
    its end has: each failed exchange is named once, the silent one too, and
    the last line names the silence as the cause, not a list the run could
    not read."""
    silence = r'no answer within [0-9.]+ s'
    rows = [
        # (what, peer options besides the held RAM generator, the failed
        #  exchanges each named once (patterns, "{url}" the peer's), the end
        #  of the last line (a pattern))
        ("the set-back's lookup held", ['--hold-op', 'getComponentInstanceID@5+'],
         ['getComponentInstanceID with {url}: ' + silence],
         r"the host's values this run changed could not be set back: MODE = 0, DAT_WIDTH = 16, RAM_DEPTH = 256 "
         r'\(getComponentInstanceID failed: ' + silence + r'\)'),
        # The set-back's first name read (the tenth) is refused, its first
        # value (the fourth setValue) held.
        ('a name refused, then a value held', ['--fault-op', 'getValueAttribute@10', '--hold-op', 'setValue@4+'],
         ['getValueAttribute with {url}: SOAP fault "refused"', 'setValue with {url}: ' + silence],
         r"the host's values this run changed could not be set back: RAM_DEPTH = 256 "
         r'\(the host stopped answering at setValue\)'),
    ]
    ram = 'hvkTGIExtinvokeGenerator'
    for what, options, named, end in rows:
        run = Run(program, 'zerulkan', init='')
        try:
            release = os.path.join(run.folder, 'release')
            peer = Peer(peer_script, run.folder, HOST_PARAMS, ram_generator=True,
                        options=['--hold-op', ram] + options + ['--release', release])
            run.start(['-url', peer.url] + GENERATOR_ARGS + ['-WorkDirectory', run.work, '-Script',
                                                             run.script(CORE_SCRIPT.replace('= 16', '= 32'))],
                      env=LONG_LIMITS)
            lines = ended_by(run, [(lambda: requests(peer, ram) >= 1, signal.SIGTERM)], signal.SIGTERM, what)
            url = re.escape(peer.url)
            for pattern in named:
                full = 'Host exchange failed: ' + pattern.replace('{url}', url)
                count = sum(1 for line in lines if re.fullmatch(full, line))
                check(count == 1, '%s: %r named once, not %d times: %s' % (what, pattern, count, lines))
            check(lines and re.fullmatch('Run stopped by SIGTERM: .*; ' + end, lines[-1]),
                  '%s: the last line names the cause: %r' % (what, lines[-1:]))
        finally:
            run.cleanup()


SCENARIOS = {
    'generator_stopped_by_a_signal_puts_back': generator_stopped_by_a_signal_puts_back,
    'generator_set_back_cut_short_by_a_stop_names_its_causes': generator_set_back_cut_short_by_a_stop_names_its_causes,
    'runs_stopped_at_their_finishing_point': runs_stopped_at_their_finishing_point,
    'stopped_while_the_host_generator_runs': stopped_while_the_host_generator_runs,
    'window_stopped_while_ok_pushes': window_stopped_while_ok_pushes,
    'batch_runs_stopped_while_they_wait': batch_runs_stopped_while_they_wait,
    'stopped_display_ends_by_the_deadline': stopped_display_ends_by_the_deadline,
    'batch_run_stops_between_generations': batch_run_stops_between_generations,
}

if __name__ == '__main__':
    sys.exit(run_scenarios(SCENARIOS, sys.argv))
