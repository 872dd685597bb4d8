#!/usr/bin/env python3
"""The include-graph check on small trees: what it must refuse and what it must let through."""

import io
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import include_graph  # noqa: E402

# low <- mid <- top, and a peer of mid that links only low.
CMAKE = textwrap.dedent("""\
    function(swish_module name dir)
    endfunction()
    swish_module(core     src/core     glm::glm)
    swish_module(gfx      src/platform/gfx core PRIVATE SDL2::SDL2)
    swish_module(low      src/low      gfx glm::glm)
    swish_module(mid      src/mid      low Some::Library)
    swish_module(peer     src/peer     low)
    swish_module(top      src/top      mid
                 peer)
    """)

CLEAN = {
    "low/A.h": "#pragma once\n#include <vector>\n",
    "mid/B.h": '#pragma once\n#include "low/A.h"\n',
    "mid/B.cpp": '#include "mid/B.h"\n#include "B.h"\n',
    "peer/P.h": '#include "low/A.h"\n',
    "top/T.cpp": '#include "mid/B.h"\n#include "peer/P.h"\n#include "low/A.h"\n',
    "app/main.cpp": '#include "top/T.h"\n#include "low/A.h"\n',
    "top/T.h": "#pragma once\n",
}


def make_tree(root, files, cmake):
    with open(os.path.join(root, "CMakeLists.txt"), "w") as f:
        f.write(cmake)
    for rel, text in files.items():
        path = os.path.join(root, "src", rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)


def run(files, cmake=CMAKE):
    with tempfile.TemporaryDirectory() as root:
        make_tree(root, files, cmake)
        out = io.StringIO()
        tree = include_graph.Tree(root)
        result = include_graph.measure(tree)
        include_graph.report(result, True, out)
        cli = subprocess.run([sys.executable, os.path.join(HERE, "include_graph.py"), "--root", root, "--check"],
                             capture_output=True, text=True)
        return result, out.getvalue(), cli.returncode


