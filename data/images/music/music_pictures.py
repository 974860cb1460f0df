#!/usr/bin/env python3
"""Draws the music player's pictures from simple shapes and writes them next
to itself as 8-bit grey PNG files with alpha, with their resource list
music.qrc. Needs only Debian's python3. The player and the playlist compile
them in as ":/image/<name>".

Every picture is black ink (two greys in the cover) on a transparent
ground, each pixel fully inked or fully clear, so that it stands on the
panel exactly as drawn:

- the player's key column (pictures at the right end of its 150 x 67 rows,
  32 x 32 with 3-pixel strokes, as the return key's arrow): volumeup.png,
  volumedown.png, mute.png (a speaker with a plus, a minus, a cross),
  loop.png, random.png, repeatonce.png (the play modes: a closed loop of
  arrows, two crossing arrows, the loop round a "1"), playonce.png (an
  arrow running into a bar), musicplayer.png (beside "Play": the play
  triangle), paly.png (beside "Pause": two bars), stop.png (a square);
- the player's track lines, 30 x 30: volume.png (a speaker sounding),
  volumemute.png (the speaker struck through), artist.png (a singer's head
  and shoulders), albumname.png (a record), music.png (a note);
- musicback.png: the player's cover panel, 400 x 300, a record on a sleeve;
- play.png: the playlist's mark of the playing song, 22 x 22, a white play
  triangle in a black disc, in the key mark's cell.
Usage: music_pictures.py [OUT_DIR] (default: this folder).
"""

import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
BLACK, DARK, LIGHT, WHITE = 0x00, 0x55, 0xAA, 0xFF
CLEAR = None


class Canvas:
    """A picture painted by shapes: each shape is a test of a pixel's
    centre, so the edges are hard (the panel shows no half-inked pixel)."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[CLEAR] * width for _ in range(height)]

    def paint(self, inside, grey=BLACK):
        for y in range(self.height):
            for x in range(self.width):
                if inside(x + 0.5, y + 0.5):
                    self.pixels[y][x] = grey

    def rect(self, x0, y0, x1, y1, grey=BLACK):
        """The pixels x0..x1, y0..y1, both ends included."""
        self.paint(lambda x, y: x0 <= x < x1 + 1 and y0 <= y < y1 + 1, grey)

    def disc(self, cx, cy, r, grey=BLACK, inner=0.0):
        self.paint(lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r, grey)

    def polygon(self, points, grey=BLACK):
        def inside(x, y):
            hit = False
            j = len(points) - 1
            for i, (xi, yi) in enumerate(points):
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    hit = not hit
                j = i
            return hit
        self.paint(inside, grey)

    def line(self, x0, y0, x1, y1, width=3, grey=BLACK):
        """A stroke of the given width between two points, square ends."""
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        ux, uy = dx / length, dy / length
        half = width / 2.0

        def inside(x, y):
            along = (x - x0) * ux + (y - y0) * uy
            across = -(x - x0) * uy + (y - y0) * ux
            return -half <= along <= length + half and abs(across) <= half
        self.paint(inside, grey)

    def arc(self, cx, cy, r, start, end, width=3, grey=BLACK):
        """A ring of the given stroke width from angle start to end (degrees,
        counter-clockwise from three o'clock, y pointing down the picture)."""
        half = width / 2.0

        def inside(x, y):
            d = math.hypot(x - cx, y - cy)
            if abs(d - r) > half:
                return False
            a = math.degrees(math.atan2(cy - y, x - cx)) % 360
            return (a - start) % 360 <= (end - start) % 360
        self.paint(inside, grey)

    def save(self, folder, name):
        raw = bytearray()
        for row in self.pixels:
            raw.append(0)
            for grey in row:
                raw += bytes((WHITE, 0) if grey is CLEAR else (grey, 255))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 4, 0, 0, 0)
        with open(os.path.join(folder, name), "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", header))
            out.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
            out.write(chunk(b"IEND", b""))


# The key column's pictures, 32 x 32.

def speaker(c, left, top, size):
    """A speaker facing right whose box starts at (left, top), size high."""
    box = size * 3 // 10
    c.rect(left, top + box, left + box - 1, top + size - 1 - box)
    c.polygon([(left + box - 0.5, top + box), (left + size * 0.55, top),
               (left + size * 0.55, top + size), (left + box - 0.5, top + size - box)])


def volume_up(c):
    speaker(c, 1, 6, 20)
    c.rect(21, 14, 31, 16)
    c.rect(25, 10, 27, 20)


def volume_down(c):
    speaker(c, 1, 6, 20)
    c.rect(21, 14, 31, 16)


def mute(c):
    speaker(c, 1, 6, 20)
    c.line(21, 10, 30, 20)
    c.line(30, 10, 21, 20)


def arrow_head(c, tip_x, tip_y, direction, size=6):
    """A filled head pointing right (1) or left (-1), its tip at (tip_x, tip_y)."""
    back = tip_x - direction * size
    c.polygon([(tip_x, tip_y), (back, tip_y - size), (back, tip_y + size)])


def loop_arrows(c):
    """Two rounded bends: along the top to the right, back along the bottom
    to the left, each ending in a head."""
    c.arc(9, 16, 7, 90, 270)
    c.arc(23, 16, 7, 270, 90)
    c.rect(9, 8, 20, 10)
    c.rect(12, 22, 23, 24)
    arrow_head(c, 24, 9, 1, 5)
    arrow_head(c, 8, 23, -1, 5)


