"""World environments 101-105: the sky dome, the sea (or ground) fading into the sky's
horizon, the quay under the tower and each world's land and landmarks.

Frame: origin at the quay's centre at sea level; the camera looks along +Z at the tower
(X -4.5..4.5, Z -3..3, from Y 4 up). The quay is X -8..8, Z -4..6, top at Y 4; the ship lies
at Z -9 in front of it; X -8..8 in front of the tower stays clear above Y 4."""

import math
import random

from geom import Mesh, box, ellipsoid, cylinder, prism, mix, shade, rgb, normalize, disc_poly
from nodes import mesh_node, prim_node, node, loop_animator, sampled, curve

INK = "#2B2540"
WHITE = "#FFFFFF"
STEEL = "#8A9BA8"
GOLD = "#FFC83D"

SKY_RADIUS = 118
SKY_CENTRE = (0, 10, 20)
SEA_RADIUS = 112
EYE = (0, 14, -42)  # roughly where the camera stands, for the far fade

SKIES = {
    101: ("#2F8FE8", "#7CC6FF", "#DDF3FF"),
    102: ("#3A9AF0", "#8FD0FF", "#EEF9E4"),
    103: ("#6E9BD6", "#A9C8EE", "#F0F6FF"),
    104: ("#3E8FD8", "#A4D0EA", "#FFE2B0"),
    105: ("#070922", "#1E1850", "#6B2F86"),
}


# ---- shared pieces ------------------------------------------------------------------------

def sky_dome(world):
    """A sphere around the scene, coloured by height: horizon -> middle -> zenith (unlit)."""
    zen, midc, hor = SKIES[world]
    m = Mesh()
    slices, bands = 28, [-0.35, -0.05, 0.0, 0.05, 0.12, 0.22, 0.35, 0.5, 0.68, 0.85, 1.0]

    def colour(e):
        if e <= 0.02:
            return rgb(hor)
        if e < 0.3:
            return mix(hor, midc, (e - 0.02) / 0.28)
        return mix(midc, zen, min(1.0, (e - 0.3) / 0.55))

    cx, cy, cz = SKY_CENTRE
    rings = []
    for e in bands:
        phi = e * math.pi / 2
        ring = []
        for k in range(slices):
            th = 2 * math.pi * k / slices
            d = (math.cos(phi) * math.cos(th), math.sin(phi), math.cos(phi) * math.sin(th))
            ring.append((cx + d[0] * SKY_RADIUS, cy + d[1] * SKY_RADIUS, cz + d[2] * SKY_RADIUS))
        rings.append((ring, colour(e)))
    for (r0, c0), (r1, c1) in zip(rings, rings[1:]):
        for k in range(slices):
            j = (k + 1) % slices
            m.tri(r0[k], r0[j], r1[j], [c0, c0, c1], toward=SKY_CENTRE)
            m.tri(r0[k], r1[j], r1[k], [c0, c1, c1], toward=SKY_CENTRE)
    return m


def sun_disc(world, m):
    """The sun (or the moon at night) on the dome, behind and above the tower."""
    if world == 105:
        centre, r, col, halo = (-16, 60, 100), 7, "#FFF6D8", "#3A2C78"
    elif world == 104:
        centre, r, col, halo = (34, 48, 100), 8, "#FFF4C8", "#FFE9B8"
    else:
        centre, r, col, halo = (30, 64, 96), 6, "#FFFBE8", SKIES[world][1]
    for radius, c in ((r * 1.8, mix(halo, col, 0.35)), (r, col)):
        for k in range(20):
            a0, a1 = 2 * math.pi * k / 20, 2 * math.pi * (k + 1) / 20
            m.tri(centre, (centre[0] + radius * math.cos(a0), centre[1] + radius * math.sin(a0), centre[2] - (0.2 if c == col else 0)),
                  (centre[0] + radius * math.cos(a1), centre[1] + radius * math.sin(a1), centre[2] - (0.2 if c == col else 0)), c, toward=SKY_CENTRE)


def sea_disc(near, far, world, land=None, land_from=None):
    """The water (or ground) plane at Y 0: near colour around the quay fading into the horizon.
    With `land`, the ring from `land_from` outward is that ground colour instead of water."""
    hor = SKIES[world][2]
    m = Mesh()
    slices = 28
    radii = [0, 10, 20, 32, 46, 62, 80, 96, SEA_RADIUS]

    def colour(r):
        if land and r >= land_from:
            base = land
            t = min(1.0, (r - land_from) / (SEA_RADIUS - land_from))
            return mix(base, hor, t ** 1.6 * 0.95)
        t = r / SEA_RADIUS
        if t < 0.3:
            return mix(near, far, t / 0.3)
        return mix(far, hor, ((t - 0.3) / 0.7) ** 1.5)

    cz = 10
    for r0, r1 in zip(radii, radii[1:]):
        c0, c1 = colour(r0), colour(r1)
        for k in range(slices):
            a0, a1 = 2 * math.pi * k / slices, 2 * math.pi * (k + 1) / slices
            p00 = (r0 * math.cos(a0), 0, cz + r0 * math.sin(a0))
            p01 = (r0 * math.cos(a1), 0, cz + r0 * math.sin(a1))
            p10 = (r1 * math.cos(a0), 0, cz + r1 * math.sin(a0))
            p11 = (r1 * math.cos(a1), 0, cz + r1 * math.sin(a1))
            if r0 == 0:
                m.tri(p00, p10, p11, [c0, c1, c1], toward=(0, 100, 0))
            else:
                m.tri(p00, p10, p11, [c0, c1, c1], toward=(0, 100, 0))
                m.tri(p00, p11, p01, [c0, c1, c0], toward=(0, 100, 0))
    return m


