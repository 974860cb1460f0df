#!/usr/bin/env python3
"""Writes a PDF of many small pages, for the tests of opening long documents.

    make-many-pages.py OUT.pdf [PAGES]    (30000 pages unless given)

Every page has a content stream of its own that prints its number; the pages
hang from a page tree of intermediate nodes of at most 100 kids, as a
writer of long documents lays them out. The file is written by hand (objects,
cross-reference table, trailer), so no PDF library is needed.
"""
import sys

FANOUT = 100


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    out = sys.argv[1]
    pages = int(sys.argv[2]) if len(sys.argv) == 3 else 30000
    if pages < 1:
        sys.exit("make-many-pages.py: at least one page")

    objects = {}  # number -> body bytes
    next_number = [1]

    def reserve():
        number = next_number[0]
        next_number[0] += 1
        return number

    catalog = reserve()
    font = reserve()
    objects[font] = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"

    # Leaves first (their parents are filled in once the tree is built).
    leaves = []
    for index in range(pages):
        page = reserve()
        content = reserve()
        text = b"BT /F1 48 Tf 72 400 Td (Page %d) Tj ET" % (index + 1)
        objects[content] = b"<< /Length %d >>\nstream\n%s\nendstream" % (len(text), text)
        leaves.append((page, content, 1))

    # Groups of FANOUT nodes under a new node, level by level, up to one root.
    level = leaves
    parents = {}
    while len(level) > 1 or level is leaves:
        upper = []
        for start in range(0, len(level), FANOUT):
            group = level[start:start + FANOUT]
            node = reserve()
            count = sum(item[2] for item in group)
            for item in group:
                parents[item[0]] = node
            upper.append((node, group, count))
        for node, group, count in upper:
            kids = b" ".join(b"%d 0 R" % item[0] for item in group)
            objects[node] = (b"<< /Type /Pages /Kids [%s] /Count %d" % (kids, count))
        level = upper
    root = level[0][0]
    for number, body in list(objects.items()):
        if body.startswith(b"<< /Type /Pages"):
            parent = parents.get(number)
            objects[number] = body + (b" /Parent %d 0 R >>" % parent if parent else b" >>")
    for page, content, _count in leaves:
        objects[page] = (b"<< /Type /Page /Parent %d 0 R /MediaBox [0 0 612 792] "
                         b"/Resources << /Font << /F1 %d 0 R >> >> /Contents %d 0 R >>"
                         % (parents[page], font, content))
    objects[catalog] = b"<< /Type /Catalog /Pages %d 0 R >>" % root

    with open(out, "wb") as output:
        output.write(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
        offsets = {}
        for number in range(1, next_number[0]):
            offsets[number] = output.tell()
            output.write(b"%d 0 obj\n%s\nendobj\n" % (number, objects[number]))
        xref = output.tell()
        output.write(b"xref\n0 %d\n0000000000 65535 f \n" % next_number[0])
        for number in range(1, next_number[0]):
            output.write(b"%010d 00000 n \n" % offsets[number])
        output.write(b"trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n"
                     % (next_number[0], catalog, xref))


if __name__ == "__main__":
    main()
