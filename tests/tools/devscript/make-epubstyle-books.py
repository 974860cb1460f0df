#!/usr/bin/env python3
"""Makes the books of the ePub styles run (variants/epubstyle), each ePub
beside a book that must page as it does:
    aa-jonah.epub   the sample card's Jonah (data/samples, made by its
                    generate.py), chapter headings as level-2 headings;
    ab-jonah.html   its first chapter's document, read as an HTML book;
    ac-kinds.epub   a level-1 heading, a level-3 heading long enough to
                    wrap, and paragraphs with emphasis, strong and code
                    (each ePub is Jonah with that first chapter);
    ad-kinds.html   the same document as an HTML book;
    ae-sheet.epub   paragraphs styled by a linked style sheet and a style
                    element, by tag and class;
    af-attrs.epub   the same paragraphs styled by style attributes alone.
The outputs are committed; CI needs no tool.
    python3 tests/tools/devscript/make-epubstyle-books.py"""
import os
import shutil
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
BOOKS = os.path.join(HERE, "variants", "epubstyle", "card", "Books")
SAMPLE = os.path.join(HERE, "..", "..", "..", "data", "samples", "card", "Books", "Jonah.epub")

WORDS = ("The keeper climbed the stair at dusk and lit the lamp, and the beam went out "
         "over the water to the ships that waited beyond the bar for the tide.")


def document(title, head, body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<html xmlns="http://www.w3.org/1999/xhtml"><head><title>%s</title>%s</head>\n'
            "<body>\n%s\n</body></html>\n" % (title, head, body))


def epub(path, chapter, extra=()):
    """The sample Jonah with its first chapter's document replaced and the
    members of extra (name under OEBPS/, text) added, member times kept."""
    with zipfile.ZipFile(SAMPLE) as sample, zipfile.ZipFile(path, "w") as archive:
        for info in sample.infolist():
            data = sample.read(info)
            if info.filename == "OEBPS/chapter1.xhtml":
                data = chapter.encode("utf-8")
            archive.writestr(info, data)
        for name, data in extra:
            info = zipfile.ZipInfo("OEBPS/" + name, date_time=(2020, 2, 2, 12, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, data)


def kinds():
    # The second heading's first line leaves a long word's room unfilled.
    return ("<h1>The Lamp</h1>\n"
            "<h3>At the top of the tower stood Incomprehensibilities</h3>\n"
            "<p>%s <em>Slanted words stand here.</em> %s</p>\n"
            "<p><strong>Strong words stand here.</strong> %s <code>code words</code></p>\n"
            "<p>%s</p>" % (WORDS, WORDS, WORDS, WORDS))


def styled(sheet):
    looks = [("first", "text-indent: 2em; font-weight: bold"),
             ("wide", "text-indent: 2em; margin-left: 15%"),
             ("note", "text-indent: 2em; font-style: italic")]
    heading = "<h2 style=\"text-align: left\">Sheets</h2>" if not sheet else "<h2>Sheets</h2>"
    paragraphs = [heading]
    for name, look in looks:
        if sheet:
            paragraphs.append('<p class="%s">%s %s</p>' % (name, WORDS, WORDS))
        else:
            paragraphs.append('<p style="%s">%s %s</p>' % (look, WORDS, WORDS))
    return "\n".join(paragraphs)


def main():
    os.makedirs(BOOKS, exist_ok=True)
    shutil.copyfile(SAMPLE, os.path.join(BOOKS, "aa-jonah.epub"))
    with zipfile.ZipFile(SAMPLE) as archive:
        chapter = archive.read("OEBPS/chapter1.xhtml")
    with open(os.path.join(BOOKS, "ab-jonah.html"), "wb") as out:
        out.write(chapter)
    epub(os.path.join(BOOKS, "ac-kinds.epub"), document("Kinds", "", kinds()))
    with open(os.path.join(BOOKS, "ad-kinds.html"), "w", encoding="utf-8") as out:
        out.write("<html><head><title>Kinds</title></head><body>\n%s\n</body></html>\n" % kinds())
    sheet = ("p { text-indent: 2em }\n.first { font-weight: bold }\n"
             "p.wide { margin-left: 15% }\nh2 { text-align: left }\n")
    epub(os.path.join(BOOKS, "ae-sheet.epub"),
         document("Sheet", '<link rel="stylesheet" type="text/css" href="css/book.css"/>'
                  '<style type="text/css">.note { font-style: italic }</style>', styled(True)),
         [("css/book.css", sheet)])
    epub(os.path.join(BOOKS, "af-attrs.epub"), document("Attributes", "", styled(False)))


if __name__ == "__main__":
    main()