def fade(m, world, start=30.0, end=110.0, strength=0.85):
    """Tints far vertices toward the horizon colour (the haze that puts them far away)."""
    hor = rgb(SKIES[world][2])

    def f(p, c):
        d = math.hypot(p[0] - EYE[0], p[2] - EYE[2])
        t = max(0.0, min(1.0, (d - start) / (end - start)))
        return mix(c, hor, strength * t * t)

    return m.recolor(f)


def quay(stone, top, trim, world):
    """The quay under the tower: a stone pier X -8..8, Z -4..6 with its top at Y 4, a fender
    and bollards along the front, a ladder."""
    m = Mesh()
    m.place(box((16.0, 4.6, 10.0), shade(stone, 0.9), bevel=0.25, top=top), pos=(0, 1.7, 1))
    # Stone courses on the front face.
    rnd = random.Random(world)
    for row in range(4):
        y = 0.5 + row * 0.95
        x = -8 + (0.6 if row % 2 else 0)
        while x < 7.6:
            w = rnd.uniform(1.4, 2.4)
            w = min(w, 7.9 - x)
            if w > 0.3:
                m.place(box((w - 0.12, 0.8, 0.1), shade(stone, rnd.uniform(0.92, 1.06)), bevel=0.04),
                        pos=(x + w / 2, y, -4.02))
            x += w
    # Boards on the top.
    for k in range(16):
        m.place(box((0.96, 0.04, 9.6), shade(top, 0.93 if k % 2 else 1.0)), pos=(-7.5 + k, 4.0, 1.2))
    # Edge stones along the top, a wooden fender, tyres.
    m.place(box((16.2, 0.3, 0.7), trim, bevel=0.1), pos=(0, 4.0, -3.7))
    for x in (-7.2, -3.6, 0.0, 3.6, 7.2):
        m.place(box((0.35, 3.6, 0.3), "#A8713F", bevel=0.06), pos=(x, 1.9, -4.15))
    for x in (-5.4, 1.8):
        ring = Mesh()
        ring.add(cylinder(0.45, 0.45, 0.3, INK, sides=10))
        m.place(ring, pos=(x, 2.6, -4.2), rot=(90, 0, 0))
    for x in (-7.3, 7.3):
        m.place(cylinder(0.22, 0.26, 0.45, INK, sides=8), pos=(x, 4.0, -3.3))
        m.place(cylinder(0.3, 0.3, 0.1, INK, sides=8), pos=(x, 4.45, -3.3))
    # Ladder down to the water.
    for sx in (-0.3, 0.3):
        m.place(box((0.08, 4.0, 0.08), STEEL), pos=(-4.5 + sx, 2.0, -4.2))
    for k in range(7):
        m.place(box((0.6, 0.06, 0.08), STEEL), pos=(-4.5, 0.4 + k * 0.55, -4.2))
    # Foam where the water meets the stones.
    for k in range(9):
        m.place(ellipsoid((1.1, 0.08, 0.35), "#F4FBFF", slices=6, stacks=3), pos=(-7.5 + k * 1.9, 0.02, -4.3))
    return m


def tree(m, pos, r, leaf, trunk="#8A5A2E", kind="round"):
    x, y, z = pos
    m.place(cylinder(r * 0.18, r * 0.14, r * 1.0, trunk, sides=6), pos=(x, y, z))
    if kind == "round":
        m.place(ellipsoid((r * 0.75, r * 0.8, r * 0.75), leaf, slices=8, stacks=5,
                          color_fn=lambda d: shade(leaf, 1.12) if d[1] > 0.3 else leaf), pos=(x, y + r * 1.45, z))
        m.place(ellipsoid((r * 0.5, r * 0.5, r * 0.5), shade(leaf, 0.9), slices=7, stacks=4),
                pos=(x + r * 0.45, y + r * 1.1, z - r * 0.2))
    else:  # pine
        for k, s in enumerate((1.0, 0.78, 0.55)):
            m.place(cylinder(r * 0.9 * s, 0.0, r * 1.1, leaf, sides=7), pos=(x, y + r * (0.6 + k * 0.75), z))
            if kind == "snowpine":
                m.place(cylinder(r * 0.42 * s, 0.0, r * 0.5, WHITE, sides=7), pos=(x, y + r * (0.6 + k * 0.75) + r * 0.62, z))


def house(m, pos, w, d, h, wall, roof, rot=0, door="#8A5A2E"):
    x, y, z = pos
    hm = Mesh()
    hm.place(box((w, h, d), wall, bevel=0.06), pos=(0, h / 2, 0))
    hm.place(prism([(-w / 2 - 0.25, 0), (w / 2 + 0.25, 0), (0, h * 0.6)], d + 0.4, roof, front=shade(roof, 0.85),
                   back=shade(roof, 0.85)), pos=(0, h, 0))
    hm.place(box((w * 0.22, h * 0.5, 0.06), door), pos=(-w * 0.2, h * 0.25, -d / 2 - 0.02))
    hm.place(box((w * 0.24, h * 0.24, 0.06), "#A8DDFF"), pos=(w * 0.22, h * 0.55, -d / 2 - 0.02))
    m.place(hm, pos=(x, y, z), rot=(0, rot, 0))


def hill(m, pos, radii, col, top=None):
    top = top or col
    m.place(ellipsoid(radii, col, slices=12, stacks=6, color_fn=lambda d: top if d[1] > 0.45 else col), pos=pos)


