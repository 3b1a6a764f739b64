#!/usr/bin/env python3
"""Holds the code to docs/architecture.md: every source folder has a layer, every include and every
link points down (or to an earlier target of the same layer), a screen never includes another
screen's controller, and the link graph has no cycle.

usage: scripts/check-layers.py [--build BUILD_DIR] [--root SOURCE_DIR]
With --build (a built Ninja tree), CMake's target graph is checked too, every include must be covered
by the including target's links, and what each target's objects really read (ninja's dependency log)
is held to the same rules. --root checks another source tree (the check's own tests)."""

import argparse
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DOC = os.path.join(ROOT, "docs", "architecture.md")
SOURCE_TOPS = ("game", "nxkit", "nxad", "nxbuild_generated")
# every file the compiler may read, so an .inl or an .ipp is held to its folder's layer too
SOURCE_EXTENSIONS = (".cpp", ".cc", ".c", ".mm", ".h", ".hh", ".hpp", ".inl", ".ipp", ".tcc")
# world and services share a rank: neither lies below the other
RANKS = {"framework": 0, "model": 1, "ui kit": 2, "world": 3, "services": 3, "screens": 4, "features": 5, "app": 6}
INCLUDE = re.compile(r'^\s*#\s*(?:include|import)\s*([<"])([^>"]+)[>"]')
# a controller is known by the class it defines, not by its file name
CONTROLLER = re.compile(r"^\s*class\s+(\w*Controller)\s*(?:final\s*)?[:{]", re.M)
LIBRARY_SHAPES = ("octagon", "doubleoctagon", "tripleoctagon", "pentagon", "hexagon")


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


def source_files(folder):
    if "*" in folder:
        return []
    return sorted(f for f in os.listdir(os.path.join(ROOT, folder)) if f.endswith(SOURCE_EXTENSIONS))


def source_folders():
    found = set()
    for top in SOURCE_TOPS:
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            if any(f.endswith(SOURCE_EXTENSIONS) for f in files):
                found.add(os.path.relpath(folder, ROOT))
    return found


def feature_of(path):
    parts = path.split("/")
    return "/".join(parts[:3]) if parts[:2] == ["game", "features"] else None


def may_use(user, used):
    """Why the target of `user` may not use the target of `used`, or None when it may."""
    if user.target == used.target:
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


def is_exception(user, used, exceptions):
    return (user, used) in exceptions or (used, user) in exceptions


def folder_fault(user, used, exceptions):
    """Why folder `user` may not include from folder `used`: folders of one target only through a row
    of the exceptions table, other targets by the layers."""
    if user.path == used.path:
        return None
    if user.target == used.target and not is_exception(user.path, used.path, exceptions):
        return "%s and %s are one target with no row in the exceptions table" % (user.path, used.path)
    return may_use(user, used)


def header_folder(header):
    """The table row a file belongs to: its folder, or a row of its own for the generated messages."""
    if header.startswith("nxbuild_generated/") and header.endswith((".pb.h", ".pb.cc")):
        return "nxbuild_generated/*.pb.h"
    return os.path.dirname(header)


def resolve(rel, quote, name, folders):
    """The project file an include reads, found as the compiler finds it: beside the including file
    (quotes only), then from the source root; None for a file outside the project."""
    candidates = ([os.path.join(os.path.dirname(rel), name)] if quote == '"' else []) + [name]
    for candidate in candidates:
        path = os.path.normpath(candidate)
        if not path.startswith("..") and os.path.isfile(os.path.join(ROOT, path)):
            return path
    # generated headers live in the build tree
    path = os.path.normpath(name)
    return path if header_folder(path) in folders else None


