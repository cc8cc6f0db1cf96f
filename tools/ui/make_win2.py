#!/usr/bin/env python3
"""Writes the window templates of the CEO, shop, offline, reward, mission, product, world, spin,
rating, sign-in and state windows (assets/ui/Win_<Name>.json) and their card templates
(assets/ui/Prefab/<Card>.json) from the layouts below.

Every layout is in units of the 750 x 1334 reference canvas. Panels stay inside 700 x 1030 and
below the wallet bar (which sits above every window, down to 150 units from the top edge) so
that they fit a 9:16 phone, a 9:21 phone (taller canvas) and a 3:4 tablet (wider canvas)
alike; text sizes are at least 22 units (16 px on a 540 x 960 screen).

One look for all of them: cream rounded panels on ink borders with a ribbon title, pill buttons
with a darker bottom edge, outlined white labels on buttons and ink text on cream. The JSON is
committed; run this again after changing a layout:  python3 tools/ui/make_win2.py
(--check: write nothing, exit 1 naming the files that are not current; a test runs it)
"""
import json
import os
import sys

import uikit  # noqa: E402  (emit and --check, shared with make_win1.py)

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
UI = os.path.join(ROOT, "assets", "ui")

INK = "#2B2540"
OUTLINE = "#1F1733"
WHITE = "#FFFFFF"
GOLD = "#FFC83D"
CYAN = "#3FD6FF"
GREEN_INK = "#2F7D38"
BOLD = "Fonts/OpenSans-Bold"
REGULAR = "Fonts/OpenSans-Regular"


# ---- placement -----------------------------------------------------------------------------

def at(ax, ay, x, y, w, h, px=None, py=None):
    """An element hung from the point (ax, ay) of its parent, pivot (px, py) (default: the
    anchor), offset (x, y), size (w, h)."""
    return {"anchorMin": [ax, ay], "anchorMax": [ax, ay],
            "pivot": [ax if px is None else px, ay if py is None else py],
            "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def fill(left=0, bottom=0, right=0, top=0):
    """Stretched over the parent, inset by the given edge distances."""
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "offsetMin": [left, bottom], "offsetMax": [-right, -top]}


def column(width, top, bottom):
    """Centred, `width` wide, from `top` below the parent's top edge to `bottom` above its
    bottom edge."""
    return {"anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5],
            "offsetMin": [-width / 2, bottom], "offsetMax": [width / 2, -top]}


def top_band(height, inset=0, y=0):
    """Across the top of the parent."""
    return {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
            "anchoredPosition": [0, y], "sizeDelta": [-2 * inset, height]}


# ---- nodes ---------------------------------------------------------------------------------

def node(name, rect, components=(), children=(), active=True):
    n = {"name": name, "rect": rect}
    if not active:
        n["active"] = False
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def image(sprite, sliced=False, color=None, raycast=False, **extra):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if sliced:
        c["imageType"] = "Sliced"
    if color:
        c["color"] = color
    c.update(extra)
    return c


def text(value, size, color=INK, bold=True, align="MiddleCenter", outline=None, **extra):
    c = {"type": "Text", "text": value, "font": BOLD if bold else REGULAR, "fontSize": size,
         "color": color, "alignment": align, "raycastTarget": False}
    if outline:
        c["outlineWidth"] = outline[0]
        c["outlineColor"] = outline[1]
    c.update(extra)
    return c


def label(name, rect, value, size, align="MiddleCenter", color=WHITE, **extra):
    """Bold text (white unless told) with an ink outline: button labels, titles, amounts over
    pictures."""
    return node(name, rect, [text(value, size, color, True, align, (0.45, OUTLINE),
                                  horizontalOverflow="Overflow", **extra)])


def ink(name, rect, value, size, bold=True, align="MiddleCenter", color=INK, active=True,
        **extra):
    return node(name, rect, [text(value, size, color, bold, align, **extra)], active=active)


def pic(name, rect, sprite, **extra):
    return node(name, rect, [image(sprite, preserveAspect=True, **extra)])


def button(name, rect, sprite="Atlas/UI/button_green", children=(), active=True):
    return node(name, rect, [image(sprite, sliced=True, raycast=True),
                             {"type": "Button", "transition": "Scale", "pressedScale": 0.95}],
                children, active)


