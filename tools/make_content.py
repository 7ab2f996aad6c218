#!/usr/bin/env python3
"""Writes the stage content under assets/: the game scene, the track and effect templates,
stages 1 to 10, the theme catalogue, the materials and the physics layer names.

    python3 tools/make_content.py            # writes into <repo>/assets
    python3 tools/make_content.py --out DIR  # writes into DIR instead

Standard library only; the output depends on nothing but this file, so running it twice
gives the same bytes. Edit the tables here, never the generated JSON.

Track geometry (world units, +Z forward, X across, floor top at y = 0):
- lane inside the walls: x from -9 to 9 (walls 2 wide centred at x = +-10, on layer "Wall");
- cubes are 1 unit, resting with their centre at y = 0.5;
- the group root stands at the origin and its cubes at local y 0.5, so the group sits in the
  same place whether it is cloned at the root's local zero or at world zero; the camera sits
  60 units back along its view from the rig with a narrow field of view (32 degrees), which
  shows the group near the bottom of the screen at all three rig levels and the lane from
  wall to wall at the lowest one;
- every segment starts at its local z = 0 and ends at its local z = length; its "Goal" sits
  7.5 before the end, which is where the stage controller starts the next segment.
  Only the last segment's goal is a gate the group can enter: the earlier goals keep their
  trigger far above the track, because the first gate the group enters turns the whole
  group into finish balls. They mark the chaining point and nothing else.
- the finish segment: a run-up, the gate, then the hole strip 24 units beyond the gate
  (the middle of the view at every camera level once the run stops).
"""
import argparse
import json
import math
import os
import sys

# Names of the stage controller's two plus-one effect fields (the plain and the gem one).
PLUS_ONE_FIELD = "Fx_PlusOneObject"
GEM_PLUS_ONE_FIELD = "Fx_GemPlusOneObject"

WALL_LAYER = 8
FINISH_BALL_LAYER = 9
LANE_HALF = 9.0
GROUP_START_Z = 0.0
SKIN_COUNT = 8  # ball skins 2..9 get an entry in every per-skin list
# A counter's characters, rastered when it is first drawn rather than as the number changes.
DIGITS = "0123456789/+"

files = {}


def put(path, data):
    files[path] = data


def mat_path(name):
    return "Materials/" + name


# ---------------------------------------------------------------- building blocks


def obj(name, p=None, r=None, s=None, comps=None, children=None, tag=None, layer=None,
        active=None, **extra):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if p is not None:
        o["p"] = [round(v, 3) for v in p]
    if r is not None:
        o["r"] = r
    if s is not None:
        o["s"] = s
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    o.update(extra)
    return o


def mesh(shape, material):
    return {"type": "MeshRenderer", "mesh": shape, "material": mat_path(material)}


def box(size=None, center=None, trigger=False):
    c = {"type": "BoxCollider"}
    if size is not None:
        c["size"] = size
    if center is not None:
        c["center"] = center
    if trigger:
        c["isTrigger"] = True
    return c


def sphere(radius=0.5, trigger=False):
    c = {"type": "SphereCollider", "radius": radius}
    if trigger:
        c["isTrigger"] = True
    return c


def body(**fields):
    c = {"type": "Rigidbody"}
    c.update(fields)
    return c


def particles(material, color, count=20, life=(0.4, 0.8), speed=(3, 7), size=(0.45, 0.9),
              looping=False, rate=0, duration=0.6, shape="Sphere", gravity=0.8, **more):
    ps = {"type": "ParticleSystem", "duration": duration, "looping": looping,
          "playOnAwake": True, "startLifetime": list(life), "startSpeed": list(speed),
          "startSize": list(size), "startColor": color, "gravityModifier": gravity,
          "simulationSpace": "World", "maxParticles": max(count * 2, 64),
          "rateOverTime": rate, "shape": shape,
          "sizeOverLifetime": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}
    if count:
        ps["bursts"] = [{"time": 0, "count": count}]
    ps.update(more)
    return [ps, {"type": "ParticleSystemRenderer", "material": mat_path(material)}]


# ---------------------------------------------------------------- materials

MATERIALS = {
    "Floor": ("Lit", "Opaque", "#AEBBD0"),
    "Wall": ("Lit", "Opaque", "#5A6478"),
    "StartPad": ("Lit", "Opaque", "#D5DCE6"),
    "Checkpoint": ("Unlit", "Opaque", "#FFFFFF"),
    "Block": ("Lit", "Opaque", "#FFFFFF"),
    "Player": ("Lit", "Opaque", "#3FA9F5"),
    "Gem": ("Lit", "Opaque", "#B04DFF"),
    "Multi": ("Lit", "Opaque", "#FFC02E"),
    "Bomb": ("Lit", "Opaque", "#2B2B33"),
    "Spinner": ("Lit", "Opaque", "#E8413C"),
    "Boost": ("Lit", "Opaque", "#FFE14D"),
    "SpeedPad": ("Unlit", "Opaque", "#37E0A6"),
    "Gimmick": ("Lit", "Opaque", "#FF3030"),
    "FinishBall": ("Lit", "Opaque", "#FFFFFF"),
    "GemBall": ("Lit", "Opaque", "#C36BFF"),
    "Sea": ("Unlit", "Opaque", "#3C8CE7"),
    "HoleInside": ("Unlit", "Opaque", "#101018"),
    "HoleRim": ("Lit", "Opaque", "#FF8A3D"),
    "Gate": ("Lit", "Opaque", "#FF5E7E"),
    "Spark": ("Unlit", "Additive", "#FFFFFF"),
    "Confetti": ("Unlit", "Opaque", "#FFFFFF"),
    "Marker": ("Unlit", "Transparent", "#FFFFFF"),
}
SKIN_COLORS = ["#FF6B6B", "#FFD93D", "#6BCB77", "#4D96FF", "#C77DFF", "#FF9F1C",
               "#2EC4B6", "#E71D36"]


def write_materials():
    for name, (shader, mode, color) in MATERIALS.items():
        put(mat_path(name), {"$type": "Material", "name": name, "shader": shader,
                             "renderMode": mode, "color": color})
    for k in range(SKIN_COUNT):
        put(mat_path("Skin_%d" % (k + 2)),
            {"$type": "Material", "name": "Skin_%d" % (k + 2), "shader": "Lit",
             "renderMode": "Opaque", "color": SKIN_COLORS[k]})
        put(mat_path("SkinGoal_%d" % (k + 2)),
            {"$type": "Material", "name": "SkinGoal_%d" % (k + 2), "shader": "Unlit",
             "renderMode": "Additive", "color": SKIN_COLORS[k]})


