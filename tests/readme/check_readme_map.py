#!/usr/bin/env python3
"""The README's maps for maintainers (Layout, one generation file by file,
adding things) name files, folders, functions, classes and variables in
backticks: each must exist, or the map sends a maintainer to something the
code no longer has. A file or folder is looked up in the checkout; a code
name must occur as a word in the sources or their tests (outside
comments), a qualified name `Class::member` as written.

    check_readme_map.py SOURCE_DIR

A planted name that does not exist is reported first, so the check itself
is known to look.
"""
import os
import re
import sys

SECTIONS = ('## Layout', '## For maintainers: one generation, file by file', '## For maintainers: adding things')
SOURCE_FOLDERS = ('framework', 'ecc_hdl', 'host', 'core', 'codegen', 'program', 'tests')
# Backticked texts of those sections that are not code: options, script
# lines and words, example die and row names, host operations, tools and
# ctest entries.
NOT_CODE = {
    'DEVICE', 'SET', 'TO_GUI', 'Script', 'UniqueName', 'url', 'STAND_ALONE', 'X070', 'QNV070', 'QNV70',
    'TKR050T', 'DIE_SIZE_TKR050', 'LSRAM_SIZE_X070', 'URAM_SIZE_X070', 'ZERULKANGenerator', 'gen_page',
    'hvkTGIExtaddFile', 'hvkTGIExtinvokeGenerator', 'static_assert', 'nm', 'layering_downward_only',
    'layering_check_catches_planted_violations',
}
IDENTIFIER = re.compile(r'^(class |struct )?([A-Za-z_]\w*(::[A-Za-z_]\w*)?)(\(\))?$')


def sections(readme):
    """The text of the map sections."""
    parts, keep = [], False
    for line in readme.splitlines():
        if line.startswith('## '):
            keep = line.strip() in SECTIONS
        if keep:
            parts.append(line)
    return '\n'.join(parts)


def code_text(root):
    """Every source file's text with its // comments dropped."""
    texts = []
    for folder in SOURCE_FOLDERS:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if name.endswith(('.cpp', '.h')):
                    with open(os.path.join(base, name), encoding='utf-8', errors='replace') as f:
                        texts.extend(line.split('//', 1)[0] for line in f)
    return '\n'.join(texts)


def path_exists(root, path):
    path = path.rstrip('/')
    if '*' in path:
        folder, pattern = os.path.split(path)
        regex = re.compile('^' + re.escape(pattern).replace(r'\*', '.*') + '$')
        return any(regex.match(f) for f in os.listdir(os.path.join(root, folder)))
    full = os.path.join(root, path)
    # A unit named without its extension ("framework/base/CommandLine").
    return os.path.exists(full) or os.path.exists(full + '.cpp') or os.path.exists(full + '.h')


def missing_names(root, text, code):
    missing = []
    words = set(re.findall(r'\w+', code))
    for name in sorted(set(re.findall(r'`([^`\n]+)`', text))):
        if name in NOT_CODE:
            continue
        if re.match(r'^[\w.*-]+(/[\w.*-]*)+$', name):
            if not path_exists(root, name):
                missing.append('file or folder ' + name)
            continue
        m = IDENTIFIER.match(name)
        if not m:
            continue  # a file the program writes, a command, a line of text
        qualified = m.group(2)
        if '::' in qualified:
            found = re.search(r'\b' + re.escape(qualified) + r'\b', code) is not None
        else:
            found = qualified in words
        if not found:
            missing.append('code name ' + name)
    return missing


def main(argv):
    root = argv[1]
    with open(os.path.join(root, 'README.md'), encoding='utf-8') as f:
        text = sections(f.read())
    code = code_text(root)
    planted = missing_names(root, '`Generator::RunEveryRamGenerator` `core/NoSuchFile.cpp`', code)
    if planted != ['code name Generator::RunEveryRamGenerator', 'file or folder core/NoSuchFile.cpp']:
        print('FAIL: planted names that do not exist were not all found: %r' % planted)
        return 1
    if not text.count('\n## ') + 1 == len(SECTIONS):
        print('FAIL: the README lacks one of the sections %r' % (SECTIONS,))
        return 1
    missing = missing_names(root, text, code)
    for name in missing:
        print('FAIL: the README names %s, which does not exist' % name)
    return 1 if missing else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
