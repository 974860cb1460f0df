#!/usr/bin/env python3
"""Draws the home screen's pictures (item icons, battery levels, the
start-up animation, the top band's icons) and the pictures the screens
standing on the frame share (the title icons of the settings and search
screens, the settings list's row pictures, the back arrow on a black bar, the automatic download's row
states) from simple shapes and writes them next to itself as 8-bit grey PNG
files with alpha. Needs only Debian's python3. The frame compiles them in
as ":/image/<name>".
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(HERE))
import generate  # noqa: E402  (the position strip's pictures)
BLACK, WHITE = 0, 255


class Canvas:
    def __init__(self, width, height, grey=WHITE, alpha=255):
        self.width, self.height = width, height
        self.pixels = [[(grey, alpha)] * width for _ in range(height)]

    def rect(self, x0, y0, x1, y1, grey=BLACK):
        for y in range(max(0, y0), min(self.height, y1 + 1)):
            for x in range(max(0, x0), min(self.width, x1 + 1)):
                self.pixels[y][x] = (grey, 255)

    def frame(self, x0, y0, x1, y1, width=2, grey=BLACK):
        self.rect(x0, y0, x1, y0 + width - 1, grey)
        self.rect(x0, y1 - width + 1, x1, y1, grey)
        self.rect(x0, y0, x0 + width - 1, y1, grey)
        self.rect(x1 - width + 1, y0, x1, y1, grey)

    def disc(self, cx, cy, r, grey=BLACK, inner=-1):
        for y in range(self.height):
            for x in range(self.width):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if d <= r * r and (inner < 0 or d >= inner * inner):
                    self.pixels[y][x] = (grey, 255)

    def polygon(self, points, grey=BLACK):
        """Fills the pixels whose centres lie inside the polygon."""
        n = len(points)
        for y in range(self.height):
            cy = y + 0.5
            for x in range(self.width):
                cx = x + 0.5
                inside = False
                for i in range(n):
                    (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
                    if (y0 > cy) != (y1 > cy) and cx < x0 + (cy - y0) * (x1 - x0) / (y1 - y0):
                        inside = not inside
                if inside:
                    self.pixels[y][x] = (grey, 255)

    def stroke(self, x0, y0, x1, y1, half, grey=BLACK):
        """A straight stroke of width 2 * half between two points."""
        dx, dy = x1 - x0, y1 - y0
        length = (dx * dx + dy * dy) ** 0.5
        nx, ny = -dy / length * half, dx / length * half
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], grey)

    def save(self, name):
        write_png(os.path.join(HERE, name), self.width, self.height, self.pixels)


# The PNG writer of the position strip's pictures (generate.py).
write_png = generate.png


def item_icon(name, pattern):
    c = Canvas(44, 44)
    c.frame(2, 2, 41, 41, 3)
    pattern(c)
    c.save(name)


def book(c):
    c.rect(12, 10, 31, 33)
    c.rect(15, 13, 28, 15, WHITE)


def books(c):
    for x in (10, 19, 28):
        c.rect(x, 10, x + 5, 33)


def note(c):
    c.disc(16, 30, 5)
    c.rect(20, 10, 22, 30)
    c.rect(20, 10, 31, 13)


def photo(c):
    c.frame(9, 11, 34, 32, 2)
    c.disc(17, 18, 3)
    for k in range(10):
        c.rect(12 + k, 30 - k, 12 + k, 30)
        c.rect(31 - k, 30 - k // 2, 31 - k, 30)


def ribbon(c):
    c.rect(14, 8, 29, 34)
    for k in range(7):
        c.rect(18 + k - 0, 34 - k, 25 - k, 34 - k, WHITE)


def star(c):
    c.disc(22, 22, 11)
    c.disc(22, 22, 5, WHITE)


def clock(c):
    c.disc(22, 22, 12, BLACK, 10)
    c.rect(21, 13, 23, 23)
    c.rect(21, 21, 29, 23)


def shop(c):
    c.rect(10, 16, 33, 33)
    c.frame(16, 9, 27, 18, 2)


def paper(c):
    c.frame(10, 9, 33, 34, 2)
    for y in (14, 19, 24, 29):
        c.rect(14, y, 29, y + 1)


def folder(c):
    c.rect(9, 12, 20, 15)
    c.rect(9, 15, 34, 33)


def gear(c):
    c.disc(22, 22, 12)
    c.disc(22, 22, 5, WHITE)
    for x0, y0 in ((20, 7), (20, 33), (7, 20), (33, 20)):
        c.rect(x0, y0, x0 + 4, y0 + 4)


def manual(c):
    c.frame(10, 9, 33, 34, 2)
    c.rect(20, 14, 23, 16)
    c.rect(20, 19, 23, 30)


def house(c):
    for k in range(11):
        c.rect(22 - k, 9 + k, 22 + k, 9 + k)
    c.rect(13, 20, 31, 33)
    c.rect(19, 26, 24, 33, WHITE)


def chart(c):
    for i, h in enumerate((8, 14, 20)):
        c.rect(11 + 8 * i, 33 - h, 16 + 8 * i, 33)


def town(c):
    c.rect(9, 20, 17, 33)
    c.rect(19, 12, 26, 33)
    c.rect(28, 17, 34, 33)


def power(c):
    c.disc(22, 24, 12, BLACK, 9)
    c.rect(18, 8, 26, 14, WHITE)
    c.rect(21, 8, 23, 22)


def restore(c):
    c.disc(22, 22, 12, BLACK, 9)
    c.rect(8, 8, 21, 21, WHITE)
    c.polygon([(7, 17), (19, 17), (13, 9)])
    c.rect(12, 16, 14, 22)


def disk(c):
    c.frame(10, 9, 33, 34, 2)
    c.rect(15, 9, 28, 17)
    c.rect(24, 11, 26, 15, WHITE)
    c.rect(14, 23, 29, 30)


def arrive(c):
    c.polygon([(19, 9), (25, 9), (25, 19), (30, 19), (22, 28), (14, 19), (19, 19)])
    c.rect(10, 31, 33, 34)


def globe(c):
    c.disc(22, 22, 12, BLACK, 10)
    c.rect(10, 21, 33, 22)
    c.rect(21, 10, 22, 33)
    c.disc(22, 22, 6, BLACK, 5)


def update(c):
    c.polygon([(22, 8), (31, 18), (25, 18), (25, 28), (19, 28), (19, 18), (13, 18)])
    c.rect(10, 31, 33, 34)


# The settings item list's row pictures (shown when BOOKSTACK is 1), one a
# row: device, auto power-off, about, factory settings, format, system
# time, automatic download, web settings, download path, system update.
SETTING_ROWS = (gear, power, manual, restore, disk, clock, arrive, globe, folder, update)


def battery(name, level, bottom):
    ground, ink = (BLACK, WHITE) if bottom else (WHITE, BLACK)
    c = Canvas(44, 18, ground)
    c.frame(2, 2, 37, 15, 2, ink)
    c.rect(38, 6, 41, 11, ink)
    for k in range(level):
        c.rect(6 + 6 * k, 6, 9 + 6 * k, 11, ink)
    c.save(name)


def charging(name, bottom):
    ground, ink = (BLACK, WHITE) if bottom else (WHITE, BLACK)
    c = Canvas(44, 18, ground)
    c.frame(2, 2, 37, 15, 2, ink)
    c.rect(38, 6, 41, 11, ink)
    for k in range(8):
        c.rect(12 + 2 * k, 9 - k // 2, 13 + 2 * k, 9 + k // 2, ink)
    c.save(name)


def loading(index):
    c = Canvas(280, 24)
    c.frame(0, 0, 279, 23, 2)
    for k in range(index):
        c.rect(6 + 46 * k, 5, 45 + 46 * k, 18)
    c.save("loading_%d.png" % index)


def band_icons():
    home = Canvas(40, 36, BLACK)
    for k in range(12):
        home.rect(20 - k, 4 + k, 20 + k, 4 + k, WHITE)
    home.rect(10, 16, 30, 32, WHITE)
    home.rect(17, 23, 23, 32, BLACK)
    home.save("home.png")
    sd = Canvas(22, 28, BLACK)
    sd.rect(2, 2, 19, 25, WHITE)
    for k in range(5):
        sd.rect(2, 2 + k, 6 - k, 2 + k, BLACK)
    for x in (8, 11, 14):
        sd.rect(x, 4, x + 1, 8, BLACK)
    sd.save("sd.png")
    music = Canvas(40, 40, BLACK)
    music.disc(14, 29, 6, WHITE)
    music.rect(18, 8, 21, 29, WHITE)
    music.rect(18, 8, 31, 12, WHITE)
    music.save("white_music.png")
    refresh = Canvas(44, 44, BLACK)
    refresh.disc(22, 22, 14, WHITE, 10)
    refresh.rect(30, 6, 40, 16, BLACK)
    refresh.rect(30, 8, 38, 10, WHITE)
    refresh.rect(36, 8, 38, 16, WHITE)
    refresh.save("refresh.png")


def bar_icons():
    """White on the black title bar (44 x 44) like the home icon: the
    settings gear and the search glass."""
    setting = Canvas(44, 44, BLACK)
    setting.disc(22, 22, 12, WHITE)
    for k in range(8):
        # Eight teeth around the wheel, drawn as short thick strokes.
        a = k * math.pi / 4
        setting.stroke(22 + 10 * math.cos(a), 22 + 10 * math.sin(a),
                       22 + 17 * math.cos(a), 22 + 17 * math.sin(a), 3.2, WHITE)
    setting.disc(22, 22, 5, BLACK)
    setting.save("white_setting.png")
    search = Canvas(44, 44, BLACK)
    search.disc(18, 18, 12.4, WHITE, 8.4)
    search.stroke(26, 26, 38, 38, 3.5, WHITE)
    search.save("white_search.png")
    # The back arrow of a black bar (the search screens' title bar after
    # "Back", the bottom bar's return key): the return arrow's bend in
    # white, sized for the 27 x 30 label of the narrowest of them.
    back = Canvas(27, 30, BLACK)
    back.rect(20, 5, 22, 19, WHITE)
    back.rect(8, 17, 22, 19, WHITE)
    back.polygon([(1, 18), (10, 9.5), (10, 26.5)], WHITE)
    back.save("back.png")


def download_states():
    """The automatic download's row pictures (44 x 44, on the white list):
    an arrow into a tray, hollow and grey while the item is being fetched,
    and the tray with a tick once it has arrived."""
    tray = [(6, 26), (10, 26), (10, 34), (34, 34), (34, 26), (38, 26), (38, 38), (6, 38)]
    arrow = [(17, 4), (27, 4), (27, 16), (34, 16), (22, 29), (10, 16), (17, 16)]
    downing = Canvas(44, 44)
    downing.polygon(tray)
    downing.polygon(arrow)
    inner = [(19.5, 6.5), (24.5, 6.5), (24.5, 18.5), (28.5, 18.5), (22, 25.5), (15.5, 18.5), (19.5, 18.5)]
    downing.polygon(inner, 136)
    downing.save("downing.png")
    downok = Canvas(44, 44)
    downok.polygon(tray)
    downok.stroke(11, 15, 19, 23, 2.5)
    downok.stroke(17.5, 23, 33, 6, 2.5)
    downok.save("downok.png")


def main():
    icons = [
        ("newspaper.png", paper), ("books1.png", books), ("button3.png", note),
        ("button4.png", photo), ("button5.png", ribbon), ("1favour.png", star),
        ("1recent.png", clock), ("bookstore.png", shop), ("newspaperstore.png", shop),
        ("1brower.png", folder), ("1settting.png", gear), ("button1.png", manual),
        ("1mylife.png", house), ("1f_e.png", chart), ("1tesmt.png", town),
    ]
    for name, pattern in icons:
        item_icon(name, pattern)
    for row, pattern in enumerate(SETTING_ROWS):
        item_icon("setLog%d.png" % row, pattern)
    for level in range(6):
        suffix = "-empty" if level == 0 else str(level)
        battery("battery%s.png" % suffix, level, False)
        battery("batteryb%s.png" % suffix, level, True)
    charging("batteryb6.png", True)
    for index in range(1, 7):
        loading(index)
    band_icons()
    bar_icons()
    download_states()
    names = sorted(n for n in os.listdir(HERE) if n.endswith(".png"))
    with open(os.path.join(HERE, "frame.qrc"), "w") as qrc:
        qrc.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n    <qresource prefix="/image">\n')
        for n in names:
            qrc.write("        <file>%s</file>\n" % n)
        qrc.write("    </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
