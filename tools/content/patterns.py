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
import math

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


# ---------------------------------------------------------------- combinations
# The later stages' patterns: the same items put together in new ways. Walls of bombs are
# laid so close that no cube slips between two of them, and are made of bombs that go with
# the first cube they take: a long group pushes a still bomb along and loses a whole column
# of cubes to it, which would make every wall a wipe-out for the big groups of late stages.

BOMB_STEP = 1.6  # bomb centres along a line of bombs (they are 1.35 across)
# A line of bombs down the lane only parts it: a group straddling it loses a cube to each
# bomb it meets, so its bombs stand further apart.
DIVIDER_STEP = 2.4


def _wall_kind(lay):
    """Bombs of a wall: gone after one cube; on late stages some blast away instead."""
    return "blast" if lay.level > 0.6 and lay.rng.random() < 0.3 else "once"


def _bomb_line(lay, a, b, kind="once", step=BOMB_STEP):
    """Still bombs from a to b, (x, z) each, both ends included, at most `step` apart."""
    (xa, za), (xb, zb) = a, b
    count = max(1, math.ceil(math.hypot(xb - xa, zb - za) / step))
    for k in range(count + 1):
        f = k / count
        lay.add(it.bomb(xa + (xb - xa) * f, za + (zb - za) * f, kind))


def _bomb_row(lay, z, open_x, open_half, kind="once"):
    """A row of bombs from wall to wall, the stretch within `open_half` of `open_x` left
    open (its bombs' edges at least that far off)."""
    for s in (-1, 1):
        inner = open_x + s * (open_half + 0.7)
        if s * inner < EDGE:
            _bomb_line(lay, (s * EDGE, z), (inner, z), kind)


def _cube_wall(lay):
    """One row of cubes from wall to wall."""
    x = -EDGE + lay.rng.uniform(0, 1.2)
    while x <= EDGE:
        lay.add(it.cube(x, lay.z))
        x += lay.rng.uniform(1.5, 2.2)


def _gold_balls(lay):
    return lay.param("balls", lay.rng.randint(2, 3 + round(lay.level)))


def goldrun(lay, n):
    """A long trail of `n` gold cubes swinging from side to side: follow it for a haul."""
    balls = _gold_balls(lay)
    amp = lay.rng.uniform(3, 6)
    phase = lay.rng.uniform(0, 2 * math.pi)
    for k in range(n):
        lay.add(it.cube(amp * math.sin(phase + 0.22 * k), lay.z, "multi", balls))
        lay.z += 1.8
    lay.gap(4, 6)


def treasure(lay, n):
    """A diamond of gem cubes with gold cubes round it: a bonus to sweep up."""
    for _ in range(n):
        cx = lay.rng.uniform(-3.5, 3.5)
        for dx, dz in ((0, 0), (-1.6, 1.6), (1.6, 1.6), (0, 3.2)):
            kind = "normal"
            if lay.budget["gems"] > 0:
                lay.budget["gems"] -= 1
                kind = "gem"
            lay.add(it.cube(cx + dx, lay.z + dz, kind))
        for k in range(6):
            a = k * math.pi / 3 + math.pi / 6
            lay.add(it.cube(cx + 3.6 * math.cos(a), lay.z + 1.6 + 3.6 * math.sin(a), "multi", 2))
        lay.z += 5.2
        lay.gap(6, 8)


def slalom(lay, n):
    """Rows of bombs reaching in from alternate walls, each leaving an opening by the other
    wall with cubes in it: weave from side to side."""
    side = lay.rng.choice([-1, 1])  # the wall the opening is by
    for _ in range(n):
        width = lay.param("gap", 8.5 - 1.5 * lay.level + lay.rng.uniform(-0.4, 0.4))
        _bomb_line(lay, (-side * EDGE, lay.z), (side * (LANE_HALF - width - 0.7), lay.z),
                   _wall_kind(lay))
        ox = side * (LANE_HALF - width / 2)
        for k in range(3):
            lay.add(it.cube(ox + lay.rng.uniform(-1, 1), lay.z - 1.6 + 1.6 * k))
        lay.gap(11, 13)
        side = -side
    lay.gap(2, 3)


