#!/usr/bin/env python3
"""Writes the two drag pointers of the editor, DragCur1.cur (move) and
DragCur2.cur (copy): 32 x 32 monochrome cursors with the hot spot at the
arrow's tip (0, 0). Run it again after changing a picture below; the .cur
files are committed beside this script."""

import os
import struct
import sys

# B black, W white, . transparent. Rows beyond the picture are transparent.
ARROW = [
    "B",
    "BB",
    "BWB",
    "BWWB",
    "BWWWB",
    "BWWWWB",
    "BWWWWWB",
    "BWWWWWWB",
    "BWWWWWWWB",
    "BWWWWWWWWB",
    "BWWWWWWWWWB",
    "BWWWWWWBBBBB",
    "BWWWBWWB",
    "BWWBBWWB",
    "BWB..BWWB",
    "BB...BWWB",
    "B.....BWWB",
    "......BWWB",
    ".......BB",
]

# A small dotted rectangle under the arrow: the text being carried.
def dotted_box(picture, left, top, width, height):
    for x in range(left, left + width):
        for y in (top, top + height - 1):
            if (x + y) % 2 == (left + top) % 2:
                picture[y][x] = "B"
    for y in range(top, top + height):
        for x in (left, left + width - 1):
            if (x + y) % 2 == (left + top) % 2:
                picture[y][x] = "B"


# A boxed plus sign: the copy marker.
def plus_box(picture, left, top, size):
    for y in range(top, top + size):
        for x in range(left, left + size):
            edge = y in (top, top + size - 1) or x in (left, left + size - 1)
            picture[y][x] = "B" if edge else "W"
    mid = size // 2
    for k in range(2, size - 2):
        picture[top + mid][left + k] = "B"
        picture[top + k][left + mid] = "B"


def blank():
    return [["."] * 32 for _ in range(32)]


def with_arrow(picture):
    for y, row in enumerate(ARROW):
        for x, c in enumerate(row):
            if c != ".":
                picture[y][x] = c
    return picture


def move_cursor():
    picture = with_arrow(blank())
    dotted_box(picture, 7, 20, 13, 9)
    return picture


def copy_cursor():
    picture = move_cursor()
    plus_box(picture, 19, 23, 9)
    return picture


def cur_bytes(picture, hot_x=0, hot_y=0):
    def rows(bit_of):
        data = b""
        for y in reversed(range(32)):  # bottom-up DIB rows
            bits = 0
            for x in range(32):
                if bit_of(picture[y][x]):
                    bits |= 1 << (31 - x)
            data += struct.pack(">I", bits)
        return data

    xor_mask = rows(lambda c: c == "W")
    and_mask = rows(lambda c: c == ".")
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 1, 0, len(xor_mask) + len(and_mask), 0, 0, 2, 0)
    palette = struct.pack("<4B4B", 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + palette + xor_mask + and_mask
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", 32, 32, 2, 0, hot_x, hot_y, len(image), 6 + 16)
    return directory + entry + image


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, picture in (("DragCur1.cur", move_cursor()), ("DragCur2.cur", copy_cursor())):
        with open(os.path.join(out, name), "wb") as f:
            f.write(cur_bytes(picture))


if __name__ == "__main__":
    main()