def mountain(m, pos, r, h, rock, snow=None, snow_from=0.62, seed=0, sides=9):
    """A jagged cone; its top coloured as snow from `snow_from` of the height."""
    rnd = random.Random(seed)
    x, y, z = pos
    ring = []
    for k in range(sides):
        a = 2 * math.pi * k / sides
        rr = r * rnd.uniform(0.75, 1.1)
        ring.append((x + rr * math.cos(a), y, z + rr * math.sin(a)))
    peak = (x + rnd.uniform(-0.15, 0.15) * r, y + h, z + rnd.uniform(-0.1, 0.1) * r)
    mid = []
    for k in range(sides):
        p = ring[k]
        t = snow_from + rnd.uniform(-0.06, 0.06)
        mid.append((p[0] + (peak[0] - p[0]) * t, y + h * t, p[2] + (peak[2] - p[2]) * t))
    centre = (x, y + h * 0.3, z)
    for k in range(sides):
        j = (k + 1) % sides
        m.quad(ring[k], ring[j], mid[j], mid[k], rock, outward=centre)
        m.tri(mid[k], mid[j], peak, snow or shade(rock, 1.1), outward=centre)


def rock(m, pos, s, col, seed=0):
    rnd = random.Random(seed)
    m.place(ellipsoid((s * rnd.uniform(0.8, 1.2), s * 0.7, s), col, slices=6, stacks=4, smooth=False), pos=pos,
            rot=(0, rnd.uniform(0, 90), 0))


def island(m, ground, sand, cliff, world, top_y=3.9, rear=48, half=46):
    """The land the quay belongs to: a plateau at the quay's height with cliffs and a beach
    down to the water, a little wider than the view."""
    rnd = random.Random(world * 7)
    # Cliff and beach outline around the plateau, points counter-clockwise seen from above.
    pts = []
    n = 28
    for k in range(n):
        a = 2 * math.pi * k / n
        rx, rz = half, rear
        r = 1.0 + rnd.uniform(-0.05, 0.05)
        px, pz = rx * math.cos(a) * r, 12 + rz * math.sin(a) * r
        # The shore runs behind the quay, which stands out into the water as a pier.
        front = 5.0 if abs(px) < 12 else 5.0 - min(6.0, (abs(px) - 12) * 0.4)
        if pz < front:
            pz = front + (pz - front) * 0.04
        pts.append((px, pz))
    centre = (0, top_y, 14)
    for k in range(n):
        j = (k + 1) % n
        a, b = pts[k], pts[j]
        # plateau top
        m.tri((centre[0], top_y, centre[2]), (a[0], top_y, a[1]), (b[0], top_y, b[1]), ground, toward=(0, 100, 14))
        # cliff / slope to the beach, then the beach into the water
        def out(p, f):
            dx, dz = p[0] - centre[0], p[1] - centre[2]
            L = math.hypot(dx, dz) or 1
            return (p[0] + dx / L * f, p[1] + dz / L * f)
        a1, b1 = out(a, 1.2), out(b, 1.2)
        a2, b2 = out(a, 4.0), out(b, 4.0)
        m.quad((a[0], top_y, a[1]), (b[0], top_y, b[1]), (b1[0], 0.6, b1[1]), (a1[0], 0.6, a1[1]), cliff, outward=(centre[0], -20, centre[2]))
        m.quad((a1[0], 0.6, a1[1]), (b1[0], 0.6, b1[1]), (b2[0], -0.3, b2[1]), (a2[0], -0.3, a2[1]), sand, outward=(centre[0], -20, centre[2]))


# ---- animated bits ------------------------------------------------------------------------

def gulls(count=3, centre=(0, 17, 6), radius=9.0):
    """Gulls circling above the harbour, flapping."""
    wing = Mesh()
    for s in (-1, 1):
        wing.add(prism([(0, 0), (0.9 * s, 0.25), (0.5 * s, 0.05)][::s], 0.25, WHITE))
    body = Mesh()
    body.add(ellipsoid((0.28, 0.14, 0.14), WHITE, slices=7, stacks=4))
    body.place(cylinder(0.06, 0.0, 0.16, GOLD, sides=5), pos=(0.28, 0, 0), rot=(0, 0, -90))
    body.place(prism([(0, 0), (-0.25, 0.1), (-0.25, -0.1)], 0.12, "#DDE4EA"), pos=(-0.25, 0, 0), rot=(90, 0, 0))
    kids, curves = [], []
    length = 14.0
    for i in range(count):
        pivot = f"G{i}"
        bird = node("Bird", pos=(radius * (0.8 + 0.2 * i), 0, 0), rot=(0, 90, 12), scale=1.4, children=[
            mesh_node("Body", body, cast=False),
            mesh_node("Wings", wing, cast=False)])
        kids.append(node(pivot, pos=(centre[0], centre[1] + i * 2.5, centre[2]), rot=(0, i * 120, 0), children=[bird]))
        curves.append(curve(pivot, "rotation.y", [[0, i * 120], [length, i * 120 - 360]]))
        flap = 0.5 + 0.1 * i
        keys = []
        t = 0.0
        while t <= length + 1e-6:
            keys.append([round(t, 3), 1.0])
            keys.append([round(min(length, t + flap / 2), 3), -0.6])
            t += flap
        curves.append(curve(f"{pivot}/Bird/Wings", "scale.y", keys))
    return node("Gulls", components=[loop_animator(curves, length)], children=kids)


