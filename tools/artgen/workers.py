"""Ten worker looks: a capsule body in the look's shirt colour, a sphere head, a hat per look.
About 1.8 tall, pivot at the feet, facing -Z (the camera). The root's animator idles with a
slow breath and plays a short squash and stretch on the trigger "Produce"."""

import math

from geom import Mesh, box, ellipsoid, cylinder, prism, mix, shade, disc_poly
from nodes import mesh_node, node, animator, state, sampled, curve

INK = "#2B2540"
WHITE = "#FFFFFF"

# (hat, shirt, trousers, skin, hat colour, accent)
LOOKS = {
    1: ("cap", "#2E9BE6", "#3A4A6B", "#FFD7B5", "#F25C54", WHITE),
    2: ("hardhat", "#FF8A3D", "#3A4A6B", "#F1C27D", "#FFC83D", "#E8F0F5"),
    3: ("chef", WHITE, "#3A3440", "#FFD7B5", WHITE, "#F25C54"),
    4: ("beanie", "#F25C54", "#3A4A6B", "#C68642", "#43C463", WHITE),
    5: ("cowboy", "#5B8BD9", "#6B4226", "#E0AC69", "#A0642E", "#6B4226"),
    6: ("captain", "#27407A", "#F4F4F4", "#FFD7B5", WHITE, "#FFC83D"),
    7: ("straw", "#43C463", "#3A6FB5", "#8D5524", "#F4D58D", "#F25C54"),
    8: ("tophat", "#8E5CE0", "#2B2540", "#F1C27D", "#2B2540", "#FFC83D"),
    9: ("beret", "#F2F2F2", "#27407A", "#E0AC69", "#F25C54", "#2E6FE6"),
    10: ("crown", "#3FD6FF", "#3A3440", "#FFD7B5", "#FFC83D", "#F25C54"),
}

HEAD_Y = 1.42
HEAD_R = 0.33


