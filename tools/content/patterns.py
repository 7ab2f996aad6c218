"""Parametrised track patterns. The design table names them per segment as `name`,
`name:count` or `name:count,param=value,...`; each one lays its items from the running z of
the segment onwards and moves the z past what it laid. The layout inside a pattern comes
from the stage's own random stream, so two stages with the same pattern list still differ.

Every pattern reads the stage's difficulty (`lay.level`, 0 at stage 1 to 1 at stage 120, or
what the row or the pattern sets with `difficulty=`): gaps narrow, bombs and spinners speed
up, self-destroying and blasting bombs appear.

A pattern's own parameters (PARAMS) are read with `lay.param(name, default)`. The default
is always worked out, random draws included, before the table's value replaces it, so the
random stream after the pattern stays where it was, unless the value changes how many items
the pattern draws for (a wider gap leaves fewer bombs to pick a kind for).
"""
from . import items as it
from .common import LANE_HALF

EDGE = LANE_HALF - 0.9  # item centres stay this far inside the walls

# Cluster shapes as (dx, dz) cells, smallest first.
SHAPES = [
    [(0, 0), (1, 0)],
    [(0, 0), (0, 1)],
    [(0, 0), (1, 0), (2, 0)],
    [(0, 0), (1, 0), (0, 1)],
    [(0, 0), (1, 0), (0, 1), (1, 1)],
    [(0, 0), (1, 0), (2, 0), (1, 1)],
    [(0, 0), (0, 1), (0, 2), (1, 2)],
    [(0, 0), (1, 0), (2, 0), (0, 1), (2, 1)],
    [(1, 0), (0, 1), (1, 1), (2, 1), (1, 2)],
    [(0, 0), (1, 0), (2, 0), (0, 1), (1, 1), (2, 1)],
]


class Lay:
    """The running state of one segment being laid out."""

    def __init__(self, rng, level, z0, budget):
        self.rng = rng
        self.level = level
        self.z0 = z0          # world z at which the stage places this segment
        self.z = 6.0          # local z where the next pattern starts
        self.items = []
        self.budget = budget  # shared by the stage: gem balls still allowed
        self.params = {}      # the table's parameters of the pattern being laid

    def param(self, name, default):
        """The table's value of a parameter of the pattern being laid, else `default`."""
        return self.params.get(name, default)

    def x(self, half=0.5):
        return self.rng.uniform(-EDGE + half, EDGE - half)

    def gap(self, lo, hi):
        self.z += self.rng.uniform(lo, hi)

    def add(self, item):
        self.items.append(item)


def _row(lay, count, spread=(1.6, 2.6), kind="normal"):
    step = lay.rng.uniform(*spread)
    width = step * (count - 1)
    cx = lay.rng.uniform(-EDGE + width / 2, EDGE - width / 2) if width < 2 * EDGE else 0
    for i in range(count):
        lay.add(it.cube(cx - width / 2 + i * step, lay.z, kind))


def rows(lay, n):
    """Rows of two to five cubes across the lane."""
    for _ in range(n):
        _row(lay, lay.param("cubes", lay.rng.randint(2, 3 + round(2 * lay.level))))
        lay.gap(5.5, 7.5)


def lanes(lay, n):
    """Lines of cubes along the track in two or three lanes: stay in one to collect it."""
    count = lay.rng.choice([2, 3])
    xs = sorted(lay.rng.sample([-6.0, -3.0, 0.0, 3.0, 6.0], count))
    xs = [x + lay.rng.uniform(-0.8, 0.8) for x in xs]
    length = 3 + 2 * n
    for x in xs:
        for k in range(length):
            lay.add(it.cube(x, lay.z + k * 1.6))
    lay.z += length * 1.6
    lay.gap(4, 6)


def wall(lay, n):
    """Full rows of cubes from wall to wall: a big catch for a wide group."""
    for _ in range(n):
        off = lay.rng.uniform(0, 1.2)
        x = -EDGE + off
        while x <= EDGE:
            lay.add(it.cube(x, lay.z))
            x += lay.rng.uniform(1.5, 2.2)
        lay.gap(3.5, 5)
    lay.gap(2, 3)


def zigzag(lay, n):
    """A trail of cubes sweeping from side to side: steer along it."""
    side = lay.rng.choice([-1, 1])
    for _ in range(n):
        x0, x1 = -side * lay.rng.uniform(4, EDGE), side * lay.rng.uniform(4, EDGE)
        for k in range(6):
            lay.add(it.cube(x0 + (x1 - x0) * k / 5, lay.z))
            lay.z += 1.7
        side = -side
    lay.gap(4, 6)


def clusters(lay, n):
    """Rigid clusters that join as a whole."""
    for _ in range(n):
        biggest = min(len(SHAPES), 4 + round(6 * lay.level))
        for _ in range(lay.rng.choice([1, 2])):
            cells = lay.rng.choice(SHAPES[:biggest])
            w = max(dx for dx, _ in cells)
            kinds = None
            if lay.budget["gems"] > 0 and lay.rng.random() < 0.25:
                kinds = {lay.rng.randrange(len(cells)): "gem"}
                lay.budget["gems"] -= 1
            lay.add(it.cluster(lay.x(w + 0.5) - w / 2, lay.z, cells, kinds))
        lay.gap(6, 8)


