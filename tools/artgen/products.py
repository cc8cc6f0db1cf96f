"""Products: ten fish, ten cows and ten sheep. One painted mesh each, about 1.4 long along X
(head towards +X), pivot at the body centre, with a short "Jump" hop on the model."""

from geom import Mesh, box, ellipsoid, prism, cylinder, mix, shade, rgb
from nodes import mesh_node, node, animator, state, sampled, ease_out_back

INK = "#2B2540"
WHITE = "#FFFFFF"


def jump_animator():
    """idle -> "Jump": hop 0.45 up with a squash on take-off and landing, 0.45 s, back to idle."""
    length = 0.45

    def height(t):
        return 4 * 0.45 * t * (1 - t)

    def squash(t):
        if t < 0.12:
            k = t / 0.12
            return (1 + 0.12 * k, 1 - 0.15 * k, 1 + 0.12 * k)
        if t > 0.85:
            k = (t - 0.85) / 0.15
            return (1 + 0.1 * (1 - abs(2 * k - 1)), 1 - 0.12 * (1 - abs(2 * k - 1)), 1 + 0.1 * (1 - abs(2 * k - 1)))
        k = (t - 0.12) / 0.73
        s = 0.08 * (1 - abs(2 * k - 1))
        return (1 - s * 0.5, 1 + s, 1 - s * 0.5)

    jump = state("Jump", [sampled("Model", "position.y", length, height, steps=8),
                          sampled("Model", "scale", length, squash, steps=10, width=3)], length=length)
    idle = state("idle", [], length=0.1)
    return animator([idle, jump], "idle",
                    [{"from": "*", "to": "Jump", "trigger": "Jump"}, {"from": "Jump", "to": "idle"}])


def product_template(name, mesh):
    return node(name, components=[jump_animator()], children=[mesh_node("Model", mesh)])


# ---- fish ----------------------------------------------------------------------------------

# (top colour, belly colour, fin colour, pattern, size)
FISH = {
    1: ("#4A7FB5", "#E4EEF5", "#6C9BC8", "plain", 1.00),       # sardine
    2: ("#FF7A1A", "#FFB26B", "#FF7A1A", "bands", 1.00),       # clownfish
    3: ("#FFD23F", "#FFF0A8", "#FFB400", "plain", 1.03),       # yellow tang
    4: ("#F25C54", "#FFC2B8", "#D8433C", "plain", 1.06),       # snapper
    5: ("#1F9E8F", "#D9F5EE", "#137A6E", "stripes", 1.08),     # mackerel
    6: ("#8E5CE0", "#C9B1F5", "#FFC83D", "half", 1.10),        # royal gramma
    7: ("#FF8FA3", "#FFE1E6", "#F26D86", "spots", 1.12),       # salmon
    8: ("#2E6FE6", "#9CC3FF", "#FFD23F", "mask", 1.14),        # blue tang
    9: ("#3FD6FF", "#E6FBFF", "#1BA9D6", "bands", 1.17),       # ice fish
    10: ("#FFC83D", "#FFF1C2", "#FF9F1A", "shine", 1.22),      # golden fish
}


