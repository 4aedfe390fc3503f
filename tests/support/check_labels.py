#!/usr/bin/env python3
"""Every ctest entry of the build carries exactly one of the labels the
maintainer's guide names (docs/guide.md, "Labels and running a subset"),
so `ctest -L unit` and the others leave nothing out unseen; with
--no-skips (a build where every test must run), no entry can end as
skipped or not run, which ctest would report as passing the run: none
counts an exit code or a GoogleTest skip line as a skip, every GoogleTest
program is told to fail a skipped case, and none is disabled.

    check_labels.py CTEST BUILD_DIR [--no-skips]
"""
import json
import subprocess
import sys

LABELS = {'unit', 'window', 'program', 'hdl'}
# What tells a GoogleTest program to fail a case that calls GTEST_SKIP()
# (support/GtestEntries.cmake).
MUST_RUN = 'ZERULKAN_TESTS_MUST_RUN=1'


def values(test, name):
    found = [p['value'] for p in test.get('properties', []) if p['name'] == name]
    return found[0] if found else None


def why_it_may_not_run(test):
    """Why the entry could end without failing although it did not run
    what it names, or None."""
    if values(test, 'DISABLED'):
        return 'is disabled'
    if values(test, 'SKIP_RETURN_CODE') is not None:
        return 'counts the exit code %s as a skip' % values(test, 'SKIP_RETURN_CODE')
    gtest_case = any(word.startswith('--gtest_filter=') for word in test.get('command') or [])
    if gtest_case and MUST_RUN not in (values(test, 'ENVIRONMENT') or []):
        return 'counts a GTEST_SKIP() as a skip'
    if not gtest_case and values(test, 'SKIP_REGULAR_EXPRESSION'):
        return 'counts output that matches %s as a skip' % values(test, 'SKIP_REGULAR_EXPRESSION')
    return None


def main(argv):
    listing = subprocess.run([argv[1], '--test-dir', argv[2], '--show-only=json-v1'], stdout=subprocess.PIPE,
                             check=True, text=True).stdout
    wrong = []
    tests = json.loads(listing)['tests']
    for test in tests:
        labels = [v for p in test.get('properties', []) if p['name'] == 'LABELS' for v in p['value']]
        if len(labels) != 1 or labels[0] not in LABELS:
            wrong.append('%s: %s' % (test['name'], labels))
    for line in wrong:
        print('FAIL: the entry %s does not carry exactly one of %s' % (line, sorted(LABELS)))
    skipping = []
    if '--no-skips' in argv[3:]:
        skipping = [(test['name'], why_it_may_not_run(test)) for test in tests if why_it_may_not_run(test)]
    for name, why in skipping:
        print('FAIL: the entry %s %s, although every test must run here' % (name, why))
    if not tests:
        print('FAIL: ctest listed no entries')
    return 1 if wrong or skipping or not tests else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
