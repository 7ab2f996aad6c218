"""The group templates, the finish balls and the one-shot effects."""
from .common import body, box, hexc, mesh, obj, particles, put, sphere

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
    put("Prefabs/FX/GemPlusOne", obj("FX_GemPlusOne", comps=particles(
        "Spark", hexc("#C36BFF"), count=10, speed=(2, 5), gravity=-0.3, shape="Hemisphere",
        life=(0.6, 0.9), stopAction=2)))