# ---------------------------------------------------------------- themes

# bg, top, compliment, sizeUp, clear, player, finish
THEMES = [
    ("#7EC8F2", "#FF7A45", "#FFFFFF", "#FFD23F", "#FFFFFF", "#3FA9F5", "#FFFFFF"),
    ("#F7B2C4", "#7B4DFF", "#FFFFFF", "#FFF275", "#FFFFFF", "#FF5D8F", "#FFF6FA"),
    ("#9EE6B8", "#1F8A70", "#FFFFFF", "#FF7B54", "#FFFFFF", "#20B486", "#F4FFF8"),
    ("#FFD58A", "#E8505B", "#FFFFFF", "#4D96FF", "#FFFFFF", "#F9A826", "#FFFDF5"),
    ("#B9B4F5", "#FF9F1C", "#FFFFFF", "#7CFFCB", "#FFFFFF", "#6C63FF", "#F7F6FF"),
    ("#2F3B59", "#00D1B2", "#FFFFFF", "#FFDD57", "#FFFFFF", "#FF3860", "#FFFFFF"),
]


def hexc(h, a=1.0):
    h = h.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255.0, 4) for i in (0, 2, 4)] + [a]


def write_catalogue():
    themes = []
    for t in THEMES:
        names = ["bgColor", "TopColor", "complimentTextColor", "sizeUpTextColor",
                 "clearTextColor", "playerColor", "FinishColor"]
        themes.append({n: hexc(v) for n, v in zip(names, t)})
    put("Data/MaterialData", {
        "$type": "MaterialData",
        "materailDataList": themes,
        "FeverColorList": [hexc(c) for c in ["#FF3B3B", "#FFB23B", "#FFF23B", "#3BFF6E",
                                              "#3BC4FF", "#B23BFF"]],
        "MapBGColorList": [hexc(c) for c in ["#3C8CE7", "#2FB8C6", "#3FC97A", "#E8A23C",
                                              "#E0605E", "#8C5BE0", "#3C5EE7", "#2F9DC6",
                                              "#63C93F", "#E87D3C", "#C9406B", "#5B4BE0"]],
        "skinMaterailList": [mat_path("Skin_%d" % (k + 2)) for k in range(SKIN_COUNT)],
        "skinParticleColorList": [hexc(c) for c in SKIN_COLORS],
        "skinGoalParticleMatList": [mat_path("SkinGoal_%d" % (k + 2))
                                    for k in range(SKIN_COUNT)],
    })


def write_physics_settings():
    put("Settings/Physics", {
        "$type": "PhysicsSettings",
        "layers": [{"index": WALL_LAYER, "name": "Wall"},
                   {"index": FINISH_BALL_LAYER, "name": "FinishBall"}],
        # Dozens of balls are placed on top of each other at the goal: they must not
        # blow each other apart.
        "ignoredPairs": [{"a": "FinishBall", "b": "FinishBall"}],
    })


# ---------------------------------------------------------------- track objects


def cube(x, z, kind="normal", balls=1, name="Block", local_y=0.5):
    material = {"normal": "Block", "gem": "Gem", "multi": "Multi"}[kind]
    block = {"type": "Block"}
    if kind == "gem":
        block["blocktype"] = 1
    if balls != 1:
        block["FinishBallCount"] = balls
    return obj(name, p=[x, local_y, z], tag="Block",
               comps=[mesh("Cube", material), box(), body(useGravity=False, constraints=126),
                      block])


def cluster(x, z, cells, kinds=None):
    kids = []
    for i, (dx, dz) in enumerate(cells):
        kind = (kinds or {}).get(i, "normal")
        balls = 3 if kind == "multi" else 1
        kids.append(cube(dx, dz, kind, balls, name="Block_%d" % i, local_y=0))
    return obj("BlockGroup", p=[x, 0.5, z], tag="BlockGroup", children=kids)


# Bombs a little larger than a cube, so they read from the high camera.
BOMB_SCALE = 1.15
BOMB_Y = 0.45 * BOMB_SCALE + 0.02


def bomb(x, z, destroy=False, blast=False):
    fields = {"type": "BombBlock"}
    if destroy:
        fields["isDestroy"] = True
    if blast:
        fields["isBomb"] = True
    return obj("Bomb", p=[x, BOMB_Y, z], s=BOMB_SCALE,
               comps=[mesh("Bomb", "Bomb"), sphere(0.45),
                      body(mass=2, constraints=112, angularDrag=1), fields])


def line_bomb(x0, x1, z, z0, speed=6.0):
    # The way points are world positions: z0 is where the stage places this segment.
    return obj("LineBomb", p=[x0, BOMB_Y, z], s=BOMB_SCALE,
               comps=[mesh("Bomb", "Bomb"), sphere(0.45),
                      body(useGravity=False, constraints=112),
                      {"type": "BombBlock", "isMoveBlock": True, "movetype": 0,
                       "fMoveSpeed": speed, "isMoveDirection": True,
                       "WayPoint_Start": [x0, BOMB_Y, z0 + z],
                       "WayPoint_End": [x1, BOMB_Y, z0 + z]}])


def circle_bomb(x, z, radius=2.5, speed=2.0, start=0.0):
    return obj("CircleBomb", p=[x, BOMB_Y, z], s=BOMB_SCALE,
               comps=[mesh("Bomb", "Bomb"), sphere(0.45),
                      body(useGravity=False, constraints=112),
                      {"type": "BombBlock", "isMoveBlock": True, "movetype": 1,
                       "fMoveSpeed": speed, "moveradius": radius, "fMoveTime": start}])


def spinner(x, z, length=7.0, speed=70.0):
    # A bar of bomb that turns about the vertical axis; frozen in place, turned by its
    # rotation each frame.
    return obj("Spinner", p=[x, 0.5, z], s=[length, 0.8, 0.8],
               comps=[mesh("Cube", "Spinner"), box(), body(useGravity=False, constraints=126),
                      {"type": "BombBlock"},
                      {"type": "BlockRotate", "Speed": speed, "rotateDirection": 0}])


def color_gimmick(x, z):
    return obj("ColorBall", p=[x, 0.7, z], s=1.4,
               comps=[mesh("Sphere", "Gimmick"), sphere(0.5), body(mass=1, drag=1.5),
                      {"type": "BallGimmick", "balltype": 1}])


