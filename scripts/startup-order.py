#!/usr/bin/env python3
"""Writes tools/nxapp/startup-order.ld: the functions the game runs in its first 120 headless frames, then
those it adds playing into the first level and those of the no-ads edition's 120 frames, as a linker script that places them side by side in the program's
code. Each run is counted under valgrind's callgrind from an optimised build (scripts/bench.sh builds one).

Usage: scripts/startup-order.py [BUILD_DIR]   (default build/bench)
"""
import bisect
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTPUT = os.path.join(ROOT, "tools", "nxapp", "startup-order.ld")
# the two runs of startup_memory_bench, then the no-ads edition's 120 frames
RUNS = (("nxapp", ["--frames", "120"]),
        ("nxapp", ["--frames", "460", "--script", os.path.join(ROOT, "demo", "first-level.script")]),
        ("nxapp-noads", ["--frames", "120"]))
# callgrind's compressed names: "fn=(12) name" the first time, "fn=(12)" after; a callee's (cfn, cob) too
NAME_LINE = re.compile(r"^(c?ob|c?fn)=\((\d+)\)(?: (.*))?$")
# valgrind names no object for code outside a section named .text, as the ordered functions are: those are taken
# by name, and only the program's own names find a section in its link map
UNKNOWN_OBJECT = "???"
# one function's section, in the only characters the script writes into a linker script
SECTION = re.compile(r"^\.text\.(?:(?:unlikely|startup|hot)\.)?[A-Za-z_][A-Za-z0-9_.$]*$")
PLAIN = {".text.unlikely", ".text.startup", ".text.hot"}

HEADER = """\
/* Written by scripts/startup-order.py: the functions a start-up runs, placed side by side so that the few
   pages they fill are all it maps. A name no longer in the program matches nothing and costs only memory. */
SECTIONS
{
  .text.startup_order :
  {
"""
FOOTER = """\
  }
}
INSERT BEFORE .text;
"""


def functions_of(callgrind_file, program):
    """The names of the functions that ran in the program (or in no known object), as the callgrind file lists
    them."""
    objects, names, ran = {}, {}, set()
    current = None
    with open(callgrind_file, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            match = NAME_LINE.match(line.rstrip("\n"))
            if not match:
                continue
            kind, key, name = match.groups()
            table = objects if kind.endswith("ob") else names
            if name:
                table[key] = name
            if kind == "ob":
                current = objects.get(key)
            elif kind == "fn" and current in (program, UNKNOWN_OBJECT):
                ran.add(names.get(key, ""))
    return ran


def run(program, bundle, arguments):
    """The functions of the program one headless run under callgrind runs."""
    with tempfile.TemporaryDirectory(prefix="nxkit-startup-order-") as home:
        out = os.path.join(home, "callgrind.out")
        env = dict(os.environ, NXKIT_HOME=home, NXKIT_ASSETS=bundle, SDL_VIDEODRIVER="offscreen",
                   ALSOFT_DRIVERS="null")
        command = ["valgrind", "--tool=callgrind", "--demangle=no", "--callgrind-out-file=" + out, program,
                   "--headless", *arguments, "--screenshot", os.path.join(home, "last.png")]
        subprocess.run(command, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return functions_of(out, program)


def symbol_addresses(program):
    """Each symbol of the program's code and the addresses it names (a name local to a file may recur)."""
    listing = subprocess.run(["nm", "--defined-only", program], check=True, capture_output=True, text=True).stdout
    addresses = {}
    for line in listing.splitlines():
        fields = line.split()
        if len(fields) == 3 and fields[1] in "tTwW":
            addresses.setdefault(fields[2], []).append(int(fields[0], 16))
    return addresses


def code_sections(link_map):
    """The program's code sections from its link map, as (start, end, name) in address order."""
    sections, pending = [], None
    with open(link_map, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            fields = line.split()
            if line.startswith(" .text.") and fields:
                pending, fields = fields[0], fields[1:]
            elif not line.startswith("    ") or not pending:
                pending = None
                continue
            if len(fields) >= 2 and fields[0].startswith("0x"):
                start = int(fields[0], 16)
                # a discarded duplicate is listed at 0
                if start:
                    sections.append((start, start + int(fields[1], 16), pending))
                pending = None
    return sorted(sections)


def sections_of(symbols, addresses, sections):
    """The names of the sections that hold the symbols' code, in the order of the symbols."""
    starts = [start for start, _, _ in sections]
    names = []
    for symbol in symbols:
        for address in addresses.get(symbol, []):
            index = bisect.bisect_right(starts, address) - 1
            if index >= 0 and address < sections[index][1]:
                names.append(sections[index][2])
    return names


def ordered_sections(runs):
    """The sections each run's functions lie in, once each, the earlier run's first."""
    ordered, seen = [], set()
    for names in runs:
        for name in names:
            # a plain .text.startup or .text.unlikely is a whole file's, never one function's
            if name not in seen and name not in PLAIN and SECTION.match(name):
                ordered.append(name)
                seen.add(name)
    return ordered


def write_script(path, sections):
    """The linker script that places the sections first in the program's code, in their order."""
    with open(path, "w", encoding="utf-8") as out:
        out.write(HEADER)
        for name in sections:
            out.write("    *(%s)\n" % name)
        out.write(FOOTER)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "bench"))
    bundle = os.path.join(build, "bundle")
    runs = []
    for name, arguments in RUNS:
        program = os.path.join(build, "tools", name)
        ran = sorted(run(program, bundle, arguments))
        runs.append(sections_of(ran, symbol_addresses(program), code_sections(program + ".map")))
    ordered = ordered_sections(runs)
    write_script(OUTPUT, ordered)
    print("%d functions written to %s" % (len(ordered), os.path.relpath(OUTPUT, ROOT)))


if __name__ == "__main__":
    main()
