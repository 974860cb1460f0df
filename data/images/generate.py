#!/usr/bin/env python3
"""Draws the position strip's images and writes them as PNG files.

add-bookmark.png: the bookmark ribbon shown in the page's top-left corner
(36 x 36). battery6.png: the full battery, shown while the reader is
charging over USB (18 x 12). Both are grey with an alpha channel, drawn
here from simple shapes so that the build needs nothing but this script.
The message dialogs' and the input method's pictures come from
dialog_pictures.py. Run it with Debian's python3 from anywhere; it writes
next to itself.
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def png(path, width, height, pixels):
    """pixels: rows of (grey, alpha) pairs."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # no filter
        for grey, alpha in row:
            raw += bytes((grey, alpha))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 4, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        out.write(chunk(b"IEND", b""))


def bookmark():
    size = 36
    left, right, top, bottom = 10, 25, 2, 33
    notch = 7  # depth of the V cut into the ribbon's lower end
    middle = (left + right) / 2.0
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            inside = left <= x <= right and top <= y <= bottom
            if inside and y > bottom - notch:
                # Above the V: the cut rises towards the ribbon's middle.
                depth = bottom - y
                inside = abs(x - middle) >= (notch - depth) * (right - left) / (2.0 * notch)
            edge = inside and (x in (left, right) or y == top)
            row.append((0, 255) if edge else ((64, 255) if inside else (255, 0)))
        rows.append(row)
    return size, size, rows


def battery():
    width, height = 18, 12
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            body = x <= 15 and (x in (0, 15) or y in (0, height - 1))
            cap = 16 <= x <= 17 and 3 <= y <= height - 4
            charge = 2 <= x <= 13 and 2 <= y <= height - 3
            row.append((0, 255) if body or cap or charge else (255, 0))
        rows.append(row)
    return width, height, rows


def main():
    for name, draw in (("add-bookmark.png", bookmark), ("battery6.png", battery)):
        width, height, rows = draw()
        png(os.path.join(HERE, name), width, height, rows)
    # The dialogs' pictures carry words: they need a font renderer.
    import dialog_pictures

    dialog_pictures.main()


if __name__ == "__main__":
    main()