def boost_item(x, z, speed=10.0, seconds=2.5):
    return obj("BoostItem", p=[x, 0.5, z],
               comps=[box(size=[1.6, 1.2, 1.6], trigger=True),
                      {"type": "BoostItem", "fspeed": speed, "ftime": seconds},
                      {"type": "BlockRotate", "Speed": 120, "rotateDirection": 0}],
               children=[obj("Look", s=[1.2, 0.25, 1.2], comps=[mesh("Cylinder", "Boost")])])


def speed_pad(x, z, width=6.0):
    return obj("SpeedUp", p=[x, 0, z],
               comps=[box(size=[width, 1.0, 2.0], center=[0, 0.5, 0], trigger=True),
                      {"type": "SpeedUp"}],
               children=[obj("Look", p=[0, 0.01, 0], s=[width, 0.02, 2.0],
                             comps=[mesh("Cube", "SpeedPad")])])


def lane_walls(z_from, z_to, prefix=""):
    length = z_to - z_from
    mid = (z_from + z_to) / 2
    return [
        obj(prefix + "Floor", p=[0, -0.5, mid], s=[LANE_HALF * 2, 1, length], tag="Floor",
            comps=[mesh("Cube", "Floor"), box()]),
        # Walls reach below the floor top so the steering's wall rays from the group root
        # (at floor height) meet them face on.
        obj(prefix + "WallLeft", p=[-LANE_HALF - 1, 0.5, mid], s=[2, 3, length], layer="Wall",
            comps=[mesh("Cube", "Wall"), box()]),
        obj(prefix + "WallRight", p=[LANE_HALF + 1, 0.5, mid], s=[2, 3, length], layer="Wall",
            comps=[mesh("Cube", "Wall"), box()]),
    ]


def checkpoint_goal(seg_name, length):
    return obj("Goal", p=[0, 0, length - 7.5],
               comps=[box(size=[1, 1, 1], center=[0, 60, 0], trigger=True),
                      {"type": "Goal", "SpeedLineObject": seg_name + "/Goal/SpeedLine"}],
               children=[obj("SpeedLine"),
                         obj("Stripe", p=[0, 0.01, 0], s=[LANE_HALF * 2, 0.02, 0.6],
                             comps=[mesh("Cube", "Checkpoint")])])


# ---------------------------------------------------------------- segments


def row(z, xs, kind="normal"):
    return [cube(x, z, kind, 3 if kind == "multi" else 1) for x in xs]


def seg_lanes(z0):
    items = []
    for k in range(6):
        z = 8 + k * 7
        xs = [-5, 0, 5] if k % 2 == 0 else [-2.5, 2.5]
        items += row(z, xs)
    items.append(cluster(-5, 52, [(0, 0), (1, 0), (0, 1), (1, 1)]))
    items.append(cluster(4, 52, [(0, 0), (1, 0), (2, 0)]))
    return 66, items, False


def seg_clusters(z0):
    items = [
        cluster(-4, 8, [(0, 0), (1, 0), (0, 1), (1, 1)]),
        cluster(3, 12, [(0, 0), (1, 0), (2, 0)], {1: "gem"}),
        cluster(-1, 20, [(0, 0), (0, 1), (0, 2), (1, 2)]),
        cluster(-6, 28, [(0, 0), (1, 0)]),
        cluster(5, 28, [(0, 0), (0, 1)], {0: "multi"}),
        cluster(-2, 36, [(0, 0), (1, 0), (2, 0), (1, 1)]),
        cluster(-7, 46, [(0, 0), (1, 0), (0, 1)]),
        cluster(4, 46, [(0, 0), (1, 0), (0, 1), (1, 1)], {3: "gem"}),
    ]
    items += row(56, [-3, 0, 3])
    items += [cube(-6, 62, "multi", 3), cube(6, 62, "gem")]
    return 74, items, False


def seg_bombs(z0):
    items = row(8, [-4, 0, 4])
    items += [bomb(-2, 16), bomb(2, 16), cube(-6, 18), cube(6, 18)]
    items += [cluster(-1, 24, [(0, 0), (1, 0), (0, 1), (1, 1)])]
    items += [bomb(-6, 30, destroy=True), bomb(6, 30, destroy=True), bomb(0, 34, blast=True)]
    items += row(40, [-5, -3, 3, 5])
    items += [bomb(-1.5, 48), bomb(1.5, 48), cube(0, 52, "multi", 4)]
    items += [bomb(-6, 58, destroy=True), cube(-3, 60, "gem"), cube(3, 60)]
    return 72, items, False


def seg_movers(z0):
    items = row(8, [-3, 0, 3])
    items += [line_bomb(-7, 7, 18, z0, 6), cube(-6, 23), cube(6, 23)]
    items += [circle_bomb(0, 30, 2.5, 2.0), cluster(-7, 30, [(0, 0), (1, 0)]),
              cluster(6, 30, [(0, 0), (1, 0)])]
    items += row(40, [-4, 4])
    items += [spinner(0, 46, 7, 70), cube(-7, 46), cube(7, 46)]
    items += [line_bomb(7, -7, 56, z0, 7), cube(0, 60, "multi", 3), cube(-5, 62), cube(5, 62)]
    return 76, items, True


def seg_pickups(z0):
    items = [boost_item(0, 8)]
    items += row(14, [-4, -2, 2, 4])
    items += [color_gimmick(-3, 22), cluster(-4, 26, [(0, 0), (1, 0), (2, 0)])]
    items += [cluster(3, 26, [(0, 0), (1, 0), (0, 1), (1, 1)])]
    items += [speed_pad(0, 36, 6)]
    items += row(44, [-6, -3, 0, 3, 6])
    items += [boost_item(-5, 52), bomb(2, 52), cube(5, 56, "gem"), cube(-2, 58, "multi", 3)]
    return 70, items, False


def seg_gauntlet(z0):
    items = [cluster(-1, 8, [(0, 0), (1, 0), (0, 1), (1, 1)])]
    items += [spinner(-5.5, 18, 4, 80), spinner(5.5, 18, 4, -80)]
    items += row(26, [-7, 0, 7])
    items += [bomb(-4, 32), bomb(4, 32, blast=True), line_bomb(-7, 7, 38, z0, 6)]
    items += [cluster(-6, 44, [(0, 0), (1, 0), (0, 1)], {1: "gem"}),
              cluster(4, 44, [(0, 0), (1, 0), (1, 1)])]
    items += [circle_bomb(0, 54, 3.0, 2.4), cube(-6, 54), cube(6, 54)]
    items += [spinner(0, 64, 6, 90), cube(-7, 64), cube(7, 64)]
    items += [cube(-2, 72, "multi", 3), cube(2, 72, "gem")]
    return 84, items, True


