#!/usr/bin/python3
"""Writes the XML family's test books from one source: the same three
chapters as an ePub (OPF 2 package with NCX, guide cover and series
metadata), as a FictionBook 2 file, and that file inside a zip archive,
together with what a reader must find in them: words.txt (the text, one
word a line), cover.png (the cover's bytes) and meta.txt (kxtool dump
--meta lines). Run it after changing the source; the results are
committed.
"""

import base64
import os
import random
import struct
import sys
import zipfile
import zlib
from xml.sax.saxutils import escape

TITLE = "The Lantern & the Tide"
AUTHORS = [("Mara", "", "Quillfeather"), ("Tobias", "J.", "Reed")]
SERIES = ("Harbour Tales", 2)
LANGUAGE = "en"
WORDS = ["harbour", "lantern", "tide", "rope", "gull", "salt", "evening", "bell", "quay", "boat",
         "the", "a", "and", "of", "under", "keeper", "light", "wind", "\u00e9t\u00e9", "caf\u00e9",
         "north", "mist", "anchor", "\u2014", "water's", "edge"]


def chapters():
    r = random.Random(7)
    out = []
    for number in range(1, 4):
        paragraphs = []
        for _ in range(6):
            paragraphs.append(" ".join(r.choice(WORDS) for _ in range(r.randint(12, 40))) + ".")
        out.append(("Chapter %d" % number, paragraphs))
    return out


def png(width, height):
    raw = b""
    for y in range(height):
        raw += b"\x00" + b"".join(bytes(((x * 37) % 256, (y * 53) % 256, 90)) for x in range(width))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff))

    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def author_name(author):
    return " ".join(part for part in author if part)


def xhtml(title, paragraphs):
    body = "<h1>%s</h1>\n" % escape(title) + "".join("<p>%s</p>\n" % escape(p) for p in paragraphs)
    return ('<?xml version="1.0" encoding="utf-8"?>\n'
            '<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.1//EN" '
            '"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd">\n'
            '<html xmlns="http://www.w3.org/1999/xhtml"><head><title>%s</title>'
            '<link rel="stylesheet" href="../style.css" type="text/css"/></head>\n<body>\n%s'
            "</body></html>\n" % (escape(title), body))


