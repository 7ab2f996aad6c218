"""The finish hole's look: a rounded opening with a rim and a well that darkens with depth,
so the balls are seen dropping in (docs/meshes.md). Only what is drawn: the hole's colliders
(the floor pieces beside it, the pit under it, the stop behind it) stay the plain boxes of
segments.py, so the balls fall exactly as before.

The meshes are made for the opening as wide as the stage's hole and 8 deep, in the hole
piece's own units with its sideways stretch undone (the look sits under a child that scales
back by 1 / the hole's scale), and coloured by the stage's theme through three materials:

- Theme/HoleRim_k, lit: a band on the floor round the opening and its rounded lip going down
  into it, a light tone of the floor's hue;
- Theme/HoleWell_k, unlit: the walls and bottom of the well, a deep tone of the floor that
  the vertex colours darken towards the bottom;
- Theme/Floor_k: the corners of the rectangular opening outside its rounded outline.
"""
import math
import os
import sys

from .common import mesh, obj

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from looks import geom, gltf  # noqa: E402

FOLDER = "Meshes/Track"
CORNER_RADIUS = 1.2   # the opening's corners; a ball is 1 across
LIP = 0.3             # the rounded lip: how far it reaches in and down
BAND = 0.45           # the flat rim on the floor round the opening
RIM_Y = 0.012         # just above the floor, so the two never fight
CORNER_Y = 0.006
WELL_BOTTOM = -3.0    # the pit's floor, where the balls come to rest
# Down the well wall (0 its top, 1 its foot): the share of the well's colour a point shows, so
# the opening reads as depth, lit at its mouth and dark at the bottom where the balls land.
WELL_SHADES = [(0.0, 1.0), (0.2, 0.85), (0.45, 0.66), (0.7, 0.45), (1.0, 0.26)]
ARC_STEPS = 8
LIP_STEPS = 5


def _outline(hx, hz, r):
    """The rounded rectangle round the origin, counter-clockwise seen from above (x right,
    z forward): (point, outward normal) pairs, points in the x-z plane."""
    out = []
    for cx, cz, start in ((hx - r, hz - r, 0), (-(hx - r), hz - r, 90),
                          (-(hx - r), -(hz - r), 180), (hx - r, -(hz - r), 270)):
        for k in range(ARC_STEPS + 1):
            a = math.radians(start + 90.0 * k / ARC_STEPS)
            n = (math.cos(a), math.sin(a))
            out.append(((cx + r * n[0], cz + r * n[1]), n))
    return out + out[:1]  # closed: the last side joins the first corner


def _tri(m, corners, want):
    """A triangle of (point, normal, colour) corners turned to face along `want`."""
    a, b, c = (v[0] for v in corners)
    if geom.dot(geom.cross(geom.sub(b, a), geom.sub(c, a)), want) < 0:
        corners = [corners[0], corners[2], corners[1]]
    idx = tuple(m.vertex(*v) for v in corners)
    if len(set(idx)) == 3:
        m.tris.append(idx)


def _quad(m, a, b, c, d, want):
    _tri(m, [a, b, c], want)
    _tri(m, [a, c, d], want)


def _at(p, n, inward, y):
    """A point `inward` in from outline point p (outward normal n), at height y."""
    return (p[0] - n[0] * inward, y, p[1] - n[1] * inward)


def _ring(outline, inward, y, normal_fn, colour):
    return [(_at(p, n, inward, y), normal_fn(n), colour) for p, n in outline]


def _strip(m, upper, lower, want_fn):
    for i in range(len(upper) - 1):
        n = want_fn(i)
        _quad(m, upper[i], upper[i + 1], lower[i + 1], lower[i], n)


def rim_mesh(outline):
    m = geom.Mesh()
    white = (1.0, 1.0, 1.0)
    up = (0.0, 1.0, 0.0)
    rings = [_ring(outline, -BAND, RIM_Y, lambda n: up, white)]
    for k in range(LIP_STEPS + 1):
        t = math.radians(90.0 * k / LIP_STEPS)
        inward = LIP * math.sin(t)
        y = RIM_Y - LIP + LIP * math.cos(t)
        rings.append(_ring(outline, inward, y,
                           lambda n, t=t: geom.normalize((-n[0] * math.sin(t), math.cos(t),
                                                          -n[1] * math.sin(t))), white))
    for upper, lower in zip(rings, rings[1:]):
        _strip(m, upper, lower, lambda i, u=upper: u[i][1])
    return m


