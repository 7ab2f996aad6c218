#!/usr/bin/env python3
"""Draws the skin looks: the meshes of the ball skins and backgrounds (assets/Meshes) and
their shop icons (assets/Sprites/Shop). Standard library only, the same bytes every run.

    python3 tools/make_looks.py               # meshes and icons
    python3 tools/make_looks.py --no-icons    # meshes only (fast)
    python3 tools/make_looks.py --out DIR     # into DIR instead of assets/

Their templates and materials are content (python3 tools/make_content.py).
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from looks import backgrounds, balls, gltf, pivots, raster  # noqa: E402
from looks.geom import hexrgb  # noqa: E402

MAX_LOOK_VERTICES = 1500
ICON_SIZE = 256


def write_meshes(out):
    folder = os.path.join(out, "Meshes", "Skins")
    os.makedirs(folder, exist_ok=True)
    for k in balls.SKINS:
        mesh = pivots.bake(k, balls.build(k))
        if len(mesh.pos) > MAX_LOOK_VERTICES:
            sys.exit("ball %d: %d vertices, at most %d" % (k, len(mesh.pos), MAX_LOOK_VERTICES))
        gltf.write(os.path.join(folder, "Ball_%d.gltf" % k), mesh, "Ball_%d" % k)
    folder = os.path.join(out, "Meshes", "Backgrounds")
    os.makedirs(folder, exist_ok=True)
    for k, bg in backgrounds.BACKGROUNDS.items():
        for part, mesh in bg.meshes().items():
            name = "BG_%d_%s" % (k, part)
            gltf.write(os.path.join(folder, name + ".gltf"), mesh, name)


def write_icons(out, size):
    folder = os.path.join(out, "Sprites", "Shop")
    os.makedirs(folder, exist_ok=True)
    raster.write_png(os.path.join(folder, "Ball_1.png"), size, size,
                     raster.disc_icon(size, hexrgb("#DDE3EA")))
    for k in balls.SKINS:
        raster.write_png(os.path.join(folder, "Ball_%d.png" % k), size, size,
                         raster.disc_icon(size, hexrgb(balls.main_color(k))))
    raster.write_png(os.path.join(folder, "BG_1.png"), size, size,
                     raster.disc_icon(size, hexrgb("#3C8CE7")))
    for k, bg in backgrounds.BACKGROUNDS.items():
        c = bg.meshes()
        first = next(iter(c.values()))
        raster.write_png(os.path.join(folder, "BG_%d.png" % k), size, size,
                         raster.disc_icon(size, first.col[-1]))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=os.path.join(os.path.dirname(here), "assets"))
    ap.add_argument("--no-icons", action="store_true")
    ap.add_argument("--size", type=int, default=ICON_SIZE)
    args = ap.parse_args()
    write_meshes(args.out)
    if not args.no_icons:
        write_icons(args.out, args.size)


if __name__ == "__main__":
    main()
