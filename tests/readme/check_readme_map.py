#!/usr/bin/env python3
"""The README's maps for maintainers (Layout, one generation file by file,
adding things) name files, folders, functions, classes and variables in
backticks: each must exist, or the map sends a maintainer to something the
code no longer has. A file or folder is looked up in the checkout. A code
name for which the map gives a file must occur as a word in that file
(with its header or source beside it; in any file of a folder), outside
comments, a qualified name `Class::member` as written; one for which it
gives none must occur so somewhere in the sources or their tests.

The map gives a file for a name in these forms:

    `Name` (`path` ...      `Name` in `path`      `Name`, `path`
    `A` and `B` in `path`   `A`, `B` (`path`, `path2`)
    `path` (... `Name` ...)   a name inside the note that follows a path

    check_readme_map.py SOURCE_DIR

Planted names that do not exist, or not in the file given, are reported
first, so the check itself is known to look.
"""
import glob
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
    'layering_check_catches_planted_violations', 'HDL', 'WorkDirectory', 'VLNV_V', 'VLNV_L', 'VLNV_N', 'VLNV_Ver',
    'program_wheel_never_changes_a_value',
}
IDENTIFIER = re.compile(r'^(class |struct )?([A-Za-z_]\w*(::[A-Za-z_]\w*)?)(\(\))?$')
PATH = re.compile(r'^[\w.*-]+(/[\w.*-]*)+$')


def sections(readme):
    """The text of the map sections."""
    parts, keep = [], False
    for line in readme.splitlines():
        if line.startswith('## '):
            keep = line.strip() in SECTIONS
        if keep:
            parts.append(line)
    return '\n'.join(parts)


def without_comments(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        return '\n'.join(line.split('//', 1)[0] for line in f)


def code_text(root):
    """Every source file's text with its // comments dropped."""
    texts = []
    for folder in SOURCE_FOLDERS:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if name.endswith(('.cpp', '.h')):
                    texts.append(without_comments(os.path.join(base, name)))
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


def unit_text(root, paths):
    """The code of the files a name is given in: each with its header or
    source beside it, every file of a folder."""
    files = set()
    for path in paths:
        full = os.path.join(root, path.rstrip('/'))
        if os.path.isdir(full):
            files.update(os.path.join(base, name) for base, _, names in os.walk(full)
                         for name in names if name.endswith(('.cpp', '.h')))
            continue
        if '*' in full:
            files.update(glob.glob(full))
            continue
        stem, extension = os.path.splitext(full)
        if extension not in ('.cpp', '.h'):
            stem = full
        files.update(p for p in (full, stem + '.cpp', stem + '.h') if os.path.isfile(p))
    return '\n'.join(without_comments(f) for f in sorted(files))


def found_in(name, code):
    return re.search(r'\b' + re.escape(name) + r'\b', code) is not None


class Map:
    """The backticked texts of the map and the files it gives for its names."""

    def __init__(self, text):
        self.text = text
        self.spans = [(m.start(), m.end(), m.group(1)) for m in re.finditer(r'`([^`\n]+)`', text)]
        # Each parenthesis outside backticks, by its opening position: where it closes.
        self.closes = {}
        opened, in_code = [], False
        for i, c in enumerate(text):
            if c == '`':
                in_code = not in_code
            elif not in_code and c == '(':
                opened.append(i)
            elif not in_code and c == ')' and opened:
                self.closes[opened.pop()] = i

    @staticmethod
    def is_path(item):
        return PATH.match(item) is not None

    def between(self, a, b):
        return self.text[self.spans[a][1]:self.spans[b][0]]

    def following(self, k):
        """The paths given right after the name at span k, through a chain
        of names ("`A`, `B` and `C` in `path`")."""
        j = k + 1
        while j < len(self.spans) and not self.is_path(self.spans[j][2]) and \
                re.fullmatch(r'\s*(,|and|or|, and)\s*', self.between(j - 1, j)):
            j += 1
        if j >= len(self.spans) or not self.is_path(self.spans[j][2]) or \
                not re.fullmatch(r'\s*(\(|in|,)\s*', self.between(j - 1, j)):
            return []
        paths = [self.spans[j][2]]
        while j + 1 < len(self.spans) and self.is_path(self.spans[j + 1][2]) and \
                re.fullmatch(r'\s*,\s*', self.between(j, j + 1)):
            j += 1
            paths.append(self.spans[j][2])
        return paths

    def noted(self, position):
        """The path whose note, the parenthesis right after it, holds the
        position most closely; [] when none does."""
        best = None
        for opening, closing in self.closes.items():
            if opening < position < closing and (best is None or opening > best[0]):
                before = re.search(r'`([^`\n]+)`\s*$', self.text[:opening])
                if before and self.is_path(before.group(1)):
                    best = (opening, before.group(1))
        return [best[1]] if best else []

    def names(self):
        """(name, the paths the map gives for it, or []) for each code name."""
        for k, (start, _, item) in enumerate(self.spans):
            if item in NOT_CODE or self.is_path(item):
                continue
            m = IDENTIFIER.match(item)
            if m:
                yield m.group(2), self.following(k) or self.noted(start)


def missing_names(root, text, code):
    missing = []
    items = Map(text)
    for _, _, item in items.spans:
        if item not in NOT_CODE and items.is_path(item) and not path_exists(root, item):
            missing.append('file or folder ' + item)
    for name, paths in items.names():
        if paths and not all(path_exists(root, p) for p in paths):
            continue  # the path itself is reported
        if paths and not found_in(name, unit_text(root, paths)):
            missing.append('code name %s in %s' % (name, ', '.join(paths)))
        elif not paths and not found_in(name, code):
            missing.append('code name ' + name)
    return sorted(set(missing))


def main(argv):
    root = argv[1]
    with open(os.path.join(root, 'README.md'), encoding='utf-8') as f:
        text = sections(f.read())
    code = code_text(root)
    planted = missing_names(root, '`Generator::RunEveryRamGenerator` `core/NoSuchFile.cpp` '
                                  '`MakeCorePlan` (`core/StartUp.cpp`) `ReportFailure` in `core/Script.cpp` '
                                  '`ecc_hdl/Hsiao.cpp` (the check matrix, `kFieldDump`)', code)
    expected = ['code name Generator::RunEveryRamGenerator', 'code name MakeCorePlan in core/StartUp.cpp',
                'code name ReportFailure in core/Script.cpp', 'code name kFieldDump in ecc_hdl/Hsiao.cpp',
                'file or folder core/NoSuchFile.cpp']
    if planted != expected:
        print('FAIL: planted names that do not exist, or not where given, were not all found: %r' % planted)
        return 1
    if not text.count('\n## ') + 1 == len(SECTIONS):
        print('FAIL: the README lacks one of the sections %r' % (SECTIONS,))
        return 1
    missing = missing_names(root, text, code)
    for name in missing:
        print('FAIL: the README names %s, which does not exist there' % name)
    return 1 if missing else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
