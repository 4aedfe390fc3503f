#!/usr/bin/env python3
"""What many notices cost a run: the real program in Generator mode with a
script of N unknown SET keys (each a notice on stderr and in the Progress
pane of the hidden window) against the same script without them, started
in turn, A B A B ..., so that the ratio of each pair holds when the
machine's speed drifts. Built with the tests, not run by ctest: it needs a
display, and its figure is for a person to read.

    xvfb-run -a python3 tests/core/bench_notices.py build/zerulkan [N [PAIRS [LIMIT]]]

Prints each pair, then the median of the ratios and whether it is at most
LIMIT (default 1.5; exit code 1 when it is not). N defaults to 2000 and
PAIRS to 5.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

CORE = 'SET MODE = 0\nSET DAT_WIDTH = 16\nSET RAM_DEPTH = 1024\n'


def timed_run(program, folder, script):
    """Seconds of one whole Generator run, and how many notices it wrote."""
    work = tempfile.mkdtemp(dir=folder) + '/'
    command = [program, '-GeneratorPhase', 'Generator', '-WorkDirectory', work, '-UniqueName', 'b_',
               '-FamilyInteger', '19', '-Die', 'TKR050T', '-Script', script]
    start = time.monotonic()
    done = subprocess.run(command, cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                          text=True, errors='replace')
    seconds = time.monotonic() - start
    shutil.rmtree(work, ignore_errors=True)
    # Each notice names its key.
    return seconds, done.stderr.count('UNKNOWN_'), done.returncode


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = os.path.abspath(argv[1])
    count = int(argv[2]) if len(argv) > 2 else 2000
    pairs = int(argv[3]) if len(argv) > 3 else 5
    limit = float(argv[4]) if len(argv) > 4 else 1.5

    folder = tempfile.mkdtemp(prefix='zerulkan-bench-')
    try:
        # An empty init.txt beside the program: only the scripts differ.
        exe = os.path.join(folder, 'zerulkan')
        os.symlink(program, exe)
        open(os.path.join(folder, 'init.txt'), 'w').close()
        plain = os.path.join(folder, 'plain.txt')
        noisy = os.path.join(folder, 'noisy.txt')
        with open(plain, 'w') as f:
            f.write(CORE + 'TO_GUI\n')
        with open(noisy, 'w') as f:
            f.write(CORE + ''.join('SET UNKNOWN_%d = %d\n' % (i, i) for i in range(count)) + 'TO_GUI\n')

        timed_run(exe, folder, noisy)  # warm-up: caches, fonts, the display
        ratios = []
        for i in range(pairs):
            with_notices, notices, code = timed_run(exe, folder, noisy)
            without, _, _ = timed_run(exe, folder, plain)
            ratios.append(with_notices / without)
            print('pair %d: %d notices %.3f s (exit %d), none %.3f s, ratio %.2f'
                  % (i + 1, notices, with_notices, code, without, ratios[-1]))
            if notices != count:
                print('the run wrote %d notices, not %d: the figure does not measure them' % (notices, count))
                return 1
        median = statistics.median(ratios)
        verdict = 'at most' if median <= limit else 'ABOVE'
        print('median ratio %.2f (min %.2f, max %.2f), %s %.2f' % (median, min(ratios), max(ratios), verdict, limit))
        return 0 if median <= limit else 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main(sys.argv))
