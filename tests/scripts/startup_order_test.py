#!/usr/bin/env python3
"""The start-up order's script: what it reads of callgrind's output and of a link map, and that the linker
script it writes places the functions it lists first in a real link. With a program's path as the argument,
that program must have been linked with the committed order: the functions it lists lie in its ordered code."""

import importlib.util
import os
import re
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "startup-order.py")
spec = importlib.util.spec_from_file_location("startup_order", SCRIPT)
order = importlib.util.module_from_spec(spec)
spec.loader.exec_module(order)
PROGRAM = "/build/tools/nxapp"

# the program's object first named as a callee's, a function first named as a callee and counted later by its
# number alone; one function in code valgrind gives no object; the C library's own functions around them
CALLGRIND = """\
ob=(1) /lib/libc.so.6
fn=(1) memcpy
0 3
cob=(2) /build/tools/nxapp
cfn=(2) _ZN4Game5startEv
calls=1 0
0 9

ob=(2)
fn=(2)
0 4
cob=(1)
cfn=(1)
calls=1 0
0 2
fn=(3) _ZN4Game4drawEv
0 1

ob=(3) ???
fn=(4) _ZN4Game4stepEv
0 1
ob=(1)
fn=(5) strlen
0 1
"""

# a long section name with its address on the next line, a short one on the same line, a pattern and a fill
# between them, a cold part, a whole file's .text and a discarded duplicate listed at 0
LINK_MAP = """\
 .text._ZN4Game5startEv
                0x0000000000001100       0x40 game/libgame.a(unity_0_cxx.cxx.o)
                0x0000000000001100                Game::start()
 *(.text._ZN4Game4drawEv)
 *fill*         0x0000000000001140       0x10
 .text.f3       0x0000000000001150       0x20 a.o
 .text.unlikely._ZN4Game5startEv
                0x0000000000002000       0x10 game/libgame.a(unity_0_cxx.cxx.o)
 .text          0x0000000000003000      0x100 crt1.o
Discarded input sections
 .text._ZN4Game4drawEv
                0x0000000000000000       0x30 game/libgame.a(x.o)
"""


def written(text):
    """A file of the text in a folder of its own; the path."""
    folder = tempfile.mkdtemp(prefix="startup-order-test-")
    path = os.path.join(folder, "file")
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)
    return path


class Reading(unittest.TestCase):
    def test_the_programs_functions_are_those_of_its_object_and_of_none(self):
        self.assertEqual(order.functions_of(written(CALLGRIND), PROGRAM),
                         {"_ZN4Game5startEv", "_ZN4Game4drawEv", "_ZN4Game4stepEv"})

    def test_a_function_address_finds_the_section_that_holds_it(self):
        sections = order.code_sections(written(LINK_MAP))
        self.assertEqual(sections, [(0x1100, 0x1140, ".text._ZN4Game5startEv"), (0x1150, 0x1170, ".text.f3"),
                                    (0x2000, 0x2010, ".text.unlikely._ZN4Game5startEv")])
        # name: (addresses, sections found); a constructor's alias lies inside its twin's section, a name local
        # to two files has two places, an address in no function's section finds none
        cases = {
            "_ZN4Game5startEv": ([0x1100], [".text._ZN4Game5startEv"]),
            "_ZN4Game5startEv.cold": ([0x2004], [".text.unlikely._ZN4Game5startEv"]),
            "_ZL5local": ([0x1120, 0x1160], [".text._ZN4Game5startEv", ".text.f3"]),
            "_start": ([0x3010], []),
            "_ZN4Game4gapEv": ([0x1144], []),
        }
        for name, (addresses, expected) in cases.items():
            with self.subTest(name=name):
                self.assertEqual(order.sections_of([name], {name: addresses}, sections), expected)

    def test_sections_are_listed_once_the_first_runs_first(self):
        # a whole file's .text.startup and a name no linker script may hold are left out
        runs = [[".text.b", ".text.startup", ".text.f*"], [".text.a", ".text.b", ".text.c"]]
        self.assertEqual(order.ordered_sections(runs), [".text.b", ".text.a", ".text.c"])


def compile_and_link(folder, script):
    """A small program of four functions, each in a section of its own, linked with the linker script."""
    source = os.path.join(folder, "a.c")
    with open(source, "w", encoding="utf-8") as out:
        out.write("__attribute__((noinline)) int f1(int x) { return x + 1; }\n"
                  "__attribute__((noinline)) int f2(int x) { return x * 3; }\n"
                  "__attribute__((noinline)) int f3(int x) { return x - 2; }\n"
                  "int main(int argc, char** argv) { (void)argv; return f1(argc) + f2(argc) + f3(argc) - 4; }\n")
    program = os.path.join(folder, "a")
    subprocess.run(["cc", "-O2", "-ffunction-sections", source, "-Wl,-T," + script, "-o", program], check=True)
    return program


def addresses_of(program):
    listing = subprocess.run(["nm", program], check=True, capture_output=True, text=True).stdout
    return {fields[2]: int(fields[0], 16) for fields in (line.split() for line in listing.splitlines())
            if len(fields) == 3}


class Linking(unittest.TestCase):
    def test_the_listed_functions_come_first_in_their_order(self):
        with tempfile.TemporaryDirectory(prefix="startup-order-test-") as folder:
            script = os.path.join(folder, "order.ld")
            # a name the program no longer has matches nothing
            order.write_script(script, [".text.f3", ".text.gone", ".text.f1"])
            program = compile_and_link(folder, script)
            self.assertEqual(subprocess.run([program]).returncode, 0)
            at = addresses_of(program)
            self.assertLess(at["f3"], at["f1"])
            self.assertLess(at["f1"], at["f2"])
            self.assertLess(at["f1"], at["main"])


def ordered_code(program):
    """The start and end of the program's ordered code; None when it has none."""
    listing = subprocess.run(["readelf", "-SW", program], check=True, capture_output=True, text=True).stdout
    for line in listing.splitlines():
        fields = line.replace("[ ", "[").split()
        if len(fields) > 5 and fields[1] == ".text.startup_order":
            start = int(fields[3], 16)
            return start, start + int(fields[5], 16)
    return None


def listed_functions():
    """The functions the committed order lists, by symbol name (a cold part's section names its function)."""
    with open(os.path.join(os.path.dirname(SCRIPT), "..", "tools", "nxapp", "startup-order.ld"),
              encoding="utf-8") as script:
        sections = re.findall(r"^\s*\*\((\S+)\)$", script.read(), re.MULTILINE)
    return [re.sub(r"^\.text\.((unlikely|startup|hot)\.)?", "", name) for name in sections]


class TheGame(unittest.TestCase):
    program = None

    def test_the_game_is_linked_with_its_start_up_order(self):
        if not self.program:
            self.skipTest("no program given")
        code = ordered_code(self.program)
        self.assertIsNotNone(code)
        at = addresses_of(self.program)
        found = [at[name] for name in listed_functions() if name in at]
        self.assertGreater(len(found), 1000)
        # another compiler may place a function it calls once apart (GCC's .text.startup), so not all of them
        inside = [address for address in found if code[0] <= address < code[1]]
        self.assertGreater(len(inside), 0.9 * len(found))


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        TheGame.program = sys.argv.pop(1)
    unittest.main()
