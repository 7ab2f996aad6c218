"""The backgrounds 2..8: scenery along both sides of the track, outside its walls.

World units under the track root: +Z forward, the lane between x = -9 and 9, walls 2 wide at
x = +-10 (outer faces at +-11), the floor top at y = 0, the sea at y = -8; the track starts at
z = -40. The camera follows the group from about 55 up and 50 back, so near the group it sees
x = -20..20, and wider further ahead.

Every background lays a ground of its own (sand, snow, candy...) a little below the floor
on both sides, so the track reads as a raised road through the scene, then rows of props:
small ones just outside the walls, taller ones further out, the tallest far out, so the
scenery frames the lane without filling the view. Nothing stands inside x = +-11, so nothing
can hide the lane or the group from a camera above the lane's middle. Each background uses a
few meshes, each placed many times (the renderer draws copies of one mesh and material
together), some 200 to 400 objects in all (MAX_OBJECTS: on a longer track the rows stand
further apart).
"""
import math
import random

from . import geom
from .geom import hexrgb as c
from .geom import merge, place

TRACK_START = -40.0
# Scenery reaches this far before the start (the camera looks back past the group there)
# and past the longest track's end.
MARGIN_BEHIND = 30.0
MARGIN_AHEAD = 50.0
# Objects of one scenery at most, the ground tiles included: each adds to every frame's work.
MAX_OBJECTS = 390
WALL_OUTSIDE = 11.0
GROUND_TOP = -2.0
GROUND_WIDTH = 60.0
GROUND_TILE = 40.0


class Row:
    """Props of one mesh along both sides: x from..to (distance from the lane's middle),
    spacing along z, scale range, turn (any angle, or in quarter turns)."""

    def __init__(self, part, x0, x1, spacing, scale=(1.0, 1.0), y=GROUND_TOP, quarter=False,
                 y_jitter=0.0):
        self.part, self.x0, self.x1, self.spacing = part, x0, x1, spacing
        self.scale, self.y, self.quarter, self.y_jitter = scale, y, quarter, y_jitter


class Background:
    def __init__(self, k, name, sky, parts, rows, ground=True):
        self.k = k
        self.name = name
        self.sky = sky        # the icon's backdrop
        self.parts = parts    # part -> function building its mesh
        self.rows = rows
        self.ground = ground  # a "Ground" part is laid in tiles

    def mesh_path(self, part):
        return "Meshes/Backgrounds/BG_%d_%s" % (self.k, part)

    def meshes(self):
        return {part: build() for part, build in sorted(self.parts.items())}

    def reach(self, part):
        """How far the part's mesh reaches from its pivot across the ground (any turn)."""
        if not hasattr(self, "_reach"):
            self._reach = {p: max(math.hypot(v[0], v[2]) for v in m.pos)
                           for p, m in self.meshes().items()}
        return self._reach[part]

    def layout(self, track_end):
        """[(part, position, Euler rotation, scale)], the same for the same track end. A prop
        is kept clear of the walls by its own reach, whatever its turn. Past MAX_OBJECTS the
        rows stand further apart, all by the same factor, so a longer track does not make a
        heavier scenery."""
        z0, z1 = TRACK_START - MARGIN_BEHIND, track_end + MARGIN_AHEAD
        ground = []
        if self.ground:
            n = int(math.ceil((z1 - z0) / GROUND_TILE))
            for side in (-1, 1):
                for i in range(n):
                    ground.append(("Ground", [side * (WALL_OUTSIDE + GROUND_WIDTH / 2),
                                              GROUND_TOP, round(z0 + (i + 0.5) * GROUND_TILE, 2)],
                                   [0, 0, 0], 1.0))
        stretch = 1.0
        props = self._props(z0, z1, stretch)
        while len(ground) + len(props) > MAX_OBJECTS:
            stretch *= 1.05
            props = self._props(z0, z1, stretch)
        return ground + props

    def _props(self, z0, z1, stretch):
        """The rows' props from z0 to z1, their spacing `stretch` times the row's own."""
        rng = random.Random(1000 + self.k)
        out = []
        for row in self.rows:
            spacing = row.spacing * stretch
            for side in (-1, 1):
                z = z0 + rng.uniform(0, spacing)
                while z < z1:
                    s = rng.uniform(*row.scale)
                    x = side * max(rng.uniform(row.x0, row.x1),
                                   WALL_OUTSIDE + 0.3 + self.reach(row.part) * s)
                    turn = rng.randrange(4) * 90 if row.quarter else round(rng.uniform(0, 360), 1)
                    y = row.y + rng.uniform(-row.y_jitter, row.y_jitter)
                    out.append((row.part, [round(x, 2), round(y, 2), round(z, 2)], [0, turn, 0],
                                round(s, 3)))
                    z += spacing * rng.uniform(0.7, 1.3)
        return out