def includes(folders):
    """(file, line, including folder, included folder, include as written, included file) of every
    project include."""
    for path in sorted(folders):
        for name in source_files(path):
            rel = os.path.join(path, name)
            with open(os.path.join(ROOT, rel), encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    header = match and resolve(rel, match.group(1), match.group(2), folders)
                    if header and header_folder(header) in folders:
                        yield rel, number, path, header_folder(header), match.group(2), header


def controller_headers(folders):
    """The headers of screen folders named for a controller or defining a controller class."""
    found = set()
    for path, folder in folders.items():
        for name in source_files(path) if folder.layer == "screens" else ():
            with open(os.path.join(ROOT, path, name), encoding="utf-8", errors="replace") as f:
                if name.endswith("Controller.h") or (not name.endswith((".cpp", ".cc", ".c", ".mm"))
                                                     and CONTROLLER.search(f.read())):
                    found.add(os.path.join(path, name))
    return found


def reads_other_controller(user, used, header, controllers):
    return (user.layer == used.layer == "screens" and user.target != used.target and header in controllers)


def check_includes(folders, exceptions):
    """The faults of the includes as written, and the includes seen."""
    faults, seen, used_pairs = [], [], set()
    controllers = controller_headers(folders)
    for rel, number, user, used, written, header in includes(folders):
        shown = written if written == header else "%s (%s)" % (written, header)
        why = folder_fault(folders[user], folders[used], exceptions)
        if not why and reads_other_controller(folders[user], folders[used], header, controllers):
            why = "a screen never includes another screen's controller"
        if why:
            faults.append("%s:%d: includes %s (%s)" % (rel, number, shown, why))
        used_pairs.add((user, used))
        seen.append((rel, number, user, used, shown))
    for user, used in sorted(exceptions):
        if user not in folders or used not in folders or folders[user].target != folders[used].target:
            faults.append("exception %s -> %s: not two folders of one target in the table" % (user, used))
        elif (user, used) not in used_pairs and (used, user) not in used_pairs:
            faults.append("exception %s -> %s: neither includes the other" % (user, used))
    return faults, seen, controllers


def target_graph(build):
    """Direct links between all targets and each target's shape, from CMake's graphviz export."""
    with tempfile.TemporaryDirectory() as tmp:
        dot = os.path.join(tmp, "graph.dot")
        subprocess.run(["cmake", "--graphviz=" + dot, "."], cwd=build, check=True, stdout=subprocess.DEVNULL)
        text = open(dot, encoding="utf-8").read()
    nodes = re.findall(r'"(node\d+)"\s*\[\s*label\s*=\s*"([^"]+)",\s*shape\s*=\s*(\w+)', text)
    names = {node: name for node, name, _ in nodes}
    shapes = {name: shape for _, name, shape in nodes}
    # every target is a node, linked or not: a target with no links must still cover its includes
    graph = {name: set() for name in names.values()}
    for a, b in re.findall(r'"(node\d+)"\s*->\s*"(node\d+)"', text):
        graph[names[a]].add(names[b])
    return graph, shapes


def configured_source(build):
    """The source tree the build was configured from, which its dependency log names."""
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as cache:
        match = re.search(r"^CMAKE_HOME_DIRECTORY:INTERNAL=(.*)$", cache.read(), re.M)
    return os.path.realpath(match.group(1))


def project_path(build, source, dep):
    """The source-tree path of a file the compiler read, or None outside the project. A file the
    build generated is named from its last source folder (build/x/nxbuild_generated/A.pb.h is
    nxbuild_generated/A.pb.h)."""
    path = os.path.realpath(os.path.join(build, dep))
    if path.startswith(build + os.sep):
        parts = os.path.relpath(path, build).split(os.sep)
        tops = [i for i, part in enumerate(parts) if part in SOURCE_TOPS]
        return "/".join(parts[tops[-1]:]) if tops else None
    if path.startswith(source + os.sep):
        return os.path.relpath(path, source)
    return None


def object_target(obj):
    match = re.search(r"CMakeFiles/([^/]+)\.dir/", obj)
    return match.group(1) if match else None


def object_of(entry):
    """The object a compile_commands.json entry writes (older CMake names it only in the command)."""
    if "output" in entry:
        return entry["output"]
    words = shlex.split(entry["command"])
    return words[words.index("-o") + 1]


def build_deps(build):
    """{target: {project file every object of it read}} from ninja's dependency log, and the
    objects compile_commands.json names that the log has no record of (not built yet)."""
    if not os.path.isfile(os.path.join(build, "build.ninja")):
        sys.exit("check-layers: %s is not a Ninja build tree" % build)
    out = subprocess.run(["ninja", "-C", build, "-t", "deps"], check=True, capture_output=True, text=True).stdout
    deps, obj = {}, None
    recorded = set()
    source = configured_source(build)
    for line in out.splitlines():
        if line and not line[0].isspace():
            obj = line.split(":")[0]
            recorded.add(os.path.normpath(obj))
        elif line.strip() and object_target(obj):
            path = project_path(build, source, line.strip())
            if path:
                deps.setdefault(object_target(obj), set()).add(path)
    missing = []
    commands = os.path.join(build, "compile_commands.json")
    for entry in json.load(open(commands)) if os.path.isfile(commands) else ():
        output = os.path.normpath(os.path.relpath(os.path.join(entry["directory"], object_of(entry)), build))
        if output not in recorded:
            missing.append(output)
    return deps, missing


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


def is_project_library(name, shapes):
    return shapes.get(name) in LIBRARY_SHAPES and "::" not in name and not name.startswith("/")


def check_links(graph, shapes, folders, seen):
    """Faults of the link graph: a cycle anywhere in it, a link up or sideways, a table target
    linking a library the table lacks, an include the links do not cover."""
    faults = []
    by_target = {}
    for folder in sorted(folders.values(), key=lambda f: f.order):
        by_target.setdefault(folder.target, folder)
    found = cycle(graph)
    if found:
        faults.append("link cycle: %s" % " -> ".join(found))
    for target in sorted(t for t in graph if t in by_target):
        for dep in sorted(graph[target]):
            if dep in by_target:
                why = may_use(by_target[target], by_target[dep])
                if why:
                    faults.append("%s links %s (%s)" % (target, dep, why))
            elif is_project_library(dep, shapes):
                faults.append("%s links %s, a library with no row in docs/architecture.md" % (target, dep))
    reported = set()
    for rel, number, user, used, header in seen:
        user_target, used_target = folders[user].target, folders[used].target
        if user_target == used_target or user_target not in graph or (user_target, used_target) in reported:
            continue
        if used_target not in closure(graph, user_target):
            reported.add((user_target, used_target))
            faults.append("%s:%d: includes %s, but %s does not link %s" % (rel, number, header, user_target, used_target))
    return faults, by_target, reported


def check_deps(deps, graph, folders, by_target, controllers, reported):
    """Faults of what each target's objects really read, as the compiler found it: an include
    hidden from the text (a macro, a path the check misread) still lands here."""
    faults = []
    for target in sorted(t for t in deps if t in by_target):
        user = by_target[target]
        for path in sorted(deps[target]):
            used = folders.get(header_folder(path))
            if not used or used.target == target or (target, used.target) in reported:
                continue
            why = may_use(user, used)
            if not why and reads_other_controller(user, used, path, controllers):
                why = "a screen never includes another screen's controller"
            if not why and used.target not in closure(graph, target):
                why = "%s does not link %s" % (target, used.target)
            if why:
                reported.add((target, used.target))
                faults.append("%s reads %s when it builds (%s)" % (target, path, why))
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", help="a built Ninja tree whose target graph and dependencies to check")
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
    include_faults, seen, controllers = check_includes(present, exceptions)
    faults += include_faults
    for folder, _, files in os.walk(ROOT):
        if "CMakeLists.txt" in files and not os.path.relpath(folder, ROOT).startswith(("build", ".")):
            if "LINK_INTERFACE_MULTIPLICITY" in open(os.path.join(folder, "CMakeLists.txt")).read():
                faults.append("%s/CMakeLists.txt: LINK_INTERFACE_MULTIPLICITY closes a link cycle"
                              % os.path.relpath(folder, ROOT))
    if args.build:
        build = os.path.realpath(args.build)
        graph, shapes = target_graph(build)
        link_faults, by_target, reported = check_links(graph, shapes, present, seen)
        deps, missing = build_deps(build)
        faults += link_faults + check_deps(deps, graph, present, by_target, controllers, reported)
        # objects of other targets (benches, left out of the default build) are not judged
        faults += ["%s: not built, so what it reads is unknown; build the tree first" % o
                   for o in missing if object_target(o) in by_target]
    for fault in faults:
        print(fault)
    if faults:
        print("check-layers: %d fault(s); docs/architecture.md says what may use what" % len(faults))
        return 1
    print("check-layers: %d folders, %d includes, every one in its layer" % (len(present), len(seen)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
