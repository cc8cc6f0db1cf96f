#!/usr/bin/env python3
"""Writes the templates of the HUD and system windows and the shared UI prefabs:

  assets/ui/Prefab/UIRoot, WindowMask, WindowClose
  assets/ui/Win_LoadingWindow, Win_MainWindow, Win_TopDataWindow, Win_MsgTipWindow,
            Win_SettingWindow, Win_PauseWindow, Win_CurrencyPanel

Run after changing a layout:  python3 tools/ui/make_win1.py
(--check: write nothing, exit 1 naming the files that are not current; a test runs it)
"""
import sys

from uikit import *  # noqa: F401,F403

LAYERS = [("NormalCanvas", 100), ("ModalCanvas", 200), ("TipCanvas", 300), ("SystemCanvas", 400)]


def ui_root():
    canvases = []
    for name, order in LAYERS:
        canvases.append(node(name, fill(), [
            {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": order},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
             "referenceResolution": [750, 1334], "screenMatchMode": "Expand"}]))
    return {"name": "UIRoot", "components": [{"type": "UIRootTwoD"}], "children": canvases}


def window_mask():
    # Dims what lies below and swallows taps meant for it.
    return node("WindowMask", fill(), [image("white", color=MASK)], active=False)


def window_close():
    # The tap-outside area: invisible, the whole screen, beneath the window's own content.
    return node("WindowClose", fill(), [image("white", color="#00000001"),
                                        {"type": "Button", "transition": "None"}])


# ---------------------------------------------------------------- Loading
def loading_window():
    bar = node("Bar", at(BOTTOM, CENTER, (0, 250), (560, 56)), [image("bar_bg", sliced=True)], [
        node("Fill", fill(9), [image("white", color=GREEN, raycast=False, imageType="Filled",
                                     fillMethod="Horizontal", fillOrigin=0, fillAmount=0)], [
            node("Shine", rect((0, 0.55), (1, 0.85), CENTER, (0, 0), (0, 0)),
                 [image("white", color="#FFFFFF55", raycast=False, imageType="Filled",
                        fillMethod="Horizontal", fillOrigin=0, fillAmount=0)])]),
        label("Percent", fill(), "0%", 30),
    ])
    content = [
        node("BG", fill(), [image("white", color="#2E9BE6")], [
            node("Sea", rect((0, 0), (1, 0.42), BOTTOM, (0, 0), (0, 0)),
                 [image("white", color="#1F7CC4", raycast=False)]),
            node("Sun", at(TOP, CENTER, (210, -300), (220, 220)),
                 [image("circle", color="#FFE27A", raycast=False)]),
        ]),
        node("Logo", at(CENTER, CENTER, (0, 200), (640, 360)), None, [
            icon("Coin", at(TOP, TOP, (0, 0), (150, 150)), "coin_34"),
            label("Title", at(BOTTOM, BOTTOM, (0, 90), (640, 110)), "Harborworks", 84, GOLD),
            label("Subtitle", at(BOTTOM, BOTTOM, (0, 30), (640, 56)), "Idle Factory Tycoon",
                  36),
        ]),
        bar,
        label("Tip", at(BOTTOM, CENTER, (0, 180), (640, 44)), "Loading the harbour...", 28,
              CREAM, bold=False),
    ]
    return window("LoadingWindow", {"windowType": "System", "openAnimType": "None",
                                    "closeAnimType": "Alpha", "animTime": 0.3, "group": 1},
                  content)


