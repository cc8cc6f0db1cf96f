#!/usr/bin/env python3
"""Writes the factory scene's functional templates under assets/Prefab/.

The templates the game loads by name: Factory/Factory_<w>_<n> (30), Floor/Floor_<Type> (3),
Product/<Type>_<ID> (30), Portal/Portal_<w> (5), Particle/coinCount and Particle/FxFly.
They carry the game's components, colliders, triggers, paths and in-scene panels, and include
the visual models under Prefab/Art/ where those exist (a simple stand-in otherwise).

  tools/scenegen/make_scene_templates.py            # write the templates
  tools/scenegen/make_scene_templates.py --check    # exit 1 when a written file is stale

Frames. The camera looks along world -x from +x, +y up, +z to the right of the screen. The
factory root is turned -90 degrees about z so that its local -x axis (along which the floors
are stacked and the factory panel is placed, 6 units per floor) runs up the tower; children
that need a world-aligned frame turn back by +90. Visual models are authored facing the
camera along +z ("art frame": x right, -z toward the viewer) and are included turned -90
degrees about y.
"""

import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
sys.path.insert(0, os.path.join(ROOT, "tools", "common"))
from generated import add_parts, sync_files, tidy_number  # noqa: E402

TYPES = ["Fish", "Cow", "Sheep"]
STEPS = [1, 5, 10, 15, 25]
# A world's theme: the kind of its factories' ships and cargo, and (WORLD_LOOK below) its
# colours. The worlds themselves, their ids and factories, come from the world table.
WORLD_TYPES = {101: "Fish", 102: "Cow", 103: "Sheep", 104: "Fish", 105: "Cow"}


def read_worlds():
    """(world id, number of factories) for every row of assets/refdata/world.txt, in order."""
    path = os.path.join(ASSETS, "refdata", "world.txt")
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    header = lines[1].split("\t")
    worlds = []
    for line in lines[2:]:
        if not line.strip():
            continue
        row = dict(zip(header, (cell.strip() for cell in line.split("\t"))))
        worlds.append((int(row["Index"]), int(row["EndFactory"]) - int(row["StartFactory"]) + 1))
    return worlds


WORLDS = read_worlds()

# ---- Layout (world frame, factory at the origin)
FLOOR_H = 6.0          # floor to floor
GROUND_Y = 4.0         # top of the quay = floor 1 slab top
PRODUCE = (3.6, 1.2, -1.5)   # produce point: in front of the slab, so arcs clear the storey above
CHUTE = (3.6, 5.5)           # chute line (x, z); products land here one floor up
HULL = (9.0, 0.0, 0.5)       # ship hull node
HATCH = (9.0, 1.7, 5.0)      # export hatch (world)
CARRIER = (9.0, 8.0, -1.6)   # carrier hovering place (world)
BOX_COUNT = 6
FONT = "Fonts/OpenSans-Bold"


# ---- Rotations (engine convention: Euler degrees applied z, then x, then y)

def _rx(a):
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    return [[1, 0, 0], [0, c, -s], [0, s, c]]


def _ry(a):
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    return [[c, 0, s], [0, 1, 0], [-s, 0, c]]


def _rz(a):
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    return [[c, -s, 0], [s, c, 0], [0, 0, 1]]


def _mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def euler_matrix(e):
    return _mul(_ry(e[1]), _mul(_rx(e[0]), _rz(e[2])))


def matrix_euler(m):
    x = math.degrees(math.asin(max(-1.0, min(1.0, -m[1][2]))))
    y = math.degrees(math.atan2(m[0][2], m[2][2]))
    z = math.degrees(math.atan2(m[1][0], m[1][1]))
    return [r(x), r(y), r(z)]


def r(v, digits=4):
    return tidy_number(v, digits)


def vec(*v):
    return [r(x) for x in v]


FACTORY_TURN = [0, 0, -90]           # factory root
BACK_TURN = [0, 0, 90]               # world-aligned child of the factory root
ART_TURN = [0, -90, 0]               # art frame -> world
# The factory canvas faces the camera with its x axis down the tower (so the game can place
# the lock panel 390 canvas units per floor along -x) and its y axis to the right; its
# panels turn back upright within the canvas plane.
CANVAS_AXES = [[0, 0, -1], [-1, 0, 0], [0, 1, 0]]  # columns: x -> -y, y -> +z, z -> -x
CANVAS_TURN = matrix_euler(_mul(_rz(90), CANVAS_AXES))
PANEL_TURN = [0, 0, 90]
# The product model under a product root that the game turns to (0, r, 90) on the conveyor.
MODEL_TURN = matrix_euler(_mul(_rz(-90), _ry(-90)))


def world_to_factory(p):
    """A world point as a position in the factory root's (turned) frame."""
    return vec(-p[1], p[0], p[2])


# ---- Nodes

