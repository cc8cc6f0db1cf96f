"""Storeys: for each product type and level step (1, 5, 10, 15, 25) the whole look of one
floor (slab with a bevelled front edge, back wall, corner posts and the machine of that step:
bench, press, conveyor hood, chimney, gold trim), and the water effect of that step.

Frame: origin at the slab's top centre; slab X -4.5..4.5, Z -3..3, Y -0.6..0; the camera looks
along +Z, so the open front faces -Z. The worker stands at (-3, 0, -0.5); the machine sits
around (-0.8, 0, 0.3) and sends its product out of the spout at (-1.5, 1.2, -2)."""

import math

from geom import Mesh, box, ellipsoid, cylinder, prism, mix, shade, rounded_rect_poly, disc_poly
from nodes import mesh_node, prim_node, node, loop_animator, sampled, curve

STEPS = (1, 5, 10, 15, 25)
GOLD = "#FFC83D"
GOLD_DARK = "#E0A020"
INK = "#2B2540"
STEEL = "#8A9BA8"
WHITE = "#FFFFFF"

THEMES = {
    "Fish": dict(primary="#2E9BE6", secondary="#FFFFFF", accent="#F25C54", wall="#A9D8F5", wall2="#8EC8EE",
                 floor="#C98B4F", floor2="#B97B42", trim="#2E9BE6", post="#F4F4F4", water="#3FB8F5"),
    "Cow": dict(primary="#D9483B", secondary="#FFE8C2", accent="#FFC83D", wall="#F0C996", wall2="#E2B47C",
                floor="#B5834F", floor2="#A57445", trim="#D9483B", post="#FFF6E0", water="#58C3FF"),
    "Sheep": dict(primary="#43C463", secondary="#FFFFFF", accent="#9B7BE0", wall="#C8E8A8", wall2="#B3DB8E",
                  floor="#C9A26B", floor2="#B8915C", trim="#43C463", post="#FFFFFF", water="#8FD8FF"),
}

MACHINE_X, MACHINE_Z = -0.8, 0.3
SPOUT = (-1.5, 1.2, -2.0)


def emblem(kind, t):
    """The product sign on the back wall: a rounded board with the product's silhouette."""
    m = Mesh()
    m.add(prism(rounded_rect_poly(1.5, 1.0, 0.22), 0.12, shade(t["primary"], 0.85), front=t["primary"], bevel=0.08))
    z = -0.07
    if kind == "Fish":
        m.place(ellipsoid((0.42, 0.24, 0.05), WHITE, slices=10, stacks=4), pos=(0.08, 0, z))
        m.place(prism([(0, 0), (-0.28, 0.22), (-0.28, -0.22)], 0.06, WHITE), pos=(-0.3, 0, z))
        m.place(ellipsoid((0.05, 0.05, 0.03), INK, slices=6, stacks=3), pos=(0.3, 0.05, z - 0.04))
    elif kind == "Cow":
        m.place(box((0.5, 0.5, 0.08), WHITE, bevel=0.08), pos=(0, 0.05, z))
        m.place(box((0.38, 0.18, 0.1), "#FF9EB5", bevel=0.06), pos=(0, -0.18, z - 0.02))
        m.place(box((0.18, 0.18, 0.1), INK, bevel=0.03), pos=(-0.12, 0.16, z - 0.02))
        for sx in (-1, 1):
            m.place(box((0.16, 0.09, 0.06), WHITE, bevel=0.02), pos=(sx * 0.34, 0.2, z))
            m.place(ellipsoid((0.035, 0.035, 0.03), INK, slices=6, stacks=3), pos=(sx * 0.1, 0.06, z - 0.05))
    else:
        for dx, dy, r in ((-0.22, 0.02, 0.2), (0.0, 0.1, 0.22), (0.2, 0.0, 0.19), (-0.05, -0.1, 0.18)):
            m.place(ellipsoid((r, r, 0.06), WHITE, slices=8, stacks=4), pos=(dx, dy, z))
        m.place(ellipsoid((0.12, 0.14, 0.06), INK, slices=8, stacks=4), pos=(0.4, 0.04, z - 0.02))
    return m