SEGMENTS = {
    "Lanes": seg_lanes,
    "Clusters": seg_clusters,
    "Bombs": seg_bombs,
    "Movers": seg_movers,
    "Pickups": seg_pickups,
    "Gauntlet": seg_gauntlet,
}

written_segments = {}


def segment_template(kind, z0):
    """Template path of segment `kind` placed at world z `z0`, written once."""
    length, items, placed = SEGMENTS[kind](z0)
    name = "Level_%s" % kind + ("_%d" % int(z0) if placed else "")
    path = "Prefabs/Levels/" + name
    if path not in written_segments:
        children = lane_walls(0, length) + items + [checkpoint_goal(name, length)]
        put(path, obj(name, children=children))
        written_segments[path] = (length, items)
    return path, length, items


# ---------------------------------------------------------------- the finish segment

GATE_Z = 14.0
HOLE_Z = GATE_Z + 24.0  # middle of the hole strip
HOLE_DEPTH = 8.0
HOLE_W = 6.0


def finish_template(name, hole_x, hole_scale, items):
    strip_from = HOLE_Z - HOLE_DEPTH / 2
    strip_to = HOLE_Z + HOLE_DEPTH / 2
    root = name
    hole = root + "/Hole"

    def piece(piece_name, x, scale_x):
        return obj(piece_name, p=[x, 0, 0], s=[scale_x, 1, 1], children=[
            obj("Slab", p=[0, -0.5, 0], s=[HOLE_W, 1, HOLE_DEPTH], tag="Floor",
                comps=[mesh("Cube", "Floor"), box()])])

    half = hole_scale * HOLE_W / 2  # the hole piece is scaled along x: wider holes
    left_gap = (hole_x - half) + LANE_HALF
    right_gap = LANE_HALF - (hole_x + half)
    center = obj("Center", p=[hole_x, 0, 0], s=[hole_scale, 1, 1], children=[
        obj("Inside", p=[0, -0.05, 0], s=[HOLE_W / 10, 1, HOLE_DEPTH / 10],
            comps=[mesh("Plane", "HoleInside")]),
        obj("RimFront", p=[0, 0.02, -HOLE_DEPTH / 2 + 0.1], s=[HOLE_W, 0.04, 0.2],
            comps=[mesh("Cube", "HoleRim")]),
        # Catches balls that fly over the opening so they drop in.
        obj("BackStop", p=[0, 0, HOLE_DEPTH / 2 + 0.3], s=[HOLE_W, 6, 0.6],
            comps=[mesh("Cube", "HoleRim"), box()]),
        obj("PitFloor", p=[0, -3.25, 0], s=[HOLE_W, 0.5, HOLE_DEPTH], comps=[box()]),
        obj("PitLeft", p=[-HOLE_W / 2 - 0.05, -2, 0], s=[0.1, 2, HOLE_DEPTH], comps=[box()]),
        obj("PitRight", p=[HOLE_W / 2 + 0.05, -2, 0], s=[0.1, 2, HOLE_DEPTH], comps=[box()]),
        # Top face at -1.1: more than 1 - ball radius below the floor, out of the balls'
        # ground ray.
        obj("Counter", p=[0, -1.6, 0],
            comps=[box(size=[HOLE_W - 0.4, 1, HOLE_DEPTH - 0.4], trigger=True),
                   {"type": "GoalChecker"}]),
        obj("HoleInFx", p=[0, 0.2, 0], r=[-90, 0, 0], active=False,
            comps=particles("Spark", hexc("#FFE66D"), count=0, rate=40, looping=True,
                            duration=1, shape="Cone", life=(0.5, 0.9), speed=(5, 9),
                            size=(0.8, 1.4),
                            gravity=0.5, shapeAngle=20, shapeRadius=2.0)),
        obj("LabelCanvas", p=[0, 4.2, HOLE_DEPTH / 2 + 0.8], r=[35, 0, 0], s=0.012,
            comps=[{"type": "Canvas", "renderMode": 2},
                   {"type": "RectTransform", "sizeDelta": [500, 200]}],
            children=[obj("Count", p=[0, 40, 0], s=0.8,
                          comps=[{"type": "RectTransform", "sizeDelta": [500, 200]},
                                 {"type": "Text", "text": "0/0", "fontSize": 150,
                                  "alignment": 4, "color": [1, 1, 1, 1],
                                  # It grows on screen as the camera comes up to the hole:
                                  # one raster size, the digits made in advance.
                                  "rasterPixels": 96, "preloadCharacters": DIGITS,
                                  "outlineColor": [0, 0, 0, 0.6], "outlineWidth": 0.15}])]),
    ])
    hole_obj = obj("Hole", p=[0, 0, HOLE_Z], comps=[{
        "type": "ResultPanelController",
        "centerHoletrans": hole + "/Center",
        "leftHoletrans": hole + "/Left",
        "rightHoletrans": hole + "/Right",
        "goalLabel": hole + "/Center/LabelCanvas/Count",
        "fx_HoleInObject": hole + "/Center/HoleInFx",
    }], children=[
        piece("Left", (-LANE_HALF + hole_x - half) / 2, left_gap / HOLE_W),
        piece("Right", (LANE_HALF + hole_x + half) / 2, right_gap / HOLE_W),
        center,
    ])
    gate = obj("Goal", p=[0, 0, GATE_Z],
               comps=[box(size=[LANE_HALF * 2, 3, 1], center=[0, 1.5, 0], trigger=True),
                      {"type": "Goal", "SpeedLineObject": root + "/Goal/SpeedLine"}],
               children=[obj("SpeedLine", p=[0, 0, 4]),
                         obj("Arch", s=[LANE_HALF * 2 + 1, 5, 2], comps=[mesh("Gate", "Gate")]),
                         obj("Stripe", p=[0, 0.01, 0], s=[LANE_HALF * 2, 0.02, 1],
                             comps=[mesh("Cube", "Gate")])])
    children = lane_walls(0, strip_from) + [
        obj("WallLeftEnd", p=[-LANE_HALF - 1, 0.5, HOLE_Z], s=[2, 3, HOLE_DEPTH], layer="Wall",
            comps=[mesh("Cube", "Wall"), box()]),
        obj("WallRightEnd", p=[LANE_HALF + 1, 0.5, HOLE_Z], s=[2, 3, HOLE_DEPTH], layer="Wall",
            comps=[mesh("Cube", "Wall"), box()]),
    ] + items + [gate, hole_obj]
    put("Prefabs/Levels/" + name, obj(name, children=children))
    return "Prefabs/Levels/" + name