def node(name, pos=None, rot=None, scale=None, components=None, children=None, active=True,
         layer=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if layer:
        n["layer"] = layer
    t = {}
    if pos is not None:
        t["position"] = vec(*pos)
    if rot is not None:
        t["rotation"] = vec(*rot)
    if scale is not None:
        t["scale"] = vec(*scale) if isinstance(scale, (list, tuple)) else vec(scale, scale, scale)
    if t:
        n["transform"] = t
    return add_parts(n, components, children)


def ui(name, size, pos=(0, 0), z=0.0, rot=None, scale=None, components=None, children=None,
       active=True, anchor=(0.5, 0.5)):
    rect = {"anchorMin": list(anchor), "anchorMax": list(anchor), "sizeDelta": vec(*size),
            "anchoredPosition": vec(*pos)}
    if z:
        rect["z"] = r(z)
    if rot is not None:
        rect["rotation"] = vec(*rot)
    if scale is not None:
        rect["scale"] = vec(*scale)
    n = {"name": name}
    if not active:
        n["active"] = False
    n["rect"] = rect
    return add_parts(n, components, children)


def mesh(primitive, color, roundness=None, shadows=True, transparent=False, lit=True):
    f = {"type": "MeshFilter", "primitive": primitive}
    if roundness is not None:
        f["roundness"] = roundness
    rdr = {"type": "MeshRenderer", "color": color}
    if not shadows:
        rdr["castShadows"] = False
    if transparent:
        rdr["transparent"] = True
    if not lit:
        rdr["lit"] = False
    return [f, rdr]


def shape(name, primitive, color, pos, scale, rot=None, **kw):
    return node(name, pos=pos, rot=rot, scale=scale, components=mesh(primitive, color, **kw))


def art(path):
    """True when a visual model exists under assets/Prefab/Art/."""
    return os.path.exists(os.path.join(ASSETS, "Prefab", "Art", path + ".json"))


def include(name, path, pos=(0, 0, 0), rot=ART_TURN, scale=None):
    n = {"template": "Prefab/Art/" + path, "name": name}
    t = {"position": vec(*pos), "rotation": vec(*rot)}
    if scale is not None:
        t["scale"] = vec(*scale) if isinstance(scale, (list, tuple)) else vec(scale, scale, scale)
    n["transform"] = t
    return n


def text(value, size, color="#FFFFFF", align="MiddleCenter", outline="#2B2540", width=None):
    c = {"type": "Text", "text": value, "font": FONT, "fontSize": size, "color": color,
         "alignment": align, "raycastTarget": False, "horizontalOverflow": "Overflow"}
    if outline:
        c["outlineColor"] = outline
        c["outlineWidth"] = width if width is not None else 0.18
    return c


def image(sprite, color="#FFFFFF", sliced=True, raycast=True, **extra):
    c = {"type": "Image", "sprite": "Atlas/UI/" + sprite, "color": color, "raycastTarget": raycast}
    if sliced:
        c["imageType"] = "Sliced"
    c.update(extra)
    return c


def button():
    return {"type": "Button", "transition": "Scale", "pressedScale": 0.95}


def particles(**settings):
    c = {"type": "ParticleSystem", "playOnAwake": False}
    c.update(settings)
    return c


# ---- Products

PRODUCT_COLORS = ["#FF8A5B", "#58C3FF", "#FFC83D", "#9BE15D", "#F25C54", "#B48CFF",
                  "#FF9ED2", "#3FD6FF", "#F4E3B5", "#43C463"]


def product_standin(kind, pid):
    c = PRODUCT_COLORS[(pid - 1) % len(PRODUCT_COLORS)]
    if kind == "Fish":
        return [
            shape("Body", "Sphere", c, (0, 0, 0), (1.3, 0.7, 0.45)),
            shape("Belly", "Sphere", "#FFF6E0", (0.05, -0.12, 0), (1.0, 0.42, 0.4)),
            shape("Tail", "Cone", c, (-0.78, 0, 0), (0.5, 0.35, 0.12), rot=(0, 0, 90)),
            shape("Fin", "Cone", c, (0.05, 0.38, 0), (0.35, 0.25, 0.08)),
            shape("Eye", "Sphere", "#2B2540", (0.42, 0.1, -0.2), (0.12, 0.12, 0.08)),
        ]
    if kind == "Cow":
        return [
            shape("Body", "RoundedBox", "#FFFFFF", (0, 0, 0), (1.2, 0.62, 0.6), roundness=0.2),
            shape("Patch", "RoundedBox", "#2B2540", (-0.15, 0.1, -0.28), (0.45, 0.35, 0.08),
                  roundness=0.3),
            shape("Patch2", "RoundedBox", c, (0.25, -0.05, 0.28), (0.35, 0.3, 0.08),
                  roundness=0.3),
            shape("Head", "RoundedBox", "#FFFFFF", (0.72, 0.22, 0), (0.45, 0.42, 0.42),
                  roundness=0.25),
            shape("Snout", "RoundedBox", "#FF9ED2", (0.95, 0.14, 0), (0.14, 0.22, 0.32),
                  roundness=0.3),
            shape("Legs", "Box", "#2B2540", (0, -0.42, 0), (0.95, 0.25, 0.45)),
        ]
    return [
        shape("Wool", "Sphere", "#FFFFFF", (0, 0.05, 0), (1.1, 0.75, 0.7)),
        shape("Wool2", "Sphere", "#F4F4F4", (-0.35, 0.22, 0.1), (0.55, 0.5, 0.5)),
        shape("Wool3", "Sphere", "#F4F4F4", (0.3, 0.25, -0.1), (0.55, 0.5, 0.5)),
        shape("Head", "Sphere", "#2B2540", (0.62, 0.12, 0), (0.38, 0.4, 0.36)),
        shape("Tag", "Sphere", c, (0.45, -0.05, -0.3), (0.14, 0.14, 0.08)),
        shape("Legs", "Box", "#2B2540", (0, -0.4, 0), (0.7, 0.22, 0.4)),
    ]


def product_template(kind, pid):
    name = "%s_%d" % (kind, pid)
    look = include("Look", "Product/" + name, rot=(0, 0, 0)) if art("Product/" + name) else \
        node("Look", children=product_standin(kind, pid))
    hop = {"type": "Animator", "defaultState": "roll",
           "states": [
               {"name": "roll", "loop": True, "length": 1.0, "curves": []},
               {"name": "jump", "length": 0.45,
                "curves": [{"path": "Look", "property": "position",
                            "keys": [[0, 0, 0, 0], [0.2, 0, 0.7, 0], [0.45, 0, 0, 0]]}]}],
           "transitions": [{"from": "*", "to": "jump", "trigger": "Jump"},
                           {"from": "jump", "to": "roll"}]}
    model = node("Model", rot=MODEL_TURN, components=None if art("Product/" + name) else [hop],
                 children=[look])
    # Products meet the conveyor, never each other (the layer "Product" ignores itself).
    return node(name, layer="Product", components=[
        {"type": "Rigidbody", "mass": 1, "isKinematic": True, "useGravity": True,
         "freezeRotation": True, "interpolation": "Interpolate"},
        {"type": "SphereCollider", "radius": 0.45},
        {"type": "FinishedProductView", "enabled": False},
    ], children=[model])


# ---- Floors

MACHINE_COLORS = {"Fish": "#58C3FF", "Cow": "#F25C54", "Sheep": "#B48CFF"}
SLAB_COLORS = {"Fish": "#F4E3B5", "Cow": "#DDEFC9", "Sheep": "#E8E4F6"}


def level_standin(kind, step_index):
    """The storey's slab, back wall and machine for one level step (art frame -> world)."""
    c = MACHINE_COLORS[kind]
    s = step_index
    parts = [
        shape("Slab", "RoundedBox", SLAB_COLORS[kind], (0, -0.3, 0), (6, 0.6, 9), roundness=0.08),
        shape("Edge", "Box", "#C98B4F", (3.05, -0.35, 0), (0.12, 0.5, 9.05)),
        shape("Wall", "Box", "#FFF6E0", (-2.85, 2.7, 0), (0.3, 5.4, 9)),
        shape("Stripe", "Box", c, (-2.68, 4.6, 0), (0.06, 0.4, 9)),
        shape("PostL", "Box", "#8A9BA8", (2.7, 2.7, -4.3), (0.35, 5.4, 0.35)),
        shape("PostR", "Box", "#8A9BA8", (2.7, 2.7, 4.3), (0.35, 5.4, 0.35)),
        shape("Beam", "Box", "#8A9BA8", (2.7, 5.2, 0), (0.35, 0.4, 9)),
        # The machine grows with the level steps: bench, press, hood, chimney, gold trim.
        shape("Bench", "RoundedBox", "#C98B4F", (0.2, 0.45, -0.8), (2.2, 0.9, 2.6), roundness=0.1),
        shape("Hopper", "RoundedBox", c, (-0.3, 1.25 + 0.15 * s, -0.8), (1.5, 0.7 + 0.3 * s, 2.0),
              roundness=0.15),
    ]
    if s >= 1:
        parts.append(shape("Press", "Cylinder", "#8A9BA8", (-0.3, 2.3 + 0.3 * s, -0.8),
                           (0.6, 0.5, 0.6)))
    if s >= 2:
        parts.append(shape("Hood", "RoundedBox", "#FFFFFF", (0.6, 1.4, -0.8), (0.8, 0.5, 2.4),
                           roundness=0.2))
    if s >= 3:
        parts.append(shape("Chimney", "Cylinder", "#7F8C8D", (-1.6, 3.4, -1.8), (0.5, 1.6, 0.5)))
    if s >= 4:
        parts.append(shape("Trim", "RoundedBox", "#FFC83D", (0.2, 0.95, -0.8), (2.3, 0.12, 2.7),
                           roundness=0.3))
    return parts


def worker_standin(look):
    shirts = ["#F25C54", "#43C463", "#58C3FF", "#FFC83D", "#B48CFF",
              "#FF8A5B", "#3FD6FF", "#FF9ED2", "#9BE15D", "#2E9BE6"]
    hats = ["#2E9BE6", "#FFC83D", "#FFFFFF", "#F25C54", "#C98B4F",
            "#2B2540", "#43C463", "#FFFFFF", "#B48CFF", "#FF8A5B"]
    i = look - 1
    return [
        shape("Body", "Capsule", shirts[i], (0, 0.75, 0), (0.7, 0.75, 0.7)),
        shape("Head", "Sphere", "#FFD7B0", (0, 1.55, 0), (0.55, 0.55, 0.55)),
        shape("Hat", "Cylinder" if i % 2 == 0 else "Sphere", hats[i], (0, 1.85, 0),
              (0.6, 0.22, 0.6)),
        shape("Brim", "Cylinder", hats[i], (0.12, 1.76, 0), (0.75, 0.04, 0.75)),
        shape("EyeL", "Sphere", "#2B2540", (0.26, 1.58, -0.1), (0.07, 0.09, 0.07)),
        shape("EyeR", "Sphere", "#2B2540", (0.26, 1.58, 0.1), (0.07, 0.09, 0.07)),
    ]


def floor_panel():
    """The floor's panel (FloorUI): level, stars, bar, income, upgrade, on a world canvas."""
    stars = []
    for i in range(5):
        stars.append(ui(str(i), (34, 34), pos=(-64 + 32 * i, 0),
                        components=[image("star", "#6B6F80", sliced=False, raycast=False)],
                        children=[ui("on", (34, 34), components=[
                            image("star", "#FFC83D", sliced=False, raycast=False)])]))
    return ui("LevelUp", (300, 200), components=[
        {"type": "Canvas", "renderMode": "WorldSpace"},
        {"type": "FloorUI"},
    ], children=[
        ui("bg", (300, 200), components=[image("panel", "#FFF6E0DD", raycast=False)]),
        ui("level", (140, 44), pos=(-70, 70), components=[text("Lv1", 30, "#FFFFFF")]),
        ui("stars", (170, 36), pos=(62, 70), children=stars),
        ui("fillBg", (260, 22), pos=(0, 36), components=[image("bar_bg", "#2B2540", raycast=False)],
           children=[ui("fill", (252, 16), components=[
               image("bar_fill", "#FFC83D", sliced=False, raycast=False, imageType="Filled",
                     fillMethod="Horizontal", fillAmount=0.2)])]),
        ui("TextEfficiency", (260, 40), pos=(0, 4), components=[text("0/s", 26, "#FFC83D")]),
        ui("btnUpgrade", (250, 80), pos=(0, -52), components=[image("button_grey", "#58C3FF"),
                                                             button()], children=[
            ui("Icon", (40, 40), pos=(-90, 2), components=[
                image("arrow_up", "#FFFFFF", sliced=False, raycast=False)]),
            ui("Text", (170, 60), pos=(16, 2), components=[text("0", 30)]),
            # A handful of coins popping out of the panel's top edge (the panel is drawn over
            # what lies behind it) and falling back, in canvas units: a small accent.
            node("levelBtnFX", children=[node("getcash", pos=(0, 150, -40), components=[particles(
                duration=0.6, loop=False, lifetime=[0.5, 0.8], speed=[260, 380], size=[20, 30],
                color="#FFC83D", rate=0, bursts=[[0, 10]], maxParticles=14, spread=45,
                gravity=60,
                colorOverLife=[[0, [1, 1, 1, 1]], [0.7, [1, 1, 1, 1]], [1, "#FFFFFF00"]])])]),
        ]),
    ])


def floor_template(kind):
    levels = []
    for i, step in enumerate(STEPS):
        key = "Floor/%s/Level%d" % (kind, step)
        look = [include("Art", key)] if art(key) else level_standin(kind, i)
        levels.append(node("level%d" % step, active=(i == 0), children=look))
    water = []
    for i, step in enumerate(STEPS):
        key = "Floor/%s/Water%d" % (kind, step)
        if art(key):
            look = [include("Art", key)]
        else:
            look = [node("Drops", pos=(3.0, 0.1, -1.5), components=[particles(
                duration=1.0, loop=True, playOnAwake=True, lifetime=[0.5, 0.9],
                speed=[0.6, 1.2 + 0.3 * i], size=[0.08, 0.16 + 0.03 * i], color="#7CCBFF",
                rate=4 + 4 * i, maxParticles=40, gravity=3, spread=40)])]
        water.append(node(str(i + 1), active=(i == 0), children=look))
    looks = []
    for n in range(1, 11):
        key = "Worker/%d" % n
        looks.append(node(str(n), active=False,
                          children=[include("Art", key)] if art(key) else
                          worker_standin(n)))
    produce = {"type": "Animator", "defaultState": "idle",
               "states": [
                   {"name": "idle", "loop": True, "length": 1.2,
                    "curves": [{"path": "", "property": "scale",
                                "keys": [[0, 1, 1, 1], [0.6, 1, 1.03, 1], [1.2, 1, 1, 1]]}]},
                   {"name": "produce", "length": 0.36,
                    "curves": [{"path": "", "property": "scale",
                                "keys": [[0, 1, 1, 1], [0.08, 1.18, 0.78, 1.18],
                                         [0.2, 0.9, 1.15, 0.9], [0.36, 1, 1, 1]]}]}],
               "transitions": [{"from": "*", "to": "produce", "trigger": "Produce"},
                               {"from": "produce", "to": "idle"}]}
    earn = {"type": "Animator", "defaultState": "pop",
            "states": [{"name": "pop", "length": 1.0, "curves": []}]}
    wx, wy, wz = PRODUCE
    return node("Floor_" + kind, rot=BACK_TURN, children=[
        node("Platform", children=[
            node("PlatformLevel", children=levels),
            node("WaterFx", children=water),
            node("GetfishFX", pos=PRODUCE, components=[particles(
                duration=0.5, loop=False, lifetime=[0.3, 0.6], speed=[1.5, 3], size=[0.12, 0.22],
                color="#FFFFFF", rate=0, bursts=[[0, 10]], maxParticles=16, spread=70,
                gravity=4)]),
        ]),
        node("Character", pos=(0.5, 0, -3.0), components=None if art("Worker/1") else [produce],
             children=[node("char", children=looks)]),
        node("workFX", pos=(-1.2, 5.0, -1.8), active=False, components=[particles(
            duration=2.0, loop=True, playOnAwake=True, lifetime=[1.2, 1.8], speed=[0.8, 1.4],
            size=[0.4, 0.8], color="#FFFFFFAA", rate=5, maxParticles=16, gravity=-0.4,
            spread=20, sizeOverLife=[[0, 0.4], [1, 1.4]])]),
        node("ProducePoint", pos=PRODUCE, rot=(0, 0, 90)),
        node("coinCount", pos=(wx + 1.0, wy + 3.4, wz + 1.0), active=False, components=[earn]),
        # The whole storey is the speed-up control: a tap on it (not on its panel) is one tap.
        node("TapZone", pos=(0.5, 2.7, 0), components=[
            {"type": "BoxCollider", "isTrigger": True, "size": [5.5, 5.4, 9]},
            {"type": "RayButtonProxy"}]),
        dict(floor_panel(), rect={"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                  "sizeDelta": [300, 200], "anchoredPosition": [4.1, 2.6],
                                  "rotation": vec(*ART_TURN), "scale": vec(1 / 65, 1 / 65, 1 / 65),
                                  "z": 2.4}),
    ])


# ---- Factory


def lock_panels():
    def big_button(name, sprite, label, pos, size=(300, 96), icon=None, fsize=36):
        kids = [ui("Text", (size[0] - 60, size[1] - 20), pos=(20 if icon else 0, 2),
                   components=[text(label, fsize)])]
        if icon:
            kids.insert(0, ui("Icon", (52, 52), pos=(-size[0] / 2 + 44, 2), components=[
                image(icon, "#FFFFFF", sliced=False, raycast=False)]))
        return ui(name, size, pos=pos, components=[image(sprite), button()], children=kids)

    lock = ui("Lock", (420, 250), rot=PANEL_TURN, children=[
        ui("bg", (420, 250), components=[image("panel", "#FFF6E0EE", raycast=False)]),
        ui("Title", (380, 60), pos=(0, 78), components=[text("NEW FLOOR", 40, "#2B2540", outline=None)]),
        ui("Lock", (64, 64), pos=(-150, 78), components=[
            image("lock", "#FFFFFF", sliced=False, raycast=False)]),
        big_button("btnUpgrade", "button_green", "Free", (0, -30), icon="coin_34"),
    ])
    permit = ui("BuildingPermit", (420, 250), children=[
        ui("bg", (420, 250), components=[image("panel", "#FFF6E0EE", raycast=False)]),
        ui("Title", (380, 60), pos=(0, 78), components=[text("BUILDING PERMIT", 34, "#2B2540", outline=None)]),
        big_button("btnUpgrade", "button_green", "0", (0, -30), icon="coin_34"),
    ])
    pending = ui("BuildingPermitPending", (420, 300), active=False, children=[
        ui("bg", (420, 300), components=[image("panel", "#FFF6E0EE", raycast=False)]),
        ui("Clock", (56, 56), pos=(-120, 100), components=[
            image("clock", "#FFFFFF", sliced=False, raycast=False)]),
        ui("TextTime", (260, 60), pos=(30, 100), components=[text("0:00:00", 40, "#2B2540", outline=None)]),
        big_button("btnDiamond", "button_blue", "5", (0, 20), size=(320, 88), icon="diamond_11"),
        big_button("btnSkip", "button_orange", "FREE SKIP", (0, -90), size=(320, 88),
                   icon="ad_video", fsize=30),
    ])
    timelock = ui("TimeLock", (420, 300), rot=PANEL_TURN, active=False, children=[permit, pending])
    # The ship's collect control, below floor 1 on the same canvas (65 canvas units per unit).
    root_world = (3.4, GROUND_Y + 3.0, 0.0)
    target = (11.6, 4.2, -2.6)
    d = [target[i] - root_world[i] for i in range(3)]
    cpos = (-d[1] * 65, d[2] * 65)  # the offset in canvas axes
    collect = ui("btnCollect", (260, 96), pos=cpos, z=-d[0] * 65, rot=PANEL_TURN, active=False,
                 components=[image("button_orange"), button()], children=[
                     ui("Icon", (60, 60), pos=(-88, 2), components=[
                         image("coin_34", "#FFFFFF", sliced=False, raycast=False)]),
                     ui("Text", (170, 70), pos=(24, 2), components=[text("0", 40)]),
                 ])
    return {"name": "FactoryUI",
            "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [10, 10],
                     "anchoredPosition": world_to_factory(root_world)[:2],
                     "z": world_to_factory(root_world)[2], "rotation": CANVAS_TURN,
                     # Depth in canvas units too: the collect button stands in front of the
                     # ship, not 65 times as far (behind the camera).
                     "scale": vec(1 / 65, 1 / 65, 1 / 65)},
            "components": [{"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 1},
                           {"type": "FactoryUI"}],
            "children": [lock, timelock, collect]}


def ship():
    hx, hy, hz = HULL
    hull_parts = [
        shape("Hull", "RoundedBox", "#F25C54", (0, 0.2, 0), (4.6, 2.2, 13), roundness=0.35),
        shape("Deck", "RoundedBox", "#FFF6E0", (0, 1.35, 0), (4.2, 0.3, 12.4), roundness=0.1),
        shape("Stripe", "Box", "#FFFFFF", (2.31, 0.6, 0), (0.05, 0.3, 12.6)),
        shape("Cabin", "RoundedBox", "#FFFFFF", (0, 2.6, -5.0), (3.4, 2.2, 2.2), roundness=0.2),
        shape("Windows", "Box", "#2E9BE6", (1.71, 2.9, -5.0), (0.05, 0.6, 1.8)),
        shape("Funnel", "Cylinder", "#FFC83D", (-0.6, 4.2, -5.3), (0.8, 1.2, 0.8)),
    ]
    if art("Ship/Hull"):
        hull_parts = [include("Art", "Ship/Hull")]
    lid_path, lid_open = ("Art/Lid", [110, 0, 0]) if art("Ship/Hatch") else ("Lid", [0, 0, -110])
    lid = [include("Art", "Ship/Hatch")] if art("Ship/Hatch") else [
        shape("Frame", "RoundedBox", "#8A9BA8", (0, 0.1, 0), (2.6, 0.3, 2.6), roundness=0.2),
        shape("Hole", "Box", "#2B2540", (0, 0.2, 0), (2.0, 0.1, 2.0), shadows=False)]
    hatch_anim = {"type": "Animator", "defaultState": "closed",
                  "states": [{"name": "closed", "loop": True, "length": 1.0, "curves": []},
                             {"name": "collect", "length": 1.833, "curves": [
                                 {"path": lid_path, "property": "rotation",
                                  "keys": [[0, 0, 0, 0], [0.3] + lid_open, [1.5] + lid_open,
                                           [1.833, 0, 0, 0]]}]}],
                  "transitions": [{"from": "*", "to": "collect", "trigger": "Collect"},
                                  {"from": "collect", "to": "closed"}]}
    export = node("export", pos=(HATCH[0] - hx, HATCH[1] - hy, HATCH[2] - hz),
                  components=[hatch_anim], children=lid + ([] if art("Ship/Hatch") else [
                      node("Lid", pos=(0, 0.3, -1.1), children=[
                          shape("Door", "RoundedBox", "#C98B4F", (0, 0, 1.1), (2.2, 0.16, 2.2),
                                roundness=0.2)])]))
    box_look = (lambda: [include("Art", "Ship/Box")]) if art("Ship/Box") else (lambda: [
        shape("Crate", "RoundedBox", "#C98B4F", (0, 0.55, 0), (1.1, 1.1, 1.1), roundness=0.1),
        shape("Tape", "Box", "#F4E3B5", (0, 0.55, 0), (1.12, 0.2, 1.12))])
    boxes, points, slots = [], [], []
    for i in range(BOX_COUNT):
        row, col = i % 2, i // 2
        p = (-0.65 + 1.3 * row, 1.6, -3.6 + 1.25 * col)
        boxes.append(node(str(i), pos=p, active=False, children=box_look()))
        points.append(node(str(i), pos=p))
        slots.append(node(str(i), pos=(-0.6 + 1.2 * row, -2.2, -1.2 + 1.2 * col),
                          active=False, children=box_look()))
    carrier_look = [include("Art", "Ship/Carrier")] if art("Ship/Carrier") else [
        shape("Body", "RoundedBox", "#FFC83D", (0, 0, 0), (2.6, 1.4, 6.4), roundness=0.4),
        shape("Cockpit", "Sphere", "#7CCBFF", (0, 0.2, -3.0), (2.0, 1.2, 1.6)),
        shape("Skid", "Box", "#2B2540", (0, -0.9, 0), (2.4, 0.12, 5.6)),
        node("Rotor", pos=(0, 1.0, 0), components=[{"type": "RotateProxy", "speed": [0, 720, 0]}],
             children=[shape("Blade", "Box", "#2B2540", (0, 0, 0), (0.3, 0.08, 9.0)),
                       shape("Blade2", "Box", "#2B2540", (0, 0, 0), (9.0, 0.08, 0.3))]),
    ]
    heli = node("Heli", pos=CARRIER, children=carrier_look + [node("Items", children=slots)])
    return node("fishShip", rot=BACK_TURN, children=[
        node("fishShip", pos=HULL, children=hull_parts + [
            export,
            node("boxs", children=boxes),
            node("boxTarget", children=points),
            node("boxStart", pos=(HATCH[0] - hx, 1.5, HATCH[2] - hz - 1.4)),
        ]),
        node("incomeFXmesh", children=[node("megnetFX", pos=(HATCH[0], HATCH[1] + 1.0, HATCH[2]),
                                            components=[particles(
                                                duration=0.8, loop=False, lifetime=[0.5, 0.9],
                                                speed=[2, 4], size=[0.25, 0.4], color="#FFC83D",
                                                rate=0, bursts=[[0, 12]], maxParticles=24,
                                                spread=35, gravity=6)])]),
        heli,
    ])


def conveyor_walls(cx, cz, top):
    """Invisible walls that keep finished products in the chute and on the belt: a product leaves
    its arc still flying sideways (up to 10 m/s along z), and steering only pushes it along the
    path, so without them it lands beside the conveyor and misses the hatch's trigger."""
    def wall(name, centre, size):
        return node(name, pos=centre, components=[{"type": "BoxCollider", "size": vec(*size)}])
    bottom = GROUND_Y - 1.5
    height = top + 2.0 - bottom
    along = HATCH[0] - 0.9 - (cx - 0.7)  # from the chute's back to just before the trigger
    mid_x = (cx - 0.7 + HATCH[0] - 0.9) / 2
    side = 0.88  # half the chute's width, the belt's rails as wide
    return node("Walls", children=[
        wall("SideL", (mid_x, bottom + height / 2, cz - side - 0.25), (along, height, 0.5)),
        wall("SideR", (mid_x, bottom + height / 2, cz + side + 0.25), (along, height, 0.5)),
        wall("Back", (cx - 0.7 - 0.25, GROUND_Y + 1.5 + (top + 2.0 - GROUND_Y - 1.5) / 2, cz),
             (0.5, top + 2.0 - GROUND_Y - 1.5, 2 * side + 1.0)),
        # The chute's open front above the bend, so a product bounced by another stays in.
        wall("Front", (cx + 0.7 + 0.25, GROUND_Y + 7.0 + (top + 2.0 - GROUND_Y - 7.0) / 2, cz),
             (0.5, top + 2.0 - GROUND_Y - 7.0, 2 * side + 1.0)),
        # A floor at the chute's foot and under the belt: at the boost a product can come down
        # the chute fast enough to overshoot the bend, and below the belt the path's tangent
        # only carries it along underneath, past the trigger.
        wall("Foot", (cx + 0.25, GROUND_Y + 0.1 - 0.25, cz), (1.9, 0.5, 2 * side + 1.0)),
        belt_floor(cx, cz, side),
    ])


def belt_floor(cx, cz, side):
    """The belt's top as a solid slab, its upper face on the belt's line, ending where it does."""
    start, end = (cx + 1.2, GROUND_Y + 0.1), (HATCH[0] - 0.6, HATCH[1] + 0.6)
    dx, dy = end[0] - start[0], end[1] - start[1]
    tilt = math.atan2(dy, dx)
    depth = 0.5
    centre = ((start[0] + end[0]) / 2 + math.sin(tilt) * depth / 2,
              (start[1] + end[1]) / 2 - math.cos(tilt) * depth / 2, cz)
    return node("BeltFloor", pos=centre, rot=(0, 0, math.degrees(tilt)),
                components=[{"type": "BoxCollider",
                             "size": vec(math.hypot(dx, dy), depth, 2 * side + 1.0)}])


def conveyor():
    """The chute down the tower's right side, the belt to the hatch, and its paths."""
    cx, cz = CHUTE
    top = GROUND_Y + FLOOR_H * 9 + PRODUCE[1] + 6.0 + 2.0
    # One point per storey down the chute: even spans keep the spline from dipping below the
    # quay at the bend (a single 60 m span before a 2 m one overshoots by 3 m).
    chute = [(cx, top, cz)] + [(cx, GROUND_Y + 2.5 + FLOOR_H * k, cz) for k in range(9, -1, -1)]
    points = chute + [(cx + 1.2, GROUND_Y + 0.6, cz), (cx + 4.0, GROUND_Y - 0.4, cz - 0.2),
                      (HATCH[0] - 0.4, HATCH[1] + 1.2, HATCH[2])]
    parts = []
    if art("Conveyor/Chute"):
        for k in range(10):
            parts.append(include("Chute%d" % k, "Conveyor/Chute",
                                 pos=(cx, GROUND_Y + 1.5 + FLOOR_H * k, cz)))
    else:
        for k in range(10):
            y = GROUND_Y + 1.5 + FLOOR_H * k
            parts.append(shape("Chute%d" % k, "Box", "#8A9BA8", (cx - 0.8, y + 3.0, cz),
                               (0.12, 6.0, 1.5)))
            parts.append(shape("RailL%d" % k, "Box", "#FFC83D", (cx + 0.1, y + 3.0, cz - 0.85),
                               (0.12, 6.0, 0.12)))
            parts.append(shape("RailR%d" % k, "Box", "#FFC83D", (cx + 0.1, y + 3.0, cz + 0.85),
                               (0.12, 6.0, 0.12)))
            parts.append(shape("Hoop%d" % k, "Box", "#FFC83D", (cx + 0.1, y + 0.2, cz),
                               (0.12, 0.12, 1.8)))
        parts.append(shape("Bend", "RoundedBox", "#8A9BA8", (cx + 0.6, GROUND_Y + 0.7, cz),
                           (1.8, 0.3, 1.8), roundness=0.2))
    belt_from = (cx + 1.2, GROUND_Y + 0.1, cz)
    belt_to = (HATCH[0] - 0.6, HATCH[1] + 0.6, HATCH[2])
    dx, dy = belt_to[0] - belt_from[0], belt_to[1] - belt_from[1]
    length = math.hypot(dx, dy)
    tilt = math.degrees(math.atan2(dy, dx))
    mid = tuple((belt_from[i] + belt_to[i]) / 2 for i in range(3))
    belt_look = [include("Art", "Conveyor/Belt", pos=(0, -0.4, 0), scale=(1, 1, length))] \
        if art("Conveyor/Belt") else []
    parts.append(node("Belt", pos=mid, rot=(0, 0, tilt), children=belt_look + ([] if belt_look else [
        shape("Top", "RoundedBox", "#2B2540", (0, -0.5, 0), (length, 0.25, 1.6), roundness=0.1),
        shape("SideL", "Box", "#FFC83D", (0, -0.3, -0.85), (length, 0.35, 0.1)),
        shape("SideR", "Box", "#FFC83D", (0, -0.3, 0.85), (length, 0.35, 0.1)),
        shape("Leg", "Box", "#8A9BA8", (0, -2.0, 0), (0.3, 3.0, 0.3)),
    ])))
    parts.append(conveyor_walls(cx, cz, top))
    path = node("Path", rot=BACK_TURN, components=[
        {"type": "Path", "curve": "catmullRom", "resolution": 8,
         "points": [vec(*p) for p in points]}])
    finish = node("FinishPath", rot=BACK_TURN, components=[
        {"type": "Path", "curve": "linear",
         "points": [vec(HATCH[0] - 0.4, HATCH[1] + 1.2, HATCH[2]),
                    vec(HATCH[0], HATCH[1] + 0.9, HATCH[2]), vec(HATCH[0], HATCH[1] - 0.8, HATCH[2])]}])
    recycle = node("Recycle", rot=BACK_TURN, pos=world_to_factory((HATCH[0], HATCH[1] + 0.9, HATCH[2])),
                   components=[{"type": "BoxCollider", "isTrigger": True, "size": [2.6, 2.0, 2.6]},
                               {"type": "RecycleProxy"}])
    freeze = node("FishFreeze", rot=BACK_TURN, pos=world_to_factory((cx + 2.5, GROUND_Y, cz)),
                  components=[{"type": "BoxCollider", "isTrigger": True, "size": [1.6, 1.6, 2.0]},
                              {"type": "FishFreezeProxy"}])
    return node("Conveyor", rot=BACK_TURN, children=parts), path, finish, recycle, freeze


WORLD_LOOK = {
    101: {"sea": "#2E86C1", "ground": "#E2C68A", "accent": "#F25C54", "far": "#6FBF73"},
    102: {"sea": "#3FA7E0", "ground": "#8BD16A", "accent": "#C0392B", "far": "#5FB84C"},
    103: {"sea": "#7FC8E8", "ground": "#FFFFFF", "accent": "#2E7D4F", "far": "#DDEFFB"},
    104: {"sea": "#2FB5A8", "ground": "#E3A869", "accent": "#C7643B", "far": "#D98A4E"},
    105: {"sea": "#1C2A55", "ground": "#3B3F6B", "accent": "#FF4FA3", "far": "#2A2F5E"},
}


def landmarks(world):
    L = WORLD_LOOK[world]
    if world == 101:
        return [
            shape("LightTower", "Cylinder", "#FFFFFF", (-12, 9, -13), (2.2, 9, 2.2)),
            shape("LightBand", "Cylinder", "#F25C54", (-12, 12, -13), (2.3, 1.6, 2.3)),
            shape("LightBand2", "Cylinder", "#F25C54", (-12, 6, -13), (2.3, 1.6, 2.3)),
            shape("Lamp", "Sphere", "#FFC83D", (-12, 19.2, -13), (2.0, 2.0, 2.0), lit=False),
            shape("LightRoof", "Cone", "#F25C54", (-12, 21.2, -13), (2.8, 2.0, 2.8)),
            shape("HouseA", "Box", "#FFF6E0", (-8, 5.5, 11), (3, 3, 4)),
            shape("RoofA", "Cone", "#F25C54", (-8, 8.2, 11), (4.2, 2.4, 5.2)),
            shape("HouseB", "Box", "#FFFFFF", (-14, 5.8, 13), (3, 3.6, 3)),
            shape("RoofB", "Cone", "#C0392B", (-14, 8.8, 13), (4, 2.4, 4)),
        ]
    if world == 102:
        return [
            shape("Mill", "Cone", "#FFF6E0", (-14, 11, -13), (4.5, 14, 4.5)),
            node("Blades", pos=(-11.6, 17, -13), components=[{"type": "RotateProxy",
                                                            "speed": [40, 0, 0]}],
                 children=[shape("B1", "Box", "#C98B4F", (0, 0, 0), (0.3, 12, 1.2)),
                           shape("B2", "Box", "#C98B4F", (0, 0, 0), (0.3, 1.2, 12))]),
            shape("Barn", "Box", "#C0392B", (-10, 6.5, 12), (4, 5, 5)),
            shape("BarnRoof", "Cone", "#FFFFFF", (-10, 10, 12), (5.6, 2.6, 6.6)),
            shape("Hay1", "Cylinder", "#FFC83D", (-4, 4.8, 9), (1.6, 0.8, 1.6)),
            shape("Hay2", "Cylinder", "#FFC83D", (-5.5, 4.8, 7), (1.6, 0.8, 1.6)),
        ]
    if world == 103:
        return [
            shape("Peak1", "Cone", "#DDEFFB", (-40, 14, -22), (30, 30, 30)),
            shape("Snow1", "Cone", "#FFFFFF", (-40, 24, -22), (12, 10, 12)),
            shape("Peak2", "Cone", "#C9E4F5", (-45, 10, 18), (26, 24, 26)),
            shape("Snow2", "Cone", "#FFFFFF", (-45, 18, 18), (10, 8, 10)),
            shape("Igloo", "Sphere", "#FFFFFF", (-8, 4.2, 11), (4.5, 3.6, 4.5)),
            shape("Pine1", "Cone", "#2E7D4F", (-9, 7, -10), (2.5, 6, 2.5)),
            shape("Pine2", "Cone", "#2E7D4F", (-12, 6.5, -7), (2, 5, 2)),
        ]
    if world == 104:
        return [
            shape("Mesa1", "Box", "#C7643B", (-35, 8, -18), (14, 16, 18)),
            shape("Mesa1Top", "Box", "#E3A869", (-35, 16.2, -18), (14.4, 0.8, 18.4)),
            shape("Mesa2", "Box", "#B5552F", (-40, 6, 16), (16, 12, 14)),
            shape("Cactus", "Capsule", "#43C463", (-8, 6.5, 10), (1.1, 2.6, 1.1)),
            shape("CactusArm", "Capsule", "#43C463", (-8, 7.2, 11.0), (0.6, 1.2, 0.6)),
        ]
    return [
        shape("Tower1", "Box", "#2A2F5E", (-30, 14, -16), (6, 28, 6)),
        shape("Tower2", "Box", "#33386E", (-34, 10, -6), (7, 20, 7)),
        shape("Tower3", "Box", "#2A2F5E", (-32, 17, 14), (6, 34, 6)),
        shape("Neon1", "Box", "#3FD6FF", (-26.9, 20, -16), (0.1, 0.6, 5.0), lit=False),
        shape("Neon2", "Box", "#FF4FA3", (-28.9, 26, 14), (0.1, 0.6, 5.0), lit=False),
        shape("Neon3", "Box", "#FFC83D", (-30.4, 14, -6), (0.1, 0.6, 6.0), lit=False),
    ]


def environment(world):
    L = WORLD_LOOK[world]
    key = "World/%d" % world
    if art(key):
        return node("Env", rot=BACK_TURN, children=[include("Art", key)])
    return node("Env", rot=BACK_TURN, children=[
        shape("Sea", "Plane", L["sea"], (0, 0, 0), (300, 1, 300), shadows=False, lit=False),
        shape("Quay", "RoundedBox", L["ground"], (-1, GROUND_Y / 2 - 0.4, 1), (12, GROUND_Y + 0.8, 24),
              roundness=0.05),
        shape("QuayEdge", "Box", "#C98B4F", (5.05, GROUND_Y - 0.2, 1), (0.3, 0.6, 24)),
        shape("FarShore", "RoundedBox", L["far"], (-120, 2, 0), (40, 10, 400), roundness=0.3,
              shadows=False),
        shape("Hill1", "Sphere", L["far"], (-110, 4, -60), (60, 26, 80), shadows=False),
        shape("Hill2", "Sphere", L["far"], (-115, 3, 70), (70, 22, 90), shadows=False),
        shape("Pier", "Box", "#C98B4F", (6.5, 1.0, -8), (3, 0.3, 2)),
    ] + landmarks(world))


def shared(name, path):
    """An include of one of the scene's shared pieces (Prefab/Scene/...), at its own pose."""
    return {"template": "Prefab/Scene/" + path, "name": name}


def factory_template(world, n):
    name = "Factory_%d_%d" % (world - 100, n)
    floors = node("Floors", pos=(-25.5, -5.339601, 0.08), children=[lock_site(world)])
    return node(name, rot=FACTORY_TURN, children=[
        shared("Env", "Env_%d" % world), floors, shared("FactoryUI", "FactoryUI"),
        shared("fishShip", "Ship"), shared("Conveyor", "Conveyor"), shared("Path", "Path"),
        shared("FinishPath", "FinishPath"), shared("Recycle", "Recycle"),
        shared("FishFreeze", "FishFreeze")])


def lock_site(world):
    """Where the next floor will be built: an empty slab with scaffolding and stripes."""
    L = WORLD_LOOK[world]
    parts = [
        shape("Slab", "RoundedBox", "#D5D8DE", (0, -0.3, 0), (6, 0.6, 9), roundness=0.08),
        shape("Stripe", "Box", "#FFC83D", (3.02, -0.3, 0), (0.05, 0.3, 9)),
        shape("Wall", "Box", "#FFF6E066", (-2.85, 2.7, 0), (0.3, 5.4, 9), transparent=True),
    ]
    for i, z in enumerate((-4.2, -1.4, 1.4, 4.2)):
        parts.append(shape("Pole%d" % i, "Cylinder", "#C98B4F", (2.6, 2.7, z), (0.22, 2.7, 0.22)))
    parts.append(shape("Rail", "Box", "#C98B4F", (2.6, 4.2, 0), (0.18, 0.18, 8.6)))
    parts.append(shape("Rail2", "Box", "#C98B4F", (2.6, 1.4, 0), (0.18, 0.18, 8.6)))
    parts.append(shape("Cone1", "Cone", "#FF8A5B", (2.2, 0.35, -3.6), (0.5, 0.7, 0.5)))
    parts.append(shape("Cone2", "Cone", "#FF8A5B", (2.2, 0.35, 3.6), (0.5, 0.7, 0.5)))
    return node("LockSite", rot=BACK_TURN, active=False, children=parts)


def shared_pieces():
    belt, path, finish, recycle, freeze = conveyor()
    pieces = {"Ship": ship(), "Conveyor": belt, "Path": path, "FinishPath": finish,
              "Recycle": recycle, "FishFreeze": freeze, "FactoryUI": lock_panels()}
    for world, _ in WORLDS:
        pieces["Env_%d" % world] = environment(world)
    return pieces


# ---- Portals, effects


def portal_template(world):
    ids = [w for w, _ in WORLDS]
    nxt = ids[(ids.index(world) + 1) % len(ids)]  # the last world's portal shows the first
    L = WORLD_LOOK[nxt]
    key = "Portal/%d" % world
    base = (0, 400, 0)  # far from the factories; the portal has its own camera
    look = [include("Art", key, pos=(0, 0, 0))] if art(key) else [
        shape("Island", "Cylinder", L["ground"], (0, -0.5, 0), (18, 1, 18)),
        shape("Water", "Plane", L["sea"], (0, -0.8, 0), (12, 1, 12), shadows=False),
        shape("Ring", "Cylinder", L["accent"], (0, 6, 0), (10, 0.8, 10), rot=(0, 0, 90)),
        node("Swirl", pos=(0, 6, 0), rot=(0, 0, 90), children=[
            node("Spin", components=[{"type": "RotateProxy", "speed": [0, 120, 0]}], children=[
                shape("Disc", "Cylinder", L["far"], (0, 0, 0), (8.6, 0.9, 8.6), lit=False),
                shape("Arm", "Box", "#FFFFFF", (0, 0.05, 0), (8.0, 0.9, 0.6), lit=False),
            ])]),
        shape("Step", "RoundedBox", "#FFF6E0", (3, 0.2, 0), (4, 0.4, 6), roundness=0.2),
    ] + [shape("Tree%d" % i, "Cone", L["accent"] if i % 2 else "#43C463",
               (-3 + 2 * (i % 3), 1.5, -7 + 3 * i), (1.5, 3, 1.5)) for i in range(5)]
    cam = node("PortalCamera", pos=(26, 10, 0), rot=(12, -90, 0), components=[
        {"type": "Camera", "fieldOfView": 40, "near": 0.3, "far": 300, "depth": 1,
         "clearFlags": "Sky", "skyTop": L["far"], "skyBottom": "#FFFFFF"}])
    return node("Portal_%d" % world, pos=base, children=[node("Scene", children=look), cam])


def earn_text():
    rise = {"type": "Animator", "defaultState": "rise",
            "states": [{"name": "rise", "length": 1.0, "curves": [
                {"path": "Text", "property": "position",
                 "keys": [[0, 0, 0, 0], [1.0, 0, 1.6, 0]]},
                {"path": "Text", "property": "scale",
                 "keys": [[0, 0.6, 0.6, 0.6], [0.12, 1.2, 1.2, 1.2], [0.25, 1, 1, 1],
                          [1.0, 1, 1, 1]]}]}]}
    return node("coinCount", components=[rise], children=[node("Text", components=[
        # One em is 64 x 0.1 / 10 = 0.64 units: about 22 px tall on a 540 x 960 phone.
        {"type": "TextMesh", "text": "+0", "font": FONT, "fontSize": 64, "characterSize": 0.1,
         "anchor": "MiddleCenter", "color": "#FFC83D", "outlineWidth": 0.22,
         "outlineColor": "#2B2540", "billboard": True}])])


def fly_coin():
    return {"name": "FxFly", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                      "sizeDelta": [56, 56], "anchoredPosition": [0, 0]},
            "children": [ui("imgIcon", (56, 56), components=[
                image("coin_34", "#FFFFFF", sliced=False, raycast=True)])]}


