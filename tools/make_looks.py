#!/usr/bin/env python3
"""Draws the skin looks: the meshes of the ball skins and backgrounds (assets/Meshes) and
their shop icons (assets/Sprites/Shop). Standard library only, the same bytes every run.

    python3 tools/make_looks.py               # meshes and icons
    python3 tools/make_looks.py --no-icons    # meshes only (fast)
    python3 tools/make_looks.py --out DIR     # into DIR instead of assets/

python3 tools/make_content.py runs this too; their templates and materials are written
there (tools/content/skins.py).
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from looks import backgrounds, balls, geom, gltf, pivots, raster  # noqa: E402
from looks.geom import hexrgb  # noqa: E402

MAX_LOOK_VERTICES = 1500
ICON_SIZE = 256


def clear(folder, ext, prefixes):
    """Removes the looks' own files from a folder first, so a look no longer made leaves
    none behind; other files there (the shop's sprites) stay."""
    os.makedirs(folder, exist_ok=True)
    for name in sorted(os.listdir(folder)):
        if name.endswith(ext) and name.startswith(prefixes):
            os.remove(os.path.join(folder, name))


def write_meshes(out):
    folder = os.path.join(out, "Meshes", "Skins")
    clear(folder, ".gltf", ("Ball_",))
    os.makedirs(folder, exist_ok=True)
    for k in balls.SKINS:
        mesh = pivots.bake(k, balls.build(k))
        if len(mesh.pos) > MAX_LOOK_VERTICES:
            sys.exit("ball %d: %d vertices, at most %d" % (k, len(mesh.pos), MAX_LOOK_VERTICES))
        gltf.write(os.path.join(folder, "Ball_%d.gltf" % k), mesh, "Ball_%d" % k)
    folder = os.path.join(out, "Meshes", "Backgrounds")
    clear(folder, ".gltf", ("BG_",))
    for k, bg in backgrounds.BACKGROUNDS.items():
        for part, mesh in bg.meshes().items():
            name = "BG_%d_%s" % (k, part)
            gltf.write(os.path.join(folder, name + ".gltf"), mesh, name)


# The shop shows the looks from the front and a little above, as they wait on the track;
# the backgrounds from behind the group, as the camera sees them.
BALL_VIEW = raster.View(yaw=28, pitch=22)
BG_VIEW = raster.View(yaw=205, pitch=30)
PLAIN_CUBE = "#DDE3EA"


def write_icons(out, size):
    folder = os.path.join(out, "Sprites", "Shop")
    clear(folder, ".png", ("Ball_", "BG_"))

    def save(name, rgba):
        raster.write_png(os.path.join(folder, name + ".png"), size, size, rgba)

    cube = geom.rounded_box((0.9, 0.9, 0.9), 0.08, hexrgb(PLAIN_CUBE), steps=4)
    save("Ball_1", raster.render(cube, size, BALL_VIEW, fit=0.8))
    for k in balls.SKINS:
        save("Ball_%d" % k, raster.render(balls.build(k), size, BALL_VIEW))
    sea = hexrgb(backgrounds.SEA)
    plain = raster.render(backgrounds.diorama(None), size, BG_VIEW, fit=1.15, outline=0)
    save("BG_1", raster.over(plain, raster.backdrop(size, hexrgb(backgrounds.PLAIN_SKY), sea)))
    for k, bg in backgrounds.BACKGROUNDS.items():
        pic = raster.render(backgrounds.diorama(bg), size, BG_VIEW, fit=1.15, outline=0)
        save("BG_%d" % k, raster.over(pic, raster.backdrop(size, hexrgb(bg.sky), sea)))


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