def storey_shell(kind, t, gold):
    """Slab, back wall, posts and the sign: the part every step shares (gold trims at 25)."""
    m = Mesh()
    trim = GOLD if gold else t["trim"]
    # Slab with a bevelled edge; a coloured lip along the front.
    m.place(box((9.0, 0.6, 6.0), shade(t["floor"], 0.8), bevel=0.14, top=t["floor"]), pos=(0, -0.3, 0))
    for i, x in enumerate((-3.4, -1.15, 1.15, 3.4)):
        m.place(box((2.1, 0.03, 5.4), t["floor2"] if i % 2 else t["floor"]), pos=(x, 0.005, -0.05))
    m.place(box((9.1, 0.3, 0.24), shade(trim, 0.9), bevel=0.09, top=trim), pos=(0, -0.3, -3.0))
    # Back wall: boards with a darker skirting and a top beam.
    m.place(box((9.0, 5.4, 0.4), t["wall"], bevel=0.05), pos=(0, 2.7, 2.8))
    for k in range(6):
        m.place(box((8.9, 0.05, 0.02), t["wall2"]), pos=(0, 0.9 + k * 0.8, 2.59))
    m.place(box((9.0, 0.5, 0.5), shade(t["wall"], 0.75), bevel=0.08), pos=(0, 0.25, 2.72))
    m.place(box((9.0, 0.35, 0.55), trim, bevel=0.08), pos=(0, 5.2, 2.72))
    # A wainscot in a deeper tone under the boards.
    m.place(box((8.9, 1.2, 0.06), shade(t["wall"], 0.86), bevel=0.02), pos=(0, 1.0, 2.57))
    m.place(box((8.9, 0.1, 0.1), WHITE), pos=(0, 1.62, 2.55))
    # A pipe run under the ceiling with valves, and a lamp over the machine.
    m.place(cylinder(0.11, 0.11, 8.6, STEEL, sides=8), pos=(-4.3, 4.75, 2.45), rot=(0, 0, -90))
    for x in (-2.0, 1.2):
        m.place(cylinder(0.2, 0.2, 0.1, t["accent"], sides=8), pos=(x, 4.75, 2.28), rot=(90, 0, 0))
        m.place(box((0.34, 0.06, 0.06), t["accent"]), pos=(x, 4.75, 2.2))
    m.place(cylinder(0.03, 0.03, 0.6, INK, sides=4), pos=(-0.8, 4.8, 0.4))
    m.place(cylinder(0.1, 0.5, 0.35, t["primary"], sides=10, bottom="#FFF1A8"), pos=(-0.8, 4.45, 0.4))
    # A shelf with crates and jars on the wall right of the sign.
    m.place(box((1.6, 0.1, 0.45), "#A8713F"), pos=(-0.3, 3.3, 2.38))
    for dx, c, h in ((-0.8, "#D9A066", 0.4), (-0.35, t["accent"], 0.3), (0.05, WHITE, 0.35), (0.35, t["primary"], 0.25)):
        m.place(box((0.32, h, 0.3), c, bevel=0.04), pos=(-0.3 + dx + 0.25, 3.35 + h / 2, 2.38))
    # Window with a cross frame, right of the machine.
    m.place(box((1.5, 1.3, 0.1), shade(t["primary"], 0.8), bevel=0.06), pos=(2.9, 3.5, 2.56))
    m.place(box((1.25, 1.05, 0.1), "#A8DDFF"), pos=(2.9, 3.5, 2.52))
    m.place(box((0.08, 1.05, 0.12), WHITE), pos=(2.9, 3.5, 2.5))
    m.place(box((1.25, 0.08, 0.12), WHITE), pos=(2.9, 3.5, 2.5))
    m.place(box((0.3, 0.25, 0.1), WHITE), pos=(2.6, 3.75, 2.46))
    # Sign above the worker.
    m.place(emblem(kind, t), pos=(-3.0, 4.2, 2.5))
    # Corner posts.
    for x in (-4.3, 4.3):
        for z in (-2.7, 2.5):
            m.place(box((0.34, 5.4, 0.34), t["post"], bevel=0.07), pos=(x, 2.7, z))
            m.place(box((0.46, 0.2, 0.46), trim, bevel=0.06), pos=(x, 0.1, z))
            m.place(box((0.46, 0.2, 0.46), trim, bevel=0.06), pos=(x, 5.3, z))
    return m