def windmill_blades():
    m = Mesh()
    m.place(cylinder(0.5, 0.5, 0.6, INK, sides=8), pos=(0, 0, -0.3), rot=(90, 0, 0))
    for k in range(4):
        blade = Mesh()
        blade.place(box((0.25, 6.5, 0.12), "#8A5A2E"), pos=(0, 3.4, 0))
        blade.place(box((1.3, 5.2, 0.06), "#FFF6E0", bevel=0.02), pos=(0.7, 3.9, 0.02))
        for y in (2.0, 3.2, 4.4, 5.6):
            blade.place(box((1.35, 0.06, 0.09), "#C98B4F"), pos=(0.7, y, 0.0))
        m.place(blade, rot=(0, 0, 90 * k))
    return m


# ---- worlds -------------------------------------------------------------------------------

def world_101():
    w = 101
    land, glow = Mesh(), Mesh()
    island(land, "#7ED36A", "#F4E3B5", "#C9B48A", w)
    # Dunes and grassy hills behind, the beach around.
    hill(land, (-22, 2, 34), (16, 9, 10), "#6CC35A", "#86DB72")
    hill(land, (20, 2, 38), (18, 11, 12), "#62B955", "#7ED36A")
    hill(land, (0, 1, 50), (26, 10, 12), "#58AE4E", "#74C862")
    # Red-roof cottages on both sides.
    rnd = random.Random(5)
    for i, (x, z, rot) in enumerate(((11, 11, -10), (15.5, 15, 15), (12.5, 21, -25), (-16, 9, 8), (-17, 18, -15),
                                     (8, 24, 0), (-9, 24, 20), (19, 9, 5))):
        wall = ("#FFFFFF", "#FFF6E0", "#DDEEFF", "#FFE8D6")[i % 4]
        house(land, (x, 4, z), rnd.uniform(2.6, 3.4), rnd.uniform(2.4, 3.0), rnd.uniform(2.2, 2.8), wall,
              ("#E2483D", "#F25C54", "#D9483B")[i % 3], rot=rot)
    for x, z in ((-10, 8), (9, 7), (17, 22), (-19, 24), (5, 16), (-6, 18)):
        tree(land, (x, 4, z), 1.3, "#43C463")
    # Lighthouse on rocks at the left.
    lx, lz = -10.5, 15.0
    for k in range(5):
        rock(land, (lx + (k - 2) * 1.6, 4.2, lz + (k % 2) * 1.4), 1.6, "#9AA3AE", seed=k)
    stripes = 6
    for k in range(stripes):
        r0 = 1.7 - k * 0.14
        r1 = 1.7 - (k + 1) * 0.14
        land.place(cylinder(r0, r1, 2.4, "#F25C54" if k % 2 == 0 else WHITE, sides=12), pos=(lx, 4.6 + k * 2.4, lz))
    top = 4.6 + stripes * 2.4
    land.place(cylinder(1.45, 1.45, 0.3, INK, sides=12), pos=(lx, top, lz))
    land.place(cylinder(1.0, 1.0, 1.5, "#F4F4F4", sides=10), pos=(lx, top + 0.3, lz))
    land.place(cylinder(1.2, 0.0, 1.3, "#E2483D", sides=10), pos=(lx, top + 1.8, lz))
    glow.place(cylinder(0.75, 0.75, 1.2, "#FFF1A8", sides=10), pos=(lx, top + 0.45, lz))
    for k in range(12):
        a = 2 * math.pi * k / 12
        land.place(box((0.06, 0.6, 0.06), INK), pos=(lx + 1.4 * math.cos(a), top + 0.6, lz + 1.4 * math.sin(a)))
    # Wooden piers with boats at both sides of the quay.
    for side in (-1, 1):
        px = side * 13
        land.place(box((3.0, 0.3, 12.0), "#C98B4F", bevel=0.05), pos=(px, 2.2, -6))
        for z in (-11, -7, -3):
            for dx in (-1.3, 1.3):
                land.place(cylinder(0.18, 0.18, 2.6, "#8A5A2E", sides=6), pos=(px + dx, -0.4, z))
        for k, (bz, col) in enumerate(((-9.5, "#F25C54"), (-4.5, "#FFC83D"))):
            bx = px + side * 3.4
            boat = Mesh()
            boat.add(prism([(-1.6, 0.6), (1.6, 0.6), (1.1, -0.3), (-1.1, -0.3)], 1.3, col, front=shade(col, 0.9),
                           back=shade(col, 0.9)))
            boat.place(box((3.0, 0.08, 1.1), "#C98B4F"), pos=(0, 0.56, 0))
            boat.place(box((0.9, 0.8, 0.9), WHITE, bevel=0.08), pos=(-0.3, 1.0, 0))
            boat.place(cylinder(0.05, 0.05, 2.2, "#8A5A2E", sides=5), pos=(0.8, 0.6, 0))
            land.place(boat, pos=(bx, 0.3, bz), rot=(0, 90, 0))
    # Buoys.
    for x, z in ((-18, -16), (18, -18), (-6, -24), (9, -28)):
        land.place(ellipsoid((0.7, 0.45, 0.7), "#F25C54", slices=10, stacks=5), pos=(x, 0.1, z))
        land.place(cylinder(0.12, 0.12, 1.0, WHITE, sides=6), pos=(x, 0.4, z))
        land.place(cylinder(0.3, 0.0, 0.5, "#F25C54", sides=6), pos=(x, 1.4, z))
        land.place(cylinder(0.9, 0.9, 0.02, "#F4FBFF", sides=10), pos=(x, 0.01, z))
    # Distant islands and hills on the horizon.
    far = Mesh()
    for x, z, rx, ry in ((-60, 80, 30, 14), (-10, 95, 40, 18), (50, 85, 34, 16), (85, 50, 20, 10), (-85, 45, 18, 9)):
        hill(far, (x, -2, z), (rx, ry, rx * 0.4), "#5FA8C8", "#6FB8D0")
    fade(land, w)
    fade(far, w, start=20, end=100, strength=0.7)
    land.add(far)
    return dict(land=land, glow=glow, quay=quay("#B8C2CC", "#D9B07A", "#C98B4F", w), sea=("#2E9BE6", "#5DB7F2"),
                extra=[gulls()])


