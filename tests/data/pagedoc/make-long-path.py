#!/usr/bin/env python3
"""Writes a PDF of one page whose content is one path of many segments,
for the tests of a page's memory: a few hundred kilobytes of deflated
content that a reader must not hold whole as a path.

    make-long-path.py OUT.pdf SEGMENTS

The page prints "Path" and then strokes one zigzag of SEGMENTS lines. The
content stream is deflated as PDF writers do (/FlateDecode); the file is
written by hand (objects, cross-reference table, trailer).
"""
import sys
import zlib


def content(segments):
    stream = zlib.compressobj(9)
    out = [stream.compress(b"BT /F1 48 Tf 72 700 Td (Path) Tj ET\n0.1 w 72 72 m\n")]
    unit = b"1 1 l 2 0 l\n"
    block = unit * 65536
    left = segments // 2
    while left > 0:
        take = min(left, 65536)
        out.append(stream.compress(block if take == 65536 else unit * take))
        left -= take
    out.append(stream.compress(b"S\n"))
    out.append(stream.flush())
    return b"".join(out)


def document(segments):
    """The file's bytes."""
    data = content(segments)
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
        b"/Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        b"<< /Length %d /Filter /FlateDecode >>\nstream\n" % len(data) + data + b"\nendstream",
    ]
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n%s\nendobj\n" % (number, body)
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (
        len(objects) + 1, xref)
    return bytes(out)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as output:
        output.write(document(int(sys.argv[2])))


if __name__ == "__main__":
    main()