def split(lay, n):
    """A line of bombs down the middle parts the lane for a stretch, plain cubes in one half
    and gold in the other among bombs; the halves meet again beyond it."""
    for _ in range(n):
        mid = lay.rng.uniform(-1.5, 1.5)
        length = lay.rng.uniform(14, 18)
        _bomb_line(lay, (mid, lay.z), (mid, lay.z + length), step=DIVIDER_STEP)
        plain = lay.rng.choice([-1, 1])
        xa, xb = (mid + plain * LANE_HALF) / 2, (mid - plain * LANE_HALF) / 2
        k, z = 0, lay.z + 1
        while z < lay.z + length:
            lay.add(it.cube(xa + (1.0 if k % 2 else -1.0), z))
            z, k = z + 1.8, k + 1
        balls = _gold_balls(lay)
        for f in (0.15, 0.5, 0.85):
            lay.add(it.cube(xb + lay.rng.uniform(-1, 1), lay.z + f * length, "multi", balls))
        if lay.level > 0.4:
            for f in (0.33, 0.67):
                lay.add(it.bomb(xb + lay.rng.uniform(-1.5, 1.5), lay.z + f * length, "once"))
        lay.z += length
        lay.gap(2, 3)
        _row(lay, 3)
        lay.gap(6, 8)


def funnel(lay, n):
    """Two lines of bombs closing in from the walls to a narrow neck, cubes down the middle
    and gold beyond the neck: a wide group leaves its edges behind. Each bomb goes with the
    first cube it takes."""
    for _ in range(n):
        neck = lay.param("gap", 8.0 - 1.5 * lay.level + lay.rng.uniform(-0.4, 0.4))
        cx = lay.rng.uniform(-2.5, 2.5)
        half = neck / 2 + 0.7
        mouth, throat = 8.0, 3.5
        for s in (-1, 1):
            _bomb_line(lay, (s * EDGE, lay.z), (cx + s * half, lay.z + mouth))
            _bomb_line(lay, (cx + s * half, lay.z + mouth + BOMB_STEP),
                       (cx + s * half, lay.z + mouth + throat))
        z = lay.z + 1.0
        while z < lay.z + mouth + throat:
            lay.add(it.cube(cx * min(1.0, (z - lay.z) / mouth), z))
            z += 1.8
        lay.z += mouth + throat + 2.0
        lay.add(it.cube(cx, lay.z, "multi", _gold_balls(lay)))
        lay.gap(7, 9)


def _across(lay):
    """The two ends of a bomb's run across the whole lane, either way round."""
    a, b = -EDGE + 0.5, EDGE - 0.5
    return (b, a) if lay.rng.random() < 0.5 else (a, b)


def linewall(lay, n):
    """A bomb shuttling across the lane just in front of a wall of cubes (two bombs on late
    stages): take the wall while the bomb is away."""
    for _ in range(n):
        speed = lay.param("speed", 4.5 + 4.0 * lay.level + lay.rng.uniform(0, 1))
        x0, x1 = _across(lay)
        lay.add(it.line_bomb(x0, x1, lay.z, lay.z0, speed))
        if lay.level > 0.6:
            lay.z += 2.2
            lay.add(it.line_bomb(x1, x0, lay.z, lay.z0, speed))
        lay.z += 1.7
        _cube_wall(lay)
        lay.gap(6, 8)


def _corridor(lay, jogs):
    """A row of bombs across the lane with one way in, a corridor of bombs beyond it whose
    legs are joined by sideways jogs, and cubes down the middle of it."""
    width = lay.param("gap", 8.5 - 1.5 * lay.level + lay.rng.uniform(-0.3, 0.3))
    half = width / 2 + 0.7
    kind = _wall_kind(lay)
    # The middle of each leg, kept so that every leg lies inside the lane.
    offsets = [0.0]
    for j in jogs:
        offsets.append(offsets[-1] + j)
    room = EDGE - half - 0.2
    cx = lay.rng.uniform(-room - min(offsets), room - max(offsets))
    _bomb_row(lay, lay.z, cx, width / 2, kind)
    leg, turn = 4.0, 5.0
    z = lay.z
    centre = []  # (x, z) points down the middle
    for i, off in enumerate(offsets):
        x = cx + off
        for s in (-1, 1):
            _bomb_line(lay, (x + s * half, z + BOMB_STEP), (x + s * half, z + leg), kind)
        centre += [(x, z + 1.5), (x, z + leg - 0.5)]
        z += leg
        if i + 1 < len(offsets):
            nx = cx + offsets[i + 1]
            for s in (-1, 1):
                _bomb_line(lay, (x + s * half, z + BOMB_STEP), (nx + s * half, z + turn), kind)
            z += turn
    for (xa, za), (xb, zb) in zip(centre, centre[1:]):
        steps = max(1, round((zb - za) / 2.0))
        for k in range(steps):
            f = k / steps
            lay.add(it.cube(xa + (xb - xa) * f, za + (zb - za) * f))
    lay.z = z
    lay.gap(6, 8)