def bench(kind, t, gold, x0=-0.4, width=2.2):
    """A wooden workbench with the product's tools on it."""
    m = Mesh()
    wood = "#C98B4F"
    cx = x0
    m.place(box((width, 0.14, 1.5), shade(wood, 0.85), bevel=0.05, top=wood), pos=(cx, 1.0, MACHINE_Z))
    for dx in (-width / 2 + 0.15, width / 2 - 0.15):
        for dz in (-0.58, 0.58):
            m.place(box((0.14, 0.95, 0.14), shade(wood, 0.75), bevel=0.03), pos=(cx + dx, 0.48, MACHINE_Z + dz))
    m.place(box((width - 0.3, 0.08, 1.2), shade(wood, 0.7)), pos=(cx, 0.3, MACHINE_Z))
    if gold:
        m.place(box((width + 0.04, 0.05, 1.54), GOLD), pos=(cx, 1.085, MACHINE_Z))
    top = 1.07
    if kind == "Fish":
        # An ice tray with a fish on it and a knife.
        m.place(box((1.1, 0.14, 0.8), STEEL, bevel=0.04), pos=(cx + 0.2, top + 0.07, MACHINE_Z))
        m.place(box((0.98, 0.05, 0.68), "#E6F7FF"), pos=(cx + 0.2, top + 0.13, MACHINE_Z))
        for dx, dz in ((-0.2, -0.12), (0.1, 0.15), (0.35, -0.1), (-0.3, 0.2)):
            m.place(box((0.14, 0.1, 0.14), "#BFE9FF", bevel=0.02), pos=(cx + 0.2 + dx, top + 0.19, MACHINE_Z + dz),
                    rot=(0, 30, 0))
        m.place(ellipsoid((0.3, 0.12, 0.08), t["primary"], slices=8, stacks=4), pos=(cx + 0.2, top + 0.25, MACHINE_Z))
        m.place(box((0.5, 0.03, 0.08), "#E8EEF2"), pos=(cx - 0.6, top + 0.02, MACHINE_Z - 0.4), rot=(0, 20, 0))
    elif kind == "Cow":
        # Milk cans and a hay bundle.
        for dx in (-0.55, -0.15):
            m.place(cylinder(0.17, 0.17, 0.4, "#D6DEE4", sides=10), pos=(cx + dx, top, MACHINE_Z + 0.2))
            m.place(cylinder(0.12, 0.1, 0.12, "#C2CCD4", sides=10), pos=(cx + dx, top + 0.4, MACHINE_Z + 0.2))
            m.place(cylinder(0.175, 0.175, 0.06, t["primary"], sides=10), pos=(cx + dx, top + 0.25, MACHINE_Z + 0.2))
        m.place(box((0.7, 0.4, 0.5), "#F2C14E", bevel=0.1), pos=(cx + 0.5, top + 0.2, MACHINE_Z - 0.1))
        m.place(box((0.72, 0.05, 0.52), "#C98B4F"), pos=(cx + 0.5, top + 0.2, MACHINE_Z - 0.1))
    else:
        # A basket of wool balls and a spindle.
        m.place(cylinder(0.42, 0.5, 0.3, "#C98B4F", sides=10), pos=(cx + 0.3, top, MACHINE_Z))
        for dx, dz, c in ((0.15, 0.1, WHITE), (0.45, -0.05, t["accent"]), (0.3, 0.25, "#FFC9DA")):
            m.place(ellipsoid((0.17, 0.17, 0.17), c, slices=8, stacks=5), pos=(cx + dx, top + 0.38, MACHINE_Z + dz))
        m.place(cylinder(0.03, 0.03, 0.6, "#A0642E", sides=6), pos=(cx - 0.55, top, MACHINE_Z - 0.2))
        m.place(ellipsoid((0.14, 0.2, 0.14), WHITE, slices=8, stacks=5), pos=(cx - 0.55, top + 0.3, MACHINE_Z - 0.2))
    return m


def spout(t, gold, y=1.2):
    """The funnel at the front where the product leaves the machine."""
    m = Mesh()
    x, _, z = SPOUT
    m.place(box((0.9, 0.12, 0.9), shade(STEEL, 0.9), bevel=0.04), pos=(x, y - 0.3, z + 0.35), rot=(-12, 0, 0))
    for sx in (-1, 1):
        m.place(box((0.08, 0.3, 0.9), GOLD if gold else t["primary"], bevel=0.03), pos=(x + sx * 0.45, y - 0.17, z + 0.35),
                rot=(-12, 0, 0))
    return m


