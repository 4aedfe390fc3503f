#!/usr/bin/env python3
"""Every ctest entry of the build carries exactly one of the labels the
README's Tests section names, so `ctest -L unit` and the others leave
nothing out unseen; with --no-skips (a build where every test must run),
no entry counts an exit code as a skip, which ctest would report as
passing the run.

    check_labels.py CTEST BUILD_DIR [--no-skips]
"""
import json
import subprocess
import sys

LABELS = {'unit', 'window', 'program', 'hdl'}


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
        skipping = [test['name'] for test in tests
                    if any(p['name'] == 'SKIP_RETURN_CODE' for p in test.get('properties', []))]
    for name in skipping:
        print('FAIL: the entry %s may skip although every test must run here' % name)
    if not tests:
        print('FAIL: ctest listed no entries')
    return 1 if wrong or skipping or not tests else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
