#!/usr/bin/env python3
"""Writes the game's icon set as SVG sources (assets/Atlas/UI/src/) and rasterises each to a
PNG beside them (assets/Atlas/UI/<name>.png) with rsvg-convert.

One friendly style for everything: a dark rounded outline, a flat fill, a soft highlight on the
upper left and a darker band at the bottom. The PNGs are committed, so a build never runs this;
run it again after changing an icon:  python3 tools/icons/make_icons.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from svgart import FONT, INK, coin, shade, svg, write_atlas  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ATLAS = os.path.join(ROOT, "assets", "Atlas", "UI")


def icon_coin_02():
    return svg(128, 128, coin(64, 64, 52))


def icon_coin_34():
    return svg(128, 128, coin(44, 84, 34, 5) + coin(84, 80, 34, 5) + coin(62, 46, 38, 5))


def icon_diamond():
    return svg(128, 128, f'''
<polygon points="64,116 10,48 32,16 96,16 118,48" fill="#4fc3ff" stroke="{INK}"
 stroke-width="6" stroke-linejoin="round"/>
<polygon points="10,48 118,48 64,116" fill="#2a9be8"/>
<polygon points="32,16 48,48 64,16 80,48 96,16" fill="#8fdcff"/>
<polygon points="48,48 80,48 64,116" fill="#1f86d1"/>
<polygon points="64,116 10,48 32,16 96,16 118,48" fill="none" stroke="{INK}"
 stroke-width="6" stroke-linejoin="round"/>
{shade(40, 30, 10, opacity=0.7)}''')


def icon_dollar():
    return svg(128, 128, f'''
<rect x="8" y="30" width="112" height="68" rx="12" fill="#6cc46a" stroke="{INK}" stroke-width="6"/>
<rect x="20" y="42" width="88" height="44" rx="8" fill="none" stroke="#3f9a48" stroke-width="4"/>
<circle cx="64" cy="64" r="18" fill="#8fdc86" stroke="#3f9a48" stroke-width="4"/>
<text x="64" y="75" font-size="30" {FONT} text-anchor="middle" fill="#2f7d38">$</text>
{shade(36, 44, 14, opacity=0.4)}''')


def icon_energy():
    return svg(128, 128, f'''
<polygon points="74,6 22,72 58,72 48,122 106,50 68,50 84,6" fill="#ffd233" stroke="{INK}"
 stroke-width="6" stroke-linejoin="round"/>
<polygon points="70,18 40,62 60,62" fill="#fff2a8" opacity="0.8"/>''')


def icon_auto_collect():
    return svg(128, 128, f'''
<circle cx="64" cy="64" r="54" fill="#7c5cff" stroke="{INK}" stroke-width="6"/>
<path d="M64 26 A38 38 0 1 1 27 70" fill="none" stroke="#ffffff" stroke-width="9"
 stroke-linecap="round"/>
<polygon points="14,62 40,62 27,84" fill="#ffffff"/>
{coin(64, 64, 20, 4)}
{shade(42, 34, 12, opacity=0.35)}''')


def speaker(muted):
    waves = ('' if muted else
             f'<path d="M82 44 Q96 64 82 84" fill="none" stroke="{INK}" stroke-width="7" '
             f'stroke-linecap="round"/><path d="M94 32 Q116 64 94 96" fill="none" '
             f'stroke="{INK}" stroke-width="7" stroke-linecap="round"/>')
    cross = (f'<path d="M84 46 L112 82 M112 46 L84 82" stroke="#e8483c" stroke-width="10" '
             f'stroke-linecap="round"/>' if muted else '')
    bg = "#9aa3b5" if muted else "#39b6ff"
    return svg(128, 128, f'''
<rect x="6" y="6" width="116" height="116" rx="28" fill="{bg}" stroke="{INK}" stroke-width="6"/>
<polygon points="22,50 42,50 66,28 66,100 42,78 22,78" fill="#ffffff" stroke="{INK}"
 stroke-width="6" stroke-linejoin="round"/>
{waves}{cross}
{shade(36, 26, 16, opacity=0.35)}''')


def phone(on):
    bg = "#ff9f2e" if on else "#9aa3b5"
    lines = (f'<path d="M20 44 L12 54 L20 64 L12 74 L20 84 M108 44 L116 54 L108 64 L116 74 '
             f'L108 84" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round" '
             f'stroke-linejoin="round"/>' if on else
             f'<path d="M22 22 L106 106" stroke="#e8483c" stroke-width="10" '
             f'stroke-linecap="round"/>')
    return svg(128, 128, f'''
<rect x="6" y="6" width="116" height="116" rx="28" fill="{bg}" stroke="{INK}" stroke-width="6"/>
<rect x="40" y="20" width="48" height="88" rx="10" fill="#ffffff" stroke="{INK}" stroke-width="6"/>
<rect x="48" y="32" width="32" height="56" rx="4" fill="#cfe9ff"/>
<circle cx="64" cy="98" r="4" fill="{INK}"/>
{lines}
{shade(36, 26, 16, opacity=0.3)}''')


def boost(label):
    size = 40 if len(label) <= 3 else (34 if len(label) == 4 else 28)
    return svg(128, 128, f'''
<circle cx="64" cy="64" r="56" fill="#ff6b3d" stroke="{INK}" stroke-width="6"/>
<circle cx="64" cy="64" r="44" fill="#ff8a4f"/>
<polygon points="70,14 40,58 60,58 52,92 88,44 68,44 78,14" fill="#ffd233" stroke="{INK}"
 stroke-width="4" stroke-linejoin="round" opacity="0.9"/>
<text x="64" y="{100 + size * 0.05}" font-size="{size}" {FONT} text-anchor="middle"
 fill="#ffffff" stroke="{INK}" stroke-width="5" paint-order="stroke">{label}</text>
{shade(42, 32, 14, opacity=0.35)}''')


CEOS = [
    # skin, hair, suit, tie, extra
    ("#f6d2b5", "#3b2a20", "#2f4f8f", "#e8483c", ""),
    ("#e9b98f", "#d9a441", "#2e7d5b", "#ffd233", "glasses"),
    ("#c98f62", "#1e1a1a", "#6a3d9a", "#ff9f2e", "moustache"),
    ("#f2c9a6", "#9b4a2a", "#3a3a48", "#39b6ff", "bun"),
    ("#8d5a3b", "#141010", "#b23a48", "#ffffff", "glasses"),
    ("#f6d2b5", "#c7c7c7", "#404a5a", "#e8483c", "moustache"),
    ("#e0a77c", "#5a3a22", "#1f6f8b", "#ffd233", "hat"),
    ("#f4cfae", "#e07b39", "#4a8f3a", "#2f4f8f", "bun"),
    ("#b07a50", "#2a2020", "#8f5a2f", "#39b6ff", "hat"),
    ("#f6d2b5", "#ffd66b", "#1c1c2a", "#ffd233", "crown"),
]


def ceo(skin, hair, suit, tie, extra):
    parts = [f'<rect x="6" y="6" width="116" height="116" rx="24" fill="#bfe6ff" '
             f'stroke="{INK}" stroke-width="6"/>',
             # shoulders and suit
             f'<path d="M18 122 Q20 86 64 84 Q108 86 110 122 Z" fill="{suit}" stroke="{INK}" '
             f'stroke-width="6" stroke-linejoin="round"/>',
             f'<polygon points="52,86 64,100 76,86" fill="#ffffff"/>',
             f'<polygon points="60,92 68,92 70,118 64,122 58,118" fill="{tie}" stroke="{INK}" '
             f'stroke-width="3" stroke-linejoin="round"/>',
             # head
             f'<circle cx="64" cy="56" r="30" fill="{skin}" stroke="{INK}" stroke-width="6"/>',
             f'<path d="M34 52 Q36 22 64 22 Q92 22 94 52 Q84 38 64 38 Q44 38 34 52 Z" '
             f'fill="{hair}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>',
             f'<circle cx="53" cy="58" r="4" fill="{INK}"/><circle cx="75" cy="58" r="4" '
             f'fill="{INK}"/>',
             f'<path d="M54 70 Q64 78 74 70" fill="none" stroke="{INK}" stroke-width="4" '
             f'stroke-linecap="round"/>',
             f'<circle cx="46" cy="67" r="5" fill="#ff8a8a" opacity="0.5"/>'
             f'<circle cx="82" cy="67" r="5" fill="#ff8a8a" opacity="0.5"/>']
    if extra == "glasses":
        parts.append(f'<circle cx="53" cy="58" r="9" fill="none" stroke="{INK}" '
                     f'stroke-width="4"/><circle cx="75" cy="58" r="9" fill="none" '
                     f'stroke="{INK}" stroke-width="4"/><path d="M62 58 L66 58" '
                     f'stroke="{INK}" stroke-width="4"/>')
    elif extra == "moustache":
        parts.append(f'<path d="M50 68 Q57 62 64 67 Q71 62 78 68 Q71 72 64 69 Q57 72 50 68 Z" '
                     f'fill="{hair}" stroke="{INK}" stroke-width="3"/>')
    elif extra == "bun":
        parts.append(f'<circle cx="64" cy="20" r="11" fill="{hair}" stroke="{INK}" '
                     f'stroke-width="5"/>')
    elif extra == "hat":
        parts.append(f'<rect x="28" y="30" width="72" height="8" rx="4" fill="#333344" '
                     f'stroke="{INK}" stroke-width="4"/><rect x="40" y="8" width="48" '
                     f'height="26" rx="6" fill="#333344" stroke="{INK}" stroke-width="4"/>')
    elif extra == "crown":
        parts.append(f'<polygon points="40,30 44,10 54,22 64,6 74,22 84,10 88,30" '
                     f'fill="#ffd233" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    parts.append(shade(34, 24, 12, opacity=0.35))
    return svg(128, 128, "\n".join(parts))


def button(fill, edge):
    return svg(96, 96, f'''
<rect x="4" y="4" width="88" height="88" rx="26" fill="{edge}" stroke="{INK}" stroke-width="5"/>
<rect x="8" y="6" width="80" height="76" rx="22" fill="{fill}"/>
<rect x="16" y="12" width="64" height="22" rx="11" fill="#ffffff" opacity="0.3"/>''')


def panel(fill, edge):
    return svg(128, 128, f'''
<rect x="4" y="4" width="120" height="120" rx="30" fill="{edge}" stroke="{INK}" stroke-width="6"/>
<rect x="12" y="12" width="104" height="100" rx="24" fill="{fill}"/>''')


def simple(body, w=128, h=128):
    return svg(w, h, body)


def icon_setting():
    teeth = "".join(
        f'<rect x="54" y="6" width="20" height="28" rx="5" fill="#9aa9b8" stroke="{INK}" '
        f'stroke-width="5" transform="rotate({a} 64 64)"/>' for a in range(0, 360, 45))
    return svg(128, 128, teeth + f'''
<circle cx="64" cy="64" r="40" fill="#b8c6d4" stroke="{INK}" stroke-width="6"/>
<circle cx="64" cy="64" r="16" fill="#5d6d7e" stroke="{INK}" stroke-width="5"/>
{shade(50, 46, 12, opacity=0.6)}''')


def icon_wheel():
    colors = ["#ff6b5c", "#ffd24a", "#6cd45c", "#4fb4ff", "#b18cff", "#ffa53d"]
    wedges = ""
    for i, c in enumerate(colors):
        a0 = math.radians(i * 60 - 90)
        a1 = math.radians((i + 1) * 60 - 90)
        x0, y0 = 64 + 50 * math.cos(a0), 64 + 50 * math.sin(a0)
        x1, y1 = 64 + 50 * math.cos(a1), 64 + 50 * math.sin(a1)
        wedges += (f'<path d="M64 64 L{x0:.1f} {y0:.1f} A50 50 0 0 1 {x1:.1f} {y1:.1f} Z" '
                   f'fill="{c}"/>')
    return svg(128, 128, f'''
<circle cx="64" cy="64" r="56" fill="#ffffff" stroke="{INK}" stroke-width="6"/>
{wedges}
<circle cx="64" cy="64" r="50" fill="none" stroke="{INK}" stroke-width="4"/>
<circle cx="64" cy="64" r="12" fill="#ffd24a" stroke="{INK}" stroke-width="5"/>
<polygon points="64,2 52,22 76,22" fill="#ff6b5c" stroke="{INK}" stroke-width="4"
 stroke-linejoin="round"/>''')


def icon_shop():
    return svg(128, 128, f'''
<path d="M42 44 L42 34 A22 22 0 0 1 86 34 L86 44" fill="none" stroke="{INK}" stroke-width="8"/>
<path d="M18 44 L110 44 L102 118 L26 118 Z" fill="#ff8a4c" stroke="{INK}" stroke-width="6"
 stroke-linejoin="round"/>
<rect x="21" y="47" width="86" height="14" fill="#ffb37a"/>
<text x="64" y="104" font-size="40" {FONT} text-anchor="middle" fill="#fff6e0">$</text>
{shade(40, 74, 10, opacity=0.4)}''')


def icon_mission():
    return svg(128, 128, f'''
<rect x="20" y="16" width="88" height="106" rx="12" fill="#fff6e0" stroke="{INK}" stroke-width="6"/>
<rect x="42" y="6" width="44" height="22" rx="8" fill="#c98b4f" stroke="{INK}" stroke-width="5"/>
<path d="M34 52 l8 8 l14 -16" fill="none" stroke="#43c463" stroke-width="7"
 stroke-linecap="round" stroke-linejoin="round"/>
<rect x="62" y="48" width="34" height="8" rx="4" fill="#a7a9b4"/>
<path d="M34 84 l8 8 l14 -16" fill="none" stroke="#43c463" stroke-width="7"
 stroke-linecap="round" stroke-linejoin="round"/>
<rect x="62" y="80" width="34" height="8" rx="4" fill="#a7a9b4"/>''')


def icon_portal():
    return svg(128, 128, f'''
<ellipse cx="64" cy="64" rx="46" ry="58" fill="#7c5cff" stroke="{INK}" stroke-width="6"/>
<ellipse cx="64" cy="64" rx="34" ry="44" fill="#3fd6ff"/>
<path d="M64 30 Q92 44 76 66 Q60 86 40 72 Q56 62 64 52 Q70 42 64 30 Z" fill="#ffffff"
 opacity="0.75"/>
<ellipse cx="64" cy="64" rx="46" ry="58" fill="none" stroke="{INK}" stroke-width="6"/>
{shade(48, 30, 10, opacity=0.6)}''')


def icon_arrow_right():
    return svg(128, 128, f'''
<path d="M40 14 L100 64 L40 114 Q26 104 34 90 L66 64 L34 38 Q26 24 40 14 Z" fill="#ffffff"
 stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>''')


def icon_ceo_badge():
    return svg(128, 128, f'''
<circle cx="64" cy="44" r="26" fill="#ffd9b3" stroke="{INK}" stroke-width="6"/>
<path d="M40 38 Q64 6 88 38 Q76 24 64 26 Q52 24 40 38 Z" fill="#5a3a22"/>
<path d="M16 122 Q16 80 64 78 Q112 80 112 122 Z" fill="#3a4a7a" stroke="{INK}" stroke-width="6"/>
<polygon points="64,80 56,92 64,118 72,92" fill="#f25c54" stroke="{INK}" stroke-width="3"/>''')


ICONS = {
    "coin_02": icon_coin_02(),
    "coin_34": icon_coin_34(),
    "diamond_11": icon_diamond(),
    "dollor": icon_dollar(),
    "energy": icon_energy(),
    "Bonus_5B": icon_auto_collect(),
    "UI_btn_sound_on": speaker(False),
    "UI_btn_sound_off": speaker(True),
    "virateOn": phone(True),
    "virateOff": phone(False),
    "button_green": button("#6cd45c", "#3f9a48"),
    "button_blue": button("#4fb4ff", "#2a7fd1"),
    "button_orange": button("#ffa53d", "#d9731a"),
    "button_red": button("#ff6b5c", "#c9392e"),
    "button_grey": button("#c3c9d6", "#8d95a8"),
    "panel": panel("#fff6e6", "#f0c98a"),
    "panel_dark": panel("#4a4468", "#2f2a48"),
    "bar_bg": simple(f'<rect x="3" y="3" width="58" height="26" rx="13" fill="#3a3452" '
                     f'stroke="{INK}" stroke-width="4"/>', 64, 32),
    "bar_fill": simple('<rect x="0" y="0" width="64" height="24" rx="12" fill="#6cd45c"/>'
                       '<rect x="6" y="3" width="52" height="7" rx="3.5" fill="#ffffff" '
                       'opacity="0.4"/>', 64, 24),
    "btn_close": simple(f'<circle cx="64" cy="64" r="54" fill="#ff6b5c" stroke="{INK}" '
                        f'stroke-width="6"/><path d="M44 44 L84 84 M84 44 L44 84" '
                        f'stroke="#ffffff" stroke-width="14" stroke-linecap="round"/>'
                        + shade(44, 36, 14, opacity=0.35)),
    "btn_add": simple(f'<circle cx="64" cy="64" r="54" fill="#6cd45c" stroke="{INK}" '
                      f'stroke-width="6"/><path d="M64 38 L64 90 M38 64 L90 64" '
                      f'stroke="#ffffff" stroke-width="14" stroke-linecap="round"/>'
                      + shade(44, 36, 14, opacity=0.35)),
    "lock": simple(f'<path d="M40 58 L40 42 A24 24 0 0 1 88 42 L88 58" fill="none" '
                   f'stroke="{INK}" stroke-width="14"/><path d="M40 58 L40 42 A24 24 0 0 1 88 '
                   f'42 L88 58" fill="none" stroke="#c3c9d6" stroke-width="6"/>'
                   f'<rect x="24" y="56" width="80" height="62" rx="14" fill="#ffc23d" '
                   f'stroke="{INK}" stroke-width="6"/><circle cx="64" cy="82" r="8" '
                   f'fill="{INK}"/><rect x="60" y="84" width="8" height="18" rx="4" '
                   f'fill="{INK}"/>'),
    "clock": simple(f'<circle cx="64" cy="64" r="54" fill="#ffffff" stroke="{INK}" '
                    f'stroke-width="6"/><circle cx="64" cy="64" r="44" fill="#e8f4ff"/>'
                    f'<path d="M64 34 L64 64 L86 76" fill="none" stroke="{INK}" '
                    f'stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>'),
    "star": simple(f'<polygon points="64,8 80,46 120,48 88,74 100,114 64,90 28,114 40,74 8,48 '
                   f'48,46" fill="#ffd233" stroke="{INK}" stroke-width="6" '
                   f'stroke-linejoin="round"/>' + shade(52, 42, 10, opacity=0.6)),
    "check": simple(f'<circle cx="64" cy="64" r="54" fill="#6cd45c" stroke="{INK}" '
                    f'stroke-width="6"/><path d="M36 66 L56 86 L94 44" fill="none" '
                    f'stroke="#ffffff" stroke-width="14" stroke-linecap="round" '
                    f'stroke-linejoin="round"/>'),
    "arrow_up": simple(f'<polygon points="64,8 116,62 84,62 84,118 44,118 44,62 12,62" '
                       f'fill="#6cd45c" stroke="{INK}" stroke-width="6" '
                       f'stroke-linejoin="round"/>'),
    "gift": simple(f'<rect x="14" y="52" width="100" height="66" rx="10" fill="#ff6b8b" '
                   f'stroke="{INK}" stroke-width="6"/><rect x="8" y="36" width="112" '
                   f'height="24" rx="8" fill="#ff8aa5" stroke="{INK}" stroke-width="6"/>'
                   f'<rect x="56" y="36" width="16" height="82" fill="#ffd233" stroke="{INK}" '
                   f'stroke-width="4"/><path d="M64 36 Q40 4 30 26 Q28 36 64 36 Q100 36 98 26 '
                   f'Q88 4 64 36" fill="#ffd233" stroke="{INK}" stroke-width="5" '
                   f'stroke-linejoin="round"/>'),
    "timewarp": simple(f'<path d="M30 10 L98 10 L98 22 Q98 52 70 64 Q98 76 98 106 L98 118 '
                       f'L30 118 L30 106 Q30 76 58 64 Q30 52 30 22 Z" fill="#bfe6ff" '
                       f'stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
                       f'<path d="M42 100 Q64 78 86 100 L86 108 L42 108 Z" fill="#ffc23d"/>'
                       f'<path d="M44 30 L84 30 Q76 48 64 54 Q52 48 44 30 Z" fill="#ffc23d"/>'),
    "ad_video": simple(f'<rect x="8" y="20" width="112" height="88" rx="20" fill="#7c5cff" '
                       f'stroke="{INK}" stroke-width="6"/><polygon points="52,42 88,64 52,86" '
                       f'fill="#ffffff" stroke="{INK}" stroke-width="4" '
                       f'stroke-linejoin="round"/>'),
    "spin_pointer": simple(f'<polygon points="64,120 24,24 104,24" fill="#ff6b5c" '
                           f'stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
                           f'<circle cx="64" cy="36" r="10" fill="#ffffff"/>'),
    "setting": icon_setting(),
    "wheel": icon_wheel(),
    "shop": icon_shop(),
    "mission": icon_mission(),
    "portal": icon_portal(),
    "arrow_right": icon_arrow_right(),
    "ceo_badge": icon_ceo_badge(),
    # The guidance's pointing hand (the fingertip at the top centre) and the storey tap's ring.
    "hand": simple(f'<path d="M38 66 L38 18 A12 12 0 0 1 62 18 L62 60 L64 60 A10 10 0 0 1 '
                   f'82 62 A10 10 0 0 1 100 66 A10 10 0 0 1 116 74 L116 94 Q116 122 86 122 '
                   f'L62 122 Q44 122 36 108 L14 80 A10 10 0 0 1 30 68 Z" fill="#ffffff" '
                   f'stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
                   f'<path d="M64 60 L64 82 M82 62 L82 84 M100 66 L100 86" stroke="{INK}" '
                   f'stroke-width="5" stroke-linecap="round"/>'
                   f'<path d="M30 68 Q46 74 52 90" fill="none" stroke="{INK}" stroke-width="5" '
                   f'stroke-linecap="round"/>' + shade(46, 22, 5, opacity=0.5)),
    "ring": simple('<circle cx="64" cy="64" r="54" fill="none" stroke="#ffffff" '
                   'stroke-width="12"/>'),
    "white": simple('<rect width="8" height="8" fill="#ffffff"/>', 8, 8),
    "circle": simple('<circle cx="32" cy="32" r="31" fill="#ffffff"/>', 64, 64),
}
for label in ["x2", "x4", "x5", "x10", "x20", "x50", "x100", "x500", "x1000"]:
    ICONS["boost_" + label] = boost(label)
for i, spec in enumerate(CEOS, start=1):
    ICONS[f"ceo_{i}"] = ceo(*spec)

# 9-slice borders (left, bottom, right, top in pixels) for stretchable sprites.
SETTINGS = {
    "sprites": {
        **{name: {"border": [32, 32, 32, 32]} for name in
           ["button_green", "button_blue", "button_orange", "button_red", "button_grey"]},
        "panel": {"border": [40, 40, 40, 40]},
        "panel_dark": {"border": [40, 40, 40, 40]},
        "bar_bg": {"border": [15, 15, 15, 15]},
        "bar_fill": {"border": [12, 12, 12, 12]},
        "white": {"border": [2, 2, 2, 2]},
    }
}


def main():
    write_atlas(ATLAS, ICONS, SETTINGS)
    print(f"{len(ICONS)} icons in {ATLAS}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
