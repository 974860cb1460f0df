#!/usr/bin/env python3
"""Makes the books of the contents run (variants/contents), written here:
a FictionBook whose first section is a contents page of links and whose
chapter titles have two paragraphs (a.fb2), an ePub 3 whose navigation
document, with a hidden landmarks list, is read first (b.epub), and an HTML
book that opens with a contents page of divisions and list items (c.html),
and a FictionBook of twelve short chapters, more than a page of the
contents list holds (b.fb2).
The outputs are committed; CI needs no tool.
    python3 tests/tools/devscript/make-contents-books.py"""
import os
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
BOOKS = os.path.join(HERE, "variants", "contents", "card", "Books")
CHAPTERS = [("c1", "Chapter One: The Storm", "In Which the Keeper Waits for the Boats"),
            ("c2", "Chapter Two: The Harbour", "In Which the Gulls Come Home"),
            ("c3", "Chapter Three: The Light", "In Which the Lantern Turns All Night")]
TEXT = ("The keeper lit the lantern at the edge of the water and waited for the boats to come "
        "home through the mist and the rain of the long evening.")


def fb2():
    links = "".join('<p><a l:href="#%s">%s</a></p>\n' % (i, t) for i, t, _ in CHAPTERS)
    sections = "".join('<section id="%s"><title><p>%s</p><p>%s</p></title><p>%s</p></section>\n'
                       % (i, t, s, TEXT) for i, t, s in CHAPTERS)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<FictionBook xmlns="http://www.gribuser.ru/xml/fictionbook/2.0" '
            'xmlns:l="http://www.w3.org/1999/xlink">\n<description><title-info>'
            '<genre>sea_stories</genre><author><first-name>Ida</first-name>'
            '<last-name>Marsh</last-name></author><book-title>Harrow Point</book-title>'
            '<lang>en</lang></title-info></description>\n<body>\n'
            '<section><title><p>Contents</p></title>\n%s</section>\n%s</body>\n</FictionBook>\n'
            % (links, sections))


def log():
    sections = "".join('<section><title><p>Day %d</p></title><p>%s</p></section>\n' % (n, TEXT)
                       for n in range(1, 13))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<FictionBook xmlns="http://www.gribuser.ru/xml/fictionbook/2.0">\n<description>'
            '<title-info><genre>sea_stories</genre><book-title>Harbour Log</book-title>'
            '<lang>en</lang></title-info></description>\n<body>\n%s</body>\n</FictionBook>\n'
            % sections)


def xhtml(title, body, epub=False):
    space = ' xmlns:epub="http://www.idpf.org/2007/ops"' if epub else ""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<html xmlns="http://www.w3.org/1999/xhtml"%s>'
            '<head><title>%s</title></head><body>\n%s</body></html>\n' % (space, title, body))


def epub(path):
    items = "".join('<li><a href="%s.xhtml">%s</a></li>\n' % (i, t) for i, t, _ in CHAPTERS)
    nav = xhtml("Contents", '<nav epub:type="toc" id="toc"><h1>Contents</h1>\n<ol>\n%s</ol></nav>\n'
                '<nav epub:type="landmarks" hidden="hidden"><ol><li><a epub:type="bodymatter" '
                'href="c1.xhtml">Begin Reading</a></li></ol></nav>\n' % items, epub=True)
    manifest = ['<item id="nav" href="nav.xhtml" media-type="application/xhtml+xml" '
                'properties="nav"/>']
    spine = ['<itemref idref="nav"/>']
    pages = {}
    for i, t, s in CHAPTERS:
        pages[i + ".xhtml"] = xhtml(t, "<h2>%s</h2>\n<p>%s</p>\n<p>%s</p>\n" % (t, s, TEXT))
        manifest.append('<item id="%s" href="%s.xhtml" media-type="application/xhtml+xml"/>'
                        % (i, i))
        spine.append('<itemref idref="%s"/>' % i)
    opf = ('<?xml version="1.0" encoding="UTF-8"?>\n<package xmlns="http://www.idpf.org/2007/opf" '
           'version="3.0" unique-identifier="id"><metadata '
           'xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:identifier id="id">harrow-point'
           '</dc:identifier><dc:title>Harrow Point</dc:title><dc:language>en</dc:language>'
           '</metadata><manifest>%s</manifest><spine>%s</spine></package>\n'
           % ("".join(manifest), "".join(spine)))
    container = ('<?xml version="1.0"?>\n<container version="1.0" '
                 'xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles>'
                 '<rootfile full-path="OEBPS/content.opf" '
                 'media-type="application/oebps-package+xml"/></rootfiles></container>\n')
    with zipfile.ZipFile(path, "w") as book:
        # Fixed times, so the book is the same bytes at every run.
        def put(name, data, method=zipfile.ZIP_DEFLATED):
            info = zipfile.ZipInfo(name, (2026, 1, 1, 0, 0, 0))
            info.compress_type = method
            book.writestr(info, data)
        put("mimetype", "application/epub+zip", zipfile.ZIP_STORED)
        put("META-INF/container.xml", container)
        put("OEBPS/content.opf", opf)
        put("OEBPS/nav.xhtml", nav)
        for name, page in pages.items():
            put("OEBPS/" + name, page)


def html():
    divs = "".join('<div><a href="#%s">%s</a></div>\n' % (i, t) for i, t, _ in CHAPTERS)
    items = "".join('<li><a href="#%s">%s</a></li>\n' % (i, t.split(": ")[1])
                    for i, t, _ in CHAPTERS[:2])
    chapters = "".join('<h2 id="%s">%s</h2>\n<p>%s</p>\n' % (i, t, TEXT) for i, t, _ in CHAPTERS)
    return ('<html><head><title>Harrow Point</title></head><body>\n<h1>Contents</h1>\n%s'
            '<ul>\n%s</ul>\n%s</body></html>\n' % (divs, items, chapters))


def main():
    os.makedirs(BOOKS, exist_ok=True)
    with open(os.path.join(BOOKS, "a.fb2"), "w") as out:
        out.write(fb2())
    epub(os.path.join(BOOKS, "b.epub"))
    with open(os.path.join(BOOKS, "b.fb2"), "w") as out:
        out.write(log())
    with open(os.path.join(BOOKS, "c.html"), "w") as out:
        out.write(html())


if __name__ == "__main__":
    main()
