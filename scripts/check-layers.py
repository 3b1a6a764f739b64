#!/usr/bin/env python3
"""Holds the code to docs/architecture.md: every source folder has a layer, every include and every
link points down (or to an earlier target of the same layer), a screen never includes another
screen's controller, and the library targets form no cycle.

usage: scripts/check-layers.py [--build BUILD_DIR] [--root SOURCE_DIR]
With --build, CMake's target graph of that configured tree is checked too, and each include must be
covered by the including target's links. --root checks another source tree (the check's own tests)."""

import argparse
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DOC = os.path.join(ROOT, "docs", "architecture.md")
SOURCE_TOPS = ("game", "nxkit", "nxad", "nxbuild_generated")
# world and services share a rank: neither lies below the other
RANKS = {"framework": 0, "model": 1, "ui kit": 2, "world": 3, "services": 3, "screens": 4, "features": 5, "app": 6}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


class Folder:
    def __init__(self, path, target, layer, order):
        self.path = path
        self.target = target
        self.layer = layer
        self.order = order


def table_rows(text, name):
    """The rows of the table between <!-- name:begin --> and <!-- name:end -->."""
    match = re.search(r"<!-- %s:begin -->(.*?)<!-- %s:end -->" % (name, name), text, re.S)
    if not match:
        sys.exit("check-layers: %s has no '%s' table" % (DOC, name))
    rows = []
    for line in match.group(1).splitlines():
        cells = [c.strip().strip("`") for c in line.strip().strip("|").split("|")]
        if len(cells) < 2 or set(cells[0]) <= set("-") or cells[0] in ("folder", "from"):
            continue
        rows.append(cells)
    return rows


def read_doc():
    text = open(DOC, encoding="utf-8").read()
    folders = {}
    for order, (path, target, layer) in enumerate(r[:3] for r in table_rows(text, "layers")):
        if layer not in RANKS:
            sys.exit("check-layers: folder %s has an unknown layer '%s'" % (path, layer))
        folders[path] = Folder(path, target, layer, order)
    exceptions = {(r[0], r[1]) for r in table_rows(text, "exceptions")}
    return folders, exceptions


def source_folders():
    found = set()
    for top in SOURCE_TOPS:
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            if any(f.endswith((".cpp", ".h")) for f in files):
                found.add(os.path.relpath(folder, ROOT))
    return found


def feature_of(path):
    parts = path.split("/")
    return "/".join(parts[:3]) if parts[:2] == ["game", "features"] else None


def may_use(user, used, exceptions):
    """Why `user` may not use `used`, or None when it may."""
    if user.target == used.target or (user.path, used.path) in exceptions:
        return None
    if {user.layer, used.layer} == {"world", "services"}:
        return "world and services never use each other"
    if RANKS[used.layer] > RANKS[user.layer]:
        return "%s lies above %s" % (used.layer, user.layer)
    if RANKS[used.layer] < RANKS[user.layer]:
        return None
    if user.layer == "features":
        if used.path == "game/features/common" or feature_of(used.path) == feature_of(user.path):
            return None
        return "a feature never uses another feature"
    if used.order > user.order:
        return "%s comes after %s in its layer" % (used.path, user.path)
    return None


def header_folder(header):
    """The table row a header belongs to: its folder, or a row of its own for generated headers."""
    if header.startswith("nxbuild_generated/") and header.endswith(".pb.h"):
        return "nxbuild_generated/*.pb.h"
    return os.path.dirname(header)


