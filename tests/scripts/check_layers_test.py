#!/usr/bin/env python3
"""The layer check against small source trees: each case breaks one rule and must be reported."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers.py")

TABLE = """# Architecture
<!-- layers:begin -->
| folder | target | layer |
|---|---|---|
| nxkit/core | nxcore | framework |
| game/shell | gameshell | model |
| game/widgets | gamewidgets | ui kit |
| game/scene | gamescene | world |
| game/elements | gamescene | world |
| game/effects | gamescene | world |
| game/online | gameonline | services |
| game/store | gamestore | services |
| game/menus | gamemenus | screens |
| game/level | gamelevel | screens |
| game/features/common | gamefeaturescommon | features |
| game/features/spin | gamespin | features |
| game/features/spin/popup | gamespinpopup | features |
| game/features/gift | gamegift | features |
| game/app | gameapp | app |
<!-- layers:end -->
<!-- exceptions:begin -->
| from | to | why |
|---|---|---|
| game/scene | game/elements | one world |
| game/scene | game/effects | one world |
<!-- exceptions:end -->
"""

# every folder with one header that includes only what lies below it
CLEAN = {
    "nxkit/core/Log.h": [],
    "game/shell/Wallet.h": ["nxkit/core/Log.h"],
    "game/widgets/Button.h": ["game/shell/Wallet.h"],
    "game/elements/Balloon.h": ["game/scene/Scene.h"],
    "game/scene/Scene.h": ["game/elements/Balloon.h", "game/widgets/Button.h", "game/effects/Spark.h"],
    "game/effects/Spark.h": ["game/scene/Scene.h"],
    "game/online/Config.h": ["game/widgets/Button.h"],
    "game/store/Catalogue.h": ["game/online/Config.h"],
    "game/menus/MenuController.h": ["game/store/Catalogue.h"],
    "game/level/GameController.h": ["game/menus/MenuPopup.h", "game/scene/Scene.h"],
    "game/menus/MenuPopup.h": [],
    "game/features/common/Texts.h": [],
    "game/features/spin/Wheel.h": ["game/features/common/Texts.h", "game/level/GameController.h"],
    "game/features/spin/popup/Popup.h": ["game/features/spin/Wheel.h"],
    "game/features/gift/Gift.h": ["game/menus/MenuController.h"],
    "game/app/Root.h": ["game/features/spin/Wheel.h", "game/features/gift/Gift.h", "game/level/GameController.h"],
}

# (name, file, the include line it gains, the include as the fault shows it, a phrase of the fault)
BROKEN = [
    ("model uses the ui kit", "game/shell/Wallet.h", "game/widgets/Button.h", "game/widgets/Button.h",
     "ui kit lies above model"),
    ("world uses services", "game/elements/Balloon.h", "game/online/Config.h", "game/online/Config.h",
     "world and services never use each other"),
    ("services use the world", "game/online/Config.h", "game/scene/Scene.h", "game/scene/Scene.h",
     "world and services never use each other"),
    ("a screen uses a feature", "game/menus/MenuPopup.h", "game/features/gift/Gift.h", "game/features/gift/Gift.h",
     "features lies above screens"),
    ("a feature uses another", "game/features/gift/Gift.h", "game/features/spin/Wheel.h",
     "game/features/spin/Wheel.h", "a feature never uses another feature"),
    ("an earlier target of a layer uses a later one", "game/online/Config.h", "game/store/Catalogue.h",
     "game/store/Catalogue.h", "game/store comes after game/online in its layer"),
    ("a screen includes another screen's controller", "game/level/GameController.h", "game/menus/MenuController.h",
     "game/menus/MenuController.h", "a screen never includes another screen's controller"),
    ("the framework uses the game", "nxkit/core/Log.h", "game/shell/Wallet.h", "game/shell/Wallet.h",
     "model lies above framework"),
    ("an include in angle brackets", "game/shell/Wallet.h", "#include <game/widgets/Button.h>",
     "game/widgets/Button.h", "ui kit lies above model"),
    ("an include relative to its folder", "game/scene/Scene.h", "../level/GameController.h",
     "../level/GameController.h (game/level/GameController.h)", "screens lies above world"),
    ("an include with .. inside its path", "game/widgets/Button.h", "game/shell/../level/GameController.h",
     "game/shell/../level/GameController.h (game/level/GameController.h)", "screens lies above ui kit"),
    ("an .inl file", "game/online/Config.inl", "game/scene/Scene.h", "game/scene/Scene.h",
     "world and services never use each other"),
    ("two folders of one target with no exception", "game/elements/Balloon.h", "game/effects/Spark.h",
     "game/effects/Spark.h", "game/elements and game/effects are one target with no row in the exceptions table"),
]


def include_line(entry):
    """A path becomes a quoted include; a line of its own (an include in brackets, a class) stays."""
    return entry if entry.startswith(("#", "class ")) else '#include "%s"' % entry


def write_tree(root, files, table=TABLE):
    os.makedirs(os.path.join(root, "docs"), exist_ok=True)
    with open(os.path.join(root, "docs", "architecture.md"), "w") as doc:
        doc.write(table)
    for path, includes in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w") as header:
            header.write("#pragma once\n" + "".join(include_line(i) + "\n" for i in includes))


def run_check(root, *extra):
    result = subprocess.run([sys.executable, CHECK, "--root", root, *extra], capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="check-layers-")

    def tearDown(self):
        shutil.rmtree(self.root)

    def test_a_tree_in_its_layers_passes(self):
        write_tree(self.root, CLEAN)
        code, out = run_check(self.root)
        self.assertEqual(code, 0, out)

    def test_each_broken_rule_is_reported_at_its_line(self):
        for name, path, include, shown, phrase in BROKEN:
            with self.subTest(name):
                files = dict(CLEAN)
                files[path] = files.get(path, []) + [include]
                shutil.rmtree(self.root)
                write_tree(self.root, files)
                code, out = run_check(self.root)
                self.assertEqual(code, 1, out)
                self.assertIn("%s:%d: includes %s (%s" % (path, len(files[path]) + 1, shown, phrase), out)

    def test_a_controller_is_known_by_its_class_not_its_file_name(self):
        files = dict(CLEAN)
        files["game/menus/Screens.h"] = ["class PauseController : public MenuPopup {", "};"]
        files["game/level/GameController.h"] = files["game/level/GameController.h"] + ["game/menus/Screens.h"]
        write_tree(self.root, files)
        code, out = run_check(self.root)
        self.assertEqual(code, 1, out)
        self.assertIn("game/level/GameController.h:4: includes game/menus/Screens.h (a screen never includes "
                      "another screen's controller)", out)

    def test_the_exceptions_table_is_checked_row_by_row(self):
        # (name, an extra exceptions row, a phrase of the fault it must cause)
        rows = [
            ("a row across targets", "| game/level | game/menus | convenience |",
             "exception game/level -> game/menus: not two folders of one target"),
            ("a row naming no folder", "| game/scene | game/physics | old |",
             "exception game/scene -> game/physics: not two folders of one target"),
            ("a row nothing needs", "| game/elements | game/effects | stale |",
             "exception game/elements -> game/effects: neither includes the other"),
        ]
        for name, row, phrase in rows:
            with self.subTest(name):
                shutil.rmtree(self.root)
                write_tree(self.root, CLEAN, TABLE.replace("<!-- exceptions:end -->", row + "\n<!-- exceptions:end -->"))
                code, out = run_check(self.root)
                self.assertEqual(code, 1, out)
                self.assertIn(phrase, out)

    def test_a_folder_without_a_row_and_a_row_without_a_folder_are_reported(self):
        files = dict(CLEAN)
        files["game/video/Player.h"] = []
        del files["game/menus/MenuPopup.h"], files["game/menus/MenuController.h"]
        files["game/features/gift/Gift.h"] = []
        write_tree(self.root, files)
        code, out = run_check(self.root)
        self.assertEqual(code, 1, out)
        self.assertIn("game/video: a source folder with no row", out)
        self.assertIn("game/menus: a row in docs/architecture.md with no sources", out)

    def test_a_linker_walk_that_closes_a_cycle_is_reported(self):
        write_tree(self.root, CLEAN)
        with open(os.path.join(self.root, "game", "shell", "CMakeLists.txt"), "w") as cmake:
            cmake.write("set_property(TARGET gameshell PROPERTY LINK_INTERFACE_MULTIPLICITY 4)\n")
        code, out = run_check(self.root)
        self.assertEqual(code, 1, out)
        self.assertIn("LINK_INTERFACE_MULTIPLICITY", out)


class CheckLinksTest(unittest.TestCase):
    """Links and what the compiler read, from a real Ninja build of a two-library tree."""

    TABLE = """<!-- layers:begin -->
