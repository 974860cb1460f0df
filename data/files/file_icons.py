#!/usr/bin/env python3
"""Draws the file browser's row icons from simple shapes and writes them,
with the resource list files.qrc, into the folder given (the build runs it
at configure time; nothing but python3 is needed).

The table below is the one list of the browser's pictures: each row names
the resource (":/image/<name>") and the shape that draws it, 44 x 44 grey
with alpha. filebrowser-folder.png: a folder with its tab;
filebrowser-file.png: a page with a folded corner and text lines.
Usage: file_icons.py OUT_DIR
"""

import os
import sys

# The PNG writer and the ink helpers are the picture screens' own. Importing
# their script also draws its icons into OUT_DIR, beside these (its own
# resource list names them; this one does not).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pictures"))

from picture_icons import CLEAR, ink, png  # noqa: E402

SIZE = 44


def folder(x, y):
    # The tab on the left of the top edge, then the body.
    if 6 <= y < 12 and 4 <= x < 20:
        return ink(40)
    if 12 <= y < 38 and 4 <= x < 40:
        edge = y in (12, 13, 36, 37) or x in (4, 5, 38, 39)
        return ink(40) if edge else ink(170)
    return CLEAR


def page(x, y):
    left, right, top, bottom, fold = 9, 35, 4, 40, 9
    if not (left <= x < right and top <= y < bottom):
        return CLEAR
    # The folded corner at the top right.
    if x - left + (bottom - top) - (y - top) > (right - left) + (bottom - top) - fold:
        corner = (right - x) + (y - top)
        if corner < fold:
            return CLEAR
        return ink(40) if corner < fold + 2 else ink(200)
    if x in (left, left + 1, right - 1, right - 2) or y in (top, top + 1, bottom - 1, bottom - 2):
        return ink(40)
    if y in (16, 17, 23, 24, 30, 31) and left + 5 <= x < right - 5:
        return ink(90)
    return ink(240)


ICONS = [
    ("filebrowser-folder.png", folder),
    ("filebrowser-file.png", page),
]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    entries = []
    for name, shape in ICONS:
        png(os.path.join(out_dir, name), SIZE, SIZE, shape)
        entries.append('        <file alias="image/%s">%s</file>\n' % (name, name))
    with open(os.path.join(out_dir, "files.qrc"), "w") as qrc:
        qrc.write("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n    <qresource prefix=\"/\">\n"
                  + "".join(entries) + "    </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