def nested(lay, n):
    """Clusters whose cubes hang under each other, front cubes first: the chain trails
    behind the cube the group meets."""
    for _ in range(n):
        chains = [[(0, 0), (0, 1)], [(1, 0), (0, 1), (0, 1)]]
        if lay.rng.random() < 0.5:
            chains.append([(2, 0), (0, 1)])
        if lay.rng.random() < 0.5:
            chains = [[(0, 0), (1, 0), (0, 1)], [(-1, 0), (0, 1)]]
        lay.add(it.nested_cluster(lay.x(2), lay.z, chains))
        lay.gap(7, 9)


def _bomb_kind(lay):
    r = lay.rng.random()
    if lay.level > 0.3 and r < 0.25:
        return "once"
    if lay.level > 0.5 and r < 0.4:
        return "blast"
    return ""


def bombs(lay, n):
    """Bombs set among cubes: take the cubes, leave the bombs."""
    for _ in range(n):
        bx = lay.x()
        lay.add(it.bomb(bx, lay.z + 1.5, _bomb_kind(lay)))
        side = 1 if bx < 0 else -1
        for k in range(lay.rng.randint(2, 3)):
            lay.add(it.cube(bx + side * (3 + 1.6 * k), lay.z + lay.rng.uniform(0, 3)))
        if lay.level > 0.4 and lay.rng.random() < 0.5:
            lay.add(it.bomb(bx + side * lay.rng.uniform(6, 8), lay.z + 4, _bomb_kind(lay)))
        lay.gap(6, 8)


def gate(lay, n):
    """A row of bombs across the lane with one gap, cubes waiting beyond it."""
    for _ in range(n):
        width = lay.param("gap", 5.0 - 1.8 * lay.level + lay.rng.uniform(-0.3, 0.3))
        gx = lay.x(width / 2 + 0.5)
        x = -EDGE
        while x <= EDGE + 0.01:
            if abs(x - gx) > width / 2:
                lay.add(it.bomb(x, lay.z, _bomb_kind(lay) if lay.level > 0.6 else ""))
            x += 1.7
        for k in range(lay.rng.randint(2, 4)):
            lay.add(it.cube(gx + lay.rng.uniform(-0.8, 0.8), lay.z + 3 + 1.5 * k))
        lay.gap(9, 11)


def liners(lay, n):
    """Bombs shuttling across the lane, with a row to collect behind each."""
    for _ in range(n):
        speed = lay.param("speed", 4 + 5 * lay.level + lay.rng.uniform(0, 1.5))
        if lay.rng.random() < 0.5:
            x0, x1 = -EDGE + 0.5, EDGE - 0.5
        else:
            half = lay.rng.choice([-1, 1])
            x0, x1 = half * 1.0, half * (EDGE - 0.5)
        if lay.rng.random() < 0.5:
            x0, x1 = x1, x0
        lay.add(it.line_bomb(x0, x1, lay.z, lay.z0, speed))
        lay.gap(3, 4)
        _row(lay, lay.rng.randint(2, 4))
        lay.gap(5, 7)


def circles(lay, n):
    """Bombs circling a small pile of cubes."""
    for _ in range(n):
        radius = lay.rng.uniform(2.4, 3.2)
        cx = lay.x(radius + 0.6)
        lay.add(it.cluster(cx - 0.5, lay.z - 0.5, [(0, 0), (1, 0), (0, 1), (1, 1)]))
        speed = lay.param("speed", 1.5 + 2 * lay.level + lay.rng.uniform(0, 0.5))
        lay.add(it.circle_bomb(cx, lay.z, radius, speed, lay.rng.uniform(0, 6.28)))
        other = -1 if cx > 0 else 1
        lay.add(it.cube(other * lay.rng.uniform(4, EDGE), lay.z))
        lay.gap(8, 10)


def spinners(lay, n):
    """Turning red bars with cubes beside them."""
    for _ in range(n):
        length = lay.rng.uniform(5, 7)
        cx = lay.rng.uniform(-3, 3)
        turn = lay.rng.choice([-1, 1])
        speed = turn * lay.param("speed", 50 + 60 * lay.level + lay.rng.uniform(0, 15))
        lay.add(it.spinner(cx, lay.z + 2, length, speed))
        for x in (cx - length / 2 - 1.8, cx + length / 2 + 1.8):
            if abs(x) <= EDGE:
                lay.add(it.cube(x, lay.z + 2))
        lay.gap(8, 10)


