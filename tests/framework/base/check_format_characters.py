#!/usr/bin/env python3
"""The table of format characters that quoted texts escape
(framework/base/FormatCharacters.inc) holds every character of the Unicode
general category Cf and nothing else, as this machine's Unicode Character
Database gives it. A newer database that adds one fails here, naming it;
the table is then written again:

    check_format_characters.py TABLE            check
    check_format_characters.py TABLE --write    write the table anew
"""
import re
import sys
import unicodedata


def format_ranges():
    """Every Cf character, as (first, last) runs of code points."""
    ranges = []
    for code in range(0x110000):
        if unicodedata.category(chr(code)) != 'Cf':
            continue
        if ranges and ranges[-1][1] == code - 1:
            ranges[-1][1] = code
        else:
            ranges.append([code, code])
    return [tuple(r) for r in ranges]


def table_text(ranges):
    lines = ['// Written by tests/framework/base/check_format_characters.py --write from',
             '// the Unicode Character Database %s: every character of the general' % unicodedata.unidata_version,
             '// category Cf (format), as runs of code points. Written again, not edited.']
    for first, last in ranges:
        name = unicodedata.name(chr(first), '')
        if last != first:
            name += ' .. ' + unicodedata.name(chr(last), '')
        lines.append('{0x%04X, 0x%04X},  // %s' % (first, last, name.lower()))
    return '\n'.join(lines) + '\n'


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    wanted = format_ranges()
    if argv[2:] == ['--write']:
        with open(argv[1], 'w') as f:
            f.write(table_text(wanted))
        return 0
    with open(argv[1]) as f:
        held = [(int(a, 16), int(b, 16)) for a, b in re.findall(r'\{0x([0-9A-F]+), 0x([0-9A-F]+)\}', f.read())]
    held_codes = {c for first, last in held for c in range(first, last + 1)}
    wanted_codes = {c for first, last in wanted for c in range(first, last + 1)}
    missing = sorted(wanted_codes - held_codes)
    extra = sorted(held_codes - wanted_codes)
    for code in missing:
        print('FAIL: U+%04X %s is a format character the table lacks' % (code, unicodedata.name(chr(code), '')))
    for code in extra:
        print('FAIL: U+%04X is in the table but is no format character in Unicode %s'
              % (code, unicodedata.unidata_version))
    if missing or extra:
        print('Write the table again: %s %s --write' % (argv[0], argv[1]))
        return 1
    print('%d format characters in %d runs, as Unicode %s has them'
          % (len(held_codes), len(held), unicodedata.unidata_version))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
