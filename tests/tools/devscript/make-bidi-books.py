#!/usr/bin/env python3
"""Makes the book of the text-direction run (variants/bidi):
    aa-harbour-ar.epub
                     an ePub 2 book whose metadata says Arabic
                     (dc:language "ar") and whose three paragraphs are
                     English, as converters write a book whose language
                     they did not know; its text runs left to right.
    ab-lamp-mixed.epub
                     an ePub 2 book named Arabic whose paragraphs, one line
                     each, are Arabic, English, Arabic and a year alone: the
                     page runs right to left as most of them do, and each
                     paragraph as its own first strong letter says (the year,
                     without one, as the Arabic before it).
    ac-lamp-english.epub
                     the same named English, its lines English, Arabic, the
                     year and English: the page runs left to right, the
                     Arabic line and the year after it from the right.
The output is committed; CI needs no tool.
    python3 tests/tools/devscript/make-bidi-books.py"""
import os
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
BOOKS = os.path.join(HERE, "variants", "bidi", "card", "Books")
WORDS = "The keeper climbed the stair at dusk and lit the lamp."
# Our own lines: "The keeper climbed the stair at dusk." and "Then he lit
# the lamp."
ARABIC = ["\u0635\u0639\u062F \u0627\u0644\u062D\u0627\u0631\u0633 "
          "\u0627\u0644\u062F\u0631\u062C \u0639\u0646\u062F "
          "\u0627\u0644\u063A\u0633\u0642.",
          "\u062B\u0645 \u0623\u0634\u0639\u0644 "
          "\u0627\u0644\u0645\u0635\u0628\u0627\u062D."]
MIXED = [ARABIC[0], "The keeper lit the lamp.", ARABIC[1], "1999"]
ENGLISH = ["The keeper climbed the stair.", ARABIC[1], "1999", "The keeper lit the lamp."]

CONTAINER = ('<?xml version="1.0" encoding="UTF-8"?>\n'
             '<container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container">'
             '<rootfiles><rootfile full-path="OEBPS/content.opf" '
             'media-type="application/oebps-package+xml"/></rootfiles></container>\n')

PACKAGE = ('<?xml version="1.0" encoding="UTF-8"?>\n'
           '<package xmlns="http://www.idpf.org/2007/opf" version="2.0" unique-identifier="id">\n'
           '<metadata xmlns:dc="http://purl.org/dc/elements/1.1/">'
           '<dc:title>Harbour</dc:title><dc:creator>Ida Marsh</dc:creator>'
           '<dc:language>%s</dc:language><dc:identifier id="id">harbour-%s</dc:identifier>'
           '</metadata>\n'
           '<manifest><item id="ncx" href="toc.ncx" media-type="application/x-dtbncx+xml"/>'
           '<item id="c1" href="chapter1.xhtml" media-type="application/xhtml+xml"/></manifest>\n'
           '<spine toc="ncx"><itemref idref="c1"/></spine>\n</package>\n')

NCX = ('<?xml version="1.0" encoding="UTF-8"?>\n'
       '<ncx xmlns="http://www.daisy.org/z3986/2005/ncx/" version="2005-1">'
       '<head><meta name="dtb:uid" content="harbour-%s"/></head>'
       '<docTitle><text>Harbour</text></docTitle><navMap>'
       '<navPoint id="p1" playOrder="1"><navLabel><text>Harbour</text></navLabel>'
       '<content src="chapter1.xhtml"/></navPoint></navMap></ncx>\n')

CHAPTER = ('<?xml version="1.0" encoding="UTF-8"?>\n'
           '<html xmlns="http://www.w3.org/1999/xhtml"><head><title>Harbour</title></head>\n'
           '<body>\n%s\n</body></html>\n')


def member(archive, name, text, stored=False):
    info = zipfile.ZipInfo(name, date_time=(2020, 2, 2, 12, 0, 0))
    info.compress_type = zipfile.ZIP_STORED if stored else zipfile.ZIP_DEFLATED
    archive.writestr(info, text.encode("utf-8"))


def epub(path, language, paragraphs, title="Harbour"):
    def named(text):
        return text.replace("Harbour", title).replace("harbour", title.lower())
    with zipfile.ZipFile(path, "w") as archive:
        member(archive, "mimetype", "application/epub+zip", stored=True)
        member(archive, "META-INF/container.xml", CONTAINER)
        member(archive, "OEBPS/content.opf", named(PACKAGE % (language, language)))
        member(archive, "OEBPS/toc.ncx", named(NCX % language))
        member(archive, "OEBPS/chapter1.xhtml",
               named(CHAPTER % "\n".join("<p>%s</p>" % text for text in paragraphs)))


def main():
    os.makedirs(BOOKS, exist_ok=True)
    epub(os.path.join(BOOKS, "aa-harbour-ar.epub"), "ar", [WORDS] * 3)
    epub(os.path.join(BOOKS, "ab-lamp-mixed.epub"), "ar", MIXED, "Lamp")
    epub(os.path.join(BOOKS, "ac-lamp-english.epub"), "en", ENGLISH, "Stair")


if __name__ == "__main__":
    main()
