#!/usr/bin/env python3
"""settings-rows.py FRAMES ROWS: the newest frame is a settings list whose
rows 1 to ROWS each show a title and the arrow at their right end, and
whose rows below are blank: no title, no arrow and no row picture. Row r's
title band is x 65 to 474 (a row picture pushes it to 80), y 76 + 67 (r - 1),
36 rows high; its arrow x 566 to 599 and its picture x 20 to 63, both 44
rows high from there (the picture 6 lower). Ink is darker than half grey.
Tries for 10 seconds (the panel logs an update before its frame is
written). Exit 0 when the list is so, 1 naming each row that is not."""
import os
import runpy
import subprocess
import sys
import time


def ink(width, data, left, top, right, bottom):
    return sum(1 for y in range(top, bottom) for x in range(left, right)
               if data[y * width + x] < 128)


def faults(width, data, rows):
    found = []
    for row in range(1, 11):
        top = 76 + 67 * (row - 1)
        title = ink(width, data, 65, top, 475, top + 36)
        arrow = ink(width, data, 566, top, 600, top + 44)
        picture = ink(width, data, 20, top + 6, 64, top + 50)
        if row <= rows and (title == 0 or arrow == 0):
            found.append("row %d: title %d, arrow %d dark pixels" % (row, title, arrow))
        elif row > rows and title + arrow + picture > 0:
            found.append("row %d should be blank: title %d, arrow %d, picture %d dark pixels"
                         % (row, title, arrow, picture))
    return found


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    page_lines = runpy.run_path(
        os.path.join(os.path.dirname(os.path.abspath(__file__)), "page-lines.py"))
    frames, rows = sys.argv[1], int(sys.argv[2])
    end = time.time() + 10
    while True:
        frame = os.path.join(frames, sorted(os.listdir(frames))[-1])
        try:
            width, _, data = page_lines["greys"](frame, "600x800")
        except subprocess.CalledProcessError:
            if time.time() >= end:
                raise
            time.sleep(0.1)
            continue
        found = faults(width, data, rows)
        if not found:
            return 0
        if time.time() >= end:
            print("settings-rows: %s: %s" % (frame, "; ".join(found)), file=sys.stderr)
            return 1
        time.sleep(0.1)


if __name__ == "__main__":
    sys.exit(main())
