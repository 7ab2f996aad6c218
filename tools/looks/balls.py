"""The ball skins 2..24, each modelled in its canonical pose: centred on the origin (the
cube's centre), about 1 across, resting on y = -0.5, upright, its face towards +Z (the way
the group runs).

On a phone a cube is some 55 pixels tall, so every look is one bold silhouette in saturated
colours with a few big features (eyes a fifth of the body, thick seams); fine detail would
only flicker. Patterns on spheres are painted by a function of the direction and cut along
their edges, so they stay crisp under the game's per-vertex colours.

The camera follows the group from behind and above, so it sees the backs and tops of the
group's looks, and of loose cubes too, except for skins 11, 12, 16 and 24, whose loose-cube
rows turn the look to face the coming group. The faces (panda, pig, smiley, chick) sit on
those four; the other looks read from any side (balls, planets, fruit, dice) or from the
back and top (the frog's eyes, the ladybug's shell, the penguin's flippers and feet, the
billiard ball's number printed on both sides, the donut lying flat with its icing up).
"""
import math

from . import geom
from .geom import direction, hexrgb, merge, place

# skin -> (name, main colour): the main colour tints the clash particles and the finish
# hole's burst, so it is the colour the look reads as from afar.
LOOKS = {
    2: ("Soccer ball", "#F4F4F4"),
    3: ("Basketball", "#F57C1F"),
    4: ("Tennis ball", "#C8E62E"),
    5: ("Eight ball", "#2A2C38"),
    6: ("Beach ball", "#FF4D6D"),
    7: ("Ringed planet", "#F2B65A"),
    8: ("Earth", "#2F8CFF"),
    9: ("Red planet", "#E0583A"),
    10: ("Sun", "#FFC21A"),
    11: ("Panda", "#F5F5F5"),
    12: ("Pig", "#FF9EB8"),
    13: ("Watermelon", "#2FA84F"),
    14: ("Strawberry", "#F2304A"),
    15: ("Donut", "#FF7EB6"),
    16: ("Smiley", "#FFD21F"),
    17: ("Gem", "#29E0FF"),
    18: ("Apple", "#E8262E"),
    19: ("Orange", "#FF8A00"),
    20: ("Dice", "#FFFFFF"),
    21: ("Frog", "#4CD23A"),
    22: ("Penguin", "#2A3142"),
    23: ("Ladybug", "#E8202A"),
    24: ("Chick", "#FFD93B"),
}
SKINS = sorted(LOOKS)

WHITE = hexrgb("#FFFFFF")
INK = hexrgb("#1C1C24")
PUPIL = hexrgb("#15151C")


def main_color(k):
    return LOOKS[k][1]


def c(h):
    return hexrgb(h)


# ---------------------------------------------------------------------------------------
# Shared parts.


def ball(r, paint, subdiv=3, refine=0):
    return geom.icosphere(r, paint, subdiv, refine=refine)


def on(r, yaw, pitch, out=0.0):
    """The point on a sphere of radius r (plus `out`) in the direction yaw/pitch."""
    return geom.mul(direction(yaw, pitch), r + out)


def eye(at, facing, size, pupil_shift=(0.0, 0.0), white=WHITE):
    """A big cartoon eye: a white dome, a large black pupil and a glint, set at `at` and
    bulging along `facing`."""
    m = geom.frame(facing)
    parts = [geom.place_m(geom.sphere((size, size * 1.12, size * 0.55), white, 12, 8), m, at)]
    px, py = pupil_shift
    pupil_at = geom.add(at, geom.mat_vec(m, (px * size, py * size, size * 0.32)))
    parts.append(geom.place_m(geom.sphere((size * 0.6, size * 0.68, size * 0.36), PUPIL, 10, 6),
                              m, pupil_at))
    glint_at = geom.add(at, geom.mat_vec(m, ((px - 0.2) * size, (py + 0.28) * size,
                                             size * 0.58)))
    parts.append(geom.place_m(geom.sphere(size * 0.2, WHITE, 6, 4), m, glint_at))
    return merge(*parts)


def pair_of_eyes(r, yaw, pitch, size, pupil_shift=(0.0, 0.0), out=-0.02):
    return merge(*[eye(on(r, s * yaw, pitch, out), direction(s * yaw * 0.7, pitch * 0.7), size,
                       pupil_shift) for s in (-1, 1)])