def epub(path, source, cover):
    manifest = ['<item id="ncx" href="toc.ncx" media-type="application/x-dtbncx+xml"/>',
                '<item id="css" href="style.css" media-type="text/css"/>',
                '<item id="cover" href="images/cover.png" media-type="image/png"/>']
    spine = []
    nav = []
    for i, (title, _) in enumerate(source, 1):
        manifest.append('<item id="ch%d" href="text/ch%d.xhtml" '
                        'media-type="application/xhtml+xml"/>' % (i, i))
        spine.append('<itemref idref="ch%d"/>' % i)
        nav.append('<navPoint id="n%d" playOrder="%d"><navLabel><text>%s</text></navLabel>'
                   '<content src="text/ch%d.xhtml"/></navPoint>' % (i, i, escape(title), i))
    creators = "".join('<dc:creator opf:role="aut" opf:file-as="%s">%s</dc:creator>'
                       % (escape(a[2]), escape(author_name(a))) for a in AUTHORS)
    opf = ('<?xml version="1.0" encoding="utf-8"?>\n'
           '<package xmlns="http://www.idpf.org/2007/opf" version="2.0" unique-identifier="id">'
           '<metadata xmlns:dc="http://purl.org/dc/elements/1.1/" '
           'xmlns:opf="http://www.idpf.org/2007/opf">'
           '<dc:title>%s</dc:title>%s<dc:language>%s</dc:language>'
           '<dc:identifier id="id">quillo-test-book</dc:identifier>'
           '<meta name="calibre:series" content="%s" '
           'xmlns:calibre="http://calibre.kovidgoyal.net/2009/metadata"/>'
           '<meta name="calibre:series_index" content="%d" '
           'xmlns:calibre="http://calibre.kovidgoyal.net/2009/metadata"/>'
           '<meta name="cover" content="cover"/></metadata>'
           '<manifest>%s</manifest><spine toc="ncx">%s</spine>'
           '<guide><reference type="other.ms-coverimage-standard" title="Cover" '
           'href="images/cover.png"/></guide></package>\n'
           % (escape(TITLE), creators, LANGUAGE, escape(SERIES[0]), SERIES[1],
              "".join(manifest), "".join(spine)))
    ncx = ('<?xml version="1.0" encoding="utf-8"?>\n'
           '<ncx xmlns="http://www.daisy.org/z3986/2005/ncx/" version="2005-1"><head/>'
           '<docTitle><text>%s</text></docTitle><navMap>%s</navMap></ncx>\n'
           % (escape(TITLE), "".join(nav)))
    fixed = (1980, 1, 1, 0, 0, 0)
    with zipfile.ZipFile(path, "w") as z:
        def put(name, data, method=zipfile.ZIP_DEFLATED):
            info = zipfile.ZipInfo(name, fixed)
            info.compress_type = method
            z.writestr(info, data)
        put("mimetype", "application/epub+zip", zipfile.ZIP_STORED)
        put("META-INF/container.xml",
            '<?xml version="1.0"?><container version="1.0" '
            'xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles>'
            '<rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/>'
            "</rootfiles></container>\n")
        put("OEBPS/content.opf", opf)
        put("OEBPS/toc.ncx", ncx)
        put("OEBPS/style.css", "p { text-indent: 1em }\n")
        put("OEBPS/images/cover.png", cover, zipfile.ZIP_STORED)
        for i, (title, paragraphs) in enumerate(source, 1):
            put("OEBPS/text/ch%d.xhtml" % i, xhtml(title, paragraphs))


# The chapters of escaped-names.epub: the file's name in the book, how the
# package and the contents write it, the contents title and the text.
ESCAPED_CHAPTERS = [
    ("Chapter 1.xhtml", "Chapter%201.xhtml", "Chapter One", "the lantern by the quay"),
    ("caf\u00e9.xhtml", "caf%C3%A9.xhtml", "Caf\u00e9", "a bell in the evening mist"),
    ("plain.xhtml", "plain.xhtml", "Plain", "the gull over the water"),
]


def escaped_names_epub(path):
    manifest = ['<item id="ncx" href="toc.ncx" media-type="application/x-dtbncx+xml"/>']
    spine = []
    nav = []
    for i, (_, href, title, _) in enumerate(ESCAPED_CHAPTERS, 1):
        manifest.append('<item id="ch%d" href="text/%s" media-type="application/xhtml+xml"/>'
                        % (i, href))
        spine.append('<itemref idref="ch%d"/>' % i)
        # The second entry points at an anchor inside its chapter.
        target = href + ("#start" if i == 2 else "")
        nav.append('<navPoint id="n%d" playOrder="%d"><navLabel><text>%s</text></navLabel>'
                   '<content src="text/%s"/></navPoint>' % (i, i, escape(title), target))
    opf = ('<?xml version="1.0" encoding="utf-8"?>\n'
           '<package xmlns="http://www.idpf.org/2007/opf" version="2.0" unique-identifier="id">'
           '<metadata xmlns:dc="http://purl.org/dc/elements/1.1/">'
           '<dc:title>Escaped Names</dc:title><dc:language>en</dc:language>'
           '<dc:identifier id="id">quillo-escaped-names</dc:identifier></metadata>'
           '<manifest>%s</manifest><spine toc="ncx">%s</spine></package>\n'
           % ("".join(manifest), "".join(spine)))
    ncx = ('<?xml version="1.0" encoding="utf-8"?>\n'
           '<ncx xmlns="http://www.daisy.org/z3986/2005/ncx/" version="2005-1"><head/>'
           '<docTitle><text>Escaped Names</text></docTitle><navMap>%s</navMap></ncx>\n'
           % "".join(nav))
    with zipfile.ZipFile(path, "w") as z:
        def put(name, data, method=zipfile.ZIP_DEFLATED):
            info = zipfile.ZipInfo(name, (1980, 1, 1, 0, 0, 0))
            info.compress_type = method
            z.writestr(info, data)
        put("mimetype", "application/epub+zip", zipfile.ZIP_STORED)
        put("META-INF/container.xml",
            '<?xml version="1.0"?><container version="1.0" '
            'xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles>'
            '<rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/>'
            "</rootfiles></container>\n")
        put("OEBPS/content.opf", opf)
        put("OEBPS/toc.ncx", ncx)
        for i, (name, _, title, text) in enumerate(ESCAPED_CHAPTERS, 1):
            anchor = ' id="start"' if i == 2 else ""
            put("OEBPS/text/" + name,
                '<?xml version="1.0" encoding="utf-8"?>\n'
                '<html xmlns="http://www.w3.org/1999/xhtml"><head><title>%s</title></head>\n'
                '<body><p>%s</p><p%s>%s</p></body></html>\n'
                % (escape(title), escape(title), anchor, escape(text)))