def ground(top, side=None):
    """A ground tile: top at y = 0 (placed at GROUND_TOP), the lane side edge at x = -w/2."""
    def build():
        g = geom.box((GROUND_WIDTH, 2.0, GROUND_TILE), lambda n: c(top) if n[1] > 0.5 else
                     c(side or top))
        return place(g, (0, -1.0, 0))
    return build


# ---------------------------------------------------------------------------------------
# Palm beach.


def palm():
    trunk_pts = [(0.25 * math.sin(t / 6 * 1.2) ** 2 * 3, t * 1.2, 0.0) for t in range(7)]
    trunk = geom.tube(trunk_pts, lambda f: 0.42 - 0.14 * f, c("#A0703F"), 7)
    rings = merge(*[place(geom.torus(0.38 - 0.02 * i, 0.08, c("#7E5530"), 9, 4),
                          trunk_pts[i], (0, 0, 0)) for i in range(1, 6)])
    top = trunk_pts[-1]
    leaves = []
    for i in range(7):
        a = i * 360 / 7
        d = geom.direction(a, 0)
        pts = [geom.add(top, geom.add(geom.mul(d, 0.9 * t), (0.0, 0.9 * t - 0.28 * t * t, 0.0)))
               for t in range(6)]
        leaves.append(geom.tube(pts, lambda f: 0.38 * math.sin(math.pi * (0.15 + 0.85 * f)),
                                c("#2FBF5B") if i % 2 else c("#24A34C"), 4))
    nuts = merge(*[place(geom.sphere(0.28, c("#6B4A2E"), 6, 4),
                         geom.add(top, geom.mul(geom.direction(a, 0), 0.3)))
                   for a in (30, 150, 270)])
    return merge(trunk, rings, nuts, *leaves)


def umbrella():
    cols = [c("#FF4D6D"), c("#FFFFFF"), c("#FFD22E"), c("#FFFFFF")]
    canopy = geom.cylinder(2.2, 0.9, lambda n: cols[int((math.atan2(n[0], n[2]) + math.pi) /
                                                        (2 * math.pi) * 8) % 4], 16, top=0.05)
    pole = geom.cylinder(0.09, 3.2, c("#F2F2F2"), 6)
    towel = geom.box((1.4, 0.06, 2.6), c("#2FA8FF"))
    return merge(place(canopy, (0, 3.2, 0)), place(pole, (0, 1.6, 0)),
                 place(towel, (1.4, 0.03, 0.4), (0, 15, 0)))


def hut():
    walls = geom.box((3.2, 2.4, 3.0), c("#E3B778"))
    roof = geom.cone(3.0, 2.2, c("#C98A3A"), 8)
    door = geom.box((0.9, 1.6, 0.1), c("#7E5530"))
    return merge(place(walls, (0, 1.2, 0)), place(roof, (0, 3.4, 0)), place(door, (0, 0.8, 1.5)))


def beach_rock():
    return place(geom.sphere((1.4, 0.9, 1.1), c("#B8A58A"), 7, 4, flat=True), (0, 0.2, 0))


# ---------------------------------------------------------------------------------------
# Candy land.


