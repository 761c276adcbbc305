#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer it does not stand on.

The layers and the folders that belong to each are listed in tools/layers/layers.txt
(the build reads the same table to make one library per layer). Every #include of a
file in the tree is looked up: the including file and the included one each belong to
the layer of the longest table entry that holds them, and the include is allowed when
the included layer is the same one or lies below (directly or through the layers in
between). Tests are checked as the file they test (tests/run/X.cpp as run/X.cpp), the
test support counts as platform, and benchmarks and fuzz programs stand on everything.

    check_layers.py [--root DIR] [--table FILE]

Prints one line per offending include and exits 1 when there is any.
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# Paths that are not sources of a layer but are still checked.
TESTS = "tests"
TEST_SUPPORT = "tests/support"
BENCH = "bench"
FUZZ = "fuzz"
TOP = "<everything>"


class TableError(Exception):
    pass


class Layers:
    def __init__(self):
        self.order = []  # layer names, bottom first
        self.stands_on = {}  # layer -> direct layers below it
        self.entries = {}  # path entry -> layer
        self.allowed = set()  # (from path, to path) back edges let through

    def layer_of(self, path):
        """The layer of a source path relative to the root, or None."""
        if path == TEST_SUPPORT or path.startswith(TEST_SUPPORT + "/"):
            return self.order[0] if self.order else None
        if path.startswith(BENCH + "/") or path.startswith(FUZZ + "/"):
            return TOP
        if path.startswith(TESTS + "/"):
            path = path[len(TESTS) + 1:]
        best = None
        for entry, layer in self.entries.items():
            if path == entry or path.startswith(entry + "/"):
                if best is None or len(entry) > len(best[0]):
                    best = (entry, layer)
        return best[1] if best else None

    def reachable(self, layer):
        """Every layer that `layer` may include, itself among them."""
        if layer == TOP:
            return set(self.order) | {TOP}
        seen = set()
        todo = [layer]
        while todo:
            current = todo.pop()
            if current in seen:
                continue
            seen.add(current)
            todo.extend(self.stands_on.get(current, ()))
        return seen


def read_table(path):
    layers = Layers()
    with open(path, encoding="utf-8") as handle:
        for number, raw in enumerate(handle, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            columns = [column.strip() for column in line.split("|")]
            where = "%s:%d" % (path, number)
            if columns[0] == "allow":
                if len(columns) != 2 or "->" not in columns[1]:
                    raise TableError(where + ": expected 'allow | from/path -> to/path'")
                source, target = (part.strip() for part in columns[1].split("->", 1))
                layers.allowed.add((source, target))
                continue
            if len(columns) != 3 or not columns[0] or not columns[2]:
                raise TableError(where + ": expected 'layer | stands on | folders'")
            name, below, folders = columns[0], columns[1].split(), columns[2].split()
            if name in layers.stands_on:
                raise TableError(where + ": layer '%s' listed twice" % name)
            for lower in below:
                if lower not in layers.stands_on:
                    raise TableError(
                        where + ": '%s' stands on '%s', which is not listed above it" % (name, lower))
            for folder in folders:
                folder = folder.strip("/")
                if folder in layers.entries:
                    raise TableError(where + ": '%s' already belongs to '%s'"
                                     % (folder, layers.entries[folder]))
                layers.entries[folder] = name
            layers.order.append(name)
            layers.stands_on[name] = below
    if not layers.order:
        raise TableError(path + ": no layers")
    return layers


def source_files(root, layers):
    tops = {entry.split("/", 1)[0] for entry in layers.entries} | {TESTS, BENCH, FUZZ}
    for top in sorted(tops):
        base = os.path.join(root, top)
        if os.path.isfile(base):
            if base.endswith(SOURCE_SUFFIXES):
                yield top
            continue
        for folder, dirs, files in os.walk(base):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def resolve(root, including, kind, target):
    """The included file as a path relative to the root, or None when it lies outside."""
    candidates = []
    if kind == '"':
        candidates.append(os.path.join(os.path.dirname(including), target))
    candidates.append(target)
    for candidate in candidates:
        normal = os.path.normpath(candidate).replace(os.sep, "/")
        if normal.startswith("../"):
            continue
        if os.path.isfile(os.path.join(root, normal)):
            return normal
    return None


def check(root, layers):
    problems = []
    used_allowances = set()
    for path in source_files(root, layers):
        source_layer = layers.layer_of(path)
        if source_layer is None:
            problems.append("%s: belongs to no layer; add its folder to the layer table" % path)
            continue
        may_include = layers.reachable(source_layer)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as handle:
            for number, line in enumerate(handle, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(root, path, match.group(1), match.group(2))
                if target is None:
                    continue
                target_layer = layers.layer_of(target)
                if target_layer is None or target_layer in may_include:
                    continue
                if (path, target) in layers.allowed:
                    used_allowances.add((path, target))
                    continue
                # Up: the included layer stands on this one; anything else is sideways.
                direction = "up" if source_layer in layers.reachable(target_layer) else "sideways"
                problems.append("%s:%d: includes %s: layer '%s' may not include '%s' (goes %s)" % (
                    path, number, target, source_layer, target_layer, direction))
    stale = sorted(layers.allowed - used_allowances)
    return problems, stale


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.normpath(os.path.join(here, "..", "..")))
    parser.add_argument("--table", default=None,
                        help="the layer table (default: tools/layers/layers.txt under the root)")
    options = parser.parse_args(argv)
    table = options.table or os.path.join(options.root, "tools", "layers", "layers.txt")
    try:
        layers = read_table(table)
    except (OSError, TableError) as error:
        print("layers: %s" % error, file=sys.stderr)
        return 2
    problems, stale = check(options.root, layers)
    for source, target in stale:
        print("layers: note: the allowance %s -> %s is no longer needed" % (source, target))
    for problem in problems:
        print("layers: " + problem)
    if problems:
        print("layers: %d include(s) against the layer table %s" % (len(problems), table))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