def world_102():
    w = 102
    land, glow = Mesh(), Mesh()
    island(land, "#8EDB5A", "#D9C58A", "#7FB04E", w, rear=60, half=60)
    rnd = random.Random(12)
    # Patchwork fields on the valley floor.
    cols = ("#9BE06A", "#7CCB5A", "#F2D36B", "#B5E878", "#6DBE4C")
    for i in range(12):
        x = rnd.uniform(-40, 40)
        z = rnd.uniform(14, 55)
        if abs(x) < 10 and z < 22:
            continue
        land.place(box((rnd.uniform(8, 14), 0.1, rnd.uniform(6, 10)), cols[i % len(cols)]), pos=(x, 4.05 + i * 0.005, z),
                   rot=(0, rnd.uniform(-15, 15), 0))
    # Rolling hills.
    for x, z, rx, ry, c in ((-30, 45, 22, 12, "#6DBE4C"), (28, 48, 24, 14, "#62B955"), (0, 62, 34, 16, "#74C862"),
                            (-55, 30, 16, 9, "#7CCB5A"), (55, 30, 18, 10, "#7CCB5A")):
        hill(land, (x, 2, z), (rx, ry, rx * 0.5), c, shade(c, 1.08))
    # Red barn with white trims.
    bx, bz = -14, 13
    barn = Mesh()
    barn.place(box((6.0, 4.0, 5.0), "#D9483B", bevel=0.1), pos=(0, 2.0, 0))
    barn.place(prism([(-3.4, 0), (3.4, 0), (2.0, 1.6), (0, 2.4), (-2.0, 1.6)], 5.4, "#5A4A4A", front="#D9483B",
                     back="#D9483B"), pos=(0, 4.0, 0))
    barn.place(box((2.2, 2.6, 0.1), WHITE), pos=(0, 1.3, -2.53))
    barn.place(box((1.9, 2.3, 0.1), "#B83A30"), pos=(0, 1.3, -2.56))
    for r in (45, -45):
        barn.place(box((0.18, 2.9, 0.1), WHITE), pos=(0, 1.3, -2.6), rot=(0, 0, r))
    barn.place(box((1.0, 0.8, 0.1), WHITE), pos=(0, 4.8, -2.72))
    land.place(barn, pos=(bx, 4, bz), rot=(0, 15, 0))
    # Silo.
    land.place(cylinder(1.3, 1.3, 7.0, "#DDE4EA", sides=12), pos=(bx - 5, 4, bz + 2))
    land.place(ellipsoid((1.3, 1.0, 1.3), "#8A9BA8", slices=12, stacks=6), pos=(bx - 5, 11, bz + 2))
    # Windmill at the right.
    mx, mz = 10.5, 17
    land.place(cylinder(2.2, 1.3, 9.0, "#FFF6E0", sides=8), pos=(mx, 4, mz))
    land.place(cylinder(2.25, 2.25, 0.4, "#C98B4F", sides=8), pos=(mx, 6.5, mz))
    land.place(box((0.9, 1.6, 0.1), "#8A5A2E"), pos=(mx, 4.8, mz - 2.05))
    land.place(box((0.7, 0.7, 0.1), "#A8DDFF"), pos=(mx, 9.0, mz - 1.55))
    land.place(prism([(-1.7, 0), (1.7, 0), (0, 2.0)], 3.2, "#D9483B", front="#B83A30", back="#B83A30"),
               pos=(mx, 13.0, mz))
    # Hay bales.
    for x, z, r in ((7.5, 8.0, 0), (9.5, 7.2, 30), (-9.0, 8.0, 80), (20, 20, 10), (-22, 20, 60), (4, 20, 45),
                    (-4, 22, 20)):
        bale = Mesh()
        bale.add(cylinder(0.9, 0.9, 1.4, "#F2C14E", sides=10, top="#E8B23A", bottom="#E8B23A"))
        bale.place(cylinder(0.92, 0.92, 0.12, "#C98B4F", sides=10), pos=(0, 0.65, 0))
        land.place(bale, pos=(x, 4.9, z), rot=(90, r, 0))
    # Fences and trees.
    for k in range(8):
        land.place(box((0.14, 1.0, 0.14), WHITE), pos=(-20 + k * 2.0, 4.5, 6.5))
    land.place(box((14.2, 0.14, 0.1), WHITE), pos=(-13, 4.8, 6.5))
    land.place(box((14.2, 0.14, 0.1), WHITE), pos=(-13, 4.35, 6.5))
    for x, z in ((-8, 10), (9, 10), (18, 9), (-18, 26), (22, 28), (0, 30), (-26, 12), (26, 14)):
        tree(land, (x, 4, z), 1.5, "#43C463")
    # The lake shore: reeds and lily pads.
    for x in (-12, -10, 10, 12, 16):
        land.place(cylinder(0.06, 0.04, 1.4, "#6DBE4C", sides=4), pos=(x, 0, -4.8))
    for x, z in ((-9, -14), (-14, -18), (12, -16), (6, -22)):
        land.place(cylinder(0.8, 0.8, 0.05, "#5FB84A", sides=8), pos=(x, 0.02, z))
    # Far mountains, blue with haze.
    far = Mesh()
    for i, (x, z, r, h) in enumerate(((-70, 80, 26, 30), (-25, 95, 30, 36), (25, 92, 28, 32), (70, 78, 24, 28))):
        mountain(far, (x, 0, z), r, h * 0.8, "#6FA88A", "#8FC4A0", 0.7, seed=i)
    fade(land, w)
    fade(far, w, start=20, end=100, strength=0.6)
    land.add(far)
    blades = node("Windmill", pos=(mx, 11.0, mz - 2.3), components=[
        loop_animator([curve("Blades", "rotation.z", [[0, 0], [6.0, -360]])], 6.0)],
        children=[mesh_node("Blades", windmill_blades(), cast=False)])
    return dict(land=land, glow=glow, quay=quay("#C9B48A", "#C98B4F", "#8A5A2E", w), sea=("#4FB8E8", "#6FC6EE"),
                ground=("#8EDB5A", 34), extra=[blades])


