#!/usr/bin/env python3
"""Checks that the libraries depend downward only.

Every source folder has a level; a library may link, and a file may include,
only what lies in its own folder or at a lower level. The program's own
sources sit on top of everything. The standard-library-only
folders may not reach the GUI library at all.

    check_layering.py SOURCE_ROOT LINKS_FILE

LINKS_FILE has one line per library target of the source tree, written at
configure time: folder, target and its link libraries, separated by tabs
(the libraries by ";").
"""
import os
import re
import sys

# folder, library target, level, standard library only
LAYERS = [
    ("framework/base", "framework_base", 0, True),
    ("ecc_hdl", "ecc_hdl", 1, True),
    ("host/spirit", "host_spirit", 1, True),
    ("host/tgi", "host_tgi", 2, True),
    ("framework/widgets", "framework_widgets", 3, False),
    ("framework/pages", "framework_pages", 4, False),
    ("framework/app", "framework_app", 5, False),
    ("host/shuttle", "host_shuttle", 6, False),
    ("core", "core", 7, False),
    ("codegen", "codegen", 7, False),
    # The program itself: its entry and its module list may use every library.
    ("framework/app/Main.cpp", "zerulkan", 9, False),
    ("framework/app/ModuleHooks.cpp", "zerulkan_modules", 9, False),
]

# Libraries from outside the tree that std-only folders must not link.
GUI_LIBRARIES = {"wx"}

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".cxx")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of_folder(path):
    """The layer whose folder holds `path` (longest folder first), or None."""
    best = None
    for layer in LAYERS:
        folder = layer[0]
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best[0]):
                best = layer
    return best


def check_includes(root):
    problems = []
    seen = set()
    for folder, _, _, _ in LAYERS:
        top = os.path.join(root, folder)
        if not os.path.isdir(top):
            continue
        for dirpath, _, files in os.walk(top):
            for name in sorted(files):
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root)
                if not name.endswith(SOURCE_SUFFIXES) or rel in seen:
                    continue
                seen.add(rel)
                problems += check_file(path, rel, layer_of_folder(rel))
    return problems


def check_file(path, rel, layer):
    folder, _, level, std_only = layer
    problems = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            header = m.group(2)
            where = "%s:%d" % (rel, number)
            if std_only and header.startswith("wx/"):
                problems.append("%s: %s includes the GUI library (%s)" % (where, folder, header))
                continue
            target = layer_of_folder(header)
            if target is None or target[0] == folder:
                continue
            if target[2] >= level:
                problems.append("%s: %s (level %d) includes %s from %s (level %d)"
                                % (where, folder, level, header, target[0], target[2]))
    return problems


def check_links(links_file):
    problems = []
    by_target = {layer[1]: layer for layer in LAYERS}
    with open(links_file, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            folder, target, libs = (line.split("\t") + ["", ""])[:3]
            # A target named in the table has its own level, wherever it is defined.
            own = by_target.get(target) or layer_of_folder(folder)
            if own is None:
                problems.append("library %s in %s has no level: add its folder to the layer table" % (target, folder))
                continue
            for lib in filter(None, libs.split(";")):
                lib = re.sub(r"^\$<LINK_ONLY:(.*)>$", r"\1", lib)
                if own[3] and lib in GUI_LIBRARIES:
                    problems.append("library %s (%s) links the GUI library" % (target, folder))
                dep = by_target.get(lib)
                if dep is None or dep is own:
                    continue
                if dep[2] >= own[2]:
                    problems.append("library %s (level %d) links %s (level %d)" % (target, own[2], lib, dep[2]))
    return problems


def main(argv):
    if len(argv) != 3:
        print("usage: check_layering.py SOURCE_ROOT LINKS_FILE", file=sys.stderr)
        return 2
    problems = check_includes(argv[1]) + check_links(argv[2])
    for p in problems:
        print(p)
    if problems:
        print("layering: %d violation(s)" % len(problems))
        return 1
    print("layering: libraries depend downward only")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
