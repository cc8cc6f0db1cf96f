#!/usr/bin/env python3
"""Writes the browser build's app icons (web/icons/): a stack of gold coins on the harbour's
sea blue, as SVG and as the PNG sizes phones ask for (192 and 512 for the web app manifest, a
512 "maskable" one with room for any mask, 180 for iOS's home screen, 32 for the tab).
The PNGs are committed, so a build never runs this:  python3 tools/icons/make_app_icons.py
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from svgart import coin, svg  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "web", "icons")


def icon(safe):
    # safe: the share of the square the picture may use (maskable icons keep to the middle 80 %)
    s = 512 * safe
    o = (512 - s) / 2
    k = s / 512
    coins = (coin(o + 190 * k, o + 330 * k, 118 * k, 14 * k) + coin(o + 330 * k, o + 320 * k, 118 * k, 14 * k) +
             coin(o + 258 * k, o + 196 * k, 132 * k, 14 * k))
    radius = 0 if safe < 1 else 96
    return svg(512, 512, f'<rect width="512" height="512" rx="{radius}" fill="#1d6fa5"/>'
                         f'<rect y="380" width="512" height="132" fill="#1a5e8c"/>' + coins)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, text in (("icon", icon(1.0)), ("icon-maskable", icon(0.8))):
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)
    for name, source, size in (("icon-192", "icon", 192), ("icon-512", "icon", 512),
                               ("icon-maskable-512", "icon-maskable", 512),
                               ("apple-touch-icon", "icon-maskable", 180), ("favicon-32", "icon", 32)):
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o",
                        os.path.join(OUT, name + ".png"), os.path.join(OUT, source + ".svg")], check=True)


if __name__ == "__main__":
    main()
