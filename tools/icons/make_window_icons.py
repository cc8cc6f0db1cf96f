#!/usr/bin/env python3
"""Writes the windows' artwork (title ribbons, cards, the prize wheel, reward rays and the icons
of the CEO, shop, offline, mission, portal, rating, sign-in and state windows) as SVG sources
(assets/Atlas/Windows/src/) and rasterises each to a PNG beside them with rsvg-convert.

Same style as the game's icon set (tools/icons/make_icons.py; both draw with tools/common/svgart.py): a dark
rounded outline, flat fills, a soft highlight on the upper left. The PNGs are committed, so a
build never runs this; run it again after changing a picture:
    python3 tools/icons/make_window_icons.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from svgart import FONT, INK, coin, shade, svg, write_atlas  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ATLAS = os.path.join(ROOT, "assets", "Atlas", "Windows")

GOLD = "#ffc83d"
CYAN = "#3fd6ff"
GREEN = "#43c463"
RED = "#f25c54"
CREAM = "#fff6e0"
PURPLE = "#7c5cff"


def ribbon(fill, fold):
    # A banner across a panel's top edge: folded tails left and right, the band in front.
    return svg(256, 96, f'''
<polygon points="4,30 44,30 44,88 24,76 4,88" fill="{fold}" stroke="{INK}" stroke-width="5"
 stroke-linejoin="round"/>
<polygon points="252,30 212,30 212,88 232,76 252,88" fill="{fold}" stroke="{INK}"
 stroke-width="5" stroke-linejoin="round"/>
<rect x="24" y="6" width="208" height="72" rx="16" fill="{fill}" stroke="{INK}" stroke-width="5"/>
<rect x="34" y="14" width="188" height="18" rx="9" fill="#ffffff" opacity="0.28"/>''')


def card(fill, edge, ink=True):
    stroke = f'stroke="{INK}" stroke-width="5"' if ink else ''
    return svg(128, 128, f'''
<rect x="4" y="4" width="120" height="120" rx="26" fill="{edge}" {stroke}/>
<rect x="10" y="9" width="108" height="106" rx="21" fill="{fill}"/>''')


def pill(fill, edge):
    return svg(96, 48, f'''
<rect x="3" y="3" width="90" height="42" rx="21" fill="{edge}" stroke="{INK}" stroke-width="4"/>
<rect x="7" y="5" width="82" height="34" rx="17" fill="{fill}"/>
<rect x="16" y="9" width="64" height="9" rx="4.5" fill="#ffffff" opacity="0.3"/>''')


def wedge(cx, cy, r, a0, a1, fill):
    # Angles in degrees clockwise from straight up (screen y grows downwards).
    def pt(a):
        rad = math.radians(a)
        return cx + r * math.sin(rad), cy - r * math.cos(rad)
    x0, y0 = pt(a0)
    x1, y1 = pt(a1)
    return (f'<path d="M{cx} {cy} L{x0:.2f} {y0:.2f} A{r} {r} 0 0 1 {x1:.2f} {y1:.2f} Z" '
            f'fill="{fill}"/>')


def wheel(segments=8):
    # Segment i of the wheel is centred at i * 360 / n degrees clockwise from the top, where
    # the window places the prize of row i; the colours cycle so neighbours always differ.
    cx = cy = 256
    colors = [GOLD, CYAN, "#ff8a4f", GREEN, "#ff6b8b", "#4fb4ff", "#ffd86b", "#a98bff"]
    step = 360 / segments
    parts = [f'<circle cx="{cx}" cy="{cy}" r="250" fill="#5b3fd1" stroke="{INK}" '
             f'stroke-width="8"/>',
             f'<circle cx="{cx}" cy="{cy}" r="222" fill="{INK}"/>']
    for i in range(segments):
        parts.append(wedge(cx, cy, 216, i * step - step / 2, i * step + step / 2,
                           colors[i % len(colors)]))
    for i in range(segments):
        a = math.radians(i * step - step / 2)
        parts.append(f'<line x1="{cx}" y1="{cy}" x2="{cx + 218 * math.sin(a):.2f}" '
                     f'y2="{cy - 218 * math.cos(a):.2f}" stroke="#ffffff" stroke-width="6" '
                     f'opacity="0.85"/>')
    # a lighter inner ring gives the face some depth
    parts.append(f'<circle cx="{cx}" cy="{cy}" r="150" fill="#ffffff" opacity="0.12"/>')
    for i in range(segments * 2):
        a = math.radians(i * step / 2)
        bx, by = cx + 236 * math.sin(a), cy - 236 * math.cos(a)
        color = "#fff2a8" if i % 2 == 0 else "#ffffff"
        parts.append(f'<circle cx="{bx:.2f}" cy="{by:.2f}" r="8" fill="{color}" '
                     f'stroke="{INK}" stroke-width="3"/>')
    parts.append(shade(170, 120, 60, opacity=0.18))
    return svg(512, 512, "\n".join(parts))


def hub():
    return svg(128, 128, f'''
<circle cx="64" cy="64" r="56" fill="{GOLD}" stroke="{INK}" stroke-width="6"/>
<circle cx="64" cy="64" r="42" fill="#ffd86b" stroke="#d98b10" stroke-width="4"/>
<polygon points="64,30 72,54 98,54 77,69 85,94 64,79 43,94 51,69 30,54 56,54" fill="#ffffff"
 stroke="#d98b10" stroke-width="3" stroke-linejoin="round"/>
{shade(44, 40, 14, opacity=0.5)}''')


def rays():
    parts = []
    for i in range(12):
        a0 = math.radians(i * 30 - 7)
        a1 = math.radians(i * 30 + 7)
        parts.append(f'<polygon points="128,128 {128 + 126 * math.sin(a0):.2f},'
                     f'{128 - 126 * math.cos(a0):.2f} {128 + 126 * math.sin(a1):.2f},'
                     f'{128 - 126 * math.cos(a1):.2f}" fill="#fff2a8"/>')
    return svg(256, 256, '<defs><radialGradient id="g"><stop offset="0" stop-color="#fff8d0" '
               'stop-opacity="0.95"/><stop offset="1" stop-color="#fff2a8" stop-opacity="0"/>'
               '</radialGradient></defs><g opacity="0.75">' + "".join(parts) +
               '</g><circle cx="128" cy="128" r="126" fill="url(#g)"/>')


def moon():
    return svg(128, 128, f'''
<circle cx="60" cy="68" r="50" fill="#4a4468" stroke="{INK}" stroke-width="6"/>
<path d="M70 26 A40 40 0 1 0 96 88 A32 32 0 1 1 70 26 Z" fill="{GOLD}" stroke="{INK}"
 stroke-width="5" stroke-linejoin="round"/>
<text x="92" y="40" font-size="30" {FONT} fill="#ffffff" stroke="{INK}" stroke-width="4"
 paint-order="stroke">z</text>
<text x="108" y="22" font-size="22" {FONT} fill="#ffffff" stroke="{INK}" stroke-width="4"
 paint-order="stroke">z</text>
<circle cx="30" cy="44" r="3" fill="#ffffff"/><circle cx="40" cy="98" r="2.5" fill="#ffffff"/>''')


def portal():
    return svg(128, 128, f'''
<ellipse cx="64" cy="64" rx="52" ry="58" fill="{PURPLE}" stroke="{INK}" stroke-width="6"/>
<ellipse cx="64" cy="64" rx="38" ry="44" fill="#a98bff"/>
<path d="M64 30 Q96 40 86 70 Q76 96 52 88 Q34 80 42 62 Q50 46 66 54 Q78 62 68 72"
 fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>
<circle cx="30" cy="26" r="5" fill="{CYAN}" stroke="{INK}" stroke-width="3"/>
<circle cx="104" cy="102" r="6" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>
{shade(44, 34, 12, opacity=0.35)}''')


def point_slot():
    return svg(96, 96, f'''
<circle cx="48" cy="48" r="42" fill="#e9dcc2" stroke="{INK}" stroke-width="6"/>
<circle cx="48" cy="48" r="28" fill="#d6c6a6"/>''')


def trophy():
    return svg(128, 128, f'''
<path d="M30 22 L98 22 L94 62 Q90 86 64 88 Q38 86 34 62 Z" fill="{GOLD}" stroke="{INK}"
 stroke-width="6" stroke-linejoin="round"/>
<path d="M30 30 Q8 30 12 50 Q16 66 36 66 M98 30 Q120 30 116 50 Q112 66 92 66" fill="none"
 stroke="{INK}" stroke-width="6" stroke-linecap="round"/>
<rect x="54" y="86" width="20" height="16" fill="#d98b10" stroke="{INK}" stroke-width="5"/>
<rect x="36" y="100" width="56" height="18" rx="6" fill="#8f5a2f" stroke="{INK}" stroke-width="5"/>
<polygon points="64,36 69,50 84,50 72,58 76,72 64,64 52,72 56,58 44,50 59,50" fill="#ffffff"
 opacity="0.85"/>
{shade(44, 34, 10, opacity=0.5)}''')


def anchor():
    return svg(128, 128, f'''
<circle cx="64" cy="22" r="12" fill="none" stroke="{INK}" stroke-width="12"/>
<circle cx="64" cy="22" r="12" fill="none" stroke="#8a9ba8" stroke-width="5"/>
<path d="M64 34 L64 112 M40 52 L88 52 M18 78 Q24 112 64 112 Q104 112 110 78" fill="none"
 stroke="{INK}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M64 34 L64 112 M40 52 L88 52 M18 78 Q24 112 64 112 Q104 112 110 78" fill="none"
 stroke="#8a9ba8" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>
<polygon points="8,84 18,66 30,84" fill="{INK}"/><polygon points="98,84 110,66 120,84"
 fill="{INK}"/>''')


def calendar():
    return svg(128, 128, f'''
<rect x="10" y="20" width="108" height="98" rx="16" fill="#ffffff" stroke="{INK}" stroke-width="6"/>
<path d="M10 36 Q10 20 26 20 L102 20 Q118 20 118 36 L118 48 L10 48 Z" fill="{RED}"
 stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
<rect x="32" y="8" width="12" height="26" rx="6" fill="#c3c9d6" stroke="{INK}" stroke-width="4"/>
<rect x="84" y="8" width="12" height="26" rx="6" fill="#c3c9d6" stroke="{INK}" stroke-width="4"/>
<text x="64" y="104" font-size="46" {FONT} text-anchor="middle" fill="{INK}">7</text>''')


def clipboard():
    return svg(128, 128, f'''
<rect x="18" y="16" width="92" height="106" rx="14" fill="#c98b4f" stroke="{INK}" stroke-width="6"/>
<rect x="28" y="28" width="72" height="84" rx="8" fill="#ffffff"/>
<rect x="44" y="8" width="40" height="20" rx="8" fill="#8a9ba8" stroke="{INK}" stroke-width="5"/>
<path d="M38 52 L46 60 L58 46 M38 80 L46 88 L58 74" fill="none" stroke="{GREEN}"
 stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M66 54 L90 54 M66 82 L90 82" stroke="#c3c9d6" stroke-width="7" stroke-linecap="round"/>''')


def shop_bag():
    return svg(128, 128, f'''
<path d="M44 42 L44 30 A20 20 0 0 1 84 30 L84 42" fill="none" stroke="{INK}" stroke-width="8"
 stroke-linecap="round"/>
<path d="M18 42 L110 42 L102 118 L26 118 Z" fill="{RED}" stroke="{INK}" stroke-width="6"
 stroke-linejoin="round"/>
<path d="M18 42 L110 42 L108 58 L20 58 Z" fill="#ff8a80"/>
{coin(64, 84, 20, 4)}
{shade(38, 52, 10, opacity=0.4)}''')


def hire():
    # A portrait card with a "+": hire someone new
    return svg(128, 128, f'''
<rect x="10" y="10" width="96" height="108" rx="18" fill="#bfe6ff" stroke="{INK}" stroke-width="6"/>
<circle cx="58" cy="52" r="20" fill="#2f4f8f"/>
<path d="M22 112 Q26 80 58 78 Q90 80 94 112 Z" fill="#2f4f8f"/>
<circle cx="98" cy="98" r="24" fill="{GREEN}" stroke="{INK}" stroke-width="6"/>
<path d="M98 84 L98 112 M84 98 L112 98" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>''')


def shade_box():
    return svg(64, 64, '<rect x="0" y="0" width="64" height="64" rx="20" fill="#2b2540" '
               'opacity="0.62"/>')


def star_outline():
    return svg(128, 128, f'''
<polygon points="64,8 80,46 120,48 88,74 100,114 64,90 28,114 40,74 8,48 48,46" fill="#e9dcc2"
 stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>''')


def sparkle():
    return svg(64, 64, '<path d="M32 2 Q36 28 62 32 Q36 36 32 62 Q28 36 2 32 Q28 28 32 2 Z" '
               'fill="#ffffff"/>')


def fish():
    return svg(256, 256, f'''
<polygon points="40,128 8,78 8,178" fill="#ff8a4f" stroke="{INK}" stroke-width="8"
 stroke-linejoin="round"/>
<ellipse cx="134" cy="128" rx="100" ry="64" fill="#4fb4ff" stroke="{INK}" stroke-width="8"/>
<path d="M120 66 Q150 30 186 70" fill="#2a7fd1" stroke="{INK}" stroke-width="7"
 stroke-linejoin="round"/>
<ellipse cx="134" cy="150" rx="78" ry="30" fill="#bfe6ff"/>
<path d="M150 110 Q160 128 150 146" fill="none" stroke="#2a7fd1" stroke-width="6"
 stroke-linecap="round"/>
<circle cx="196" cy="112" r="14" fill="#ffffff" stroke="{INK}" stroke-width="5"/>
<circle cx="200" cy="112" r="6" fill="{INK}"/>
{shade(110, 92, 26, opacity=0.4)}''')


def cow():
    return svg(256, 256, f'''
<rect x="58" y="170" width="22" height="52" rx="8" fill="#ffffff" stroke="{INK}" stroke-width="7"/>
<rect x="166" y="170" width="22" height="52" rx="8" fill="#ffffff" stroke="{INK}" stroke-width="7"/>
<rect x="30" y="90" width="176" height="100" rx="36" fill="#ffffff" stroke="{INK}" stroke-width="8"/>
<path d="M70 96 Q92 120 76 150 Q58 140 50 112 Z" fill="{INK}"/>
<path d="M150 150 Q170 130 196 146 Q190 176 162 180 Z" fill="{INK}"/>
<rect x="160" y="52" width="80" height="78" rx="26" fill="#ffffff" stroke="{INK}" stroke-width="8"/>
<polygon points="170,58 160,30 184,52" fill="#ffd233" stroke="{INK}" stroke-width="5"
 stroke-linejoin="round"/>
<polygon points="230,58 240,30 216,52" fill="#ffd233" stroke="{INK}" stroke-width="5"
 stroke-linejoin="round"/>
<rect x="168" y="98" width="66" height="36" rx="18" fill="#ff9fb0" stroke="{INK}" stroke-width="6"/>
<circle cx="188" cy="116" r="5" fill="{INK}"/><circle cx="214" cy="116" r="5" fill="{INK}"/>
<circle cx="182" cy="80" r="7" fill="{INK}"/><circle cx="218" cy="80" r="7" fill="{INK}"/>
{shade(80, 112, 22, opacity=0.45)}''')


def sheep():
    puffs = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" stroke="{INK}" '
                    f'stroke-width="7"/>' for x, y, r in
                    [(70, 120, 40), (110, 92, 42), (156, 96, 40), (186, 130, 38),
                     (150, 160, 42), (96, 160, 42), (60, 150, 30)])
    cover = "".join(f'<circle cx="{x}" cy="{y}" r="{r - 5}" fill="#ffffff"/>' for x, y, r in
                    [(70, 120, 40), (110, 92, 42), (156, 96, 40), (186, 130, 38),
                     (150, 160, 42), (96, 160, 42), (60, 150, 30)])
    return svg(256, 256, f'''
<rect x="84" y="180" width="18" height="50" rx="8" fill="#3a3452" stroke="{INK}" stroke-width="6"/>
<rect x="150" y="180" width="18" height="50" rx="8" fill="#3a3452" stroke="{INK}" stroke-width="6"/>
{puffs}{cover}
<ellipse cx="210" cy="110" rx="34" ry="40" fill="#3a3452" stroke="{INK}" stroke-width="7"/>
<ellipse cx="184" cy="86" rx="16" ry="9" fill="#3a3452" stroke="{INK}" stroke-width="5"/>
<circle cx="204" cy="104" r="6" fill="#ffffff"/><circle cx="222" cy="104" r="6" fill="#ffffff"/>
<circle cx="205" cy="105" r="3" fill="{INK}"/><circle cx="223" cy="105" r="3" fill="{INK}"/>
{shade(104, 84, 22, opacity=0.5)}''')


ICONS = {
    "product_fish": fish(),
    "product_cow": cow(),
    "product_sheep": sheep(),
    "ribbon_red": ribbon(RED, "#b8342e"),
    "ribbon_blue": ribbon("#4fb4ff", "#2a7fd1"),
    "ribbon_purple": ribbon(PURPLE, "#5136c4"),
    "card": card("#ffffff", "#ead9b8"),
    "card_gold": card("#fff3c4", GOLD),
    "inset": card("#f6e7c8", "#f6e7c8", ink=False),
    "pill_blue": pill("#4fb4ff", "#2a7fd1"),
    "pill_dark": pill("#4a4468", "#2f2a48"),
    "wheel": wheel(8),
    "wheel_hub": hub(),
    "rays": rays(),
    "moon": moon(),
    "portal": portal(),
    "point_slot": point_slot(),
    "trophy": trophy(),
    "anchor": anchor(),
    "calendar": calendar(),
    "clipboard": clipboard(),
    "shop_bag": shop_bag(),
    "hire": hire(),
    "shade": shade_box(),
    "star_empty": star_outline(),
    "sparkle": sparkle(),
}

# 9-slice borders (left, bottom, right, top in pixels) for stretchable pictures.
SETTINGS = {
    "sprites": {
        "ribbon_red": {"border": [60, 30, 60, 30]},
        "ribbon_blue": {"border": [60, 30, 60, 30]},
        "ribbon_purple": {"border": [60, 30, 60, 30]},
        "card": {"border": [36, 36, 36, 36]},
        "card_gold": {"border": [36, 36, 36, 36]},
        "inset": {"border": [32, 32, 32, 32]},
        "pill_blue": {"border": [22, 22, 22, 22]},
        "pill_dark": {"border": [22, 22, 22, 22]},
        "shade": {"border": [22, 22, 22, 22]},
    }
}


def main():
    write_atlas(ATLAS, ICONS, SETTINGS)
    print(f"{len(ICONS)} pictures in {ATLAS}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
