#!/usr/bin/env python3
"""Draws the page's icons as PNG files: a flame on the page's accent colour, at each size given.
Only the standard library; the same pixels every run.

    make_icons.py OUTPUT_FOLDER SIZE...
"""
import math
import struct
import sys
import zlib
from pathlib import Path

ACCENT = (192, 57, 43)   # the page's --accent
FLAME = (243, 156, 18)   # outer flame
CORE = (255, 236, 179)   # inner flame


def inside_flame(x, y, scale):
    """Whether (x, y), in units of the icon's side (0..1), lies in a flame of that scale: a circle
    below, narrowing to a point above."""
    cx, cy, r = 0.5, 0.62, 0.22 * scale
    if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
        return True
    top = cy - 0.42 * scale
    if top <= y <= cy:
        half = r * math.sin(math.pi / 2 * (y - top) / (cy - top))
        return abs(x - cx) <= half
    return False


def pixel(x, y):
    if inside_flame(x, y, 0.55):
        return CORE
    if inside_flame(x, y, 1.0):
        return FLAME
    return ACCENT


def png(size):
    rows = bytearray()
    for j in range(size):
        rows.append(0)  # no filter
        for i in range(size):
            rows.extend(pixel((i + 0.5) / size, (j + 0.5) / size))
    chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data
                                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def main():
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for size in map(int, sys.argv[2:]):
        (folder / f"icon-{size}.png").write_bytes(png(size))


if __name__ == "__main__":
    main()