def corridor(lay, n):
    """A corridor of bombs with one way in, jogging sideways halfway, cubes down it."""
    for _ in range(n):
        _corridor(lay, [lay.rng.choice([-1, 1]) * lay.rng.uniform(2, 3.5)])


def switchback(lay, n):
    """A corridor of bombs that jogs one way and back the other, cubes down it."""
    for _ in range(n):
        j = lay.rng.choice([-1, 1]) * lay.rng.uniform(2.5, 3.5)
        _corridor(lay, [j, -j])


def carousel(lay, n):
    """Bombs spaced round one circle, all going round a pile of cubes with gold in it: slip
    in between them."""
    for _ in range(n):
        radius = lay.rng.uniform(2.8, 3.4)
        cx = lay.x(radius + 0.7)
        lay.add(it.cluster(cx - 0.5, lay.z - 0.5, [(0, 0), (1, 0), (0, 1), (1, 1)], {3: "multi"}))
        count = 2 if lay.level < 0.6 else 3
        speed = lay.param("speed", 1.2 + 1.5 * lay.level + lay.rng.uniform(0, 0.4))
        start = lay.rng.uniform(0, 2 * math.pi)
        for k in range(count):
            lay.add(it.circle_bomb(cx, lay.z, radius, speed, start + k * 2 * math.pi / count))
        lay.gap(10, 12)


def crossfire(lay, n):
    """Two bombs crossing the lane the opposite ways a few units apart, cubes between and
    beyond them."""
    for _ in range(n):
        speed = lay.param("speed", 4.5 + 4.5 * lay.level + lay.rng.uniform(0, 1))
        a, b = _across(lay)
        lay.add(it.line_bomb(a, b, lay.z, lay.z0, speed))
        lay.z += 2.2
        _row(lay, 2, spread=(3, 5))
        lay.z += 2.2
        lay.add(it.line_bomb(b, a, lay.z, lay.z0, speed * lay.rng.uniform(0.8, 1.2)))
        lay.gap(3, 4)
        _row(lay, lay.rng.randint(2, 4))
        lay.gap(5, 7)


MINE_COLUMNS = (-6.0, -3.0, 0.0, 3.0, 6.0)


def _mine_row(lay):
    """Bombs in one or two of five columns, cubes in some of the others."""
    bombed = lay.rng.sample(range(len(MINE_COLUMNS)), 2 if lay.rng.random() < lay.level - 0.3 else 1)
    for c, cx in enumerate(MINE_COLUMNS):
        x = cx + lay.rng.uniform(-0.6, 0.6)
        if c in bombed:
            lay.add(it.bomb(x, lay.z, _wall_kind(lay)))
        elif lay.rng.random() < 0.6:
            lay.add(it.cube(x, lay.z + lay.rng.uniform(-0.5, 0.5)))
    lay.gap(5, 6)


def minefield(lay, n):
    """Rows of bombs and cubes scattered across the lane, never a row shut: pick a way."""
    for _ in range(n):
        for _ in range(3):
            _mine_row(lay)
    lay.gap(2, 4)


def storm(lay, n):
    """A minefield with a bomb shuttling across its middle."""
    for _ in range(n):
        for _ in range(2):
            _mine_row(lay)
        speed = lay.param("speed", 4 + 4 * lay.level + lay.rng.uniform(0, 1))
        lay.add(it.line_bomb(-EDGE + 0.5, EDGE - 0.5, lay.z, lay.z0, speed))
        lay.gap(4, 5)
        for _ in range(2):
            _mine_row(lay)
    lay.gap(2, 4)


def hall(lay, n):
    """A hall of short turning bars: rows of them, each row's bars in the last row's gaps,
    cubes waiting in the gaps."""
    for _ in range(n):
        speed = lay.param("speed", 60 + 50 * lay.level + lay.rng.uniform(0, 10))
        for r in range(3):
            bars, gaps = ((-6.2, 6.2), (0.0,)) if r % 2 == 0 else ((0.0,), (-5.2, 5.2))
            turn = lay.rng.choice([-1, 1])
            for i, x in enumerate(bars):
                lay.add(it.spinner(x, lay.z, 2.6, speed * (turn if i % 2 == 0 else -turn)))
            for x in gaps:
                lay.add(it.cube(x + lay.rng.uniform(-0.3, 0.3), lay.z))
            lay.z += 7.0
        lay.gap(2, 4)


