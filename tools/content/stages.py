"""Stage records and their segments from the design table (tools/stages.txt).

A table row reads

    12  3  10  N  32  3  mid~2.5  row  35/55/75  rows:2 circles:1 | gate:1 rows:2

stage, group (cubes at the start: 1, 3, 4 or 6), speed, camera level (N, M or L), finish
power, theme, hole, run-up before the gate, star thresholds in percent of the most balls
the stage can give, then the track: segments separated by "|", each a list of patterns
(`name` or `name:count`, see patterns.py).

The hole is a width (wide, mid, narrow or tight), optionally `@x` to set it off centre and
`~speed` to make it slide from side to side at that speed.
"""
import json
import random

from . import items as it
from .common import GEM_POOL, PLAIN_POOL_SPARE, put
from .effects import GROUPS
from .patterns import PATTERNS, RUN_UPS, Lay
from .segments import FINISH_LENGTH, finish_segment, track_segment
from .themes import THEMES

STAGE_PATH = "StageData/AB_Stage_NewLeveling/StageData_%d"
STAGE_COUNT = 120
CAMERAS = {"N": 0, "M": 1, "L": 2}
HOLE_SIZES = {"wide": 1.6, "mid": 1.35, "narrow": 1.15, "tight": 1.0}
# Stages from here on repeat for ever above stage 120: no two of them may share a layout.
FIRST_REPEATING = 7


class TableError(Exception):
    pass


class Row:
    def __init__(self, line_no, text):
        self.line_no = line_no
        cols = text.split()
        if len(cols) < 10:
            raise TableError("line %d: expected 9 columns and a track" % line_no)
        try:
            self.stage = int(cols[0])
            self.group = cols[1]
            self.speed = int(cols[2])
            self.camera = CAMERAS[cols[3]]
            self.power = float(cols[4])
            self.theme = int(cols[5])
            self.hole_x, self.hole_scale, self.hole_speed = parse_hole(cols[6])
            self.runup = cols[7]
            self.stars = [int(v) for v in cols[8].split("/")]
        except (ValueError, KeyError) as e:
            raise TableError("line %d: %s" % (line_no, e))
        if self.group not in GROUPS:
            raise TableError("line %d: group %s is not one of %s" % (line_no, self.group,
                                                                     sorted(GROUPS)))
        if not 0 <= self.theme < len(THEMES):
            raise TableError("line %d: theme %d is not one of the %d themes"
                             % (line_no, self.theme, len(THEMES)))
        if self.runup not in RUN_UPS:
            raise TableError("line %d: run-up %s is not one of %s" % (line_no, self.runup,
                                                                      sorted(RUN_UPS)))
        if len(self.stars) != 3 or not 0 < self.stars[0] < self.stars[1] < self.stars[2] <= 100:
            raise TableError("line %d: stars must be three rising percentages" % line_no)
        self.segments = []
        for part in " ".join(cols[9:]).split("|"):
            pats = []
            for token in part.split():
                name, _, count = token.partition(":")
                if name not in PATTERNS:
                    raise TableError("line %d: unknown pattern %s" % (line_no, name))
                pats.append((name, int(count) if count else 1))
            if not pats:
                raise TableError("line %d: an empty segment" % line_no)
            self.segments.append(pats)


def parse_hole(text):
    speed = None
    if "~" in text:
        text, s = text.split("~")
        speed = float(s)
    x = 0.0
    if "@" in text:
        text, v = text.split("@")
        x = float(v)
    return x, HOLE_SIZES[text], speed