def lollipop():
    stick = geom.cylinder(0.12, 3.6, c("#FFFFFF"), 6)
    swirl_cols = [c("#FF4FA3"), c("#FFFFFF"), c("#46C8FF"), c("#FFFFFF")]
    disc = geom.cylinder(1.3, 0.35, lambda n: swirl_cols[
        int((math.atan2(n[0], n[1]) + math.pi) / (2 * math.pi) * 8) % 4] if abs(n[2]) < 0.9
        else c("#FF4FA3"), 16)
    # The swirl: coloured wedges on the faces of the disc, standing upright.
    face = geom.Mesh()
    for i in range(16):
        a0, a1 = i / 16 * 2 * math.pi, (i + 1) / 16 * 2 * math.pi
        col = swirl_cols[i % 4]
        for z, n in ((0.18, (0.0, 0.0, 1.0)), (-0.18, (0.0, 0.0, -1.0))):
            face.tri([((0.0, 0.0, z), n), ((1.3 * math.sin(a0), 1.3 * math.cos(a0), z), n),
                      ((1.3 * math.sin(a1), 1.3 * math.cos(a1), z), n)], col)
    face = geom._outward(face)
    head = merge(place(disc, r=(90, 0, 0)), face)
    return merge(place(stick, (0, 1.8, 0)), place(head, (0, 4.6, 0)))


def candy_cane():
    pts = [(0.0, 0.4 * i, 0.0) for i in range(12)]
    for i in range(1, 8):
        a = math.pi * i / 7
        pts.append((0.7 - 0.7 * math.cos(a), 4.4 + 0.7 * math.sin(a), 0.0))
    pts.append((1.4, 4.0, 0.0))
    cane = geom.Mesh()
    for i in range(len(pts) - 1):
        seg = geom.tube([pts[i], pts[i + 1]], 0.26, c("#E8202A") if i % 2 else c("#FFFFFF"), 8,
                        caps=(i in (0, len(pts) - 2)))
        cane.extend(seg)
    return cane


def gumdrop():
    cols = ["#FF5C8A", "#FFD23F", "#3DDC97", "#46C8FF", "#B06BFF"]
    parts = []
    for i, (x, z) in enumerate(((0, 0), (1.6, 0.6), (-1.2, 1.0), (0.4, -1.5), (-1.5, -0.9))):
        s = 1.0 - 0.12 * i
        drop = geom.sphere((0.9 * s, 1.0 * s, 0.9 * s), c(cols[i]), 10, 6)
        parts.append(place(geom.warped(drop, lambda p: (p[0] * (1 - 0.25 * max(0, p[1])), max(
            p[1], 0.0), p[2] * (1 - 0.25 * max(0, p[1])))), (x, 0, z)))
    return merge(*parts)


def ice_cream():
    cone_ = place(geom.cone(1.3, 4.0, c("#E5A45B"), 10), (0, 2.0, 0), (180, 0, 0))
    scoops = merge(place(geom.sphere(1.45, c("#FFB3D9"), 12, 8), (0, 4.6, 0)),
                   place(geom.sphere(1.2, c("#8FE3C8"), 12, 8), (0, 6.3, 0)),
                   place(geom.sphere(0.35, c("#E8202A"), 6, 4), (0, 7.6, 0)))
    return merge(cone_, scoops)


# ---------------------------------------------------------------------------------------
# Outer space.


def space_ground():
    def build():
        g = ground("#4B3F7A", "#3A3060")()
        craters = merge(*[place(geom.cylinder(r, 0.2, c("#3A3060"), 10), (x, 0.02, z))
                          for x, z, r in ((-20, -12, 3.0), (-5, 8, 2.2), (10, -4, 3.4),
                                          (18, 14, 1.8), (-14, 15, 2.0), (4, -16, 1.6))])
        return merge(g, craters)
    return build


def planet():
    body = geom.sphere(4.0, lambda d: c("#FF8A5C") if int((d[1] + 1) * 3) % 2 else
                       c("#FFB36B"), 16, 12)
    ring = place(geom.torus(6.5, 1.3, c("#C9A7FF"), 24, 5), s=(1, 0.12, 1))
    return merge(body, place(ring, r=(20, 0, 15)))


def moon():
    return geom.icosphere(2.5, lambda d: c("#8FA3FF") if d[1] > -0.3 else c("#6B7DE0"), 2)


