#!/usr/bin/env python3
"""Draws the game's interface icons into assets/Sprites/*.png.

Every shape is a signed distance field: a pixel's coverage comes from its distance to the
edge, so edges are antialiased at any size without supersampling. Only the standard library
is used (zlib and struct write the PNG files). Run from anywhere:

    python3 tools/make_icons.py [--size 256] [--out assets/Sprites]
    python3 tools/make_icons.py --app-icons app/web/icons   # the browser build's app icons
"""
import argparse
import math
import os
import struct
import zlib

# ---------------------------------------------------------------------------------------
# PNG


def write_png(path, width, height, rgba):
    """rgba: bytes of width * height * 4, top row first."""
    raw = bytearray()
    stride = width * 4
    for y in range(height):
        raw.append(0)  # no filter
        raw.extend(rgba[y * stride:(y + 1) * stride])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# ---------------------------------------------------------------------------------------
# Distance functions, in icon units: the icon spans -1..1 on both axes, y up.


def sd_circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def sd_box(x, y, cx, cy, hw, hh, r=0.0):
    qx = abs(x - cx) - hw + r
    qy = abs(y - cy) - hh + r
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def sd_segment(x, y, ax, ay, bx, by, r):
    px, py = x - ax, y - ay
    dx, dy = bx - ax, by - ay
    h = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - dx * h, py - dy * h) - r


def sd_polygon(x, y, pts):
    d = float("inf")
    inside = False
    n = len(pts)
    j = n - 1
    for i in range(n):
        xi, yi = pts[i]
        xj, yj = pts[j]
        ex, ey = xj - xi, yj - yi
        wx, wy = x - xi, y - yi
        h = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
        d = min(d, math.hypot(wx - ex * h, wy - ey * h))
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return -d if inside else d


def star_points(outer, inner, cx=0.0, cy=0.0, points=5):
    pts = []
    for k in range(points * 2):
        a = math.pi / 2 + k * math.pi / points
        r = outer if k % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def bounds_of(pts, margin):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return (min(xs) - margin, min(ys) - margin, max(xs) + margin, max(ys) + margin)


# ---------------------------------------------------------------------------------------
# Layers: a distance function, a colour (or a function of position giving one) and the
# box outside which the layer cannot cover anything (to skip work).


def hexcolor(s, a=1.0):
    s = s.lstrip("#")
    return (int(s[0:2], 16) / 255, int(s[2:4], 16) / 255, int(s[4:6], 16) / 255, a)


