#!/usr/bin/env python3
"""ink-centred.py FRAMES --margins FILE | FRAMES FILE: with --margins, writes
to FILE the first and last inked columns of the newest panel frame's page
(its top-left 580 x 770, above the reading strip), a page of justified text
whose lines run from margin to margin; without, the ink of the newest
frame's page (a picture alone) stands centred between those margins, its
room on the left and on the right alike within 3 pixels. Ink is darker than
half grey. The margins' page must be such a page, its ink wider than half
the page: margins read from a picture alone would make any picture centred.
Tries for 10 seconds (a repaint may follow the update waited for). Exit 0
when it does, 1 saying where the ink stands."""
import os
import runpy
import sys
import time


def ink_columns(page_lines, frame):
    width, height, data = page_lines["greys"](frame, "580x770")
    columns = [x for x in range(width) if min(data[x::width]) < 128]
    return (columns[0], columns[-1]) if columns else None


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    page_lines = runpy.run_path(
        os.path.join(os.path.dirname(os.path.abspath(__file__)), "page-lines.py"))
    frames = sys.argv[1]
    newest = lambda: os.path.join(frames, sorted(os.listdir(frames))[-1])
    if sys.argv[2] == "--margins":
        time.sleep(1)
        found = ink_columns(page_lines, newest())
        if found is None:
            print("ink-centred: %s holds no ink" % newest(), file=sys.stderr)
            return 1
        if found[1] - found[0] < 290:
            print("ink-centred: %s is no page of text: ink at columns %s"
                  % (newest(), found), file=sys.stderr)
            return 1
        with open(sys.argv[3], "w") as out:
            out.write("%d %d\n" % found)
        return 0
    with open(sys.argv[2]) as margins:
        left, right = (int(value) for value in margins.read().split())
    end = time.time() + 10
    while True:
        frame = newest()
        found = ink_columns(page_lines, frame)
        if found is not None and abs((found[0] - left) - (right - found[1])) <= 3:
            return 0
        if time.time() >= end:
            print("ink-centred: %s has ink at columns %s, margins at %d and %d"
                  % (frame, found, left, right), file=sys.stderr)
            return 1
        time.sleep(0.1)


if __name__ == "__main__":
    sys.exit(main())
