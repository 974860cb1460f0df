#!/usr/bin/env python3
"""Draws the store window's key pictures and writes them as PNG files.

One table row a picture: its file name, its size (the window's label for it
has the same size) and the shapes it is drawn from. The pictures show which
key acts: up and down move the focus frame, done opens the framed box,
fresh reloads the page, zoomin and zoomout change the size of a package
page's long text. The store's return picture is the input method's
":/image/return.png" (data/images). All are grey with an alpha channel,
black shapes on a white rounded square. Run it with Debian's python3 from
anywhere; it writes next to itself, with store.qrc.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The PNG writer of the engine's pictures.
sys.path.insert(0, os.path.join(HERE, "..", "images"))
from generate import png  # noqa: E402


# Shapes in the unit square (0..1 on both axes, y downwards); each answers
# whether a point is black.
def triangle(a, b, c):
    def inside(x, y):
        def side(p, q):
            return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
        s1, s2, s3 = side(a, b), side(b, c), side(c, a)
        return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)
    return inside


def bar(x0, y0, x1, y1, width):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2
    return inside


def ring(cx, cy, radius, width, gap_from=None, gap_to=None):
    def inside(x, y):
        if abs(math.hypot(x - cx, y - cy) - radius) > width / 2:
            return False
        if gap_from is None:
            return True
        angle = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return not (gap_from <= angle <= gap_to)
    return inside


LENS = [ring(0.42, 0.42, 0.2, 0.08), bar(0.57, 0.57, 0.8, 0.8, 0.1)]
PICTURES = [
    ("up.png", 40, [triangle((0.5, 0.22), (0.2, 0.72), (0.8, 0.72))]),
    ("down.png", 40, [triangle((0.5, 0.78), (0.2, 0.28), (0.8, 0.28))]),
    ("done1.png", 40, [bar(0.22, 0.52, 0.42, 0.72, 0.1), bar(0.42, 0.72, 0.8, 0.3, 0.1)]),
    ("fresh.png", 44, [ring(0.5, 0.5, 0.28, 0.09, 300, 350),
                       triangle((0.78, 0.5), (0.66, 0.3), (0.9, 0.3))]),
    ("zoomin.png", 40, LENS + [bar(0.32, 0.42, 0.52, 0.42, 0.06), bar(0.42, 0.32, 0.42, 0.52, 0.06)]),
    ("zoomout.png", 40, LENS + [bar(0.32, 0.42, 0.52, 0.42, 0.06)]),
]


def draw(size, shapes):
    rows = []
    corner = size * 0.18
    for py in range(size):
        row = []
        for px in range(size):
            x, y = (px + 0.5) / size, (py + 0.5) / size
            # The white rounded square behind the shapes.
            cx = min(max(px + 0.5, corner), size - corner)
            cy = min(max(py + 0.5, corner), size - corner)
            if math.hypot(px + 0.5 - cx, py + 0.5 - cy) > corner:
                row.append((255, 0))
            elif any(shape(x, y) for shape in shapes):
                row.append((0, 255))
            else:
                row.append((255, 255))
        rows.append(row)
    return rows


def main():
    for name, size, shapes in PICTURES:
        png(os.path.join(HERE, name), size, size, draw(size, shapes))
    with open(os.path.join(HERE, "store.qrc"), "w") as qrc:
        qrc.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n    <qresource prefix="/image">\n')
        for name, _, _ in PICTURES:
            qrc.write("        <file>%s</file>\n" % name)
        qrc.write("    </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
