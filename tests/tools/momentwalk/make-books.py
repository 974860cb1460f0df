#!/usr/bin/env python3
"""Writes the books and pictures of the moment walk into a folder, at run
time, from the King James text the scripted runs already carry
(tests/tools/devscript/variants/kjv, one verse a line):

    make-books.py OUT [--text-mb N] [--book-mb N] [--pdf-pages N] [NAME ...]

  big.txt      numbered short paragraphs ("1. It was the best of times."),
               a blank line after each, until the text is N MB (--text-mb):
               the shape whose count costs most a byte
  book.epub    ePub (OPF 2 with an NCX), a chapter a book of the Bible
  book.fb2     FictionBook 2, a section a chapter
  book.html    one HTML page, a paragraph a verse
  book.pdb     PalmDoc, its records stored without compression
  book.chm     the largest CHM book of tests/data/formats/chm, copied
  book.pdf     a PDF of --pdf-pages pages (tests/data/pagedoc/make-many-pages.py)
  big.png      a grey picture of 2400 x 1800 pixels with some detail in it
  small.txt    the first 200 KB of the text

The ePub, FB2, HTML and Palm books hold --book-mb MB of text each. NAMEs
pick some of them (all when none is given). Standard library only.
"""
import argparse
import gzip
import os
import shutil
import struct
import subprocess
import sys
import zipfile
import zlib
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
KJV = os.path.join(TOP, "tests", "tools", "devscript", "variants", "kjv", "kjv.txt.gz")
PALMDOC = os.path.join(TOP, "tests", "data", "formats", "palmdoc")
CHM = os.path.join(TOP, "tests", "data", "formats", "chm", "harbour.chm")
MANY_PAGES = os.path.join(TOP, "tests", "data", "pagedoc", "make-many-pages.py")
NAMES = ("big.txt", "small.txt", "book.epub", "book.fb2", "book.html", "book.pdb", "book.chm",
         "book.pdf", "big.png")


def verses():
    with gzip.open(KJV, "rt", encoding="utf-8") as text:
        return [line.strip() for line in text if line.strip()]


def text_of(lines, size):
    """Lines of the verses, again from the start as often as it takes, up to
    SIZE bytes of UTF-8."""
    out, total, i = [], 0, 0
    while total < size:
        line = lines[i % len(lines)]
        out.append(line)
        total += len(line.encode()) + 1
        i += 1
    return out