def rampage(lay, n):
    """Boosts across the lane, then rows of bombs with gold among them: a boosted group
    smashes through, one that missed the boosts picks its way."""
    for _ in range(n):
        for x in (-6.0, -2.0, 2.0, 6.0):
            lay.add(it.boost(x + lay.rng.uniform(-0.3, 0.3), lay.z))
        lay.gap(4, 5)
        for _ in range(3):
            gx = lay.x(1.5)
            x = -EDGE
            while x <= EDGE + 0.01:
                if abs(x - gx) > 1.5:
                    lay.add(it.bomb(x, lay.z))
                x += 2.4
            lay.add(it.cube(lay.x(), lay.z + 2.5, "multi", 2))
            lay.z += 5.0
        lay.gap(6, 8)


def oncoming(lay, n):
    """Bombs running up and down the track, lines of cubes on both sides of each path:
    take a line and keep off the path."""
    for _ in range(n):
        speed = lay.param("speed", 3 + 3 * lay.level + lay.rng.uniform(0, 1))
        length = lay.rng.uniform(12, 15)
        for x in (lay.rng.uniform(-5.5, -3.5), lay.rng.uniform(3.5, 5.5)):
            lay.add(it.line_bomb_between((x, lay.z + length), (x, lay.z), lay.z0, speed))
            z = lay.z
            while z < lay.z + length:
                for s in (-1, 1):
                    lay.add(it.cube(x + s * 1.9, z))
                z += 2.2
        lay.z += length
        lay.gap(6, 8)


def gauntlet(lay, n):
    """A corridor of bombs with bombs shuttling across inside it: wait for one to pass."""
    for _ in range(n):
        width = lay.param("gap", 8.0 - 1.5 * lay.level + lay.rng.uniform(-0.3, 0.3))
        half = width / 2 + 0.7
        room = EDGE - half - 0.2
        cx = lay.rng.uniform(-room, room)
        length = 11.0
        speed = lay.param("speed", 3 + 3 * lay.level + lay.rng.uniform(0, 0.5))
        for s in (-1, 1):
            _bomb_line(lay, (cx + s * half, lay.z), (cx + s * half, lay.z + length))
        for k, dz in enumerate((3.5, 8.0)):
            a, b = cx - half + 1.2, cx + half - 1.2
            if k % 2:
                a, b = b, a
            lay.add(it.line_bomb(a, b, lay.z + dz, lay.z0, speed))
        for dz in (1.5, 5.8, 10.0):
            lay.add(it.cube(cx + lay.rng.uniform(-1, 1), lay.z + dz))
        lay.z += length
        lay.gap(6, 8)


def orbitgate(lay, n):
    """A row of bombs across the lane with one gap and a bomb going round in the gap."""
    for _ in range(n):
        width = lay.param("gap", 7.5 - 1.0 * lay.level + lay.rng.uniform(-0.3, 0.3))
        gx = lay.x(width / 2 + 0.5)
        _bomb_row(lay, lay.z, gx, width / 2, _wall_kind(lay))
        speed = lay.param("speed", 1.5 + 1.5 * lay.level + lay.rng.uniform(0, 0.4))
        lay.add(it.circle_bomb(gx, lay.z, 1.5, speed, lay.rng.uniform(0, 2 * math.pi)))
        for k in range(3):
            lay.add(it.cube(gx + lay.rng.uniform(-1, 1), lay.z + 3.5 + 1.5 * k))
        lay.gap(10, 12)


def spinwall(lay, n):
    """Two turning bars in front of a wall of cubes, out towards the walls: take the wall
    between their sweeps."""
    for _ in range(n):
        speed = lay.param("speed", 50 + 40 * lay.level + lay.rng.uniform(0, 10))
        length = lay.rng.uniform(3.2, 3.6)
        turn = lay.rng.choice([-1, 1])
        for x in (-6.0, 6.0):
            lay.add(it.spinner(x, lay.z, length, speed * turn))
            turn = -turn
        lay.z += length / 2 + 1.2
        _cube_wall(lay)
        lay.gap(6, 8)


