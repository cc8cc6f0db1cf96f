"""Portals: one per world, in the tones of the world it leads to (101 -> the farm valley's
greens, ..., 105 -> a golden "more to come"). Pivot at the ground centre, the ring facing -Z,
about 8 wide and 10 tall; the swirl turns and sparkles rise through it."""

import math

from geom import Mesh, box, ellipsoid, cylinder, prism, mix, shade, rgb
from nodes import mesh_node, prim_node, node, loop_animator, sampled, curve

INK = "#2B2540"
WHITE = "#FFFFFF"
GOLD = "#FFC83D"

# Tones of the world each portal leads to: (stone, stone dark, swirl outer, swirl inner, sparkle)
TONES = {
    101: ("#7CCB5A", "#4E9A3A", "#43C463", "#E8FFD0", "#FFE27A"),   # to the farm valley
    102: ("#DDEBF7", "#8FB0D6", "#3FA9F0", "#F4FBFF", "#FFFFFF"),   # to the snowy fjord
    103: ("#D9824E", "#B8532F", "#1FB5A8", "#FFE2B0", "#FFC83D"),   # to the desert canyon port
    104: ("#3A3F6B", "#20234A", "#FF5FD2", "#3FF2E0", "#FFE9A8"),   # to the night harbour city
    105: ("#FFC83D", "#E0A020", "#8E5CE0", "#FFF1C2", "#3FD6FF"),   # more to come
}

RING_CENTRE_Y = 5.6
RING_R = 3.5


def ring_mesh(stone, dark, accent):
    """A chunky ring of 16 bevelled blocks with a keystone, on a stepped plinth."""
    m = Mesh()
    n = 16
    r0, r1 = RING_R, RING_R + 0.9
    for k in range(n):
        a0 = 2 * math.pi * (k + 0.04) / n
        a1 = 2 * math.pi * (k + 0.96) / n
        col = stone if k % 2 == 0 else shade(stone, 0.9)
        poly = [(r0 * math.cos(a0), r0 * math.sin(a0)), (r1 * math.cos(a0), r1 * math.sin(a0)),
                (r1 * math.cos(a1), r1 * math.sin(a1)), (r0 * math.cos(a1), r0 * math.sin(a1))]
        m.place(prism(poly, 1.0, shade(col, 0.8), front=col, back=col, bevel=0.08), pos=(0, RING_CENTRE_Y, 0))
    # Inner lip in a darker tone and an accent band on the front.
    for k in range(n):
        a0, a1 = 2 * math.pi * k / n, 2 * math.pi * (k + 1) / n
        poly = [(RING_R * 0.95 * math.cos(a0), RING_R * 0.95 * math.sin(a0)), (r0 * math.cos(a0), r0 * math.sin(a0)),
                (r0 * math.cos(a1), r0 * math.sin(a1)), (RING_R * 0.95 * math.cos(a1), RING_R * 0.95 * math.sin(a1))]
        m.place(prism(poly, 0.7, dark), pos=(0, RING_CENTRE_Y, 0))
        band = [(r1 * 0.93 * math.cos(a0), r1 * 0.93 * math.sin(a0)), (r1 * 0.98 * math.cos(a0), r1 * 0.98 * math.sin(a0)),
                (r1 * 0.98 * math.cos(a1), r1 * 0.98 * math.sin(a1)), (r1 * 0.93 * math.cos(a1), r1 * 0.93 * math.sin(a1))]
        m.place(prism(band, 0.06, accent), pos=(0, RING_CENTRE_Y, -0.53))
    # Keystone gem at the top.
    m.place(prism([(0, 0.7), (-0.55, 0), (0, -0.7), (0.55, 0)], 0.5, shade(accent, 0.8), front=accent, back=accent,
                  bevel=0.15), pos=(0, RING_CENTRE_Y + r1 - 0.1, -0.45))
    # Plinth steps.
    m.place(box((7.6, 0.6, 3.0), shade(dark, 1.0), bevel=0.12, top=stone), pos=(0, 0.3, 0))
    m.place(box((6.2, 0.5, 2.2), dark, bevel=0.1, top=shade(stone, 1.05)), pos=(0, 0.85, 0))
    # Two lanterns.
    for sx in (-1, 1):
        m.place(cylinder(0.3, 0.3, 1.3, dark, sides=8), pos=(sx * 3.3, 0.6, -0.9))
        m.place(ellipsoid((0.36, 0.36, 0.36), accent, slices=8, stacks=5), pos=(sx * 3.3, 2.15, -0.9))
    return m


