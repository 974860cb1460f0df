#!/usr/bin/env python3
"""Draws the bookmark screens' own pictures from simple shapes and writes
them, with the resource list bookmark_pictures.qrc, into the folder given
(the build runs it at configure time; nothing but python3 is needed). The
row marks, bar icons and key hints the screens share with the picture
screens come from data/pictures/picture_icons.py.

bmk.png: the bookmark ribbon beside a book row; artist1.png and serial.png:
the author and series row icons; white_bookmarks.png, white_artist1.png,
white_serial.png: the same as white top-bar icons; bookface.png: the cover
frame of a book row (110 x 120), a page edge on the right and below.
Usage: bookmark_pictures.py OUT_DIR
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pictures"))
# Importing the picture screens' script also draws its icons into OUT_DIR,
# beside these (its own resource list names them; this one does not).
from picture_icons import CLEAR, ink, png  # noqa: E402


def ribbon(grey, size):
    # A ribbon hanging from the top with a notch cut into its lower end.
    left, right = size * 3 // 10, size * 7 // 10
    middle = size // 2

    def pixel(x, y):
        if not left <= x < right or y < size // 10 or y >= size * 9 // 10:
            return CLEAR
        if y > size * 9 // 10 - (middle - abs(x - middle)) * 3 // 5:
            return CLEAR
        return ink(grey)
    return pixel


def person(grey, size):
    # A head over the shoulders.
    c = size / 2

    def pixel(x, y):
        head = (x - c) ** 2 + (y - size * 0.32) ** 2 <= (size * 0.17) ** 2
        body = (x - c) ** 2 / (size * 0.36) ** 2 + (y - size * 0.95) ** 2 / (size * 0.42) ** 2 <= 1
        return ink(grey) if (head or body) and y < size * 0.9 else CLEAR
    return pixel


def stack(grey, size):
    # Three books lying on one another, each a bar with a light spine line.
    def pixel(x, y):
        for k in range(3):
            top = size * (2 + 3 * k) // 11
            bottom = top + size * 2 // 11
            shift = (k % 2) * size // 10
            if top <= y < bottom and size // 8 + shift <= x < size * 7 // 8 - size // 10 + shift:
                if x == size // 8 + shift + 3:
                    return ink(255 - grey)
                return ink(grey)
        return CLEAR
    return pixel


def bookface(x, y):
    # A white page with a dark outline and a shaded page edge.
    w, h = 110, 120
    if x >= w - 6 or y >= h - 4:
        if x >= w - 6 and y < 4:
            return CLEAR
        if y >= h - 4 and x < 4:
            return CLEAR
        return ink(150)
    if x < 2 or y < 2 or x >= w - 8 or y >= h - 6:
        return ink(0)
    return ink(255)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    pictures = {
        "bmk.png": (44, 44, ribbon(0, 44)),
        "artist1.png": (40, 40, person(0, 40)),
        "serial.png": (40, 40, stack(0, 40)),
        "white_bookmarks.png": (44, 44, ribbon(255, 44)),
        "white_artist1.png": (44, 44, person(255, 44)),
        "white_serial.png": (44, 44, stack(255, 44)),
        "bookface.png": (110, 120, bookface),
    }
    for name, (w, h, pixel) in sorted(pictures.items()):
        png(os.path.join(out, name), w, h, pixel)
    with open(os.path.join(out, "bookmark_pictures.qrc"), "w") as f:
        f.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n<qresource prefix="/image">\n')
        for name in sorted(pictures):
            f.write("    <file>%s</file>\n" % name)
        f.write("</qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