def press(t, gold):
    """A stamping press: a box body with a panel, a frame and a stamp head."""
    m = Mesh()
    px, pz = -1.5, 0.55
    trim = GOLD if gold else shade(t["primary"], 0.75)
    m.place(box((1.7, 1.0, 1.6), t["primary"], bevel=0.12), pos=(px, 0.5, pz))
    m.place(box((1.78, 0.16, 1.68), trim, bevel=0.05), pos=(px, 1.0, pz))
    # Frame posts and the top crosshead.
    for sx in (-1, 1):
        m.place(box((0.22, 1.6, 0.3), STEEL, bevel=0.05), pos=(px + sx * 0.6, 1.8, pz + 0.35))
    m.place(box((1.7, 0.55, 0.7), t["primary"], bevel=0.12), pos=(px, 2.75, pz + 0.3))
    m.place(box((1.74, 0.12, 0.74), trim, bevel=0.03), pos=(px, 2.5, pz + 0.3))
    # Front panel with buttons and a gauge.
    m.place(box((0.9, 0.55, 0.06), t["secondary"], bevel=0.02), pos=(px, 0.55, pz - 0.76))
    for dx, c in ((-0.25, "#F25C54"), (0.0, "#43C463"), (0.25, "#FFC83D")):
        m.place(cylinder(0.07, 0.07, 0.06, c, sides=8), pos=(px + dx, 0.45, pz - 0.79), rot=(-90, 0, 0))
    m.place(cylinder(0.12, 0.12, 0.04, WHITE, sides=10, top=WHITE), pos=(px, 0.68, pz - 0.79), rot=(-90, 0, 0))
    m.place(box((0.02, 0.09, 0.02), INK), pos=(px + 0.02, 0.71, pz - 0.83), rot=(0, 0, -30))
    # A die plate where the stamp lands.
    m.place(box((1.0, 0.08, 0.9), shade(STEEL, 0.8), bevel=0.03), pos=(px, 1.1, pz))
    return m


def piston(t, gold):
    """The press's moving stamp (animated on its own)."""
    m = Mesh()
    m.place(cylinder(0.12, 0.12, 0.8, "#D6DEE4", sides=8), pos=(0, -0.8, 0))
    m.place(box((0.8, 0.22, 0.7), GOLD if gold else shade(t["primary"], 0.8), bevel=0.06), pos=(0, -0.9, 0))
    return m


def hood(t, gold):
    """A short belt from the bench into the press under a rounded hood."""
    m = Mesh()
    x0, x1, z = -0.75, 0.75, MACHINE_Z - 0.05
    length = x1 - x0
    cx = (x0 + x1) / 2
    m.place(box((length, 0.1, 0.8), INK, bevel=0.03), pos=(cx, 1.2, z))
    for k in range(5):
        m.place(cylinder(0.07, 0.07, 0.84, STEEL, sides=6), pos=(x0 + 0.15 + k * 0.3, 1.13, z - 0.42), rot=(90, 0, 0))
    for sx in (-1, 1):
        m.place(box((length, 0.18, 0.08), STEEL, bevel=0.02), pos=(cx, 1.22, z + sx * 0.42))
    arch = [(0.55 * math.cos(math.pi * k / 8), 0.55 * math.sin(math.pi * k / 8)) for k in range(9)]
    inner = [(0.45 * math.cos(math.pi * k / 8), 0.45 * math.sin(math.pi * k / 8)) for k in range(9)]
    shell = Mesh()
    col = t["secondary"]
    stripe = GOLD if gold else t["primary"]
    for k in range(8):
        a, b = arch[k], arch[k + 1]
        c = stripe if k % 2 else col
        shell.quad((a[0], a[1], -length / 2), (b[0], b[1], -length / 2), (b[0], b[1], length / 2), (a[0], a[1], length / 2),
                   c, double=True)
        ia, ib = inner[k], inner[k + 1]
        for zz in (-length / 2, length / 2):
            shell.quad((a[0], a[1], zz), (b[0], b[1], zz), (ib[0], ib[1], zz), (ia[0], ia[1], zz), shade(col, 0.85), double=True)
    m.place(shell, pos=(cx, 1.25, z), rot=(0, 90, 0))
    return m


