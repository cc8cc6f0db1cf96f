"""Drawing helpers shared by the icon generators (tools/icons): the SVG frame, the ink and
font of the game's picture style, the soft highlight, the coin, and writing an atlas folder
(SVG sources in src/, a PNG each through rsvg-convert, the atlas.json settings)."""

import json
import os
import subprocess

INK = "#2d2440"
FONT = "font-family=\"Open Sans\" font-weight=\"bold\""


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def shade(cx, cy, r, color="#ffffff", opacity=0.45):
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{r}" ry="{r * 0.6}" fill="{color}" '
            f'opacity="{opacity}"/>')


def coin(cx, cy, r, sw=6):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#f7b928" stroke="{INK}" '
            f'stroke-width="{sw}"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.72}" fill="#ffd24a" stroke="#d98b10" '
            f'stroke-width="{sw * 0.6}"/>'
            f'<text x="{cx}" y="{cy + r * 0.36}" font-size="{r * 1.05}" {FONT} '
            f'text-anchor="middle" fill="#d98b10">$</text>'
            + shade(cx - r * 0.35, cy - r * 0.45, r * 0.32, opacity=0.55))


def write_atlas(atlas, pictures, settings):
    """Writes {name: SVG text} as atlas/src/<name>.svg, rasterises each to atlas/<name>.png
    and writes the atlas settings (9-slice borders) as atlas/atlas.json."""
    src = os.path.join(atlas, "src")
    os.makedirs(src, exist_ok=True)
    for name, text in sorted(pictures.items()):
        path = os.path.join(src, name + ".svg")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        subprocess.run(["rsvg-convert", "-o", os.path.join(atlas, name + ".png"), path],
                       check=True)
    with open(os.path.join(atlas, "atlas.json"), "w", encoding="utf-8") as f:
        json.dump(settings, f, indent=2, sort_keys=True)
        f.write("\n")