def maze(lay, n):
    """Pairs of short spinners with a bomb between: find the way through."""
    for _ in range(n):
        speed = lay.param("speed", 60 + 50 * lay.level)
        lay.add(it.spinner(-5, lay.z, 4, speed))
        lay.add(it.spinner(5, lay.z, 4, -speed))
        lay.add(it.bomb(lay.rng.uniform(-1, 1), lay.z + 4))
        # Clear of the bars' sweep (they reach x = +-3).
        for x in (-1.8, 1.8):
            lay.add(it.cube(x + lay.rng.uniform(-0.3, 0.3), lay.z + lay.rng.uniform(1, 2)))
        lay.gap(9, 11)


def colorballs(lay, n):
    """Red balls that destroy the loose cubes they touch: get there first."""
    for _ in range(n):
        bx = lay.x()
        lay.add(it.color_ball(bx, lay.z))
        for k in range(3):
            lay.add(it.cube(bx + lay.rng.uniform(-2, 2), lay.z + 2.5 + 1.4 * k))
        lay.gap(6, 8)


def boost(lay, n):
    """A boost, then bombs a boosted group smashes and cubes to pick up on the way."""
    for _ in range(n):
        bx = lay.x()
        lay.add(it.boost(bx, lay.z))
        lay.gap(5, 6)
        for k in range(3):
            lay.add(it.bomb(lay.x(), lay.z + 4 * k))
            lay.add(it.cube(lay.x(), lay.z + 4 * k + 2))
        lay.gap(13, 15)


def pad(lay, n):
    """Speed pads: the rest of the stage runs at double speed."""
    for _ in range(n):
        wide = lay.rng.random() < 0.5
        lay.add(it.speed_pad(0 if wide else lay.x(3), lay.z, wide))
        lay.gap(6, 8)
        _row(lay, 3, spread=(2.5, 3.5))
        lay.gap(10, 12)


def gems(lay, n):
    """Gem cubes: a gem ball in the hole is a gem."""
    for _ in range(n):
        if lay.budget["gems"] <= 0:
            break
        lay.budget["gems"] -= 1
        lay.add(it.cube(lay.x(), lay.z, "gem"))
        lay.gap(2.5, 4)
    lay.gap(3, 5)


def multi(lay, n):
    """Gold cubes that turn into several balls each."""
    for _ in range(n):
        balls = lay.param("balls", lay.rng.randint(2, 3 + round(lay.level)))
        lay.add(it.cube(lay.x(), lay.z, "multi", balls))
        lay.gap(3.5, 5)
    lay.gap(3, 5)


def open_(lay, n):
    """A breather: a few easy cubes and room to breathe."""
    for _ in range(n):
        _row(lay, 2, spread=(2.5, 4))
        lay.gap(8, 10)


PATTERNS = {
    "rows": rows, "lanes": lanes, "wall": wall, "zigzag": zigzag, "clusters": clusters,
    "nested": nested, "bombs": bombs, "gate": gate, "liners": liners, "circles": circles,
    "spinners": spinners, "maze": maze, "colorballs": colorballs, "boost": boost, "pad": pad,
    "gems": gems, "multi": multi, "open": open_,
}


class Param:
    """A parameter the table may set on a pattern: its range and what it means."""

    def __init__(self, lo, hi, meaning, whole=False):
        self.lo, self.hi, self.meaning, self.whole = lo, hi, meaning, whole

    def allowed(self):
        kind = "a whole number" if self.whole else "a number"
        return "%s from %g to %g (%s)" % (kind, self.lo, self.hi, self.meaning)


# Any pattern takes `difficulty`; the others belong to one pattern each. A new parameter is
# a line here and a `lay.param(...)` in the pattern.
DIFFICULTY = Param(0, 1, "0 plays like stage 1, 1 like stage 120")
PARAMS = {
    # More than 6 cubes at the widest spacing would not fit between the walls.
    "rows": {"cubes": Param(1, 6, "cubes in each row", whole=True)},
    # Below 2 units the gap could fall between two bombs of the row and not open at all.
    "gate": {"gap": Param(2, 12, "units of lane left open in the bomb row")},
    "liners": {"speed": Param(1, 20, "units per second the bombs shuttle at")},
    "circles": {"speed": Param(0.5, 8, "radians per second the bomb circles at")},
    "spinners": {"speed": Param(10, 360, "degrees per second the bar turns at")},
    "maze": {"speed": Param(10, 360, "degrees per second the bars turn at")},
    "multi": {"balls": Param(2, 6, "balls each gold cube turns into", whole=True)},
}


def params_of(name):
    """Every parameter `name` takes, `difficulty` first."""
    return dict([("difficulty", DIFFICULTY)] + sorted(PARAMS.get(name, {}).items()))


# Items laid just before the finish gate.
RUN_UPS = {
    "-": lambda lay: None,
    "row": lambda lay: _row(lay, 3),
    "pair": lambda lay: _row(lay, 2, spread=(5, 7)),
    "bomb": lambda lay: (_row(lay, 2, spread=(6, 8)), lay.add(it.bomb(lay.x(), lay.z + 4))),
    "mover": lambda lay: (_row(lay, 2, spread=(6, 8)),
                          lay.add(it.line_bomb(-EDGE + 0.5, EDGE - 0.5, lay.z + 5, lay.z0, 5))),
}