def arc(r, centre_pitch, half_angle, bend, color, thick, steps=10, out=0.0, yaw0=0.0):
    """A curve on the sphere of radius r: across the front from yaw -half_angle to
    +half_angle, dipping by `bend` degrees at its middle (a smile when bend > 0)."""
    pts = []
    for i in range(steps + 1):
        t = -1 + 2 * i / steps
        yaw = yaw0 + t * half_angle
        pitch = centre_pitch - bend * (1 - t * t)
        pts.append(on(r, yaw, pitch, out))
    return geom.tube(pts, lambda f: thick * (0.65 + 0.35 * math.sin(math.pi * f)), color, 6)


def blob(color, radii, at, r=(0, 0, 0), segs=10, rings=6):
    return place(geom.sphere(radii, color, segs, rings), at, r)


def fit(mesh, across=1.0):
    """The mesh scaled about the origin to `across` at its widest and set on y = -0.5,
    centred in x and z: the canonical pose."""
    lo, hi = mesh.bounds()
    size = max(hi[i] - lo[i] for i in range(3))
    s = across / size
    cx, cz = (lo[0] + hi[0]) / 2, (lo[2] + hi[2]) / 2
    return mesh.transformed(geom.scale_m(s), (-cx * s, -0.5 - lo[1] * s, -cz * s))


def near_any(d, centres, cos_r):
    return any(geom.dot(d, q) > cos_r for q in centres)


def spots(seed, n, lo=-1.0, hi=1.0):
    """n fixed directions spread over the sphere (a golden spiral, turned by seed)."""
    out = []
    for i in range(n):
        y = lo + (hi - lo) * (i + 0.5) / n
        rr = math.sqrt(max(0.0, 1 - y * y))
        th = i * 2.39996 + seed
        out.append((rr * math.sin(th), y, rr * math.cos(th)))
    return out


# ---------------------------------------------------------------------------------------
# The looks.


def soccer():
    t = (1 + math.sqrt(5)) / 2
    corners = [geom.normalize(v) for v in [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0),
                                           (0, -1, t), (0, 1, t), (0, -1, -t), (0, 1, -t),
                                           (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]]
    # Turned so a pentagon faces the front and one the top half.
    m = geom.rot_x(-20)
    corners = [geom.mat_vec(m, q) for q in corners]
    black, white = c("#1E1F2A"), c("#F6F6F6")
    # Each corner of the icosahedron carries a pentagon whose points aim at the
    # neighbouring corners.
    frames = []
    for q in corners:
        nb = max((o for o in corners if o is not q), key=lambda o: geom.dot(o, q))
        e1 = geom.normalize(geom.sub(nb, geom.mul(q, geom.dot(nb, q))))
        frames.append((q, e1, geom.cross(q, e1)))
    reach = math.radians(21)

    def paint(d):
        for q, e1, e2 in frames:
            cq = geom.dot(d, q)
            if cq < 0.8:
                continue
            ang = math.acos(min(1.0, cq))
            th = math.degrees(math.atan2(geom.dot(d, e2), geom.dot(d, e1))) % 72
            if ang < reach * math.cos(math.radians(36)) / math.cos(math.radians(th - 36)):
                return black
        return white
    return ball(0.5, paint)


def basketball():
    orange, line = c("#F57C1F"), c("#3A1A0A")

    def paint(d):
        x, y, z = d
        w = 0.085
        if abs(x) < w or abs(y) < w:
            return line
        if abs(abs(x) - 0.72) < w * 1.1:
            return line
        return orange
    return ball(0.5, paint, subdiv=2, refine=2)


def tennis():
    felt, seam = c("#D4EC2A"), c("#FFFFFF")

    def paint(d):
        x, y, z = d
        g = y - 0.8 * (x * x - z * z)
        return seam if abs(g) < 0.12 else felt
    return ball(0.5, paint)


