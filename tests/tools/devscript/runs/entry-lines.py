#!/usr/bin/env python3
"""entry-lines.py PICTURE COUNT RIGHT [STEP]: the picture (an area of the
panel) holds COUNT lines of text, one an entry of a contents page, none
reaching past column RIGHT: an entry stands on its own line, set at its
width, not run together with the next into one paragraph nor stretched
across the page. With STEP, the area is a list of rows STEP rows high from
its top, and line n begins in row n. A line is a band of rows holding ink
(darker than half grey); a row inked across nine tenths of the width is a
row's separator, not text. Exit 0 when it holds, 1 naming what differs."""
import subprocess
import sys


def main():
    if len(sys.argv) not in (4, 5):
        print(__doc__, file=sys.stderr)
        return 2
    path, count, right = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    step = int(sys.argv[4]) if len(sys.argv) == 5 else 0
    raw = subprocess.run(["convert", path, "-colorspace", "Gray", "-depth", "8", "pgm:-"],
                         check=True, stdout=subprocess.PIPE).stdout
    fields = raw.split(None, 4)
    width, height = int(fields[1]), int(fields[2])
    data = raw[len(raw) - width * height:]
    rows = []
    for y in range(height):
        ink = [x for x in range(width) if data[y * width + x] < 128]
        rows.append(ink if len(ink) < width * 9 // 10 else [])
    lines = []
    y = 0
    while y < height:
        if not rows[y]:
            y += 1
            continue
        top, last = y, 0
        while y < height and rows[y]:
            last = max(last, rows[y][-1])
            y += 1
        lines.append((top, y - top, last))
    if len(lines) != count:
        print("entry-lines: %s has %d lines (top, height, right): %s, not %d"
              % (path, len(lines), lines, count), file=sys.stderr)
        return 1
    for n, (top, rows_high, last) in enumerate(lines):
        if step and top // step != n:
            print("entry-lines: %s: line %d begins at row %d, in the list's row %d"
                  % (path, n + 1, top, top // step + 1), file=sys.stderr)
            return 1
        if last > right:
            print("entry-lines: %s: the line at row %d reaches column %d, past %d"
                  % (path, top, last, right), file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
