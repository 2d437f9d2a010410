#!/usr/bin/env python3
"""tools/check_layers.py on small trees: each fault it must name, and a tree it must pass."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import check_layers  # noqa: E402

# A function line, a comment naming a library and outside libraries, as the real file has.
CMAKE = """\
function(pitlane_library folder)
endfunction()
# pitlane_library(<folder> [<folder>...] [LIBS <target>...])
pitlane_library(platform LIBS glm::glm nlohmann_json::nlohmann_json)
pitlane_library(core platform)
pitlane_library(race platform core)  # the cars on the track
pitlane_library(game platform core race
                LIBS CLI11::CLI11)
"""
FILES = {
    "platform/scene/Behaviour.h": '#include <vector>\n#include "platform/scene/Component.h"\n',
    "core/Entity.h": '#include "platform/scene/Behaviour.h"\n',
    "race/RaceCar.h": '#include "core/Entity.h"\n#include "platform/math/Math.h"\n',
    "game/App.cpp": '#include "race/RaceCar.h"\n#include "core/Entity.h"\n'
                    ' #  include "platform/scene/Behaviour.h"\n',
}


def run(cmake=CMAKE, files=FILES):
    with tempfile.TemporaryDirectory() as d:
        root = pathlib.Path(d)
        (root / "CMakeLists.txt").write_text(cmake)
        for name, text in files.items():
            (root / "src" / name).parent.mkdir(parents=True, exist_ok=True)
            (root / "src" / name).write_text(text)
        return [f.replace(d, "") for f in check_layers.check(root / "src", root / "CMakeLists.txt")]


class CheckLayersTest(unittest.TestCase):
    def test_a_tree_that_includes_exactly_what_it_declares_passes(self):
        self.assertEqual(run(), [])
        within = {"platform/host/desktop/Window.cpp":
                  '#include "platform/host/desktop/FrameLimiter.h"\n#include "platform/host/Gl.h"\n'}
        self.assertEqual(run(CMAKE, {**FILES, **within}), [])

    def test_each_fault_is_named_with_where_it_is(self):
        cases = [
            ("an include of a folder the line does not name",
             {"core/Entity.cpp": '#include "race/RaceCar.h"\n'},
             CMAKE, "/src/core/Entity.cpp:1: 'core' includes 'race', which its pitlane_library"),
            ("platform including game code",
             {"platform/scene/Find.cpp": '\n#include "core/Entity.h"\n'},
             CMAKE, "/src/platform/scene/Find.cpp:2: 'platform' includes 'core'"),
            ("a named folder nothing includes",
             {}, CMAKE.replace("(race platform core)", "(race platform core game)"),
             "'race' names 'game' but includes nothing from it"),
            ("a folder with no library",
             {"effects/Dust.cpp": '#include "core/Entity.h"\n'},
             CMAKE, "/src/effects: no pitlane_library(effects ...)"),
            ("a library with no folder",
             {}, CMAKE + "pitlane_library(ai platform)\n",
             "pitlane_library(ai ...) has no folder"),
            ("the engine reaching past the host seam",
             {"platform/render/Renderer.cpp": '#include "platform/host/desktop/FrameLimiter.h"\n'},
             CMAKE, "/src/platform/render/Renderer.cpp:1: includes the desktop host's own code"),
            ("one host including the other's code",
             {"platform/host/web/Window.cpp": '#include "platform/host/desktop/FrameLimiter.h"\n'},
             CMAKE, "/src/platform/host/web/Window.cpp:1: includes the desktop host's own code"),
            ("a name that is no library",
             {}, CMAKE.replace("(core platform)", "(core platform physics)"),
             "'core' names 'physics', which is no other library"),
        ]
        for what, extra, cmake, expected in cases:
            with self.subTest(what):
                faults = run(cmake, {**FILES, **extra})
                self.assertTrue(any(expected in f for f in faults), faults)

    def test_a_circle_of_libraries_is_named_once_with_its_chain(self):
        files = {**FILES, "core/Entity.cpp": '#include "race/RaceCar.h"\n'}
        faults = run(CMAKE.replace("(core platform)", "(core platform race)"), files)
        circles = [f for f in faults if "circle" in f]
        self.assertEqual(len(circles), 1, faults)
        self.assertRegex(circles[0], r"(core -> race -> core|race -> core -> race)")


if __name__ == "__main__":
    unittest.main()
