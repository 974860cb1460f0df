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
- the cover frames: bookface.png and newspaperface.png (face list),
  life_finance_back.png (face list of the finance and life shelves),
  bstackface.png and nstackface.png (face roll);
- the store icons QL_Bookstore.png, QL_Newspaperstore.png, QL_Finances.png
  and QL_Life.png of the book-town screen;
- a kind icon ":/image/<extension>.png" for each kind of file the shelves
  list: a page with a folded corner and the extension written on it. The
  picture kinds jpg, png, bmp and gif come with the picture screens' icons
  (data/pictures), so they are not drawn again here.
The row marks, done, menu, busy, SD, music and refresh pictures are the
picture screens' too.
Usage: shelf_pictures.py OUT_DIR
"""

import math
import os
import struct
import sys
import zlib

CLEAR = (255, 0)


def ink(grey):
    return (grey, 255)


def png(path, width, height, pixel):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw += bytes(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 4, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                  + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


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


# A 3 x 5 pixel alphabet for the kind icons' labels.
GLYPHS = {
    "a": ["010", "101", "111", "101", "101"], "b": ["110", "101", "110", "101", "110"],
    "c": ["011", "100", "100", "100", "011"], "d": ["110", "101", "101", "101", "110"],
    "e": ["111", "100", "110", "100", "111"], "f": ["111", "100", "110", "100", "100"],
    "g": ["011", "100", "101", "101", "011"], "h": ["101", "101", "111", "101", "101"],
    "i": ["111", "010", "010", "010", "111"], "j": ["001", "001", "001", "101", "010"],
    "k": ["101", "110", "100", "110", "101"], "l": ["100", "100", "100", "100", "111"],
    "m": ["101", "111", "111", "101", "101"], "n": ["110", "101", "101", "101", "101"],
    "o": ["010", "101", "101", "101", "010"], "p": ["110", "101", "110", "100", "100"],
    "q": ["010", "101", "101", "110", "011"], "r": ["110", "101", "110", "101", "101"],
    "s": ["011", "100", "010", "001", "110"], "t": ["111", "010", "010", "010", "010"],
    "u": ["101", "101", "101", "101", "111"], "v": ["101", "101", "101", "101", "010"],
    "w": ["101", "101", "111", "111", "101"], "x": ["101", "101", "010", "101", "101"],
    "y": ["101", "101", "010", "010", "010"], "z": ["111", "001", "010", "100", "111"],
    "2": ["110", "001", "010", "100", "111"], "3": ["110", "001", "010", "001", "110"],
    "4": ["101", "101", "111", "001", "001"],
}


def text_on(text, left, top, scale):
    """The pixels of text written at (left, top), each glyph pixel scale wide."""
    def on(x, y):
        gx, gy = (x - left) // scale, (y - top) // scale
        if gy < 0 or gy >= 5 or x < left:
            return False
        index, column = divmod(gx, 4)
        if index >= len(text) or column == 3:
            return False
        return GLYPHS[text[index]][gy][column] == "1"
    return on


def kind_icon(extension):
    """A page with a folded corner and the extension written across it."""
    scale = 2
    width = (len(extension) * 4 - 1) * scale
    label = text_on(extension, 22 - width // 2, 22, scale)

    def pixel(x, y):
        if x < 6 or x > 37 or y < 2 or y > 41:
            return CLEAR
        if x - 27 > y - 2:
            return CLEAR if x - 27 > y else ink(0)
        edge = x in (6, 37) or y in (2, 41)
        return ink(0) if edge or label(x, y) else ink(255)
    return pixel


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


KIND_EXTENSIONS = [
    "epub", "pdf", "txt", "fb2", "htm", "html", "chm", "rtf", "mobi", "prc", "pdb", "tcr", "opf",
    "obe", "djvu", "djv", "iw4", "iw44", "jpg", "png", "bmp", "gif", "tif", "tiff", "mp3", "wma",
    "wav", "ape", "flac", "ogg", "bmk", "vqk", "vqs", "vqc",
]
# Drawn by data/pictures for the picture screens.
PICTURE_SCREEN_KINDS = {"jpg", "png", "bmp", "gif"}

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
    ("bookface.png", 110, 124, outline(110, 124, 2)),
    ("newspaperface.png", 110, 124, outline(110, 124, 1)),
    ("life_finance_back.png", 85, 85, outline(85, 85, 1)),
    ("bstackface.png", 140, 176, outline(140, 176, 2)),
    ("nstackface.png", 140, 176, outline(140, 176, 1)),
    ("QL_Bookstore.png", 44, 44, store(bookshelf)),
    ("QL_Newspaperstore.png", 44, 44, store(newspaper)),
    ("QL_Finances.png", 44, 44, store(coin)),
    ("QL_Life.png", 44, 44, store(leaf)),
] + [(kind + ".png", 44, 44, kind_icon(kind))
     for kind in KIND_EXTENSIONS if kind not in PICTURE_SCREEN_KINDS]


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