def chimney(t, gold):
    """A chimney on the press with a cap ring and a pipe."""
    m = Mesh()
    cx, cz = -2.0, 1.15
    brick = "#E07A5F" if not gold else "#F4F4F4"
    m.place(cylinder(0.32, 0.28, 2.1, brick, sides=10), pos=(cx, 1.35, cz))
    for k in range(3):
        m.place(cylinder(0.3 - k * 0.013, 0.3 - k * 0.013, 0.06, shade(brick, 0.82), sides=10), pos=(cx, 1.7 + k * 0.55, cz))
    m.place(cylinder(0.42, 0.4, 0.22, GOLD if gold else t["primary"], sides=10), pos=(cx, 3.28, cz))
    m.place(cylinder(0.25, 0.25, 0.05, INK, sides=10), pos=(cx, 3.48, cz))
    # A pipe from the press to the chimney's foot.
    m.place(cylinder(0.1, 0.1, 0.6, STEEL, sides=8), pos=(cx + 0.35, 1.0, cz - 0.2), rot=(0, 0, 70))
    return m


def gold_parts():
    """The shiny extras of the last step: a star on the crosshead and gold lamps."""
    m = Mesh()
    star = []
    for k in range(10):
        r = 0.3 if k % 2 == 0 else 0.13
        a = math.pi / 2 + math.pi * k / 5
        star.append((r * math.cos(a), r * math.sin(a)))
    # The star outline is concave: build it as a fan of triangles from the centre.
    s = Mesh()
    for k in range(10):
        a, b = star[k], star[(k + 1) % 10]
        for zz, sgn in ((-0.04, 1), (0.04, -1)):
            s.tri((0, 0, zz), (a[0], a[1], zz), (b[0], b[1], zz), GOLD, outward=(0, 0, zz * 10))
        s.quad((a[0], a[1], -0.04), (b[0], b[1], -0.04), (b[0], b[1], 0.04), (a[0], a[1], 0.04), GOLD_DARK, outward=(0, 0, 0))
    m.place(s, pos=(-1.5, 3.25, 0.5))
    for x in (-4.3, 4.3):
        m.place(ellipsoid((0.16, 0.16, 0.16), "#FFF1A8", slices=8, stacks=5), pos=(x, 4.6, -2.9))
    return m


def machine(kind, t, step):
    gold = step == 25
    m = Mesh()
    if step == 1:
        m.add(bench(kind, t, gold, x0=-0.8, width=2.8))
        m.add(spout(t, gold, y=1.15))
        return m
    m.add(press(t, gold))
    m.add(bench(kind, t, gold, x0=0.35 if step >= 10 else 0.1, width=1.4 if step >= 10 else 1.6))
    m.add(spout(t, gold))
    if step >= 10:
        m.add(hood(t, gold))
    if step >= 15:
        m.add(chimney(t, gold))
    if gold:
        m.add(gold_parts())
    return m


def smoke(step):
    """Puffs rising from the chimney (steps 15 and 25)."""
    puffs = []
    curves = []
    length = 2.4
    for i in range(3):
        name = f"Puff{i}"
        puffs.append(prim_node(name, "Sphere", "#F4F6F8", pos=(-2.0, 3.6, 1.15), scale=0.01, cast=False, receive=False))
        off = i / 3

        def pos(t, off=off):
            u = (t + off) % 1.0
            return (-2.0 + 0.5 * u, 3.6 + 1.6 * u, 1.15 + 0.1 * u)

        def scl(t, off=off):
            u = (t + off) % 1.0
            s = 0.25 + 0.55 * u if u < 0.85 else (0.25 + 0.55 * 0.85) * (1 - (u - 0.85) / 0.15)
            return (s, s, s)

        curves.append(sampled(name, "position", length, pos, steps=12, width=3))
        curves.append(sampled(name, "scale", length, scl, steps=12, width=3))
    return node("Smoke", components=[loop_animator(curves, length)], children=puffs)


