#!/usr/bin/env python3
"""Draws the library trees' default node pictures and writes them as PNG
files: booktree-author.png (a head and shoulders), booktree-book.png (a
closed book with its spine) and booktree-tag.png (a label with its hole),
each 36 x 48, grey with an alpha channel, from simple shapes so that the
build needs nothing but this script. Run it with Debian's python3 from
anywhere; it writes next to itself.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 36, 48
# The PNG writer of the position strip's pictures; no bytecode cache in the
# source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "images"))
from generate import png  # noqa: E402


def draw(inside):
    """inside(x, y) -> grey level or None (transparent)."""
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            grey = inside(x + 0.5, y + 0.5)
            row.append((0, 0) if grey is None else (grey, 255))
        rows.append(row)
    return rows


def author(x, y):
    if (x - 18) ** 2 + (y - 16) ** 2 <= 8 ** 2:
        return 64
    if y >= 27 and (x - 18) ** 2 / 15 ** 2 + (y - 46) ** 2 / 18 ** 2 <= 1 and y <= 46:
        return 64
    return None


def book(x, y):
    if 4 <= x <= 32 and 4 <= y <= 44:
        if x <= 9:
            return 32  # spine
        if 12 <= x <= 29 and 10 <= y <= 14:
            return 200  # title label
        return 96
    return None


def tag(x, y):
    # A label pointing up: a triangle over a rectangle, with a hole.
    if (x - 18) ** 2 + (y - 14) ** 2 <= 3 ** 2:
        return None
    if 16 <= y <= 44 and 6 <= x <= 30:
        return 80
    if 4 <= y < 16 and abs(x - 18) <= (y - 4) + 0.5:
        return 80
    return None


def main():
    for name, shape in (("booktree-author.png", author), ("booktree-book.png", book),
                        ("booktree-tag.png", tag)):
        png(os.path.join(HERE, name), WIDTH, HEIGHT, draw(shape))


if __name__ == "__main__":
    main()