def well_mesh(outline):
    m = geom.Mesh()
    top = RIM_Y - LIP
    rings = []
    for t, shade in WELL_SHADES:
        y = top + (WELL_BOTTOM - top) * t
        rings.append(_ring(outline, LIP, y, lambda n: (-n[0], 0.0, -n[1]), (shade,) * 3))
    for upper, lower in zip(rings, rings[1:]):
        _strip(m, upper, lower, lambda i, u=upper: u[i][1])
    # The bottom: a fan from the middle, facing up, as dark as the walls' foot.
    shade = (WELL_SHADES[-1][1],) * 3
    up = (0.0, 1.0, 0.0)
    middle = ((0.0, WELL_BOTTOM, 0.0), up, shade)
    bottom = [(v[0], up, shade) for v in rings[-1]]
    for i in range(len(bottom) - 1):
        _tri(m, [middle, bottom[i], bottom[i + 1]], up)
    return m


def corners_mesh(hx, hz, r):
    """The four corners of the rectangle outside the rounded outline, flat on the floor."""
    m = geom.Mesh()
    up = (0.0, 1.0, 0.0)
    white = (1.0, 1.0, 1.0)
    for sx, sz, start in ((1, 1, 0), (-1, 1, 90), (-1, -1, 180), (1, -1, 270)):
        corner = ((sx * hx, CORNER_Y, sz * hz), up, white)
        cx, cz = sx * (hx - r), sz * (hz - r)
        arc = []
        for k in range(ARC_STEPS + 1):
            a = math.radians(start + 90.0 * k / ARC_STEPS)
            arc.append(((cx + r * math.cos(a), CORNER_Y, cz + r * math.sin(a)), up, white))
        for i in range(ARC_STEPS):
            _tri(m, [corner, arc[i], arc[i + 1]], up)
    return m


def mesh_name(width, part):
    return "%s/Hole_%d_%s" % (FOLDER, round(width * 100), part)


def look(width, depth, theme, floor_material):
    """The look's objects for a hole `width` wide and `depth` deep, in the theme's colours."""
    k = theme
    return [
        obj("Well", comps=[mesh(mesh_name(width, "Well"), "Theme/HoleWell_%d" % k)]),
        obj("Rim", comps=[mesh(mesh_name(width, "Rim"), "Theme/HoleRim_%d" % k)]),
        obj("Corners", tag="Floor", comps=[mesh(mesh_name(width, "Corners"), floor_material)]),
    ]


_widths = set()


def want(width):
    """Notes a hole width the stages use, so its meshes are written."""
    _widths.add(round(width, 3))


def write_meshes(out, depth):
    folder = os.path.join(out, FOLDER)
    os.makedirs(folder, exist_ok=True)
    for name in sorted(os.listdir(folder)):
        if name.startswith("Hole_") and name.endswith(".gltf"):
            os.remove(os.path.join(folder, name))
    for width in sorted(_widths):
        hx, hz = width / 2, depth / 2
        outline = _outline(hx, hz, CORNER_RADIUS)
        for part, m in (("Rim", rim_mesh(outline)), ("Well", well_mesh(outline)),
                        ("Corners", corners_mesh(hx, hz, CORNER_RADIUS))):
            name = mesh_name(width, part)
            gltf.write(os.path.join(out, name + ".gltf"), m, name.split("/")[-1])


def theme_materials(floor_hex):
    """The rim's and the well's colours for a floor colour: a light tone of its hue, and a
    deep one."""
    import colorsys
    r, g, b = (int(floor_hex[i:i + 2], 16) / 255.0 for i in (1, 3, 5))
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    rim = colorsys.hls_to_rgb(h, 0.7, min(1.0, s * 0.9 + 0.1))
    well = colorsys.hls_to_rgb(h, min(0.5, l * 1.1), s)
    return rim, well


