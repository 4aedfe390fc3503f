#!/usr/bin/env python3
"""The maintainer's guide's maps (Layout, one generation file by file,
"Generator" means five things, adding things) name files, folders, functions, classes, tables and
variables in backticks: each file and folder must be in the checkout, each
code name must be given a file by the map, and that file must define it,
or the map sends a maintainer to a file that only calls or mentions it.

The map gives a file for a name in these forms:

    `Name` (`path` ...      `Name` in `path`      `Name`, `path`
    `A` and `B` in `path`   `A`, `B` (`path`, `path2`)
    `path` (... `Name` ...)   a name inside the note that follows a path

and a name the map has given a file once keeps it wherever it is named
again. A path stands for its unit: a source with the header of the same
stem beside it ("`framework/base/CommandLine`" too), every source of a
folder, every file a pattern matches.

What counts as defining a name, read from the unit's text with comments
and the insides of quoted texts dropped:

  - a function or member function with its body: the name (or
    `Class::name`) at the start of a line after nothing but its type,
    then its parameters, then `{` or a constructor's `:`; a call, a
    `return f(...)` or a declaration ending in `;` is none;
  - a class, struct or union with its body; an enum with its body, or one
    of its enumerators;
  - a variable, constant or table: the name after its type at the start of
    a line, then `=`, `{`, `;` or its array bounds; an `extern` line is
    only a declaration;
  - a macro (`#define Name`), a type alias (`using Name =`);
  - a test (`TEST_F(Suite, Name)`).

`Class::member` is defined by an out-of-line definition of it, or by the
class's own definition together with the member's in the same unit.

    check_guide_map.py SOURCE_DIR              the guide's maps
    check_guide_map.py --planted SOURCE_DIR    planted fragments, so the
                                               check itself is known to look
"""
import functools
import glob
import os
import re
import sys

GUIDE = os.path.join('docs', 'guide.md')
SECTIONS = ('## Layout', '## One generation, file by file', '## "Generator" means five things', '## Adding things')
# Backticked texts of those sections that are not code: options, script
# lines, words and keys, example die and row names, placeholders, host
# operations, tools and ctest entries.
NOT_CODE = {
    'DEVICE', 'SET', 'TO_GUI', 'Script', 'UniqueName', 'url', 'STAND_ALONE', 'X070', 'QNV070', 'QNV70',
    'TKR050T', 'DIE_SIZE_TKR050', 'LSRAM_SIZE_X070', 'URAM_SIZE_X070', 'LSRAM_SIZE_', 'URAM', 'HVK_UNIQUE_',
    'ZERULKANGenerator', 'gen_page', 'hvkTGIExtaddFile', 'hvkTGIExtinvokeGenerator', 'static_assert', 'nm',
    'layering_downward_only', 'layering_check_catches_planted_violations', 'HDL', 'WorkDirectory', 'VLNV_V',
    'VLNV_L', 'VLNV_N', 'VLNV_Ver', 'program_wheel_never_changes_a_value', 'hdl',
}
IDENTIFIER = re.compile(r'^(class |struct )?([A-Za-z_]\w*(::[A-Za-z_]\w*)?)(\(\))?$')
PATH = re.compile(r'^[\w.*-]+(/[\w.*-]*)+$')
SOURCE = ('.cpp', '.h')