def asteroid():
    rock = geom.sphere((1.3, 1.0, 1.1), c("#8C82A8"), 7, 5, flat=True)
    return geom.warped(rock, lambda p: geom.mul(p, 1 + 0.18 * math.sin(p[0] * 5 + p[2] * 3)))


def star():
    pts = []
    for i in range(10):
        a = math.pi * 2 * i / 10
        r = 1.0 if i % 2 == 0 else 0.45
        pts.append((r * math.sin(a), r * math.cos(a)))
    return geom.extrude(pts, 0.35, c("#FFE35C"))


def rocket():
    body = geom.cylinder(0.7, 3.0, c("#F2F2F2"), 12)
    nose = geom.cone(0.7, 1.4, c("#E8202A"), 12)
    window = place(geom.cylinder(0.3, 0.12, c("#46C8FF"), 10), (0, 0.6, 0.68), (90, 0, 0))
    fins = merge(*[place(geom.box((0.12, 1.1, 0.9), c("#E8202A")),
                         geom.mul(geom.direction(a, 0), 0.75), (0, a, 0)) for a in (0, 120, 240)])
    flame = place(geom.cone(0.5, 1.2, c("#FFB21F"), 8), (0, -2.1, 0), (180, 0, 0))
    return place(merge(body, place(nose, (0, 2.2, 0)), window, place(fins, (0, -1.1, 0)),
                       flame), (0, 2.7, 0))


# ---------------------------------------------------------------------------------------
# Winter.


def pine():
    trunk = place(geom.cylinder(0.35, 1.2, c("#6B4A2E"), 6), (0, 0.6, 0))
    tiers = []
    for i, (r, y) in enumerate(((2.0, 1.2), (1.6, 2.6), (1.1, 3.9))):
        tiers.append(place(geom.cone(r, 2.2, lambda n: c("#FFFFFF") if n[1] > 0.62 and False
                                     else c("#1F7A4D") if i % 2 == 0 else c("#23895A"), 9),
                           (0, y + 1.1, 0)))
        # A cap of snow on each tier.
        tiers.append(place(geom.cone(r * 0.55, 1.0, c("#FFFFFF"), 9), (0, y + 1.9, 0)))
    return merge(trunk, *tiers)


def snowman():
    body = merge(place(geom.sphere(1.1, c("#FFFFFF"), 12, 8), (0, 1.0, 0)),
                 place(geom.sphere(0.8, c("#FFFFFF"), 12, 8), (0, 2.5, 0)),
                 place(geom.sphere(0.58, c("#FFFFFF"), 10, 7), (0, 3.6, 0)))
    nose = place(geom.cone(0.13, 0.6, c("#FF8A1C"), 6), (0, 3.6, 0.78), (90, 0, 0))
    eyes = merge(*[place(geom.sphere(0.09, c("#1C1C24"), 5, 3), (s * 0.2, 3.78, 0.5))
                   for s in (-1, 1)])
    hat = merge(place(geom.cylinder(0.55, 0.08, c("#1C1C24"), 10), (0, 4.08, 0)),
                place(geom.cylinder(0.36, 0.6, c("#1C1C24"), 10), (0, 4.4, 0)))
    scarf = place(geom.torus(0.55, 0.14, c("#E8202A"), 12, 5), (0, 3.12, 0))
    buttons = merge(*[place(geom.sphere(0.1, c("#1C1C24"), 5, 3), (0, y, z))
                      for y, z in ((2.7, 0.77), (2.35, 0.8), (1.5, 1.02))])
    return merge(body, nose, eyes, hat, scarf, buttons)


def cabin():
    walls = geom.box((3.6, 2.4, 3.0), c("#A0623A"))
    # A snowed gable roof: a triangle drawn out along the ridge.
    roof = place(geom.extrude([(-2.0, 0.0), (0.0, 1.5), (2.0, 0.0)], 4.2, c("#FFFFFF")),
                 (0, 2.4, 0), (0, 90, 0))
    door = place(geom.box((0.9, 1.5, 0.1), c("#5A3520")), (0, 0.75, 1.5))
    window = place(geom.box((0.7, 0.7, 0.1), c("#FFE35C")), (1.1, 1.4, 1.5))
    chimney = place(geom.box((0.5, 1.2, 0.5), c("#8C8C96")), (1.1, 3.6, -0.4))
    return merge(place(walls, (0, 1.2, 0)), roof, door, window, chimney)