def piston_node(t, gold):
    length = 1.2
    p = mesh_node("Stamp", piston(t, gold), pos=(0, 0, 0))

    def y(u):
        # Rise slowly, slam down, rest.
        if u < 0.6:
            return 0.35 * (u / 0.6)
        if u < 0.72:
            return 0.35 * (1 - (u - 0.6) / 0.12)
        return 0.0

    return node("Piston", pos=(-1.5, 2.5, 0.55), components=[
        loop_animator([sampled("Stamp", "position.y", length, y, steps=12)], length)], children=[p])


def shell_template(kind, gold):
    return node("Shell", children=[mesh_node("Mesh", storey_shell(kind, THEMES[kind], gold))])


def level_template(kind, step):
    t = THEMES[kind]
    gold = step == 25
    shell = f"Prefab/Art/Floor/{kind}/{'GoldShell' if gold else 'Shell'}"
    children = [node("Shell", template=shell), mesh_node("Machine", machine(kind, t, step))]
    if step >= 5:
        children.append(piston_node(t, gold))
    if step >= 15:
        children.append(smoke(step))
    return node(f"Level{step}", children=children)


# ---- water effects ------------------------------------------------------------------------

def trough(kind, t, step):
    """The water at the slab's front edge, left of the floor panel: a trough with a spout."""
    m = Mesh()
    x0, x1 = -4.1, -0.2
    cx, w = (x0 + x1) / 2, x1 - x0
    z = -2.62
    rim = {"Fish": "#6E8CA6", "Cow": "#C98B4F", "Sheep": "#B58AD9"}[kind]
    if step == 25:
        rim = GOLD
    # A tank: a coloured frame around a water block that shows through the front like glass.
    water, deep = t["water"], shade(t["water"], 0.8)
    m.place(box((w, 0.12, 0.62), shade(rim, 0.85), bevel=0.04, top=rim), pos=(cx, 0.06, z))
    m.place(box((w - 0.16, 0.34, 0.5), deep, top=water, sides=mix(water, WHITE, 0.15)), pos=(cx, 0.29, z))
    for sx in (-1, 1):
        m.place(box((0.12, 0.5, 0.66), rim, bevel=0.04), pos=(cx + sx * (w / 2 - 0.04), 0.25, z))
    m.place(box((w, 0.07, 0.08), rim, bevel=0.02), pos=(cx, 0.48, z - 0.29))
    m.place(box((w, 0.07, 0.08), rim, bevel=0.02), pos=(cx, 0.48, z + 0.29))
    # Waves along the top and a light shimmer line on the glass.
    for k in range(9):
        m.place(ellipsoid((0.2, 0.05, 0.2), mix(water, WHITE, 0.35), slices=6, stacks=3),
                pos=(x0 + 0.3 + k * (w - 0.6) / 8, 0.46, z))
    m.place(box((w - 0.5, 0.03, 0.01), mix(water, WHITE, 0.6)), pos=(cx + 0.1, 0.38, z - 0.256))
    if kind == "Fish":
        # A little fish swimming in the tank.
        m.place(ellipsoid((0.16, 0.1, 0.04), "#FF7A1A", slices=8, stacks=4), pos=(cx - 0.6, 0.28, z - 0.22))
        m.place(prism([(0, 0), (-0.1, 0.08), (-0.1, -0.08)], 0.03, "#FF7A1A"), pos=(cx - 0.76, 0.28, z - 0.22))
    # Ripple rings on the water.
    for k, dx in enumerate((-1.2, 0.4, 1.4)[:1 + min(step, 10) // 5]):
        ring = Mesh()
        for a in range(8):
            th0, th1 = 2 * math.pi * a / 8, 2 * math.pi * (a + 1) / 8
            for r0, r1 in ((0.12, 0.16),):
                ring.quad((r0 * math.cos(th0), 0, r0 * math.sin(th0) * 0.8), (r1 * math.cos(th0), 0, r1 * math.sin(th0) * 0.8),
                          (r1 * math.cos(th1), 0, r1 * math.sin(th1) * 0.8), (r0 * math.cos(th1), 0, r0 * math.sin(th1) * 0.8),
                          "#E6F7FF", toward=(0, 5, 0))
        m.place(ring, pos=(cx + dx, 0.47, z))
    # A tap pouring in at the left end.
    m.place(cylinder(0.08, 0.08, 0.7, STEEL, sides=8), pos=(x0 + 0.25, 0.3, z + 0.32))
    m.place(cylinder(0.06, 0.06, 0.3, STEEL, sides=8), pos=(x0 + 0.25, 0.95, z + 0.32), rot=(90, 0, 0))
    if kind == "Sheep":
        for dx in (-0.9, 0.2, 1.1):
            m.place(ellipsoid((0.18, 0.12, 0.15), WHITE, slices=8, stacks=4), pos=(cx + dx, 0.5, z))
    return m


def droplets(kind, step):
    """Drops (bubbles for sheep, splashes otherwise) that hop out of the trough and back."""
    count = {1: 2, 5: 3, 10: 4, 15: 5, 25: 6}[step]
    colour = {"Fish": "#6CCBFF", "Cow": "#7FD4FF", "Sheep": "#F2EEFF"}[kind]
    if step == 25:
        colour = "#FFE27A"
    kids, curves = [], []
    length = 1.4
    for i in range(count):
        name = f"Drop{i}"
        x = -3.6 + 3.2 * (i + 0.5) / count
        z = -2.62
        kids.append(prim_node(name, "Sphere", colour, pos=(x, 0.4, z), scale=0.01, cast=False, receive=False))
        off = (i * 0.37) % 1.0
        h = 0.35 + 0.2 * (i % 3)
        big = 0.3 if kind == "Sheep" else 0.2

        def pos(t, x=x, z=z, off=off, h=h):
            u = (t + off) % 1.0
            return (x + 0.2 * u, 0.42 + 4 * h * u * (1 - u), z - 0.05 * u)

        def scl(t, off=off, big=big):
            u = (t + off) % 1.0
            s = big * (1 - abs(2 * u - 1) ** 3)
            return (s, s, s)

        curves.append(sampled(name, "position", length, pos, steps=10, width=3))
        curves.append(sampled(name, "scale", length, scl, steps=10, width=3))
    # The tap's stream: a thin column that swells and thins.
    kids.append(prim_node("Stream", "Cylinder", "#7FD4FF" if step != 25 else "#FFE27A", pos=(-3.85, 0.62, -2.3),
                          scale=(0.07, 0.16, 0.07), cast=False, receive=False))
    curves.append(sampled("Stream", "scale.x", 0.6, lambda u: 0.06 + 0.02 * math.sin(2 * math.pi * u), steps=6))
    return kids, curves, length


def water_template(kind, step):
    t = THEMES[kind]
    kids, curves, length = droplets(kind, step)
    return node(f"Water{step}", components=[loop_animator(curves, length)],
                children=[mesh_node("Trough", trough(kind, t, step))] + kids)


def roof():
    """The cap on the top storey: an overhanging roof with a chimney."""
    m = Mesh()
    m.place(box((9.6, 0.5, 6.6), "#F4F4F4", bevel=0.14, top="#E8E8E8"), pos=(0, 0.25, 0))
    m.place(prism([(-5.0, 0), (5.0, 0), (3.6, 1.8), (-3.6, 1.8)], 6.8, "#F25C54", front="#D9483B", back="#D9483B",
                  bevel=0.05), pos=(0, 0.5, 0))
    m.place(box((7.4, 0.2, 6.9), "#FFC83D", bevel=0.05), pos=(0, 2.35, 0))
    m.place(cylinder(0.45, 0.4, 1.6, "#E07A5F", sides=10), pos=(3.0, 1.4, 1.5))
    m.place(cylinder(0.55, 0.55, 0.2, INK, sides=10), pos=(3.0, 3.0, 1.5))
    # A flag on a pole.
    m.place(cylinder(0.06, 0.06, 2.0, STEEL, sides=6), pos=(-3.0, 2.4, 0))
    m.place(prism([(0, 0), (1.0, -0.3), (0, -0.6)], 0.05, "#43C463"), pos=(-2.95, 4.3, 0))
    return node("Roof", children=[mesh_node("Mesh", m)])


def build():
    out = {}
    for kind in THEMES:
        for step in STEPS:
            out[f"Floor/{kind}/Level{step}"] = level_template(kind, step)
            out[f"Floor/{kind}/Water{step}"] = water_template(kind, step)
        out[f"Floor/{kind}/Shell"] = shell_template(kind, False)
        out[f"Floor/{kind}/GoldShell"] = shell_template(kind, True)
    out["Floor/Roof"] = roof()
    return out
