"""Painted low-poly meshes: triangles with a colour per corner, built from a few solid shapes.

Every shape is made in its own local frame, then placed with a transform (scale, Euler
rotation in degrees applied Z, then X, then Y as the engine does, then translation). The
engine shades flat per face, so a shape with few sides reads as a faceted toy.
"""

import math


def hex_rgb(text):
    """'#RRGGBB' -> (r, g, b) in 0..1."""
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    """Blend two colours (hex or tuples)."""
    a = hex_rgb(a) if isinstance(a, str) else a
    b = hex_rgb(b) if isinstance(b, str) else b
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def shade(c, f):
    """Darker (f < 1) or lighter (f > 1, towards white) version of a colour."""
    c = hex_rgb(c) if isinstance(c, str) else c
    if f <= 1:
        return tuple(v * f for v in c)
    return mix(c, (1, 1, 1), f - 1)


def rgb(c):
    return hex_rgb(c) if isinstance(c, str) else tuple(c)


# ---- vectors and transforms -------------------------------------------------------------

def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def normalize(a):
    n = math.sqrt(dot(a, a))
    return (a[0] / n, a[1] / n, a[2] / n) if n > 1e-12 else (0.0, 1.0, 0.0)


def rot_matrix(euler):
    """3x3 rotation for Euler degrees (x, y, z), applied Z, then X, then Y."""
    x, y, z = (math.radians(v) for v in euler)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rz = ((cz, -sz, 0), (sz, cz, 0), (0, 0, 1))
    rx = ((1, 0, 0), (0, cx, -sx), (0, sx, cx))
    ry = ((cy, 0, sy), (0, 1, 0), (-sy, 0, cy))

    def mm(a, b):
        return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))

    return mm(ry, mm(rx, rz))


class Xf:
    """Scale, then rotate, then translate."""

    def __init__(self, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1)):
        if isinstance(scale, (int, float)):
            scale = (scale, scale, scale)
        self.pos, self.r, self.s = tuple(pos), rot_matrix(rot), tuple(scale)

    def apply(self, p):
        q = (p[0] * self.s[0], p[1] * self.s[1], p[2] * self.s[2])
        r = self.r
        return (r[0][0] * q[0] + r[0][1] * q[1] + r[0][2] * q[2] + self.pos[0],
                r[1][0] * q[0] + r[1][1] * q[1] + r[1][2] * q[2] + self.pos[1],
                r[2][0] * q[0] + r[2][1] * q[1] + r[2][2] * q[2] + self.pos[2])


# ---- the mesh ---------------------------------------------------------------------------

