#!/usr/bin/env python3
"""The moment walk's own judgement: given a stand-in difference from the
undisturbed run, the walk reports it and fails.

    test_momentwalk.py QUILLO

Three walks side by side, each of one case of the small scale: one judged
against a stand-in page count of one page for the undisturbed opening (the
book's real count must be reported as the difference), one on a device whose
books database is taken away before the book is opened again after a kill
(the book opens at its first page, not at the page read, and the walk must
say so), and one on a device whose downloaded story is cut to half before
it is judged (the walk must say a partial file is kept). No finding is a
known fault, so each walk must exit 1. Before them, the walk's page
comparison on made pages: a page drawn with a search's hit shaded is the
same page as without it, and a page that differs elsewhere is not.
"""
import importlib.machinery
import importlib.util
import os
import re
import subprocess
import sys
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
WALK = os.path.join(HERE, "momentwalk.py")

CASES = (
    ("count", ["--only", "open-palm", "--event", "menu", "--offset", "0.3",
               "--stand-in-count", "1"],
     re.compile(r"^momentwalk: FINDING open-palm, menu at 0\.3 s: pages counted (\d+) instead "
                r"of 1$", re.M)),
    ("place", ["--only", "close", "--event", "killed", "--offset", "0.1", "--stand-in-forget"],
     re.compile(r"^momentwalk: FINDING close, killed at 0\.1 s: opens at page 1 instead of "
                r"page 3 ", re.M)),
    ("partial", ["--only", "download", "--event", "menu", "--offset", "0.3",
                 "--stand-in-partial"],
     re.compile(r"^momentwalk: FINDING download, menu at 0\.3 s: a partial story is kept on "
                r"the card as a book$", re.M)),
)


def shading_problems():
    """What the comparison of page areas gets wrong on made pages."""
    loader = importlib.machinery.SourceFileLoader("momentwalk", WALK)
    spec = importlib.util.spec_from_loader("momentwalk", loader)
    walk = importlib.util.module_from_spec(spec)
    loader.exec_module(walk)
    width, height = 330, 200

    def page(edit=None):
        rows = [bytearray(b"\xff" * width) for _ in range(height)]
        for y in range(100, 120):  # a line of "letters"
            for x in range(20, 300, 9):
                rows[y][x] = 0
        if edit:
            edit(rows)
        return [bytes(row) for row in rows]

    def shade(rows):
        # The hit's box in the grey, its letters drawn light on it, and the
        # next letter of its word a pixel aside.
        for y in range(96, 122):
            for x in range(100, 140):
                rows[y][x] = walk.SHADE if rows[y][x] == 255 else 255
        for y in range(100, 120):
            rows[y][146], rows[y][147] = 255, 0

    def elsewhere(rows):
        rows[150][200] = 0

    plain, shaded, other = page(), page(shade), page(elsewhere)
    cases = (("the shaded hit's page and the plain one", plain, shaded, True),
             ("the plain page and the shaded hit's", shaded, plain, True),
             ("the shaded hit's page and one that differs outside the hit", shaded,
              page(lambda rows: (shade(rows), elsewhere(rows))), False),
             ("two pages that differ without a shaded hit", plain, other, False))
    return ["%s: %s, not %s" % (name, not same, same)
            for name, first, second, same in cases
            if walk.same_but_shading(first, second) != same]


def main(argv):
    if len(argv) != 1:
        sys.exit(__doc__)
    problems = shading_problems()
    for problem in problems:
        print("test_momentwalk: pages compared: %s" % problem)
    results = {}

    def walk(name, options):
        results[name] = subprocess.run(
            [sys.executable, WALK, "--program", argv[0], "--scale", "ci", "--lanes", "2",
             "--answer-seconds", "2"] + options, stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)

    threads = [threading.Thread(target=walk, args=(name, options)) for name, options, _ in CASES]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    failed = 1 if problems else 0
    for name, _, finding in CASES:
        result = results[name]
        output = result.stdout.decode(errors="replace")
        match = finding.search(output)
        problems = []
        if result.returncode != 1:
            problems.append("the walk exited %d, not 1" % result.returncode)
        if not match:
            problems.append("no finding of the stand-in difference")
        elif name == "count" and int(match.group(1)) < 2:
            problems.append("the count reported is not the book's own")
        if problems:
            failed += 1
            print("test_momentwalk: %s: %s\n%s" % (name, "; ".join(problems), output))
        else:
            print("test_momentwalk: %s: found: %s" % (name, match.group(0)))
    print("%d passed, %d failed" % (len(CASES) + 1 - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