def world_103():
    w = 103
    land, glow = Mesh(), Mesh()
    island(land, "#F4FAFF", "#DDEBF7", "#B8CCE0", w)
    rnd = random.Random(31)
    # Snowdrifts.
    for x, z, rx in ((-20, 30, 14), (20, 32, 16), (0, 44, 22)):
        hill(land, (x, 2, z), (rx, 8, rx * 0.5), "#E6F0FA", WHITE)
    # The fjord: snowy peaks on both sides and behind.
    for i, (x, z, r, h) in enumerate(((-30, 30, 14, 30), (-46, 52, 18, 44), (30, 34, 14, 34), (48, 56, 18, 46),
                                      (-12, 74, 20, 40), (16, 80, 22, 48), (-70, 70, 22, 36), (72, 74, 22, 38))):
        mountain(land, (x, 0, z), r, h, "#6F86A6", WHITE, 0.55, seed=i)
    # Pines with snow.
    for x, z in ((-9, 9), (-11, 14), (10, 9), (13, 15), (-16, 20), (18, 22), (6, 22), (-5, 24), (22, 12), (-22, 14)):
        tree(land, (x, 4, z), 1.6, "#2F7D5A", kind="snowpine")
    # Igloo with an entrance.
    ix, iz = 10.5, 12
    ig = Mesh()
    ig.add(ellipsoid((3.0, 2.4, 3.0), WHITE, slices=14, stacks=8,
                     color_fn=lambda d: "#E6F2FF" if int((d[1] + 1) * 5) % 2 else WHITE))
    ig.place(box((1.6, 1.6, 1.8), "#F4FAFF", bevel=0.5), pos=(0, 0.7, -2.6))
    ig.place(box((0.9, 1.1, 0.1), "#3A5A8C"), pos=(0, 0.6, -3.52))
    land.place(ig, pos=(ix, 4, iz))
    # A red cabin.
    house(land, (-12, 4, 12), 3.6, 3.0, 2.6, "#D9483B", WHITE, rot=10, door="#FFF6E0")
    # Ice floes on the water.
    for k in range(9):
        x, z = rnd.uniform(-30, 30), rnd.uniform(-34, -8)
        if abs(x) < 9 and z > -13:
            continue
        land.place(prism(disc_poly(rnd.uniform(1.2, 2.6), 6, rnd.random()), 0.4, "#DDEBF7", front=WHITE, back=WHITE),
                   pos=(x, 0.05, z), rot=(90, rnd.uniform(0, 60), 0))
    fade(land, w, start=30, end=120, strength=0.7)
    snow = snowfall()
    return dict(land=land, glow=glow, quay=quay("#A9B7C6", "#B98A5A", "#8A5A2E", w), sea=("#3C86C4", "#6FA7D8"),
                extra=[snow])


def snowfall():
    """A few big soft flakes drifting down in front of the backdrop."""
    kids, curves = [], []
    length = 6.0
    rnd = random.Random(77)
    for i in range(10):
        name = f"F{i}"
        x, z = rnd.uniform(-14, 14), rnd.uniform(-6, 12)
        top, off = rnd.uniform(18, 30), rnd.random()
        kids.append(prim_node(name, "Sphere", WHITE, pos=(x, top, z), scale=0.35, cast=False, receive=False, lit=False))

        def pos(t, x=x, z=z, top=top, off=off):
            u = (t + off) % 1.0
            return (x + 0.8 * math.sin(2 * math.pi * (u * 2 + off)), top - 18 * u, z)

        curves.append(sampled(name, "position", length, pos, steps=12, width=3))
    return node("Snow", components=[loop_animator(curves, length)], children=kids)


