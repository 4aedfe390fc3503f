#!/usr/bin/env python3
"""What many notices cost a run that generates: the real program in
Generator mode with N options that nothing reads (each a notice on stderr
and in the Progress pane of the hidden window) against the same run
without them, started in turn, A B A B ..., so that the ratio of each pair
holds when the machine's speed drifts. Both arms generate the same core
from the same script: notices about a script's lines would stop the run
before it generates, and a run stopped early is no measure of one that
goes on. Besides the notices the ratio takes in the option store being N
entries longer, and the CLI tab's grid, which lists every option (and
measures them only once it is shown, which it never is here). Built
with the tests, not run by ctest: it needs a display, and its figure is for
a person to read.

    xvfb-run -a python3 tests/core/bench_notices.py build/zerulkan [N [PAIRS [LIMIT]]]

Prints each pair, then the median of the ratios and whether it is at most
LIMIT (default 1.5; exit code 1 when it is not, or when a run did not
generate). N defaults to 2000 and PAIRS to 5.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SCRIPT = 'SET MODE = 0\nSET DAT_WIDTH = 16\nSET RAM_DEPTH = 1024\nTO_GUI\n'


def timed_run(program, folder, script, options=()):
    """Seconds of one whole Generator run, how many notices it wrote, its
    exit code and whether it wrote its component file, the last of its set."""
    work = tempfile.mkdtemp(dir=folder) + '/'
    command = [program, '-GeneratorPhase', 'Generator', '-WorkDirectory', work, '-UniqueName', 'b_',
               '-FamilyInteger', '19', '-Die', 'TKR050T', '-Script', script] + list(options)
    start = time.monotonic()
    done = subprocess.run(command, cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                          text=True, errors='replace')
    seconds = time.monotonic() - start
    generated = os.path.exists(work + 'b_ZERULKAN.cxf')
    shutil.rmtree(work, ignore_errors=True)
    # Each notice names its option.
    return seconds, done.stderr.count('Option "-UNKNOWN_'), done.returncode, generated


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
        # An empty init.txt beside the program: only the options differ.
        exe = os.path.join(folder, 'zerulkan')
        os.symlink(program, exe)
        open(os.path.join(folder, 'init.txt'), 'w').close()
        script = os.path.join(folder, 'core.txt')
        with open(script, 'w') as f:
            f.write(SCRIPT)
        unread = [word for i in range(count) for word in ('-UNKNOWN_%d' % i, str(i))]

        timed_run(exe, folder, script, unread)  # warm-up: caches, fonts, the display
        ratios = []
        for i in range(pairs):
            with_notices, notices, code, generated = timed_run(exe, folder, script, unread)
            without, _, plain_code, plain_generated = timed_run(exe, folder, script)
            ratios.append(with_notices / without)
            print('pair %d: %d notices %.3f s (exit %d), none %.3f s (exit %d), ratio %.2f'
                  % (i + 1, notices, with_notices, code, without, plain_code, ratios[-1]))
            if notices != count:
                print('the run wrote %d notices, not %d: the figure does not measure them' % (notices, count))
                return 1
            if not (generated and plain_generated and code == plain_code == 0):
                print('a run did not generate: the figure would not compare like with like')
                return 1
        median = statistics.median(ratios)
        verdict = 'at most' if median <= limit else 'ABOVE'
        print('median ratio %.2f (min %.2f, max %.2f), %s %.2f' % (median, min(ratios), max(ratios), verdict, limit))
        return 0 if median <= limit else 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main(sys.argv))