class IncludeGraphTest(unittest.TestCase):
    def test_a_tree_in_layer_order_passes(self):
        result, text, rc = run(CLEAN)
        self.assertEqual(rc, 0, text)
        self.assertEqual(result["against"], [])
        self.assertEqual(result["folderCycles"], [])
        self.assertEqual(result["fileCycles"], [])
        self.assertEqual(result["folders"], ["app", "low", "mid", "peer", "top"])
        # mid->low, peer->low, top->mid, top->peer, top->low, app->top, app->low
        self.assertEqual(result["arrows"], 7)

    def test_includes_against_the_order_fail_naming_file_and_line(self):
        cases = [
            # (file added, its text, arrow, kind, file:line shown)
            ("low/Up.h", '#pragma once\n\n#include "mid/B.h"\n', ("low", "mid"), "up", "src/low/Up.h:3"),
            ("mid/Side.cpp", '#include "peer/P.h"\n', ("mid", "peer"), "sideways", "src/mid/Side.cpp:1"),
            ("peer/Top.cpp", '#include "top/T.h"\n', ("peer", "top"), "up", "src/peer/Top.cpp:1"),
            ("mid/Program.cpp", '#include "app/main.cpp"\n', ("mid", "app"), "up", "src/mid/Program.cpp:1"),
        ]
        for rel, text, arrow, kind, where in cases:
            with self.subTest(rel):
                files = dict(CLEAN)
                files[rel] = text
                result, out, rc = run(files)
                self.assertEqual(rc, 1, out)
                self.assertEqual([(a, b, k) for a, b, k, _ in result["against"]], [(*arrow, kind)])
                self.assertIn(f"{arrow[0]} -> {arrow[1]} ({kind}", out)
                self.assertIn(where, out)

    def test_cycles_between_folders_and_between_files_fail(self):
        folder_cycle = dict(CLEAN)
        folder_cycle["low/Back.h"] = '#include "mid/B.h"\n'
        result, out, rc = run(folder_cycle)
        self.assertEqual(rc, 1)
        self.assertEqual([members for members, _ in result["folderCycles"]], [["low", "mid"]])
        self.assertIn("for example low -> mid -> low", out)

        file_cycle = dict(CLEAN)
        file_cycle["mid/C.h"] = '#pragma once\n#include "D.h"\n'
        file_cycle["mid/D.h"] = '#pragma once\n#include "mid/E.h"\n'
        file_cycle["mid/E.h"] = '#pragma once\n#include "C.h"\n'
        result, out, rc = run(file_cycle)
        self.assertEqual(rc, 1)
        self.assertEqual(result["against"], [])
        self.assertEqual([members for members, _ in result["fileCycles"]], [["mid/C.h", "mid/D.h", "mid/E.h"]])
        self.assertIn("mid/C.h -> mid/D.h -> mid/E.h -> mid/C.h", out)

        itself = dict(CLEAN)
        itself["low/Self.h"] = '#include "Self.h"\n'
        result, _, rc = run(itself)
        self.assertEqual(rc, 1)
        self.assertEqual([members for members, _ in result["fileCycles"]], [["low/Self.h"]])

    def test_modules_that_link_each_other_fail(self):
        cmake = CMAKE.replace("swish_module(low      src/low      gfx glm::glm)", "swish_module(low      src/low      top)")
        self.assertNotEqual(cmake, CMAKE)
        result, out, rc = run(CLEAN, cmake)
        self.assertEqual(rc, 1, out)
        self.assertEqual([members for members, _ in result["linkCycles"]], [["low", "mid", "peer", "top"]])
        # With every folder linking every other, no include runs against the order.
        self.assertEqual(result["against"], [])

    def test_includes_it_cannot_find_in_the_tree_are_not_arrows(self):
        files = dict(CLEAN)
        files["low/Lib.h"] = '#include <mid/B.h>\n#include "missing/Thing.h"\n#include <nlohmann/json.hpp>\n'
        result, out, rc = run(files)
        # An angle include that names a file of the tree is still that file.
        self.assertEqual([(a, b) for a, b, _, _ in result["against"]], [("low", "mid")])

    def test_libraries_stay_inside_the_platform(self):
        cases = [
            # (file, its text, the library it must not reach, the chain shown; None: allowed)
            ("platform/gfx/Window.h", "#include <SDL2/SDL.h>\n#include <nlohmann/json.hpp>\n", None, None),
            ("low/Shapes.h", "#include <glm/glm.hpp>\n", None, None),
            ("low/Report.cpp", "#include <nlohmann/json.hpp>\n#include <glm/vec3.hpp>\n", None, None),
            ("low/Report.h", "#include <nlohmann/json.hpp>\n", "nlohmann-json", "low/Report.h -> <nlohmann/json.hpp>"),
            ("low/Font.cpp", "#include <stb/stb_truetype.h>\n", "stb", "low/Font.cpp -> <stb/stb_truetype.h>"),
            ("low/Window.h", '#include "platform/gfx/Window.h"\n', "SDL",
             "low/Window.h -> platform/gfx/Window.h -> <SDL2/SDL.h>"),
            ("top/Physics.cpp", "#include <btBulletDynamicsCommon.h>\n", "Bullet", "top/Physics.cpp -> <btBulletDynamicsCommon.h>"),
            ("core/Json.h", "#include <nlohmann/json.hpp>\n", "nlohmann-json", "core/Json.h -> <nlohmann/json.hpp>"),
            ("core/Json.cpp", "#include <nlohmann/json.hpp>\n", "nlohmann-json", "core/Json.cpp -> <nlohmann/json.hpp>"),
        ]
        for rel, text, lib, chain in cases:
            with self.subTest(rel):
                files = dict(CLEAN)
                files["platform/gfx/Window.h"] = "#include <SDL2/SDL.h>\n"
                files[rel] = text
                result, out, rc = run(files)
                if lib is None:
                    self.assertEqual(rc, 0, out)
                    self.assertEqual(result["libraries"], [])
                    continue
                self.assertEqual(rc, 1, out)
                self.assertEqual([(r, l) for r, l, _ in result["libraries"]], [(rel, lib)])
                self.assertIn(f"src/{rel}: {lib}, through {chain}", out)

        # A header reaching a library makes every game header that includes it reach it too.
        files = dict(CLEAN)
        files["low/Report.h"] = "#include <nlohmann/json.hpp>\n"
        files["mid/Stats.h"] = '#include "low/Report.h"\n'
        result, out, rc = run(files)
        self.assertEqual([(r, l) for r, l, _ in result["libraries"]], [("low/Report.h", "nlohmann-json"),
                                                                      ("mid/Stats.h", "nlohmann-json")])
        self.assertIn("mid/Stats.h -> low/Report.h -> <nlohmann/json.hpp>", out)

    def test_a_source_outside_every_module_fails(self):
        files = dict(CLEAN)
        files["stray/S.cpp"] = '#include "low/A.h"\n'
        result, out, rc = run(files)
        self.assertEqual(rc, 1)
        self.assertEqual(result["unplaced"], ["stray/S.cpp"])
        self.assertIn("src/stray/S.cpp", out)


if __name__ == "__main__":
    unittest.main()
