"""The content generator run the way a level designer runs it: a bad row of the design table
is refused with a message that names the line, the stage, the column, the value and what is
allowed, with no traceback and no file written; the committed table gives the committed
content; a row's difficulty and a pattern's parameters change that stage and no other.

    python3 -m unittest discover -s tests/tools -p '*_test.py'
"""
import filecmp
import json
import os
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GENERATOR = os.path.join(REPO, "tools", "make_content.py")
TABLE = os.path.join(REPO, "tools", "stages.txt")
ASSETS = os.path.join(REPO, "assets")


def committed_rows():
    with open(TABLE, encoding="utf-8") as f:
        return f.read().split("\n")


def table_with(rows):
    """The committed table with the rows of some stages replaced: {stage: text}."""
    out = []
    for line in committed_rows():
        cols = line.split("#", 1)[0].split()
        if cols and cols[0].isdigit() and int(cols[0]) in rows:
            line = rows[int(cols[0])]
        out.append(line)
    return "\n".join(out)


def generate(table_text, out):
    """Runs the generator on `table_text` into `out` (no looks); answers (code, stderr)."""
    path = os.path.join(os.path.dirname(out), "stages.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write(table_text)
    run = subprocess.run([sys.executable, GENERATOR, "--table", path, "--out", out,
                          "--no-looks", "--quiet"], capture_output=True, text=True)
    return run.returncode, run.stderr


# (stage, its row, pieces the message must hold). The pieces name the column, the value and
# what is allowed; every message also names the line and the stage.
BAD_ROWS = [
    (60, " 60  6   9  L  32  11  mid~3   row  25/50/67  zigwal:2 rows:1",
     ["column track", "'zigwal:2'", "not a pattern", "zigzag", "wall", "rows"]),
    (60, " 60  6   9  L  32  11  mid~3   25/50/67  multi:1 rows:1",
     ["8 columns", "expected 9", "runup", "'25/50/67'", "bomb, mover, pair or row"]),
    (60, " 60  6   9  L  32  11  mid~3   row",
     ["8 columns", "and no track", "stars and the rest are missing"]),
    (60, " 60  6   9  L  32  11  mid~3   row  25/50/67  extra  rows:1",
     ["'extra'", "10 columns", "neither a pattern nor a row setting"]),
    (60, " 60  6   9  L  32  11  mid~3   row  30/55/120  rows:1",
     ["column stars", "'30/55/120'", "three stars ('120'", "from 1 to 100"]),
    (60, " 60  6   9  L  32  11  mid~3   row  30/30/70  rows:1",
     ["column stars", "two stars (30) must be above one star (30)"]),
    (60, " 60  6   9  L  32  11  mid~3   row  30/55  rows:1",
     ["column stars", "'30/55'", "three percentages"]),
    (60, " 60  6   9  L  32  11  mdi~3.4  row  25/50/67  rows:1",
     ["column hole", "'mdi~3.4'", "wide, mid, narrow or tight"]),
    (60, " 60  6   9  L  32  11  mid~3,4  row  25/50/67  rows:1",
     ["column hole", "'mid~3,4'", "a number from 0.1 to 20", "not a comma"]),
    (60, " 60  6   9  L  32  11  mid~0  row  25/50/67  rows:1",
     ["column hole", "'mid~0'", "from 0.1 to 20", "leave out ~"]),
    (60, " 60  6   9  L  32  11  mid@12  row  25/50/67  rows:1",
     ["column hole", "'mid@12'", "inside the lane", "from -4.95 to 4.95"]),
    (60, " 60  6   9  L  32  11  wide@-4.5~2  row  25/50/67  rows:1",
     ["column hole", "from -4.2 to 4.2"]),
    (60, " 60  6   9  L  32  11  mid@  row  25/50/67  rows:1",
     ["column hole", "'mid@'", "a number"]),
    (60, " 60  6   9  L  32  11  mid~3  row  25/50/67  zigzag:x",
     ["column track", "'zigzag:x'", "count of zigzag", "whole number from 1 to 20"]),
    (60, " 60  6   9  L  32  11  mid~3  row  25/50/67  zigzag:0",
     ["column track", "'zigzag:0'", "from 1 to 20"]),
    (60, " 60  6   9  L  32  11  mid~3  row  25/50/67  rows:2 | | zigzag:1",
     ["column track", "segment 2 of 3 is empty"]),
    (60, " 60  6   9  L  32  11  mid~3  row  25/50/67  gate:1,gap=1",
     ["column track", "'gate:1,gap=1'", "gap of gate", "from 2 to 12"]),
    (60, " 60  6   9  L  32  11  mid~3  row  25/50/67  gate:1,gpa=3",
     ["column track", "'gate:1,gpa=3'", "gate takes difficulty or gap"]),
    (60, " 60  6   9  L  32  11  mid~3  row  25/50/67  rows:1,cubes=2.5",
     ["column track", "cubes of rows", "whole number from 1 to 6"]),
    (60, " 60  6   9  L  32  11  mid~3  row  25/50/67  level=0.5 rows:1",
     ["column track", "'level' is not a row setting", "difficulty=value"]),
    (60, " 60  6   9  L  32  11  mid~3  row  25/50/67  difficulty=1.5 rows:1",
     ["column track", "difficulty", "from 0 to 1"]),
    (60, " 60  2   9  L  32  11  mid~3  row  25/50/67  rows:1",
     ["column grp", "'2'", "1, 3, 4 or 6"]),
    (60, " 60  6   0  L  32  11  mid~3  row  25/50/67  rows:1",
     ["column spd", "'0'", "from 1 to 30"]),
    (60, " 60  6   9  X  32  11  mid~3  row  25/50/67  rows:1",
     ["column cam", "'X'", "N, M or L"]),
    (60, " 60  6   9  L  abc  11  mid~3  row  25/50/67  rows:1",
     ["column pow", "'abc'", "a number from 1 to 100"]),
    (60, " 60  6   9  L  32  12  mid~3  row  25/50/67  rows:1",
     ["column th", "'12'", "from 0 to 11"]),
    (60, " 60  6   9  L  32  11  mid~3  jump  25/50/67  rows:1",
     ["column runup", "'jump'", "-, bomb, mover, pair or row"]),
    # Only building the stage tells these.
    (60, " 60  6   9  L  32  11  mid~3  row  30/55/100  zigzag:2 rows:1",
     ["column stars", "'30/55/100'", "every cube taken, none lost", "at most"]),
    (60, " 60  6   9  L  32  11  mid~3  row  25/50/67  open:1 | wall:10",
     ["column track", "plain balls", "pool holds", "move cubes into the first segment"]),
]


class BadRows(unittest.TestCase):
    def test_each_bad_row_names_where_and_what_is_allowed_and_writes_nothing(self):
        for stage, row, pieces in BAD_ROWS:
            with self.subTest(row=row), tempfile.TemporaryDirectory() as tmp:
                out = os.path.join(tmp, "assets")
                code, err = generate(table_with({stage: row}), out)
                self.assertEqual(code, 1, err)
                self.assertNotIn("Traceback", err)
                self.assertIn("(stage %d)" % stage, err)
                self.assertRegex(err, r"stages\.txt: line \d+ \(stage")
                for piece in pieces:
                    self.assertIn(piece, err)
                self.assertIn("nothing was written", err)
                self.assertFalse(os.path.exists(out), "a refused table wrote files")

    def test_every_bad_row_is_listed_at_once(self):
        with tempfile.TemporaryDirectory() as tmp:
            code, err = generate(table_with({
                3: "  3  1   8  N  30   2  wide  row  30/65/85  rows:2 zigwal:1",
                9: "  9  3   8  N  30   8  wide  pair  30/65  rows:2"}), os.path.join(tmp, "a"))
            self.assertEqual(code, 1)
            self.assertIn("(stage 3), column track", err)
            self.assertIn("(stage 9), column stars", err)
            self.assertIn("2 rows to mend", err)

    def test_a_stage_twice_or_missing_is_refused(self):
        rows = [r for r in committed_rows() if not r.startswith(" 57 ")]
        with tempfile.TemporaryDirectory() as tmp:
            code, err = generate("\n".join(rows), os.path.join(tmp, "a"))
            self.assertEqual(code, 1)
            self.assertIn("no rows for stages 57", err)
            twice = rows + [" 12  3   8  N  30  11  wide  row  30/60/78  rows:2"]
            code, err = generate("\n".join(twice), os.path.join(tmp, "b"))
            self.assertIn("stage 12 again (first on line", err)


def differing_files(a, b):
    """Files under the stage folders that differ between two content folders, or are in one
    only."""
    out = []
    for folder in ("Prefabs/Levels", "StageData/AB_Stage_NewLeveling"):
        for dirpath, _, names in os.walk(os.path.join(a, folder)):
            for n in names:
                rel = os.path.relpath(os.path.join(dirpath, n), a)
                other = os.path.join(b, rel)
                if not os.path.exists(other) or not filecmp.cmp(os.path.join(a, rel), other,
                                                                shallow=False):
                    out.append(rel)
    return sorted(out)


def items_of(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)["children"]


class Generation(unittest.TestCase):
    def test_the_committed_table_gives_the_committed_content(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "assets")
            code, err = generate(table_with({}), out)
            self.assertEqual(code, 0, err)
            changed = []
            for dirpath, _, names in os.walk(out):
                for n in names:
                    rel = os.path.relpath(os.path.join(dirpath, n), out)
                    if not filecmp.cmp(os.path.join(out, rel), os.path.join(ASSETS, rel),
                                       shallow=False):
                        changed.append(rel)
            self.assertEqual(changed, [], "regenerate and commit what the generator writes")

    def test_overrides_change_their_stage_alone(self):
        row = (" 37  4  10  M  31   0  mid~3.4    pair   30/55/72  difficulty=0.9 rows:1 "
               "colorballs:1 multi:2,balls=5 gate:1,gap=7 | liners:1,speed=9 zigzag:1")
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "assets")
            code, err = generate(table_with({37: row}), out)
            self.assertEqual(code, 0, err)
            changed = differing_files(out, ASSETS)
            self.assertTrue(changed)
            for rel in changed:
                self.assertIn("37", rel)
            seg1 = items_of(os.path.join(out, "Prefabs/Levels/Stage_037/Track_1.json"))
            seg2 = items_of(os.path.join(out, "Prefabs/Levels/Stage_037/Track_2.json"))
            golds = [o for o in seg1 if o.get("prefab") == "Prefabs/Track/MultiBlock"]
            self.assertEqual([o["set"]["Block"]["FinishBallCount"] for o in golds], [5, 5])
            liners = [o for o in seg2 if o.get("prefab") == "Prefabs/Track/LineBomb"]
            self.assertEqual([o["set"]["BombBlock"]["fMoveSpeed"] for o in liners], [9.0])
            # The gate's row: bombs 1.7 apart across the lane, a 7-unit gap left open.
            before = items_of(os.path.join(ASSETS, "Prefabs/Levels/Stage_037/Track_1.json"))

            def gate_bombs(items):
                zs = {}
                for o in items:
                    if o.get("prefab", "").startswith("Prefabs/Track/Bomb"):
                        zs.setdefault(o["p"][2], []).append(o)
                return max(zs.values(), key=len)

            self.assertLess(len(gate_bombs(seg1)), len(gate_bombs(before)))
            # Difficulty 0.9 lays bombs that destroy themselves or blast away, as late
            # stages do; stage 37 on its own lays none in its gate.
            kinds = {o["prefab"] for o in gate_bombs(seg1)}
            self.assertTrue(kinds - {"Prefabs/Track/Bomb"}, kinds)
            self.assertEqual({o["prefab"] for o in gate_bombs(before)}, {"Prefabs/Track/Bomb"})


if __name__ == "__main__":
    unittest.main()
