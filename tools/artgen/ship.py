"""The ship and the cargo: a stubby cargo ship, its export hatch with a lid, cardboard crates
with a tape stripe, a small cargo helicopter, the conveyor belt and chute pieces, and coins."""

import math

from geom import Mesh, box, ellipsoid, cylinder, prism, mix, shade, disc_poly, normalize
from nodes import mesh_node, prim_node, node, loop_animator, sampled, curve, animator, state

INK = "#2B2540"
WHITE = "#FFFFFF"
STEEL = "#8A9BA8"
GOLD = "#FFC83D"
RED = "#F25C54"


def loft(sections, col_fn):
    """A closed hull through horizontal outlines: sections = [(y, [(x, z), ...])], every outline
    with the same number of points (counter-clockwise seen from above). col_fn(y0, y1) gives the
    colour of the band between two sections. The top outline is capped."""
    m = Mesh()
    n = len(sections[0][1])
    cx = sum(p[0] for p in sections[-1][1]) / n
    cz = sum(p[1] for p in sections[-1][1]) / n
    for (y0, a), (y1, b) in zip(sections, sections[1:]):
        c = col_fn(y0, y1)
        centre = (cx, (y0 + y1) / 2, cz)
        for k in range(n):
            j = (k + 1) % n
            m.quad((a[k][0], y0, a[k][1]), (a[j][0], y0, a[j][1]), (b[j][0], y1, b[j][1]), (b[k][0], y1, b[k][1]), c,
                   outward=centre)
    return m


def hull_outline(half_len, half_beam, bow, scale=1.0, steps=5):
    """Deck outline: square stern at +X, rounded bow at -X."""
    pts = []
    L, B = half_len * scale, half_beam * scale
    pts.append((L, -B))
    pts.append((L, B))
    for k in range(steps + 1):
        a = math.pi / 2 + math.pi * k / steps
        pts.append(((-half_len + bow + bow * math.cos(a)) * scale, B * math.sin(a)))
    return pts


