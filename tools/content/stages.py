"""Stage records and their segments from the design table (tools/stages.txt, read by
stage_table.py, which says what a row holds), and beside each record the list of patterns
its track was laid from (for the content check's variety report).

What only building a stage can tell is refused here, with the stage and the column: a stage
that can need more plain balls than its pool holds, star thresholds it cannot reach, two
repeating stages with one layout.
"""
import json
import random

from . import items as it
from .common import GEM_POOL, PLAIN_POOL_SPARE, put
from .effects import GROUPS
from .patterns import PATTERNS, RUN_UPS, Lay
from .segments import FINISH_LENGTH, finish_segment, track_segment
from .stage_table import STAGE_COUNT, TableError, read_table

STAGE_PATH = "StageData/AB_Stage_NewLeveling/StageData_%d"
# Beside each record, the patterns its track was laid from, for the content check's variety
# report; the game never reads it.
PATTERNS_PATH = "Data/StagePatterns/Stage_%d"
# Stages from here on repeat for ever above stage 120: no two of them may share a layout.
FIRST_REPEATING = 7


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


def star_counts(row, most):
    """The three thresholds in balls. Three stars must leave a ball to spare: `most` counts
    every cube of the stage taken, none lost to a bomb and every ball in the hole, and a
    threshold only such a run reaches is one a player cannot be asked for."""
    stars = [max(1, round(most * pct / 100.0)) for pct in row.stars]
    for k in (1, 2):
        stars[k] = max(stars[k], stars[k - 1] + 1)
    if stars[2] > most - 1:
        best = max(p for p in range(1, 101) if round(most * p / 100.0) <= most - 1)
        raise row.error("stars", "/".join(map(str, row.stars)),
                        "three stars would need %d balls, and the most this stage can give "
                        "is %d (every cube taken, none lost, every ball in the hole); three "
                        "stars may ask at most %d, which is %d%% here"
                        % (stars[2], most, most - 1, best))
    return stars


def level_of(stage):
    return (stage - 1) / (STAGE_COUNT - 1)


def build_stage(row):
    """Writes the stage's segments and record; answers a summary for the generator's log."""
    rng = random.Random(1000003 * row.stage + 17)
    level = row.settings.get("difficulty", level_of(row.stage))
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
        for name, count, params in pats:
            lay.level = params.get("difficulty", level)
            lay.params = params
            PATTERNS[name](lay, count)
        lay.level, lay.params = level, {}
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
        raise row.error("track", None,
                        "the stage can need %d plain balls; its pool holds %d (the first "
                        "segment's %d cubes + %d): move cubes into the first segment"
                        % (plain, first_n + PLAIN_POOL_SPARE, first_n, PLAIN_POOL_SPARE))
    most = plain + gems
    stars = star_counts(row, most)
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
    put(PATTERNS_PATH % row.stage, {
        "$type": "StagePatterns",
        "stage": row.stage,
        "patterns": [name for pats in row.segments for name, _, _ in pats],
        "segments": [len(pats) for pats in row.segments],
    })
    return {"stage": row.stage, "length": z0 + FINISH_LENGTH, "plain": plain, "gems": gems,
            "pool": first_n + PLAIN_POOL_SPARE, "stars": stars,
            "layout": json.dumps(layout, sort_keys=True)}


def write_stages(table_path):
    rows = read_table(table_path)
    summaries, problems = [], []
    for r in rows:
        try:
            summaries.append(build_stage(r))
        except TableError as e:
            problems.append(str(e))
    if problems:
        raise TableError("\n".join(problems))
    seen = {}
    for s in summaries:
        if s["stage"] < FIRST_REPEATING:
            continue
        if s["layout"] in seen:
            raise TableError("stages %d and %d share a layout, and stages from %d on repeat "
                             "above stage %d: change the track of one of them"
                             % (seen[s["layout"]], s["stage"], FIRST_REPEATING, STAGE_COUNT))
        seen[s["layout"]] = s["stage"]
    return summaries