class Mesh:
    """Triangles with one colour per corner."""

    def __init__(self):
        self.tris = []  # ((p0, p1, p2), (c0, c1, c2))

    def tri(self, a, b, c, col, outward=None, normals=None, toward=None, double=False):
        """One triangle. The renderer culls back faces, so say which way it faces: away from
        `outward` (a point inside the solid), toward `toward` (a point in front of it), or
        both ways with `double`. `normals` (one per corner) make it smooth; without them it
        is shaded flat."""
        cols = col if isinstance(col, list) else [rgb(col)] * 3
        if double:
            cols = tuple(rgb(x) for x in cols)
            self.tris.append(((a, b, c), cols, tuple(normals) if normals else None))
            self.tris.append(((a, c, b), (cols[0], cols[2], cols[1]),
                              (normals[0], normals[2], normals[1]) if normals else None))
            return
        if outward is None and toward is not None:
            mid = mul(add(add(a, b), c), 1.0 / 3)
            outward = sub(mul(mid, 2), toward)
        if outward is None:
            raise ValueError("a triangle needs a facing (outward, toward or double)")
        if outward is not None:
            n = cross(sub(b, a), sub(c, a))
            mid = mul(add(add(a, b), c), 1.0 / 3)
            if dot(n, sub(mid, outward)) < 0:
                b, c = c, b
                cols = [cols[0], cols[2], cols[1]]
                if normals:
                    normals = [normals[0], normals[2], normals[1]]
        self.tris.append(((a, b, c), tuple(rgb(x) for x in cols), tuple(normals) if normals else None))

    def quad(self, a, b, c, d, col, outward=None, toward=None, double=False):
        self.tri(a, b, c, col if not isinstance(col, list) else [col[0], col[1], col[2]], outward, toward=toward,
                 double=double)
        self.tri(a, c, d, col if not isinstance(col, list) else [col[0], col[2], col[3]], outward, toward=toward,
                 double=double)

    def add(self, other, xf=None):
        """Appends another mesh, placed by `xf`."""
        if xf is None:
            self.tris.extend(other.tris)
            return self
        s = xf.s
        flip = s[0] * s[1] * s[2] < 0
        r = xf.r

        def nrm(n):
            q = (n[0] / s[0], n[1] / s[1], n[2] / s[2])
            v = (r[0][0] * q[0] + r[0][1] * q[1] + r[0][2] * q[2], r[1][0] * q[0] + r[1][1] * q[1] + r[1][2] * q[2],
                 r[2][0] * q[0] + r[2][1] * q[1] + r[2][2] * q[2])
            return normalize(v)

        for (a, b, c), cols, ns in other.tris:
            pa, pb, pc = xf.apply(a), xf.apply(b), xf.apply(c)
            nn = tuple(nrm(n) for n in ns) if ns else None
            if flip:
                self.tris.append(((pa, pc, pb), (cols[0], cols[2], cols[1]), (nn[0], nn[2], nn[1]) if nn else None))
            else:
                self.tris.append(((pa, pb, pc), cols, nn))
        return self

    def place(self, shape, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1)):
        return self.add(shape, Xf(pos, rot, scale))

    def recolor(self, fn):
        """Recolours every corner: fn(point, colour) -> colour."""
        self.tris = [(ps, tuple(rgb(fn(p, c)) for p, c in zip(ps, cs)), ns) for ps, cs, ns in self.tris]
        return self

    def bounds(self):
        pts = [p for ps, _, _ in self.tris for p in ps]
        lo = tuple(min(p[i] for p in pts) for i in range(3))
        hi = tuple(max(p[i] for p in pts) for i in range(3))
        return lo, hi

    def lists(self, digits=3):
        """(vertices, triangles, colors, normals) flat lists; corners with equal place, colour
        and normal are merged."""
        index = {}
        verts, cols, norms, tris = [], [], [], []
        for ps, cs, ns in self.tris:
            face = normalize(cross(sub(ps[1], ps[0]), sub(ps[2], ps[0])))
            for k, (p, c) in enumerate(zip(ps, cs)):
                n = ns[k] if ns else face
                key = (tuple(round(v, digits) for v in p), tuple(round(v * 255) / 255 for v in c),
                       tuple(round(v, 2) for v in n))
                i = index.get(key)
                if i is None:
                    i = len(index)
                    index[key] = i
                    verts.extend(key[0])
                    cols.extend(key[1])
                    norms.extend(key[2])
                tris.append(i)
        # Drop triangles that collapsed when rounded.
        out = []
        for i in range(0, len(tris), 3):
            a, b, c = tris[i:i + 3]
            if a != b and b != c and a != c:
                out.extend((a, b, c))
        return verts, out, cols, norms


# ---- solid shapes (local frames) ----------------------------------------------------------

