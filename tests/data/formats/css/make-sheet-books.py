#!/usr/bin/python3
# make-sheet-books.py DIR [NAME ...]: ePubs whose style rules are many, as
# DIR/NAME.epub (every one when no NAME is given), the same bytes every run:
#   elements  2,000 chapters, each holding a style element of 500 rules
#             of its own (no two alike)
#   crowded   one chapter holding 1,000 such style elements
#   large     one chapter linking one sheet of 300,000 rules four times
#   shared    1,500 chapters, each linking the one sheet of 20,000 rules
#   linked    two chapters of some three pages each, both linking one sheet
#             that sets their paragraphs 150 pixels in (the first line
#             40 more)
#   unlinked  the same chapters, linking nothing
#   folders   two such chapters in folders a/ and b/, each linking the
#             "style.css" beside it: a's sets its paragraphs 150 pixels in,
#             b's 300
#   swapped   two such chapters, the first linking a.css and b.css (150
#             pixels in), the second a.css and c.css (which set no margin)
# Each chapter's paragraphs are of classes its rules style, the first and
# the last rule of each sheet among them; a book's title is its name.
import os, sys, zipfile

CONTAINER = ('<?xml version="1.0"?>\n<container version="1.0" xmlns="urn:oasis:names:tc:'
             'opendocument:xmlns:container"><rootfiles><rootfile full-path="OEBPS/content.opf"'
             ' media-type="application/oebps-package+xml"/></rootfiles></container>\n')
WORDS = "the keeper of the lamp walked the shore at night and counted the ships".split()


def rules(sheet, count):
    # Selectors of one sheet apart from those of any other, a few shapes.
    shapes = ("p.s%d-%d { margin-left: 1em; text-align: justify }",
              ".s%d-%d { font-style: italic; margin-top: 0.5em }",
              "div.s%d-%d { text-indent: 2em; font-weight: bold }")
    return "\n".join(shapes[i % 3] % (sheet, i) for i in range(count)) + "\n"


def chapter(head, classes):
    body = "".join('<p class="%s">%s</p>\n' % (c, " ".join(WORDS)) for c in classes)
    return ('<?xml version="1.0" encoding="utf-8"?>\n'
            '<html xmlns="http://www.w3.org/1999/xhtml"><head><title>Sheets</title>\n'
            '%s</head><body>\n%s</body></html>\n' % (head, body))


def book(path, chapters, files=(), names=None):
    title = os.path.splitext(os.path.basename(path))[0]
    names = names or ["c%d.xhtml" % i for i in range(len(chapters))]
    manifest = "".join('<item id="c%d" href="%s" media-type="application/xhtml+xml"/>'
                       % (i, names[i]) for i in range(len(chapters)))
    manifest += "".join('<item id="f%d" href="%s" media-type="text/css"/>' % (i, name)
                        for i, (name, _) in enumerate(files))
    spine = "".join('<itemref idref="c%d"/>' % i for i in range(len(chapters)))
    opf = ('<?xml version="1.0" encoding="utf-8"?>\n<package xmlns="http://www.idpf.org/2007/opf"'
           ' version="2.0" unique-identifier="id"><metadata xmlns:dc="http://purl.org/dc/'
           'elements/1.1/"><dc:title>%s</dc:title><dc:identifier id="id">%s</dc:identifier>'
           '<dc:language>en</dc:language></metadata><manifest>%s</manifest><spine>%s</spine>'
           '</package>\n' % (title, title, manifest, spine))
    with zipfile.ZipFile(path, "w") as out:
        out.writestr("mimetype", "application/epub+zip", zipfile.ZIP_STORED)
        out.writestr("META-INF/container.xml", CONTAINER, zipfile.ZIP_DEFLATED)
        out.writestr("OEBPS/content.opf", opf, zipfile.ZIP_DEFLATED)
        for name, text in files:
            out.writestr("OEBPS/" + name, text, zipfile.ZIP_DEFLATED)
        for i, text in enumerate(chapters):
            out.writestr("OEBPS/" + names[i], text, zipfile.ZIP_DEFLATED)


def elements(path):
    book(path, [chapter('<style type="text/css">\n%s</style>\n' % rules(i, 500),
                        ["s%d-0" % i, "s%d-499" % i]) for i in range(2000)])


def crowded(path):
    head = "".join('<style type="text/css">\n%s</style>\n' % rules(i, 500) for i in range(1000))
    book(path, [chapter(head, ["s0-0", "s999-499"] * 10)])


def large(path):
    link = '<link rel="stylesheet" type="text/css" href="large.css"/>\n'
    book(path, [chapter(link * 4, ["s0-0", "s0-299999"] * 10)],
         [("large.css", rules(0, 300000))])


def shared(path):
    link = '<link rel="stylesheet" type="text/css" href="shared.css"/>\n'
    book(path, [chapter(link, ["s0-%d" % (i % 3), "s0-19999"]) for i in range(1500)],
         [("shared.css", rules(0, 20000))])


def linked(path, link='<link rel="stylesheet" type="text/css" href="linked.css"/>\n'):
    paragraph = " ".join(WORDS * 6)
    text = chapter(link, ["w"] * 3).replace(" ".join(WORDS), paragraph)
    book(path, [text, text],
         [("linked.css", "p { margin-left: 150px; text-indent: 40px; text-align: justify }\n")])


def unlinked(path):
    linked(path, "")


def long_chapter(links):
    head = "".join('<link rel="stylesheet" type="text/css" href="%s"/>\n' % name
                   for name in links)
    return chapter(head, ["w"] * 3).replace(" ".join(WORDS), " ".join(WORDS * 6))


def folders(path):
    # The same name written in both chapters, two sheets by their paths.
    book(path, [long_chapter(["style.css"])] * 2,
         [("a/style.css", "p { margin-left: 150px; text-indent: 40px }\n"),
          ("b/style.css", "p { margin-left: 300px; text-indent: 40px }\n")], ["a/c.xhtml", "b/c.xhtml"])


def swapped(path):
    # The second chapter shares its first sheet with the first chapter,
    # not its second.
    book(path, [long_chapter(["a.css", "b.css"]), long_chapter(["a.css", "c.css"])],
         [("a.css", "p { text-align: justify }\n"), ("b.css", "p { margin-left: 150px; text-indent: 40px }\n"),
          ("c.css", "p { margin-right: 20px }\n")])


SHAPES = {"elements": elements, "crowded": crowded, "large": large, "shared": shared,
          "linked": linked, "unlinked": unlinked, "folders": folders, "swapped": swapped}
folder, names = sys.argv[1], sys.argv[2:] or list(SHAPES)
for name in names:
    SHAPES[name](os.path.join(folder, name + ".epub"))