def fb2(source, cover):
    authors = "".join(
        "<author>%s</author>" % "".join("<%s>%s</%s>" % (tag, escape(v), tag)
                                        for tag, v in zip(("first-name", "middle-name", "last-name"), a)
                                        if v)
        for a in AUTHORS)
    sections = "".join(
        "<section><title><p>%s</p></title>%s</section>\n"
        % (escape(title), "".join("<p>%s</p>" % escape(p) for p in paragraphs))
        for title, paragraphs in source)
    encoded = base64.encodebytes(cover).decode("ascii")
    return ('<?xml version="1.0" encoding="utf-8"?>\n'
            '<FictionBook xmlns="http://www.gribuser.ru/xml/fictionbook/2.0" '
            'xmlns:l="http://www.w3.org/1999/xlink">\n<description><title-info>'
            "<genre>adv_maritime</genre>%s<book-title>%s</book-title>"
            '<coverpage><image l:href="#cover.png"/></coverpage><lang>%s</lang>'
            '<sequence name="%s" number="%d"/></title-info>'
            "<document-info><author><nickname>generator</nickname></author>"
            "<date>2026</date><id>quillo-test-book</id><version>1.0</version></document-info>"
            "</description>\n<body>\n%s</body>\n"
            '<binary id="cover.png" content-type="image/png">\n%s</binary>\n</FictionBook>\n'
            % (authors, escape(TITLE), LANGUAGE, escape(SERIES[0]), SERIES[1], sections, encoded))


def main():
    here = os.path.dirname(os.path.abspath(sys.argv[0]))
    source = chapters()
    cover = png(12, 16)
    with open(os.path.join(here, "cover.png"), "wb") as f:
        f.write(cover)
    epub(os.path.join(here, "book.epub"), source, cover)
    escaped_names_epub(os.path.join(here, "escaped-names.epub"))
    book = fb2(source, cover)
    with open(os.path.join(here, "book.fb2"), "w", encoding="utf-8") as f:
        f.write(book)
    with zipfile.ZipFile(os.path.join(here, "books.zip"), "w") as z:
        info = zipfile.ZipInfo("shelf/book.fb2", (1980, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        z.writestr(info, book)
    words = []
    for title, paragraphs in source:
        words += title.split()
        for p in paragraphs:
            words += p.split()
    with open(os.path.join(here, "words.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(words) + "\n")
    meta = ["title: " + TITLE] + ["author: " + author_name(a) for a in AUTHORS] + [
        "language: " + LANGUAGE, "series: " + SERIES[0], "series-index: %d" % SERIES[1]]
    with open(os.path.join(here, "meta.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(meta) + "\n")


if __name__ == "__main__":
    main()