# ---------------------------------------------------------------- Message tip
def msg_tip_window():
    anim = {"type": "Animator", "defaultState": "Show", "unscaledTime": True, "states": [
        {"name": "Show", "length": 0.25, "curves": [
            {"property": "scale", "keys": [[0, 0.6, 0.6, 1], [0.15, 1.08, 1.08, 1],
                                           [0.25, 1, 1, 1]]},
            {"property": "alpha", "keys": [[0, 0], [0.12, 1]]}]},
        {"name": "Idle", "loop": True},
        {"name": "Close", "length": 0.45, "curves": [
            {"property": "scale", "keys": [[0, 1, 1, 1], [0.45, 0.85, 0.85, 1]]},
            {"property": "alpha", "keys": [[0, 1], [0.45, 0]]}]}],
        "transitions": [{"from": "Show", "to": "Idle"},
                        {"from": "*", "to": "Close", "trigger": "Close"}]}
    # Just below the wallet bar, narrow enough to leave the close crosses of the windows'
    # panels free: a tip never sits on a button a player wants next.
    bg = node("imgBG", at(TOP, TOP, (0, -170), (440, 100)),
              [image("panel_dark", sliced=True, raycast=False), {"type": "CanvasGroup"}, anim],
              [label("txtTitle", fill(20), "", 34, WHITE, best_fit=True)])
    close = node("btnClose", at(TOP, TOP, (0, -170), (440, 100)),
                 [image("white", color="#00000001"), {"type": "Button", "transition": "None"}])
    tree = node("Win_MsgTipWindow", fill(), [
        {"type": "WindowInfo", "windowType": "Tips", "openAnimType": "None",
         "closeAnimType": "None"},
        {"type": "MsgTipWindow"}, {"type": "CanvasGroup", "blocksRaycasts": True}],
        [close, bg])
    return tree


# ---------------------------------------------------------------- Settings
def switch_row(name, y, caption, sprite_name):
    return node(name, at(TOP, TOP, (0, y), (520, 120)), [image("white", color="#00000001"),
                                                           button_component()], [
        label("Label", at(LEFT, LEFT, (20, 0), (300, 80)), caption, 40, INK, outline=False,
              align="MiddleLeft"),
        icon("Image", at(RIGHT, RIGHT, (-10, 0), (180, 100)), sprite_name),
    ])


def setting_window():
    content = [
        panel("BG", at(CENTER, CENTER, (0, 0), (600, 560)), children=[
            node("Header", at(TOP, TOP, (0, 40), (420, 96)),
                 [image("button_blue", sliced=True, raycast=False)],
                 [label("Title", fill(8), "Settings", 46)]),
            switch_row("btnSound", -100, "Music", "UI_btn_sound_on"),
            switch_row("btnVibrate", -240, "Vibration", "virateOn"),
            button("btnOk", at(BOTTOM, BOTTOM, (0, 40), (260, 96)), "green", "OK", 44),
            icon_button("btnClose", at(TOP_RIGHT, CENTER, (-20, -20), (88, 88)), "btn_close"),
        ]),
    ]
    return window("SettingWindow", {"windowType": "Modal", "openAnimType": "ScaleAndAlpha",
                                    "closeAnimType": "ScaleAndAlpha", "animTime": 0.22,
                                    "mask": True, "closeOnEmpty": True}, content)


# ---------------------------------------------------------------- Pause
def pause_window():
    content = [
        panel("BG", at(CENTER, CENTER, (0, 0), (560, 420)), children=[
            node("Header", at(TOP, TOP, (0, 40), (380, 96)),
                 [image("button_orange", sliced=True, raycast=False)],
                 [label("Title", fill(8), "Paused", 46)]),
            label("Body", at(CENTER, CENTER, (0, 30), (480, 90)),
                  "Your factories keep working while you rest.", 30, INK, bold=False,
                  outline=False),
            button("btnResume", at(BOTTOM, BOTTOM, (0, 40), (300, 100)), "green", "Resume", 44),
        ]),
    ]
    return window("PauseWindow", {"windowType": "System", "openAnimType": "Scale",
                                  "closeAnimType": "Alpha", "animTime": 0.2, "mask": True},
                  content)


# ---------------------------------------------------------------- Top bar
def currency(name, x, icon_name, colour):
    return node(name, at(LEFT, LEFT, (x, 0), (290, 84)), None, [
        icon("imgIcon", at(LEFT, LEFT, (0, 0), (80, 80)), icon_name),
        label("Text", at(LEFT, LEFT, (84, 0), (150, 64)), "0", 40, colour, align="MiddleLeft",
              best_fit=True),
        icon_button("BtnAdd", at(RIGHT, RIGHT, (0, 0), (60, 60)), "btn_add"),
    ])