def eight_ball():
    black, white = c("#23242E"), c("#FFFFFF")
    # The number is printed twice, front and back, as on a real ball: the camera behind
    # the group sees the back one.
    sides = [geom.normalize((0.0, 0.3, 1.0)), geom.normalize((0.0, 0.3, -1.0))]
    body = ball(0.5, lambda d: white if any(geom.dot(d, f) > 0.86 for f in sides) else black)
    eight = []
    for f in sides:
        m = geom.frame(f)
        for dy, r in ((0.055, 0.042), (-0.05, 0.05)):
            ring = geom.place(geom.torus(r, 0.02, black, 12, 5), r=(90, 0, 0))
            eight.append(geom.place_m(ring, m, geom.add(geom.mul(f, 0.5),
                                                        geom.mat_vec(m, (0.0, dy, 0.0)))))
    return merge(body, *eight)


def beach_ball():
    cols = [c(h) for h in ("#FF3B5C", "#FFFFFF", "#2F7DFF", "#FFD22E", "#FFFFFF", "#26C76A")]
    axis = geom.normalize((0.3, 1.0, 0.35))
    side = geom.normalize(geom.cross(axis, (0.0, 0.0, 1.0)))
    other = geom.cross(axis, side)

    def paint(d):
        if geom.dot(d, axis) > 0.93 or geom.dot(d, axis) < -0.93:
            return cols[1]
        a = math.atan2(geom.dot(d, other), geom.dot(d, side))
        return cols[int((a + math.pi) / (2 * math.pi) * 6) % 6]
    return ball(0.5, paint)


def ringed_planet():
    bands = [c(h) for h in ("#F7C96E", "#E08A3C", "#FBE2A8", "#F7B25A", "#D9743A",
                            "#F7C96E")]

    def paint(d):
        return bands[min(5, int((1 - d[1]) / 2 * 6))]
    # Bands follow the rings of a UV sphere, so they need no cutting.
    planet = geom.sphere(0.4, paint, 20, 12)
    # A broad flat band, tilted so the camera sees its top from behind and above.
    ring = place(geom.torus(0.5, 0.11, lambda d: c("#C9A7FF") if d[1] >= 0 else
                            c("#A58BE8"), 32, 6), s=(1, 0.12, 1))
    return fit(merge(planet, place(ring, r=(6, 0, -20))))


def earth():
    sea, land, ice = c("#2F8CFF"), c("#39C45A"), c("#FFFFFF")
    lands = [(geom.normalize(v), math.cos(math.radians(a))) for v, a in (
        ((0.3, 0.4, 1.0), 28), ((0.6, -0.1, 0.8), 20), ((-0.5, 0.3, 0.8), 22),
        ((-0.2, -0.5, 0.9), 18), ((0.9, 0.3, -0.2), 30), ((-0.8, -0.2, -0.4), 26),
        ((0.1, 0.2, -1.0), 24), ((0.3, -0.6, -0.7), 18))]

    def paint(d):
        if abs(d[1]) > 0.88:
            return ice
        return land if any(geom.dot(d, q) > cr for q, cr in lands) else sea
    return ball(0.5, paint)


def red_planet():
    rust, dark, ice = c("#E0583A"), c("#A83222"), c("#FFF3E6")
    craters = [(geom.normalize(v), math.cos(math.radians(a))) for v, a in (
        ((0.2, 0.3, 1.0), 14), ((-0.5, -0.2, 0.8), 11), ((0.6, -0.4, 0.7), 12),
        ((0.8, 0.4, 0.2), 10), ((-0.7, 0.5, 0.3), 12), ((0.0, -0.6, -0.8), 13),
        ((-0.3, 0.1, -0.9), 15), ((0.7, 0.0, -0.7), 11))]

    def paint(d):
        if d[1] > 0.9:
            return ice
        return dark if any(geom.dot(d, q) > cr for q, cr in craters) else rust
    return ball(0.5, paint)


def sun():
    body = geom.sphere(0.36, c("#FFC21A"), 18, 12)
    rays = []
    for i in range(12):
        a = i * 30 + 15
        # Flat flames round the rim, in the face's plane, two tones by turns; a cone points
        # along +Y and is flattened across the face.
        d = (math.sin(math.radians(a)), math.cos(math.radians(a)), 0.0)
        ray = place(geom.cone(0.09, 0.19, c("#FF8A1C") if i % 2 else c("#FFB21F"), 8),
                    s=(1.0, 1.0, 0.45))
        rays.append(geom.place_m(ray, geom.frame((0.0, 0.0, 1.0), d), geom.mul(d, 0.42)))
    face = merge(pair_of_eyes(0.36, 22, 14, 0.085),
                 arc(0.36, -10, 28, 10, c("#A8400A"), 0.028, out=0.005),
                 blob(c("#FF7A5C"), (0.05, 0.035, 0.02), on(0.36, -38, -8), r=(0, -30, 0)),
                 blob(c("#FF7A5C"), (0.05, 0.035, 0.02), on(0.36, 38, -8), r=(0, 30, 0)))
    return fit(merge(body, face, *rays))