def hat(kind, col, accent):
    m = Mesh()
    top = HEAD_Y + HEAD_R * 0.55
    if kind == "cap":
        m.place(ellipsoid((0.35, 0.22, 0.35), col, slices=10, stacks=6), pos=(0, top - 0.02, 0))
        m.place(cylinder(0.2, 0.2, 0.04, col, sides=8), pos=(0, top - 0.08, -0.3), scale=(1.2, 1, 1.1))
        m.place(ellipsoid((0.05, 0.04, 0.05), accent, slices=5, stacks=3), pos=(0, top + 0.21, 0))
    elif kind == "hardhat":
        m.place(ellipsoid((0.37, 0.27, 0.37), col, slices=10, stacks=6), pos=(0, top - 0.02, 0))
        m.place(cylinder(0.44, 0.44, 0.05, shade(col, 0.9), sides=12), pos=(0, top - 0.1, -0.02))
        m.place(box((0.08, 0.1, 0.7), shade(col, 0.85), bevel=0.03), pos=(0, top + 0.2, 0))
    elif kind == "chef":
        m.place(cylinder(0.3, 0.32, 0.3, col, sides=10), pos=(0, top - 0.14, 0))
        for dx, dz in ((0, 0), (0.17, 0.05), (-0.17, 0.05), (0, 0.16), (0.05, -0.15)):
            m.place(ellipsoid((0.22, 0.19, 0.22), col, slices=8, stacks=5), pos=(dx, top + 0.26, dz))
        m.place(cylinder(0.32, 0.32, 0.06, accent, sides=10), pos=(0, top - 0.12, 0))
    elif kind == "beanie":
        m.place(ellipsoid((0.36, 0.3, 0.36), col, slices=10, stacks=6), pos=(0, top - 0.02, 0))
        m.place(cylinder(0.365, 0.37, 0.14, shade(col, 0.8), sides=10), pos=(0, top - 0.14, 0))
        m.place(ellipsoid((0.11, 0.11, 0.11), accent, slices=7, stacks=5), pos=(0, top + 0.3, 0))
    elif kind == "cowboy":
        m.place(cylinder(0.62, 0.58, 0.05, col, sides=12), pos=(0, top - 0.06, 0), scale=(1, 1, 0.9))
        m.place(cylinder(0.27, 0.24, 0.34, col, sides=8), pos=(0, top - 0.04, 0))
        m.place(box((0.06, 0.08, 0.3), shade(col, 0.8)), pos=(0, top + 0.3, 0))
        m.place(cylinder(0.275, 0.275, 0.07, accent, sides=8), pos=(0, top + 0.02, 0))
    elif kind == "captain":
        m.place(cylinder(0.34, 0.4, 0.2, col, sides=12), pos=(0, top + 0.0, 0))
        m.place(cylinder(0.34, 0.34, 0.1, INK, sides=12), pos=(0, top - 0.08, 0))
        m.place(cylinder(0.22, 0.22, 0.03, INK, sides=8), pos=(0, top - 0.08, -0.3), scale=(1.2, 1, 1))
        m.place(box((0.12, 0.09, 0.04), accent, bevel=0.015), pos=(0, top + 0.07, -0.36))
    elif kind == "straw":
        m.place(cylinder(0.68, 0.6, 0.05, col, sides=12), pos=(0, top - 0.07, 0))
        m.place(cylinder(0.3, 0.26, 0.24, col, sides=10), pos=(0, top - 0.04, 0))
        m.place(cylinder(0.305, 0.305, 0.07, accent, sides=10), pos=(0, top - 0.02, 0))
    elif kind == "tophat":
        m.place(cylinder(0.5, 0.5, 0.05, col, sides=12), pos=(0, top - 0.05, 0))
        m.place(cylinder(0.27, 0.3, 0.6, col, sides=10), pos=(0, top - 0.02, 0))
        m.place(cylinder(0.28, 0.28, 0.09, accent, sides=10), pos=(0, top + 0.03, 0))
    elif kind == "beret":
        m.place(ellipsoid((0.4, 0.12, 0.4), col, slices=10, stacks=5), pos=(0.05, top + 0.04, 0), rot=(0, 0, -10))
        m.place(cylinder(0.02, 0.02, 0.1, col, sides=4), pos=(0.05, top + 0.13, 0))
    elif kind == "crown":
        m.place(cylinder(0.3, 0.32, 0.18, col, sides=10), pos=(0, top - 0.06, 0))
        for k in range(5):
            a = 2 * math.pi * k / 5 + math.pi / 2
            m.place(cylinder(0.07, 0.0, 0.2, col, sides=4), pos=(0.29 * math.cos(a), top + 0.1, 0.29 * math.sin(a)))
            m.place(ellipsoid((0.04, 0.04, 0.04), accent if k % 2 else "#3FD6FF", slices=5, stacks=3),
                    pos=(0.3 * math.cos(a), top + 0.02, 0.3 * math.sin(a)))
    return m


