"""Track items: one template each under Prefabs/Track/, and the one-line placements that the
segments list ({"prefab": ..., "p": [...], "set": {...}}).

Positions given to the placement helpers are the item's place in its segment (x across, z
along); heights are fixed per kind. Line bombs' way points are world positions, so they
take the z at which the stage places the segment.
"""
from .common import body, box, mesh, obj, place, put, rnd, sphere

BLOCK = "Prefabs/Track/Block"
GEM = "Prefabs/Track/GemBlock"
MULTI = "Prefabs/Track/MultiBlock"
BOMB = "Prefabs/Track/Bomb"
BOMB_ONCE = "Prefabs/Track/BombOnce"      # gone after its first hit
BOMB_BLAST = "Prefabs/Track/BombBlast"    # blows itself away after a hit
LINE_BOMB = "Prefabs/Track/LineBomb"
CIRCLE_BOMB = "Prefabs/Track/CircleBomb"
SPINNER = "Prefabs/Track/Spinner"
COLOR_BALL = "Prefabs/Track/ColorBall"
BOOST = "Prefabs/Track/BoostItem"
PAD = "Prefabs/Track/SpeedPad"
PAD_WIDE = "Prefabs/Track/SpeedPadWide"

CUBE_Y = 0.5
# Bombs a little larger than a cube, so they read from the high camera.
BOMB_SCALE = 1.5
BOMB_Y = 0.45 * BOMB_SCALE + 0.02
# Loose cubes are held still until the group takes them.
FROZEN = 126
# Bombs may slide and spin when pushed but not rise.
BOMB_LOCKS = 112


def _cube_template(name, material, block_fields):
    fields = {"type": "Block"}
    fields.update(block_fields)
    return obj(name, p=[0, CUBE_Y, 0], tag="Block",
               comps=[mesh("Cube", material), box(), body(useGravity=False, constraints=FROZEN),
                      fields])


def _bomb_template(name, fields, moving=False):
    comp = {"type": "BombBlock"}
    comp.update(fields)
    rb = body(useGravity=False, constraints=BOMB_LOCKS) if moving else body(
        mass=2, constraints=BOMB_LOCKS, angularDrag=1)
    return obj(name, p=[0, BOMB_Y, 0], s=BOMB_SCALE,
               comps=[mesh("Bomb", "Bomb"), sphere(0.45), rb, comp])


def _pad_template(name, width):
    return obj(name, comps=[box(size=[width, 1.0, 2.0], center=[0, 0.5, 0], trigger=True),
                            {"type": "SpeedUp"}],
               children=[obj("Look", p=[0, 0.01, 0], s=[width, 0.02, 2.0],
                             comps=[mesh("Cube", "SpeedPad")])])


def write_item_templates():
    put(BLOCK, _cube_template("Block", "Block", {}))
    put(GEM, _cube_template("GemBlock", "Gem", {"blocktype": 1}))
    put(MULTI, _cube_template("MultiBlock", "Multi", {"FinishBallCount": 3}))
    put(BOMB, _bomb_template("Bomb", {}))
    put(BOMB_ONCE, _bomb_template("BombOnce", {"isDestroy": True}))
    put(BOMB_BLAST, _bomb_template("BombBlast", {"isBomb": True}))
    put(LINE_BOMB, _bomb_template("LineBomb", {"isMoveBlock": True, "movetype": 0,
                                               "fMoveSpeed": 6, "isMoveDirection": True},
                                  moving=True))
    put(CIRCLE_BOMB, _bomb_template("CircleBomb", {"isMoveBlock": True, "movetype": 1,
                                                   "fMoveSpeed": 2, "moveradius": 2.5},
                                    moving=True))
    # A red bar that turns about the vertical axis; frozen in place, turned by its rotation
    # each frame.
    put(SPINNER, obj("Spinner", p=[0, 0.5, 0], s=[7, 0.8, 0.8],
                     comps=[mesh("Cube", "Spinner"), box(),
                            body(useGravity=False, constraints=FROZEN), {"type": "BombBlock"},
                            {"type": "BlockRotate", "Speed": 70, "rotateDirection": 0}]))
    put(COLOR_BALL, obj("ColorBall", p=[0, 0.7, 0], s=1.4,
                        comps=[mesh("Sphere", "Gimmick"), sphere(0.5), body(mass=1, drag=1.5),
                               {"type": "BallGimmick", "balltype": 1}]))
    put(BOOST, obj("BoostItem", p=[0, 0.5, 0],
                   comps=[box(size=[1.6, 1.2, 1.6], trigger=True),
                          {"type": "BoostItem", "fspeed": 10, "ftime": 2.5},
                          {"type": "BlockRotate", "Speed": 120, "rotateDirection": 0}],
                   children=[obj("Look", s=[1.2, 0.25, 1.2], comps=[mesh("Cylinder", "Boost")])]))
    put(PAD, _pad_template("SpeedPad", 6.0))
    put(PAD_WIDE, _pad_template("SpeedPadWide", 18.0))