FINISH_ITEMS = {
    "Level_Finish": lambda: row(5, [-3, 0, 3]),
    "Level_Finish_Side": lambda: row(5, [-4, 4]) + [bomb(0, 9)],
    "Level_Finish_Narrow": lambda: row(5, [-2, 2]),
}
# (hole centre x, hole piece x scale): the group easily grows wider than a 6-unit hole, so
# the early holes are wider; the narrow one is for the moving holes of the later stages.
FINISH_HOLE = {"Level_Finish": (0.0, 1.5), "Level_Finish_Side": (2.5, 1.3),
               "Level_Finish_Narrow": (0.0, 1.2)}


def write_finish_templates():
    out = {}
    for name, make in FINISH_ITEMS.items():
        items = make()
        x, scale = FINISH_HOLE[name]
        out[name] = (finish_template(name, x, scale, items), items)
    return out


# ---------------------------------------------------------------- group and effects


def player_cube(x, z, name):
    return obj(name, p=[x, 0.5, z], tag="Player",
               comps=[mesh("Cube", "Player"), box(),
                      body(isKinematic=True, useGravity=False), {"type": "Player"}])


def write_groups():
    put("Prefabs/PlayerGroup", obj("PlayerGroup", children=[player_cube(0, 0, "Cube")]))
    put("Prefabs/PlayerGroup_Wide", obj("PlayerGroup_Wide", children=[
        player_cube(-1, 0, "Cube_L"), player_cube(0, 0, "Cube"), player_cube(1, 0, "Cube_R")]))
    return {"Prefabs/PlayerGroup": 1, "Prefabs/PlayerGroup_Wide": 3}


def finish_ball(name, shape, material, skins=0):
    kids = []
    for k in range(skins):
        kids.append(obj("Skin_%d" % (k + 2), active=False, s=1.02,
                        comps=[mesh("Sphere", "Skin_%d" % (k + 2))]))
    fb = {"type": "FinishBall"}
    if skins:
        fb["skins"] = [name + "/Skin_%d" % (k + 2) for k in range(skins)]
    return obj(name, layer="FinishBall",
               comps=[mesh(shape, material), sphere(0.5),
                      body(collisionDetectionMode=1, constraints=112), fb],
               children=kids or None)


def write_effects():
    put("Prefabs/FinishBall", finish_ball("FinishBall", "Sphere", "FinishBall"))
    put("Prefabs/GemFinishBall", finish_ball("GemFinishBall", "Gem", "GemBall"))
    put("Prefabs/Ball_Type/PlayerFinish",
        finish_ball("PlayerFinish", "Sphere", "FinishBall", skins=SKIN_COUNT))
    put("Prefabs/FX/BlockClash", obj("FX_BlockClash", comps=particles(
        "Spark", [1, 1, 1, 1], count=18) + [{"type": "FXBlockClash"}]))
    # One-shot effects cloned where something happens remove themselves once their
    # particles are gone (stopAction 2: destroy).
    put("Prefabs/FX/BombClash", obj("FX_BombClash", comps=particles(
        "Spark", hexc("#FF9A3D"), count=30, speed=(5, 10), size=(0.6, 1.2), stopAction=2)))
    put("Prefabs/FX/PlusOne", obj("FX_PlusOne", comps=particles(
        "Spark", hexc("#FFFFFF"), count=6, speed=(2, 4), gravity=-0.3, shape="Hemisphere",
        life=(0.5, 0.7), stopAction=2)))
    put("Prefabs/FX/GemPlusOne", obj("FX_GemPlusOne", comps=particles(
        "Spark", hexc("#C36BFF"), count=10, speed=(2, 5), gravity=-0.3, shape="Hemisphere",
        life=(0.6, 0.9), stopAction=2)))


# ---------------------------------------------------------------- stages

# (segments before the finish, finish template, group, speed, camera level, power,
#  theme, moving hole, hole speed, star fractions of the possible balls)
STAGES = [
    (["Lanes"], "Level_Finish", "Prefabs/PlayerGroup", 8, 0, 30, 0, False, 3, (0.22, 0.38, 0.55)),
    (["Clusters"], "Level_Finish", "Prefabs/PlayerGroup", 9, 0, 30, 1, False, 3, (0.22, 0.38, 0.55)),
    (["Lanes", "Bombs"], "Level_Finish", "Prefabs/PlayerGroup_Wide", 9, 0, 30, 2, False, 3, (0.20, 0.36, 0.52)),
    (["Clusters", "Pickups"], "Level_Finish_Side", "Prefabs/PlayerGroup_Wide", 10, 1, 32, 3, False, 3, (0.22, 0.38, 0.55)),
    (["Clusters", "Movers"], "Level_Finish", "Prefabs/PlayerGroup_Wide", 10, 1, 32, 4, True, 6, (0.24, 0.40, 0.56)),
    (["Lanes", "Bombs", "Pickups"], "Level_Finish_Side", "Prefabs/PlayerGroup_Wide", 11, 1, 32, 5, False, 3, (0.24, 0.40, 0.56)),
    (["Clusters", "Gauntlet"], "Level_Finish", "Prefabs/PlayerGroup_Wide", 12, 1, 34, 0, True, 7, (0.24, 0.40, 0.56)),
    (["Clusters", "Movers", "Bombs"], "Level_Finish", "Prefabs/PlayerGroup_Wide", 12, 2, 34, 1, True, 6, (0.20, 0.36, 0.52)),
    (["Lanes", "Pickups", "Gauntlet"], "Level_Finish_Side", "Prefabs/PlayerGroup_Wide", 13, 2, 36, 2, True, 8, (0.20, 0.36, 0.52)),
    (["Clusters", "Movers", "Gauntlet"], "Level_Finish", "Prefabs/PlayerGroup_Wide", 11, 2, 36, 3, True, 6, (0.20, 0.36, 0.52)),
]


def collect_blocks(items):
    """(block count, plain balls, gem balls) over a list of item objects."""
    n = plain = gems = 0

    def walk(o):
        nonlocal n, plain, gems
        for c in o.get("components", []):
            if c["type"] == "Block":
                n += 1
                count = c.get("FinishBallCount", 1)
                if c.get("blocktype", 0) == 1:
                    gems += count
                else:
                    plain += count
        for ch in o.get("children", []):
            walk(ch)

    for it in items:
        walk(it)
    return n, plain, gems


