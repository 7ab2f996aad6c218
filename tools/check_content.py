#!/usr/bin/env python3
"""Checks the content under assets/ without starting the game.

    python3 tools/check_content.py [--assets DIR] [--stages N]

- every .json file parses;
- every asset path named in a file ({"asset": path}, materials, sprites, records) exists;
- every object path named inside a file ("Root/Child") names an object of that file;
- the build list names existing scenes;
- stage records 1..N: every per-segment list has entry 0, the theme index is in the
  catalogue the game scene's stage controller names, the camera level is known, the star
  thresholds rise, every segment has a direct child "Goal" carrying Goal, the last one a
  finish hole, and the finish-ball pools (n + 50 plain, 10 gem, n = loose cubes of the
  first segment) cover every ball the group could ever need;
- every finish hole's counting trigger lies out of the finish balls' ground ray.

Prints one line per problem and exits 1 when there is any, else 0.
"""
import argparse
import json
import os
import sys

ASSET_ROOTS = ("Materials/", "Sprites/", "Data/", "Prefabs/", "StageData/", "Scenes/",
               "Settings/", "Clips/", "Textures/")
# Component fields whose strings are never object paths or asset paths.
PLAIN_STRING_FIELDS = {"type", "mesh", "text", "method", "argument", "name", "shader",
                       "renderMode", "language", "shape", "simulationSpace", "clearFlags",
                       "a", "b", "tag", "parameter"}
BALL_RADIUS = 0.5
STAGE_PATH = "StageData/AB_Stage_NewLeveling/StageData_%d"