def box(size, col, bevel=0.0, top=None, bottom=None, sides=None):
    """A box centred on the origin; `bevel` chamfers every edge. Optional colours per side
    group: top (+Y), bottom (-Y), sides (the rest); chamfers take the side colour."""
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    top = top or col
    bottom = bottom or col
    sides = sides or col
    m = Mesh()
    o = (0, 0, 0)
    b = min(bevel, hx * 0.9, hy * 0.9, hz * 0.9)
    if b <= 0:
        for axis in range(3):
            for s in (-1, 1):
                pts = []
                for u, v in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                    p = [0, 0, 0]
                    p[axis] = s
                    p[(axis + 1) % 3] = u
                    p[(axis + 2) % 3] = v
                    pts.append((p[0] * hx, p[1] * hy, p[2] * hz))
                c = top if (axis == 1 and s > 0) else bottom if axis == 1 else sides
                m.quad(*pts, c, outward=o)
        return m

    def corner(sx, sy, sz, axis):
        p = [sx * (hx - b), sy * (hy - b), sz * (hz - b)]
        p[axis] = (sx, sy, sz)[axis] * (hx, hy, hz)[axis]
        return tuple(p)

    signs = (-1, 1)
    # Faces.
    for axis in range(3):
        for s in signs:
            pts = []
            for u, v in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                sg = [0, 0, 0]
                sg[axis] = s
                sg[(axis + 1) % 3] = u
                sg[(axis + 2) % 3] = v
                pts.append(corner(sg[0], sg[1], sg[2], axis))
            c = top if (axis == 1 and s > 0) else bottom if axis == 1 else sides
            m.quad(*pts, c, outward=o)
    # Edges: along axis `a`, between the faces of the other two axes.
    for a in range(3):
        b1, b2 = (a + 1) % 3, (a + 2) % 3
        for s1 in signs:
            for s2 in signs:
                pts = []
                for sa in (-1, 1):
                    sg = [0, 0, 0]
                    sg[a], sg[b1], sg[b2] = sa, s1, s2
                    pts.append((sg, b1))
                    pts.append((sg, b2))
                p = [corner(*sg, ax) for sg, ax in pts]
                c = sides
                if b1 == 1 or b2 == 1:
                    up = (s1 if b1 == 1 else s2) > 0
                    c = mix(top, sides, 0.5) if up else sides
                m.quad(p[0], p[1], p[3], p[2], c, outward=o)
    # Corners.
    for sx in signs:
        for sy in signs:
            for sz in signs:
                c = mix(top, sides, 0.5) if sy > 0 else sides
                m.tri(corner(sx, sy, sz, 0), corner(sx, sy, sz, 1), corner(sx, sy, sz, 2), c, outward=o)
    return m


def ellipsoid(radii, col, slices=10, stacks=6, color_fn=None, smooth=True):
    """A low-poly ellipsoid centred on the origin. color_fn(unit_dir) -> colour, optional."""
    rx, ry, rz = radii
    m = Mesh()
    rings = []
    for s in range(stacks + 1):
        phi = math.pi * s / stacks
        ring = []
        for k in range(slices):
            th = 2 * math.pi * k / slices
            d = (math.sin(phi) * math.cos(th), math.cos(phi), math.sin(phi) * math.sin(th))
            ring.append(d)
        rings.append(ring)

    def P(d):
        return (d[0] * rx, d[1] * ry, d[2] * rz)

    def N(*ds):
        return [normalize((d[0] / rx, d[1] / ry, d[2] / rz)) for d in ds] if smooth else None

    def C(ds):
        if color_fn is None:
            return col
        mid = mul(add(add(ds[0], ds[1]), ds[2]), 1 / 3)
        return color_fn(mid)

    for s in range(stacks):
        r0, r1 = rings[s], rings[s + 1]
        for k in range(slices):
            a, b = r0[k], r0[(k + 1) % slices]
            c, d = r1[k], r1[(k + 1) % slices]
            if s != 0:
                m.tri(P(a), P(b), P(c), C((a, b, c)), outward=(0, 0, 0), normals=N(a, b, c))
            if s != stacks - 1:
                m.tri(P(b), P(d), P(c), C((b, d, c)), outward=(0, 0, 0), normals=N(b, d, c))
    return m