def crossroads(lay, n):
    """The lane parted by a line of bombs, a bomb crossing each half the opposite way and
    cubes in both: choose a half and time it."""
    for _ in range(n):
        mid = lay.rng.uniform(-1, 1)
        length = lay.rng.uniform(11, 13)
        _bomb_line(lay, (mid, lay.z), (mid, lay.z + length), step=DIVIDER_STEP)
        speed = lay.param("speed", 4 + 3 * lay.level + lay.rng.uniform(0, 1))
        first = lay.rng.choice([-1, 1])
        for s in (-1, 1):
            inner, outer = mid + s * 1.8, s * (EDGE - 0.5)
            a, b = (inner, outer) if s == first else (outer, inner)
            bz = lay.z + length / 2 + s * 1.5
            lay.add(it.line_bomb(a, b, bz, lay.z0, speed))
            xh = (mid + s * LANE_HALF) / 2
            z = lay.z + 1.0
            while z < lay.z + length:
                if abs(z - bz) > 1.5:
                    lay.add(it.cube(xh + lay.rng.uniform(-1.5, 1.5), z))
                z += 2.0
        lay.z += length
        lay.gap(6, 8)


def whirl(lay, n):
    """A turning bar with a bomb circling wide round it, a ring of cubes between the two."""
    for _ in range(n):
        cx = lay.rng.uniform(-2.5, 2.5)
        lay.z += 3
        bar = lay.param("speed", 60 + 40 * lay.level + lay.rng.uniform(0, 10))
        lay.add(it.spinner(cx, lay.z, 2.6, bar * lay.rng.choice([-1, 1])))
        lay.add(it.circle_bomb(cx, lay.z, 4.3, 1.2 + 1.2 * lay.level,
                               lay.rng.uniform(0, 2 * math.pi)))
        turn = lay.rng.uniform(0, math.pi / 3)
        for k in range(6):
            a = turn + k * math.pi / 3
            lay.add(it.cube(cx + 2.8 * math.cos(a), lay.z + 2.8 * math.sin(a)))
        lay.z += 5
        lay.gap(8, 10)


PATTERNS = {
    "rows": rows, "lanes": lanes, "wall": wall, "zigzag": zigzag, "clusters": clusters,
    "nested": nested, "bombs": bombs, "gate": gate, "liners": liners, "circles": circles,
    "spinners": spinners, "maze": maze, "colorballs": colorballs, "boost": boost, "pad": pad,
    "gems": gems, "multi": multi, "open": open_,
    "goldrun": goldrun, "treasure": treasure, "slalom": slalom, "split": split,
    "funnel": funnel, "linewall": linewall, "corridor": corridor, "switchback": switchback,
    "carousel": carousel, "crossfire": crossfire, "minefield": minefield, "storm": storm,
    "hall": hall, "rampage": rampage, "oncoming": oncoming, "gauntlet": gauntlet,
    "orbitgate": orbitgate, "spinwall": spinwall, "crossroads": crossroads, "whirl": whirl,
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
    "goldrun": {"balls": Param(2, 6, "balls each gold cube turns into", whole=True)},
    "split": {"balls": Param(2, 6, "balls each gold cube turns into", whole=True)},
    "slalom": {"gap": Param(4, 12, "units of lane each row leaves open by the wall")},
    # The neck and the corridors stay inside the lane up to these widths.
    "funnel": {"gap": Param(3, 9, "units of lane left open at the neck"),
               "balls": Param(2, 6, "balls the gold cube beyond the neck turns into",
                              whole=True)},
    "corridor": {"gap": Param(3, 9, "units of lane open inside the corridor")},
    "switchback": {"gap": Param(3, 9, "units of lane open inside the corridor")},
    "gauntlet": {"gap": Param(4, 9, "units of lane open inside the corridor"),
                 "speed": Param(1, 20, "units per second the bombs inside shuttle at")},
    "orbitgate": {"gap": Param(4, 12, "units of lane left open in the bomb row"),
                  "speed": Param(0.5, 8, "radians per second the bomb in the gap circles at")},
    "linewall": {"speed": Param(1, 20, "units per second the bombs shuttle at")},
    "crossfire": {"speed": Param(1, 20, "units per second the bombs shuttle at")},
    "storm": {"speed": Param(1, 20, "units per second the bomb shuttles at")},
    "oncoming": {"speed": Param(1, 20, "units per second the bombs run up and down at")},
    "crossroads": {"speed": Param(1, 20, "units per second the bombs shuttle at")},
    "carousel": {"speed": Param(0.5, 8, "radians per second the bombs circle at")},
    "hall": {"speed": Param(10, 360, "degrees per second the bars turn at")},
    "spinwall": {"speed": Param(10, 360, "degrees per second the bars turn at")},
    "whirl": {"speed": Param(10, 360, "degrees per second the bar turns at")},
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