def vertical(top, bottom, y0=-1.0, y1=1.0):
    t0, b0 = hexcolor(top), hexcolor(bottom)

    def paint(x, y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return tuple(b0[i] + (t0[i] - b0[i]) * t for i in range(4))

    return paint


class Layer:
    def __init__(self, sdf, paint, box=(-1.1, -1.1, 1.1, 1.1), grow=0.0):
        self.sdf = sdf
        self.paint = paint if callable(paint) else (lambda x, y, c=paint: c)
        self.box = box
        self.grow = grow  # > 0: an outline this far outside the shape


def render(layers, size, aspect=1.0):
    """`aspect` > 1 widens the image: x then runs from -aspect to aspect, y still -1..1, so
    round corners stay round on a wide button."""
    width = int(round(size * aspect))
    px = 2.0 / size  # one pixel in icon units
    out = bytearray(width * size * 4)
    for row in range(size):
        y = 1.0 - (row + 0.5) * px
        for col in range(width):
            x = -width / size + (col + 0.5) * px
            r = g = b = a = 0.0  # premultiplied
            for layer in layers:
                x0, y0, x1, y1 = layer.box
                if x < x0 - layer.grow or x > x1 + layer.grow or y < y0 - layer.grow or y > y1 + layer.grow:
                    continue
                d = layer.sdf(x, y) - layer.grow
                cover = max(0.0, min(1.0, 0.5 - d / px))
                if cover <= 0.0:
                    continue
                cr, cg, cb, ca = layer.paint(x, y)
                k = cover * ca
                r = cr * k + r * (1 - k)
                g = cg * k + g * (1 - k)
                b = cb * k + b * (1 - k)
                a = k + a * (1 - k)
            i = (row * width + col) * 4
            if a > 0:
                out[i] = int(min(1.0, r / a) * 255 + 0.5)
                out[i + 1] = int(min(1.0, g / a) * 255 + 0.5)
                out[i + 2] = int(min(1.0, b / a) * 255 + 0.5)
                out[i + 3] = int(a * 255 + 0.5)
    return out


# ---------------------------------------------------------------------------------------
# The icons


def rounded_star(outer, inner, round_by, cx=0.0, cy=0.0):
    pts = star_points(outer - round_by, inner - round_by * 0.5, cx, cy)
    return (lambda x, y: sd_polygon(x, y, pts) - round_by), bounds_of(pts, round_by)


def star_full():
    sdf, box = rounded_star(0.86, 0.4, 0.08, 0, -0.05)
    inner, ibox = rounded_star(0.58, 0.27, 0.05, -0.02, 0.0)
    return [
        Layer(sdf, hexcolor("#B35C00"), box, grow=0.07),
        Layer(sdf, vertical("#FFE88A", "#FF9E1B", -0.9, 0.9), box),
        Layer(inner, hexcolor("#FFFFFF", 0.28), ibox),
    ]


def star_empty():
    sdf, box = rounded_star(0.86, 0.4, 0.08, 0, -0.05)
    return [
        Layer(sdf, hexcolor("#3B3E52"), box, grow=0.07),
        Layer(sdf, vertical("#9DA2B8", "#6E7390", -0.9, 0.9), box),
    ]


def gem():
    crown = [(-0.86, 0.22), (-0.46, 0.62), (0.46, 0.62), (0.86, 0.22)]
    whole = crown + [(0.0, -0.82)]
    outline = lambda x, y: sd_polygon(x, y, whole)
    facets = [
        ([(-0.86, 0.22), (-0.46, 0.62), (-0.2, 0.22)], "#7FF0FF"),
        ([(-0.46, 0.62), (0.46, 0.62), (0.2, 0.22), (-0.2, 0.22)], "#C8FBFF"),
        ([(0.46, 0.62), (0.86, 0.22), (0.2, 0.22)], "#4FD3F5"),
        ([(-0.86, 0.22), (-0.2, 0.22), (0.0, -0.82)], "#2BB6EA"),
        ([(-0.2, 0.22), (0.2, 0.22), (0.0, -0.82)], "#62D9FA"),
        ([(0.2, 0.22), (0.86, 0.22), (0.0, -0.82)], "#1390D6"),
    ]
    layers = [Layer(outline, hexcolor("#0B4F8C"), bounds_of(whole, 0), grow=0.07)]
    for pts, colour in facets:
        layers.append(Layer(lambda x, y, p=pts: sd_polygon(x, y, p), hexcolor(colour), bounds_of(pts, 0.01)))
    sparkle = star_points(0.16, 0.04, -0.42, 0.42, 4)
    layers.append(Layer(lambda x, y: sd_polygon(x, y, sparkle), hexcolor("#FFFFFF", 0.9), bounds_of(sparkle, 0)))
    return layers


def chest():
    body = lambda x, y: sd_box(x, y, 0, -0.3, 0.84, 0.46, 0.08)
    lid = lambda x, y: max(sd_box(x, y, 0, 0.3, 0.84, 0.3, 0.1), -(y - 0.02))
    wood = vertical("#C07038", "#7A3F1A", -0.8, 0.6)
    band = hexcolor("#F2C14E")
    layers = [
        Layer(lambda x, y: min(body(x, y), lid(x, y)), hexcolor("#4A2410"), (-0.9, -0.8, 0.9, 0.62), grow=0.07),
        Layer(body, wood, (-0.9, -0.8, 0.9, 0.2)),
        Layer(lid, vertical("#D88546", "#9A5326", 0.0, 0.6), (-0.9, 0.0, 0.9, 0.62)),
        # Metal bands over the wood and the seam between lid and body.
        Layer(lambda x, y: max(min(body(x, y), lid(x, y)), abs(x + 0.52) - 0.09), band, (-0.62, -0.8, -0.42, 0.62)),
        Layer(lambda x, y: max(min(body(x, y), lid(x, y)), abs(x - 0.52) - 0.09), band, (0.42, -0.8, 0.62, 0.62)),
        Layer(lambda x, y: sd_box(x, y, 0, 0.02, 0.86, 0.05), hexcolor("#5C2D12"), (-0.9, -0.05, 0.9, 0.09)),
        Layer(lambda x, y: sd_box(x, y, 0, -0.08, 0.17, 0.2, 0.05), band, (-0.2, -0.3, 0.2, 0.14)),
        Layer(lambda x, y: min(sd_circle(x, y, 0, -0.03, 0.055), sd_box(x, y, 0, -0.13, 0.025, 0.07)),
              hexcolor("#5C2D12"), (-0.07, -0.22, 0.07, 0.04)),
    ]
    return layers


def lock():
    def shackle(x, y):
        ring = abs(sd_circle(x, y, 0, 0.22, 0.42)) - 0.11
        return max(ring, -(y - 0.1)) if y > 0.1 else min(
            sd_box(x, y, -0.42, 0.0, 0.11, 0.16), sd_box(x, y, 0.42, 0.0, 0.11, 0.16))

    body = lambda x, y: sd_box(x, y, 0, -0.38, 0.7, 0.52, 0.14)
    keyhole = lambda x, y: min(sd_circle(x, y, 0, -0.28, 0.13), sd_polygon(x, y, [(-0.07, -0.3), (0.07, -0.3), (0.11, -0.62), (-0.11, -0.62)]))
    return [
        Layer(lambda x, y: min(shackle(x, y), body(x, y)), hexcolor("#3A3A46"), (-0.75, -0.92, 0.75, 0.78), grow=0.07),
        Layer(shackle, vertical("#E4E6EE", "#9A9FB0", 0.0, 0.76), (-0.55, -0.2, 0.55, 0.78)),
        Layer(body, vertical("#FFD56A", "#E09A1C", -0.9, 0.14), (-0.72, -0.92, 0.72, 0.16)),
        Layer(keyhole, hexcolor("#6A3F00"), (-0.15, -0.65, 0.15, -0.13)),
    ]


def arrow(direction):
    shaft = [(-0.78, 0.2), (0.05, 0.2), (0.05, 0.48), (0.78, 0.0), (0.05, -0.48), (0.05, -0.2), (-0.78, -0.2)]
    rot = {"right": 0, "up": 90, "left": 180, "down": 270}[direction]
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    pts = [(x * c - y * s, x * s + y * c) for x, y in shaft]
    sdf = lambda x, y: sd_polygon(x, y, pts) - 0.06
    box = bounds_of(pts, 0.08)
    return [
        Layer(sdf, hexcolor("#2B2D3A", 0.55), box, grow=0.06),
        Layer(sdf, hexcolor("#FFFFFF"), box),
    ]


def finger():
    # A hand pointing up with the index finger, as a tap hint.
    index = lambda x, y: sd_segment(x, y, -0.12, 0.7, -0.12, -0.05, 0.15)
    palm = lambda x, y: sd_box(x, y, 0.1, -0.42, 0.36, 0.36, 0.2)
    knuckles = lambda x, y: min(sd_segment(x, y, 0.18, 0.08, 0.18, -0.2, 0.13),
                                sd_segment(x, y, 0.4, 0.0, 0.4, -0.25, 0.12))
    thumb = lambda x, y: sd_segment(x, y, -0.5, -0.05, -0.2, -0.4, 0.13)
    hand = lambda x, y: min(index(x, y), palm(x, y), knuckles(x, y), thumb(x, y))
    skin = vertical("#FFE1C4", "#F5B98E", -0.85, 0.85)
    return [
        Layer(hand, hexcolor("#5A3A2A"), (-0.7, -0.85, 0.6, 0.9), grow=0.07),
        Layer(hand, skin, (-0.7, -0.85, 0.6, 0.9)),
        Layer(lambda x, y: sd_box(x, y, -0.12, 0.58, 0.07, 0.06, 0.05), hexcolor("#FFFFFF", 0.7), (-0.2, 0.5, 0.0, 0.66)),
        # Lines between the curled fingers.
        Layer(lambda x, y: max(palm(x, y) + 0.02, abs(x - 0.29) - 0.012, -(y + 0.05) - 0.25),
              hexcolor("#C98A64"), (0.26, -0.35, 0.32, 0.1)),
    ]


def check():
    pts = [(-0.7, 0.05), (-0.2, -0.45), (0.72, 0.5)]
    sdf = lambda x, y: min(sd_segment(x, y, *pts[0], *pts[1], 0.13), sd_segment(x, y, *pts[1], *pts[2], 0.13))
    return [Layer(sdf, hexcolor("#FFFFFF"), (-0.9, -0.65, 0.9, 0.7))]


def circle():
    return [Layer(lambda x, y: sd_circle(x, y, 0, 0, 0.96), hexcolor("#FFFFFF"))]


ICONS = {
    "Star": star_full,
    "StarEmpty": star_empty,
    "Gem": gem,
    "Chest": chest,
    "Lock": lock,
    "ArrowRight": lambda: arrow("right"),
    "ArrowLeft": lambda: arrow("left"),
    "ArrowUp": lambda: arrow("up"),
    "ArrowDown": lambda: arrow("down"),
    "Finger": finger,
    "Check": check,
    "Circle": circle,
}


# ---------------------------------------------------------------------------------------
# The reward panel's pictures: a soft glow and rays behind the offer, the chest in two parts
# (so its clip can pop the lid) and a pile of gems.


def moved(layers, scale, ox, oy, cut=None):
    """`layers` drawn at `scale` around (ox, oy); `cut` (a distance function) keeps only
    the part where it is negative."""
    out = []
    for layer in layers:
        sdf = (lambda x, y, f=layer.sdf: f((x - ox) / scale, (y - oy) / scale) * scale)
        if cut is not None:
            sdf = (lambda x, y, f=sdf: max(f(x, y), cut(x, y)))
        paint = (lambda x, y, f=layer.paint: f((x - ox) / scale, (y - oy) / scale))
        x0, y0, x1, y1 = layer.box
        box = (x0 * scale + ox, y0 * scale + oy, x1 * scale + ox, y1 * scale + oy)
        out.append(Layer(sdf, paint, box, grow=layer.grow * scale))
    return out


def glow():
    def paint(x, y):
        r = min(1.0, math.hypot(x, y))
        return (1.0, 1.0, 1.0, (1.0 - r) ** 1.8)
    return [Layer(lambda x, y: sd_circle(x, y, 0, 0, 1.0), paint)]


def rays(count=12, half_width=0.11):
    step = 2 * math.pi / count

    def sdf(x, y):
        r = math.hypot(x, y)
        a = math.atan2(y, x) % step - step / 2
        # A wedge that widens outwards, cut at the rim.
        return max(r * math.sin(abs(a)) - r * half_width, r - 0.98)

    def paint(x, y):
        r = min(1.0, math.hypot(x, y))
        return (1.0, 1.0, 1.0, 0.9 * (1.0 - r) ** 0.8)

    return [Layer(sdf, paint)]


def chest_lid():
    return moved(chest(), 1.0, 0, 0, cut=lambda x, y: 0.02 - y)


def chest_body():
    return moved(chest(), 1.0, 0, 0, cut=lambda x, y: y - 0.02)


def gem_pile():
    return (moved(gem(), 0.5, -0.45, -0.45) + moved(gem(), 0.5, 0.45, -0.45)
            + moved(gem(), 0.58, 0.0, 0.22))


ICONS.update({
    "Glow": glow,
    "Rays": rays,
    "ChestLid": chest_lid,
    "ChestBody": chest_body,
    "GemPile": gem_pile,
})
# The skin shop: item cards (for sale, owned, selected), the selected badge, tabs, the popup
# window, the banner, and the round buttons. Cards and panels are drawn at their on-screen
# proportions (ASPECT below) so their corners stay round; white parts are tinted in the scene.

WIDE = (-10.0, -1.1, 10.0, 1.1)


def card(top, bottom, rim, shine=0.3, rim_width=0.06, aspect=0.88):
    """A rounded card with a darker rim, a soft lip at the bottom (it reads as a raised
    button) and a gloss band over its upper half."""
    hw = aspect - 0.04
    body = lambda x, y: sd_box(x, y, 0, 0.02, hw - rim_width, 0.92 - rim_width, 0.2)
    return [
        Layer(lambda x, y: sd_box(x, y, 0, -0.04, hw, 0.94, 0.24), hexcolor("#000000", 0.22), WIDE),
        Layer(lambda x, y: sd_box(x, y, 0, 0.02, hw, 0.94, 0.24), hexcolor(rim), WIDE),
        Layer(body, vertical(top, bottom, -0.9, 0.9), WIDE),
        Layer(lambda x, y: max(body(x, y), -(y - 0.3)), hexcolor("#FFFFFF", shine), WIDE),
    ]


def card_buy():
    return card("#FFFFFF", "#DCE3F5", "#8C9BC9", shine=0.35)


def card_owned():
    return card("#E9FFE3", "#9BE58A", "#3E9E3A", shine=0.3)


def card_selected():
    layers = card("#FFF4B8", "#FFB938", "#E06A00", shine=0.3, rim_width=0.1)
    # A bright inner ring: the chosen one glows.
    layers.append(Layer(lambda x, y: abs(sd_box(x, y, 0, 0.02, 0.74, 0.8, 0.14)) - 0.015,
                        hexcolor("#FFFFFF", 0.8), WIDE))
    return layers


def badge():
    mark = [(-0.42, 0.02), (-0.12, -0.3), (0.44, 0.32)]
    tick = lambda x, y: min(sd_segment(x, y, *mark[0], *mark[1], 0.11),
                            sd_segment(x, y, *mark[1], *mark[2], 0.11))
    return [
        Layer(lambda x, y: sd_circle(x, y, 0, -0.04, 0.9), hexcolor("#000000", 0.25)),
        Layer(lambda x, y: sd_circle(x, y, 0, 0, 0.9), hexcolor("#FFFFFF")),
        Layer(lambda x, y: sd_circle(x, y, 0, 0, 0.76), vertical("#5EE06A", "#1FA347", -0.8, 0.8)),
        Layer(tick, hexcolor("#FFFFFF"), (-0.6, -0.5, 0.6, 0.5)),
    ]


def pill(top, bottom, rim, aspect, gloss=0.25):
    hw = aspect - 0.05
    inner = lambda x, y: sd_box(x, y, 0, 0.03, hw - 0.07, 0.8, 0.72)
    return [
        Layer(lambda x, y: sd_box(x, y, 0, -0.06, hw, 0.88, 0.8), hexcolor("#000000", 0.25), WIDE),
        Layer(lambda x, y: sd_box(x, y, 0, 0.03, hw, 0.88, 0.8), hexcolor(rim), WIDE),
        Layer(inner, vertical(top, bottom, -0.8, 0.8), WIDE),
        Layer(lambda x, y: max(inner(x, y), -(y - 0.25)), hexcolor("#FFFFFF", gloss), WIDE),
    ]


def tab_on():
    return pill("#FFFFFF", "#E3E8F5", "#9AA6CF", ASPECT["Shop/TabOn"])


def tab_off():
    return pill("#5D6BB0", "#3D4888", "#262E63", ASPECT["Shop/TabOff"], gloss=0.12)


def button_white():
    """A raised button in white and pale grey, tinted by the image colour."""
    return pill("#FFFFFF", "#C9CED8", "#8A8F9C", ASPECT["Shop/Button"], gloss=0.3)


def window(name="Shop/Window"):
    aspect = ASPECT[name]
    hw = aspect - 0.04
    body = lambda x, y: sd_box(x, y, 0, 0, hw - 0.05, 0.9, 0.14)
    return [
        Layer(lambda x, y: sd_box(x, y, 0, -0.04, hw, 0.96, 0.18), hexcolor("#000000", 0.3), WIDE),
        Layer(lambda x, y: sd_box(x, y, 0, 0, hw, 0.95, 0.18), hexcolor("#3B4A9C"), WIDE),
        Layer(body, vertical("#FFFFFF", "#E4E9F7", -0.9, 0.9), WIDE),
        # The header band the icon sits on.
        Layer(lambda x, y: max(body(x, y), -(y - 0.35)), vertical("#8FD6FF", "#5AA8F5", 0.35, 0.9), WIDE),
    ]


def banner():
    aspect = ASPECT["Shop/Banner"]
    hw = aspect - 0.35
    ribbon = lambda x, y: sd_box(x, y, 0, 0, hw, 0.62, 0.16)
    # Folded ends behind the ribbon, and a notch cut into each.
    def tails(x, y):
        ax = abs(x)
        tail = sd_box(ax, y, hw + 0.05, -0.18, 0.3, 0.45, 0.06)
        notch = sd_polygon(ax, y, [(hw + 0.38, 0.4), (hw + 0.12, -0.18), (hw + 0.38, -0.76)])
        return max(tail, -notch)
    return [
        Layer(tails, hexcolor("#B3261E"), WIDE),
        Layer(lambda x, y: sd_box(x, y, 0, -0.06, hw, 0.62, 0.16), hexcolor("#000000", 0.25), WIDE),
        Layer(ribbon, vertical("#FF6B5E", "#E0302A", -0.6, 0.6), WIDE),
        Layer(lambda x, y: abs(ribbon(x, y) + 0.09) - 0.02, hexcolor("#FFE08A", 0.9), WIDE),
    ]


def close():
    cross = lambda x, y: min(sd_segment(x, y, -0.34, -0.34, 0.34, 0.34, 0.12),
                             sd_segment(x, y, -0.34, 0.34, 0.34, -0.34, 0.12))
    return [
        Layer(lambda x, y: sd_circle(x, y, 0, -0.05, 0.9), hexcolor("#000000", 0.25)),
        Layer(lambda x, y: sd_circle(x, y, 0, 0, 0.9), hexcolor("#FFFFFF")),
        Layer(lambda x, y: sd_circle(x, y, 0, 0, 0.76), vertical("#FF7A6B", "#D92B2B", -0.8, 0.8)),
        Layer(cross, hexcolor("#FFFFFF"), (-0.6, -0.6, 0.6, 0.6)),
    ]


def video():
    """A film screen with a play mark: the random ball is paid with a video."""
    screen = lambda x, y: sd_box(x, y, 0, 0, 0.86, 0.66, 0.2)
    play = [(-0.22, 0.34), (-0.22, -0.34), (0.36, 0.0)]
    return [
        Layer(screen, hexcolor("#FFFFFF"), (-0.95, -0.75, 0.95, 0.75)),
        Layer(lambda x, y: sd_polygon(x, y, play) - 0.04, hexcolor("#2FAE55"), (-0.35, -0.45, 0.45, 0.45)),
    ]


def round_button(top, bottom, mark, mark_box):
    """A round button face (shadow, white rim, coloured disc) with a white mark on it."""
    return [
        Layer(lambda x, y: sd_circle(x, y, 0, -0.05, 0.9), hexcolor("#000000", 0.25)),
        Layer(lambda x, y: sd_circle(x, y, 0, 0, 0.9), hexcolor("#FFFFFF")),
        Layer(lambda x, y: sd_circle(x, y, 0, 0, 0.78), vertical(top, bottom, -0.8, 0.8)),
        Layer(mark, hexcolor("#FFFFFF"), mark_box),
    ]


def home():
    """The way back to the main menu: a house."""
    roof = [(-0.5, 0.02), (0.0, 0.48), (0.5, 0.02)]
    walls = lambda x, y: sd_box(x, y, 0, -0.2, 0.32, 0.24, 0.04)
    door = lambda x, y: sd_box(x, y, 0, -0.3, 0.09, 0.15, 0.03)
    house = lambda x, y: max(min(sd_polygon(x, y, roof) - 0.05, walls(x, y)), -door(x, y))
    return round_button("#6FC3FF", "#2A6FE0", house, (-0.6, -0.5, 0.6, 0.6))


def gear():
    """The settings: a cog with eight teeth."""
    def cog(x, y):
        r = math.hypot(x, y)
        a = math.atan2(y, x)
        teeth = 0.08 * max(-1.0, min(1.0, 3.0 * math.cos(8 * a)))
        ring = r - (0.4 + teeth)
        return max(ring, -(r - 0.16))
    return round_button("#B7BDD1", "#5D647D", cog, (-0.55, -0.55, 0.55, 0.55))


ICONS.update({"Home": home, "Gear": gear})


ASPECT = {
    "Shop/CardBuy": 0.88,
    "Shop/CardOwned": 0.88,
    "Shop/CardSelected": 0.88,
    "Shop/TabOn": 3.5,
    "Shop/TabOff": 3.5,
    "Shop/Button": 2.6,
    "Shop/Window": 0.95,
    "Shop/Message": 1.34,
    "Shop/Banner": 3.2,
}

SHOP_ICONS = {
    "Shop/CardBuy": card_buy,
    "Shop/CardOwned": card_owned,
    "Shop/CardSelected": card_selected,
    "Shop/Badge": badge,
    "Shop/TabOn": tab_on,
    "Shop/TabOff": tab_off,
    "Shop/Button": button_white,
    "Shop/Window": window,
    "Shop/Message": lambda: window("Shop/Message"),
    "Shop/Banner": banner,
    "Shop/Close": close,
    "Shop/Video": video,
}
ICONS.update(SHOP_ICONS)


# ---------------------------------------------------------------------------------------
# The interface's one button style: a white face (tinted by the image colour) on a darker
# lip, over a soft shadow; round ends (corner radius 40 % of the height), a gloss band.


def lipped_pill(aspect):
    hw = aspect - 0.06
    r = 0.8  # of the face's half height 0.8: round ends
    face = lambda x, y: sd_box(x, y, 0, 0.12, hw, 0.8, r)
    return [
        # A soft shadow under it all, then the lip: the face's own shape, lower and darker.
        Layer(lambda x, y: sd_box(x, y, 0, -0.1, hw, 0.8, r) - 0.08, hexcolor("#000000", 0.16), WIDE),
        Layer(lambda x, y: sd_box(x, y, 0, -0.06, hw, 0.8, r), hexcolor("#6B7080"), WIDE),
        Layer(face, vertical("#FFFFFF", "#D5D9E2", -0.68, 0.92), WIDE),
        Layer(lambda x, y: max(sd_box(x, y, 0, 0.12, hw - 0.1, 0.7, r - 0.1), -(y - 0.45)),
              hexcolor("#FFFFFF", 0.35), WIDE),
    ]


def next_mark():
    """Go on: a fat arrow, white, to be tinted."""
    arrow = [(-0.7, 0.22), (0.05, 0.22), (0.05, 0.62), (0.75, 0.0), (0.05, -0.62),
             (0.05, -0.22), (-0.7, -0.22)]
    return [Layer(lambda x, y: sd_polygon(x, y, arrow) - 0.06, hexcolor("#FFFFFF"))]


def retry_mark():
    """Again: three quarters of a ring with an arrow head at its end, white."""
    def arc(x, y):
        rr = math.hypot(x, y)
        a = math.atan2(y, x)
        ring = abs(rr - 0.52) - 0.13
        # Open between 15 and 90 degrees: the gap at the top right.
        gap = math.radians(15) < a < math.radians(90)
        return ring if not gap else max(ring, 0.08)
    head = [(-0.08, 0.88), (-0.08, 0.16), (0.36, 0.52)]
    return [Layer(lambda x, y: min(arc(x, y), sd_polygon(x, y, head) - 0.03), hexcolor("#FFFFFF"))]


def retry_round():
    """Retry as a round picture button, like home and settings."""
    marks = retry_mark()[0].sdf
    return round_button("#FFB25A", "#F06A14", lambda x, y: marks(x / 0.62, y / 0.62) * 0.62,
                        (-0.62, -0.62, 0.62, 0.62))


def ring():
    """The revive timer's ring, white: filled radially, it empties as time runs out."""
    return [Layer(lambda x, y: abs(math.hypot(x, y) - 0.82) - 0.12, hexcolor("#FFFFFF"))]


def ring_back():
    """What the timer ring runs on: a dark disc with a pale track."""
    return [
        Layer(lambda x, y: sd_circle(x, y, 0, -0.03, 0.98), hexcolor("#000000", 0.25)),
        Layer(lambda x, y: sd_circle(x, y, 0, 0, 0.96), hexcolor("#1E2440", 0.92)),
        Layer(lambda x, y: abs(math.hypot(x, y) - 0.82) - 0.12, hexcolor("#FFFFFF", 0.18)),
    ]


ASPECT["UI/Pill"] = 3.6
ICONS.update({
    "UI/Pill": lambda: lipped_pill(ASPECT["UI/Pill"]),
    "UI/Next": next_mark,
    "UI/Retry": retry_mark,
    "UI/RetryRound": retry_round,
    "UI/Ring": ring,
    "UI/RingBack": ring_back,
})


# The game's own icon for the browser build's home screen: a track running up to the finish
# hole, a ball about to drop in and the bright group of cubes rolling after it.


def sd_ellipse(x, y, cx, cy, rx, ry):
    # Close enough to the true distance for the antialiased edge of a flat ellipse.
    return (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * min(rx, ry)


def cube(cx, cy, half):
    face = lambda x, y: sd_box(x, y, cx, cy, half, half, half * 0.3)
    box = (cx - half - 0.05, cy - half - 0.1, cx + half + 0.05, cy + half + 0.05)
    return [
        Layer(lambda x, y: sd_box(x, y, cx, cy - half * 0.28, half, half, half * 0.3),
              hexcolor("#C2410C"), box),
        Layer(face, vertical("#FFE38A", "#FFA928", cy - half, cy + half), box),
        Layer(lambda x, y: max(face(x, y), -(y - cy - half * 0.35)), hexcolor("#FFFFFF", 0.35), box),
    ]


def app_art():
    track = [(-0.98, -1.3), (0.98, -1.3), (0.5, 0.42), (-0.5, 0.42)]
    reach = (-1.4, -1.4, 1.4, 1.4)  # the track runs off the bottom edge, however it is scaled
    layers = [
        # The track, in the deep tone of the floors, with a lighter edge line either side.
        Layer(lambda x, y: sd_polygon(x, y, track), vertical("#4B59B8", "#1F2660", -1.0, 0.42), reach),
        Layer(lambda x, y: abs(sd_polygon(x, y, track)) - 0.025, hexcolor("#8FA2FF", 0.8), reach),
        # The finish hole: a light rim round a dark opening with depth.
        Layer(lambda x, y: sd_ellipse(x, y, 0, 0.16, 0.46, 0.17), hexcolor("#E4E9F7")),
        Layer(lambda x, y: sd_ellipse(x, y, 0, 0.15, 0.39, 0.13), vertical("#04060D", "#1B2140", 0.02, 0.28)),
        # A ball dropping in (what is below the hole's middle shows only inside it), its
        # highlight, and the near half of the rim in front of it.
        Layer(lambda x, y: max(sd_circle(x, y, 0.08, 0.19, 0.12),
                               min(sd_ellipse(x, y, 0, 0.15, 0.39, 0.13), 0.15 - y)),
              vertical("#FF8A7A", "#E0302A", 0.07, 0.31), (-0.1, 0.0, 0.3, 0.35)),
        Layer(lambda x, y: sd_circle(x, y, 0.04, 0.245, 0.035), hexcolor("#FFFFFF", 0.8),
              (-0.05, 0.15, 0.15, 0.33)),
        Layer(lambda x, y: max(sd_ellipse(x, y, 0, 0.16, 0.46, 0.17),
                               -sd_ellipse(x, y, 0, 0.15, 0.39, 0.13), y - 0.15),
              hexcolor("#E4E9F7")),
    ]
    for cx, cy, half in ((-0.17, -0.18, 0.13), (0.17, -0.18, 0.13),
                         (-0.34, -0.55, 0.16), (0.0, -0.55, 0.16), (0.34, -0.55, 0.16)):
        layers += cube(cx, cy, half)
    return layers


def app_icon(full_bleed):
    """`full_bleed`: the sky fills the square and the art keeps to the middle 80 % (a mask of
    any shape keeps it whole: a maskable or a home-screen icon the system rounds itself);
    otherwise a rounded square of its own."""
    sky = vertical("#8FD6FF", "#3B6FD8", -1.0, 1.0)
    if full_bleed:
        back = Layer(lambda x, y: sd_box(x, y, 0, 0, 1.2, 1.2), sky)
        return [back] + moved(app_art(), 0.8, 0, 0.02)
    shape = lambda x, y: sd_box(x, y, 0, 0, 0.96, 0.96, 0.34)
    art = [Layer(shape, sky)]
    for layer in app_art():
        art.append(Layer(lambda x, y, f=layer.sdf: max(f(x, y), shape(x, y)), layer.paint, layer.box))
    return art


# name, size, full bleed
APP_ICONS = [("icon-192", 192, False), ("icon-512", 512, False), ("maskable-512", 512, True),
             ("apple-touch-icon", 180, True)]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--size", type=int, default=256)
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "Sprites"))
    parser.add_argument("--app-icons", metavar="DIR",
                        help="draw the browser build's home-screen icons into DIR instead")
    parser.add_argument("names", nargs="*", help="icons to draw (all when none)")
    args = parser.parse_args()
    if args.app_icons:
        os.makedirs(args.app_icons, exist_ok=True)
        for name, size, full_bleed in APP_ICONS:
            path = os.path.join(args.app_icons, name + ".png")
            write_png(path, size, size, render(app_icon(full_bleed), size))
            print("wrote", os.path.normpath(path))
        return
    os.makedirs(args.out, exist_ok=True)
    for name in args.names or ICONS:
        aspect = ASPECT.get(name, 1.0)
        pixels = render(ICONS[name](), args.size, aspect)
        path = os.path.join(args.out, name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_png(path, int(round(args.size * aspect)), args.size, pixels)
        print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    main()