def write_stages(finishes, groups):
    summary = []
    for number, st in enumerate(STAGES, start=1):
        segs, finish, group, speed, cam, power, theme, moving, hole_speed, fractions = st
        level_list = []
        z = 0.0
        first_n = None
        plain = groups[group]
        gems = 0
        for kind in segs:
            path, length, items = segment_template(kind, z)
            n, p, g = collect_blocks(items)
            if first_n is None:
                first_n = n
            plain += p
            gems += g
            level_list.append(path)
            z += length
        fpath, fitems = finishes[finish]
        n, p, g = collect_blocks(fitems)
        if first_n is None:
            first_n = n
        plain += p
        gems += g
        level_list.append(fpath)
        if plain > first_n + 50 or gems > 10:
            sys.exit("stage %d can need %d balls and %d gem balls; pools hold %d and 10"
                     % (number, plain, gems, first_n + 50))
        stars = [max(1, int(round(plain * f))) for f in fractions]
        record = {
            "$type": "StageData",
            "Playerobj": {"asset": group},
            "levelList": [{"asset": p} for p in level_list],
            # Three-star mode decides the clear by start1Count: the target shown on the
            # hole is the same number.
            "BallList": [stars[0]],
            "mapSpeedList": [speed],
            "cameraLevelList": [cam],
            "powerList": [power],
            "m_index": theme % len(THEMES),
            "isHoleMove": moving,
            "HoleSpeed": hole_speed,
            "start1Count": stars[0],
            "start2Count": stars[1],
            "start3Count": stars[2],
        }
        put("StageData/AB_Stage_NewLeveling/StageData_%d" % number, record)
        summary.append((number, z + HOLE_Z + HOLE_DEPTH / 2, plain, gems, first_n + 50, stars))
    return summary


# ---------------------------------------------------------------- the scene


def rect(anchor, pos, size, pivot=None):
    c = {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor,
         "sizeDelta": size, "anchoredPosition": pos}
    if pivot is not None:
        c["pivot"] = pivot
    return c


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}


def label(name, text, anchor, pos, size, font=64, color=(1, 1, 1, 1), active=None, align=4,
          counter=False):
    text_comp = {"type": "Text", "text": text, "fontSize": font, "alignment": align,
                 "color": list(color), "raycastTarget": False,
                 "outlineColor": [0, 0, 0, 0.45], "outlineWidth": 0.12}
    if counter:
        text_comp["preloadCharacters"] = DIGITS
    return obj(name, active=active, comps=[rect(anchor, pos, size), text_comp])


def image(name, anchor, pos, size, color=(1, 1, 1, 1), sprite=None, active=None,
          raycast=False, children=None, filled=False):
    img = {"type": "Image", "color": list(color), "raycastTarget": raycast}
    if sprite:
        img["sprite"] = sprite
    if filled:
        # A radial gauge; "imageType" because "type" names the component in scene files.
        img.update({"imageType": 3, "fillMethod": 4, "fillAmount": 1})
    return obj(name, active=active, comps=[rect(anchor, pos, size), img], children=children)


def button(name, text, anchor, pos, size, method, color=(1, 0.55, 0.2, 1), active=None):
    return obj(name, active=active, comps=[
        rect(anchor, pos, size),
        {"type": "Image", "color": list(color)},
        {"type": "Button", "onClick": [{"target": "UIManager", "type": "UIManager",
                                        "method": method}]}],
        children=[label("Label", text, [0.5, 0.5], [0, 0], size, font=56)])


