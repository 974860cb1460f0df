#!/usr/bin/env python3
"""Draws the favourites and recent-books screens' own pictures and writes
them, with the resource list list_pictures.qrc, into the folder given (the
build runs it at configure time; nothing but python3 is needed).

white_favourites.png and white_recent.png: the white title-bar icons (a
star, a clock); unknowfile.png: a page with a question mark, for a file of
no kind the lists know; and one file-kind picture a row of FILE_KINDS: a
page with a folded corner carrying the kind's letters. The picture kinds
(bmp, gif, jpg, png) and the bookmark ribbon (bmk) come from the picture
and bookmark screens' own scripts.
Usage: list_pictures.py OUT_DIR
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pictures"))
# Importing the picture screens' script also draws its icons into OUT_DIR,
# beside these (its own resource list names them; this one does not).
from picture_icons import CLEAR, file_type, ink, png  # noqa: E402

# Letters of three by five cells, one string a row ("#" inked).
GLYPHS = {
    "a": ["###", "#.#", "###", "#.#", "#.#"], "b": ["##.", "#.#", "##.", "#.#", "##."],
    "c": ["###", "#..", "#..", "#..", "###"], "d": ["##.", "#.#", "#.#", "#.#", "##."],
    "e": ["###", "#..", "##.", "#..", "###"], "f": ["###", "#..", "##.", "#..", "#.."],
    "g": ["###", "#..", "#.#", "#.#", "###"], "h": ["#.#", "#.#", "###", "#.#", "#.#"],
    "i": ["###", ".#.", ".#.", ".#.", "###"], "k": ["#.#", "#.#", "##.", "#.#", "#.#"],
    "l": ["#..", "#..", "#..", "#..", "###"], "m": ["#.#", "###", "###", "#.#", "#.#"],
    "o": ["###", "#.#", "#.#", "#.#", "###"], "p": ["###", "#.#", "###", "#..", "#.."],
    "q": ["###", "#.#", "#.#", "###", "..#"], "r": ["##.", "#.#", "##.", "#.#", "#.#"],
    "s": ["###", "#..", "###", "..#", "###"], "t": ["###", ".#.", ".#.", ".#.", ".#."],
    "u": ["#.#", "#.#", "#.#", "#.#", "###"], "v": ["#.#", "#.#", "#.#", "#.#", ".#."], "w": ["#.#", "#.#", "###", "###", "#.#"],
    "x": ["#.#", "#.#", ".#.", "#.#", "#.#"], "2": ["###", "..#", "###", "#..", "###"],
    "3": ["###", "..#", "###", "..#", "###"], "4": ["#.#", "#.#", "###", "..#", "..#"],
    "j": ["..#", "..#", "..#", "#.#", "###"], "?": ["###", "..#", ".##", "...", ".#."],
}

# The kinds of file the lists show a picture for, by lower-cased extension.
FILE_KINDS = [
    "tif", "tiff", "txt", "rtf", "htm", "html", "chm", "fb2", "epub", "opf", "obe", "mobi",
    "prc", "pdb", "tcr", "pdf", "djv", "djvu", "iw4", "iw44", "mp3", "wma", "wav", "ogg",
    "ape", "flac", "vqk", "vqc", "vqs",
]

SIZE = 44


def lettered_page(text):
    """The picture screens' page with a folded corner, marked with the text
    in two-pixel letters."""
    scale, pitch = 2, 7
    left = (SIZE - (len(text) * pitch - 1)) // 2
    top = 22

    def lettered(x, y):
        k, dx = divmod(x - left, pitch)
        dy = y - top
        if not (0 <= k < len(text) and 0 <= dx < 3 * scale and 0 <= dy < 5 * scale):
            return False
        return GLYPHS[text[k]][dy // scale][dx // scale] == "#"

    return file_type(lettered)


def star(x, y):
    # A white five-pointed star: inside when the point lies within the
    # radius the star's outline has at that angle.
    c = (SIZE - 1) / 2
    dx, dy = x - c, y - c
    r = math.hypot(dx, dy)
    angle = math.atan2(dx, -dy) % (2 * math.pi / 5)
    half = math.pi / 5
    outer, inner = 19.0, 8.0
    t = abs(angle - half) / half
    edge = inner + (outer - inner) * t
    return ink(255) if r <= edge else CLEAR


def clock(x, y):
    # A white ring with two hands.
    c = (SIZE - 1) / 2
    r = math.hypot(x - c, y - c)
    if 15 <= r <= 19:
        return ink(255)
    hour = abs(x - c) <= 1.5 and c - 10 <= y <= c
    minute = abs(y - c) <= 1.5 and c <= x <= c + 12
    return ink(255) if hour or minute else CLEAR


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    pictures = {
        "white_favourites.png": star,
        "white_recent.png": clock,
        "unknowfile.png": lettered_page("?"),
    }
    for kind in FILE_KINDS:
        pictures[kind + ".png"] = lettered_page(kind)
    for name, pixel in sorted(pictures.items()):
        png(os.path.join(out, name), SIZE, SIZE, pixel)
    with open(os.path.join(out, "list_pictures.qrc"), "w") as f:
        f.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n<qresource prefix="/image">\n')
        for name in sorted(pictures):
            f.write("    <file>%s</file>\n" % name)
        f.write("</qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
