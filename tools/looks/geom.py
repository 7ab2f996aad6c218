"""Vectors, the engine's rotations and a coloured triangle mesh with its primitives.

Frame: the game's own (x right, y up, z forward, left-handed). Triangles are kept here with
their outward side on (b - a) x (c - a) by the ordinary cross product; the glTF writer turns
them into the engine's winding. Every primitive takes a colour (r, g, b) or a function of
the outward direction of a face giving one, so patterns (stripes, spots, faces) follow the
triangles and stay crisp: a vertex is shared only by corners of the same colour.
"""
import math

# ---------------------------------------------------------------------------------------
# Vectors: plain tuples.


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def normalize(a):
    n = length(a)
    return (0.0, 1.0, 0.0) if n < 1e-12 else (a[0] / n, a[1] / n, a[2] / n)


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def hexrgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


# ---------------------------------------------------------------------------------------
# 3 x 3 matrices as tuples of rows.

IDENTITY = ((1.0, 0.0, 0.0), (0.0, 1.0, 0.0), (0.0, 0.0, 1.0))


def mat_mul(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3))
                 for i in range(3))


def mat_vec(m, v):
    return (dot(m[0], v), dot(m[1], v), dot(m[2], v))


def transpose(m):
    return tuple(tuple(m[j][i] for j in range(3)) for i in range(3))


def det(m):
    return dot(m[0], cross(m[1], m[2]))


def inverse(m):
    d = det(m)
    c0, c1, c2 = cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])
    return transpose((mul(c0, 1 / d), mul(c1, 1 / d), mul(c2, 1 / d)))


