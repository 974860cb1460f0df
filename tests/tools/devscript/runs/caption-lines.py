#!/usr/bin/env python3
"""caption-lines.py FRAMES X,Y WxH TALL...: the area of the newest panel
frame (a list row's text column, between its rules) holds one line of text
for each TALL given, top to bottom, each at least TALL rows high, and its
first and last rows hold no ink: no line is cut at the row's edges or at
its caption's, and none runs into the next. A line is a band of rows that
hold ink darker than half grey. Tries for 10 seconds (the panel logs an
update before its frame is written). Exit 0 when it does, 1 saying what
the area holds."""
import os
import runpy
import subprocess
import sys
import time


def main():
    if len(sys.argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    page_lines = runpy.run_path(
        os.path.join(os.path.dirname(os.path.abspath(__file__)), "page-lines.py"))
    frames, at, size = sys.argv[1], sys.argv[2], sys.argv[3]
    tall = [int(value) for value in sys.argv[4:]]
    x, y = (int(value) for value in at.split(","))
    end = time.time() + 10
    while True:
        frame = os.path.join(frames, sorted(os.listdir(frames))[-1])
        try:
            width, height, data = page_lines["greys"](frame, "%s+%d+%d" % (size, x, y))
        except subprocess.CalledProcessError:
            # The newest frame is still being written: read it again.
            if time.time() >= end:
                raise
            time.sleep(0.1)
            continue
        found = page_lines["lines"](width, height, data)
        edges = min(data[:width]) < 128 or min(data[(height - 1) * width:]) < 128
        heights = [line[0] for line in found]
        if (not edges and len(heights) == len(tall)
                and all(h >= want for h, want in zip(heights, tall))):
            return 0
        if time.time() >= end:
            print("caption-lines: %s at %s holds lines %s rows high%s (want %s)"
                  % (frame, at, heights, ", ink at its edge" if edges else "", tall),
                  file=sys.stderr)
            return 1
        time.sleep(0.1)


if __name__ == "__main__":
    sys.exit(main())
