#!/usr/bin/env python3
"""line-ends.py PAGE.png LINE RIGHT: the LINE-th text line of the page (as
page-lines.py finds them) ends, its last inked column, left of column
RIGHT: a wrapped heading's first line keeps its words together, not spread
to the page's right margin. The area above row 730 is read, as
page-alike.sh reads it. Exit 0 when it does, 1 saying where it ends."""
import importlib.util
import os
import sys


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    spec = importlib.util.spec_from_file_location(
        "page_lines", os.path.join(os.path.dirname(os.path.abspath(__file__)), "page-lines.py"))
    page_lines = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(page_lines)
    found = page_lines.lines(*page_lines.greys(sys.argv[1], "580x730"))
    line, right = int(sys.argv[2]), int(sys.argv[3])
    if len(found) < line:
        print("line-ends: %s has %d lines" % (sys.argv[1], len(found)), file=sys.stderr)
        return 1
    height, left, last, ink = found[line - 1]
    if last >= right:
        print("line-ends: line %d of %s runs from column %d to %d, not left of %d"
              % (line, sys.argv[1], left, last, right), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
