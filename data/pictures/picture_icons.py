#!/usr/bin/env python3
"""Draws the picture screens' icons from simple shapes and writes them, with
the resource list pictures.qrc, into the folder given (the build runs it at
configure time; nothing but python3 is needed).

downfail.png: the picture shown for a picture that cannot be shown (a frame
with a broken corner and a cross); white_photo.png: the top bar's photo
icon; left.png, right.png, rotate.png: the key hints; button6.png: the row
key mark, a 12 x 13 right-pointing triangle (the network dialogs show it
too); selete.png and unselete1.png: a selected and an unselected row;
done.png and menu_image.png: the list's confirm and menu icons; bmp.png,
gif.png, jpeg.png, jpg.png, png.png: the list's file-type icons.
The screens also show the home screen's music, SD and refresh icons
(data/images/frame), the store window's up, down and zoom keys (data/store)
and the reading window's first busy picture (data/readingmenu): one picture
a resource name, whichever family's resources Qt finds first.
Usage: picture_icons.py OUT_DIR
"""

import math
import os
import struct
import sys
import zlib


def png(path, width, height, pixel):
    """pixel(x, y) -> (grey, alpha)."""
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


CLEAR = (255, 0)


def ink(grey):
    return (grey, 255)


def downfail(x, y):
    # A grey frame, a folded corner at the top right and a cross.
    n = 150
    if x < 4 or y < 4 or x >= n - 4 or y >= n - 4:
        return ink(96)
    if x - y > n - 40:
        return CLEAR if x - y > n - 36 else ink(96)
    if abs(x - y) < 5 or abs(x + y - n) < 5:
        if 40 < x < n - 40:
            return ink(0)
    return ink(230)


def arrow(direction, size=40, grey=0):
    def pixel(x, y):
        c = size / 2.0
        # Turn the point so that every arrow is drawn pointing up.
        turns = {"up": 0, "right": 1, "down": 2, "left": 3}[direction]
        px, py = x - c + 0.5, y - c + 0.5
        for _ in range(turns):
            px, py = py, -px
        head = py < 0 and abs(px) <= (py + c * 0.8) * 0.9 and py > -c * 0.8
        shaft = 0 <= py < c * 0.8 and abs(px) <= c * 0.2
        return ink(grey) if head or shaft else CLEAR
    return pixel


def ring(size, inner, outer, grey, gap=None):
    def pixel(x, y):
        c = size / 2.0
        d = math.hypot(x - c + 0.5, y - c + 0.5)
        a = math.degrees(math.atan2(c - y, x - c)) % 360
        if inner <= d <= outer and not (gap and gap[0] <= a <= gap[1]):
            return ink(grey)
        return CLEAR
    return pixel


def rotate(x, y):
    p = ring(44, 11, 16, 0, (60, 120))(x, y)
    if 6 <= y <= 16 and 6 <= x <= 18 and (x - 6) + (y - 6) <= 12:
        return ink(0)
    return p


def photo(x, y):
    if 6 <= x < 38 and 10 <= y < 36:
        inside = 9 <= x < 35 and 13 <= y < 33
        if not inside:
            return ink(255)
        # A mountain and a sun.
        if y > 32 - (12 - abs(x - 20)) or math.hypot(x - 29, y - 18) < 3:
            return ink(255)
        return CLEAR
    return CLEAR


def button6(x, y):
    # Pointing right: the full 13 rows at the left edge, a point at x 11.
    return ink(0) if abs(y - 6) <= 13 * (12 - x) // 24 else CLEAR


def box(checked):
    def pixel(x, y):
        if x in (1, 20) or y in (1, 20):
            return ink(0) if 1 <= x <= 20 and 1 <= y <= 20 else CLEAR
        if checked and 1 < x < 20 and 1 < y < 20:
            # A tick: down from (5, 10) to (9, 15), up to (16, 5).
            on = (5 <= x <= 9 and abs((y - 10) - (x - 5)) <= 1) or \
                 (9 <= x <= 16 and abs((y - 15) + (x - 9) * 10 / 7.0) <= 1.2)
            return ink(0) if on else ink(255)
        return CLEAR
    return pixel


def done(x, y):
    d = math.hypot(x - 21.5, y - 21.5)
    on = (10 <= x <= 19 and abs((y - 22) - (x - 10)) <= 2) or \
         (19 <= x <= 33 and abs((y - 31) + (x - 19) * 18 / 14.0) <= 2)
    return ink(255) if d <= 20 and (d >= 18 or on) else CLEAR


def menu(x, y):
    return ink(0) if 6 <= x <= 33 and any(abs(y - r) <= 2 for r in (10, 20, 30)) else CLEAR


def file_type(mark):
    """A page with a folded corner and a mark of its own per type."""
    def pixel(x, y):
        if x < 6 or x > 37 or y < 2 or y > 41:
            return CLEAR
        if x - 27 > y - 2:
            return CLEAR if x - 27 > y else ink(0)
        edge = x in (6, 37) or y in (2, 41)
        return ink(0) if edge or mark(x, y) else ink(255)
    return pixel


FILE_MARKS = {
    "jpg": lambda x, y: 12 <= x <= 31 and 20 <= y <= 35 and y > 35 - (10 - abs(x - 21)),
    "png": lambda x, y: math.hypot(x - 21.5, y - 27) <= 8,
    "bmp": lambda x, y: 12 <= x <= 31 and 18 <= y <= 36 and (x // 4 + y // 4) % 2 == 0,
    "gif": lambda x, y: 12 <= x <= 31 and 18 <= y <= 36 and (x - 12) % 7 < 3,
}

ICONS = [
    ("downfail.png", 150, 150, downfail),
    ("white_photo.png", 44, 44, photo),
    ("left.png", 40, 40, arrow("left")),
    ("right.png", 40, 40, arrow("right")),
    ("rotate.png", 44, 44, rotate),
    ("button6.png", 12, 13, button6),
    ("selete.png", 22, 22, box(True)),
    ("unselete1.png", 22, 22, box(False)),
    ("done.png", 44, 44, done),
    ("menu_image.png", 40, 40, menu),
] + [(t + ".png", 44, 44, file_type(m)) for t, m in sorted(FILE_MARKS.items())] + [
    ("jpeg.png", 44, 44, file_type(FILE_MARKS["jpg"])),
]


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, w, h, pixel in ICONS:
        png(os.path.join(out, name), w, h, pixel)
    with open(os.path.join(out, "pictures.qrc"), "w") as f:
        f.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n    <qresource prefix="/image">\n')
        for name, _, _, _ in ICONS:
            f.write("        <file>%s</file>\n" % name)
        f.write("    </qresource>\n</RCC>\n")


main()