# Planted map fragments and what the check must report of each: names put
# in files that only call, read or mention them, and each kind of
# definition put where it is.
PLANTED = [
    # StartUp.cpp calls GenerateAll and ReadScriptFile; GenerateRtl.cpp reads gEdacConfig.
    ('`GenerateAll` in `core/StartUp.cpp`', ['code name GenerateAll is not defined in core/StartUp.cpp']),
    ('`ReadScriptFile` (`core/StartUp.cpp`)', ['code name ReadScriptFile is not defined in core/StartUp.cpp']),
    ('`gEdacConfig` in `ecc_hdl/GenerateRtl.cpp`', ['code name gEdacConfig is not defined in ecc_hdl/GenerateRtl.cpp']),
    # Declared in a header, defined in the source of another unit.
    ('`gProgressWindow` in `core/ZerulkanGenerator.cpp`',
     ['code name gProgressWindow is not defined in core/ZerulkanGenerator.cpp']),
    ('`ecc_hdl/Hsiao.cpp` (the check matrix, `kFieldDump`)',
     ['code name kFieldDump is not defined in ecc_hdl/Hsiao.cpp']),
    ('`Generator::RunEveryRamGenerator` in `core/GenerationFlow.cpp`',
     ['code name Generator::RunEveryRamGenerator is not defined in core/GenerationFlow.cpp']),
    ('`MakeCorePlan` and `core/NoSuchFile.cpp`',
     ['code name MakeCorePlan is given no file', 'file or folder core/NoSuchFile.cpp']),
    # Once given a file, a name keeps it.
    ('`GenerateAll` in `core/GenerationFlow.cpp` ... then `GenerateAll` again', []),
    ('`OutputFolderClaim` in `framework/base/OutputFolderLock.cpp`', []),
    ('`ModulePhase` and `PhaseClosing` (`framework/app/TheFrame.h`)', []),
    ('`kScriptCommands` and `SetTableRow` in `ecc_hdl/ScriptLine.cpp`', []),
    ('`gEdacConfig`, `gConfigParamTable` and `INT_FIELD` in `ecc_hdl/EdacConfig.cpp`', []),
    ('`Generator::ExecuteScriptLine` in `ecc_hdl/ScriptLine.cpp`', []),
    ('`TheFrame::mbShowFrame` in `framework/app/TheFrame.h`', []),
    ('`ACallNamesOneToThreeControls` in `tests/core/CoreRulesTest.cpp`', []),
    ('`RunCore` in `core/GenerationFlow.h`', []),
]


def sections(document):
    """The text of the map sections."""
    parts, keep = [], False
    for line in document.splitlines():
        if line.startswith('## '):
            keep = line.strip() in SECTIONS
        if keep:
            parts.append(line)
    return '\n'.join(parts)