def swirl_mesh(outer, inner):
    """A spiral disc filling the ring: colours wind from the rim into the bright centre."""
    m = Mesh()
    rings, slices = 7, 24
    for i in range(rings):
        ra, rb = RING_R * i / rings, RING_R * (i + 1) / rings
        for k in range(slices):
            a0 = 2 * math.pi * k / slices
            a1 = 2 * math.pi * (k + 1) / slices
            tw0, tw1 = i * 0.5, (i + 1) * 0.5  # the twist
            arm = ((k + i) // 3) % 2
            ca = mix(inner, outer, (i / rings) ** 0.8)
            cb = mix(inner, outer, ((i + 1) / rings) ** 0.8)
            if arm:
                ca, cb = shade(ca, 0.82), shade(cb, 0.82)
            p00 = (ra * math.cos(a0 + tw0), ra * math.sin(a0 + tw0), 0)
            p01 = (ra * math.cos(a1 + tw0), ra * math.sin(a1 + tw0), 0)
            p10 = (rb * math.cos(a0 + tw1), rb * math.sin(a0 + tw1), 0)
            p11 = (rb * math.cos(a1 + tw1), rb * math.sin(a1 + tw1), 0)
            if i == 0:
                m.tri((0, 0, 0), p10, p11, [ca, cb, cb], toward=(0, 0, -50))
            else:
                m.tri(p00, p10, p11, [ca, cb, cb], toward=(0, 0, -50))
                m.tri(p00, p11, p01, [ca, cb, ca], toward=(0, 0, -50))
    return m


def motif(world, m):
    """Something of the destination at the portal's feet."""
    if world == 101:  # hay bales and a sprout
        for sx in (-1, 1):
            bale = Mesh()
            bale.add(cylinder(0.55, 0.55, 0.8, "#F2C14E", sides=10, top="#E8B23A", bottom="#E8B23A"))
            m.place(bale, pos=(sx * 2.4, 1.65, -1.6), rot=(90, 20 * sx, 0))
    elif world == 102:  # ice crystals
        for sx in (-1, 1):
            for k, h in enumerate((1.4, 0.9)):
                m.place(cylinder(0.25, 0.0, h, "#BFE9FF", sides=5), pos=(sx * (2.2 + k * 0.5), 1.1, -1.3 + k * 0.3),
                        rot=(0, 0, sx * 12))
    elif world == 103:  # little cacti
        for sx in (-1, 1):
            m.place(cylinder(0.22, 0.2, 1.3, "#3FA34D", sides=8), pos=(sx * 2.4, 1.1, -1.3))
            m.place(ellipsoid((0.2, 0.16, 0.2), "#3FA34D", slices=8, stacks=4), pos=(sx * 2.4, 2.4, -1.3))
    elif world == 104:  # neon stars
        for sx in (-1, 1):
            m.place(prism([(0, 0.5), (-0.45, -0.35), (0.45, -0.35)], 0.1, "#3FF2E0"), pos=(sx * 2.4, 1.8, -1.3))
            m.place(prism([(0, -0.5), (-0.45, 0.35), (0.45, 0.35)], 0.1, "#3FF2E0"), pos=(sx * 2.4, 1.75, -1.31))
    else:  # a gift box
        for sx in (-1, 1):
            m.place(box((0.9, 0.9, 0.9), "#8E5CE0", bevel=0.08), pos=(sx * 2.4, 1.55, -1.3))
            m.place(box((0.94, 0.94, 0.2), GOLD), pos=(sx * 2.4, 1.55, -1.3))
            m.place(box((0.2, 0.94, 0.94), GOLD), pos=(sx * 2.4, 1.55, -1.3))


def portal_template(world):
    stone, dark, outer, inner, sparkle = TONES[world]
    ring = ring_mesh(stone, dark, outer)
    motif(world, ring)
    spin = 4.0
    kids = [mesh_node("Ring", ring),
            node("Swirl", pos=(0, RING_CENTRE_Y, -0.05), components=[
                loop_animator([curve("Disc", "rotation.z", [[0, 0], [spin, -360]]),
                               sampled("Disc", "scale", spin, lambda t: (1 + 0.03 * math.sin(4 * math.pi * t),) * 3,
                                       steps=8, width=3)], spin)],
                 children=[mesh_node("Disc", swirl_mesh(outer, inner), lit=False, cast=False, receive=False)])]
    # Sparkles rising through the ring.
    sparks, curves = [], []
    length = 2.0
    for i in range(6):
        name = f"S{i}"
        a = 2 * math.pi * i / 6
        x0, y0 = RING_R * 0.6 * math.cos(a), RING_CENTRE_Y - 1.5 + RING_R * 0.3 * math.sin(a)
        sparks.append(prim_node(name, "Sphere", sparkle, pos=(x0, y0, -0.6), scale=0.01, lit=False, cast=False,
                                receive=False))
        off = i / 6

        def pos(t, x0=x0, y0=y0, off=off):
            u = (t + off) % 1.0
            return (x0 * (1 - 0.3 * u), y0 + 3.5 * u, -0.6 - 0.4 * u)

        def scl(t, off=off):
            u = (t + off) % 1.0
            s = 0.35 * math.sin(math.pi * u)
            return (s, s, s)

        curves.append(sampled(name, "position", length, pos, steps=8, width=3))
        curves.append(sampled(name, "scale", length, scl, steps=8, width=3))
    kids.append(node("Sparkles", components=[loop_animator(curves, length)], children=sparks))
    return node(f"Portal_{world}", children=kids)


def build():
    return {f"Portal/{w}": portal_template(w) for w in TONES}