# ---- Output


def outputs():
    files = {}
    for kind in TYPES:
        files["Floor/Floor_%s.json" % kind] = floor_template(kind)
        for pid in range(1, 11):
            files["Product/%s_%d.json" % (kind, pid)] = product_template(kind, pid)
    for world, factories in WORLDS:
        for n in range(1, factories + 1):
            files["Factory/Factory_%d_%d.json" % (world - 100, n)] = factory_template(world, n)
        files["Portal/Portal_%d.json" % world] = portal_template(world)
    for key, piece in shared_pieces().items():
        files["Scene/%s.json" % key] = piece
    files["Particle/coinCount.json"] = earn_text()
    files["Particle/FxFly.json"] = fly_coin()
    return {k: json.dumps(v, indent=1) + "\n" for k, v in files.items()}


def main():
    check = "--check" in sys.argv[1:]
    themeless = [w for w, _ in WORLDS if w not in WORLD_TYPES or w not in WORLD_LOOK]
    if themeless:
        print("worlds of the world table without a theme (WORLD_TYPES and WORLD_LOOK in "
              "tools/scenegen/make_scene_templates.py): " + ", ".join(map(str, themeless)))
        return 1
    files = {os.path.join(ASSETS, "Prefab", rel): content
             for rel, content in sorted(outputs().items())}
    stale = sync_files(files, check)
    if stale:
        print("stale scene templates (run tools/scenegen/make_scene_templates.py): " +
              ", ".join(os.path.relpath(path, os.path.join(ASSETS, "Prefab")) for path in stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