class Checker:
    def __init__(self, root):
        self.root = root
        self.problems = []
        self.cache = {}

    def problem(self, where, text):
        self.problems.append("%s: %s" % (where, text))

    def load(self, path):
        """Parsed JSON of an asset path, or None."""
        if path not in self.cache:
            full = os.path.join(self.root, path + ".json")
            try:
                with open(full, encoding="utf-8") as f:
                    self.cache[path] = json.load(f)
            except (OSError, ValueError):
                self.cache[path] = None
        return self.cache[path]

    def asset_exists(self, path):
        if os.path.isfile(os.path.join(self.root, path + ".json")):
            return True
        return path.startswith("Sprites/") and os.path.isfile(
            os.path.join(self.root, path + ".png"))

    # ------------------------------------------------------------ every file

    def check_files(self):
        for dirpath, _, names in os.walk(self.root):
            for n in sorted(names):
                if not n.endswith(".json"):
                    continue
                full = os.path.join(dirpath, n)
                rel = os.path.relpath(full, self.root)[:-5].replace(os.sep, "/")
                try:
                    with open(full, encoding="utf-8") as f:
                        data = json.load(f)
                except ValueError as e:
                    self.problem(rel, "not valid JSON (%s)" % e)
                    continue
                self.cache[rel] = data
                self.check_references(rel, data)

    def check_references(self, rel, data):
        # Object paths resolve from the file's root objects.
        if isinstance(data, dict) and "objects" in data:
            roots = data["objects"]
        elif isinstance(data, dict) and "$type" not in data and "name" in data:
            roots = [data]
        else:
            roots = []
        names = {}

        def index(o, prefix):
            path = prefix + o.get("name", "")
            names[path] = o
            for ch in o.get("children", []) or []:
                index(ch, path + "/")

        for r in roots:
            index(r, "")
        root_names = {r.get("name", "") for r in roots}

        def visit(value, where, field):
            if isinstance(value, dict):
                if set(value) == {"asset"}:
                    if not self.asset_exists(value["asset"]):
                        self.problem(rel, "%s names missing asset %s" % (where, value["asset"]))
                    return
                for k, v in value.items():
                    if k in ("children", "components"):
                        continue
                    visit(v, where + "." + k, k)
            elif isinstance(value, list):
                for i, v in enumerate(value):
                    visit(v, "%s[%d]" % (where, i), field)
            elif isinstance(value, str) and field not in PLAIN_STRING_FIELDS:
                if value.startswith(ASSET_ROOTS):
                    if not self.asset_exists(value.rsplit(".", 1)[0]
                                             if value.endswith(".png") else value):
                        self.problem(rel, "%s names missing asset %s" % (where, value))
                elif value.split("/")[0] in root_names and value not in names:
                    self.problem(rel, "%s names missing object %s" % (where, value))

        for path, o in names.items():
            for c in o.get("components", []) or []:
                visit(c, "%s:%s" % (path, c.get("type", "?")), None)
        if isinstance(data, dict) and "$type" in data:
            visit(data, data["$type"], None)

    # ------------------------------------------------------------ scenes

    def check_build_list(self):
        bl = self.load("Scenes/BuildList")
        if not bl or not bl.get("scenes"):
            self.problem("Scenes/BuildList", "no scenes listed")
            return
        for s in bl["scenes"]:
            if self.load("Scenes/" + s) is None:
                self.problem("Scenes/BuildList", "scene %s has no file" % s)

    def scene_component(self, scene, type_name):
        data = self.load("Scenes/" + scene) or {}

        def walk(o):
            for c in o.get("components", []) or []:
                if c.get("type") == type_name:
                    return c
            for ch in o.get("children", []) or []:
                found = walk(ch)
                if found:
                    return found
            return None

        for o in data.get("objects", []):
            found = walk(o)
            if found:
                return found
        return None

    # ------------------------------------------------------------ stages

    @staticmethod
    def components(o, type_name, out=None):
        out = [] if out is None else out
        if o.get("active", True) is False:
            return out
        for c in o.get("components", []) or []:
            if c.get("type") == type_name:
                out.append(c)
        for ch in o.get("children", []) or []:
            Checker.components(ch, type_name, out)
        return out

    def check_stages(self, count):
        gm = self.scene_component("GameScene", "GameManager")
        if gm is None:
            self.problem("Scenes/GameScene", "no GameManager")
            return
        catalogue = self.load(gm.get("materialdata", "")) or {}
        themes = len(catalogue.get("materailDataList", []))
        if themes == 0:
            self.problem("Scenes/GameScene", "GameManager.materialdata has no themes")
        for n in range(1, count + 1):
            self.check_stage(STAGE_PATH % n, themes)

    def template(self, ref, where):
        if not isinstance(ref, dict) or "asset" not in ref:
            self.problem(where, "not a template reference")
            return None
        t = self.load(ref["asset"])
        if t is None:
            self.problem(where, "template %s missing" % ref["asset"])
        return t

    def check_stage(self, path, themes):
        st = self.load(path)
        if st is None:
            self.problem(path, "missing or not valid JSON")
            return
        for field in ("BallList", "mapSpeedList", "cameraLevelList", "powerList"):
            if not st.get(field):
                self.problem(path, "%s has no entry 0" % field)
        if not st.get("levelList"):
            self.problem(path, "levelList is empty")
            return
        m = st.get("m_index", 0)
        if not 0 <= m < themes:
            self.problem(path, "m_index %d outside the %d themes" % (m, themes))
        for c in st.get("cameraLevelList", [])[:1]:
            if c not in (0, 1, 2):
                self.problem(path, "camera level %r unknown" % c)
        stars = [st.get("start%dCount" % i, 0) for i in (1, 2, 3)]
        if not 0 < stars[0] <= stars[1] <= stars[2]:
            self.problem(path, "star thresholds %s do not rise from above 0" % stars)
        group = self.template(st.get("Playerobj"), path + ".Playerobj")
        plain = 0
        if group is not None:
            cubes = self.components(group, "Player")
            if not cubes:
                self.problem(path, "the group template has no Player cube")
            plain += sum(c.get("FinishBallCount", 1) for c in cubes)
        gems = 0
        first_n = None
        segs = st["levelList"]
        for i, ref in enumerate(segs):
            where = "%s.levelList[%d]" % (path, i)
            seg = self.template(ref, where)
            if seg is None:
                continue
            goals = [ch for ch in seg.get("children", []) if ch.get("name") == "Goal"]
            if not goals or not any(c.get("type") == "Goal"
                                    for c in goals[0].get("components", [])):
                self.problem(where, "no direct child Goal carrying Goal")
            blocks = self.components(seg, "Block")
            if first_n is None:
                first_n = len(blocks)
            for b in blocks:
                if b.get("blocktype", 0) == 1:
                    gems += b.get("FinishBallCount", 1)
                else:
                    plain += b.get("FinishBallCount", 1)
            holes = self.components(seg, "ResultPanelController")
            if i == len(segs) - 1 and not holes:
                self.problem(where, "the last segment has no finish hole")
            for h in holes:
                self.check_hole(seg, where)
        if first_n is not None:
            if plain > first_n + 50:
                self.problem(path, "the group can need %d finish balls; the pool holds %d"
                             % (plain, first_n + 50))
            if gems > 10:
                self.problem(path, "the group can need %d gem balls; the pool holds 10" % gems)

    def check_hole(self, seg, where):
        """The counter's top face must lie more than 1 - r below the floor top (y = 0)."""

        def walk(o, y, sy):
            y = y + (o.get("p", [0, 0, 0])[1]) * sy
            s = o.get("s", 1)
            sy = sy * (s[1] if isinstance(s, list) else s)
            for c in o.get("components", []) or []:
                if c.get("type") == "GoalChecker":
                    box = next((b for b in o["components"] if b.get("type") == "BoxCollider"),
                               None)
                    if box is None or not box.get("isTrigger"):
                        self.problem(where, "GoalChecker without a trigger box")
                        continue
                    top = y + (box.get("center", [0, 0, 0])[1]
                               + box.get("size", [1, 1, 1])[1] / 2) * sy
                    if top >= -(1 - BALL_RADIUS):
                        self.problem(where, "hole counter top at %.2f is inside the balls' "
                                            "ground ray (must be below %.2f)"
                                     % (top, -(1 - BALL_RADIUS)))
                    found.append(top)
            for ch in o.get("children", []) or []:
                walk(ch, y, sy)

        found = []
        walk(seg, 0.0, 1.0)
        if not found:
            self.problem(where, "finish hole without a GoalChecker")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", default=os.path.join(os.path.dirname(here), "assets"))
    ap.add_argument("--stages", type=int, default=10)
    args = ap.parse_args()
    c = Checker(args.assets)
    c.check_files()
    c.check_build_list()
    c.check_stages(args.stages)
    for p in c.problems:
        print(p)
    if c.problems:
        print("%d content problem(s)" % len(c.problems))
        return 1
    print("content ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