# Comments go; a quoted text keeps its quotes, so a "(" in it unbalances nothing.
COMMENT_OR_QUOTE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def code_of(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        text = f.read()
    return COMMENT_OR_QUOTE.sub(lambda m: '' if m.group(0)[0] == '/' else m.group(0)[0] * 2, text)


def path_exists(root, path):
    path = path.rstrip('/')
    if '*' in path:
        folder, pattern = os.path.split(path)
        regex = re.compile('^' + re.escape(pattern).replace(r'\*', '.*') + '$')
        return any(regex.match(f) for f in os.listdir(os.path.join(root, folder)))
    full = os.path.join(root, path)
    # A unit named without its extension ("framework/base/CommandLine").
    return os.path.exists(full) or os.path.exists(full + '.cpp') or os.path.exists(full + '.h')


@functools.lru_cache(maxsize=None)
def unit_text(root, paths):
    """The code of the units the paths stand for."""
    files = set()
    for path in paths:
        full = os.path.join(root, path.rstrip('/'))
        if os.path.isdir(full):
            files.update(os.path.join(base, name) for base, _, names in os.walk(full)
                         for name in names if name.endswith(SOURCE))
            continue
        if '*' in full:
            files.update(glob.glob(full))
            continue
        stem, extension = os.path.splitext(full)
        if extension not in SOURCE:
            stem = full
        files.update(p for p in (full, stem + '.cpp', stem + '.h') if os.path.isfile(p))
    return '\n'.join(code_of(f) for f in sorted(files))


# A line that begins a definition: nothing before the name but its type.
TYPE_PREFIX = r'(?m)^[ \t]*(?:[\w:<>,*&~]+[ \t]+[*&]*)*'
AFTER_PARAMETERS = re.compile(r'\s*(?:(?:const|override|final|noexcept|volatile|&&|&)\s*)*'
                              r'(?:->\s*[\w:<>,*& ]+?\s*)?(?:\{|:(?!:)|try\b)')
NOT_A_TYPE = r'(?!(?:return|extern|delete|throw|case|goto|using|typedef|friend|class|struct|union|enum|new|else)\b)'


def function_defined(code, qualified):
    """Whether the (escaped) name is defined as a function with its body."""
    for m in re.finditer(TYPE_PREFIX + r'(?:\w+::)*' + qualified + r'[ \t]*\(', code):
        depth, at = 0, m.end() - 1
        while at < len(code):
            depth += {'(': 1, ')': -1}.get(code[at], 0)
            if depth == 0:
                break
            at += 1
        if AFTER_PARAMETERS.match(code, at + 1):
            return True
    return False


def enumerator_defined(code, name):
    return any(re.search(r'(?:^|,)\s*' + name + r'\s*(?:=[^,]*)?(?:,|$)', body.group(1))
               for body in re.finditer(r'\benum\b[^;{}]*\{([^{}]*)\}', code))


def defines(name, code):
    """Whether the code defines the name (see the list above)."""
    owner, _, member = name.rpartition('::')
    escaped = re.escape(member)
    if re.search(r'\b' + escaped + r'\b', code) is None:
        return False
    if owner:
        return function_defined(code, re.escape(owner) + '::' + escaped) or \
            (defines(owner, code) and defines(member, code))
    patterns = [
        r'\b(?:class|struct|union)\s+' + escaped + r'\b(?:\s+final)?\s*(?::[^;{]*)?\{',
        r'\benum\s+(?:class\s+|struct\s+)?' + escaped + r'\b[^;{}]*\{',
        r'(?m)^[ \t]*' + NOT_A_TYPE + r'(?:[\w:<>,*&~]+[ \t]+[*&]*)+' + escaped +
        r'[ \t]*(?:\[[^\]\n]*\][ \t]*)*(?:=|;|\{)',
        r'(?m)^[ \t]*#[ \t]*define[ \t]+' + escaped + r'\b',
        r'\busing\s+' + escaped + r'\s*=',
        r'\b(?:TEST|TEST_F|TEST_P)\s*\(\s*\w+\s*,\s*' + escaped + r'\s*\)',
    ]
    return any(re.search(p, code) for p in patterns) or function_defined(code, escaped) or \
        enumerator_defined(code, escaped)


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
        """(name, the paths the map gives for it there, or ()) for each code name."""
        for k, (start, _, item) in enumerate(self.spans):
            if item in NOT_CODE or self.is_path(item):
                continue
            m = IDENTIFIER.match(item)
            if m:
                yield m.group(2), tuple(self.following(k) or self.noted(start))


def misplaced(root, text):
    """What the map names that does not exist, has no file, or is not
    defined in the file the map gives."""
    items = Map(text)
    problems = set()
    for _, _, item in items.spans:
        if item not in NOT_CODE and items.is_path(item) and not path_exists(root, item):
            problems.add('file or folder ' + item)
    mentions = list(items.names())
    given = {name for name, paths in mentions if paths}
    for name, paths in mentions:
        if not paths:
            if name not in given:
                problems.add('code name %s is given no file' % name)
        elif all(path_exists(root, p) for p in paths) and not defines(name, unit_text(root, paths)):
            problems.add('code name %s is not defined in %s' % (name, ', '.join(paths)))
    return sorted(problems)


def check_planted(root):
    failures = 0
    for fragment, expected in PLANTED:
        found = misplaced(root, fragment)
        if found != expected:
            print('FAIL: planted %r: the check reports %r, not %r' % (fragment, found, expected))
            failures += 1
    return 1 if failures else 0


def check_guide(root):
    with open(os.path.join(root, GUIDE), encoding='utf-8') as f:
        text = sections(f.read())
    if not text.count('\n## ') + 1 == len(SECTIONS):
        print('FAIL: %s lacks one of the sections %r' % (GUIDE, SECTIONS))
        return 1
    problems = misplaced(root, text)
    for problem in problems:
        print('FAIL: %s names %s' % (GUIDE, problem))
    return 1 if problems else 0


def main(argv):
    if len(argv) == 3 and argv[1] == '--planted':
        return check_planted(argv[2])
    return check_guide(argv[1])


if __name__ == '__main__':
    sys.exit(main(sys.argv))
