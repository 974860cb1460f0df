#!/usr/bin/env python3
"""Draws the shelves' pictures from the table below and writes them, with
the resource list shelves.qrc, into the folder given (the build runs it at
configure time; nothing but python3 is needed).

One table row a picture: its file name, its size and the function that
gives each pixel as (grey, alpha). The pictures are:
- the bar icons: menu_white.png (the list's menu key), the shelf icons
  white_bookshelf.png, white_newspaper.bmp, orvinenewspaper_black.png,
  orvinefinance_black.png, orvinelife_black.png and the book-town logo
  orvinelog_black.png, all white on the black title bar;
- the row pictures: bookopen.png (a book already opened), sd3.png and
  flash.png (the storage of a row);
- the cover frames: newspaperface.png (face list), life_finance_back.png
  (face list of the finance and life shelves), bstackface.png and
  nstackface.png (face roll);
- the store icons QL_Bookstore.png, QL_Newspaperstore.png, QL_Finances.png
  and QL_Life.png of the book-town screen;
- bookstack.png, the book shelf behind the nine small covers of the list
  shelf's cover view (drawn at 0, 64 below the title bar: a board under
  each row of covers, the right margin left free for the covers' digits).
The shelves share the other pictures they show: the row marks, done and
menu pictures and the picture kinds' icons with the picture screens
(data/pictures), the busy picture with the reading window
(data/readingmenu), the SD, music and refresh pictures with the home
screen (data/images/frame), the book cover frame bookface.png and the
bookmark kind's icon with the bookmark screens, and the other file kinds'
icons with the favourites and recent-books lists (data/bookmarks). The
network screens show the finance and life icons drawn here.
Usage: shelf_pictures.py OUT_DIR
"""

import math
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pictures"))
# Importing the picture screens' script also draws its icons into OUT_DIR,
# beside these (its own resource list names them; this one does not).
from picture_icons import CLEAR, ink, png  # noqa: E402


def bmp(path, width, height, pixel):
    """24-bit BMP; transparent pixels become black (the bar's colour)."""
    stride = (width * 3 + 3) & ~3
    body = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            grey, alpha = pixel(x, y)
            value = grey if alpha else 0
            row += bytes((value, value, value))
        row += bytes(stride - len(row))
        body += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + body)


def outline(width, height, thickness, grey=0, fill=None):
    def pixel(x, y):
        if x < thickness or y < thickness or x >= width - thickness or y >= height - thickness:
            return ink(grey)
        return ink(fill) if fill is not None else CLEAR
    return pixel


def white_glyph(shape):
    return lambda x, y: ink(255) if shape(x, y) else CLEAR


def bar_lines(x, y):
    return 8 <= x <= 35 and any(abs(y - r) <= 2 for r in (12, 22, 32))


def bookshelf(x, y):
    shelf = 34 <= y <= 37 and 4 <= x <= 39
    books = any(left <= x <= left + 5 and top <= y <= 33
                for left, top in ((7, 10), (15, 6), (23, 12), (31, 8)))
    return shelf or books


def newspaper(x, y):
    sheet = 6 <= x <= 37 and 8 <= y <= 36 and (x in (6, 37) or y in (8, 36))
    lines = 11 <= x <= 32 and y in (14, 15, 20, 25, 30)
    return sheet or lines


def coin(x, y):
    d = math.hypot(x - 21.5, y - 21.5)
    return 13 <= d <= 16 or (abs(x - 21.5) <= 1.5 and 12 <= y <= 31)


def leaf(x, y):
    upper = math.hypot(x - 16, y - 28) <= 17 and math.hypot(x - 28, y - 16) <= 17
    stem = abs(x + y - 44) <= 1.5 and 30 <= x <= 38
    return upper or stem


def logo(x, y):
    d = math.hypot(x - 21.5, y - 21.5)
    roof = y <= 22 and abs(x - 21.5) <= 22 - y and y >= 8
    house = 14 <= x <= 29 and 22 <= y <= 34
    return (15 <= d <= 19) or roof or house


