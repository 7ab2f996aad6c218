"""The group templates, the finish balls and the one-shot effects."""
from .common import DIGITS, body, box, hexc, mesh, obj, particles, put, sphere

# Group template -> number of cubes, by the design table's short name.
GROUPS = {
    "1": ("Prefabs/PlayerGroup", [(0, 0)]),
    "3": ("Prefabs/PlayerGroup_Wide", [(-1, 0), (0, 0), (1, 0)]),
    "4": ("Prefabs/PlayerGroup_Square", [(-0.5, 0), (0.5, 0), (-0.5, 1), (0.5, 1)]),
    "6": ("Prefabs/PlayerGroup_Big", [(-1, 0), (0, 0), (1, 0), (-1, 1), (0, 1), (1, 1)]),
}


def player_cube(x, z, name):
    return obj(name, p=[x, 0.5, z], tag="Player",
               comps=[mesh("Cube", "Player"), box(),
                      body(isKinematic=True, useGravity=False), {"type": "Player"}])


def write_groups():
    for path, cells in GROUPS.values():
        name = path.split("/")[-1]
        put(path, obj(name, children=[player_cube(x, z, "Cube_%d" % i)
                                      for i, (x, z) in enumerate(cells)]))


def finish_ball(name, shape, material):
    return obj(name, layer="FinishBall",
               comps=[mesh(shape, material), sphere(0.5),
                      body(collisionDetectionMode=1, constraints=112), {"type": "FinishBall"}])


def write_effects():
    put("Prefabs/FinishBall", finish_ball("FinishBall", "Sphere", "FinishBall"))
    put("Prefabs/GemFinishBall", finish_ball("GemFinishBall", "Gem", "GemBall"))
    put("Prefabs/FX/BlockClash", obj("FX_BlockClash", comps=particles(
        "Spark", [1, 1, 1, 1], count=18) + [{"type": "FXBlockClash"}]))
    # One-shot effects cloned where something happens remove themselves once their
    # particles are gone (stopAction 2: destroy).
    put("Prefabs/FX/BombClash", obj("FX_BombClash", comps=particles(
        "Spark", hexc("#FF9A3D"), count=30, speed=(5, 10), size=(0.6, 1.2), stopAction=2)))
    put("Prefabs/FX/PlusOne", obj("FX_PlusOne", comps=particles(
        "Spark", hexc("#FFFFFF"), count=6, speed=(2, 4), gravity=-0.3, shape="Hemisphere",
        life=(0.5, 0.7), stopAction=2)))
    write_feedback_effects()
    put("Prefabs/FX/GemPlusOne", obj("FX_GemPlusOne", comps=particles(
        "Spark", hexc("#C36BFF"), count=10, speed=(2, 5), gravity=-0.3, shape="Hemisphere",
        life=(0.6, 0.9), stopAction=2)))


# Pooled feedback: shown again and again from rings made at set-up, so each hides itself
# (TimedEffect, or its own behaviour) instead of being destroyed.
JOIN_POP = "Prefabs/FX/JoinPop"
BOMB_HIT = "Prefabs/FX/BombHit"
BOOST_SMASH = "Prefabs/FX/BoostSmash"
PLUS_ONE_POPUP = "Prefabs/FX/PlusOnePopup"
GEM_PLUS_ONE_POPUP = "Prefabs/FX/GemPlusOnePopup"


def plus_one_popup(name, face, outline):
    # Tilted like the hole's own count, so it faces the camera over the hole.
    return obj(name, r=[35, 0, 0], s=[0.018, 0.018, 0.018],
               comps=[{"type": "Canvas", "renderMode": 2},
                      {"type": "RectTransform", "sizeDelta": [300, 200]},
                      {"type": "RisePopup"}],
               children=[obj("Label", comps=[
                   {"type": "RectTransform", "sizeDelta": [300, 200]},
                   {"type": "Text", "text": "+1", "fontSize": 170, "fontStyle": 1,
                    "alignment": 4, "color": face, "rasterPixels": 96,
                    "preloadCharacters": DIGITS, "outlineColor": outline,
                    # Pixels of a 1080-wide screen, like every rim; a shadow lifts it off the
                    # floor around the hole.
                    "outlineWidth": 5.5, "shadowColor": [0, 0, 0, 0.35],
                    "shadowOffset": 6}])])


def write_feedback_effects():
    # A copy of the cube that punches back to size and flashes from white to its colour.
    put(JOIN_POP, obj("FX_JoinPop", comps=[mesh("Cube", "PopFlash"), {"type": "JoinPop"}]))
    fade = [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 0.6, "color": [1, 1, 1, 0.8]},
            {"time": 1, "color": [1, 1, 1, 0]}]
    put(BOMB_HIT, obj("FX_BombHit", comps=[{"type": "TimedEffect", "lifetime": 1.2}], children=[
        # One big white flash, then a hot core of sparks and a dark ring of smoke.
        obj("Flash", comps=particles("Spark", hexc("#FFFFFF"), count=1, speed=(0, 0),
                                     size=(5, 5), life=(0.16, 0.16), gravity=0)),
        obj("Core", comps=particles("Spark", hexc("#FFE27A"), count=40, speed=(7, 15),
                                    size=(0.7, 1.5), life=(0.25, 0.55), gravity=0.3)),
        obj("Smoke", r=[-90, 0, 0], comps=particles(
            "Smoke", [1, 1, 1, 0.6], count=22, speed=(5, 8), size=(0.9, 1.5),
            life=(0.6, 0.95), gravity=-0.05, shape="Cone", shapeAngle=88, shapeRadius=0.3,
            sizeOverLifetime=[{"time": 0, "value": 0.6}, {"time": 1, "value": 1.7}],
            colorOverLifetime=fade)),
    ]))
    put(BOOST_SMASH, obj("FX_BoostSmash", comps=particles(
        "Spark", hexc("#FFD23F"), count=45, speed=(6, 13), size=(0.7, 1.4), life=(0.3, 0.6),
        gravity=0.4) + [{"type": "TimedEffect", "lifetime": 0.9}]))
    put(PLUS_ONE_POPUP, plus_one_popup("FX_PlusOnePopup", [1, 0.97, 0.55, 1],
                                       [0.08, 0.05, 0.2, 1]))
    put(GEM_PLUS_ONE_POPUP, plus_one_popup("FX_GemPlusOnePopup", hexc("#F0B8FF"),
                                           [0.2, 0.02, 0.3, 1]))