def apple():
    red = c("#E8262E")
    body = ball(0.5, lambda d: c("#FF5A4E") if geom.dot(d, (0.5, 0.6, 0.62)) > 0.93 else red)
    body = geom.warped(body, lambda p: (p[0], p[1] * 0.9 - 0.12 * math.exp(
        -(p[0] ** 2 + p[2] ** 2) * 40) * (1 if p[1] > 0 else 0.4), p[2]))
    stem = geom.tube([(0.0, 0.33, 0.0), (0.01, 0.45, 0.0), (0.05, 0.55, 0.0)], 0.035,
                     c("#6B3E1E"), 6)
    leaf = blob(c("#3DBB3D"), (0.16, 0.03, 0.08), (0.15, 0.5, 0.02), r=(10, -20, -25))
    return fit(merge(body, stem, leaf))


def orange():
    skin = c("#FF8A00")
    body = ball(0.5, lambda d: c("#FFA53A") if geom.dot(d, (0.5, 0.6, 0.62)) > 0.93 else skin)
    body = geom.warped(body, lambda p: (p[0], p[1] * 0.94, p[2]))
    nub = blob(c("#5B8C1E"), (0.05, 0.03, 0.05), (0.0, 0.47, 0.0))
    leaves = merge(blob(c("#2FAE3A"), (0.17, 0.03, 0.08), (0.14, 0.5, 0.02), r=(0, -15, -18)),
                   blob(c("#27963A"), (0.13, 0.03, 0.065), (-0.1, 0.49, -0.03),
                        r=(0, 25, 15)))
    return fit(merge(body, nub, leaves))


def watermelon():
    light, dark = c("#6FD45A"), c("#1F7A32")

    def paint(d):
        a = math.atan2(d[0], d[2])
        wave = 0.35 * math.sin(d[1] * 7.0)
        return dark if math.sin(a * 7 + wave) > 0.1 else light
    body = ball(0.5, paint, subdiv=2, refine=1)
    body = geom.warped(body, lambda p: (p[0], p[1] * 0.96, p[2]))
    stem = geom.tube([(0.0, 0.44, 0.0), (0.02, 0.53, 0.0), (0.07, 0.56, 0.0)], 0.03,
                     c("#5E7A1E"), 6)
    return fit(merge(body, stem))


def strawberry():
    red, seed = c("#F2304A"), c("#FFE36B")
    seeds = spots(0.7, 46, -0.95, 0.7)

    def paint(d):
        return seed if near_any(d, seeds, math.cos(math.radians(7))) else red
    body = ball(0.5, paint, subdiv=2, refine=1)

    # Round on top, narrowing to a soft point below.
    def shape(p):
        y = p[1]
        k = 1.0 if y > 0 else 1.0 - 0.55 * (y / -0.5) ** 1.4
        return (p[0] * k, y * 1.05, p[2] * k)
    body = geom.warped(body, shape)
    leaves = []
    for i in range(6):
        a = i * 60 + 15
        leaves.append(blob(c("#2DB83D"), (0.15, 0.025, 0.06),
                           (0.12 * math.sin(math.radians(a)), 0.47,
                            0.12 * math.cos(math.radians(a))),
                           r=(0, a - 90, -18)))
    stem = geom.tube([(0.0, 0.45, 0.0), (0.0, 0.6, 0.02)], 0.03, c("#2A8A35"), 6)
    return fit(merge(body, stem, *leaves))