def ice_rock():
    return place(geom.sphere((1.3, 1.0, 1.2), c("#BFE3FF"), 6, 4, flat=True), (0, 0.3, 0))


# ---------------------------------------------------------------------------------------
# City.


def building(w, d, floors, wall, glass):
    """A block of `floors` storeys with a band of windows on every storey."""
    h = floors * 1.4
    parts = [place(geom.box((w, h, d), c(wall)), (0, h / 2, 0)),
             place(geom.box((w + 0.3, 0.3, d + 0.3), c("#5B6578")), (0, h + 0.15, 0))]
    for f in range(floors):
        y = 0.8 + f * 1.4
        parts.append(place(geom.box((w + 0.06, 0.6, d + 0.06), c(glass)), (0, y, 0)))
    return merge(*parts)


def tree_round(leaf, trunk="#7E5530", r=1.4):
    def build():
        return merge(place(geom.cylinder(0.22, 1.6, c(trunk), 6), (0, 0.8, 0)),
                     place(geom.icosphere(r, c(leaf), 1, flat=True), (0, 1.6 + r * 0.8, 0)))
    return build


# ---------------------------------------------------------------------------------------
# Autumn forest.


def autumn_tree():
    trunk = place(geom.cylinder(0.35, 2.6, c("#6B4A2E"), 6), (0, 1.3, 0))
    crowns = merge(place(geom.icosphere(2.0, c("#F07A1F"), 1, flat=True), (0, 3.6, 0)),
                   place(geom.icosphere(1.4, c("#E8452A"), 1, flat=True), (1.0, 4.6, 0.4)),
                   place(geom.icosphere(1.2, c("#FFB21F"), 1, flat=True), (-1.1, 4.3, -0.3)))
    return merge(trunk, crowns)


def mushroom():
    stem = place(geom.cylinder(0.35, 1.0, c("#F5EBDC"), 8), (0, 0.5, 0))
    cap = geom.sphere((1.0, 0.7, 1.0), lambda d: c("#FFFFFF") if (
        int((math.atan2(d[0], d[2]) + math.pi) * 2) % 3 == 0 and 0.45 < d[1] < 0.8)
        else c("#E8202A"), 12, 8)
    cap = geom.warped(cap, lambda p: (p[0], max(p[1], -0.1), p[2]))
    return merge(stem, place(cap, (0, 1.05, 0)))


def pumpkin():
    body = geom.sphere((1.0, 0.75, 1.0), lambda d: c("#FF8A00") if int(
        (math.atan2(d[0], d[2]) + math.pi) / (2 * math.pi) * 16) % 2 else c("#F07000"), 16, 8)
    stem = place(geom.cylinder(0.14, 0.5, c("#4C7522"), 6), (0, 1.5, 0))
    return merge(place(body, (0, 0.72, 0)), stem)


def leaf_pile():
    cols = ["#F07A1F", "#E8452A", "#FFB21F", "#C8553D"]
    return merge(*[place(geom.sphere((0.5, 0.08, 0.32), c(cols[i % 4]), 5, 2, flat=True),
                         (math.sin(i * 2.4) * (0.4 + i * 0.12), 0.05 + 0.02 * i,
                          math.cos(i * 2.4) * (0.4 + i * 0.12)), (0, i * 47, 0))
                   for i in range(9)])


# ---------------------------------------------------------------------------------------
# Desert.


