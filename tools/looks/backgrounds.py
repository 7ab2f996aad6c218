"""The backgrounds 2..8: scenery along both sides of the track, outside its walls.

World units under the track root: +Z forward, the lane between x = -9 and 9, walls 2 wide at
x = +-10, the floor top at y = 0, the sea at y = -8; the track starts at z = -40. The camera
follows the group from about 55 up and 50 back, so near the group it sees x = -20..20:
scenery starts low just outside the walls and grows taller further out, framing the lane.
Each background uses a few meshes, each placed many times (the renderer draws copies of one
mesh and material together).
"""
import math
import random

from . import geom
from .geom import hexrgb

TRACK_START = -40.0
# Scenery reaches this far before the start and past the longest track's end.
MARGIN_BEHIND = 30.0
MARGIN_AHEAD = 50.0
WALL_OUTSIDE = 11.0
SEA_Y = -8.0


class Background:
    def __init__(self, k, name, parts, rows):
        self.k = k
        self.name = name
        self.parts = parts  # part -> function building its mesh
        self.rows = rows    # [(part, x from, x to, spacing, y, scale from, scale to)]

    def mesh_path(self, part):
        return "Meshes/Backgrounds/BG_%d_%s" % (self.k, part)

    def meshes(self):
        return {part: build() for part, build in self.parts.items()}

    def layout(self, track_end):
        """[(part, position, Euler rotation, scale)], the same for the same track end."""
        rng = random.Random(1000 + self.k)
        out = []
        z0, z1 = TRACK_START - MARGIN_BEHIND, track_end + MARGIN_AHEAD
        for part, xa, xb, dz, y, sa, sb in self.rows:
            for side in (-1, 1):
                z = z0 + rng.uniform(0, dz)
                while z < z1:
                    x = side * rng.uniform(xa, xb)
                    s = rng.uniform(sa, sb)
                    out.append((part, [round(x, 2), y, round(z, 2)],
                                [0, round(rng.uniform(0, 360), 1), 0], s))
                    z += dz * rng.uniform(0.75, 1.25)
        return out


def _tree(leaf, trunk):
    def build():
        return geom.merge(
            geom.place(geom.cylinder(0.25, 2.0, hexrgb(trunk), segs=6), (0, 1.0, 0)),
            geom.place(geom.cone(1.4, 3.0, hexrgb(leaf), segs=8), (0, 3.2, 0)))
    return build


def _rock(color):
    def build():
        return geom.place(geom.sphere((1.2, 0.8, 1.0), hexrgb(color), segs=7, rings=4,
                                      flat=True), (0, 0.2, 0))
    return build


def _simple(k, name, leaf, trunk, rock):
    return Background(k, name, {"Tree": _tree(leaf, trunk), "Rock": _rock(rock)}, [
        ("Rock", 12.0, 16.0, 9.0, 0.0, 0.8, 1.4),
        ("Tree", 15.0, 30.0, 7.0, 0.0, 1.2, 2.2),
    ])


BACKGROUNDS = {
    2: _simple(2, "Palm beach", "#2FBF5B", "#9A6A3A", "#F5D98B"),
    3: _simple(3, "Candy land", "#FF7EC8", "#FFFFFF", "#B28DFF"),
    4: _simple(4, "Outer space", "#8A7DFF", "#3B3F70", "#C9C9D6"),
    5: _simple(5, "Winter", "#1F7A4D", "#6B4A2E", "#FFFFFF"),
    6: _simple(6, "City", "#9AA7B8", "#5B6578", "#D2D8E0"),
    7: _simple(7, "Autumn forest", "#F07A1F", "#6B4A2E", "#B0562A"),
    8: _simple(8, "Desert", "#3E9A4A", "#C98A4B", "#E0A35F"),
}