def donut():
    dough, icing = c("#E5A45B"), c("#FF7EB6")
    sprinkle = [c(h) for h in ("#FFFFFF", "#3FC8FF", "#FFE135", "#7CE35A", "#B06BFF")]

    def paint(d):
        # d is the tube's outward normal: lying flat, the icing covers the top and the rim,
        # which is what the camera above the track sees.
        if d[1] < -0.25:
            return dough
        h = (math.sin(d[0] * 91.7 + d[2] * 37.3) * 43758.5) % 1.0
        return sprinkle[int(h * 50) % 5] if h < 0.12 else icing
    ring = geom.torus(0.3, 0.2, paint, 26, 12)
    return fit(ring)


def dice():
    body = geom.rounded_box((0.9, 0.9, 0.9), 0.16, c("#FFFFFF"), steps=6)
    faces = {(0, 0, 1): 1, (0, 1, 0): 2, (1, 0, 0): 3, (-1, 0, 0): 4, (0, -1, 0): 5,
             (0, 0, -1): 6}
    grid = {1: [(0, 0)], 2: [(-1, 1), (1, -1)], 3: [(-1, 1), (0, 0), (1, -1)],
            4: [(-1, 1), (1, 1), (-1, -1), (1, -1)],
            5: [(-1, 1), (1, 1), (0, 0), (-1, -1), (1, -1)],
            6: [(-1, 1), (1, 1), (-1, 0), (1, 0), (-1, -1), (1, -1)]}
    pips = []
    for n, count in faces.items():
        m = geom.frame(n, (0.0, 1.0, 0.0) if abs(n[1]) < 0.5 else (0.0, 0.0, 1.0))
        color = c("#E8202A") if count == 1 else INK
        size = 0.15 if count == 1 else 0.085
        for gx, gy in grid[count]:
            at = geom.add(geom.mul(n, 0.45), geom.mat_vec(m, (gx * 0.22, gy * 0.22, 0.0)))
            pip = geom.cylinder(size, 0.04, color, 12)
            pips.append(geom.place_m(place(pip, r=(90, 0, 0)), m, at))
    return fit(merge(body, *pips), 0.96)


def gem():
    """A brilliant-cut stone, table up: flat facets in two tones catch the light."""
    light, mid, deep = c("#9AF3FF"), c("#29E0FF"), c("#0F9FD8")
    n = 8
    m = geom.Mesh()
    top = 0.22
    girdle_y = 0.0
    table_r, girdle_r = 0.28, 0.5
    tip = (0.0, -0.5, 0.0)
    for i in range(n):
        a0, a1 = (i / n) * 2 * math.pi, ((i + 1) / n) * 2 * math.pi
        t0 = (table_r * math.sin(a0), top, table_r * math.cos(a0))
        t1 = (table_r * math.sin(a1), top, table_r * math.cos(a1))
        g0 = (girdle_r * math.sin(a0), girdle_y, girdle_r * math.cos(a0))
        g1 = (girdle_r * math.sin(a1), girdle_y, girdle_r * math.cos(a1))
        gm = (girdle_r * math.sin((a0 + a1) / 2), girdle_y, girdle_r * math.cos((a0 + a1) / 2))
        _flat(m, [(0.0, top, 0.0), t1, t0], light)
        _flat(m, [t0, t1, gm], mid if i % 2 else light)
        _flat(m, [t0, gm, g0], deep if i % 2 else mid)
        _flat(m, [t1, g1, gm], deep if i % 2 else mid)
        _flat(m, [g0, gm, tip], mid if i % 2 else deep)
        _flat(m, [gm, g1, tip], deep if i % 2 else mid)
    return fit(m)


def _flat(m, pts, color):
    """A flat triangle with its outward side away from the centre line of the stone."""
    a, b, cc = pts
    n = geom.normalize(geom.cross(geom.sub(b, a), geom.sub(cc, a)))
    centre = geom.mul(geom.add(geom.add(a, b), cc), 1 / 3)
    out = (centre[0], centre[1] - (-0.1 if centre[1] > 0.15 else 0.0), centre[2])
    if centre[1] > 0.21:
        out = (0.0, 1.0, 0.0)
    if geom.dot(n, out) < 0:
        b, cc = cc, b
        n = geom.mul(n, -1)
    m.tri([(a, n), (b, n), (cc, n)], color)