# ---------------------------------------------------------------- placements


def cube(x, z, kind="normal", balls=1, y=CUBE_Y, children=None):
    if kind == "gem":
        return place(GEM, [x, y, z], children=children)
    if kind == "multi":
        return place(MULTI, [x, y, z], children=children,
                     set_fields=None if balls == 3 else {"Block": {"FinishBallCount": balls}})
    return place(BLOCK, [x, y, z], children=children)


def cluster(x, z, cells, kinds=None):
    """A rigid cluster: cubes at (x + dx, z + dz) under one "BlockGroup" parent."""
    kids = []
    for i, (dx, dz) in enumerate(cells):
        kind = (kinds or {}).get(i, "normal")
        kids.append(cube(dx, dz, kind, 3 if kind == "multi" else 1, y=0))
    return obj("BlockGroup", p=[x, CUBE_Y, z], tag="BlockGroup", children=kids)


def nested_cluster(x, z, chains):
    """A cluster whose cubes hang under each other: each chain is a list of (dx, dz) steps,
    the first cube under the cluster, every further one under the cube before it."""
    kids = []
    for chain in chains:
        node = None
        for dx, dz in reversed(chain):
            node = cube(dx, dz, y=0, children=[node] if node else None)
        kids.append(node)
    return obj("BlockGroup", p=[x, CUBE_Y, z], tag="BlockGroup", children=kids)


def bomb(x, z, kind=""):
    prefab = {"": BOMB, "once": BOMB_ONCE, "blast": BOMB_BLAST}[kind]
    return place(prefab, [x, BOMB_Y, z])


def line_bomb_between(a, b, z0, speed=6.0):
    """Shuttles between the segment's points a and b, (x, z) each, in any direction (along
    the track too); it starts at a. `z0` is where the stage places the segment."""
    (xa, za), (xb, zb) = a, b
    return place(LINE_BOMB, [xa, BOMB_Y, za], set_fields={"BombBlock": {
        "fMoveSpeed": rnd(speed),
        "WayPoint_Start": [rnd(xa), rnd(BOMB_Y), rnd(z0 + za)],
        "WayPoint_End": [rnd(xb), rnd(BOMB_Y), rnd(z0 + zb)]}})


def line_bomb(x0, x1, z, z0, speed=6.0):
    """Shuttles across between x0 and x1; `z0` is where the stage places the segment."""
    return line_bomb_between((x0, z), (x1, z), z0, speed)


def circle_bomb(x, z, radius=2.5, speed=2.0, start=0.0):
    return place(CIRCLE_BOMB, [x, BOMB_Y, z], set_fields={"BombBlock": {
        "fMoveSpeed": rnd(speed), "moveradius": rnd(radius), "fMoveTime": rnd(start)}})


def spinner(x, z, length=7.0, speed=70.0):
    o = place(SPINNER, [x, 0.5, z], set_fields={"BlockRotate": {"Speed": rnd(speed)}})
    o["s"] = [rnd(length), 0.8, 0.8]
    return o


def color_ball(x, z):
    return place(COLOR_BALL, [x, 0.7, z])


def boost(x, z, speed=10.0, seconds=2.5):
    return place(BOOST, [x, 0.5, z],
                 set_fields={"BoostItem": {"fspeed": rnd(speed), "ftime": rnd(seconds)}})


def speed_pad(x, z, wide=False):
    return place(PAD_WIDE if wide else PAD, [x, 0, z])
