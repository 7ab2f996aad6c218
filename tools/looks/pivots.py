"""Where a look sits on its cube, and the pose baked into each look's mesh.

The stage controller attaches a skin clone to a cube at local position (0, y offset, 0) with
the rotation of the skin's row below: one rotation for the group's cubes, another for loose
cubes on the track. The looks are modelled in one canonical pose (centred on the cube's
centre, about 1 across, resting on the cube's bottom face at y = -0.5, upright, facing +Z, the
way the group runs); the mesh file holds that pose moved by the inverse of the group row, so
the group row gives exactly the canonical pose back. On a loose cube the rows that differ
turn the look round to face -Z, towards the coming group.

    python3 tools/looks/pivots.py     # prints the placed bounding boxes of every look
"""
import os
import sys

if __package__ in (None, ""):
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    from looks import geom  # noqa: E402
else:
    from . import geom

# skin -> (loose-cube rotation, group-cube rotation, y offset). Skins without a row:
# no rotation, no offset.
PLACEMENT = {
    3: ((0, 0, 0), (0, 0, 0), -0.28),
    4: ((0, 0, 180), (0, 0, 180), -0.206),
    5: ((0, 0, 0), (0, 0, 0), -0.32),
    7: ((0, 0, 0), (0, 0, 0), -0.501),
    9: ((0, 0, 0), (0, 0, 0), 0.493),
    10: ((0, 0, 0), (0, 0, 0), 0.92),
    11: ((-90, 180, 0), (-90, 0, 0), -0.193),
    12: ((-270, 90, -90), (90, 0, 0), -0.082),
    13: ((90, 0, 0), (90, 0, 0), -0.515),
    14: ((0, 0, 0), (0, 0, 0), -0.515),
    15: ((-90, 0, 0), (-90, 0, 0), -0.515),
    16: ((0, 0, 0), (0, 180, 0), 0),
    19: ((0, 0, 0), (0, 0, 0), -0.515),
    20: ((0, 180, 0), (0, 180, 0), -0.492),
    21: ((-90, 0, 0), (-90, 0, 0), -0.492),
    22: ((78.514, 90, -90), (78.514, 90, -90), -0.423),
    23: ((0, 0, 0), (0, 0, 0), 0.375),
    24: ((-52.988, -270, -90), (-52.988, -90, -90), 0),
}
PLAIN_ROW = ((0, 0, 0), (0, 0, 0), 0)


def row(skin):
    return PLACEMENT.get(skin, PLAIN_ROW)


def group_rotation(skin):
    return row(skin)[1]


def loose_rotation(skin):
    return row(skin)[0]


def offset(skin):
    return row(skin)[2]


def bake(skin, canonical):
    """The mesh to write for a look modelled in its canonical pose: the canonical pose moved
    by the inverse of the group row, so that attaching it with that row undoes the move."""
    inv = geom.transpose(geom.euler(*group_rotation(skin)))
    moved = canonical.transformed(geom.IDENTITY, (0.0, -offset(skin), 0.0))
    return moved.transformed(inv)


def attach(skin, mesh, loose):
    """The mesh as the stage controller places it on a cube (in the cube's own frame)."""
    rot = loose_rotation(skin) if loose else group_rotation(skin)
    return mesh.transformed(geom.euler(*rot), (0.0, offset(skin), 0.0))


def loose_turn(skin):
    """The rotation a loose cube's row applies to the canonical pose."""
    m = geom.mat_mul(geom.euler(*loose_rotation(skin)),
                     geom.transpose(geom.euler(*group_rotation(skin))))
    return m


def describe_turn(m):
    """'same', 'half turn about Y' or the matrix, for the check's report."""
    def close(a, b):
        return all(abs(a[i][j] - b[i][j]) < 1e-4 for i in range(3) for j in range(3))
    if close(m, geom.IDENTITY):
        return "same pose"
    if close(m, geom.rot_y(180)):
        return "turned to face -Z (upright)"
    up = geom.mat_vec(m, (0, 1, 0))
    fwd = geom.mat_vec(m, (0, 0, 1))
    return "up -> (%.2f, %.2f, %.2f), front -> (%.2f, %.2f, %.2f)" % (up + fwd)


# How far a placed look may stand out of its cube's box before the check complains.
SLACK = 0.06


def main():
    from looks import balls
    problems = []
    print("skin  row    placed bounds (cube's frame; the cube is -0.5..0.5)")
    for k in balls.SKINS:
        canonical = balls.build(k)
        mesh = bake(k, canonical)
        for loose in (False, True):
            lo, hi = attach(k, mesh, loose).bounds()
            print("%4d  %-5s  x %6.3f..%6.3f  y %6.3f..%6.3f  z %6.3f..%6.3f" % (
                k, "loose" if loose else "group", lo[0], hi[0], lo[1], hi[1], lo[2], hi[2]))
            if min(lo) < -0.5 - SLACK or max(hi) > 0.5 + SLACK:
                problems.append("skin %d on a %s cube stands out of its box"
                                % (k, "loose" if loose else "group"))
        turn = describe_turn(loose_turn(k))
        print("      loose vs group: %s" % turn)
        if turn not in ("same pose", "turned to face -Z (upright)"):
            problems.append("skin %d on a loose cube: %s" % (k, turn))
    for p in problems:
        print("problem: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
