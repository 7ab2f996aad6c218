"""Icons: a small software rasteriser for the coloured meshes, and the PNG writer.

Orthographic, a depth buffer, Gouraud shading (light worked out per vertex from a key light,
a fill and a little specular), drawn at three times the icon size and averaged down for
smooth edges; a dark outline around the silhouette keeps the look readable on any button.
"""
import math
import struct
import zlib

from . import geom

OUTLINE = (0.106, 0.122, 0.227)


def write_png(path, width, height, rgba):
    """rgba: bytes of width * height * 4, top row first."""
    raw = bytearray()
    stride = width * 4
    for y in range(height):
        raw.append(0)
        raw.extend(rgba[y * stride:(y + 1) * stride])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
           chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


class View:
    """A camera looking at the origin from the direction (yaw about Y from +Z, pitch up)."""

    def __init__(self, yaw=28.0, pitch=22.0):
        cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        cp, sp = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))
        self.eye = (sy * cp, sp, cy * cp)
        self.fwd = geom.mul(self.eye, -1.0)
        # Left-handed: right = up x forward.
        self.right = geom.normalize(geom.cross((0.0, 1.0, 0.0), self.fwd))
        self.up = geom.cross(self.fwd, self.right)
        self.light = geom.normalize(geom.add(geom.add(geom.mul(self.right, -0.55),
                                                      geom.mul(self.up, 0.85)),
                                             geom.mul(self.eye, 0.7)))
        self.half = geom.normalize(geom.add(self.light, self.eye))


def _shade(view, n, c):
    d = max(0.0, geom.dot(n, view.light))
    fill = max(0.0, geom.dot(n, geom.mul(view.light, -1.0))) * 0.12
    s = max(0.0, geom.dot(n, view.half)) ** 28 * 0.28
    k = 0.5 + 0.6 * d + fill
    return tuple(min(1.0, x * k + s) for x in c)


def render(mesh, size, view=None, ss=3, fit=0.86, outline=2.6, scale=None):
    """RGBA bytes of the mesh seen by view, fitted into `fit` of the square (or drawn at
    `scale` pixels a unit), centred on its projected bounds."""
    view = view or View()
    w = size * ss
    pts = [(geom.dot(p, view.right), geom.dot(p, view.up), geom.dot(p, view.fwd))
           for p in mesh.pos]
    lit = [_shade(view, n, c) for n, c in zip(mesh.nrm, mesh.col)]
    x0, x1 = min(p[0] for p in pts), max(p[0] for p in pts)
    y0, y1 = min(p[1] for p in pts), max(p[1] for p in pts)
    span = max(x1 - x0, y1 - y0)
    k = (scale * ss) if scale else fit * w / span
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    scr = [((p[0] - cx) * k + w / 2, (cy - p[1]) * k + w / 2, p[2]) for p in pts]

    depth = [math.inf] * (w * w)
    rgb = [None] * (w * w)
    for a, b, c in mesh.tris:
        pa, pb, pc = scr[a], scr[b], scr[c]
        # Right-hand outward normal; seen from the camera a front face turns clockwise on
        # screen (y down), so its signed area is positive here.
        area = (pb[0] - pa[0]) * (pc[1] - pa[1]) - (pb[1] - pa[1]) * (pc[0] - pa[0])
        if area <= 1e-9:
            continue
        ys = max(0, int(math.ceil(min(pa[1], pb[1], pc[1]) - 0.5)))
        ye = min(w - 1, int(math.floor(max(pa[1], pb[1], pc[1]) - 0.5)))
        xs_all = max(0, int(math.ceil(min(pa[0], pb[0], pc[0]) - 0.5)))
        xe_all = min(w - 1, int(math.floor(max(pa[0], pb[0], pc[0]) - 0.5)))
        if ys > ye or xs_all > xe_all:
            continue
        ca, cb, cc = lit[a], lit[b], lit[c]
        inv = 1.0 / area
        # Barycentric weights as linear functions of the pixel centre.
        e = []
        for (p, q) in ((pb, pc), (pc, pa), (pa, pb)):
            ax, ay = q[0] - p[0], q[1] - p[1]
            # w(x, y) = (ax * (y - p.y) - ay * (x - p.x)) / area
            e.append((-ay * inv, ax * inv, (ay * p[0] - ax * p[1]) * inv))
        for y in range(ys, ye + 1):
            py = y + 0.5
            # The span of x where all three weights are >= 0.
            lo, hi = xs_all + 0.5, xe_all + 0.5
            ok = True
            for ex, ey, ec in e:
                base = ey * py + ec
                if abs(ex) < 1e-12:
                    if base < -1e-9:
                        ok = False
                        break
                    continue
                t = -base / ex
                if ex > 0:
                    lo = max(lo, t)
                else:
                    hi = min(hi, t)
            if not ok or lo > hi:
                continue
            xs = max(xs_all, int(math.ceil(lo - 0.5 - 1e-9)))
            xe = min(xe_all, int(math.floor(hi - 0.5 + 1e-9)))
            row = y * w
            for x in range(xs, xe + 1):
                px = x + 0.5
                w0 = e[0][0] * px + e[0][1] * py + e[0][2]
                w1 = e[1][0] * px + e[1][1] * py + e[1][2]
                w2 = 1.0 - w0 - w1
                z = w0 * pa[2] + w1 * pb[2] + w2 * pc[2]
                i = row + x
                if z < depth[i]:
                    depth[i] = z
                    rgb[i] = (w0 * ca[0] + w1 * cb[0] + w2 * cc[0],
                              w0 * ca[1] + w1 * cb[1] + w2 * cc[1],
                              w0 * ca[2] + w1 * cb[2] + w2 * cc[2])
    return _finish(rgb, size, ss, outline)


