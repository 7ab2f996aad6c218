"""Segment shells: the lane (floor and walls in the stage's theme), the checkpoint goal that
chains one segment to the next, and the finish segment with its gate and hole.

Only the last segment's goal is a gate the group can enter: the earlier goals keep their
trigger far above the track, because the first gate the group enters turns the whole group
into finish balls. They mark the chaining point and nothing else.
"""
from . import hole as hole_look
from .common import LANE_HALF, RUN_UP, box, hexc, mesh, obj, particles, DIGITS
from .themes import floor_material, wall_material

GATE_Z = 14.0
HOLE_Z = GATE_Z + 24.0  # middle of the hole strip (the middle of the view once the run stops)
HOLE_DEPTH = 8.0
HOLE_W = 6.0
FINISH_LENGTH = HOLE_Z + HOLE_DEPTH / 2


def lane_walls(z_from, z_to, theme, prefix=""):
    length = z_to - z_from
    mid = (z_from + z_to) / 2
    floor, wall = floor_material(theme), wall_material(theme)
    return [
        obj(prefix + "Floor", p=[0, -0.5, mid], s=[LANE_HALF * 2, 1, length], tag="Floor",
            comps=[mesh("Cube", floor), box()]),
        # Walls reach below the floor top so the steering's wall rays from the group root
        # (at floor height) meet them face on.
        obj(prefix + "WallLeft", p=[-LANE_HALF - 1, 0.5, mid], s=[2, 3, length], layer="Wall",
            comps=[mesh("Cube", wall), box()]),
        obj(prefix + "WallRight", p=[LANE_HALF + 1, 0.5, mid], s=[2, 3, length], layer="Wall",
            comps=[mesh("Cube", wall), box()]),
    ]


def checkpoint_goal(seg_name, length):
    return obj("Goal", p=[0, 0, length - 7.5],
               comps=[box(size=[1, 1, 1], center=[0, 60, 0], trigger=True),
                      {"type": "Goal", "SpeedLineObject": seg_name + "/Goal/SpeedLine"}],
               children=[obj("SpeedLine"),
                         obj("Stripe", p=[0, 0.01, 0], s=[LANE_HALF * 2, 0.02, 0.6],
                             comps=[mesh("Cube", "Checkpoint")])])


def track_segment(name, length, items, theme, first):
    """A segment of the track: its lane from 0 to `length` (the first one also reaches back
    under the group's start), its items and its checkpoint goal."""
    shell = lane_walls(-RUN_UP if first else 0, length, theme)
    return obj(name, children=shell + items + [checkpoint_goal(name, length)])


def finish_segment(name, hole_x, hole_scale, items, theme):
    """The last segment: a run-up holding `items`, the gate, then the hole strip. The hole
    piece is `hole_scale` times the plain 6-unit hole, centred at `hole_x`."""
    strip_from = HOLE_Z - HOLE_DEPTH / 2
    root = name
    hole = root + "/Hole"
    floor, wall = floor_material(theme), wall_material(theme)

    def piece(piece_name, x, scale_x):
        return obj(piece_name, p=[x, 0, 0], s=[scale_x, 1, 1], children=[
            obj("Slab", p=[0, -0.5, 0], s=[HOLE_W, 1, HOLE_DEPTH], tag="Floor",
                comps=[mesh("Cube", floor), box()])])

    half = hole_scale * HOLE_W / 2
    left_gap = (hole_x - half) + LANE_HALF
    right_gap = LANE_HALF - (hole_x + half)
    width = HOLE_W * hole_scale
    hole_look.want(width)
    center = obj("Center", p=[hole_x, 0, 0], s=[hole_scale, 1, 1], children=[
        # What is drawn of the opening, its stretch undone so its rounded corners stay round.
        obj("Look", s=[round(1 / hole_scale, 5), 1, 1],
            children=hole_look.look(width, HOLE_DEPTH, theme, floor)),
        # Catches balls that fly over the opening so they drop in; the end of the track, in
        # the colour of its walls.
        obj("BackStop", p=[0, 0, HOLE_DEPTH / 2 + 0.3], s=[HOLE_W, 6, 0.6],
            comps=[mesh("Cube", wall), box()]),
        obj("PitFloor", p=[0, -3.25, 0], s=[HOLE_W, 0.5, HOLE_DEPTH], comps=[box()]),
        obj("PitLeft", p=[-HOLE_W / 2 - 0.05, -2, 0], s=[0.1, 2, HOLE_DEPTH], comps=[box()]),
        obj("PitRight", p=[HOLE_W / 2 + 0.05, -2, 0], s=[0.1, 2, HOLE_DEPTH], comps=[box()]),
        # Top face at -1.1: more than 1 - ball radius below the floor, out of the balls'
        # ground ray.
        obj("Counter", p=[0, -1.6, 0],
            comps=[box(size=[HOLE_W - 0.4, 1, HOLE_DEPTH - 0.4], trigger=True),
                   {"type": "GoalChecker"}]),
        obj("HoleInFx", p=[0, 0.2, 0], r=[-90, 0, 0], active=False,
            # A light spray under the "+1"s, not a cloud that hides them.
            comps=particles("Spark", hexc("#FFF4C2"), count=0, rate=24, looping=True,
                            duration=1, shape="Cone", life=(0.4, 0.7), speed=(5, 9),
                            size=(0.3, 0.6),
                            gravity=0.5, shapeAngle=20, shapeRadius=2.0)),
        # Undoes the hole piece's stretch, so a wide hole does not stretch its count; large
        # and bold, since it is read from far off while the balls roll in.
        obj("LabelCanvas", p=[0, 4.6, HOLE_DEPTH / 2 + 0.8], r=[35, 0, 0],
            s=[round(0.012 / hole_scale, 5), 0.012, 0.012],
            comps=[{"type": "Canvas", "renderMode": 2},
                   {"type": "RectTransform", "sizeDelta": [500, 200]}],
            children=[obj("Count", p=[0, 60, 0], s=1.5,
                          comps=[{"type": "RectTransform", "sizeDelta": [500, 200]},
                                 # One line whatever the count: the set-up makes the label
                                 # 500 wide, and a big group's "127/49" would wrap there.
                                 {"type": "Text", "text": "0/0", "fontSize": 150,
                                  "fontStyle": 1, "wrapping": False,
                                  "alignment": 4, "color": [1, 1, 1, 1],
                                  # It grows on screen as the camera comes up to the hole:
                                  # one raster size, the digits made in advance.
                                  "rasterPixels": 96, "preloadCharacters": DIGITS,
                                  # The theme colours it (its goal-count colour): a rim of
                                  # a deep shade of that colour and a shadow keep it legible
                                  # on every floor and sky behind it.
                                  "outlineColor": [0, 0, 0, 1], "outlineShade": 0.15,
                                  "outlineWidth": 6.5, "shadowColor": [0, 0, 0, 0.35],
                                  "shadowOffset": 8}])]),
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
    children = lane_walls(0, strip_from, theme) + [
        obj("WallLeftEnd", p=[-LANE_HALF - 1, 0.5, HOLE_Z], s=[2, 3, HOLE_DEPTH], layer="Wall",
            comps=[mesh("Cube", wall), box()]),
        obj("WallRightEnd", p=[LANE_HALF + 1, 0.5, HOLE_Z], s=[2, 3, HOLE_DEPTH], layer="Wall",
            comps=[mesh("Cube", wall), box()]),
    ] + items + [gate, hole_obj]
    return obj(name, children=children)