def includes(folders):
    """(file, line, including folder, included folder, included path) of every project include."""
    for path in sorted(folders):
        for name in sorted(os.listdir(os.path.join(ROOT, path)) if "*" not in path else ()):
            if not name.endswith((".cpp", ".h")):
                continue
            rel = os.path.join(path, name)
            with open(os.path.join(ROOT, rel), encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if match and header_folder(match.group(1)) in folders:
                        yield rel, number, path, header_folder(match.group(1)), match.group(1)


def target_graph(build):
    """Direct links between library targets, from CMake's graphviz export of the build tree."""
    with tempfile.TemporaryDirectory() as tmp:
        dot = os.path.join(tmp, "graph.dot")
        subprocess.run(["cmake", "--graphviz=" + dot, "."], cwd=build, check=True, stdout=subprocess.DEVNULL)
        text = open(dot, encoding="utf-8").read()
    names = dict(re.findall(r'"(node\d+)"\s*\[\s*label\s*=\s*"([^"]+)"', text))
    # every target is a node, linked or not: a target with no links must still cover its includes
    graph = {name: set() for name in names.values()}
    for a, b in re.findall(r'"(node\d+)"\s*->\s*"(node\d+)"', text):
        graph[names[a]].add(names[b])
    return graph


def cycle(graph):
    """One cycle of the graph as a list of nodes, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for next_node in sorted(graph.get(node, ())):
            if state.get(next_node) == 1:
                return stack[stack.index(next_node):] + [next_node]
            if next_node not in state:
                found = visit(next_node)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def closure(graph, start):
    seen, todo = set(), [start]
    while todo:
        for next_node in graph.get(todo.pop(), ()):
            if next_node not in seen:
                seen.add(next_node)
                todo.append(next_node)
    return seen


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", help="a configured build tree whose target graph to check")
    parser.add_argument("--root", help="the source tree to check (default: this script's)")
    args = parser.parse_args()
    if args.root:
        global ROOT, DOC
        ROOT = os.path.abspath(args.root)
        DOC = os.path.join(ROOT, "docs", "architecture.md")
    folders, exceptions = read_doc()
    faults = []
    for path in sorted(source_folders() - set(folders)):
        faults.append("%s: a source folder with no row in docs/architecture.md" % path)
    for path in sorted(p for p in set(folders) - source_folders() if "*" not in p):
        faults.append("%s: a row in docs/architecture.md with no sources" % path)
    present = {p: f for p, f in folders.items() if os.path.isdir(os.path.join(ROOT, p)) or "*" in p}
    seen = []
    for rel, number, user, used, header in includes(present):
        why = may_use(present[user], present[used], exceptions)
        if why:
            faults.append("%s:%d: includes %s (%s)" % (rel, number, header, why))
        elif (present[user].layer == "screens" and present[used].layer == "screens"
              and present[used].target != present[user].target
              and os.path.basename(header).endswith("Controller.h")):
            faults.append("%s:%d: includes %s (a screen never includes another screen's controller)"
                          % (rel, number, header))
        seen.append((rel, number, user, used, header))
    for folder, _, files in os.walk(ROOT):
        if "CMakeLists.txt" in files and not os.path.relpath(folder, ROOT).startswith(("build", ".")):
            if "LINK_INTERFACE_MULTIPLICITY" in open(os.path.join(folder, "CMakeLists.txt")).read():
                faults.append("%s/CMakeLists.txt: LINK_INTERFACE_MULTIPLICITY closes a link cycle"
                              % os.path.relpath(folder, ROOT))
    if args.build:
        faults += check_links(target_graph(os.path.abspath(args.build)), present, exceptions, seen)
    for fault in faults:
        print(fault)
    if faults:
        print("check-layers: %d fault(s); docs/architecture.md says what may use what" % len(faults))
        return 1
    print("check-layers: %d folders, %d includes, every one in its layer" % (len(present), len(seen)))
    return 0


def check_links(graph, folders, exceptions, seen):
    faults = []
    by_target = {}
    for folder in sorted(folders.values(), key=lambda f: f.order):
        by_target.setdefault(folder.target, folder)
    ours = {t: {d for d in deps if d in by_target} for t, deps in graph.items() if t in by_target}
    found = cycle(ours)
    if found:
        faults.append("link cycle: %s" % " -> ".join(found))
    for target, deps in sorted(ours.items()):
        for dep in sorted(deps):
            why = may_use(by_target[target], by_target[dep], exceptions)
            if why:
                faults.append("%s links %s (%s)" % (target, dep, why))
    reported = set()
    for rel, number, user, used, header in seen:
        user_target, used_target = folders[user].target, folders[used].target
        if user_target == used_target or user_target not in ours:
            continue
        if used_target not in closure(ours, user_target) and (user_target, used_target) not in reported:
            reported.add((user_target, used_target))
            faults.append("%s:%d: includes %s, but %s does not link %s" % (rel, number, header, user_target, used_target))
    return faults


if __name__ == "__main__":
    sys.exit(main())