def world_104():
    w = 104
    land, glow = Mesh(), Mesh()
    island(land, "#F0C27B", "#F4D9A0", "#D98A4E", w, rear=56, half=56)
    rnd = random.Random(41)
    # Dunes.
    for x, z, rx in ((-18, 28, 14), (16, 26, 12), (0, 40, 20)):
        hill(land, (x, 2.5, z), (rx, 5, rx * 0.45), "#EDB96A", "#F4CE86")
    # Mesas: flat-topped, banded in terracotta and ochre.
    bands = ("#C8643B", "#D9824E", "#B8532F", "#E09A5E", "#C8643B")
    for i, (x, z, r, h) in enumerate(((-22, 30, 8, 14), (-40, 55, 13, 24), (24, 34, 9, 17), (44, 60, 14, 26),
                                      (-5, 70, 16, 22), (70, 80, 16, 20), (-72, 78, 16, 22))):
        sides = 9
        poly = [(r * rnd.uniform(0.8, 1.1) * math.cos(2 * math.pi * k / sides),
                 r * rnd.uniform(0.8, 1.1) * math.sin(2 * math.pi * k / sides)) for k in range(sides)]
        y = 0.0
        for b in range(5):
            bh = h / 5
            s0, s1 = 1.0 - b * 0.04, 1.0 - (b + 1) * 0.04
            ring0 = [(x + px * s0, y, z + pz * s0) for px, pz in poly]
            ring1 = [(x + px * s1, y + bh, z + pz * s1) for px, pz in poly]
            for k in range(sides):
                j = (k + 1) % sides
                land.quad(ring0[k], ring0[j], ring1[j], ring1[k], bands[b], outward=(x, y + bh / 2, z))
            y += bh
        topc = (x, y, z)
        for k in range(sides):
            j = (k + 1) % sides
            land.tri(topc, ring1[k], ring1[j], "#E8A86A", toward=(x, y + 100, z))
    # Cactus (saguaro) and rocks.
    for i, (x, z, h) in enumerate(((7.5, 8, 3.2), (-8, 9, 2.6), (13, 14, 3.8), (-14, 17, 3.4), (19, 20, 3.0),
                                   (-20, 24, 3.6), (4, 20, 2.8))):
        c = "#3FA34D"
        land.place(cylinder(0.42, 0.38, h, c, sides=8, top=shade(c, 1.1)), pos=(x, 4, z))
        land.place(ellipsoid((0.38, 0.3, 0.38), c, slices=8, stacks=4), pos=(x, 4 + h, z))
        for s in (-1, 1):
            ah = h * 0.35
            land.place(cylinder(0.24, 0.24, 0.7, c, sides=6), pos=(x + s * 0.3, 4 + h * 0.45, z), rot=(0, 0, -s * 90))
            land.place(cylinder(0.24, 0.22, ah, c, sides=6), pos=(x + s * 0.95, 4 + h * 0.45 - 0.2, z))
            land.place(ellipsoid((0.22, 0.18, 0.22), c, slices=6, stacks=3), pos=(x + s * 0.95, 4 + h * 0.45 - 0.2 + ah, z))
        if i % 2 == 0:
            land.place(ellipsoid((0.18, 0.18, 0.18), "#FF7AA8", slices=6, stacks=3), pos=(x, 4 + h + 0.3, z))
    for k in range(8):
        rock(land, (rnd.uniform(-25, 25), 4.2, rnd.uniform(7, 30)), rnd.uniform(0.6, 1.4), "#C8643B", seed=k + 100)
    # Adobe houses.
    for x, z, s in ((-11, 12, 1.0), (11.5, 11, 0.9)):
        hm = Mesh()
        hm.place(box((4.0 * s, 2.8 * s, 3.4 * s), "#E8B07A", bevel=0.2), pos=(0, 1.4 * s, 0))
        hm.place(box((4.2 * s, 0.3 * s, 3.6 * s), "#D9824E", bevel=0.1), pos=(0, 2.8 * s, 0))
        hm.place(box((0.9, 1.5, 0.1), "#1FB5A8"), pos=(-0.8, 0.75, -1.72 * s))
        hm.place(box((0.7, 0.7, 0.1), "#2B6F8A"), pos=(0.9, 1.6, -1.72 * s))
        for k in range(3):
            hm.place(cylinder(0.08, 0.08, 0.6, "#8A5A2E", sides=5), pos=(-1.2 + k * 1.2, 2.3 * s, -1.9 * s), rot=(90, 0, 0))
        land.place(hm, pos=(x, 4, z))
    # Palm trees by the water.
    for x, z in ((-9, 4.5), (9, 5)):
        for k in range(5):
            land.place(cylinder(0.3 - k * 0.03, 0.27 - k * 0.03, 1.2, "#A0642E", sides=6), pos=(x + k * 0.15, 4 + k * 1.15, z))
        for k in range(6):
            a = 2 * math.pi * k / 6
            land.place(ellipsoid((1.6, 0.12, 0.45), "#3FA34D", slices=6, stacks=3),
                       pos=(x + 0.75 + 1.2 * math.cos(a), 9.6, z + 1.2 * math.sin(a)), rot=(0, -math.degrees(a), -25))
    fade(land, w, start=30, end=120, strength=0.75)
    return dict(land=land, glow=glow, quay=quay("#D9A066", "#C98B4F", "#8A5A2E", w), sea=("#1FB5A8", "#4FCFC0"),
                extra=[])


