#!/usr/bin/env python3
"""Runs the real program in Generator mode as a build system does: with
standard streams closed, and several runs at once into one output folder or
into different ones. Looks at the exit codes, the time each run takes, stderr
and the files left behind.

    check_batch_runs.py SCENARIO PROGRAM PEER_SCRIPT [SCREENSHOT_DIR]

What the scenario scripts share is in tests/support/program_run.py.
"""
import os
import re
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'support'))
from program_run import *  # noqa: E402,F401,F403
from program_run import run_scenarios  # noqa: E402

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
    cases = [
        # (what, script, exit code, the last line on stderr)
        ('a clean run with a script notice', core_script(16, extra=unknown), 0, None),
        ('a failing run', core_script(3, extra=unknown), 3, 'Generation failed: data width 3 is outside 4 to 64'),
    ]
    for fd, stream in enumerate(['stdin', 'stdout', 'stderr']):
        for what, text, code_expected, last_line in cases:
            label = '%s, %s closed' % (what, stream)
            run = Run(program, 'ZERULKANGenerator', init='')
            try:
                script = run.script(text)
                began = time.monotonic()
                run.start(generator_args(run.work, script), preexec_fn=lambda fd=fd: os.close(fd))
                code = run.wait(RUN_SECONDS)
                check(code == code_expected, '%s: exit code %r (expected %r), after %.1f s, stderr: %s'
                      % (label, code, code_expected, time.monotonic() - began, run.stderr))
                if fd != 2:
                    check('unrecognised command "FROBNICATE"' in run.stderr, '%s: the notice is on stderr: %r'
                          % (label, run.stderr))
                    if last_line:
                        check(run.stderr.rstrip('\n').split('\n')[-1] == last_line,
                              '%s: stderr ends with the reason: %r' % (label, run.stderr))
                if code_expected == 0:
                    check_one_core(run.work, 16, label)
            finally:
                run.cleanup()


def generator_into_a_folder_another_run_writes(program, peer_script, shots):
    # A deep core takes long to write; a small one started while it writes
    # waits for it, says so, and then leaves its own whole set.
    deep = Run(program, 'ZERULKANGenerator', init='')
    small = Run(program, 'ZERULKANGenerator', init='')
    try:
        work = deep.work
        deep.start(generator_args(work, deep.script(core_script(64, 2437120))))
        check(until(lambda: files_in(work) != [], RUN_SECONDS), 'the deep run began writing' + deep.ended())
        small.start(generator_args(work, small.script(core_script(16))))
        deep_code = deep.wait(RUN_SECONDS)
        small_code = small.wait(RUN_SECONDS)
        check(deep_code == 0, 'the deep run exits 0: %r, stderr: %s' % (deep_code, deep.stderr))
        check(small_code == 0, 'the small run exits 0: %r, stderr: %s' % (small_code, small.stderr))
        check(WAITING % work.rstrip('/') in small.stderr, 'the small run said it waited: %r' % small.stderr)
        # Its depth is beyond what the die holds: the page's rule is warned of.
        check(deep.stderr.splitlines() == ['Warning: For this die, maximum depth for this width is 17664'],
              'the deep run did not wait: %r' % deep.stderr)
        check_one_core(work, 16, 'after a 16-bit run that waited for a deep 64-bit one')
    finally:
        deep.cleanup()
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


def generator_runs_into_different_folders_do_not_wait(program, peer_script, shots):
    # A run whose host's RAM generator takes its time holds its folder all
    # that while: a run into another folder goes through meanwhile, one into
    # the same folder waits for it.
    holding = Run(program, 'ZERULKANGenerator', init='')
    elsewhere = Run(program, 'ZERULKANGenerator', init='')
    same = Run(program, 'ZERULKANGenerator', init='')
    peer = None
    try:
        peer = Peer(peer_script, holding.folder, HOST_PARAMS, options=['--stall-op', 'hvkTGIExtinvokeGenerator'])
        work = holding.work
        holding.start(['-url', peer.url, '-DesignName', 'top', '-InstanceName', 'core1']
                      + generator_args(work, holding.script(core_script(32))),
                      env={'ZERULKAN_TEST_TGI_LIMITS_MS': '2000,300,6000'})
        check(until(lambda: os.path.exists(work + 'hvkram.gen'), RUN_SECONDS),
              'the holding run wrote its request' + holding.ended())
        began = time.monotonic()
        elsewhere.start(generator_args(elsewhere.work, elsewhere.script(core_script(16))))
        same.start(generator_args(work, same.script(core_script(16))))
        code = elsewhere.wait(RUN_SECONDS)
        took = time.monotonic() - began
        check(code == 0, 'the run into another folder exits 0: %r, stderr: %s' % (code, elsewhere.stderr))
        check(holding.process.poll() is None and same.process.poll() is None,
              'the run into another folder ended while the holding run still held its own (%.1f s)' % took)
        check('Waiting' not in elsewhere.stderr, 'the run into another folder did not wait: %r' % elsewhere.stderr)
        check_one_core(elsewhere.work, 16, 'the run into another folder')

        holding_code = holding.wait(RUN_SECONDS)
        check(holding_code == 3, 'the holding run fails on its silent RAM generator: %r, stderr: %s'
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


SCENARIOS = {
    'generator_with_a_closed_standard_stream': generator_with_a_closed_standard_stream,
    'generator_into_a_folder_another_run_writes': generator_into_a_folder_another_run_writes,
    'generator_runs_started_together_leave_one_core': generator_runs_started_together_leave_one_core,
    'generator_runs_into_different_folders_do_not_wait': generator_runs_into_different_folders_do_not_wait,
}

if __name__ == '__main__':
    sys.exit(run_scenarios(SCENARIOS, sys.argv))
