#!/usr/bin/python3
# make-picture-geometry-books.py DIR: books whose pictures cost their
# geometry, not their elements: a few elements of many points, segments,
# dashes or uses, written into DIR with DIR/books listing "NAME BOOK
# WIDTH HEIGHT" a line (BOOK the file kxtool pages opens, WIDTH:HEIGHT the
# proportions of the picture's box):
#   polygon-dash-100k.epub  one <polygon> of 100,000 points with a dash
#       pattern (the ePub some 11 KB)
#   polygon-dash-10k.epub   the same of 10,000 points
#   polyline-20k.epub       one stroked <polyline> of 20,000 points
#   path-150k.epub          one <path> of 150,000 segments
#   use-7000x100.epub       a <g> of 7,000 rectangles drawn by 100 <use>
#   circles-7900.epub       7,900 wide dashed circles
#   normal.epub             an ordinary drawing: a black square of 200 x
#       200 at (100, 100) on a white 400 x 400 page, drawn in a page
#       whose pixels are known
# and paths-1m.pdf, one page of 1,000,000 stroked paths. With --card DIR it
# writes the scripted run's books instead: DIR/aa-polygon.epub (the
# 100,000 points), DIR/ab-polyline.epub (4,000 points), DIR/ac-paths.pdf
# (90,000 paths) and DIR/ad-pair.epub, whose first page shows two
# polylines of 4,000 points in boxes of 300 x 300, one above the other:
# seconds of drawing or rendering each, within the steps a picture or a
# page may take, so that a key pressed while they are drawn has a drawing
# to stop:
#   make-picture-geometry-books.py --card \
#       tests/tools/devscript/variants/picturegeometry/card/Books
import importlib.util
import os
import sys
import zlib

here = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location(
    "picture_work", os.path.join(here, "make-picture-work-books.py"))
work = importlib.util.module_from_spec(spec)
spec.loader.exec_module(work)


def zigzag(count):
    """count points crossing a 600 x 800 picture from side to side."""
    return b" ".join(b"%d,%d" % (0 if i % 2 == 0 else 600, (i * 7) % 800)
                     for i in range(count))


def polygon_dash(count):
    return work.svg(600, 800, b'<polygon points="%s" fill="none" stroke="black" '
                    b'stroke-width="2" stroke-dasharray="1 1"/>' % zigzag(count))


def polyline(count):
    return work.svg(600, 800, b'<polyline points="%s" fill="none" stroke="black" '
                    b'stroke-width="9"/>' % zigzag(count))


def small_polyline(count, step):
    """count points crossing a 300 x 300 picture, step apart downwards."""
    points = b" ".join(b"%d,%d" % (0 if i % 2 == 0 else 300, (i * step) % 300)
                       for i in range(count))
    return work.svg(300, 300, b'<polyline points="%s" fill="none" stroke="black" '
                    b'stroke-width="9"/>' % points)


def path(count):
    segments = b"".join(b"L%d %d" % (0 if i % 2 == 0 else 600, (i * 7) % 800)
                        for i in range(count))
    return work.svg(600, 800, b'<path d="M0 0%s" fill="black" stroke="black" '
                    b'stroke-width="5"/>' % segments)


def uses(rects, count):
    group = b"".join(b'<rect x="%d" y="%d" width="500" height="700"/>' % (i % 100, i % 100)
                     for i in range(rects))
    return work.svg(600, 800, b'<defs><g id="g">%s</g></defs>' % group +
                    b"".join(b'<use href="#g" xlink:href="#g" x="%d"/>' % (i % 10)
                             for i in range(count)))


def circles(count):
    return work.svg(600, 800, b"".join(
        b'<circle cx="300" cy="400" r="%d" fill="none" stroke="black" stroke-width="200" '
        b'stroke-dasharray="0.5 0.5"/>' % (100 + i % 300) for i in range(count)))


def normal():
    return (b'<?xml version="1.0" encoding="utf-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" '
            b'width="400" height="400" viewBox="0 0 400 400"><rect width="400" height="400" '
            b'fill="white"/><rect x="100" y="100" width="200" height="200" fill="black"/>'
            b'</svg>\n')


def pdf(path, paths):
    """One page of 612 x 792 whose content stroke paths short lines."""
    # Ten paths over and over: the content packs to a few kilobytes.
    ten = b"".join(b"%d %d m %d %d l S\n" % (i * 50, i * 70, i * 50 + 300, i * 70 + 5)
                   for i in range(10))
    content = b"1 w\n" + ten * (paths // 10)
    packed = zlib.compress(content, 9)
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>",
        b"<< /Length %d /Filter /FlateDecode >>\nstream\n" % len(packed) + packed +
        b"\nendstream",
    ]
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (
        len(objects) + 1, xref)
    with open(path, "wb") as file:
        file.write(out)


def picture_book(path, data):
    work.epub(path, [work.chapter(["pic.svg"])], {"pic.svg": data})


def write_books(folder):
    books = [
        ("polygon-dash-100k", polygon_dash(100000), 600, 800),
        ("polygon-dash-10k", polygon_dash(10000), 600, 800),
        ("polyline-20k", polyline(20000), 600, 800),
        ("path-150k", path(150000), 600, 800),
        ("use-7000x100", uses(7000, 100), 600, 800),
        ("circles-7900", circles(7900), 600, 800),
        ("normal", normal(), 400, 400),
    ]
    with open(os.path.join(folder, "books"), "w") as listing:
        for name, data, width, height in books:
            picture_book(os.path.join(folder, name + ".epub"), data)
            listing.write("%s %s.epub %d %d\n" % (name, name, width, height))
    pdf(os.path.join(folder, "paths-1m.pdf"), 1000000)


def write_card(folder):
    os.makedirs(folder, exist_ok=True)
    picture_book(os.path.join(folder, "aa-polygon.epub"), polygon_dash(100000))
    picture_book(os.path.join(folder, "ab-polyline.epub"), polyline(4000))
    pdf(os.path.join(folder, "ac-paths.pdf"), 90000)
    work.epub(os.path.join(folder, "ad-pair.epub"), [work.chapter(["a.svg", "b.svg"])],
              {"a.svg": small_polyline(4000, 7), "b.svg": small_polyline(4000, 11)})


if __name__ == "__main__":
    if sys.argv[1] == "--card":
        write_card(sys.argv[2])
    else:
        write_books(sys.argv[1])