def price_row(icon, count_text="0", size=34, icon_size=46, y=0, name="txtCount"):
    """An icon and an amount side by side, centred as a pair."""
    return [pic("icon", at(0.5, 0.5, -icon_size / 2 - 30, y, icon_size, icon_size), icon),
            label(name, at(0.5, 0.5, 6, y, 150, icon_size + 8, px=0, py=0.5), count_text, size,
                  align="MiddleLeft")]


def close_button(name="btnClose", rect=None):
    return button(name, rect or at(1, 1, -22, -22, 86, 86, px=0.5, py=0.5), "Atlas/UI/btn_close")


def panel(name, rect, children, sprite="Atlas/UI/panel", raycast=True):
    return node(name, rect, [image(sprite, sliced=True, raycast=raycast)], children)


def ribbon(title, width=460, sprite="Atlas/Windows/ribbon_red", name="ribbon", text_name="txt",
           y=-6):
    """A banner over the panel's top edge carrying the title."""
    return node(name, at(0.5, 1, 0, y + 40, width, 110, py=0.5),
                [image(sprite, sliced=True)],
                [label(text_name, fill(48, 30, 48, 12), title, 40)])


def window(name, info, children, root_children=None):
    """A window template: the window object (stretched over its layer canvas) carrying the
    window's presentation values and its script, with everything under "Root"."""
    components = [dict({"type": "WindowInfo"}, **info), {"type": name}]
    kids = root_children if root_children is not None else [node("Root", fill(), [], children)]
    return {"name": "Win_" + name, "rect": fill(), "components": components, "children": kids}


def include(template, name, active=True):
    n = {"template": template, "name": name}
    if not active:
        n["active"] = False
    return n


# ---- window presentation values ------------------------------------------------------------

POPUP = {"windowType": "Modal", "openAnimType": "Scale", "closeAnimType": "Scale",
         "animTime": 0.25, "mask": True}


def popup(**overrides):
    return dict(POPUP, **overrides)


# ---- CEO windows ---------------------------------------------------------------------------

def ceo_card():
    return node("CEO", at(0.5, 1, 0, 0, 620, 176), [], [
        panel("BG", fill(), [
            pic("icon", at(0, 0.5, 18, 14, 124, 124, px=0, py=0.5), "Atlas/UI/ceo_1"),
            node("lvBg", at(0, 0.5, 80, -60, 112, 42, px=0.5, py=0.5),
                 [image("Atlas/Windows/pill_blue", sliced=True)]),
            label("Text", at(0, 0.5, 80, -60, 112, 42, px=0.5, py=0.5), "Lv 1", 26),
            ink("Text (1)", at(0, 1, 160, -14, 280, 44, px=0, py=1), "CEO", 30,
                align="MiddleLeft"),
            ink("Text (2)", at(0, 1, 160, -58, 280, 108, px=0, py=1), "", 23, bold=False,
                align="UpperLeft", color="#4A4360"),
            button("btnCollect", at(1, 0.5, -16, 0, 164, 116, px=1, py=0.5), children=[
                label("label", at(0.5, 1, 0, -10, 150, 34, py=1), "LEVEL UP", 22),
                *price_row("Atlas/UI/diamond_11", size=30, icon_size=40, y=-18)]),
        ], sprite="Atlas/Windows/card", raycast=False),
        node("unactive", fill(), [image("Atlas/Windows/shade", sliced=True, raycast=True)], [
            pic("lock", at(0, 0.5, 80, 0, 86, 86, px=0.5, py=0.5), "Atlas/UI/lock"),
            label("txt", at(1, 0.5, -104, 0, 190, 80, px=0.5, py=0.5), "NOT\nHIRED YET", 28)]),
    ])