def _finish(rgb, size, ss, outline):
    """Averages the big picture down and lays the outline under it."""
    w = size * ss
    n = ss * ss
    col = [(0.0, 0.0, 0.0)] * (size * size)
    alpha = [0.0] * (size * size)
    for y in range(size):
        for x in range(size):
            r = g = b = 0.0
            cnt = 0
            for dy in range(ss):
                row = (y * ss + dy) * w + x * ss
                for dx in range(ss):
                    c = rgb[row + dx]
                    if c is not None:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                        cnt += 1
            if cnt:
                i = y * size + x
                col[i] = (r / cnt, g / cnt, b / cnt)
                alpha[i] = cnt / n
    ring = []
    if outline > 0:
        reach = int(math.ceil(outline)) + 1
        for dy in range(-reach, reach + 1):
            for dx in range(-reach, reach + 1):
                d = math.hypot(dx, dy)
                if d <= outline + 1:
                    ring.append((dx, dy, max(0.0, min(1.0, outline + 1 - d))))
    out = bytearray(size * size * 4)
    for y in range(size):
        for x in range(size):
            i = y * size + x
            a = alpha[i]
            o = 0.0
            if ring and a < 1.0:
                for dx, dy, f in ring:
                    xx, yy = x + dx, y + dy
                    if 0 <= xx < size and 0 <= yy < size:
                        v = alpha[yy * size + xx] * f
                        if v > o:
                            o = v
                            if o >= 1.0:
                                break
            c = col[i]
            # The look over the outline, both premultiplied.
            fa = a + o * (1 - a)
            if fa <= 0:
                continue
            r = (c[0] * a + OUTLINE[0] * o * (1 - a)) / fa
            g = (c[1] * a + OUTLINE[1] * o * (1 - a)) / fa
            b = (c[2] * a + OUTLINE[2] * o * (1 - a)) / fa
            j = i * 4
            out[j] = int(min(1.0, r) * 255 + 0.5)
            out[j + 1] = int(min(1.0, g) * 255 + 0.5)
            out[j + 2] = int(min(1.0, b) * 255 + 0.5)
            out[j + 3] = int(min(1.0, fa) * 255 + 0.5)
    return out


def backdrop(size, sky, sea, horizon=0.4, corner=0.16):
    """A rounded square: sky above the horizon (lighter towards it), sea below, as RGBA."""
    out = bytearray(size * size * 4)
    r = corner * size
    for y in range(size):
        t = y / (size - 1)
        if t < horizon:
            col = geom.lerp(sky, geom.lerp(sky, (1.0, 1.0, 1.0), 0.55), t / horizon)
        else:
            col = geom.lerp(sea, geom.mul(sea, 0.7), (t - horizon) / (1 - horizon))
        for x in range(size):
            # Coverage of the rounded corners, smoothed over a pixel.
            dx = max(r - (x + 0.5), (x + 0.5) - (size - r), 0.0)
            dy = max(r - (y + 0.5), (y + 0.5) - (size - r), 0.0)
            a = max(0.0, min(1.0, r - math.hypot(dx, dy) + 0.5))
            i = (y * size + x) * 4
            out[i:i + 4] = bytes([int(col[0] * 255 + 0.5), int(col[1] * 255 + 0.5),
                                  int(col[2] * 255 + 0.5), int(a * 255 + 0.5)])
    return out


def over(fg, bg):
    """fg laid over bg (both RGBA bytes of one size), keeping bg's shape: the picture is
    clipped to the backdrop."""
    out = bytearray(len(bg))
    for i in range(0, len(bg), 4):
        a = fg[i + 3] / 255.0
        for ch in range(3):
            out[i + ch] = int(fg[i + ch] * a + bg[i + ch] * (1 - a) + 0.5)
        out[i + 3] = bg[i + 3]
    return out


def disc_icon(size, color):
    out = bytearray(size * size * 4)
    c = (size - 1) / 2.0
    r = size * 0.42
    for y in range(size):
        for x in range(size):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            a = max(0.0, min(1.0, r - d + 0.5))
            i = (y * size + x) * 4
            out[i:i + 4] = bytes([int(color[0] * 255), int(color[1] * 255),
                                  int(color[2] * 255), int(a * 255)])
    return out