def worker_mesh(look):
    kind, shirt, trousers, skin, hat_col, accent = LOOKS[look]
    m = Mesh()
    shoe = "#3A3030"
    # Legs and shoes.
    for x in (-0.15, 0.15):
        m.place(cylinder(0.12, 0.13, 0.5, trousers, sides=8), pos=(x, 0.08, 0))
        m.place(box((0.24, 0.12, 0.32), shoe, bevel=0.05), pos=(x, 0.06, -0.05))
    # Capsule body: a rounded shirt with a belt.
    m.place(ellipsoid((0.36, 0.46, 0.3), shirt, slices=12, stacks=7,
                      color_fn=lambda d: shade(shirt, 0.92) if d[1] < -0.55 else shirt), pos=(0, 0.88, 0))
    m.place(cylinder(0.33, 0.35, 0.12, trousers, sides=12), pos=(0, 0.52, 0), scale=(1, 1, 0.86))
    # Outfit details by look.
    if kind in ("hardhat",):
        m.place(box((0.5, 0.06, 0.02), "#F4F4F4"), pos=(0, 0.9, -0.285))
    if kind in ("chef", "captain"):
        for y in (0.78, 0.95, 1.1):
            m.place(ellipsoid((0.03, 0.03, 0.02), accent if kind == "chef" else "#FFC83D", slices=5, stacks=3),
                    pos=(0.1, y, -0.28))
    if kind == "chef":
        m.place(box((0.4, 0.08, 0.2), accent, bevel=0.03), pos=(0, 1.22, -0.15))
    if kind == "beret":
        for y in (0.7, 0.86, 1.02):
            m.place(cylinder(0.355, 0.355, 0.05, accent, sides=12), pos=(0, y, 0), scale=(1, 1, 0.86))
    if kind == "straw":
        for x in (-0.14, 0.14):
            m.place(box((0.07, 0.4, 0.03), "#3A6FB5"), pos=(x, 0.95, -0.28))
    # Arms (sleeves) with hands, hanging a little forward.
    for sx in (-1, 1):
        m.place(ellipsoid((0.1, 0.28, 0.1), shirt, slices=7, stacks=5), pos=(sx * 0.42, 0.92, -0.04), rot=(10, 0, 14 * sx))
        m.place(ellipsoid((0.09, 0.09, 0.09), skin, slices=6, stacks=4), pos=(sx * 0.48, 0.66, -0.1))
    # Head, nose, eyes, cheeks, smile.
    m.place(ellipsoid((HEAD_R, HEAD_R * 0.98, HEAD_R * 0.95), skin, slices=12, stacks=7), pos=(0, HEAD_Y, 0))
    m.place(ellipsoid((0.05, 0.05, 0.05), shade(skin, 0.9), slices=6, stacks=4), pos=(0, HEAD_Y - 0.02, -0.32))
    for sx in (-1, 1):
        m.place(ellipsoid((0.04, 0.06, 0.02), INK, slices=6, stacks=3), pos=(sx * 0.11, HEAD_Y + 0.06, -0.3))
        m.place(ellipsoid((0.015, 0.015, 0.01), WHITE, slices=4, stacks=2), pos=(sx * 0.11 + 0.012, HEAD_Y + 0.085, -0.318))
        m.place(ellipsoid((0.05, 0.03, 0.015), "#FF9EB5", slices=6, stacks=3), pos=(sx * 0.19, HEAD_Y - 0.06, -0.27))
    m.place(box((0.12, 0.025, 0.02), shade(skin, 0.55)), pos=(0, HEAD_Y - 0.14, -0.3))
    if kind == "captain":
        m.place(ellipsoid((0.25, 0.13, 0.2), "#F4F4F4", slices=8, stacks=4), pos=(0, HEAD_Y - 0.2, -0.12))
    if kind == "cowboy":
        m.place(prism([(-0.2, 0.0), (0.2, 0.0), (0.0, -0.16)], 0.04, accent), pos=(0, 1.18, -0.24), rot=(-20, 0, 0))
    m.add(hat(kind, hat_col, accent))
    return m


def worker_animator():
    """Breathing idle; "Produce": squash down, stretch up with a lean forward, settle (0.36 s)."""
    idle_len = 1.6
    idle = state("idle", [sampled("Body", "scale.y", idle_len, lambda t: 1 + 0.025 * math.sin(2 * math.pi * t), steps=8)],
                 loop=True, length=idle_len)
    L = 0.36
    keys_scale = [[0, 1, 1, 1], [0.07, 1.14, 0.84, 1.14], [0.17, 0.9, 1.14, 0.9], [0.26, 1.05, 0.96, 1.05],
                  [L, 1, 1, 1]]
    keys_lean = [[0, 0], [0.07, -4], [0.17, 14], [0.26, 4], [L, 0]]
    produce = state("Produce", [curve("Body", "scale", keys_scale), curve("Body", "rotation.x", keys_lean)],
                    length=L)
    return animator([idle, produce], "idle",
                    [{"from": "*", "to": "Produce", "trigger": "Produce"}, {"from": "Produce", "to": "idle"}])


def build():
    out = {}
    for look in LOOKS:
        out[f"Worker/{look}"] = node(str(look), components=[worker_animator()],
                                     children=[mesh_node("Body", worker_mesh(look))])
    return out