def smiley():
    yellow = c("#FFD21F")
    body = ball(0.5, yellow)
    eyes = merge(*[blob(INK, (0.07, 0.12, 0.04), on(0.5, s * 17, 24, -0.012), r=(-24, s * 17, 0))
                   for s in (-1, 1)])
    glints = merge(*[blob(WHITE, (0.025, 0.03, 0.02), on(0.5, s * 17 - 3, 30, 0.02),
                          r=(-30, s * 17, 0)) for s in (-1, 1)])
    mouth = arc(0.5, 2, 34, 14, INK, 0.04, steps=12, out=-0.005)
    cheeks = merge(*[blob(c("#FF8A5C"), (0.07, 0.045, 0.02), on(0.5, s * 40, 6, -0.004),
                          r=(8, s * 40, 0)) for s in (-1, 1)])
    return merge(body, eyes, glints, mouth, cheeks)


def panda():
    white, black = c("#F7F7F7"), c("#1E1E26")
    body = ball(0.46, white)
    ears = merge(*[blob(black, (0.13, 0.13, 0.08), on(0.46, s * 42, 48, -0.03), r=(0, s * 35, 0))
                   for s in (-1, 1)])
    # The face sits high: the camera looks down on the track at 35 degrees.
    patches = merge(*[blob(black, (0.14, 0.17, 0.08), on(0.46, s * 23, 20, -0.035),
                           r=(-20, s * 23, s * 28)) for s in (-1, 1)])
    eyes = pair_of_eyes(0.46, 23, 22, 0.062, out=0.04)
    nose = blob(black, (0.065, 0.045, 0.04), on(0.46, 0, 2, -0.005), r=(-2, 0, 0))
    mouth = arc(0.46, -8, 9, 3, black, 0.016, steps=6, out=0.0)
    return fit(merge(body, ears, patches, eyes, nose, mouth))


def frog():
    green, belly = c("#4CD23A"), c("#B9F27A")
    body = ball(0.46, lambda d: belly if d[2] > 0.55 and d[1] < -0.1 else green)
    body = geom.warped(body, lambda p: (p[0] * 1.05, p[1] * 0.86, p[2]))
    sockets = merge(*[blob(green, (0.15, 0.14, 0.14), (s * 0.19, 0.33, 0.15)) for s in (-1, 1)])
    eyes = merge(*[eye((s * 0.19, 0.36, 0.25), geom.normalize((s * 0.3, 0.35, 1.0)), 0.11)
                   for s in (-1, 1)])
    mouth = arc(0.46, -8, 40, 10, c("#1F6A2A"), 0.022, steps=12, out=-0.035)
    cheeks = merge(*[blob(c("#FF8FA8"), (0.06, 0.04, 0.02), on(0.44, s * 44, -2, -0.01),
                          r=(0, s * 44, 0)) for s in (-1, 1)])
    return fit(merge(body, sockets, eyes, mouth, cheeks))


def chick():
    yellow = c("#FFD93B")
    body = ball(0.46, yellow)
    eyes = pair_of_eyes(0.46, 20, 24, 0.085)
    beak = place(place(geom.cone(0.085, 0.17, c("#FF8A1C"), 8), r=(90, 0, 0)), (0, 0.06, 0.5))
    wings = merge(*[blob(c("#FFC21F"), (0.06, 0.16, 0.12), (s * 0.45, -0.05, 0.02),
                         r=(0, 0, s * -20)) for s in (-1, 1)])
    tuft = merge(*[geom.tube([(0.0, 0.42, 0.0), (dx * 0.5, 0.52, 0.02), (dx, 0.58, 0.05)],
                             0.03, c("#FFB21F"), 6) for dx in (-0.06, 0.0, 0.07)])
    cheeks = merge(*[blob(c("#FF9A7A"), (0.055, 0.035, 0.02), on(0.46, s * 40, 8, -0.005),
                          r=(4, s * 40, 0)) for s in (-1, 1)])
    feet = merge(*[blob(c("#FF8A1C"), (0.09, 0.04, 0.12), (s * 0.16, -0.44, 0.08))
                   for s in (-1, 1)])
    return fit(merge(body, eyes, beak, wings, tuft, cheeks, feet))


