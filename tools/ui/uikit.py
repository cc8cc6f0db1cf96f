"""uikit: the building blocks of the game's window templates (assets/ui/Win_<Name>.json).

Each window is written by a small Python description (make_win1.py, make_win2.py) through
these helpers, so every window shares one look: the 750 x 1334 reference canvas, the UI atlas
sprites, the Open Sans faces, the palette of the art direction and the pill buttons that
scale to 0.95 when pressed. The JSON is committed; a build never runs Python.

Coordinates are reference units, +y up. A rect is placed by anchors in its parent (0..1), a
pivot, the pivot's offset from the anchor point and a size (see docs/templates.md).
"""
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "common"))
from generated import add_parts  # noqa: E402
UI_DIR = os.path.join(ROOT, "assets", "ui")

# ---- palette (art direction)
INK = "#2B2540"
OUTLINE = "#1F1733"
WHITE = "#FFFFFF"
CREAM = "#FFF6E0"
GOLD = "#FFC83D"
CYAN = "#3FD6FF"
GREEN = "#43C463"
GREY = "#A7A9B4"
RED = "#F25C54"
SEA = "#2E9BE6"
MASK = "#100C1ACC"

BOLD = "Fonts/OpenSans-Bold"
REGULAR = "Fonts/OpenSans-Regular"

# Button sprites of the UI atlas by colour name.
BUTTONS = {"green": "button_green", "blue": "button_blue", "orange": "button_orange",
           "red": "button_red", "grey": "button_grey"}


def sprite(name, atlas="UI"):
    return f"Atlas/{atlas}/{name}"


# ---- rects
def rect(anchor_min, anchor_max, pivot, pos, size):
    return {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def at(anchor, pivot, pos, size):
    """Hung from one point of the parent, `size` big."""
    return rect(anchor, anchor, pivot, pos, size)


def fill(inset=0):
    """Stretched over the parent, `inset` in from every edge."""
    return rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-2 * inset, -2 * inset))


# Common hanging points.
TOP = (0.5, 1)
BOTTOM = (0.5, 0)
CENTER = (0.5, 0.5)
LEFT = (0, 0.5)
RIGHT = (1, 0.5)
TOP_LEFT = (0, 1)
TOP_RIGHT = (1, 1)


# ---- nodes and components
def node(name, rect_, components=None, children=None, active=True):
    n = {"name": name, "rect": rect_}
    if not active:
        n["active"] = False
    return add_parts(n, components, children)


def image(sprite_name=None, color=None, sliced=False, raycast=True, atlas="UI", ppu=None,
          preserve=False, **extra):
    c = {"type": "Image"}
    if sprite_name:
        c["sprite"] = sprite(sprite_name, atlas)
    if color:
        c["color"] = color
    if sliced:
        c["imageType"] = "Sliced"
    if not raycast:
        c["raycastTarget"] = False
    if ppu:
        c["pixelsPerUnitMultiplier"] = ppu
    if preserve:
        c["preserveAspect"] = True
    c.update(extra)
    return c


def text(value, size, color=WHITE, bold=True, align="MiddleCenter", outline=True,
         best_fit=False, **extra):
    c = {"type": "Text", "text": value, "font": BOLD if bold else REGULAR, "fontSize": size,
         "color": color, "alignment": align, "raycastTarget": False}
    if outline:
        c["outlineWidth"] = 0.45
        c["outlineColor"] = OUTLINE
    if best_fit:
        c.update({"bestFit": True, "minSize": max(10, size // 2), "maxSize": size})
    c.update(extra)
    return c


def button_component(interactable=True):
    c = {"type": "Button", "transition": "Scale", "pressedScale": 0.95}
    if not interactable:
        c["interactable"] = False
    return c


# ---- widgets
def label(name, rect_, value, size, color=WHITE, bold=True, align="MiddleCenter", outline=True,
          best_fit=False, active=True):
    return node(name, rect_, [text(value, size, color, bold, align, outline, best_fit)],
                active=active)


def icon(name, rect_, sprite_name, atlas="UI", raycast=False, active=True, color=None):
    return node(name, rect_, [image(sprite_name, color=color, raycast=raycast, atlas=atlas,
                                    preserve=True)], active=active)


def panel(name, rect_, dark=False, children=None, ppu=None, color=None, active=True,
          raycast=True):
    return node(name, rect_, [image("panel_dark" if dark else "panel", color=color, sliced=True,
                                    ppu=ppu, raycast=raycast)], children, active)


def button(name, rect_, colour="green", caption=None, size=40, children=None, active=True,
           caption_rect=None, caption_name="Text"):
    """A pill button of the UI atlas, with an outlined white caption child named "Text"."""
    kids = []
    if caption is not None:
        kids.append(label(caption_name, caption_rect or fill(6), caption, size, best_fit=True))
    kids.extend(children or [])
    return node(name, rect_, [image(BUTTONS[colour], sliced=True), button_component()], kids,
                active)


def icon_button(name, rect_, sprite_name, children=None, active=True, atlas="UI"):
    """A button that is one icon (close crosses, add buttons, arrows)."""
    return node(name, rect_, [image(sprite_name, atlas=atlas, preserve=True),
                              button_component()], children, active)


def window(class_name, info, content, root_rect=None):
    """The template of a window: the root "Win_<Name>" (stretched over its layer canvas) with
    WindowInfo, the window script and a fade group; its content under the child "Root"."""
    components = [dict({"type": "WindowInfo"}, **info), {"type": class_name},
                  {"type": "CanvasGroup"}]
    return node("Win_" + class_name, fill(), components,
                [node("Root", root_rect or fill(), None, content)])


# With --check on the command line nothing is written: every file that would change is listed
# (STALE) and finish() exits 1, so a test sees a layout edited without running its generator.
CHECK = "--check" in sys.argv
STALE = []


def emit(path, text):
    """Writes `text` to `path`, or with --check notes the file when its content differs."""
    if CHECK:
        try:
            with open(path, encoding="utf-8") as f:
                current = f.read()
        except OSError:
            current = None
        if current != text:
            STALE.append(os.path.relpath(path, ROOT))
        return path
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)
    return path


def finish(generator):
    """The exit status: with --check, 1 (and the list) when a written file is not current."""
    if not CHECK:
        return 0
    if STALE:
        print(f"{generator}: not current (run python3 tools/ui/{generator}):", file=sys.stderr)
        for path in STALE:
            print("  " + path, file=sys.stderr)
        return 1
    print(f"{generator}: every file is current")
    return 0


def write(path_in_ui, tree):
    path = os.path.join(UI_DIR, path_in_ui + ".json")
    return emit(path, json.dumps(tree, indent=1, ensure_ascii=False) + "\n")