def fish_mesh(top, belly, fin, pattern, size):
    m = Mesh()
    L = 0.55  # half length of the body

    def body_color(d):
        # d: unit direction on the body (x along length, y up)
        x = d[0]
        base = mix(belly, top, max(0.0, min(1.0, 0.5 + d[1] * 0.9)))
        if pattern == "bands" and (abs(x - 0.45) < 0.12 or abs(x + 0.05) < 0.14):
            return WHITE
        if pattern == "stripes" and d[1] > 0.25 and int((x + 1) * 6) % 2 == 0:
            return shade(top, 0.55)
        if pattern == "half" and x < -0.05:
            return mix(fin, belly, 0.25 * max(0, -d[1]))
        if pattern == "spots" and d[1] > 0.2 and int((x + 1) * 7 + (d[2] + 1) * 3) % 3 == 0:
            return shade(top, 0.7)
        if pattern == "mask" and d[1] > 0.1 and -0.35 < x < 0.3:
            return "#1B2A6B"
        if pattern == "shine" and d[1] > 0.55:
            return "#FFF6D0"
        return base

    m.place(ellipsoid((L, 0.34, 0.21), top, slices=12, stacks=7, color_fn=body_color), pos=(0.08, 0, 0))
    # Forked tail: two lobes.
    tail = Mesh()
    tail.add(prism([(-0.02, 0.02), (-0.34, 0.34), (-0.24, 0.0)], 0.07, fin))
    tail.add(prism([(-0.02, -0.02), (-0.24, 0.0), (-0.34, -0.30)], 0.07, fin))
    m.place(tail, pos=(-0.42, 0, 0))
    # Dorsal fin and a belly fin.
    m.place(prism([(-0.22, 0.0), (0.22, 0.0), (-0.18, 0.2)], 0.05, fin), pos=(0.0, 0.29, 0))
    m.place(prism([(-0.12, 0.0), (0.08, 0.0), (-0.14, -0.12)], 0.04, fin), pos=(-0.02, -0.29, 0))
    # Side fins.
    for z in (-1, 1):
        m.place(prism([(0.0, 0.0), (-0.2, 0.06), (-0.16, -0.08)], 0.03, fin), pos=(0.22, -0.08, 0.19 * z),
                rot=(0, 18 * z, 0))
    # Eyes: white with a big ink pupil, both sides.
    for z in (-1, 1):
        m.place(ellipsoid((0.085, 0.085, 0.04), WHITE, slices=8, stacks=4), pos=(0.42, 0.07, 0.135 * z))
        m.place(ellipsoid((0.05, 0.055, 0.03), INK, slices=8, stacks=4), pos=(0.445, 0.075, 0.16 * z))
    # Mouth.
    m.place(box((0.05, 0.05, 0.12), shade(belly, 0.75), bevel=0.015), pos=(0.635, -0.06, 0))
    return scale_mesh(m, size)


def scale_mesh(m, s):
    out = Mesh()
    return out.place(m, scale=(s, s, s))


# ---- cows ----------------------------------------------------------------------------------

# (body, patch colour or None, head, pattern, size)
COWS = {
    1: (WHITE, INK, WHITE, "patches", 1.00),         # black and white
    2: ("#C98B4F", None, "#C98B4F", "plain", 1.02),  # jersey
    3: ("#D9772B", None, "#D9772B", "shaggy", 1.04),  # highland
    4: ("#3A3440", None, "#3A3440", "plain", 1.06),  # angus
    5: ("#A84A2A", None, WHITE, "face", 1.08),       # hereford
    6: (INK, WHITE, INK, "belt", 1.10),              # belted
    7: ("#FFB3C7", WHITE, "#FFB3C7", "patches", 1.12),  # strawberry
    8: ("#8AA9C9", WHITE, "#8AA9C9", "patches", 1.14),  # blue-grey
    9: ("#6B4226", "#F4E3B5", "#6B4226", "patches", 1.17),  # chocolate
    10: ("#FFC83D", WHITE, "#FFC83D", "patches", 1.22),     # golden
}