def hull():
    """Hull centred at the waterline (Y 0), length along X (-7..7), beam 4.5, deck top Y 1.6.
    Bow at -X with a raised forecastle, a small wheelhouse and funnel in front of the hatch."""
    m = Mesh()
    red, navy, white = "#E2483D", "#27407A", WHITE

    def band(y0, y1):
        if y1 <= -0.2:
            return red
        if y1 <= 0.25:
            return white
        return navy

    sections = []
    for y, s in ((-1.2, 0.8), (-0.6, 0.93), (-0.2, 0.97), (0.25, 1.0), (1.3, 1.02)):
        sections.append((y, hull_outline(7.0, 2.25, 1.8, s)))
    m.add(loft(sections, band))
    # Foam where the hull meets the water, wider at the bow.
    inner = hull_outline(7.0, 2.25, 1.8, 1.0)
    outer = hull_outline(7.0, 2.25, 1.8, 1.1)
    for k in range(len(inner)):
        j = (k + 1) % len(inner)
        a, b, c, d = inner[k], inner[j], outer[j], outer[k]
        m.quad((a[0], 0.04, a[1]), (b[0], 0.04, b[1]), (c[0] - (0.5 if c[0] < -6 else 0), 0.04, c[1]),
               (d[0] - (0.5 if d[0] < -6 else 0), 0.04, d[1]), "#F4FBFF", toward=(0, 10, 0))
    # Bulwark rim and the deck.
    deck = hull_outline(7.0, 2.25, 1.8, 0.97)
    top = hull_outline(7.0, 2.25, 1.8, 1.02)
    for k in range(len(top)):
        j = (k + 1) % len(top)
        a, b = top[k], top[j]
        m.quad((a[0], 1.3, a[1]), (b[0], 1.3, b[1]), (b[0], 1.75, b[1]), (a[0], 1.75, a[1]), "#F4F4F4", double=True)
        c, d = deck[k], deck[j]
        m.quad((a[0], 1.75, a[1]), (b[0], 1.75, b[1]), (d[0], 1.75, d[1]), (c[0], 1.75, c[1]), "#F4F4F4", toward=(0, 10, 0))
    cx = sum(p[0] for p in deck) / len(deck)
    for k in range(len(deck)):
        j = (k + 1) % len(deck)
        m.tri((cx, 1.6, 0), (deck[k][0], 1.6, deck[k][1]), (deck[j][0], 1.6, deck[j][1]), "#C98B4F", outward=(cx, 0, 0))
    # Deck planks.
    for k in range(-3, 4):
        m.place(box((12.0, 0.02, 0.05), "#A8713F"), pos=(0.4, 1.61, k * 0.6))
    # Forecastle at the bow with an anchor mark.
    m.place(box((1.2, 0.7, 3.2), white, bevel=0.12), pos=(-6.1, 1.95, 0))
    for sz in (-1, 1):
        m.place(ellipsoid((0.18, 0.18, 0.05), INK, slices=8, stacks=4), pos=(-5.5, 0.85, sz * 2.05))
    # Wheelhouse with windows and a funnel (X 1.8..3.2, clear of the box pile and the hatch).
    m.place(box((1.4, 1.6, 2.6), white, bevel=0.12), pos=(2.5, 2.4, 0.3))
    m.place(box((1.6, 0.18, 2.8), "#27407A", bevel=0.06), pos=(2.5, 3.28, 0.3))
    for z in (-0.5, 0.3, 1.1):
        m.place(box((0.06, 0.5, 0.5), "#A8DDFF"), pos=(1.78, 2.65, z))
    m.place(box((0.9, 0.5, 0.06), "#A8DDFF"), pos=(2.5, 2.65, -1.0))
    m.place(cylinder(0.35, 0.3, 1.0, RED, sides=10), pos=(2.7, 3.35, 0.9))
    m.place(cylinder(0.36, 0.36, 0.18, INK, sides=10), pos=(2.7, 4.2, 0.9))
    # Life ring on the wheelhouse front.
    ring = Mesh()
    for k in range(12):
        a0, a1 = 2 * math.pi * k / 12, 2 * math.pi * (k + 1) / 12
        c = RED if (k // 3) % 2 == 0 else WHITE
        ring.add(prism([(0.22 * math.cos(a0), 0.22 * math.sin(a0)), (0.34 * math.cos(a0), 0.34 * math.sin(a0)),
                        (0.34 * math.cos(a1), 0.34 * math.sin(a1)), (0.22 * math.cos(a1), 0.22 * math.sin(a1))], 0.1, c))
    m.place(ring, pos=(2.5, 2.2, -1.05))
    # A mast with a light at the bow.
    m.place(cylinder(0.07, 0.07, 2.2, STEEL, sides=6), pos=(-6.0, 2.3, 0))
    m.place(ellipsoid((0.14, 0.14, 0.14), GOLD, slices=6, stacks=4), pos=(-6.0, 4.55, 0))
    # Stern bollards.
    for sz in (-1.5, 1.5):
        m.place(cylinder(0.14, 0.14, 0.3, INK, sides=8), pos=(6.5, 1.6, sz))
    return node("Hull", children=[mesh_node("Mesh", m)])


def hatch():
    """The export hatch: a coaming (bottom centre pivot, 2.2 x 2.2) and a lid hinged along its
    back edge (+Z): "Lid" sits at the hinge, so rotating it about X (positive = up) opens it."""
    frame = Mesh()
    frame.place(box((2.2, 0.55, 2.2), "#F2A93B", bevel=0.08, top="#FFC83D"), pos=(0, 0.275, 0))
    frame.place(box((1.7, 0.06, 1.7), INK), pos=(0, 0.56, 0))
    # Stripes on the coaming.
    for k in range(-2, 3):
        frame.place(box((0.22, 0.3, 0.02), INK), pos=(k * 0.45, 0.28, -1.11), rot=(0, 0, 35))
    lid = Mesh()
    lid.place(box((2.0, 0.16, 2.0), "#2E9BE6", bevel=0.06, top="#3FA9F0"), pos=(0, 0.08, -1.0))
    lid.place(box((0.9, 0.06, 0.2), WHITE), pos=(0, 0.18, -1.75))
    for x in (-0.6, 0.6):
        lid.place(cylinder(0.09, 0.09, 0.3, STEEL, sides=6), pos=(x, 0.0, 0.0), rot=(0, 0, 90))
    return node("Hatch", children=[mesh_node("Frame", frame),
                                   mesh_node("Lid", lid, pos=(0, 0.58, 1.0))])


def crate():
    """A cardboard crate, 1.1 cube, bottom centre pivot, taped across the top and down the sides."""
    m = Mesh()
    card, dark, tape = "#D9A066", "#B97F4A", "#F4E3B5"
    s = 1.1
    m.place(box((s, s, s), card, bevel=0.06, top="#E0AB72"), pos=(0, s / 2, 0))
    # Flaps seam and tape across the top and down the front and back.
    m.place(box((s + 0.01, 0.012, 0.02), dark), pos=(0, s + 0.001, 0))
    m.place(box((s + 0.02, 0.014, 0.26), tape), pos=(0, s + 0.004, 0))
    for sx in (-1, 1):
        m.place(box((0.014, 0.35, 0.26), tape), pos=(sx * (s / 2 + 0.004), s - 0.175, 0))
    # A printed mark: "this side up" arrows and a fragile glass on the front.
    for dx in (-0.16, 0.16):
        m.place(prism([(0, 0.14), (-0.09, 0.0), (0.09, 0.0)], 0.01, "#8A5A2E"), pos=(dx - 0.1, 0.62, -s / 2 - 0.003))
        m.place(box((0.05, 0.12, 0.01), "#8A5A2E"), pos=(dx - 0.1, 0.56, -s / 2 - 0.003))
    m.place(box((0.26, 0.2, 0.01), WHITE), pos=(0.28, 0.32, -s / 2 - 0.003))
    m.place(box((0.2, 0.03, 0.012), RED), pos=(0.28, 0.36, -s / 2 - 0.006))
    m.place(box((0.2, 0.03, 0.012), RED), pos=(0.28, 0.29, -s / 2 - 0.006))
    return node("Box", children=[mesh_node("Mesh", m)])


def carrier():
    """A chunky cargo helicopter, pivot at the body centre, nose at -X (it flies off to the
    left); "Rotor" spins about Y; a cargo pallet hangs 2.4 below (its top at Y -2.2, 3.6 x 2.4)
    where the lifted crates sit."""
    body = Mesh()
    yellow, dark = "#FFC83D", "#E0A020"
    body.place(ellipsoid((1.9, 1.05, 1.15), yellow, slices=14, stacks=8,
                         color_fn=lambda d: dark if d[1] < -0.55 else yellow), pos=(0, 0, 0))
    body.place(ellipsoid((0.9, 0.65, 0.95), "#7FD8FF", slices=12, stacks=6,
                         color_fn=lambda d: "#BFF0FF" if d[1] > 0.4 else "#5CC8F5"), pos=(-1.2, 0.2, 0))
    # Tail boom, fin and tail rotor hub.
    body.place(cylinder(0.34, 0.16, 3.0, yellow, sides=8), pos=(1.3, 0.25, 0), rot=(0, 0, -90))
    body.place(prism([(0, 0), (0.7, 0), (0.95, 1.0), (0.55, 1.0)], 0.14, RED), pos=(4.0, 0.2, 0))
    body.place(cylinder(0.12, 0.12, 0.2, INK, sides=6), pos=(4.45, 0.85, 0.08), rot=(90, 0, 0))
    body.place(box((0.06, 0.9, 0.12), INK), pos=(4.45, 0.85, 0.2))
    # Stripe and a door.
    body.place(box((1.2, 0.18, 2.24), RED), pos=(0.45, -0.05, 0), rot=(0, 0, 0))
    # Skids.
    for sz in (-1, 1):
        body.place(box((2.8, 0.12, 0.14), INK, bevel=0.04), pos=(0, -1.35, sz * 0.9))
        for x in (-0.8, 0.8):
            body.place(box((0.1, 0.45, 0.1), INK), pos=(x, -1.1, sz * 0.85), rot=(sz * 10, 0, 0))
    # Rotor mast.
    body.place(cylinder(0.18, 0.18, 0.35, STEEL, sides=8), pos=(0, 1.0, 0))
    # Cables and the cargo pallet.
    for x in (-1.4, 1.4):
        for z in (-0.9, 0.9):
            body.place(cylinder(0.025, 0.025, 1.2, INK, sides=4), pos=(x * 0.5, -2.2, z * 0.5), rot=(z * 18, 0, -x * 14))
    body.place(box((3.6, 0.2, 2.4), "#C98B4F", bevel=0.05), pos=(0, -2.3, 0))
    rotor = Mesh()
    rotor.place(cylinder(0.26, 0.26, 0.14, INK, sides=8), pos=(0, 0, 0))
    for k in range(4):
        rotor.place(box((2.5, 0.05, 0.32), "#3A3440", bevel=0.02), pos=(1.35, 0.1, 0), rot=(0, 0, 0))
        rotor = rotate_mesh(rotor, 90)
    spin = 0.5
    return node("Carrier", children=[mesh_node("Body", body), node("Rotor", pos=(0, 1.35, 0), components=[
        loop_animator([curve("Mesh", "rotation.y", [[0, 0], [spin, 360]])], spin)], children=[mesh_node("Mesh", rotor)])])


def rotate_mesh(m, deg):
    out = Mesh()
    return out.place(m, rot=(0, deg, 0))


def belt():
    """A straight belt piece: 1 long along Z (Z -0.5..0.5), 1.6 wide, top at Y 0."""
    m = Mesh()
    m.place(box((1.3, 0.12, 1.0), "#3A3440"), pos=(0, -0.06, 0))
    m.place(box((1.2, 0.02, 0.06), "#4A4458"), pos=(0, 0.0, 0.0))
    for sx in (-1, 1):
        m.place(box((0.16, 0.34, 1.0), GOLD, top="#FFD666"), pos=(sx * 0.72, 0.05, 0))
        m.place(box((0.17, 0.06, 1.0), INK), pos=(sx * 0.72, -0.1, 0))
    m.place(cylinder(0.1, 0.1, 1.3, STEEL, sides=8), pos=(-0.65, -0.22, 0), rot=(0, 0, -90))
    for sx in (-1, 1):
        m.place(box((0.12, 0.9, 0.12), STEEL, bevel=0.03), pos=(sx * 0.6, -0.7, 0))
    return node("Belt", children=[mesh_node("Mesh", m)])


def chute():
    """A vertical chute piece, 6 tall (pivot at the bottom centre), 1.6 wide, 1.4 deep, open to
    the front (-Z): a back plate and two side walls with steel bands."""
    m = Mesh()
    h = 6.0
    m.place(box((1.6, h, 0.12), "#7F98AB"), pos=(0, h / 2, 0.64))
    m.place(box((1.2, h, 0.02), "#6D8599"), pos=(0, h / 2, 0.57))
    for sx in (-1, 1):
        m.place(box((0.12, h, 1.4), "#2E9BE6", top="#3FA9F0"), pos=(sx * 0.8, h / 2, 0))
        m.place(box((0.16, h, 0.16), "#F4F4F4"), pos=(sx * 0.8, h / 2, -0.7))
    for y in (0.3, 3.0, 5.7):
        m.place(box((1.76, 0.24, 1.5), STEEL, bevel=0.05), pos=(0, y, 0.05))
    return node("Chute", children=[mesh_node("Mesh", m)])


def coin():
    """A thick gold disc, 0.7 across and 0.16 thick, centred, its faces toward -Z / +Z, with a
    raised rim and a star."""
    m = Mesh()
    m.place(cylinder(0.35, 0.35, 0.16, GOLD_EDGE, sides=16, top=GOLD, bottom=GOLD), pos=(0, 0, 0.08), rot=(-90, 0, 0))
    for zs in (-1, 1):
        ring = Mesh()
        for k in range(16):
            a0, a1 = 2 * math.pi * k / 16, 2 * math.pi * (k + 1) / 16
            ring.add(prism([(0.27 * math.cos(a0), 0.27 * math.sin(a0)), (0.33 * math.cos(a0), 0.33 * math.sin(a0)),
                            (0.33 * math.cos(a1), 0.33 * math.sin(a1)), (0.27 * math.cos(a1), 0.27 * math.sin(a1))], 0.03,
                           "#FFD966"))
        m.place(ring, pos=(0, 0, zs * 0.085))
        star = Mesh()
        pts = []
        for k in range(10):
            r = 0.16 if k % 2 == 0 else 0.07
            a = math.pi / 2 + math.pi * k / 5
            pts.append((r * math.cos(a), r * math.sin(a)))
        for k in range(10):
            a, b = pts[k], pts[(k + 1) % 10]
            star.tri((0, 0, 0), (a[0], a[1], 0), (b[0], b[1], 0), "#FFF1A8", outward=(0, 0, zs))
        m.place(star, pos=(0, 0, zs * 0.088))
    return node("Coin", children=[mesh_node("Mesh", m)])


GOLD_EDGE = "#E0A020"


def coin_spin():
    """The coin turning about Y (for coins that stand still, such as the ship's pile)."""
    spin = 1.2
    return node("CoinSpin", components=[loop_animator([curve("Coin", "rotation.y", [[0, 0], [spin, 360]])], spin)],
                children=[node("Coin", template="Prefab/Art/Fx/Coin")])


def build():
    return {
        "Ship/Hull": hull(),
        "Ship/Hatch": hatch(),
        "Ship/Box": crate(),
        "Ship/Carrier": carrier(),
        "Conveyor/Belt": belt(),
        "Conveyor/Chute": chute(),
        "Fx/Coin": coin(),
        "Fx/CoinSpin": coin_spin(),
        "Fx/MoneyBurst": money_burst(),
        "Fx/Splash": splash(),
        "Fx/Sparkle": sparkle(),
    }


def burst(name, pieces, length, spread, rise, fall, colour=None, shrink=True):
    """A one-shot burst played by the trigger "Play" (hidden while idle): `pieces` nodes fly out
    from the origin on arcs and shrink away in `length` seconds."""
    kids, curves = [], []
    for i, piece in enumerate(pieces):
        a = 2 * math.pi * (i + 0.5) / len(pieces)
        dx, dz = spread * math.cos(a), spread * 0.35 * math.sin(a)
        up = rise * (0.8 + 0.4 * ((i * 7) % 5) / 4)

        def pos(t, dx=dx, dz=dz, up=up):
            return (dx * t, up * 4 * t * (1 - t) * 0.9 + (fall * t if fall else 0), dz * t)

        def scl(t):
            s = min(1.0, t / 0.15) if t < 0.15 else (1 - (t - 0.6) / 0.4 if shrink and t > 0.6 else 1.0)
            return (max(0.0, s),) * 3

        kids.append(piece)
        curves.append(sampled(piece["name"], "position", length, pos, steps=8, width=3))
        curves.append(sampled(piece["name"], "scale", length, scl, steps=8, width=3))
        curves.append(curve(piece["name"], "rotation.y", [[0, 0], [length, 360 * (1 if i % 2 else -1)]]))
    hide = [curve(p["name"], "scale", [[0, 0, 0, 0]]) for p in pieces]
    idle = state("idle", hide, length=0.1)
    play = state("Play", curves, length=length)
    return node(name, components=[animator([idle, play], "idle", [{"from": "*", "to": "Play", "trigger": "Play"},
                                                                   {"from": "Play", "to": "idle"}])],
                children=kids)


def money_burst():
    """Coins popping out of the ship's hatch (the money effect), 0.8 s."""
    coins = [node(f"C{i}", scale=0.0001, template="Prefab/Art/Fx/Coin") for i in range(8)]
    return burst("MoneyBurst", coins, 0.8, 2.2, 2.6, 0.0)


def splash():
    """A splash of drops when a product starts (the catch effect), 0.6 s."""
    drops = [prim_node(f"D{i}", "Sphere", "#7FD4FF" if i % 2 else "#E6F7FF", scale=0.0001, cast=False, receive=False)
             for i in range(8)]
    for d in drops:
        d["transform"]["scale"] = [0.0001, 0.0001, 0.0001]
    node_ = burst("Splash", drops, 0.6, 0.9, 1.2, 0.0)
    # Drops are small spheres: scale their curves down to 0.22.
    for c in node_["components"][0]["states"][1]["curves"]:
        if c["property"] == "scale":
            c["keys"] = [[k[0]] + [v * 0.22 for v in k[1:]] for k in c["keys"]]
    return node_


def sparkle():
    """Gold sparkles twinkling around a busy machine (level 15 on), looping 1.6 s."""
    kids, curves = [], []
    length = 1.6
    spots = [(-0.9, 2.6, -0.6), (0.2, 3.1, -0.4), (-2.2, 2.2, -0.8), (0.8, 2.0, -0.9), (-1.6, 3.4, -0.3)]
    for i, (x, y, z) in enumerate(spots):
        nm = f"S{i}"
        kids.append(prim_node(nm, "Sphere", "#FFE27A", pos=(x, y, z), scale=0.0001, lit=False, cast=False,
                              receive=False))
        off = i / len(spots)

        def scl(t, off=off):
            u = (t + off) % 1.0
            s = 0.22 * max(0.0, math.sin(math.pi * min(1.0, u / 0.5))) if u < 0.5 else 0.0
            return (s, s, s)

        def pos(t, x=x, y=y, z=z, off=off):
            u = (t + off) % 1.0
            return (x, y + 0.3 * u, z)

        curves.append(sampled(nm, "scale", length, scl, steps=8, width=3))
        curves.append(sampled(nm, "position", length, pos, steps=4, width=3))
    return node("Sparkle", components=[loop_animator(curves, length)], children=kids)
