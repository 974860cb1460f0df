#!/usr/bin/env python3
"""Draws the network screens' pictures (signal bars, lock, the store title
icons, the 3G settings page and its empty box) from simple shapes and
writes them next to itself: ".bmp" names as 24-bit BMP, the others as 8-bit
grey PNG with alpha. Needs only Debian's python3. The network screens
compile them in as ":/image/<name>". The finance and life title icons are
the shelves' (data/shelves), the row key mark and the ticked box the
picture screens' (data/pictures): one picture a resource name.
"""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
BLACK, WHITE, GREY = 0, 255, 160


sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "..", "images", "frame"))
import frame_pictures  # noqa: E402  (the home screen's canvas)


class Canvas(frame_pictures.Canvas):
    """The home screen's canvas, with right-pointing triangles and 24-bit
    BMP output for the ".bmp" names."""

    def triangle(self, x0, y0, width, height, grey=BLACK):
        # Pointing right: full height at x0, a point at x0 + width - 1.
        for x in range(width):
            half = (height * (width - x)) // (2 * width)
            mid = y0 + height // 2
            self.rect(x0 + x, mid - half, x0 + x, mid + half, grey)

    def save(self, name):
        if not name.endswith(".bmp"):
            frame_pictures.HERE = HERE
            super().save(name)
            return
        stride = (self.width * 3 + 3) & ~3
        data = bytearray()
        for row in reversed(self.pixels):
            line = bytearray()
            for grey, _ in row:
                line += bytes((grey, grey, grey))
            line += b"\0" * (stride - len(line))
            data += line
        header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0,
                           len(data), 2835, 2835, 0, 0)
        with open(os.path.join(HERE, name), "wb") as out:
            out.write(header + info + bytes(data))


def signal_bars(count):
    # Five rising bars, the first count of them filled, the rest outlined.
    c = Canvas(34, 28)
    for i in range(5):
        x0 = 2 + i * 6
        top = 22 - i * 5
        if i < count:
            c.rect(x0, top, x0 + 4, 26)
        else:
            c.frame(x0, top, x0 + 4, 26, 1)
    c.save("signal%d.bmp" % max(count, 1) if count > 0 else "signal1.bmp")


def lock():
    c = Canvas(17, 20)
    c.disc(8, 7, 6, BLACK, 4)
    c.rect(0, 8, 16, 19, WHITE)
    c.rect(1, 8, 15, 19)
    c.rect(7, 11, 9, 16, WHITE)
    c.save("lock.png")


def antenna():
    c = Canvas(24, 20, BLACK)
    c.rect(11, 6, 12, 19, WHITE)
    c.triangle(4, 0, 8, 8, WHITE)
    for i in range(4):
        c.rect(14 + 2 * i, 16 - 3 * i, 15 + 2 * i, 19, WHITE)
    c.save("singal.bmp")


def title_icon(name, pattern, grey_back):
    c = Canvas(44, 44, grey_back)
    fore = WHITE if grey_back == BLACK else BLACK
    c.frame(2, 2, 41, 41, 3, fore)
    pattern(c, fore)
    c.save(name)


def books(c, fore):
    for x in (10, 19, 28):
        c.rect(x, 10, x + 5, 33, fore)


def paper(c, fore):
    for y in (11, 17, 23, 29):
        c.rect(10, y, 33, y + 2, fore)


def box(name, ticked):
    c = Canvas(22, 22)
    c.frame(0, 0, 21, 21, 2)
    if ticked:
        c.rect(5, 5, 16, 16)
    c.save(name)


def enter():
    c = Canvas(225, 30)
    c.frame(0, 0, 224, 29, 1, GREY)
    c.triangle(208, 8, 10, 14)
    c.save("net3genter.png")


def settings_page():
    # The 3G settings page: title band, entry box, three groups of two
    # rows, the row-7 line and a radio mark in every row.
    c = Canvas(600, 800)
    c.rect(0, 0, 599, 61)
    c.frame(101, 161, 422, 192, 2)
    for y in range(198, 667, 67):
        heavy = y in (198, 332, 466, 600)
        c.rect(0, y - (1 if heavy else 0), 599, y + (1 if heavy else 0), BLACK if heavy else GREY)
    for row in range(6):
        c.disc(569, 232 + 67 * row, 10, BLACK, 8)
    c.rect(0, 734, 599, 734, GREY)
    c.save("3g_set.png")


def main():
    for bars in range(1, 6):
        signal_bars(bars)
    lock()
    antenna()
    title_icon("white_bookstore.png", books, BLACK)
    title_icon("white_newspaperstore.png", paper, BLACK)
    box("unselete.png", False)
    enter()
    settings_page()


if __name__ == "__main__":
    main()
