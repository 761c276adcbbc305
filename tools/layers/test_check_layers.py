#!/usr/bin/env python3
"""Self-test of the layer check: small trees under the project's own layer table, each
with one include, must pass or fail as the table says; the real tree must pass."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
TABLE = os.path.join(HERE, "layers.txt")
sys.path.insert(0, HERE)

import check_layers  # noqa: E402


def run_check(root, table):
    out = io.StringIO()
    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(out):
        code = check_layers.main(["--root", root, "--table", table])
    return code, out.getvalue()


class FixtureTree:
    """A temporary tree of sources under the real layer table (plus extra lines)."""

    def __init__(self, files, extra_table=""):
        self._dir = tempfile.TemporaryDirectory()
        self.root = self._dir.name
        for path, text in files.items():
            full = os.path.join(self.root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as handle:
                handle.write(text)
        with open(TABLE, encoding="utf-8") as handle:
            table = handle.read()
        # The real table's allowances name real files; a fixture starts without them.
        table = "\n".join(line for line in table.splitlines() if not line.startswith("allow"))
        self.table = os.path.join(self.root, "layers.txt")
        with open(self.table, "w", encoding="utf-8") as handle:
            handle.write(table + "\n" + extra_table)

    def check(self):
        return run_check(self.root, self.table)

    def close(self):
        self._dir.cleanup()


def include(path):
    return '#include "%s"\n' % path


# (name, files, extra table lines, expected exit code, text the report must hold)
CASES = [
    ("upward include fails", {
        "run/track/Cell.h": "",
        "shared/progress/Missions.cpp": include("run/track/Cell.h"),
    }, "", 1, "shared/progress/Missions.cpp:1: includes run/track/Cell.h: layer 'shared' may not "
              "include 'run' (goes up)"),
    ("sideways include fails", {
        "editor/Editor.h": "",
        "menus/Menu.cpp": "// a menu\n" + include("editor/Editor.h"),
    }, "", 1, "menus/Menu.cpp:2: includes editor/Editor.h: layer 'menus' may not include "
              "'editor' (goes sideways)"),
    ("include through several layers down passes", {
        "platform/core/Object.h": "",
        "scenes/Main.cpp": include("platform/core/Object.h"),
    }, "", 0, ""),
    ("the longer entry decides: run enumerations are shared", {
        "shared/enums/State.h": "",
        "shared/progress/GameData.h": include("shared/enums/State.h"),
    }, "", 0, ""),
    ("a seam folder of a higher subsystem is reachable from below", {
        "shared/seams/menus/IMenus.h": "",
        "shared/progress/Missions.cpp": include("shared/seams/menus/IMenus.h"),
    }, "", 0, ""),
    ("a seam folder may not reach back into its subsystem", {
        "menus/Hub.h": "",
        "shared/seams/menus/IMenus.h": include("menus/Hub.h"),
    }, "", 1, "layer 'shared' may not include 'menus' (goes up)"),
    ("a menu-only service is above the run", {
        "menuservices/ads/Ads.h": "",
        "run/Controller.cpp": include("menuservices/ads/Ads.h"),
    }, "", 1, "layer 'run' may not include 'menus' (goes up)"),
    ("an include relative to the including file is found", {
        "run/track/Cell.h": "",
        "foundation/Bad.cpp": include("../run/track/Cell.h"),
    }, "", 1, "foundation/Bad.cpp:1: includes run/track/Cell.h"),
    ("an angle-bracket include of the tree counts too", {
        "menus/Hub.h": "",
        "run/Controller.cpp": "#include <menus/Hub.h>\n",
    }, "", 1, "run/Controller.cpp:1: includes menus/Hub.h"),
    ("a test is held to the layer of what it tests", {
        "menus/Hub.h": "",
        "tests/shared/progress/MissionTest.cpp": include("menus/Hub.h"),
    }, "", 1, "tests/shared/progress/MissionTest.cpp:1: includes menus/Hub.h: layer 'shared'"),
    ("the test support is reachable from every test", {
        "tests/support/Fixture.h": "",
        "tests/platform/CoreTest.cpp": include("tests/support/Fixture.h"),
    }, "", 0, ""),
    ("a benchmark may include any layer", {
        "scenes/Scenes.h": "",
        "bench/SceneBench.cpp": include("scenes/Scenes.h"),
    }, "", 0, ""),
    ("an allowed back edge passes", {
        "menus/Hub.h": "",
        "shared/progress/Missions.cpp": include("menus/Hub.h"),
    }, "allow | shared/progress/Missions.cpp -> menus/Hub.h\n", 0, ""),
    ("an allowance no longer used is reported, not failed", {
        "shared/progress/Missions.cpp": "",
    }, "allow | shared/progress/Missions.cpp -> menus/Hub.h\n", 0,
        "the allowance shared/progress/Missions.cpp -> menus/Hub.h is no longer needed"),
    ("a source in no layer fails", {
        "tests/tools/Helper.cpp": "",
    }, "", 1, "tests/tools/Helper.cpp: belongs to no layer"),
    ("an include of a file outside the tree is not checked", {
        "shared/progress/Missions.cpp": include("nlohmann/json.hpp") + "#include <vector>\n",
    }, "", 0, ""),
    ("a malformed table is refused", {
        "shared/progress/Missions.cpp": "",
    }, "nonsense line\n", 2, "expected 'layer | stands on | folders'"),
    ("a layer may stand only on layers listed before it", {
        "shared/progress/Missions.cpp": "",
    }, "late | nowhere | late\n", 2, "'late' stands on 'nowhere'"),
]


class CheckOnFixtureTrees(unittest.TestCase):
    def test_cases(self):
        for name, files, extra, expected_code, expected_text in CASES:
            with self.subTest(name):
                tree = FixtureTree(files, extra)
                try:
                    code, report = tree.check()
                finally:
                    tree.close()
                self.assertEqual(code, expected_code, report)
                self.assertIn(expected_text, report)


class CheckOnTheRealTree(unittest.TestCase):
    def test_the_tree_holds_to_its_table(self):
        code, report = run_check(ROOT, TABLE)
        self.assertEqual(code, 0, report)


if __name__ == "__main__":
    unittest.main()