def cow_mesh(body, patch, head, pattern, size):
    m = Mesh()
    pink = "#FF9EB5"
    hoof = "#4A3B35"
    bw, bh, bd = 0.95, 0.5, 0.56
    by = 0.08
    m.place(box((bw, bh, bd), body, bevel=0.09), pos=(-0.05, by, 0))
    if pattern == "patches":
        for x, y, z, w, h in ((-0.22, 0.12, 1, 0.32, 0.26), (0.2, 0.0, 1, 0.22, 0.2), (0.05, 0.1, -1, 0.36, 0.24),
                              (-0.32, -0.02, -1, 0.2, 0.18)):
            m.place(box((w, h, 0.03), patch, bevel=0.012), pos=(x - 0.05, by + y, z * (bd / 2 + 0.004)))
        m.place(box((0.34, 0.03, 0.3), patch, bevel=0.012), pos=(-0.12, by + bh / 2 + 0.004, 0.06))
    if pattern == "belt":
        m.place(box((0.3, bh + 0.02, bd + 0.02), patch, bevel=0.09), pos=(-0.05, by, 0))
    if pattern == "shaggy":
        for x in (-0.35, -0.1, 0.15):
            m.place(box((0.22, 0.12, bd + 0.06), shade(body, 0.88), bevel=0.04), pos=(x, by + 0.2, 0))
    # Legs with hooves.
    for x in (-0.38, 0.22):
        for z in (-0.17, 0.17):
            m.place(box((0.15, 0.26, 0.15), body if pattern != "belt" else INK, bevel=0.03), pos=(x, -0.27, z))
            m.place(box((0.16, 0.07, 0.16), hoof, bevel=0.02), pos=(x, -0.39, z))
    # Udder.
    m.place(ellipsoid((0.09, 0.06, 0.09), pink, slices=6, stacks=4), pos=(-0.15, by - bh / 2 - 0.02, 0))
    # Head: a big box with a wide pale snout, nostrils, eyes, ears and horns.
    hx, hy = 0.55, 0.25
    m.place(box((0.36, 0.4, 0.42), head, bevel=0.08), pos=(hx, hy, 0))
    if pattern == "patches":
        m.place(box((0.03, 0.16, 0.18), patch, bevel=0.01), pos=(hx + 0.175, hy + 0.1, 0.09))
    if pattern == "shaggy":
        m.place(box((0.14, 0.14, 0.44), shade(body, 0.85), bevel=0.05), pos=(hx + 0.1, hy + 0.18, 0))
    if pattern in ("plain", "shaggy"):
        m.place(box((0.03, 0.16, 0.12), "#FFF6E0", bevel=0.01), pos=(hx + 0.175, hy + 0.06, 0))
    m.place(box((0.16, 0.22, 0.4), pink, bevel=0.06), pos=(hx + 0.22, hy - 0.1, 0))
    for z in (-0.09, 0.09):
        m.place(box((0.02, 0.05, 0.06), shade(pink, 0.55), bevel=0.0), pos=(hx + 0.305, hy - 0.07, z))
    for z in (-1, 1):
        m.place(ellipsoid((0.05, 0.06, 0.035), INK, slices=6, stacks=4), pos=(hx + 0.13, hy + 0.08, 0.2 * z))
        m.place(ellipsoid((0.02, 0.02, 0.012), WHITE, slices=4, stacks=2), pos=(hx + 0.15, hy + 0.1, 0.225 * z))
        m.place(box((0.1, 0.07, 0.2), head if pattern != "face" else body, bevel=0.025),
                pos=(hx - 0.06, hy + 0.12, 0.3 * z), rot=(0, 0, -20 * z))
        m.place(box((0.06, 0.04, 0.1), "#FF9EB5", bevel=0.01), pos=(hx - 0.05, hy + 0.12, 0.33 * z))
        m.place(cylinder(0.045, 0.015, 0.2, "#FFF0C8", sides=6), pos=(hx - 0.03, hy + 0.18, 0.14 * z),
                rot=(-35 * z, 0, 0))
    # Tail with a tuft.
    m.place(box((0.04, 0.28, 0.04), body, bevel=0.0), pos=(-0.53, by - 0.05, 0), rot=(0, 0, -12))
    m.place(ellipsoid((0.05, 0.07, 0.05), INK if body != INK else WHITE, slices=5, stacks=3), pos=(-0.56, by - 0.2, 0))
    return scale_mesh(m, size)