def chapters(lines, count):
    """The lines cut into COUNT chapters of about the same length."""
    per = max(1, len(lines) // count)
    return [lines[i:i + per] for i in range(0, len(lines), per)]


def write_epub(path, lines):
    parts = chapters(lines, max(1, len(lines) // 1500))
    with zipfile.ZipFile(path, "w") as book:
        book.writestr(zipfile.ZipInfo("mimetype"), "application/epub+zip")
        book.writestr("META-INF/container.xml",
                      '<?xml version="1.0"?>\n<container version="1.0" '
                      'xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles>'
                      '<rootfile full-path="OEBPS/content.opf" '
                      'media-type="application/oebps-package+xml"/></rootfiles></container>\n',
                      zipfile.ZIP_DEFLATED)
        manifest, spine, points = [], [], []
        for n, part in enumerate(parts, 1):
            name = "c%04d.xhtml" % n
            body = "\n".join("<p>%s</p>" % escape(line) for line in part)
            book.writestr("OEBPS/" + name,
                          '<?xml version="1.0" encoding="utf-8"?>\n'
                          '<html xmlns="http://www.w3.org/1999/xhtml"><head><title>Part %d'
                          '</title></head><body><h1>Part %d</h1>\n%s\n</body></html>\n'
                          % (n, n, body), zipfile.ZIP_DEFLATED)
            manifest.append('<item id="c%d" href="%s" media-type="application/xhtml+xml"/>'
                            % (n, name))
            spine.append('<itemref idref="c%d"/>' % n)
            points.append('<navPoint id="p%d" playOrder="%d"><navLabel><text>Part %d</text>'
                          '</navLabel><content src="%s"/></navPoint>' % (n, n, n, name))
        book.writestr("OEBPS/content.opf",
                      '<?xml version="1.0" encoding="utf-8"?>\n<package version="2.0" '
                      'xmlns="http://www.idpf.org/2007/opf" unique-identifier="id">'
                      '<metadata xmlns:dc="http://purl.org/dc/elements/1.1/">'
                      '<dc:title>The Moments</dc:title><dc:language>en</dc:language>'
                      '<dc:identifier id="id">moment-walk</dc:identifier></metadata>'
                      '<manifest><item id="ncx" href="toc.ncx" '
                      'media-type="application/x-dtbncx+xml"/>%s</manifest>'
                      '<spine toc="ncx">%s</spine></package>\n'
                      % ("".join(manifest), "".join(spine)), zipfile.ZIP_DEFLATED)
        book.writestr("OEBPS/toc.ncx",
                      '<?xml version="1.0" encoding="utf-8"?>\n<ncx version="2005-1" '
                      'xmlns="http://www.daisy.org/z3986/2005/ncx/"><head><meta name="dtb:uid" '
                      'content="moment-walk"/></head><docTitle><text>The Moments</text>'
                      '</docTitle><navMap>%s</navMap></ncx>\n' % "".join(points),
                      zipfile.ZIP_DEFLATED)


def write_fb2(path, lines):
    sections = "".join("<section><title><p>Part %d</p></title>%s</section>\n"
                       % (n, "".join("<p>%s</p>" % escape(line) for line in part))
                       for n, part in enumerate(chapters(lines, max(1, len(lines) // 1500)), 1))
    with open(path, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="utf-8"?>\n<FictionBook '
                  'xmlns="http://www.gribuser.ru/xml/fictionbook/2.0"><description>'
                  '<title-info><book-title>The Moments</book-title><lang>en</lang>'
                  '</title-info></description><body>\n%s</body></FictionBook>\n' % sections)


def write_html(path, lines):
    with open(path, "w", encoding="utf-8") as out:
        out.write("<html><head><meta charset=\"utf-8\"><title>The Moments</title></head><body>\n")
        for line in lines:
            out.write("<p>%s</p>\n" % escape(line))
        out.write("</body></html>\n")


def write_pdb(path, lines):
    sys.path.insert(0, PALMDOC)
    import palmdb  # noqa: E402
    data = ("\n".join(lines) + "\n").encode("cp1252", "replace")
    # Stored (compression 1): the writers' LZ77 in Python takes minutes
    # over megabytes, and the reader's cost is in the layout either way.
    records = [data[i:i + palmdb.RECORD_SIZE] for i in range(0, len(data), palmdb.RECORD_SIZE)]
    zero = struct.pack(">HHIHHI", 1, 0, len(data), len(records), palmdb.RECORD_SIZE, 0)
    with open(path, "wb") as out:
        out.write(palmdb.palm_database("The Moments", b"TEXtREAd", [zero] + records))


def write_png(path, width=2400, height=1800):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        rows.extend(((x * 7 + y * 3) ^ (x * y >> 6)) & 0xFF for x in range(width))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height,
                                                                     8, 0, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b""))


def main(argv):
    parser = argparse.ArgumentParser(prog="make-books.py")
    parser.add_argument("out")
    parser.add_argument("--text-mb", type=float, default=20.0)
    parser.add_argument("--book-mb", type=float, default=4.0)
    parser.add_argument("--pdf-pages", type=int, default=200)
    parser.add_argument("names", nargs="*", metavar="NAME")
    args = parser.parse_intermixed_args(argv)
    for name in args.names:
        if name not in NAMES:
            parser.error("no such book: %s (%s)" % (name, ", ".join(NAMES)))
    os.makedirs(args.out, exist_ok=True)
    source = verses()
    book = text_of(source, int(args.book_mb * 1e6))
    for name in args.names or NAMES:
        path = os.path.join(args.out, name)
        if name == "big.txt":
            with open(path, "w", encoding="utf-8") as out:
                size, n = int(args.text_mb * 1e6), 0
                while size > 0:
                    n += 1
                    line = "%d. It was the best of times.\n\n" % n
                    out.write(line)
                    size -= len(line)
        elif name == "small.txt":
            with open(path, "w", encoding="utf-8") as out:
                out.write("\n".join(text_of(source, 200_000)) + "\n")
        elif name == "book.epub":
            write_epub(path, book)
        elif name == "book.fb2":
            write_fb2(path, book)
        elif name == "book.html":
            write_html(path, book)
        elif name == "book.pdb":
            write_pdb(path, book)
        elif name == "book.chm":
            shutil.copyfile(CHM, path)
        elif name == "book.pdf":
            subprocess.run([sys.executable, MANY_PAGES, path, str(args.pdf_pages)], check=True)
        elif name == "big.png":
            write_png(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