| folder | target | layer |
|---|---|---|
| game/shell | gameshell | model |
| game/widgets | gamewidgets | ui kit |
<!-- layers:end -->
<!-- exceptions:begin -->
| from | to | why |
|---|---|---|
<!-- exceptions:end -->
"""

    def configure(self, shell_links, widgets_links, more_cmake="", shell_source="", build=True):
        root = tempfile.mkdtemp(prefix="check-links-")
        self.addCleanup(shutil.rmtree, root)
        write_tree(root, {"game/shell/Wallet.h": [], "game/widgets/Button.h": ["game/shell/Wallet.h"]}, self.TABLE)
        for folder, source in (("shell", shell_source), ("widgets", "")):
            with open(os.path.join(root, "game", folder, "Lib.cpp"), "w") as lib:
                lib.write("%s\nint %s_value = 0;\n" % (source, folder))
        with open(os.path.join(root, "CMakeLists.txt"), "w") as cmake:
            cmake.write("cmake_minimum_required(VERSION 3.25)\nproject(fixture LANGUAGES CXX)\n"
                        "include_directories(${CMAKE_SOURCE_DIR})\n"
                        "add_library(gameshell STATIC game/shell/Lib.cpp)\n"
                        "add_library(gamewidgets STATIC game/widgets/Lib.cpp)\n%s"
                        "target_link_libraries(gameshell PUBLIC %s)\n"
                        "target_link_libraries(gamewidgets PUBLIC %s)\n" % (more_cmake, shell_links, widgets_links))
        tree = os.path.join(root, "build")
        subprocess.run(["cmake", "-G", "Ninja", "-S", root, "-B", tree, "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON"],
                       check=True, capture_output=True)
        if build:
            subprocess.run(["cmake", "--build", tree], check=True, capture_output=True)
        return run_check(root, "--build", tree)

    def test_links_that_follow_the_includes_pass(self):
        code, out = self.configure("", "gameshell")
        self.assertEqual(code, 0, out)

    def test_a_link_cycle_and_an_upward_link_are_reported(self):
        code, out = self.configure("gamewidgets", "gameshell")
        self.assertEqual(code, 1, out)
        self.assertIn("link cycle", out)
        self.assertIn("gameshell links gamewidgets (ui kit lies above model)", out)

    def test_an_include_the_links_do_not_cover_is_reported(self):
        code, out = self.configure("", "")
        self.assertEqual(code, 1, out)
        self.assertIn("includes game/shell/Wallet.h, but gamewidgets does not link gameshell", out)

    def test_an_interface_target_missing_from_the_table_keeps_its_cycle(self):
        code, out = self.configure("gamebridge", "gameshell", "add_library(gamebridge INTERFACE)\n"
                                   "target_link_libraries(gamebridge INTERFACE gamewidgets)\n")
        self.assertEqual(code, 1, out)
        self.assertIn("link cycle: gamebridge -> gamewidgets -> gameshell -> gamebridge", out)
        self.assertIn("gameshell links gamebridge, a library with no row in docs/architecture.md", out)

    def test_an_include_the_text_hides_is_read_from_the_build(self):
        code, out = self.configure("", "gameshell", shell_source='#define UP "game/widgets/Button.h"\n#include UP')
        self.assertEqual(code, 1, out)
        self.assertIn("gameshell reads game/widgets/Button.h when it builds (ui kit lies above model)", out)

    def test_a_target_outside_the_table_may_stay_unbuilt(self):
        code, out = self.configure("", "gameshell", "add_library(benchlib STATIC EXCLUDE_FROM_ALL game/widgets/Lib.cpp)\n")
        self.assertEqual(code, 0, out)

    def test_a_tree_not_built_is_refused(self):
        code, out = self.configure("", "gameshell", build=False)
        self.assertEqual(code, 1, out)
        self.assertIn("gameshell.dir/game/shell/Lib.cpp.o: not built", out)


if __name__ == "__main__":
    unittest.main()
