#!/usr/bin/python3
# Writes books of deep nesting into a folder: each one a few kilobytes on
# disk, its elements nested far deeper than any real book's.
#   b.epub, i.epub, em.epub, strong.epub, sup.epub, span.epub
#                       DEPTH nested inline elements around one word
#   styled.epub         DEPTH nested spans, each with a style of its own
#   open-b.epub         DEPTH inline elements never closed
#   div.epub            DEPTH * 100 nested blocks around one word
#   emphasis.fb2, strong.fb2, style.fb2
#                       DEPTH nested inline elements of a FictionBook
#   section.fb2         DEPTH nested sections, each with a title
#   shallow.epub, shallow.fb2
#                       the same elements nested a few levels, with text
#                       between them, whose text must read as it did
#
#   generate.py FOLDER [DEPTH]     (DEPTH 30000 by default)
import os
import sys
import zipfile

out = sys.argv[1]
depth = int(sys.argv[2]) if len(sys.argv) > 2 else 30000

CONTAINER = (b'<?xml version="1.0"?><container version="1.0" '
             b'xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles>'
             b'<rootfile full-path="content.opf" media-type="application/oebps-package+xml"/>'
             b'</rootfiles></container>')


def epub(name, page):
    opf = (b'<?xml version="1.0"?><package xmlns="http://www.idpf.org/2007/opf" version="2.0">'
           b'<metadata xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>Nesting</dc:title>'
           b'</metadata><manifest><item id="p" href="p.xhtml" '
           b'media-type="application/xhtml+xml"/></manifest><spine><itemref idref="p"/>'
           b'</spine></package>')
    page = (b'<?xml version="1.0" encoding="utf-8"?><html xmlns="http://www.w3.org/1999/xhtml">'
            b'<body>' + page + b'</body></html>')
    with zipfile.ZipFile(os.path.join(out, name), "w") as z:
        z.writestr(zipfile.ZipInfo("mimetype"), b"application/epub+zip")
        z.writestr("META-INF/container.xml", CONTAINER, zipfile.ZIP_DEFLATED)
        z.writestr("content.opf", opf, zipfile.ZIP_DEFLATED)
        z.writestr("p.xhtml", page, zipfile.ZIP_DEFLATED, 9)


def fb2(name, body):
    with open(os.path.join(out, name), "wb") as f:
        f.write(b'<?xml version="1.0" encoding="utf-8"?>\n'
                b'<FictionBook xmlns="http://www.gribuser.ru/xml/fictionbook/2.0">'
                b'<description><title-info><book-title>Nesting</book-title></title-info>'
                b'</description><body>' + body + b'</body></FictionBook>\n')


def nested(tag, count, inner):
    return b"<%s>" % tag * count + inner + b"</%s>" % tag * count


for tag in (b"b", b"i", b"em", b"strong", b"sup", b"span"):
    epub(tag.decode() + ".epub",
         b"<p>Before " + nested(tag, depth, b"Deep.") + b" After.</p><p>Next.</p>")
epub("styled.epub", b"<p>Before " + b'<span style="font-style: italic">' * depth + b"Deep." +
     b"</span>" * depth + b" After.</p><p>Next.</p>")
epub("open-b.epub", b"<p>Before " + b"<b>" * depth + b"Deep.")
epub("div.epub", nested(b"div", depth * 100, b"Deep."))
for tag in (b"emphasis", b"strong", b"style"):
    fb2(tag.decode() + ".fb2",
        b"<section><p>Before " + nested(tag, depth, b"Deep.") + b" After.</p><p>Next.</p>"
        b"</section>")
fb2("section.fb2", b"<section><title><p>T</p></title>" * depth + b"<p>Deep.</p>" +
    b"</section>" * depth)

SHALLOW = (b"<p>One <b>bold <i>and italic <em>with <strong>strong<sup>2</sup></strong> "
           b"words</em></i> end</b> here.</p><div><div><p>In <span>a span</span>.</p></div>"
           b"</div><p>Last.</p>")
epub("shallow.epub", SHALLOW)
fb2("shallow.fb2", b"<section><title><p>Title</p></title><p>One <emphasis>em <strong>strong "
    b"<sup>2</sup></strong> back</emphasis> here.</p><section><title><p>Inner</p></title>"
    b"<p>Inner text.</p></section></section>")