def cylinder(r0, r1, h, col, sides=8, top=None, bottom=None, y0=0.0, phase=0.0, smooth=True):
    """A frustum along +Y from y0 to y0 + h (radius r0 at the bottom, r1 at the top)."""
    top = top or col
    bottom = bottom or col
    m = Mesh()
    c = (0, y0 + h / 2, 0)
    ring0, ring1 = [], []
    for k in range(sides):
        th = 2 * math.pi * (k + phase) / sides
        ring0.append((r0 * math.cos(th), y0, r0 * math.sin(th)))
        ring1.append((r1 * math.cos(th), y0 + h, r1 * math.sin(th)))
    slope = (r0 - r1) / h if h else 0.0

    def sn(k):
        th = 2 * math.pi * (k + phase) / sides
        return normalize((math.cos(th), slope, math.sin(th)))

    for k in range(sides):
        n = (k + 1) % sides
        if r0 > 0 or r1 > 0:
            if r1 <= 1e-6:
                m.tri(ring0[k], ring0[n], ring1[k], col, outward=c, normals=[sn(k), sn(n), sn(k + 0.5)] if smooth else None)
            elif r0 <= 1e-6:
                m.tri(ring0[k], ring1[n], ring1[k], col, outward=c, normals=[sn(k + 0.5), sn(n), sn(k)] if smooth else None)
            elif smooth:
                m.tri(ring0[k], ring0[n], ring1[n], col, outward=c, normals=[sn(k), sn(n), sn(n)])
                m.tri(ring0[k], ring1[n], ring1[k], col, outward=c, normals=[sn(k), sn(n), sn(k)])
            else:
                m.quad(ring0[k], ring0[n], ring1[n], ring1[k], col, outward=c)
        if r1 > 1e-6:
            m.tri((0, y0 + h, 0), ring1[k], ring1[n], top, outward=(0, y0 + h - 1, 0))
        if r0 > 1e-6:
            m.tri((0, y0, 0), ring0[k], ring0[n], bottom, outward=(0, y0 + 1, 0))
    return m


def prism(poly, depth, col, front=None, back=None, bevel=0.0):
    """A convex 2-D outline (x, y points, counter-clockwise) extruded along Z from -depth/2 to
    +depth/2. front = the -Z face, back = the +Z face, col = the rim. With `bevel`, the caps
    are inset so the rim is chamfered."""
    front = front or col
    back = back or col
    m = Mesh()
    d = depth / 2
    cx = sum(p[0] for p in poly) / len(poly)
    cy = sum(p[1] for p in poly) / len(poly)
    o = (cx, cy, 0)
    n = len(poly)
    if bevel > 0:
        inner = [(cx + (x - cx) * (1 - bevel), cy + (y - cy) * (1 - bevel)) for x, y in poly]
        dz = d - bevel * 0.5 * max(0.001, min(1.0, depth))
        dz = max(d * 0.4, d - bevel * 0.6)
        for k in range(n):
            j = (k + 1) % n
            (x0, y0), (x1, y1) = poly[k], poly[j]
            m.quad((x0, y0, -dz), (x1, y1, -dz), (x1, y1, dz), (x0, y0, dz), col, outward=o)
            (a0, b0), (a1, b1) = inner[k], inner[j]
            m.quad((a0, b0, -d), (a1, b1, -d), (x1, y1, -dz), (x0, y0, -dz), mix(front, col, 0.5), outward=o)
            m.quad((a0, b0, d), (a1, b1, d), (x1, y1, dz), (x0, y0, dz), mix(back, col, 0.5), outward=o)
        cap = inner
    else:
        for k in range(n):
            j = (k + 1) % n
            (x0, y0), (x1, y1) = poly[k], poly[j]
            m.quad((x0, y0, -d), (x1, y1, -d), (x1, y1, d), (x0, y0, d), col, outward=o)
        cap = poly
    for k in range(1, n - 1):
        m.tri((cap[0][0], cap[0][1], -d), (cap[k][0], cap[k][1], -d), (cap[k + 1][0], cap[k + 1][1], -d), front,
              outward=(cx, cy, 1))
        m.tri((cap[0][0], cap[0][1], d), (cap[k][0], cap[k][1], d), (cap[k + 1][0], cap[k + 1][1], d), back,
              outward=(cx, cy, -1))
    return m


def disc_poly(r, sides, phase=0.0):
    return [(r * math.cos(2 * math.pi * (k + phase) / sides), r * math.sin(2 * math.pi * (k + phase) / sides))
            for k in range(sides)]


def rounded_rect_poly(w, h, r, seg=2):
    """Outline of a rounded rectangle centred on the origin (counter-clockwise)."""
    pts = []
    for cx, cy, a0 in ((w / 2 - r, h / 2 - r, 0), (-w / 2 + r, h / 2 - r, 90), (-w / 2 + r, -h / 2 + r, 180),
                       (w / 2 - r, -h / 2 + r, 270)):
        for k in range(seg + 1):
            a = math.radians(a0 + 90 * k / seg)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def flat_quad(corners, col, toward):
    m = Mesh()
    m.quad(*corners, col, toward=toward)
    return m
