#!/usr/bin/python3
# make-budget-books.py DIR [SCALE] [SHAPE...]: writes into DIR the books whose
# cost grows with one dimension a file controls, each as its format lays it
# out, for measuring what a book's model holds and how long it takes:
#
#   lf.txt lf.txt.gz lf.tcr lf.pdb  24 MiB of line feeds as plain text, gzip,
#                                   TCR and zTXT
#   p5.epub p60.epub                5 and 60 chapters of 24 MB of <p>a</p>
#   a12m.txt                        12 M lines of "a"
#   t25.txt t50.txt t100.txt        25, 50 and 100 MB of prose lines
#   b40.fb2                         40 MB of FictionBook 2 paragraphs
#
# SCALE (default 1) multiplies every size, so that a test shows the same
# shapes small. Without SHAPEs every one is written; a SHAPE is a file
# name above. Nothing is random: the same files every run.
import gzip
import io
import os
import struct
import sys
import zipfile
import zlib

MB = 1000 * 1000
MIB = 1024 * 1024

PROSE = b"The keeper of the light wrote in the ledger at dusk, and the sea was calm.\n"


def repeated(unit, size):
    """unit repeated to size bytes, cut on a unit."""
    return unit * max(1, size // len(unit))


def tcr(text):
    # Code 0 stands for the longest run of the text's first byte, codes
    # 1..255 for a byte each, so the text is runs of code 0 and a tail.
    run = text[:1] * 255
    words = [run] + [bytes([c]) for c in range(1, 256)]
    out = bytearray(b"!!8-Bit!!")
    for word in words:
        out.append(len(word))
        out += word
    whole = len(text) // 255 if text[:1] * len(text) == text else 0
    out += b"\0" * whole
    for c in text[whole * 255:]:
        out.append(c if c != 0 else 1)
    return bytes(out)


def palm_database(name, type_creator, records):
    header = name.encode("ascii")[:31].ljust(32, b"\0")
    header += struct.pack(">HHIIIIII", 0, 0, 0, 0, 0, 0, 0, 0)
    header += type_creator + struct.pack(">IIH", 0, 0, len(records))
    offset = 78 + 8 * len(records) + 2
    for i, record in enumerate(records):
        header += struct.pack(">II", offset, i)
        offset += len(record)
    return header + b"\0\0" + b"".join(records)


def ztxt(text):
    record_size = 8192
    compressor = zlib.compressobj(9, zlib.DEFLATED, 15)
    records = []
    for start in range(0, len(text), record_size):
        chunk = compressor.compress(text[start:start + record_size])
        last = start + record_size >= len(text)
        chunk += compressor.flush(zlib.Z_FINISH if last else zlib.Z_FULL_FLUSH)
        records.append(chunk)
    zero = struct.pack(">HHIHHHHHBBI", 0x012C, len(records), len(text), record_size, 0, 0, 0,
                       0, 1, 0, zlib.crc32(text)).ljust(32, b"\0")
    return palm_database("Budget", b"zTXTGPlm", [zero] + records)


def epub(chapters, chapter_size):
    body = repeated(b"<p>a</p>", chapter_size)
    page = (b'<?xml version="1.0" encoding="utf-8"?>\n'
            b'<html xmlns="http://www.w3.org/1999/xhtml"><head><title>c</title></head><body>' +
            body + b"</body></html>\n")
    items = "".join('<item id="c%d" href="c%d.xhtml" media-type="application/xhtml+xml"/>' %
                    (i, i) for i in range(chapters))
    spine = "".join('<itemref idref="c%d"/>' % i for i in range(chapters))
    opf = ('<?xml version="1.0" encoding="utf-8"?>\n'
           '<package xmlns="http://www.idpf.org/2007/opf" version="2.0" unique-identifier="id">'
           '<metadata xmlns:dc="http://purl.org/dc/elements/1.1/">'
           '<dc:title>Paragraphs</dc:title><dc:identifier id="id">budget</dc:identifier>'
           '<dc:language>en</dc:language></metadata>'
           '<manifest>' + items + '</manifest><spine>' + spine + '</spine></package>\n')
    container = ('<?xml version="1.0"?>\n'
                 '<container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container">'
                 '<rootfiles><rootfile full-path="content.opf" '
                 'media-type="application/oebps-package+xml"/></rootfiles></container>\n')
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as archive:
        archive.writestr(zipfile.ZipInfo("mimetype"), "application/epub+zip")
        archive.writestr("META-INF/container.xml", container, zipfile.ZIP_DEFLATED)
        archive.writestr("content.opf", opf, zipfile.ZIP_DEFLATED)
        for i in range(chapters):
            archive.writestr("c%d.xhtml" % i, page, zipfile.ZIP_DEFLATED)
    return out.getvalue()


def fb2(size):
    paragraph = b"<p>" + PROSE.rstrip(b"\n") + b"</p>\n"
    return (b'<?xml version="1.0" encoding="utf-8"?>\n'
            b'<FictionBook xmlns="http://www.gribuser.ru/xml/fictionbook/2.0">'
            b'<description><title-info><book-title>Long</book-title><lang>en</lang>'
            b'</title-info></description><body><section>\n' + repeated(paragraph, size) +
            b"</section></body></FictionBook>\n")


def shapes(scale):
    def size(n):
        return max(1, int(n * scale))

    line_feeds = b"\n" * size(24 * MIB)
    return {
        "lf.txt": lambda: line_feeds,
        "lf.txt.gz": lambda: gzip.compress(line_feeds, 9, mtime=0),
        "lf.tcr": lambda: tcr(line_feeds),
        "lf.pdb": lambda: ztxt(line_feeds),
        "p5.epub": lambda: epub(5, size(24 * MB)),
        "p60.epub": lambda: epub(60, size(24 * MB)),
        "a12m.txt": lambda: b"a\n" * size(12 * MB),
        "t25.txt": lambda: repeated(PROSE, size(25 * MB)),
        "t50.txt": lambda: repeated(PROSE, size(50 * MB)),
        "t100.txt": lambda: repeated(PROSE, size(100 * MB)),
        "b40.fb2": lambda: fb2(size(40 * MB)),
    }


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: make-budget-books.py DIR [SCALE] [SHAPE...]")
    folder = sys.argv[1]
    scale = float(sys.argv[2]) if len(sys.argv) > 2 else 1.0
    table = shapes(scale)
    wanted = sys.argv[3:] or list(table)
    os.makedirs(folder, exist_ok=True)
    for name in wanted:
        if name not in table:
            sys.exit("make-budget-books.py: no shape " + name)
        with open(os.path.join(folder, name), "wb") as out:
            out.write(table[name]())


main()