def book_open(x, y):
    left = 1 <= x <= 9 and 4 + (9 - x) // 3 <= y <= 17
    right = 10 <= x <= 18 and 4 + (x - 10) // 3 <= y <= 17
    return ink(0) if (left or right) and not (x in (9, 10) and y < 16) else CLEAR


def card(x, y):
    if x + y < 6:
        return CLEAR
    if 3 <= x <= 16 and 1 <= y <= 18:
        inner = 5 <= x <= 14 and 8 <= y <= 16
        return ink(255) if inner else ink(0)
    return CLEAR


def chip(x, y):
    body = 4 <= x <= 15 and 4 <= y <= 15
    pins = (x in (1, 2, 17, 18) and y in (6, 9, 12)) or (y in (1, 2, 17, 18) and x in (6, 9, 12))
    if body:
        return ink(255) if 7 <= x <= 12 and 7 <= y <= 12 else ink(0)
    return ink(0) if pins else CLEAR


def store(shape):
    """A store icon: the shape in white on a black rounded square."""
    def pixel(x, y):
        cx = min(max(x + 0.5, 8), 36)
        cy = min(max(y + 0.5, 8), 36)
        if math.hypot(x + 0.5 - cx, y + 0.5 - cy) > 8:
            return CLEAR
        return ink(255) if shape(x, y) else ink(0)
    return pixel


# Screen rows of the small covers are 98 + 216 r, 176 high; the picture
# stands at y 64, so a board lies 2 pixels under each row's lower edge.
SHELF_TOP, SHELF_BOARDS, SHELF_SIDES = 16, (212, 428, 644), (14, 536)


def bookstack(x, y):
    if not inside_shelf(x, y):
        return CLEAR
    # Each board is drawn as a grey plank with a black outline: test the
    # neighbours, so the outline follows the joints of boards and sides.
    edge = any(not inside_shelf(x + dx, y + dy) for dx, dy in ((-2, 0), (2, 0), (0, -2), (0, 2)))
    return ink(0) if edge else ink(204)


def inside_shelf(x, y):
    boards = (any(top <= y <= top + 14 for top in (SHELF_TOP,) + SHELF_BOARDS)
              and SHELF_SIDES[0] <= x <= SHELF_SIDES[1] + 8)
    sides = any(left <= x <= left + 8 for left in SHELF_SIDES) and SHELF_TOP <= y <= SHELF_BOARDS[-1] + 14
    return boards or sides


PICTURES = [
    ("menu_white.png", 44, 44, white_glyph(bar_lines)),
    ("white_bookshelf.png", 44, 44, white_glyph(bookshelf)),
    ("white_newspaper.bmp", 44, 44, white_glyph(newspaper)),
    ("orvinenewspaper_black.png", 44, 44, white_glyph(newspaper)),
    ("orvinefinance_black.png", 44, 44, white_glyph(coin)),
    ("orvinelife_black.png", 44, 44, white_glyph(leaf)),
    ("orvinelog_black.png", 44, 44, white_glyph(logo)),
    ("bookopen.png", 20, 20, book_open),
    ("sd3.png", 20, 20, card),
    ("flash.png", 20, 20, chip),
    ("newspaperface.png", 110, 124, outline(110, 124, 1)),
    ("life_finance_back.png", 85, 85, outline(85, 85, 1)),
    ("bstackface.png", 140, 176, outline(140, 176, 2)),
    ("nstackface.png", 140, 176, outline(140, 176, 1)),
    ("QL_Bookstore.png", 44, 44, store(bookshelf)),
    ("QL_Newspaperstore.png", 44, 44, store(newspaper)),
    ("QL_Finances.png", 44, 44, store(coin)),
    ("QL_Life.png", 44, 44, store(leaf)),
    ("bookstack.png", 600, 670, bookstack),
]


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, width, height, pixel in PICTURES:
        writer = bmp if name.endswith(".bmp") else png
        writer(os.path.join(out, name), width, height, pixel)
    with open(os.path.join(out, "shelves.qrc"), "w") as qrc:
        qrc.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n    <qresource prefix="/image">\n')
        for name, _, _, _ in PICTURES:
            qrc.write("        <file>%s</file>\n" % name)
        qrc.write("    </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