def top_data_window():
    up = node("up", rect(TOP_LEFT, TOP_RIGHT, TOP, (0, -30), (-24, 100)), None, [
        node("BG", rect((0, 0), (1, 1), LEFT, (0, 0), (-112, 0)),
             [image("panel_dark", sliced=True, ppu=1.4)], [
            currency("Coin", 14, "coin_34", GOLD),
            currency("Diamond", 322, "diamond_11", CYAN),
        ]),
        icon_button("btnSetting", at(RIGHT, RIGHT, (0, 0), (96, 96)), "setting"),
        icon_button("btnClose", at(RIGHT, RIGHT, (0, 0), (96, 96)), "btn_close"),
    ])
    return window("TopDataWindow", {"windowType": "Tips", "openAnimType": "Position",
                                    "closeAnimType": "None", "animTime": 0.3,
                                    "defaultPos": [0, 160, 0], "openPos": [0, 0, 0]},
                  [up], )


# ---------------------------------------------------------------- Main window
def ceo_portrait():
    return node("CEOPortrait", at(TOP_LEFT, TOP_LEFT, (0, 0), (112, 112)), None, [
        node("BtnCeo", fill(), [image("panel", sliced=True, ppu=2.2), button_component()], [
            icon("Image", fill(10), "ceo_1"),
        ]),
    ])


def timer_row(name, y, sprite_name, colour):
    return node(name, at(TOP_LEFT, TOP_LEFT, (0, y), (210, 62)),
                [image("panel_dark", sliced=True, ppu=3.0, raycast=False)], [
        icon("Icon", at(LEFT, LEFT, (4, 0), (56, 56)), sprite_name),
        label("Text", at(LEFT, LEFT, (64, 0), (136, 50)), "00:00", 32, colour,
              align="MiddleLeft"),
    ])


def round_button(name, rect_, colour, sprite_name, caption, active=True, children=None,
                 caption_name="Caption"):
    """A square pill button with an icon on top and a small caption under it."""
    kids = [icon("Icon", rect((0.12, 0.3), (0.88, 0.96), CENTER, (0, 0), (0, 0)), sprite_name)]
    if caption:
        kids.append(label(caption_name, rect((0, 0), (1, 0.34), BOTTOM, (0, 4), (0, 0)),
                          caption, 26, best_fit=True))
    kids.extend(children or [])
    return node(name, rect_, [image(BUTTONS[colour], sliced=True), button_component()], kids,
                active)