def pig():
    pink, dark = c("#FFA3BE"), c("#E8708F")
    body = ball(0.46, pink)
    snout = place(geom.cylinder(0.13, 0.1, c("#FF8BAA"), 14), (0, 0.03, 0.45), (80, 0, 0))
    nostrils = merge(*[blob(c("#A8405E"), (0.03, 0.045, 0.02), (s * 0.05, 0.04, 0.505),
                            r=(-10, 0, 0))
                       for s in (-1, 1)])
    ears = merge(*[place(geom.cone(0.11, 0.17, dark, 8), on(0.46, s * 42, 58, -0.01),
                         (-30, 0, s * -30)) for s in (-1, 1)])
    eyes = pair_of_eyes(0.46, 22, 26, 0.072)
    return fit(merge(body, snout, nostrils, ears, eyes))


def penguin():
    navy, white, orange = c("#2A3142"), c("#FFFFFF"), c("#FF9A1C")

    def paint(d):
        x, y, z = d
        if z <= 0:
            return navy
        # The white front: an oval belly and two round patches round the eyes.
        belly = (x / 0.62) ** 2 + ((y + 0.25) / 0.72) ** 2 < 1
        face = any((x - s * 0.3) ** 2 + (y - 0.27) ** 2 < 0.25 ** 2 for s in (-1, 1))
        return white if belly or face else navy
    body = ball(0.46, paint)
    body = geom.warped(body, lambda p: (p[0] * 0.96, p[1] * 1.06, p[2]))
    eyes = pair_of_eyes(0.46, 19, 16, 0.075)
    beak = place(place(geom.cone(0.06, 0.13, orange, 8), r=(90, 0, 0)), (0, 0.05, 0.5))
    flippers = merge(*[blob(navy, (0.05, 0.2, 0.12), (s * 0.45, -0.05, 0.0), r=(0, 0, s * -25))
                       for s in (-1, 1)])
    feet = merge(*[blob(orange, (0.1, 0.04, 0.13), (s * 0.14, -0.47, 0.12)) for s in (-1, 1)])
    cheeks = merge(*[blob(c("#FF9AB0"), (0.05, 0.03, 0.02), on(0.46, s * 38, -2, 0.0),
                          r=(2, s * 38, 0)) for s in (-1, 1)])
    return fit(merge(body, eyes, beak, flippers, feet, cheeks))


def ladybug():
    red, black = c("#E8202A"), c("#1C1C24")
    dots = [geom.normalize(v) for v in ((0.45, 0.7, 0.1), (-0.45, 0.7, 0.1), (0.7, 0.3, -0.4),
                                        (-0.7, 0.3, -0.4), (0.35, 0.75, -0.55),
                                        (-0.35, 0.75, -0.55), (0.75, 0.35, 0.3),
                                        (-0.75, 0.35, 0.3))]

    def paint(d):
        if abs(d[0]) < 0.05 and d[2] < 0.35:
            return black
        return black if near_any(d, dots, math.cos(math.radians(15))) else red
    shell = ball(0.5, paint, subdiv=2, refine=1)
    shell = geom.warped(shell, lambda p: (p[0] * 0.92, max(p[1], -0.25) * 0.95, p[2] * 0.92))
    head = blob(black, (0.3, 0.24, 0.2), (0.0, -0.02, 0.36), segs=14, rings=8)
    eyes = merge(*[eye((s * 0.12, 0.06, 0.52), geom.normalize((s * 0.35, 0.25, 1.0)), 0.085)
                   for s in (-1, 1)])
    antennae = merge(*[geom.tube([(s * 0.07, 0.18, 0.42), (s * 0.14, 0.32, 0.46),
                                  (s * 0.2, 0.38, 0.45)], 0.018, black, 5) for s in (-1, 1)])
    knobs = merge(*[blob(black, (0.04, 0.04, 0.04), (s * 0.2, 0.38, 0.45)) for s in (-1, 1)])
    return fit(merge(shell, head, eyes, antennae, knobs))


BUILDERS = {
    2: soccer, 3: basketball, 4: tennis, 5: eight_ball, 6: beach_ball, 7: ringed_planet,
    8: earth, 9: red_planet, 10: sun, 11: panda, 12: pig, 13: watermelon, 14: strawberry,
    15: donut, 16: smiley, 17: gem, 18: apple, 19: orange, 20: dice, 21: frog, 22: penguin,
    23: ladybug, 24: chick,
}


def build(k):
    """The look of skin k in its canonical pose."""
    return BUILDERS[k]()