def read_table(path):
    rows = {}
    with open(path, encoding="utf-8") as f:
        for no, line in enumerate(f, start=1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            row = Row(no, line)
            if row.stage in rows:
                raise TableError("line %d: stage %d again" % (no, row.stage))
            rows[row.stage] = row
    missing = [n for n in range(1, STAGE_COUNT + 1) if n not in rows]
    if missing:
        raise TableError("no rows for stages %s" % missing)
    return [rows[n] for n in range(1, STAGE_COUNT + 1)]


def count_balls(items):
    """(loose cubes, plain balls, gem balls) over placed items, clusters included."""
    n = plain = gems = 0

    def walk(o):
        nonlocal n, plain, gems
        prefab = o.get("prefab")
        if prefab in (it.BLOCK, it.GEM, it.MULTI):
            n += 1
            balls = o.get("set", {}).get("Block", {}).get("FinishBallCount",
                                                          3 if prefab == it.MULTI else 1)
            if prefab == it.GEM:
                gems += balls
            else:
                plain += balls
        for ch in o.get("children", []):
            walk(ch)

    for o in items:
        walk(o)
    return n, plain, gems


def level_of(stage):
    return (stage - 1) / (STAGE_COUNT - 1)


def build_stage(row):
    """Writes the stage's segments and record; answers a summary for the generator's log."""
    rng = random.Random(1000003 * row.stage + 17)
    level = level_of(row.stage)
    budget = {"gems": GEM_POOL}
    folder = "Prefabs/Levels/Stage_%03d" % row.stage
    level_list = []
    z0 = 0.0
    first_n = None
    group_path, group_cells = GROUPS[row.group]
    plain, gems = len(group_cells), 0
    layout = []
    for i, pats in enumerate(row.segments):
        lay = Lay(rng, level, z0, budget)
        for name, count in pats:
            PATTERNS[name](lay, count)
        length = round(lay.z + 8.0, 1)
        name = "Stage_%03d_Track_%d" % (row.stage, i + 1)
        put(folder + "/Track_%d" % (i + 1),
            track_segment(name, length, lay.items, row.theme, first=(i == 0)))
        level_list.append(folder + "/Track_%d" % (i + 1))
        n, p, g = count_balls(lay.items)
        first_n = n if first_n is None else first_n
        plain, gems = plain + p, gems + g
        layout.append(lay.items)
        z0 += length
    lay = Lay(rng, level, z0, budget)
    lay.z = 4.0
    RUN_UPS[row.runup](lay)
    name = "Stage_%03d_Finish" % row.stage
    put(folder + "/Finish", finish_segment(name, row.hole_x, row.hole_scale, lay.items, row.theme))
    level_list.append(folder + "/Finish")
    _, p, g = count_balls(lay.items)
    plain, gems = plain + p, gems + g
    layout.append(lay.items)

    if plain > first_n + PLAIN_POOL_SPARE:
        raise TableError("stage %d can need %d plain balls; its pool holds %d (the first "
                         "segment's %d cubes + %d): move cubes into the first segment"
                         % (row.stage, plain, first_n + PLAIN_POOL_SPARE, first_n,
                            PLAIN_POOL_SPARE))
    most = plain + gems
    stars = [max(1, round(most * pct / 100.0)) for pct in row.stars]
    for k in (1, 2):
        stars[k] = max(stars[k], stars[k - 1] + 1)
    if stars[2] > most:
        raise TableError("stage %d: three stars need %d balls of at most %d"
                         % (row.stage, stars[2], most))
    put(STAGE_PATH % row.stage, {
        "$type": "StageData",
        "Playerobj": {"asset": group_path},
        "levelList": [{"asset": p} for p in level_list],
        # Three-star mode clears on start1Count, so the target shown is that number.
        "BallList": [stars[0]],
        "mapSpeedList": [row.speed],
        "cameraLevelList": [row.camera],
        "powerList": [row.power],
        "m_index": row.theme,
        "isHoleMove": row.hole_speed is not None,
        "HoleSpeed": row.hole_speed if row.hole_speed is not None else 3,
        "start1Count": stars[0],
        "start2Count": stars[1],
        "start3Count": stars[2],
    })
    return {"stage": row.stage, "length": z0 + FINISH_LENGTH, "plain": plain, "gems": gems,
            "pool": first_n + PLAIN_POOL_SPARE, "stars": stars,
            "layout": json.dumps(layout, sort_keys=True)}


def write_stages(table_path):
    rows = read_table(table_path)
    summaries = [build_stage(r) for r in rows]
    seen = {}
    for s in summaries:
        if s["stage"] < FIRST_REPEATING:
            continue
        if s["layout"] in seen:
            raise TableError("stages %d and %d share a layout" % (seen[s["layout"]], s["stage"]))
        seen[s["layout"]] = s["stage"]
    return summaries