def hud():
    top = [0.5, 1]
    center = [0.5, 0.5]
    bottom = [0.5, 0]
    h = "HUD/"
    ready = obj("ReadyScreen", comps=[
        stretch(), {"type": "Image", "color": [0, 0, 0, 0]},
        {"type": "Button", "onClick": [{"target": "GameManager", "type": "GameManager",
                                        "method": "TapToGameStart"}]}],
        children=[
            label("TapToStart", "TAP TO START", bottom, [0, 420], [900, 120], font=80),
            label("StartGoal", "GOAL", center, [0, 360], [600, 100], font=64),
            label("StartCount", "0/0", center, [0, 250], [600, 130], font=100, counter=True),
            button("SkinButton", "SKINS", bottom, [-330, 200], [280, 120], "OnSkinClick",
                   color=(0.3, 0.6, 1, 1)),
            button("SettingButton", "SETTINGS", bottom, [330, 200], [280, 120], "onSettingClick",
                   color=(0.4, 0.4, 0.5, 1)),
        ])
    children = [
        image("TopBar", top, [0, -130], [760, 90], color=(0, 0, 0, 0.25)),
        image("CurrentLevel", top, [-420, -130], [110, 110], sprite="Sprites/Circle"),
        label("StageNum", "1", top, [-420, -130], [110, 110], font=56, counter=True),
        image("LastGoal", top, [420, -130], [110, 110], sprite="Sprites/Circle",
              color=(1, 1, 1, 1)),
        label("NextStageNum", "2", top, [420, -130], [110, 110], font=56, counter=True),
        obj("StageSlider", active=False, comps=[
            rect(top, [0, -130], [640, 36]),
            {"type": "Slider", "minValue": 0, "maxValue": 1, "fillRect": h + "StageSlider/Fill"}],
            children=[image("Back", [0.5, 0.5], [0, 0], [640, 36], color=(1, 1, 1, 0.35)),
                      obj("Fill", comps=[
                          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                           "sizeDelta": [0, 0], "anchoredPosition": [0, 0], "pivot": [0, 0.5]},
                          {"type": "Image", "color": [1, 1, 1, 1], "raycastTarget": False}])]),
        label("GoalCount", "", top, [0, -240], [500, 100], font=70, counter=True),
        obj("GemCounter", comps=[rect([1, 1], [-170, -260], [260, 90])], children=[
            image("Icon", [0, 0.5], [45, 0], [80, 80], sprite="Sprites/Gem"),
            label("Amount", "0", [0, 0.5], [165, 0], [160, 90], font=60, align=3, counter=True)]),
        obj("GemCountGet", active=False, comps=[rect([1, 1], [-170, -360], [260, 90])],
            children=[label("Amount", "+0", [0.5, 0.5], [0, 0], [260, 90], font=60, counter=True)]),
        label("BlockCount", "Block:0", [0, 1], [200, -360], [360, 80], font=44, active=False),
        obj("Compliment", s=0, comps=[
            rect(center, [0, 420], [1000, 200]),
            {"type": "Text", "text": "", "fontSize": 120, "alignment": 4,
             "color": [1, 1, 1, 1], "raycastTarget": False, "fontStyle": 1}]),
        ready,
        obj("RevivePanel", active=False, comps=[stretch()], children=[
            label("Title", "GET READY", center, [0, 250], [900, 120], font=80),
            label("Count", "3", center, [0, 0], [400, 400], font=300, counter=True)]),
        label("ClearText", "STAGE CLEAR!", center, [0, 350], [1000, 200], font=120,
              active=False),
        label("FailBanner", "FAILED", center, [0, 350], [1000, 200], font=120,
              color=(1, 0.35, 0.35, 1), active=False),
        button("TapToContinue", "TAP TO CONTINUE", bottom, [0, 380], [700, 140],
               "TapToContinue", active=False),
        button("RewardContinue", "NO THANKS", bottom, [0, 260], [600, 120], "TapToContinue",
               color=(0.3, 0.3, 0.35, 1), active=False),
        button("NextButton", "NEXT", bottom, [180, 520], [320, 140], "onNextButtonClick",
               color=(0.2, 0.75, 0.35, 1), active=False),
        button("RetryButton", "RETRY", bottom, [-180, 520], [320, 140], "onRetryButtonClick",
               color=(0.9, 0.4, 0.3, 1), active=False),
        obj("ReviveOffer", active=False, comps=[
            stretch(), {"type": "Image", "color": [0, 0, 0, 0.55]}], children=[
            label("Title", "CONTINUE?", center, [0, 380], [900, 140], font=100),
            image("Gauge", center, [0, 120], [300, 300], sprite="Sprites/Circle",
                  color=(1, 0.8, 0.2, 1), filled=True),
            button("ReviveButton", "REVIVE", center, [0, -160], [520, 150],
                   "GameReviveOKButton", color=(0.2, 0.75, 0.35, 1)),
            button("NoThanks", "NO THANKS", center, [0, -340], [420, 110],
                   "GameReviveNoThankButton", color=(0.35, 0.35, 0.4, 1))]),
        obj("Settings", active=False, comps=[rect(bottom, [330, 420], [300, 260])], children=[
            obj("Vibrate", comps=[
                rect([0.5, 0.5], [0, 60], [260, 100]),
                {"type": "Image", "color": [0.2, 0.2, 0.25, 0.9]},
                {"type": "Toggle", "isOn": True, "graphic": h + "Settings/Vibrate/Check",
                 "onValueChanged": [{"target": "UIManager", "type": "UIManager",
                                     "method": "onVibrateToggle"}]}],
                children=[image("Check", [0, 0.5], [50, 0], [70, 70], sprite="Sprites/Check"),
                          label("Label", "VIBRATE", [0.5, 0.5], [40, 0], [180, 80], font=40)]),
            button("Privacy", "PRIVACY", [0.5, 0.5], [0, -60], [260, 100], "PrivateOnClick",
                   color=(0.2, 0.2, 0.25, 0.9))]),
        obj("ResultClear", active=False, comps=[stretch()], children=[
            label("Title", "REWARD", center, [0, 500], [800, 140], font=90)]),
        obj("ShopPanel", active=False, comps=[stretch(), {"type": "Image",
                                                           "color": [0.1, 0.1, 0.15, 0.95]}],
            children=[label("Title", "SKINS", top, [0, -300], [800, 140], font=90)]),
        image("Thumb", center, [0, 0], [160, 160], sprite="Sprites/Finger", active=False),
        label("FPS", "", [0, 1], [160, -60], [300, 70], font=40, active=False, align=3),
        image("BlackScreen", center, [0, 0], [4000, 4000], color=(0, 0, 0, 1), raycast=True),
    ]
    return obj("HUD", comps=[{"type": "Canvas", "renderMode": 0, "sortingOrder": 0,
                              "renderCamera": "UICamera"}], children=children)


def star_board():
    kids = []
    for i in range(3):
        x = (i - 1) * 170
        kids.append(image("Star%d" % (i + 1), [0.5, 0.5], [x, 30], [130, 130],
                          sprite="Sprites/StarEmpty"))
        kids.append(label("Count%d" % (i + 1), "0", [0.5, 0.5], [x, -80], [160, 80], font=60))
        kids.append(obj("StarFx%d" % (i + 1), active=False, comps=[rect([0.5, 0.5], [x, 30], [10, 10])]))
    return obj("Map3StarRoot", p=[0, 3, 40], r=[35, 0, 0], s=0.012, active=False,
               comps=[{"type": "Canvas", "renderMode": 2},
                      {"type": "RectTransform", "sizeDelta": [600, 260]}], children=kids)