def ceo_window():
    return window("CEOWindow", popup(closeOnEmpty=True), [
        # as tall as the screen allows (more cards on tall phones), below the wallet bar
        panel("BG", column(700, top=215, bottom=60), [
            ribbon("CEOs"),
            close_button(),
            ink("subtitle", top_band(44, 40, -92), "CEOs give bonuses to all your factories",
                26, bold=False),
            node("CEOBG", fill(22, 200, 22, 144),
                 [image("Atlas/Windows/inset", sliced=True, raycast=True), {"type": "RectMask2D"},
                  {"type": "ScrollRect", "content": "CEOS", "horizontal": False,
                   "vertical": True, "movementType": "Elastic"}], [
                node("CEOS", top_band(0),
                     [{"type": "GridLayoutGroup", "cellSize": [620, 176], "spacing": [0, 12],
                       "padding": [14, 14, 14, 14], "constraint": "FixedColumnCount",
                       "constraintCount": 1, "childAlignment": "UpperCenter"},
                      {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
                     [include("ui/Prefab/CEOCard", "CEO")]),
            ]),
            node("hire", at(0.5, 0, 0, 34, 640, 140, py=0), [], [
                pic("icon", at(0, 0.5, 70, 0, 120, 120, px=0.5, py=0.5), "Atlas/Windows/hire"),
                ink("txt", at(0, 0.5, 140, 24, 190, 80, px=0, py=0.5), "Hire a\nnew CEO", 26,
                    align="MiddleLeft"),
                button("btnHire", at(1, 0.5, 0, 0, 300, 116, px=1, py=0.5), children=[
                    label("label", at(0.5, 1, 0, -8, 260, 40, py=1), "HIRE", 30),
                    *price_row("Atlas/UI/diamond_11", size=34, icon_size=44, y=-20)]),
            ]),
        ]),
    ])


def ceo_upgrade_window():
    return window("CEOUpgradeWindow", popup(closeOnEmpty=True), [
        panel("BG", at(0.5, 0.5, 0, 0, 640, 880), [
            node("ribbon", at(0.5, 1, 0, 34, 480, 110, py=0.5),
                 [image("Atlas/Windows/ribbon_blue", sliced=True)]),
            label("title", at(0.5, 1, 0, 46, 400, 64, py=0.5), "CEO", 40),
            close_button(),
            pic("rays", at(0.5, 1, 0, -220, 380, 380, py=0.5), "Atlas/Windows/rays"),
            pic("icon", at(0.5, 1, 0, -220, 230, 230, py=0.5), "Atlas/UI/ceo_1"),
            node("lvBg", at(0.5, 1, 0, -330, 150, 50, py=0.5),
                 [image("Atlas/Windows/pill_blue", sliced=True)]),
            label("txtLv", at(0.5, 1, 0, -330, 150, 50, py=0.5), "Lv 1", 30),
            ink("Text (1)", top_band(90, 50, -360), "", 26, bold=False, color="#4A4360",
                lineSpacing=1.0),
            node("skillBg", top_band(150, 40, -462), [image("Atlas/Windows/inset", sliced=True)]),
            ink("Text (2)", top_band(130, 60, -472), "", 30, color=GREEN_INK),
            button("btnHire", at(0.5, 0, 0, 40, 380, 120, py=0), children=[
                label("label", at(0.5, 1, 0, -8, 340, 42, py=1), "LEVEL UP", 32),
                *price_row("Atlas/UI/diamond_11", size=36, icon_size=46, y=-20)]),
        ]),
    ])


# ---- shop ----------------------------------------------------------------------------------

def shop_card(icon, cash_title):
    # a time warp's title is the cash it pays (gold, with a coin); a boost's is its text
    if cash_title:
        title = [pic("coin", at(0.5, 1, -64, -186, 34, 34, py=0.5), "Atlas/UI/coin_02"),
                 label("txtCount", at(0.5, 1, 14, -186, 140, 38, py=0.5), "0", 28,
                       color=GOLD)]
    else:
        title = [ink("txtCount", at(0.5, 1, 0, -168, 190, 38, py=1), "", 24,
                     horizontalOverflow="Overflow")]
    # a boost card says how long its multiplier still runs (what another take adds to)
    running = [] if cash_title else [
        node("timeLeft", at(0.5, 1, 0, -4, 168, 36, py=1),
             [image("Atlas/Windows/pill_dark", sliced=True, raycast=False)],
             [label("Text", fill(), "", 22)], active=False)]
    return node("item", at(0.5, 1, 0, 0, 200, 300), [], [
        panel("BG", fill(), [
            node("bg", at(0.5, 1, 0, -12, 178, 152, py=1),
                 [image("Atlas/Windows/inset", sliced=True)], [
                pic("rays", at(0.5, 0.5, 0, 14, 170, 170), "Atlas/Windows/rays"),
                pic("icon (1)", at(0.5, 0.5, 0, 14, 110, 110), icon),
                label("txtMul", at(0.5, 0, 0, 4, 176, 42, py=0), "", 30),
                *running,
            ]),
            *title,
            # the price's icon on the left, its text in the rest of the pill: room for a cash
            # level's "at 100K" as for "15" diamonds or "FREE"
            button("btnBuy", at(0.5, 0, 0, 12, 176, 80, py=0), children=[
                pic("icon", at(0.5, 0.5, -64, 0, 42, 42), "Atlas/UI/diamond_11"),
                node("txtCount", at(0.5, 0.5, 22, 0, 124, 50),
                     [text("0", 32, WHITE, True, "MiddleCenter", (0.45, OUTLINE), bestFit=True,
                           minSize=20, maxSize=32)])]),
        ], sprite="Atlas/Windows/card", raycast=False),
    ])


def shop_group(name, title, card, columns):
    return node(name, top_band(900), [], [
        node("title", top_band(96, 0, 0), [], [
            node("ribbon", at(0.5, 0.5, 0, -6, 420, 100), [image("Atlas/Windows/ribbon_blue",
                                                                 sliced=True)]),
            label("Text", at(0.5, 0.5, 0, 6, 340, 60), title, 36),
        ]),
        node("plane", top_band(700, 0, -96),
             [{"type": "GridLayoutGroup", "cellSize": [200, 300], "spacing": [12, 14],
               "padding": [0, 0, 4, 12], "constraint": "FixedColumnCount",
               "constraintCount": columns,
               "childAlignment": "UpperCenter"}],
             [include(card, "item")]),
    ])


def shop_window():
    # Modal: the wallet bar's + opens it above an open window (CEO, missions, spin)
    scroll_rect = fill(16, 20, 16, 160)  # below the wallet bar, which stays on top
    return window("ShopWindow", {"windowType": "Modal", "openAnimType": "Position",
                                 "closeAnimType": "Position", "animTime": 0.3, "mask": True,
                                 "closeOnEmpty": True, "defaultPos": [0, -1500, 0],
                                 "openPos": [0, 0, 0]}, [
        node("Scroll", scroll_rect,
             [image("Atlas/UI/panel", sliced=True, raycast=True), {"type": "RectMask2D"},
              {"type": "ScrollRect", "content": "groups", "horizontal": False, "vertical": True,
               "movementType": "Elastic"}], [
            node("groups", top_band(1800), [], [
                shop_group("TimeWarp", "TIME WARPS", "ui/Prefab/TimeWarpCard", 2),
                shop_group("Boost", "BOOSTS", "ui/Prefab/BoostCard", 3),
            ]),
        ]),
        # the border drawn again above the scrolled cards, so they slide under it
        node("frame", scroll_rect, [image("Atlas/UI/panel", sliced=True, fillCenter=False)]),
    ])


# ---- offline and reward windows ------------------------------------------------------------

def offline_window():
    # opens at once (its panel pops by itself) so the offer counts as shown right away
    return window("OfflineWindow", popup(openAnimType="None", closeAnimType="Alpha",
                                         animTime=0.2), [
        panel("BG", at(0.5, 0.5, 0, 0, 640, 820), [
            ribbon("WELCOME BACK!", width=500, sprite="Atlas/Windows/ribbon_purple"),
            close_button(),
            pic("rays", at(0.5, 1, 0, -190, 320, 320, py=0.5), "Atlas/Windows/rays"),
            pic("moon", at(0.5, 1, 0, -190, 180, 180, py=0.5), "Atlas/Windows/moon"),
            ink("txt", top_band(80, 50, -300), "Your factories kept working\nwhile you were away",
                26, bold=False),
            node("missionsBg", at(0.5, 1, 0, -400, 460, 100, py=1),
                 [image("Atlas/Windows/inset", sliced=True)], [
                pic("coin", at(0, 0.5, 56, 0, 76, 76, px=0.5, py=0.5), "Atlas/UI/coin_34"),
                label("txtCount", at(0.5, 0.5, 40, 0, 340, 80), "0", 52, color=GOLD),
            ]),
            button("btnAD", at(0.5, 0, 0, 150, 500, 112, py=0), children=[
                pic("icon", at(0, 0.5, 70, 0, 72, 72, px=0.5, py=0.5), "Atlas/UI/ad_video"),
                label("label", at(0.5, 0.5, 40, 0, 360, 60), "COLLECT x2", 36)]),
            button("btnDiamond", at(0.5, 0, 0, 30, 500, 104, py=0), "Atlas/UI/button_blue",
                   children=[
                label("label", at(0, 0.5, 40, 0, 250, 60, px=0, py=0.5), "COLLECT x3", 32,
                      align="MiddleLeft"),
                pic("icon", at(1, 0.5, -150, 0, 46, 46, px=0.5, py=0.5), "Atlas/UI/diamond_11"),
                label("txtCount", at(1, 0.5, -122, 0, 100, 56, px=0, py=0.5), "50", 34,
                      align="MiddleLeft")]),
        ]),
    ])


def fly_reward_window():
    def ad_button(name, caption):
        return button(name, at(0.5, 0, 0, 36, 440, 116, py=0), children=[
            pic("icon", at(0, 0.5, 66, 0, 70, 70, px=0.5, py=0.5), "Atlas/UI/ad_video"),
            label("label", at(0.5, 0.5, 36, 0, 300, 60), caption, 36)])

    # the window shows at once and its panel pops (the window scales it in OnOpen)
    return window("FlyRewardWindow", {"windowType": "Modal", "openAnimType": "None",
                                      "closeAnimType": "Alpha", "animTime": 0.2, "mask": True,
                                      "closeOnEmpty": True}, [
        panel("BG", at(0.5, 0.5, 0, 0, 600, 720), [
            node("ribbon", at(0.5, 1, 0, 34, 440, 110, py=0.5),
                 [image("Atlas/Windows/ribbon_red", sliced=True)]),
            label("title", at(0.5, 1, 0, 46, 360, 64, py=0.5), "Free Cash", 40),
            close_button(),
            node("BG", at(0.5, 1, 0, -100, 480, 300, py=1),
                 [image("Atlas/Windows/inset", sliced=True)], [
                pic("rays", at(0.5, 0.5, 0, 20, 300, 300), "Atlas/Windows/rays"),
                pic("imgIcon", at(0.5, 0.5, 0, 24, 170, 170), "Atlas/UI/coin_34"),
                label("txtCount", at(0.5, 0, 0, 10, 440, 70, py=0), "0", 50, color=GOLD),
            ]),
            ink("Text (1)", top_band(110, 50, -418), "", 28, lineSpacing=1.0),
            ad_button("btnCollect", "COLLECT"),
            ad_button("btnBoost", "BOOST"),
            ad_button("btnAutoCollect", "ACTIVATE"),
        ]),
    ])


# ---- missions ------------------------------------------------------------------------------

def mission_card():
    # pivot in the middle: the sliding part sits at local (0, 0) when at rest
    return node("mission", at(0.5, 1, 0, 0, 640, 200, py=0.5), [], [
        panel("BG", fill(), [
            pic("icon", at(0, 0.5, 70, 0, 96, 96, px=0.5, py=0.5), "Atlas/Windows/clipboard"),
            ink("Text", at(0, 1, 132, -20, 300, 90, px=0, py=1), "", 28, align="MiddleLeft"),
            node("fillBg", at(0, 0, 132, 30, 300, 40, px=0, py=0),
                 [image("Atlas/UI/bar_bg", sliced=True)], [
                node("fill", fill(6, 6, 6, 6),
                     [image("Atlas/UI/bar_fill", imageType="Filled", fillMethod="Horizontal",
                            fillOrigin=0, fillAmount=0.0)]),
                label("txtProgress", fill(), "0 / 0", 24)]),
            button("btnCollect", at(1, 0.5, -18, 0, 168, 128, px=1, py=0.5), children=[
                node("btnCollectUnactive", fill(),
                     [image("Atlas/UI/button_grey", sliced=True)]),
                label("label", at(0.5, 1, 0, -10, 150, 36, py=1), "CLAIM", 26),
                *price_row("Atlas/UI/diamond_11", size=32, icon_size=42, y=-20)]),
        ], sprite="Atlas/Windows/card", raycast=False),
    ])


def mission_window():
    return window("MissionWindow", popup(closeOnEmpty=True), [
        panel("BG", at(0.5, 0.5, 0, 0, 700, 900), [
            ribbon("MISSIONS", sprite="Atlas/Windows/ribbon_blue"),
            close_button(),
            ink("subtitle", top_band(44, 40, -92), "Finish missions to earn diamonds", 26,
                bold=False),
            node("missions", fill(14, 60, 14, 150),
                 [{"type": "GridLayoutGroup", "cellSize": [640, 200], "spacing": [0, 20],
                   "padding": [16, 16, 6, 6], "constraint": "FixedColumnCount",
                   "constraintCount": 1, "childAlignment": "UpperCenter"},
                  {"type": "RectMask2D"}],
                 [include("ui/Prefab/MissionCard", "mission")]),
        ]),
    ])


# ---- new product and new world -------------------------------------------------------------

def new_product_window():
    return window("NewProductWindow", {"windowType": "Modal", "openAnimType": "ScaleAndAlpha",
                                       "closeAnimType": "ScaleAndAlpha", "animTime": 0.3,
                                       "mask": True}, [
        panel("BG", at(0.5, 0.5, 0, 40, 620, 700), [
            ribbon("NEW PRODUCT!", width=500),
            pic("rays", at(0.5, 0.5, 0, 30, 520, 520), "Atlas/Windows/rays"),
            # the product's picture; its 3D model, when the pool has one, stands in front
            pic("product", at(0.5, 0.5, 0, 40, 300, 300), "Atlas/Windows/product_fish"),
            ink("txt", at(0.5, 0, 0, 40, 540, 80, py=0), "Your new floor makes\na new product!",
                28, bold=False),
        ]),
        # the product's model stands here, in front of the panel; one anchor per kind
        # (drawn by the window's ModelGraphic). The node counts in metres of the model, 240
        # canvas units each; the anchors lean back a little so the top of the model shows.
        scaled(node("ProductModel", at(0.5, 0.5, 0, 90, 2.5, 2.5), [], [
            tilted(node("Fish", at(0.5, 0.5, 0, -0.05, 0.1, 0.1))),
            tilted(node("Cow", at(0.5, 0.5, 0, -0.1, 0.1, 0.1))),
            tilted(node("Sheep", at(0.5, 0.5, 0, -0.1, 0.1, 0.1))),
        ]), 240),
        button("btnOK", at(0.5, 0.5, 0, -370, 340, 116), children=[
            label("label", fill(), "GREAT!", 40)]),
    ])


def scaled(n, factor):
    n["rect"]["scale"] = [factor, factor, factor]
    return n


def tilted(n, degrees=15):
    """A model anchor leaning back a little, so the top of the model shows."""
    n["rect"]["rotation"] = [degrees, 0, 0]
    return n


def world_point():
    return node("pointBg", at(0.5, 0.5, 0, 0, 90, 90),
                [image("Atlas/Windows/point_slot", preserveAspect=True)],
                [pic("yes", fill(8, 8, 8, 8), "Atlas/UI/check")])


def new_world_window():
    return window("NewWorldWindow", {"windowType": "Normal", "openAnimType": "Position",
                                     "closeAnimType": "Position", "animTime": 0.3,
                                     "defaultPos": [0, 700, 0], "openPos": [0, 0, 0]}, [
        panel("TopBG", at(0.5, 1, 0, -215, 700, 500, py=1), [
            ribbon("NEW WORLD", sprite="Atlas/Windows/ribbon_purple"),
            pic("portal", at(0, 1, 90, -110, 110, 110, px=0.5, py=0.5), "Atlas/Windows/portal"),
            ink("Text", at(0.5, 1, 40, -66, 500, 140, py=1), "", 30),
            node("point", at(0.5, 1, 0, -262, 660, 96, py=0.5),
                 [{"type": "GridLayoutGroup", "cellSize": [90, 90], "spacing": [12, 0],
                   "constraint": "FixedRowCount", "constraintCount": 1,
                   "childAlignment": "MiddleCenter"}], [include("ui/Prefab/WorldPoint",
                                                               "pointBg")]),
            button("btnEnter", at(0.5, 0, 0, 30, 380, 116, py=0), children=[
                pic("icon", at(0, 0.5, 60, 0, 80, 80, px=0.5, py=0.5), "Atlas/Windows/portal"),
                label("label", at(0.5, 0.5, 34, 0, 260, 60), "ENTER", 40),
                node("unactive", fill(), [image("Atlas/UI/button_grey", sliced=True,
                                                raycast=True)], [
                    pic("lock", at(0, 0.5, 60, 0, 70, 70, px=0.5, py=0.5), "Atlas/UI/lock"),
                    label("label", at(0.5, 0.5, 34, 0, 260, 60), "ENTER", 40)]),
            ]),
        ]),
    ])


# ---- spin wheel ----------------------------------------------------------------------------

SEGMENTS = 8
WHEEL = 600


def spin_segment(i):
    # a full-size layer of the wheel, turned by the window; its prize sits near the rim
    return node(f"seg{i + 1}", fill(), [], [
        # an item prize pays nothing: its segment keeps this plain star
        pic("Image", at(0.5, 0.5, 0, 196, 78, 78), "Atlas/UI/star"),
        label("Text", at(0.5, 0.5, 0, 130, 160, 46), "", 30),
    ])


def spin_window():
    return window("SpinWindow", popup(), [
        panel("BG", at(0.5, 0.5, 0, -60, 700, 1000), [
            ribbon("LUCKY SPIN", sprite="Atlas/Windows/ribbon_purple"),
            close_button(),
            ink("subtitle", top_band(44, 40, -92), "Watch a video, spin the wheel, win prizes!",
                26, bold=False),
            node("spinBg", at(0.5, 1, 0, -480, WHEEL, WHEEL, py=0.5),
                 [image("Atlas/Windows/wheel")], [spin_segment(i) for i in range(SEGMENTS)]),
            pic("hub", at(0.5, 1, 0, -480, 130, 130, py=0.5), "Atlas/Windows/wheel_hub"),
            pic("pointer", at(0.5, 1, 0, -180, 90, 100, py=0.5), "Atlas/UI/spin_pointer"),
            button("btnHire", at(0.5, 0, 0, 40, 420, 120, py=0), children=[
                pic("icon", at(0, 0.5, 74, 0, 76, 76, px=0.5, py=0.5), "Atlas/UI/ad_video"),
                label("label", at(0.5, 0.5, 40, 0, 280, 64), "SPIN!", 46)]),
        ]),
    ])


# ---- other windows -------------------------------------------------------------------------

def rate_window():
    stars = [pic(f"star{i + 1}", at(0.5, 1, (i - 2) * 96, -170, 88, 88, py=0.5),
                 "Atlas/UI/star") for i in range(5)]
    return window("RateWindow", popup(), [
        panel("BG", at(0.5, 0.5, 0, 0, 620, 640), [
            ribbon("ENJOYING IT?", width=480),
            *stars,
            ink("txt", top_band(120, 50, -240), "Rate Harborworks in the store.\nIt helps us a "
                "lot!", 28, bold=False),
            button("btnYes", at(0.5, 0, 0, 150, 420, 110, py=0), children=[
                label("label", fill(), "RATE NOW", 38)]),
            button("btnNo", at(0.5, 0, 0, 36, 300, 90, py=0), "Atlas/UI/button_grey",
                   children=[label("label", fill(), "LATER", 32)]),
        ]),
    ])


def sign_day():
    return node("dayPrefab", at(0.5, 1, 0, 0, 150, 200), [], [
        node("signGo", fill(), [image("Atlas/Windows/card", sliced=True)]),
        ink("txtDay", at(0.5, 1, 0, -10, 140, 36, py=1), "Day 1", 26),
        pic("coin", at(0.5, 0.5, 0, 12, 74, 74), "Atlas/UI/coin_34"),
        ink("txtReward", at(0.5, 0, 0, 48, 140, 36, py=0), "0", 26, color="#B07A10"),
        button("btnCanGet", at(0.5, 0, 0, 6, 132, 48, py=0),
               children=[label("label", fill(), "CLAIM", 24)]),
        node("btnLock", fill(), [image("Atlas/Windows/shade", sliced=True, raycast=True),
                                 {"type": "Button", "transition": "None"}],
             [pic("lock", at(0.5, 0.5, 0, 0, 64, 64), "Atlas/UI/lock")]),
        pic("imgGet", at(0.5, 0.5, 0, 12, 90, 90), "Atlas/UI/check"),
    ])


def sign_window():
    # this window's controls hang from the window object itself ("panelDay", "btnClose")
    return window("SignWindow", popup(closeOnEmpty=True), None, root_children=[
        panel("bg", at(0.5, 0.5, 0, 0, 700, 760), [
            ribbon("DAILY BONUS", sprite="Atlas/Windows/ribbon_blue"),
            pic("calendar", at(0, 1, 80, -90, 90, 90, px=0.5, py=0.5), "Atlas/Windows/calendar"),
            ink("subtitle", at(0.5, 1, 50, -90, 480, 60, py=0.5), "Come back every day for cash!",
                26, bold=False),
        ]),
        # shown instead of the calendar when there is no sign-in day to show
        ink("txtEmpty", at(0.5, 0.5, 0, -40, 560, 120), "No daily bonus yet.\nCome back soon!",
            30, bold=False, active=False),
        node("panelDay", at(0.5, 0.5, 0, -60, 660, 440),
             [{"type": "GridLayoutGroup", "cellSize": [150, 200], "spacing": [12, 16],
               "constraint": "FixedColumnCount", "constraintCount": 4,
               "childAlignment": "UpperCenter"}],
             [include("ui/Prefab/SignDay", "dayPrefab")]),
        close_button(rect=at(0.5, 0.5, 328, 358, 86, 86)),
    ])


def game_over_window():
    return window("GameOverWindow", {"windowType": "Normal", "openAnimType": "Alpha",
                                     "closeAnimType": "Alpha", "animTime": 0.3, "mask": True}, [
        panel("BG", at(0.5, 0.5, 0, 0, 600, 520), [
            ribbon("WELL DONE!", width=460),
            pic("rays", at(0.5, 0.5, 0, 20, 360, 360), "Atlas/Windows/rays"),
            pic("trophy", at(0.5, 0.5, 0, 20, 200, 200), "Atlas/Windows/trophy"),
            ink("txt", at(0.5, 0, 0, 40, 520, 60, py=0), "Your harbor is thriving", 28,
                bold=False),
        ]),
    ])


def battle_window():
    # the window of the play state: it draws nothing and lets every tap through
    return window("BattleWindow", {"windowType": "Normal"}, [])


def main():
    windows = {
        "Win_CEOWindow": ceo_window(),
        "Win_CEOUpgradeWindow": ceo_upgrade_window(),
        "Win_ShopWindow": shop_window(),
        "Win_OfflineWindow": offline_window(),
        "Win_FlyRewardWindow": fly_reward_window(),
        "Win_MissionWindow": mission_window(),
        "Win_NewProductWindow": new_product_window(),
        "Win_NewWorldWindow": new_world_window(),
        "Win_SpinWindow": spin_window(),
        "Win_RateWindow": rate_window(),
        "Win_SignWindow": sign_window(),
        "Win_GameOverWindow": game_over_window(),
        "Win_BattleWindow": battle_window(),
    }
    cards = {
        "CEOCard": ceo_card(),
        "TimeWarpCard": shop_card("Atlas/UI/timewarp", True),
        "BoostCard": shop_card("Atlas/UI/energy", False),
        "MissionCard": mission_card(),
        "WorldPoint": world_point(),
        "SignDay": sign_day(),
    }
    if not uikit.CHECK:
        os.makedirs(os.path.join(UI, "Prefab"), exist_ok=True)
    for name, tree in windows.items():
        write(os.path.join(UI, name + ".json"), tree)
    for name, tree in cards.items():
        write(os.path.join(UI, "Prefab", name + ".json"), tree)
    if uikit.CHECK:
        return uikit.finish("make_win2.py")
    print(f"{len(windows)} windows and {len(cards)} cards in {UI}")
    if len(sys.argv) > 2 and sys.argv[1] == "--preview":
        write_preview(windows["Win_" + sys.argv[2]])
    return 0


def write_preview(tree):
    """A scene that shows one window over a plain sky, without its script (a look at the
    layout before the game runs it): assets/Scenes/_WinPreview.json, not committed."""
    tree = dict(tree)
    tree["components"] = []
    scene = {"name": "_WinPreview", "objects": [
        {"name": "Systems", "components": [{"type": "EngineSystems"}]},
        {"name": "Camera", "components": [{"type": "Camera", "main": True, "clearFlags": "Sky",
                                             "skyTop": "#4A90D9", "skyBottom": "#BFE3F5"}]},
        {"name": "Canvas", "rect": fill(),
         "components": [{"type": "Canvas"},
                        {"type": "CanvasScaler", "screenMatchMode": "Expand"}],
         "children": [tree]}]}
    write(os.path.join(ROOT, "assets", "Scenes", "_WinPreview.json"), scene)


def write(path, tree):
    uikit.emit(path, json.dumps(tree, indent=1) + "\n")


if __name__ == "__main__":
    sys.exit(main())
