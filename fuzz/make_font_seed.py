#!/usr/bin/env python3
"""Writes fuzz/corpus/font/tiny.ttf: a TrueType font of a few hundred bytes (a square for
'A', a triangle for 'V', a space, a kerning pair A-V) that the font fuzzer mutates; the
shipped fonts are too large to be useful seeds."""
import struct
import sys


def table_checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def glyph(points):
    """A simple glyph of one closed contour of on-curve points (x, y)."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    out = struct.pack(">hhhhh", 1, min(xs), min(ys), max(xs), max(ys))
    out += struct.pack(">H", len(points) - 1)  # end point of the contour
    out += struct.pack(">H", 0)  # no instructions
    out += bytes([1] * len(points))  # on curve, 16-bit deltas
    px = py = 0
    for x, y in points:
        out += struct.pack(">h", x - px)
        px = x
    for x, y in points:
        out += struct.pack(">h", y - py)
        py = y
    return out + b"\0" * (-len(out) % 2)


def main(path):
    upem = 1000
    glyphs = [b"", glyph([(100, 0), (100, 700), (500, 700), (500, 0)]),
              glyph([(50, 700), (300, 0), (550, 700)]), b""]
    glyf = b""
    loca = []
    for g in glyphs:
        loca.append(len(glyf))
        glyf += g
    loca.append(len(glyf))
    tables = {}
    tables[b"head"] = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5,
                                  0, upem, 0, 0, 0, 0, 600, 700, 0, 8, 2, 1, 0)
    tables[b"hhea"] = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 800, -200, 0, 600, 0, 0, 600,
                                  1, 0, 0, 0, 0, 0, 0, 0, len(glyphs))
    tables[b"maxp"] = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, len(glyphs), 8, 1, 0, 0, 2, 0,
                                  0, 0, 0, 0, 0, 0, 0)
    tables[b"hmtx"] = b"".join(struct.pack(">Hh", 600, 0) for _ in glyphs)
    tables[b"loca"] = b"".join(struct.pack(">I", o) for o in loca)
    tables[b"glyf"] = glyf
    # cmap format 4: 'A' -> 1, 'V' -> 2, ' ' -> 3.
    segments = [(0x20, 0x20, 3 - 0x20), (0x41, 0x41, 1 - 0x41), (0x56, 0x56, 2 - 0x56),
                (0xFFFF, 0xFFFF, 1)]
    n = len(segments)
    sub = struct.pack(">HHHHHHH", 4, 0, 0, n * 2, 4, 1, n * 2 - 4)
    sub += b"".join(struct.pack(">H", s[1]) for s in segments) + b"\0\0"
    sub += b"".join(struct.pack(">H", s[0]) for s in segments)
    sub += b"".join(struct.pack(">h", s[2]) for s in segments)
    sub += b"\0\0" * n
    sub = sub[:2] + struct.pack(">H", len(sub)) + sub[4:]
    tables[b"cmap"] = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub
    tables[b"kern"] = struct.pack(">HHHHHHHHHHh", 0, 1, 0, 20, 0x0001, 1, 6, 0, 0, 1, 2) + \
        struct.pack(">h", -80)
    tables[b"kern"] = tables[b"kern"][:8] + tables[b"kern"][8:]
    tables[b"post"] = struct.pack(">IIhhIIIII", 0x00030000, 0, 0, 0, 0, 0, 0, 0, 0)
    tags = sorted(tables)
    offset = 12 + 16 * len(tags)
    directory = struct.pack(">IHHHH", 0x00010000, len(tags), 128, 3, len(tags) * 16 - 128)
    body = b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag, table_checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    with open(path, "wb") as out:
        out.write(directory + body)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "fuzz/corpus/font/tiny.ttf")
