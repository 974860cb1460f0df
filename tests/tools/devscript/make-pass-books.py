#!/usr/bin/env python3
"""Writes a book of numbered paragraphs in a format the reader reads in
passes, for the runs that press keys while a later pass reads it
(runs/passes-keys-*.script):

    make-pass-books.py FORMAT PARAGRAPHS OUT
    make-pass-books.py --variant

FORMAT is txt, html, rtf, epub (one spine document a hundred paragraphs)
or pdb (PalmDoc, uncompressed 4096-byte records). Paragraph N reads
"N. It was the best of times, it was the worst of times, " and the number
spelt out, so that no two pages show the same text. A book long enough
for a pass to outlast a key is megabytes, too big to commit: the runs
write theirs in their own device root. --variant writes the committed
variants/passes, each format's book of 30 paragraphs as 0-passes.FORMAT,
so that the shelf lists the names the runs write again at full length.
"""

import os
import struct
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "data", "formats", "palmdoc"))

import palmdb  # noqa: E402

ONES = "zero one two three four five six seven eight nine".split()


def paragraph(n):
    spelt = " ".join(ONES[int(d)] for d in str(n))
    return "%d. It was the best of times, it was the worst of times, %s." % (n, spelt)


def paragraphs(count):
    return [paragraph(n) for n in range(1, count + 1)]


def write_txt(count, out):
    with open(out, "w", encoding="ascii") as f:
        f.write("\n\n".join(paragraphs(count)) + "\n")


def html_body(lines):
    return "".join("<p>%s</p>\n" % line for line in lines)


def write_html(count, out):
    with open(out, "w", encoding="ascii") as f:
        f.write('<html><head><meta http-equiv="Content-Type" content="text/html; '
                'charset=us-ascii"><title>Passes</title></head><body>\n')
        f.write(html_body(paragraphs(count)))
        f.write("</body></html>\n")


def write_rtf(count, out):
    with open(out, "w", encoding="ascii") as f:
        f.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24\n")
        for line in paragraphs(count):
            f.write("\\pard %s\\par\n" % line)
        f.write("}\n")


def write_epub(count, out):
    lines = paragraphs(count)
    parts = [lines[i:i + 100] for i in range(0, len(lines), 100)]
    container = ('<?xml version="1.0"?>\n<container version="1.0" '
                 'xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles>'
                 '<rootfile full-path="OEBPS/content.opf" '
                 'media-type="application/oebps-package+xml"/></rootfiles></container>\n')
    manifest = "".join('<item id="p%d" href="p%d.xhtml" media-type="application/xhtml+xml"/>'
                       % (i, i) for i in range(len(parts)))
    spine = "".join('<itemref idref="p%d"/>' % i for i in range(len(parts)))
    opf = ('<?xml version="1.0" encoding="utf-8"?>\n<package xmlns="http://www.idpf.org/2007/opf" '
           'version="2.0" unique-identifier="id"><metadata '
           'xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>Passes</dc:title>'
           '<dc:language>en</dc:language><dc:identifier id="id">passes</dc:identifier>'
           '</metadata><manifest>%s</manifest><spine>%s</spine></package>\n' % (manifest, spine))
    # A fixed time for every member, so that the same book has the same bytes.
    def member(name, kind):
        info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
        info.compress_type = kind
        return info

    with zipfile.ZipFile(out, "w") as z:
        z.writestr(member("mimetype", zipfile.ZIP_STORED), "application/epub+zip")
        z.writestr(member("META-INF/container.xml", zipfile.ZIP_DEFLATED), container)
        z.writestr(member("OEBPS/content.opf", zipfile.ZIP_DEFLATED), opf)
        for i, part in enumerate(parts):
            page = ('<?xml version="1.0" encoding="utf-8"?>\n<html '
                    'xmlns="http://www.w3.org/1999/xhtml"><head><title>Part %d</title></head>'
                    '<body>\n%s</body></html>\n' % (i + 1, html_body(part)))
            z.writestr(member("OEBPS/p%d.xhtml" % i, zipfile.ZIP_DEFLATED), page)


def write_pdb(count, out):
    text = ("\n\n".join(paragraphs(count)) + "\n").encode("ascii")
    records = [text[i:i + palmdb.RECORD_SIZE] for i in range(0, len(text), palmdb.RECORD_SIZE)]
    zero = struct.pack(">HHIHHI", 1, 0, len(text), len(records), palmdb.RECORD_SIZE, 0)
    with open(out, "wb") as f:
        f.write(palmdb.palm_database("Passes", b"TEXtREAd", [zero] + records))


WRITERS = {"txt": write_txt, "html": write_html, "rtf": write_rtf, "epub": write_epub,
           "pdb": write_pdb}


def main():
    if sys.argv[1:] == ["--variant"]:
        books = os.path.join(HERE, "variants", "passes", "card", "Books")
        os.makedirs(books, exist_ok=True)
        for name, write in sorted(WRITERS.items()):
            write(30, os.path.join(books, "0-passes." + name))
        return 0
    if len(sys.argv) != 4 or sys.argv[1] not in WRITERS:
        sys.stderr.write("usage: make-pass-books.py %s PARAGRAPHS OUT | --variant\n"
                         % "|".join(WRITERS))
        return 2
    WRITERS[sys.argv[1]](int(sys.argv[2]), sys.argv[3])
    return 0


if __name__ == "__main__":
    sys.exit(main())
