"""Template nodes (the engine's JSON node trees) and a writer that keeps number lists on one
line, so the committed files stay readable and diffable."""

import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from generated import add_parts, tidy_number  # noqa: E402


def _r(v, digits=3):
    return tidy_number(v, digits)


def transform(pos=None, rot=None, scale=None):
    t = {}
    if pos is not None and any(abs(v) > 1e-9 for v in pos):
        t["position"] = [_r(v) for v in pos]
    if rot is not None and any(abs(v) > 1e-9 for v in rot):
        t["rotation"] = [_r(v) for v in rot]
    if scale is not None:
        if isinstance(scale, (int, float)):
            scale = (scale, scale, scale)
        if any(abs(v - 1) > 1e-9 for v in scale):
            t["scale"] = [_r(v) for v in scale]
    return t


def node(name, pos=None, rot=None, scale=None, components=None, children=None, active=True, template=None):
    n = {}
    if template:
        n["template"] = template
    n["name"] = name
    if not active:
        n["active"] = False
    t = transform(pos, rot, scale)
    if t:
        n["transform"] = t
    return add_parts(n, components, children)


def renderer(color="#FFFFFF", lit=True, cast=True, receive=True, transparent=False, order=None):
    c = {"type": "MeshRenderer", "color": color}
    if not lit:
        c["lit"] = False
    if not cast:
        c["castShadows"] = False
    if not receive:
        c["receiveShadows"] = False
    if transparent:
        c["transparent"] = True
    if order is not None:
        c["sortingOrder"] = order
    return c


def mesh_node(name, mesh, pos=None, rot=None, scale=None, children=None, active=True, digits=None, **render):
    """A node drawing one painted mesh. Positions keep `digits` decimals (3 for small models,
    2 for big ones by default)."""
    if digits is None:
        lo, hi = mesh.bounds()
        digits = 3 if max(hi[i] - lo[i] for i in range(3)) < 4 else 2
    verts, tris, cols, norms = mesh.lists(digits)
    # Colours by number into a palette of the mesh's colours (8 bits a channel).
    palette, numbers = {}, []
    for i in range(0, len(cols), 3):
        text = "#" + "".join("%02X" % max(0, min(255, int(round(c * 255)))) for c in cols[i:i + 3])
        numbers.append(palette.setdefault(text, len(palette)))
    filt = {"type": "MeshFilter", "vertices": [_r(v, digits) for v in verts], "triangles": tris,
            "palette": list(palette), "colors": numbers, "normals": [_r(v, 2) for v in norms]}
    return node(name, pos, rot, scale, [filt, renderer(**render)], children, active)


def prim_node(name, primitive, color, pos=None, rot=None, scale=None, children=None, active=True, **render):
    """A node drawing one of the engine's shared primitives (instanced across every copy)."""
    filt = {"type": "MeshFilter", "primitive": primitive}
    return node(name, pos, rot, scale, [filt, renderer(color, **render)], children, active)


# ---- animation ----------------------------------------------------------------------------

def ease_out_back(t, s=1.70158):
    t -= 1
    return t * t * ((s + 1) * t + s) + 1


def ease_in_out(t):
    return 0.5 - 0.5 * math.cos(math.pi * t)


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[_r(k, 4) for k in key] for key in keys]}


def sampled(path, prop, length, fn, steps=8, width=1):
    """A curve sampled from fn(t in 0..1) -> value (or (x, y, z) when width is 3)."""
    keys = []
    for i in range(steps + 1):
        t = i / steps
        v = fn(t)
        keys.append([t * length] + (list(v) if width == 3 else [v]))
    return curve(path, prop, keys)


def animator(states, default, transitions=None, speed=None):
    a = {"type": "Animator", "defaultState": default, "states": states}
    if transitions:
        a["transitions"] = transitions
    if speed is not None:
        a["speed"] = speed
    return a


def state(name, curves, loop=False, length=None):
    s = {"name": name}
    if loop:
        s["loop"] = True
    if length is not None:
        s["length"] = _r(length, 4)
    s["curves"] = curves
    return s


def loop_animator(curves, length):
    """An animator that plays one looping clip from the start."""
    return animator([state("loop", curves, loop=True, length=length)], "loop")


# ---- writing ------------------------------------------------------------------------------

def dumps(obj, indent=0):
    pad = "  " * indent
    if isinstance(obj, dict):
        if not obj:
            return "{}"
        items = [pad + "  " + json.dumps(k) + ": " + dumps(v, indent + 1) for k, v in obj.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(obj, list):
        if all(isinstance(v, (int, float)) for v in obj) and len(obj) > 12:
            return json.dumps(obj, separators=(",", ":"))
        if all(isinstance(v, (int, float)) for v in obj) or all(
                isinstance(v, list) and all(isinstance(x, (int, float)) for x in v) for v in obj) and obj:
            return json.dumps(obj, separators=(", ", ": "))
        if all(isinstance(v, str) for v in obj):
            return json.dumps(obj)
        items = [pad + "  " + dumps(v, indent + 1) for v in obj]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(obj)
