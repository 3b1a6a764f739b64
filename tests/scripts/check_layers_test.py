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
<!-- exceptions:end -->
"""

# every folder with one header that includes only what lies below it
CLEAN = {
    "nxkit/core/Log.h": [],
    "game/shell/Wallet.h": ["nxkit/core/Log.h"],
    "game/widgets/Button.h": ["game/shell/Wallet.h"],
    "game/elements/Balloon.h": ["game/scene/Scene.h"],
    "game/scene/Scene.h": ["game/elements/Balloon.h", "game/widgets/Button.h"],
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

# (name, file, the include it gains, a phrase of the fault it must cause)
BROKEN = [
    ("model uses the ui kit", "game/shell/Wallet.h", "game/widgets/Button.h", "ui kit lies above model"),
    ("world uses services", "game/elements/Balloon.h", "game/online/Config.h", "world and services never use each other"),
    ("services use the world", "game/online/Config.h", "game/scene/Scene.h", "world and services never use each other"),
    ("a screen uses a feature", "game/menus/MenuPopup.h", "game/features/gift/Gift.h", "features lies above screens"),
    ("a feature uses another", "game/features/gift/Gift.h", "game/features/spin/Wheel.h", "a feature never uses another feature"),
    ("an earlier target of a layer uses a later one", "game/online/Config.h", "game/store/Catalogue.h",
     "comes after game/online in its layer"),
    ("a screen includes another screen's controller", "game/level/GameController.h", "game/menus/MenuController.h",
     "a screen never includes another screen's controller"),
    ("the framework uses the game", "nxkit/core/Log.h", "game/shell/Wallet.h", "model lies above framework"),
]


def write_tree(root, files, table=TABLE):
    os.makedirs(os.path.join(root, "docs"), exist_ok=True)
    with open(os.path.join(root, "docs", "architecture.md"), "w") as doc:
        doc.write(table)
    for path, includes in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w") as header:
            header.write("#pragma once\n" + "".join('#include "%s"\n' % i for i in includes))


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
        for name, path, include, phrase in BROKEN:
            with self.subTest(name):
                files = dict(CLEAN)
                files[path] = files[path] + [include]
                shutil.rmtree(self.root)
                write_tree(self.root, files)
                code, out = run_check(self.root)
                self.assertEqual(code, 1, out)
                self.assertIn("%s:%d: includes %s" % (path, len(files[path]) + 1, include), out)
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
    """Links from a real CMake configure of a two-library tree."""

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

    def configure(self, shell_links, widgets_links):
        root = tempfile.mkdtemp(prefix="check-links-")
        self.addCleanup(shutil.rmtree, root)
        write_tree(root, {"game/shell/Wallet.h": [], "game/widgets/Button.h": ["game/shell/Wallet.h"]}, self.TABLE)
        for folder in ("shell", "widgets"):
            with open(os.path.join(root, "game", folder, "Lib.cpp"), "w") as source:
                source.write("int %s_value = 0;\n" % folder)
        with open(os.path.join(root, "CMakeLists.txt"), "w") as cmake:
            cmake.write("cmake_minimum_required(VERSION 3.25)\nproject(fixture LANGUAGES CXX)\n"
                        "add_library(gameshell STATIC game/shell/Lib.cpp)\n"
                        "add_library(gamewidgets STATIC game/widgets/Lib.cpp)\n"
                        "target_link_libraries(gameshell PUBLIC %s)\n"
                        "target_link_libraries(gamewidgets PUBLIC %s)\n" % (shell_links, widgets_links))
        build = os.path.join(root, "build")
        # the build's own generator: a machine set up by scripts/install-deps.sh has Ninja and no make
        configured = subprocess.run(["cmake", "-S", root, "-B", build, "-G", "Ninja"], capture_output=True, text=True)
        self.assertEqual(configured.returncode, 0, configured.stdout + configured.stderr)
        return run_check(root, "--build", build)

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


if __name__ == "__main__":
    unittest.main()