def cactus():
    green, dark = c("#3E9A4A"), c("#2F7A38")

    def paint(d):
        return dark if int((math.atan2(d[0], d[2]) + math.pi) / (2 * math.pi) * 12) % 2 else green
    trunk = place(geom.cylinder(0.55, 4.2, paint, 12, caps=False), (0, 2.1, 0))
    top = place(geom.sphere(0.55, green, 12, 6), (0, 4.2, 0))
    arms = []
    for s, y0, h in ((1, 1.6, 1.6), (-1, 2.3, 1.2)):
        pts = [(s * 0.4, y0, 0.0), (s * 1.1, y0, 0.0), (s * 1.3, y0 + 0.3, 0.0),
               (s * 1.3, y0 + h, 0.0)]
        arms.append(geom.tube(pts, 0.34, green, 8))
        arms.append(place(geom.sphere(0.34, green, 8, 4), (s * 1.3, y0 + h, 0)))
    flower = place(geom.sphere(0.22, c("#FF5C8A"), 6, 4), (0, 4.75, 0))
    return merge(trunk, top, flower, *arms)


def mesa():
    bands = [c("#9E3B26"), c("#E07B4A"), c("#B8472F"), c("#F0A060"), c("#A8402A")]
    layers = []
    y, r = 0.0, 5.2
    for i, h in enumerate((2.0, 1.2, 1.8, 1.0, 1.4)):
        top = r - 0.25 * h
        layers.append(place(geom.cylinder(r, h, lambda n, i=i: c("#F0B070") if n[1] > 0.5
                                          else bands[i], 9, top=top, flat=True),
                            (0, y + h / 2, 0)))
        y, r = y + h, top
    return merge(*layers)


def desert_rock():
    return place(geom.sphere((1.5, 0.9, 1.2), c("#D98C5A"), 7, 4, flat=True), (0, 0.2, 0))


def tumbleweed():
    return place(geom.icosphere(0.8, c("#B08A55"), 1, flat=True), (0, 0.7, 0))


# ---------------------------------------------------------------------------------------

BACKGROUNDS = {
    2: Background(2, "Palm beach", "#8FD8FF", {
        "Ground": ground("#F5D98B", "#E3C275"), "Palm": palm, "Umbrella": umbrella,
        "Hut": hut, "Rock": beach_rock}, [
        Row("Umbrella", 13, 17, 22, (0.8, 1.0)),
        Row("Rock", 12, 20, 15, (0.6, 1.2)),
        Row("Palm", 17, 24, 9, (0.9, 1.3)),
        Row("Hut", 27, 36, 24, (1.0, 1.3)),
        Row("Palm", 32, 48, 12, (1.2, 1.7)),
    ]),
    3: Background(3, "Candy land", "#FFD6F0", {
        "Ground": ground("#FFB3D9", "#F28DC0"), "Gumdrops": gumdrop, "Lollipop": lollipop,
        "Cane": candy_cane, "IceCream": ice_cream}, [
        Row("Gumdrops", 12.5, 16, 12, (0.8, 1.1)),
        Row("Cane", 17, 22, 14, (0.9, 1.2)),
        Row("Lollipop", 19, 26, 11, (0.9, 1.3)),
        Row("IceCream", 28, 44, 16, (1.1, 1.6)),
    ]),
    4: Background(4, "Outer space", "#2A2350", {
        "Ground": space_ground(), "Asteroid": asteroid, "Rocket": rocket, "Planet": planet,
        "Moon": moon, "Star": star}, [
        Row("Asteroid", 12.5, 18, 11, (0.6, 1.2)),
        Row("Rocket", 18, 24, 30, (0.9, 1.1)),
        Row("Star", 16, 30, 13, (0.6, 1.0), y=7.0, y_jitter=3.0),
        Row("Moon", 26, 36, 34, (0.9, 1.3), y=8.0, y_jitter=3.0),
        Row("Planet", 36, 50, 45, (0.9, 1.2), y=14.0, y_jitter=4.0),
    ]),
    5: Background(5, "Winter", "#CFE8FF", {
        "Ground": ground("#F2F8FF", "#CFE3F5"), "Pine": pine, "Snowman": snowman,
        "Cabin": cabin, "Ice": ice_rock}, [
        Row("Snowman", 13, 16, 20, (0.8, 1.0)),
        Row("Ice", 12, 18, 16, (0.6, 1.1)),
        Row("Pine", 17, 24, 7, (0.9, 1.3)),
        Row("Cabin", 26, 34, 30, (1.0, 1.2)),
        Row("Pine", 30, 48, 9, (1.3, 1.9)),
    ]),
    6: Background(6, "City", "#BFE1FF", {
        "Ground": ground("#8C96A8", "#6F7A8E"),
        "Tree": tree_round("#4CBF5A", r=1.1),
        "Low": lambda: building(4.0, 4.0, 2, "#FFB36B", "#5AC8FF"),
        "Mid": lambda: building(5.0, 5.0, 5, "#6C8EEB", "#D9F2FF"),
        "Tall": lambda: building(6.0, 6.0, 11, "#E0607E", "#FFE9A8")}, [
        Row("Tree", 12.5, 14.5, 8, (0.9, 1.1)),
        Row("Low", 17, 21, 9, (0.9, 1.1), quarter=True),
        Row("Mid", 24, 30, 10, (0.9, 1.2), quarter=True),
        Row("Tall", 33, 45, 12, (0.9, 1.3), quarter=True),
    ]),
    7: Background(7, "Autumn forest", "#FFE3C2", {
        "Ground": ground("#D9944A", "#B8763A"), "Tree": autumn_tree, "Mushroom": mushroom,
        "Pumpkin": pumpkin, "Leaves": leaf_pile}, [
        Row("Leaves", 12, 16, 9, (0.9, 1.3)),
        Row("Pumpkin", 12.5, 17, 17, (0.8, 1.1)),
        Row("Mushroom", 15, 20, 19, (0.9, 1.2)),
        Row("Tree", 18, 26, 7, (0.9, 1.2)),
        Row("Tree", 30, 48, 8, (1.2, 1.7)),
    ]),
    8: Background(8, "Desert", "#FFE7B8", {
        "Ground": ground("#EAC07A", "#D6A45E"), "Cactus": cactus, "Mesa": mesa,
        "Rock": desert_rock, "Weed": tumbleweed}, [
        Row("Weed", 12, 16, 17, (0.8, 1.1)),
        Row("Rock", 12, 20, 14, (0.6, 1.2)),
        Row("Cactus", 16, 26, 9, (0.8, 1.3)),
        Row("Mesa", 34, 50, 26, (0.9, 1.5), quarter=False),
    ]),
}