def main_window():
    ceo_column = node("CEO", at(TOP_LEFT, TOP_LEFT, (0, 0), (112, 700)), [
        {"type": "GridLayoutGroup", "cellSize": [112, 112], "spacing": [0, 14],
         "constraint": "FixedColumnCount", "constraintCount": 1}], [
        node("Ceo00", at(TOP_LEFT, TOP_LEFT, (0, 0), (112, 112)), None, [
            round_button("BtnCeo", fill(), "blue", "ceo_badge", "CEO"),
        ]),
        {"template": "ui/Prefab/CEOPortrait", "name": "Ceo00 (1)"},
    ])
    timers = node("TimeProgress", at(TOP_LEFT, TOP_LEFT, (0, -126), (210, 140)), None, [
        timer_row("AutoCollect", 0, "Bonus_5B", WHITE),
        timer_row("Boost", -70, "energy", GOLD),
    ])
    left = node("LeftPanel", at(TOP_LEFT, TOP_LEFT, (18, -160), (220, 900)), None,
                [ceo_column, timers])
    badge = node("tip", at(TOP_RIGHT, CENTER, (-14, -14), (52, 52)),
                 [image("circle", color=RED, raycast=False)],
                 [label("Text", fill(), "0", 30)], active=False)
    # The bottom bar is kept slim and low: the ship lies at the foot of the screen.
    collect = node("BtnCollect", at(CENTER, CENTER, (0, 0), (360, 120)),
                   [image("button_green", sliced=True), button_component()], [
        icon("Coin", at(LEFT, LEFT, (16, 4), (84, 84)), "coin_34"),
        label("Text", at(LEFT, LEFT, (106, 12), (240, 62)), "0", 48, WHITE, best_fit=True),
        label("Caption", at(LEFT, LEFT, (106, -33), (240, 32)), "COLLECT", 26, "#E9FFE0"),
    ])
    bottom = node("BG", rect((0, 0), (1, 0), BOTTOM, (0, 22), (-24, 120)), None, [
        round_button("BtnShop", at(LEFT, LEFT, (0, 0), (132, 120)), "orange", "shop", "Shop"),
        collect,
        round_button("BtnTask", at(RIGHT, RIGHT, (0, 0), (132, 120)), "blue", "mission",
                     "Missions", children=[badge]),
    ])
    multiple = node("BtnMultiple", at(TOP_RIGHT, TOP_RIGHT, (-18, -306), (128, 84)),
                    [image("button_orange", sliced=True), button_component()], [
        icon("Icon", at(LEFT, LEFT, (6, 0), (60, 60)), "energy"),
        label("Text", at(RIGHT, RIGHT, (-6, 0), (70, 60)), "", 34, best_fit=True),
    ])
    arrow = lambda name, anchor, x, rot: node(  # noqa: E731
        name, at(anchor, CENTER, (x, 60), (96, 120)),
        [image("white", color="#00000001"), button_component()], [
            node("Icon", rect((0, 0), (1, 1), CENTER, (0, 0), (-16, -16), ),
                 [image("arrow_right", raycast=False, preserve=True)]),
        ])
    pre = arrow("btnPre", LEFT, 52, 180)
    pre["children"][0]["rect"]["rotation"] = [0, 0, 180]
    # The flying reward: a bubble that drifts over the whole screen (FlyRewardProxy moves
    # "Button" in this node's space), drawn above the HUD so it can always be tapped. The node
    # itself catches nothing; only the bubble does.
    looks = [icon(name, at(CENTER, CENTER, (0, 6), (96, 96)), sprite_name)
             for name, sprite_name in (("Bonus_1", "Bonus_5B"), ("Bonus_2", "energy"),
                                       ("Bonus_3", "coin_34"))]
    fly_reward = node("FlyReward", fill(), [{"type": "FlyRewardProxy"}], [
        node("Button", at(CENTER, CENTER, (0, 0), (150, 150)),
             [image("circle", color="#FFFFFFE0"), button_component()], [
            node("Inner", fill(9), [image("circle", color="#3FA9F5", raycast=False)]),
            node("Shine", at(TOP_LEFT, CENTER, (44, -40), (40, 28)),
                 [image("circle", color="#FFFFFF99", raycast=False)]),
            node("fly", fill(), None, looks),
            icon("Ad", at(BOTTOM, CENTER, (42, 18), (56, 56)), "ad_video"),
        ], active=False),
    ])
    content = [
        left,
        round_button("BtnSpin", at(TOP_RIGHT, TOP_RIGHT, (-18, -160), (128, 128)), "blue",
                     "wheel", "Spin"),
        multiple,
        # The new-floor shortcut in the right-hand column, under the boost button: at the top
        # of the screen it lay over the floor panels (a tablet shows floor 2's there).
        round_button("btnNewFloor", at(TOP_RIGHT, TOP_RIGHT, (-18, -404), (128, 128)), "green",
                     "arrow_up", "New floor!", caption_name="Text"),
        arrow("btnNext", RIGHT, -52, 0),
        pre,
        round_button("btnPortal", at(RIGHT, RIGHT, (-18, 60), (128, 150)), "orange", "portal",
                     "Portal"),
        bottom,
        fly_reward,
    ]
    return window("MainWindow", {"windowType": "Normal", "openAnimType": "Alpha",
                                 "closeAnimType": "None", "animTime": 0.25}, content)


WRITERS = {
    "Prefab/UIRoot": ui_root,
    "Prefab/WindowMask": window_mask,
    "Prefab/WindowClose": window_close,
    "Win_LoadingWindow": loading_window,
    "Win_MsgTipWindow": msg_tip_window,
    "Win_SettingWindow": setting_window,
    "Win_PauseWindow": pause_window,
    "Prefab/CEOPortrait": ceo_portrait,
    "Win_TopDataWindow": top_data_window,
    "Win_MainWindow": main_window,
}

if __name__ == "__main__":
    for path, make in WRITERS.items():
        written = write(path, make())
        if not CHECK:
            print(written)
    sys.exit(finish("make_win1.py"))
