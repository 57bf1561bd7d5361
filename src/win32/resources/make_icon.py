#!/usr/bin/env python3
"""Writes qorvex.ico, the program's icon: a turf-green rounded tile with a
white "Q" whose tail runs like a racing line. 16, 32 and 48 pixels, 32-bit
colour with alpha. Drawn from shapes with 4 x 4 supersampling, so it needs
nothing but Python. The .ico is committed beside this script."""

import math
import os
import struct
import sys

SIZES = (16, 32, 48)
SAMPLES = 4
GREEN = (0x1B, 0x6E, 0x2E)
DARK = (0x0F, 0x45, 0x1C)
WHITE = (0xFF, 0xFF, 0xFF)


def in_tile(x, y):
    """Rounded square covering the unit square, corner radius 0.18."""
    r = 0.18
    cx = min(max(x, r), 1 - r)
    cy = min(max(y, r), 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and 0 <= x <= 1 and 0 <= y <= 1


def in_q(x, y):
    d = math.hypot(x - 0.47, y - 0.45)
    ring = 0.19 <= d <= 0.31
    # The tail: a thick segment from the ring's lower right outwards.
    ax, ay, bx, by = 0.55, 0.55, 0.86, 0.86
    t = max(0.0, min(1.0, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) /
                     ((bx - ax) ** 2 + (by - ay) ** 2)))
    px, py = ax + t * (bx - ax), ay + t * (by - ay)
    tail = math.hypot(x - px, y - py) <= 0.065
    return ring or tail


def pixel(size, col, row):
    tile = q = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = (col + (sx + 0.5) / SAMPLES) / size
            y = (row + (sy + 0.5) / SAMPLES) / size
            if in_tile(x, y):
                tile += 1
                if in_q(x, y):
                    q += 1
    n = SAMPLES * SAMPLES
    if tile == 0:
        return (0, 0, 0, 0)
    shade = row / size  # darker towards the bottom, like a lit tile
    base = tuple(int(g + (d - g) * shade * 0.6) for g, d in zip(GREEN, DARK))
    f = q / tile
    rgb = tuple(int(b + (w - b) * f) for b, w in zip(base, WHITE))
    return rgb + (int(255 * tile / n),)


def image(size):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = []
    for row in reversed(range(size)):  # bottom-up
        line = b""
        for col in range(size):
            r, g, b, a = pixel(size, col, row)
            line += bytes((b, g, r, a))
        rows.append(line)
    mask_row = ((size + 31) // 32) * 4
    return header + b"".join(rows) + b"\0" * (mask_row * size)


def main():
    images = [image(s) for s in SIZES]
    out = struct.pack("<HHH", 0, 1, len(SIZES))
    offset = 6 + 16 * len(SIZES)
    for s, data in zip(SIZES, images):
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    path = os.path.join(os.path.dirname(os.path.abspath(sys.argv[0])), "qorvex.ico")
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