def rot_x(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((1.0, 0.0, 0.0), (0.0, c, -s), (0.0, s, c))


def rot_y(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((c, 0.0, s), (0.0, 1.0, 0.0), (-s, 0.0, c))


def rot_z(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((c, -s, 0.0), (s, c, 0.0), (0.0, 0.0, 1.0))


def euler(x, y, z):
    """The engine's Euler rotation in degrees: about Z first, then X, then Y. The same
    numbers as its quaternion (q = qY * qX * qZ applied as q v q^-1), so (35, 0, 0) tips
    +Z down."""
    return mat_mul(rot_y(y), mat_mul(rot_x(x), rot_z(z)))


def scale_m(s):
    if not isinstance(s, (tuple, list)):
        s = (s, s, s)
    return ((s[0], 0.0, 0.0), (0.0, s[1], 0.0), (0.0, 0.0, s[2]))


# ---------------------------------------------------------------------------------------
# The mesh.


def _key(p, n, c):
    return (round(p[0], 4), round(p[1], 4), round(p[2], 4), round(n[0], 3), round(n[1], 3),
            round(n[2], 3), round(c[0], 3), round(c[1], 3), round(c[2], 3))


class Mesh:
    def __init__(self):
        self.pos = []
        self.nrm = []
        self.col = []
        self.tris = []
        self._index = {}

    def vertex(self, p, n, c):
        k = _key(p, n, c)
        i = self._index.get(k)
        if i is None:
            i = len(self.pos)
            self._index[k] = i
            self.pos.append(tuple(k[0:3]))
            self.nrm.append(tuple(k[3:6]))
            self.col.append(tuple(k[6:9]))
        return i

    def tri(self, corners, color):
        """corners: three (position, normal) pairs, outward by the right-hand rule."""
        idx = tuple(self.vertex(p, n, color) for p, n in corners)
        if idx[0] != idx[1] and idx[1] != idx[2] and idx[0] != idx[2]:
            self.tris.append(idx)

    def extend(self, other):
        for tri in other.tris:
            idx = tuple(self.vertex(other.pos[i], other.nrm[i], other.col[i]) for i in tri)
            if len(set(idx)) == 3:
                self.tris.append(idx)
        return self

    def transformed(self, m=IDENTITY, t=(0.0, 0.0, 0.0)):
        """A copy with every point p moved to m p + t (normals by m's inverse transpose)."""
        nm = transpose(inverse(m))
        flip = det(m) < 0
        out = Mesh()
        for tri in self.tris:
            order = (tri[0], tri[2], tri[1]) if flip else tri
            idx = tuple(out.vertex(add(mat_vec(m, self.pos[i]), t),
                                   normalize(mat_vec(nm, self.nrm[i])), self.col[i])
                        for i in order)
            if len(set(idx)) == 3:
                out.tris.append(idx)
        return out

    def recolored(self, fn):
        """A copy whose colours are fn(position, colour) per vertex."""
        out = Mesh()
        for tri in self.tris:
            idx = tuple(out.vertex(self.pos[i], self.nrm[i], fn(self.pos[i], self.col[i]))
                        for i in tri)
            out.tris.append(idx)
        return out

    def bounds(self):
        lo = tuple(min(p[i] for p in self.pos) for i in range(3))
        hi = tuple(max(p[i] for p in self.pos) for i in range(3))
        return lo, hi


def merge(*meshes):
    out = Mesh()
    for m in meshes:
        out.extend(m)
    return out


def place(mesh, t=(0.0, 0.0, 0.0), r=(0.0, 0.0, 0.0), s=1.0):
    """The mesh scaled by s, rotated by the engine Euler angles r, then moved to t."""
    return mesh.transformed(mat_mul(euler(*r), scale_m(s)), t)


# ---------------------------------------------------------------------------------------
# Primitives, centred on the origin, about the Y axis where they have one.


def _paint(color, direction):
    return color(direction) if callable(color) else color


def _quad_grid(mesh, point, normal, nu, nv, color, flat=False, u_wrap=False):
    """A surface given by point(u, v) and normal(u, v) over [0, 1]^2, split nu x nv, each
    cell coloured from the outward direction at its centre."""
    for i in range(nu):
        for j in range(nv):
            u0, u1 = i / nu, (i + 1) / nu
            v0, v1 = j / nv, (j + 1) / nv
            cs = [(u0, v0), (u1, v0), (u1, v1), (u0, v1)]
            ps = [point(u, v) for u, v in cs]
            ns = [normal(u, v) for u, v in cs]
            c = _paint(color, normal((u0 + u1) / 2, (v0 + v1) / 2))
            for a, b, d in ((0, 1, 2), (0, 2, 3)):
                if flat:
                    fn = normalize(cross(sub(ps[b], ps[a]), sub(ps[d], ps[a])))
                    # Outward like the smooth normals, whichever way the cell turns.
                    if dot(fn, add(add(ns[a], ns[b]), ns[d])) < 0:
                        fn = mul(fn, -1.0)
                    mesh.tri([(ps[a], fn), (ps[b], fn), (ps[d], fn)], c)
                else:
                    mesh.tri([(ps[a], ns[a]), (ps[b], ns[b]), (ps[d], ns[d])], c)
    return mesh


def sphere(radius=0.5, color=(1, 1, 1), segs=16, rings=10, flat=False):
    """A UV sphere; radius a number or (rx, ry, rz)."""
    r = radius if isinstance(radius, (tuple, list)) else (radius, radius, radius)

    def unit(u, v):
        th, ph = u * 2 * math.pi, v * math.pi
        # v = 0 at the top; u turns from +Z towards +X.
        return (math.sin(ph) * math.sin(th), math.cos(ph), math.sin(ph) * math.cos(th))

    def point(u, v):
        d = unit(u, v)
        return (d[0] * r[0], d[1] * r[1], d[2] * r[2])

    def normal(u, v):
        d = unit(u, v)
        return normalize((d[0] / r[0], d[1] / r[1], d[2] / r[2]))

    m = Mesh()
    _quad_grid(m, point, normal, segs, rings, color, flat)
    return _outward(m)


def _outward(m, centre=(0.0, 0.0, 0.0)):
    """Turns every triangle so that its winding agrees with its vertex normals."""
    out = Mesh()
    for a, b, c in m.tris:
        pa, pb, pc = m.pos[a], m.pos[b], m.pos[c]
        fn = cross(sub(pb, pa), sub(pc, pa))
        avg = add(add(m.nrm[a], m.nrm[b]), m.nrm[c])
        order = (a, b, c) if dot(fn, avg) >= 0 else (a, c, b)
        idx = tuple(out.vertex(m.pos[i], m.nrm[i], m.col[i]) for i in order)
        if len(set(idx)) == 3:
            out.tris.append(idx)
    return out


def icosphere(radius=0.5, color=(1, 1, 1), subdiv=2, flat=False, refine=0):
    t = (1 + math.sqrt(5)) / 2
    vs = [normalize(v) for v in [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0),
                                 (0, -1, t), (0, 1, t), (0, -1, -t), (0, 1, -t),
                                 (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]]
    fs = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4),
          (11, 10, 2), (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8),
          (3, 8, 9), (4, 9, 5), (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
    for _ in range(subdiv):
        cache = {}

        def mid(a, b):
            k = (min(a, b), max(a, b))
            if k not in cache:
                cache[k] = len(vs)
                vs.append(normalize(mul(add(vs[a], vs[b]), 0.5)))
            return cache[k]

        nf = []
        for a, b, c in fs:
            ab, bc, ca = mid(a, b), mid(b, c), mid(c, a)
            nf += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]
        fs = nf
    m = Mesh()

    # Where a pattern's edge crosses a face the face is cut along it (the crossing found on
    # each edge by bisection), so edges run smooth however coarse the sphere; a face whose
    # corners disagree three ways, or whose middle hides a thin line, is split first. The
    # pieces stay flat in the face's plane, so no crack opens against a neighbour.
    def col_at(v):
        return _paint(color, normalize(v))

    def crossing(p, q, _):
        # The same point whichever face asks, so the two faces of an edge meet exactly.
        if p > q:
            p, q = q, p
        cp = col_at(p)
        lo, hi = 0.0, 1.0
        for _ in range(10):
            mid = (lo + hi) / 2
            if col_at(lerp(p, q, mid)) == cp:
                lo = mid
            else:
                hi = mid
        return lerp(p, q, (lo + hi) / 2)

    def put(tri, col):
        if flat:
            d = normalize(add(add(tri[0], tri[1]), tri[2]))
            m.tri([(mul(v, radius), d) for v in tri], col)
        else:
            m.tri([(mul(v, radius), normalize(v)) for v in tri], col)

    def emit(a, b, cc, depth):
        if not callable(color):
            put((a, b, cc), color)
            return
        cols = [col_at(a), col_at(b), col_at(cc)]
        mids = [col_at(mul(add(add(a, b), cc), 1 / 3))]
        mids += [col_at(add(add(mul(a, i / 4), mul(b, j / 4)), mul(cc, (4 - i - j) / 4)))
                 for i in range(5) for j in range(5 - i)]
        kinds = set(cols)
        hidden = any(x not in kinds for x in mids)
        # An edge whose ends agree but whose inside does not: a band crosses it.
        for p, q, cp, cq in ((a, b, cols[0], cols[1]), (b, cc, cols[1], cols[2]),
                             (cc, a, cols[2], cols[0])):
            if cp == cq and any(col_at(lerp(p, q, t)) != cp for t in (0.25, 0.5, 0.75)):
                hidden = True
        if depth > 0 and (len(kinds) == 3 or hidden):
            ab, bc, ca = (mul(add(a, b), 0.5), mul(add(b, cc), 0.5), mul(add(cc, a), 0.5))
            for t in ((a, ab, ca), (b, bc, ab), (cc, ca, bc), (ab, bc, ca)):
                emit(*t, depth - 1)
            return
        if len(kinds) == 1 or len(kinds) == 3:
            put((a, b, cc), mids[0])
            return
        pts = [a, b, cc]
        odd = next(i for i in range(3) if cols[i] != cols[(i + 1) % 3] and
                   cols[i] != cols[(i + 2) % 3])
        o, x1, x2 = pts[odd], pts[(odd + 1) % 3], pts[(odd + 2) % 3]
        co, cx = cols[odd], cols[(odd + 1) % 3]
        p1, p2 = crossing(o, x1, co), crossing(o, x2, co)
        put((o, p1, p2), co)
        put((p1, x1, x2), cx)
        put((p1, x2, p2), cx)

    for f in fs:
        emit(vs[f[0]], vs[f[1]], vs[f[2]], refine)
    return _outward(m)


def cylinder(radius=0.5, height=1.0, color=(1, 1, 1), segs=16, top=None, caps=True,
             flat=False, cap_color=None):
    """Along Y from -height/2 to +height/2; `top` the top radius (a cone when 0)."""
    r0 = radius
    r1 = radius if top is None else top
    h = height / 2
    m = Mesh()
    slope = (r0 - r1) / height

    def point(u, v):
        th = u * 2 * math.pi
        r = r1 + (r0 - r1) * v
        return (r * math.sin(th), h - v * height, r * math.cos(th))

    def normal(u, v):
        th = u * 2 * math.pi
        return normalize((math.sin(th), slope, math.cos(th)))

    _quad_grid(m, point, normal, segs, 1, color, flat)
    cc = cap_color if cap_color is not None else color
    if caps:
        for y, r, n in ((h, r1, (0.0, 1.0, 0.0)), (-h, r0, (0.0, -1.0, 0.0))):
            if r <= 1e-6:
                continue
            c = _paint(cc, n)
            for i in range(segs):
                a0, a1 = i / segs * 2 * math.pi, (i + 1) / segs * 2 * math.pi
                p0 = (r * math.sin(a0), y, r * math.cos(a0))
                p1 = (r * math.sin(a1), y, r * math.cos(a1))
                m.tri([((0.0, y, 0.0), n), (p0, n), (p1, n)], c)
    return _outward(m)


def cone(radius=0.5, height=1.0, color=(1, 1, 1), segs=12, flat=False):
    return cylinder(radius, height, color, segs, top=0.0, flat=flat)


def torus(major=0.35, minor=0.15, color=(1, 1, 1), segs=20, sides=10, flat=False):
    """In the XZ plane, around Y. The colour function gets (outward normal, ring angle)
    through the normal only."""

    def point(u, v):
        th, ph = u * 2 * math.pi, v * 2 * math.pi
        rr = major + minor * math.cos(ph)
        return (rr * math.sin(th), minor * math.sin(ph), rr * math.cos(th))

    def normal(u, v):
        th, ph = u * 2 * math.pi, v * 2 * math.pi
        return (math.cos(ph) * math.sin(th), math.sin(ph), math.cos(ph) * math.cos(th))

    m = Mesh()
    _quad_grid(m, point, normal, segs, sides, color, flat)
    return _outward(m)


def rounded_box(size=(1, 1, 1), radius=0.15, color=(1, 1, 1), steps=6):
    """A box with rounded edges, made by pushing a subdivided cube onto its rounded shape."""
    hx, hy, hz = (s / 2 for s in size)
    inner = (hx - radius, hy - radius, hz - radius)
    m = Mesh()
    faces = [((1, 0, 0), (0, 1, 0), (0, 0, 1)), ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
             ((0, 1, 0), (0, 0, 1), (1, 0, 0)), ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
             ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (0, 1, 0), (1, 0, 0))]

    def shape(q):
        c = tuple(max(-inner[i], min(inner[i], q[i])) for i in range(3))
        d = normalize(sub(q, c))
        return add(c, mul(d, radius)), d

    # Grid lines crowd into the rounded edges, where the surface bends.
    def grid(t):
        return math.copysign(abs(t) ** 0.5, t)

    for n, a, b in faces:
        for i in range(steps):
            for j in range(steps):
                qs = []
                for du, dv in ((0, 0), (1, 0), (1, 1), (0, 1)):
                    u = grid(-1 + 2 * (i + du) / steps)
                    v = grid(-1 + 2 * (j + dv) / steps)
                    q = tuple(n[k] * (hx, hy, hz)[k] + a[k] * u * (hx, hy, hz)[k] +
                              b[k] * v * (hx, hy, hz)[k] for k in range(3))
                    qs.append(shape(q))
                c = _paint(color, n)
                for x, y, z in ((0, 1, 2), (0, 2, 3)):
                    m.tri([qs[x], qs[y], qs[z]], c)
    return _outward(m)


def box(size=(1, 1, 1), color=(1, 1, 1)):
    """A box with flat faces (each face's own normal at its corners)."""
    h = [v / 2 for v in size]
    m = Mesh()
    for axis in range(3):
        for sign in (-1.0, 1.0):
            n = [0.0, 0.0, 0.0]
            n[axis] = sign
            n = tuple(n)
            a, b = (axis + 1) % 3, (axis + 2) % 3
            corners = []
            for du, dv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = [0.0, 0.0, 0.0]
                p[axis] = sign * h[axis]
                p[a] = du * h[a]
                p[b] = dv * h[b]
                corners.append((tuple(p), n))
            col = _paint(color, n)
            m.tri([corners[0], corners[1], corners[2]], col)
            m.tri([corners[0], corners[2], corners[3]], col)
    return _outward(m)


def disc(radius=0.5, color=(1, 1, 1), segs=16):
    """A flat disc in the XZ plane facing +Y."""
    m = Mesh()
    n = (0.0, 1.0, 0.0)
    for i in range(segs):
        a0, a1 = i / segs * 2 * math.pi, (i + 1) / segs * 2 * math.pi
        m.tri([((0.0, 0.0, 0.0), n), ((radius * math.sin(a0), 0.0, radius * math.cos(a0)), n),
               ((radius * math.sin(a1), 0.0, radius * math.cos(a1)), n)], color)
    return _outward(m)


def extrude(outline, depth, color=(1, 1, 1), flat_sides=True):
    """A convex outline [(x, y)...] in the XY plane made into a slab from z = -depth/2 to
    +depth/2 (a leaf, a star...). Fan-triangulated, so keep it convex or star-shaped about
    the origin."""
    m = Mesh()
    h = depth / 2
    for z, n in ((h, (0.0, 0.0, 1.0)), (-h, (0.0, 0.0, -1.0))):
        for i in range(len(outline)):
            a, b = outline[i], outline[(i + 1) % len(outline)]
            m.tri([((0.0, 0.0, z), n), ((a[0], a[1], z), n), ((b[0], b[1], z), n)], color)
    for i in range(len(outline)):
        a, b = outline[i], outline[(i + 1) % len(outline)]
        n = normalize((b[1] - a[1], -(b[0] - a[0]), 0.0))
        if dot(n, (a[0] + b[0], a[1] + b[1], 0.0)) < 0:
            n = mul(n, -1)
        q = [(a[0], a[1], h), (b[0], b[1], h), (b[0], b[1], -h), (a[0], a[1], -h)]
        m.tri([(q[0], n), (q[1], n), (q[2], n)], color)
        m.tri([(q[0], n), (q[2], n), (q[3], n)], color)
    return _outward(m)


def frame(forward, up=(0.0, 1.0, 0.0)):
    """The rotation taking +Z to `forward`, with +Y as close to `up` as it can be."""
    f = normalize(forward)
    if abs(dot(f, normalize(up))) > 0.999:
        up = (0.0, 0.0, 1.0) if abs(f[1]) > 0.5 else (0.0, 1.0, 0.0)
    r = normalize(cross(up, f))
    u = cross(f, r)
    return ((r[0], u[0], f[0]), (r[1], u[1], f[1]), (r[2], u[2], f[2]))


def place_m(mesh, m, t=(0.0, 0.0, 0.0), s=1.0):
    return mesh.transformed(mat_mul(m, scale_m(s)), t)


def direction(yaw, pitch):
    """A unit direction: yaw degrees from +Z towards +X, pitch degrees up."""
    cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    cp, sp = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))
    return (sy * cp, sp, cy * cp)


