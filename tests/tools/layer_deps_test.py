"""The layer check on small made-up trees: an include down the order passes, one up or
sideways (or from a folder the order does not place) fails and names the arrow, and
--circles names folders that include each other round but lets a folder's own classes use
each other.

    python3 -m unittest discover -s tests/tools -p '*_test.py'
"""
import os
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(REPO, "tools", "layer_deps.py")


def run(tree, *args):
    """Writes `tree` ({path: [included path]}) into a fresh folder and runs the check on it;
    (exit code, stdout, stderr)."""
    with tempfile.TemporaryDirectory() as root:
        for path, includes in tree.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write("#pragma once\n")
                for inc in includes:
                    f.write(f'#include "{inc}"\n')
        done = subprocess.run([sys.executable, TOOL, "--repo", root, *args],
                              capture_output=True, text=True, check=False)
        return done.returncode, done.stdout, done.stderr


class LayerOrder(unittest.TestCase):
    def test_includes_down_the_order_pass(self):
        code, out, err = run({
            "engine/scene/Object.h": ["engine/core/Context.h"],
            "engine/core/Context.h": [],
            "game/track/Block.h": ["game/content/StageData.h", "engine/scene/Object.h",
                                   "game/track/Player.h"],
            "game/track/Player.h": [],
            "game/content/StageData.h": [],
            "game/play/GameManager.h": ["game/track/Block.h", "game/locale/Texts.h"],
            "game/locale/Texts.h": [],
            "app/main.cpp": ["game/play/GameManager.h"],
        })
        self.assertEqual(code, 0, err)
        self.assertEqual(err, "")
        self.assertIn("game/play", out)

    def test_an_include_against_the_order_fails_and_names_its_line(self):
        cases = [
            # (the offending file, what it includes, the arrow the report names)
            ("game/track/Block.cpp", "game/play/GameManager.h", "game/track -> game/play (UPWARD)"),
            ("game/ui/UIManager.cpp", "game/menu/MainMenu.h", "game/ui -> game/menu (UPWARD)"),
            ("game/play/GameManager.cpp", "game/dev/Panel.h", "game/play -> game/dev (UPWARD)"),
            ("engine/render/Mesh.cpp", "game/content/StageData.h",
             "engine/render -> game/content (UPWARD)"),
            ("game/sound/Sounds.cpp", "game/tween/Tween.h", "game/sound -> game/tween (SIDEWAYS)"),
            ("game/scenes/Switch.cpp", "game/locale/Texts.h",
             "game/scenes -> game/locale (SIDEWAYS)"),
            # A folder the order does not place yet must be placed before it is used.
            ("game/play/GameManager.cpp", "game/weather/Rain.h",
             "game/play -> game/weather (unknown folder)"),
        ]
        for src, inc, arrow in cases:
            with self.subTest(arrow):
                code, _, err = run({src: [inc], inc: []})
                self.assertEqual(code, 1)
                self.assertIn(arrow, err)
                self.assertIn(f"e.g. {src}:2", err)

    def test_why_lists_the_lines_behind_one_arrow(self):
        code, out, _ = run({
            "game/track/Block.cpp": ["game/play/GameManager.h", "game/track/Block.h"],
            "game/track/Goal.cpp": ["game/play/GameManager.h"],
            "game/track/Block.h": [], "game/play/GameManager.h": [],
        }, "--why", "game/track", "game/play")
        self.assertEqual(code, 0)
        self.assertEqual(out.splitlines(), [
            'game/track/Block.cpp:2: #include "game/play/GameManager.h"',
            'game/track/Goal.cpp:2: #include "game/play/GameManager.h"',
        ])


class Circles(unittest.TestCase):
    def test_folders_and_files_that_include_each_other_round_are_named(self):
        code, out, _ = run({
            "game/track/Block.cpp": ["game/play/GameManager.h"],
            "game/play/GameManager.h": ["game/track/Block.h"],
            "game/track/Block.h": [],
        }, "--circles")
        self.assertEqual(code, 1)
        self.assertIn("  game/play <-> game/track", out)
        # Block.cpp and Block.h are one class: the circle is two files, not three.
        self.assertIn("  2 files: game/play/GameManager, game/track/Block", out)

    def test_a_folder_whose_classes_use_each_other_has_no_circle(self):
        code, out, _ = run({
            "game/track/Block.h": ["game/track/Player.h"],
            "game/track/Player.h": ["game/track/Block.h"],
            "game/play/GameManager.h": ["game/track/Block.h"],
        }, "--circles")
        self.assertEqual(code, 0, out)
        self.assertEqual(out.splitlines(),
                         ["folder circles: none", "file circles across folders: none"])


if __name__ == "__main__":
    unittest.main()