# ---------------------------------------------------------------------------------------
# A slice of the scene for the shop icon: a stretch of lane over the sea with the
# background's own ground and props beside it.

SEA = "#3C8CE7"
LANE_FLOOR = "#5877A8"
LANE_WALL = "#3A4D70"
PLAIN_SKY = "#8FD3FF"


def diorama(bg=None, z0=0.0, z1=26.0, reach=24.0, squeeze=0.42):
    """The lane from z0 to z1 with the scenery beside it pulled in towards the lane by
    `squeeze` (the far rows would be specks at icon size)."""
    zm = (z0 + z1) / 2
    parts = [
        place(geom.box((18.0, 1.0, z1 - z0), c(LANE_FLOOR)), (0, -0.5, zm)),
    ]
    for s in (-1, 1):
        parts.append(place(geom.box((2.0, 3.0, z1 - z0), c(LANE_WALL)), (s * 10, 0.5, zm)))
    if bg is not None:
        meshes = bg.meshes()
        if bg.ground:
            top, side = meshes["Ground"].col[0], meshes["Ground"].col[-1]
            for s in (-1, 1):
                g = geom.box((reach - WALL_OUTSIDE, 2.0, z1 - z0),
                             lambda n: top if n[1] > 0.5 else side)
                parts.append(place(g, (s * (WALL_OUTSIDE + reach) / 2, GROUND_TOP - 1.0, zm)))
        for part, p, r, s in bg.layout(z1):
            x = math.copysign(WALL_OUTSIDE + (abs(p[0]) - WALL_OUTSIDE) * squeeze, p[0])
            if part == "Ground" or not (z0 + 1.5 < p[2] < z1 - 1.5):
                continue
            y = p[1] if p[1] <= GROUND_TOP + 0.01 else GROUND_TOP + (p[1] - GROUND_TOP) * 0.6
            parts.append(place(meshes[part], (x, y, p[2]), tuple(r), s * 0.9))
    return merge(*parts)
