#!/usr/bin/env python3
"""Checks that the libraries depend downward only.

Every source folder has a level; a library may link, a file may include, and
a library's objects may need symbols of, only what lies in its own folder or
at a lower level. The program's own folder sits on top of everything. The
standard-library-only folders may not reach the GUI library at all.

    check_layering.py SOURCE_ROOT LINKS_FILE OBJECTS_FILE NM

LINKS_FILE has one line per library target of the source tree, written at
configure time: folder, target and its link libraries, separated by tabs
(the libraries by ";"). OBJECTS_FILE has one line per library target with
objects: target and its object files, separated by a tab (the files by ";").
NM is the binutils symbol lister that reads those objects.
"""
import os
import re
import shutil
import subprocess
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
    # The program itself: its entry, its module list and its bindings may use
    # every library.
    ("program", "zerulkan_modules", 8, False),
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


def read_table(path):
    """The lines of a tab-separated file, each split into its fields."""
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t") for line in f if line.strip()]


# nm's letters for a symbol an object defines for others to link against
# (lower-case t, d, b, r are local to their object; w and v are weak
# references that may stay unresolved).
DEFINED = set("TDBRVWGSCiu")


def object_symbols(nm, objects):
    """The symbols the objects define and those they need, as two sets."""
    defined, needed = set(), set()
    if not objects:
        return defined, needed
    out = subprocess.run([nm, "-P", "-A"] + objects, check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        # "file: name type [value size]"
        fields = line.split(": ", 1)[-1].split()
        if len(fields) < 2:
            continue
        name, kind = fields[0], fields[1]
        if kind == "U":
            needed.add(name)
        elif kind in DEFINED:
            defined.add(name)
    return defined, needed - defined


def demangled(names):
    filt = shutil.which("c++filt")
    if not filt or not names:
        return {n: n for n in names}
    out = subprocess.run([filt], input="\n".join(names), capture_output=True, text=True).stdout.splitlines()
    return dict(zip(names, out)) if len(out) == len(names) else {n: n for n in names}


def check_symbols(links_file, objects_file, nm):
    """Every symbol a library's objects need that some library of the tree
    defines must be defined in its own folder or further down."""
    by_target = {layer[1]: layer for layer in LAYERS}
    folders = {fields[1]: fields[0] for fields in read_table(links_file) if len(fields) >= 2}
    libraries = []
    for fields in read_table(objects_file):
        target, objects = fields[0], (fields + [""])[1]
        own = by_target.get(target) or layer_of_folder(folders.get(target, ""))
        if own is None:
            continue  # the link step reports a library without a level
        defined, needed = object_symbols(nm, [o for o in objects.split(";") if o])
        libraries.append((target, own, defined, needed))

    definers = {}
    for target, own, defined, _ in libraries:
        for name in defined:
            definers.setdefault(name, []).append((target, own))

    found = []
    for target, own, _, needed in libraries:
        for name in sorted(needed):
            where = definers.get(name)
            if not where:
                continue  # not ours: the standard, GUI or SOAP runtime libraries
            if any(layer is own or layer[2] < own[2] for _, layer in where):
                continue
            found.append((target, own, name, where))
    names = demangled(sorted({name for _, _, name, _ in found}))
    return ["library %s (level %d) needs %s, defined only in %s"
            % (target, own[2], names[name], ", ".join("%s (level %d)" % (t, l[2]) for t, l in where))
            for target, own, name, where in found]


def main(argv):
    if len(argv) != 5:
        print("usage: check_layering.py SOURCE_ROOT LINKS_FILE OBJECTS_FILE NM", file=sys.stderr)
        return 2
    problems = check_includes(argv[1]) + check_links(argv[2]) + check_symbols(argv[2], argv[3], argv[4])
    for p in problems:
        print(p)
    if problems:
        print("layering: %d violation(s)" % len(problems))
        return 1
    print("layering: libraries depend downward only")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
