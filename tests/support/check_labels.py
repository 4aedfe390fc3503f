#!/usr/bin/env python3
"""Every ctest entry of the build carries exactly one of the labels the
README's Tests section names, so `ctest -L unit` and the others leave
nothing out unseen.

    check_labels.py CTEST BUILD_DIR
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
    if not tests:
        print('FAIL: ctest listed no entries')
    return 1 if wrong or not tests else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