def write_scene():
    ui_fields = {
        "type": "UIManager",
        "m_CountText": "HUD/GoalCount",
        "m_StartCountText": "HUD/ReadyScreen/StartCount",
        "m_StartGoalText": "HUD/ReadyScreen/StartGoal",
        "m_tempBlockCountText": "HUD/BlockCount",
        "gamemainRootObject": "HUD/ReadyScreen",
        "stageNumLabel": "HUD/StageNum",
        "goalstageNumLabel": "HUD/NextStageNum",
        "currentLevelImage": "HUD/CurrentLevel",
        "LastGoalImage": "HUD/LastGoal",
        "m_stageSlider": "HUD/StageSlider",
        "sizeUpLabelObject": "HUD/Compliment",
        "gameStartRevivePanel": "HUD/RevivePanel",
        "gameStartReviveCountLabel": "HUD/RevivePanel/Count",
        "gemLabel": "HUD/GemCounter/Amount",
        "gemUIObject": "HUD/GemCounter",
        "gemUIIconObject": "HUD/GemCounter/Icon",
        "GemCountGetRoot": "HUD/GemCountGet",
        "GemCountGetLabel": "HUD/GemCountGet/Amount",
        "skinButton": "HUD/ReadyScreen/SkinButton",
        "ShopPanelObject": "HUD/ShopPanel",
        "map3StarRootObject": "Map3StarRoot",
        "mapStarCounts": ["Map3StarRoot/Count%d" % i for i in (1, 2, 3)],
        "mapStarImages": ["Map3StarRoot/Star%d" % i for i in (1, 2, 3)],
        "mapStarClearFX": ["Map3StarRoot/StarFx%d" % i for i in (1, 2, 3)],
        "starClearImage": "Sprites/Star",
        "gameResultClearObject": "HUD/ClearText",
        "gameResultFailObject": "HUD/FailBanner",
        "gameResultTapToObject": "HUD/TapToContinue",
        "gameResultMoneTapToObject": "HUD/RewardContinue",
        "resultNextButtonObject": "HUD/NextButton",
        "resultRetryButtonObject": "HUD/RetryButton",
        "gameResultReVivePanel": "HUD/ReviveOffer",
        "RevivegaugeImage": "HUD/ReviveOffer/Gauge",
        "ReviveContinueBTNObj": "HUD/ReviveOffer/ReviveButton",
        "noThanksObject": "HUD/ReviveOffer/NoThanks",
        "blackScreenObject": "HUD/BlackScreen",
        "vibrateObject": "HUD/Settings/Vibrate",
        "vibrate": "HUD/Settings/Vibrate",
        "privateBTN": "HUD/Settings/Privacy",
        "resultClearUI": "HUD/ResultClear",
        "localizationController": "Localization",
    }
    gm_fields = {
        "type": "GameManager",
        "MainMoveObject": "CameraRig",
        "MapRootObject": "MapRoot",
        "playerObject": "PlayerRoot",
        "Inputcontroller": "Steering",
        "UiManger": "UIManager",
        "isDebug": False,
        "StageNum": 1,
        "UICamera": "UICamera",
        "playerMarker": "PlayerMarker",
        "ThumbImage": "HUD/Thumb",
        "FPSObject": "HUD/FPS",
        # Stars decide the clear and are kept per stage for the map.
        "Is3StarGameSystem": True,
        "fxClearObject": "CameraRig/ClearFx",
        "materialdata": "Data/MaterialData",
        "BGSeaMat": mat_path("Sea"),
        # A boost widens the view a little: the track rushes past without losing the group.
        "FeverFov": 40,
        "finishBall": {"asset": "Prefabs/FinishBall"},
        "GemfinishBall": {"asset": "Prefabs/GemFinishBall"},
        "FXblockClash": {"asset": "Prefabs/FX/BlockClash"},
        "Fx_BallChangeObject": "BallChangeFx",
        PLUS_ONE_FIELD: {"asset": "Prefabs/FX/PlusOne"},
        GEM_PLUS_ONE_FIELD: {"asset": "Prefabs/FX/GemPlusOne"},
        "Fx_BlockGimickClash": {"asset": "Prefabs/FX/BombClash"},
    }
    objects = [
        obj("RenderSettings", comps=[{"type": "SceneRenderSettings",
                                      "ambientLight": [0.55, 0.55, 0.6, 1]}]),
        obj("Sun", r=[55, -30, 0], comps=[{"type": "Light", "color": [1, 0.97, 0.92, 1],
                                           "intensity": 0.75}]),
        obj("CameraRig", p=[0, 20, -1], r=[35, 0, 0], children=[
            obj("Main Camera", tag="MainCamera", p=[0, 0, -60],
                comps=[{"type": "Camera", "fieldOfView": 32, "farClipPlane": 600,
                        "backgroundColor": hexc(THEMES[0][0])}]),
            obj("ClearFx", p=[0, -2, 14], r=[-60, 0, 0], active=False, comps=particles(
                "Confetti", [1, 1, 1, 1], count=0, rate=80, looping=True, duration=2,
                shape="Cone", life=(1.2, 1.8), speed=(8, 12), size=(0.25, 0.5), gravity=1.2,
                startRotation=[0, 360], shapeAngle=35,
                colorOverLifetime=[{"time": 0, "color": [1, 0.3, 0.4, 1]},
                                   {"time": 0.5, "color": [0.3, 0.8, 1, 1]},
                                   {"time": 1, "color": [1, 0.9, 0.2, 1]}]))]),
        obj("UICamera", comps=[{"type": "Camera", "clearFlags": "Nothing", "depth": 1,
                                "cullingMask": 0}]),
        obj("Sea", p=[0, -8, 250], s=[80, 1, 80], comps=[mesh("Plane", "Sea")]),
        obj("MapRoot", children=lane_walls(-40, 0, prefix="Start")),
        obj("PlayerRoot", p=[0, 0, GROUP_START_Z]),
        obj("PlayerMarker", p=[0, 0.05, GROUP_START_Z], s=[1.5, 0.02, 1.5], active=False,
            comps=[mesh("Cylinder", "Marker")]),
        obj("Steering", comps=[{"type": "InputController", "walllayer": 1 << WALL_LAYER,
                                "PlayerMoveSpeed": 12}]),
        obj("EffectPool", comps=[{"type": "EffectPoolController"}]),
        obj("BallChangeFx", active=False, comps=particles(
            "Spark", hexc("#FFFFFF"), count=40, speed=(4, 9), size=(0.6, 1.1), gravity=0.3)),
        obj("GameManager", comps=[gm_fields]),
        obj("UIManager", comps=[ui_fields]),
        obj("Localization"),
        star_board(),
        hud(),
    ]
    put("Scenes/GameScene", {"objects": objects})
    put("Scenes/BuildList", {"scenes": ["GameScene", "Startup"]})


# ---------------------------------------------------------------- output


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=os.path.join(os.path.dirname(here), "assets"))
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args()

    write_materials()
    write_catalogue()
    write_physics_settings()
    groups = write_groups()
    write_effects()
    finishes = write_finish_templates()
    summary = write_stages(finishes, groups)
    write_scene()

    # Segment variants are made per placement: drop the ones no stage uses any more.
    levels = os.path.join(args.out, "Prefabs", "Levels")
    if os.path.isdir(levels):
        for n in sorted(os.listdir(levels)):
            if n.endswith(".json") and "Prefabs/Levels/" + n[:-5] not in files:
                os.remove(os.path.join(levels, n))
    for path, data in sorted(files.items()):
        full = os.path.join(args.out, path + ".json")
        os.makedirs(os.path.dirname(full), exist_ok=True)
        text = json.dumps(data, indent=1, ensure_ascii=False) + "\n"
        with open(full, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    if not args.quiet:
        print("wrote %d files under %s" % (len(files), args.out))
        for number, length, plain, gems, pool, stars in summary:
            print("stage %2d: track %5.1f, balls up to %3d (pool %d), gems up to %d, stars %s"
                  % (number, length, plain, pool, gems, stars))


if __name__ == "__main__":
    main()