def loop(c):
    loop_arrows(c)


def repeat_once(c):
    loop_arrows(c)
    c.rect(15, 12, 17, 20)
    c.rect(13, 12, 15, 14)


def random(c):
    """Two paths that cross, each ending in a head at the right."""
    c.rect(1, 7, 7, 9)
    c.line(8, 8, 20, 24)
    c.rect(21, 23, 25, 25)
    arrow_head(c, 31, 24, 1, 5)
    c.rect(1, 23, 7, 25)
    c.line(8, 24, 20, 8)
    c.rect(21, 7, 25, 9)
    arrow_head(c, 31, 8, 1, 5)


def play_once(c):
    c.rect(2, 15, 20, 17)
    arrow_head(c, 27, 16, 1, 8)
    c.rect(28, 6, 30, 26)


def play_button(c):
    c.polygon([(7, 4), (28, 16), (7, 28)])


def pause_button(c):
    c.rect(7, 5, 13, 27)
    c.rect(19, 5, 25, 27)


def stop(c):
    c.rect(6, 6, 25, 25)


# The track lines' pictures, 30 x 30.

def volume(c):
    speaker(c, 1, 5, 20)
    c.arc(12, 15, 7, -50, 50, 2)
    c.arc(12, 15, 12, -50, 50, 2)


def volume_muted(c):
    speaker(c, 1, 5, 20)
    c.line(19, 9, 28, 21)
    c.line(28, 9, 19, 21)


def artist(c):
    c.disc(15, 9, 6)
    c.paint(lambda x, y: 17 <= y < 29 and (x - 15) ** 2 / 121.0 + (y - 29) ** 2 / 144.0 <= 1)


def album(c):
    c.disc(15, 15, 13.5)
    c.disc(15, 15, 10.5, CLEAR, 9.5)
    c.disc(15, 15, 6.5, CLEAR, 5.5)
    c.disc(15, 15, 4.5, WHITE)
    c.disc(15, 15, 1.5)


def note(c):
    c.paint(lambda x, y: ((x - 9) / 6.0) ** 2 + ((y - 23) / 4.5) ** 2 <= 1)
    c.rect(13, 4, 15, 22)
    c.polygon([(15, 4), (25, 9), (25, 14), (15, 9)])


# The cover panel, 400 x 300.

def cover(c):
    c.rect(0, 0, 399, 299, WHITE)
    for k in range(3):  # a frame of three lines, the outer one black
        grey = BLACK if k == 0 else LIGHT
        c.rect(k * 4, k * 4, 399 - k * 4, k * 4 + 1, grey)
        c.rect(k * 4, 298 - k * 4, 399 - k * 4, 299 - k * 4, grey)
        c.rect(k * 4, k * 4, k * 4 + 1, 299 - k * 4, grey)
        c.rect(398 - k * 4, k * 4, 399 - k * 4, 299 - k * 4, grey)
    # The record, half out of its sleeve.
    c.disc(236, 150, 112, BLACK)
    for r in range(40, 108, 9):
        c.disc(236, 150, r + 1, DARK, r)
    c.disc(236, 150, 34, LIGHT)
    c.disc(236, 150, 5, WHITE)
    c.rect(48, 38, 213, 261, DARK)
    c.rect(56, 46, 205, 253, LIGHT)
    # A note on the sleeve.
    c.paint(lambda x, y: ((x - 112) / 22.0) ** 2 + ((y - 200) / 16.0) ** 2 <= 1, BLACK)
    c.rect(127, 90, 134, 196, BLACK)
    c.polygon([(134, 90), (170, 110), (170, 130), (134, 110)], BLACK)


# The playlist's play mark, 22 x 22.

def play_mark(c):
    c.disc(11, 11, 11)
    c.polygon([(7.5, 5), (17.5, 11), (7.5, 17)], WHITE)


PICTURES = [
    ("volumeup.png", 32, 32, volume_up),
    ("volumedown.png", 32, 32, volume_down),
    ("mute.png", 32, 32, mute),
    ("loop.png", 32, 32, loop),
    ("random.png", 32, 32, random),
    ("repeatonce.png", 32, 32, repeat_once),
    ("playonce.png", 32, 32, play_once),
    ("musicplayer.png", 32, 32, play_button),
    ("paly.png", 32, 32, pause_button),
    ("stop.png", 32, 32, stop),
    ("volume.png", 30, 30, volume),
    ("volumemute.png", 30, 30, volume_muted),
    ("artist.png", 30, 30, artist),
    ("albumname.png", 30, 30, album),
    ("music.png", 30, 30, note),
    ("musicback.png", 400, 300, cover),
    ("play.png", 22, 22, play_mark),
]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else HERE
    os.makedirs(folder, exist_ok=True)
    for name, width, height, draw in PICTURES:
        c = Canvas(width, height)
        draw(c)
        c.save(folder, name)
    with open(os.path.join(folder, "music.qrc"), "w") as qrc:
        qrc.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n    <qresource prefix="/image">\n')
        for name in sorted(p[0] for p in PICTURES):
            qrc.write("        <file>%s</file>\n" % name)
        qrc.write("    </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