# ---- sheep ---------------------------------------------------------------------------------

# (wool, second wool colour or None, face, size)
SHEEP = {
    1: ("#FFFFFF", None, "#3A3440", 1.00),
    2: ("#FFF3D6", None, "#4A3B35", 1.02),
    3: ("#C9CED6", None, "#2B2540", 1.04),
    4: ("#4A4458", None, "#1E1A2B", 1.06),     # the black sheep
    5: ("#FFC9DA", "#FFFFFF", "#3A3440", 1.08),
    6: ("#BFF2DA", "#FFFFFF", "#3A3440", 1.10),
    7: ("#D9C7FF", "#FFFFFF", "#3A3440", 1.12),
    8: ("#A8DDFF", "#FFFFFF", "#2B2540", 1.14),
    9: ("#FF9EB5", "#A8DDFF", "#2B2540", 1.17),  # candy
    10: ("#FFC83D", "#FFF1C2", "#6B4226", 1.22),  # golden fleece
}


def sheep_mesh(wool, wool2, face, size):
    m = Mesh()
    puffs = [(-0.25, 0.12, 0.0, 0.27), (0.05, 0.16, 0.0, 0.29), (0.28, 0.1, 0.0, 0.24), (-0.12, 0.0, 0.17, 0.22),
             (-0.12, 0.0, -0.17, 0.22), (0.16, -0.02, 0.17, 0.21), (0.16, -0.02, -0.17, 0.21), (-0.38, -0.02, 0.0, 0.2),
             (-0.05, 0.3, 0.08, 0.18), (0.15, 0.28, -0.08, 0.16)]
    for i, (x, y, z, r) in enumerate(puffs):
        c = wool2 if (wool2 and i % 3 == 1) else wool

        def lit_top(d, c=c):
            return shade(c, 1.08) if d[1] > 0.5 else c

        m.place(ellipsoid((r, r * 0.92, r), c, slices=7, stacks=5, color_fn=lit_top), pos=(x, y + 0.02, z))
    # Head, ears and eyes.
    hx, hy = 0.5, 0.14
    m.place(ellipsoid((0.17, 0.19, 0.15), face, slices=8, stacks=5), pos=(hx, hy, 0), rot=(0, 0, -20))
    m.place(ellipsoid((0.12, 0.09, 0.13), wool, slices=7, stacks=4), pos=(hx - 0.06, hy + 0.17, 0))
    for z in (-1, 1):
        m.place(ellipsoid((0.1, 0.035, 0.05), face, slices=6, stacks=3), pos=(hx - 0.04, hy + 0.06, 0.17 * z),
                rot=(25 * z, 0, 0))
        m.place(ellipsoid((0.045, 0.05, 0.025), WHITE, slices=6, stacks=3), pos=(hx + 0.09, hy + 0.04, 0.1 * z))
        m.place(ellipsoid((0.025, 0.03, 0.015), INK, slices=5, stacks=3), pos=(hx + 0.11, hy + 0.045, 0.115 * z))
    m.place(ellipsoid((0.04, 0.02, 0.05), "#FF9EB5", slices=5, stacks=3), pos=(hx + 0.16, hy - 0.1, 0))
    # Legs.
    for x in (-0.25, 0.2):
        for z in (-0.13, 0.13):
            m.place(box((0.09, 0.3, 0.09), face, bevel=0.02), pos=(x, -0.3, z))
    return scale_mesh(m, size)


def build():
    out = {}
    for i, spec in FISH.items():
        out[f"Product/Fish_{i}"] = product_template(f"Fish_{i}", fish_mesh(*spec))
    for i, spec in COWS.items():
        out[f"Product/Cow_{i}"] = product_template(f"Cow_{i}", cow_mesh(*spec))
    for i, spec in SHEEP.items():
        out[f"Product/Sheep_{i}"] = product_template(f"Sheep_{i}", sheep_mesh(*spec))
    return out
