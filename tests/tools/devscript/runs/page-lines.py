#!/usr/bin/env python3
"""page-lines.py A.png B.png [WxH]: whether two pages break their text into
the same lines. Each page (its top-left area, 580 x 774 unless given: the
text above the reading window's position strip) is made black and white;
its lines are the bands of rows that hold ink, and a line's profile is its
height, the width from its first to its last inked column and how many
columns hold ink (not where it stands: the device centres a picture alone on
its page). Two pages match when they have as many lines and every pair of
lines agrees within a pixel or two (the device's panel has 16 greys, a
tool's picture 256). Exit 0 when they
match, 1 naming the first line that differs, with both profiles."""
import subprocess
import sys


def greys(path, size):
    """The area as (width, height, one grey byte a pixel, row by row)."""
    raw = subprocess.run(["convert", path, "-crop", size + "+0+0", "+repage", "-colorspace",
                          "Gray", "-depth", "8", "pgm:-"], check=True,
                         stdout=subprocess.PIPE).stdout
    # A binary PGM: "P5", width, height, maximum, one whitespace, then the
    # bytes, which end the output.
    fields = raw.split(None, 4)
    width, height = int(fields[1]), int(fields[2])
    return width, height, raw[len(raw) - width * height:]


def lines(width, height, data):
    """(rows, left ink column, right ink column, ink columns) a line; ink is
    darker than half grey."""
    found = []
    inked = [min(data[y * width:(y + 1) * width]) < 128 for y in range(height)]
    y = 0
    while y < height:
        if not inked[y]:
            y += 1
            continue
        top = y
        while y < height and inked[y]:
            y += 1
        band = data[top * width:y * width]
        ink = [x for x in range(width) if min(band[x::width]) < 128]
        found.append((y - top, ink[0], ink[-1], len(ink)))
    return found


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    size = sys.argv[3] if len(sys.argv) == 4 else "580x774"
    a = lines(*greys(sys.argv[1], size))
    b = lines(*greys(sys.argv[2], size))
    for n in range(max(len(a), len(b))):
        if n >= len(a) or n >= len(b):
            print("page-lines: %s has %d lines, %s %d" % (sys.argv[1], len(a), sys.argv[2], len(b)),
                  file=sys.stderr)
            return 1
        (ha, la, ra, ia), (hb, lb, rb, ib) = a[n], b[n]
        if abs(ha - hb) > 2 or abs((ra - la) - (rb - lb)) > 3 or abs(ia - ib) > 4 + ia // 50:
            print("page-lines: line %d differs: %s %s, %s %s" % (n + 1, sys.argv[1], a[n],
                                                                 sys.argv[2], b[n]),
                  file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