def world_105():
    w = 105
    land, glow = Mesh(), Mesh()
    island(land, "#3A3F6B", "#4A4A78", "#2C2F55", w, rear=56, half=60)
    rnd = random.Random(55)
    neon = ("#3FF2E0", "#FF5FD2", "#FFD84D", "#7FB2FF")
    # Skyline: rows of towers with lit windows, tallest behind.
    for row, (z0, hmin, hmax, base) in enumerate(((16, 5, 11, "#2B2F5E"), (30, 9, 20, "#262A55"),
                                                   (48, 14, 30, "#20234A"))):
        x = -58.0
        while x < 58:
            bw = rnd.uniform(4.5, 8.0)
            if row == 0 and abs(x + bw / 2) < 10:
                x += bw + 1.0
                continue
            bh = rnd.uniform(hmin, hmax)
            bd = rnd.uniform(5, 8)
            z = z0 + rnd.uniform(-2, 3)
            cx = x + bw / 2
            col = shade(base, rnd.uniform(0.9, 1.2))
            land.place(box((bw, bh, bd), col, bevel=0.1, top=shade(col, 1.1)), pos=(cx, 4 + bh / 2, z))
            # Windows: a grid, some lit.
            wc = neon[rnd.randrange(4)] if rnd.random() < 0.25 else "#FFE9A8"
            cols_n = max(2, int(bw / 1.3))
            rows_n = max(3, int(bh / 1.8))
            for r in range(rows_n):
                for c in range(cols_n):
                    if rnd.random() < 0.55:
                        wx = cx - bw / 2 + (c + 0.5) * bw / cols_n
                        wy = 4 + 1.0 + r * (bh - 1.5) / rows_n
                        glow.place(box((bw / cols_n * 0.5, 0.7, 0.05), wc), pos=(wx, wy, z - bd / 2 - 0.03))
            if rnd.random() < 0.35:
                # An antenna with a red light.
                land.place(cylinder(0.08, 0.08, 3.0, "#5A5F8A", sides=5), pos=(cx, 4 + bh, z))
                glow.place(ellipsoid((0.3, 0.3, 0.3), "#FF4D6D", slices=6, stacks=3), pos=(cx, 4 + bh + 3.1, z))
            if rnd.random() < 0.3:
                glow.place(box((bw * 0.7, 0.9, 0.08), neon[rnd.randrange(4)]), pos=(cx, 4 + bh - 1.2, z - bd / 2 - 0.1))
            x += bw + rnd.uniform(0.5, 2.0)
    # A bridge across the left of the bay with lamps.
    bz = -30
    land.place(box((60, 0.8, 2.5), "#2B2F5E"), pos=(-40, 6, bz + 20), rot=(0, 60, 0))
    for k in range(6):
        land.place(box((0.6, 10, 0.6), "#262A55"), pos=(-48 + k * 4, 1, bz + 34 - k * 6.9))
    # Street lamps on the quay sides and the waterfront.
    for x in (-12, 12, -18, 18):
        land.place(cylinder(0.1, 0.1, 3.5, "#5A5F8A", sides=6), pos=(x, 4, -2.5))
        glow.place(ellipsoid((0.35, 0.35, 0.35), "#FFE9A8", slices=8, stacks=4), pos=(x, 7.6, -2.5))
    # Reflections of the lights on the water: columns of short dashes.
    for k in range(22):
        x = rnd.uniform(-26, 26)
        start = -13.5 if abs(x) < 9.5 else 2
        c = neon[k % 4] if k % 3 == 0 else "#FFE9A8"
        for j in range(8):
            z = start - j * 3.0 - rnd.uniform(0, 1.2)
            half = rnd.uniform(0.4, 1.0) * (1 - j * 0.08)
            cj = mix(c, "#1B2250", 0.25 + j * 0.09)
            xj = x + rnd.uniform(-0.4, 0.4)
            glow.quad((xj - half, 0.03, z - 0.1), (xj + half, 0.03, z - 0.1), (xj + half, 0.03, z + 0.1),
                      (xj - half, 0.03, z + 0.1), cj, toward=(xj, 10, z))
    # Stars on the dome.
    for k in range(110):
        a = rnd.uniform(math.radians(200), math.radians(340))
        e = rnd.uniform(0.18, 1.1)
        r = SKY_RADIUS - 1
        p = (SKY_CENTRE[0] + r * math.cos(e) * math.cos(a), SKY_CENTRE[1] + r * math.sin(e),
             SKY_CENTRE[2] - r * math.cos(e) * math.sin(a))
        s = rnd.uniform(0.5, 1.1)
        glow.tri((p[0] - s, p[1], p[2]), (p[0] + s, p[1], p[2]), (p[0], p[1] + s * 1.6, p[2]), "#FFFFFF", toward=SKY_CENTRE)
    fade(land, w, start=40, end=130, strength=0.6)
    return dict(land=land, glow=glow, quay=quay("#4A4F7A", "#6A5F8A", "#3FF2E0", w), sea=("#1B2250", "#2A2A66"),
                extra=[])


WORLDS = {101: world_101, 102: world_102, 103: world_103, 104: world_104, 105: world_105}


def sea_glints(world, m):
    """Glints and foam streaks on the water, brighter near the harbour."""
    rnd = random.Random(world * 3 + 1)
    near = SKIES[world][2]
    for k in range(90):
        x, z = rnd.uniform(-40, 40), rnd.uniform(-50, 2) if k % 2 else rnd.uniform(-26, -8)
        if abs(x) < 8.5 and z > -12:
            continue
        s = rnd.uniform(0.35, 0.8) * (1 + max(0.0, -z - 20) / 30)
        c = mix(WHITE, near, min(0.8, math.hypot(x, z + 10) / 70))
        m.quad((x - s, 0.03, z), (x, 0.03, z - s * 0.18), (x + s, 0.03, z), (x, 0.03, z + s * 0.18), c, toward=(x, 10, z))


def world_template(w):
    parts = WORLDS[w]()
    if w != 105:
        sea_glints(w, parts["glow"])
    sky = sky_dome(w)
    sun_disc(w, sky)
    near, far = parts["sea"]
    ground = parts.get("ground")
    sea = sea_disc(near, far, w, *(ground or (None, None)))
    children = [
        mesh_node("Sky", sky, lit=False, cast=False, receive=False),
        mesh_node("Sea", sea, lit=False, cast=False, receive=False),
        mesh_node("Land", parts["land"], cast=False, receive=False),
        mesh_node("Quay", parts["quay"]),
    ]
    if parts["glow"].tris:
        children.append(mesh_node("Glow", parts["glow"], lit=False, cast=False, receive=False))
    children += parts["extra"]
    return node(f"World_{w}", children=children)


def build():
    return {f"World/{w}": world_template(w) for w in WORLDS}
