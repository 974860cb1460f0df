#!/usr/bin/env python3
"""Makes the books of the covers run (variants/covers), written here as
their formats lay them out: a FictionBook whose description names a cover
picture held in a binary element (a.fb2), and a Mobipocket book, a Palm
database of type BOOK and creator MOBI whose record 0 holds the PalmDOC
header, a MOBI header naming its first picture record and an EXTH header
whose record 201 names the cover among the pictures, then one uncompressed
text record and the picture record (b.mobi). The cover is a black
rectangle with a white border, made here (a PNG in the FictionBook, a BMP in
the Mobipocket book), so that its ink shows where it stands on the page.
The outputs are committed; CI needs no tool.
    python3 tests/tools/devscript/make-cover-books.py"""
import base64
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
BOOKS = os.path.join(HERE, "variants", "covers", "card", "Books")
TEXT = ("The keeper lit the lantern at the edge of the water and waited for the boats to come "
        "home through the mist and the rain of the long evening.")


def png(width, height, border):
    """A grey PNG, black inside a white border of the given width."""
    rows = b""
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            inside = border <= x < width - border and border <= y < height - border
            row.append(0 if inside else 255)
        rows += bytes(row)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0,
                                                               0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def bmp(width, height, border):
    """The same picture as a one-bit BMP: the pictures of a Mobipocket book
    start where its first BMP, GIF or JPEG record is."""
    stride = (width + 31) // 32 * 4
    rows = b""
    for y in reversed(range(height)):
        row = bytearray(stride)
        for x in range(width):
            inside = border <= x < width - border and border <= y < height - border
            if not inside:
                row[x // 8] |= 0x80 >> (x % 8)
        rows += bytes(row)
    offset = 14 + 40 + 8
    return (b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset)
            + struct.pack("<IiiHHIIiiII", 40, width, height, 1, 1, 0, len(rows), 2835, 2835, 2, 2)
            + b"\0\0\0\0" + b"\xff\xff\xff\0" + rows)


COVER = png(900, 1200, 30)
MOBI_COVER = bmp(900, 1200, 30)


def fb2():
    picture = base64.encodebytes(COVER).decode("ascii")
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<FictionBook xmlns="http://www.gribuser.ru/xml/fictionbook/2.0" '
            'xmlns:l="http://www.w3.org/1999/xlink">\n<description><title-info>'
            '<genre>sea_stories</genre><author><first-name>Ida</first-name>'
            '<last-name>Marsh</last-name></author><book-title>Harrow Point</book-title>'
            '<coverpage><image l:href="#cover.png"/></coverpage>'
            '<lang>en</lang></title-info></description>\n<body>\n'
            '<section><title><p>The Light</p></title><p>%s</p><p>%s</p></section>\n</body>\n'
            '<binary id="cover.png" content-type="image/png">%s</binary>\n</FictionBook>\n'
            % (TEXT, TEXT, picture))


def mobi():
    text = ("<html><head></head><body><p>%s</p><p>%s</p></body></html>" % (TEXT, TEXT)).encode()
    title = b"Harrow Point"
    # EXTH: the author (100) and the cover (201), the first picture.
    records = [(100, b"Marsh, Ida"), (201, struct.pack(">I", 0))]
    exth_body = b"".join(struct.pack(">II", kind, 8 + len(data)) + data for kind, data in records)
    exth = b"EXTH" + struct.pack(">II", 12 + len(exth_body), len(records)) + exth_body
    exth += b"\0" * (-len(exth) % 4)
    mobi_length = 232
    name_offset = 16 + mobi_length + len(exth)
    header = bytearray(mobi_length)
    header[0:4] = b"MOBI"
    struct.pack_into(">I", header, 4, mobi_length)
    struct.pack_into(">I", header, 8, 2)         # a book
    struct.pack_into(">I", header, 12, 65001)    # UTF-8
    struct.pack_into(">I", header, 16, 0x51554C4F)
    struct.pack_into(">I", header, 20, 6)        # file version
    for at in range(24, 64, 4):
        struct.pack_into(">I", header, at, 0xFFFFFFFF)
    struct.pack_into(">I", header, 64, 0xFFFFFFFF)  # first non-book record: none
    struct.pack_into(">I", header, 68, name_offset)
    struct.pack_into(">I", header, 72, len(title))
    struct.pack_into(">I", header, 76, 9)        # English
    struct.pack_into(">I", header, 88, 6)        # minimum reader version
    struct.pack_into(">I", header, 92, 2)        # first picture record
    struct.pack_into(">I", header, 112, 0x40)    # an EXTH header follows
    struct.pack_into(">I", header, 176, 1)       # first content record
    struct.pack_into(">I", header, 180, 3)       # last content record
    palmdoc = struct.pack(">HHIHHHH", 1, 0, len(text), 1, 4096, 0, 0)
    zero = palmdoc + bytes(header) + exth + title + b"\0\0"
    zero += b"\0" * (-len(zero) % 4)
    data = [zero, text, MOBI_COVER]
    count = len(data)
    start = 78 + 8 * count + 2
    offsets = []
    for record in data:
        offsets.append(start)
        start += len(record)
    pdb = bytearray(b"Harrow_Point".ljust(32, b"\0"))
    pdb += struct.pack(">HHIIIIII", 0, 0, 0, 0, 0, 0, 0, 0)
    pdb += b"BOOKMOBI" + struct.pack(">IIH", 2 * count, 0, count)
    for n, offset in enumerate(offsets):
        pdb += struct.pack(">II", offset, 2 * n)
    pdb += b"\0\0"
    for record in data:
        pdb += record
    return bytes(pdb)


def main():
    os.makedirs(BOOKS, exist_ok=True)
    with open(os.path.join(BOOKS, "a.fb2"), "w", encoding="utf-8") as out:
        out.write(fb2())
    with open(os.path.join(BOOKS, "b.mobi"), "wb") as out:
        out.write(mobi())


if __name__ == "__main__":
    main()