def tube(points, radius, color=(1, 1, 1), sides=6, caps=True):
    """A round tube along a path of points (a smile, a stem, a seam); radius a number or a
    function of the path fraction 0..1."""
    m = Mesh()
    n = len(points)
    rings = []
    up = (0.0, 1.0, 0.0)
    for i, p in enumerate(points):
        a = points[max(0, i - 1)]
        b = points[min(n - 1, i + 1)]
        t = normalize(sub(b, a))
        if abs(dot(t, up)) > 0.95:
            up = (1.0, 0.0, 0.0)
        side = normalize(cross(up, t))
        up2 = cross(t, side)
        r = radius(i / (n - 1)) if callable(radius) else radius
        ring = []
        for s in range(sides):
            th = s / sides * 2 * math.pi
            d = add(mul(side, math.cos(th)), mul(up2, math.sin(th)))
            ring.append((add(p, mul(d, r)), d))
        rings.append(ring)
    c = color
    for i in range(n - 1):
        for s in range(sides):
            s2 = (s + 1) % sides
            q = [rings[i][s], rings[i + 1][s], rings[i + 1][s2], rings[i][s2]]
            m.tri([q[0], q[1], q[2]], c)
            m.tri([q[0], q[2], q[3]], c)
    if caps:
        ends = ((0, normalize(sub(points[0], points[1]))),
                (n - 1, normalize(sub(points[n - 1], points[n - 2]))))
        for i, t in ends:
            for s in range(sides):
                s2 = (s + 1) % sides
                m.tri([(points[i], t), (rings[i][s][0], t), (rings[i][s2][0], t)], c)
    return _outward(m)


def warped(mesh, fn):
    """A copy with every point moved by fn and its normals worked out again from the faces
    (corners at one place share their normal, whatever their colour)."""
    pos = [fn(p) for p in mesh.pos]
    acc = {}
    for a, b, c in mesh.tris:
        fn_ = cross(sub(pos[b], pos[a]), sub(pos[c], pos[a]))
        for i in (a, b, c):
            k = mesh.pos[i]
            acc[k] = add(acc.get(k, (0.0, 0.0, 0.0)), fn_)
    out = Mesh()
    for tri in mesh.tris:
        idx = tuple(out.vertex(pos[i], normalize(acc[mesh.pos[i]]), mesh.col[i]) for i in tri)
        if len(set(idx)) == 3:
            out.tris.append(idx)
    return out
