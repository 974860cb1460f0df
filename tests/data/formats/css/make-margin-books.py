#!/usr/bin/python3
# make-margin-books.py DIR: ePubs of one chapter of three paragraphs of 24
# words, each styled by one rule for the class of its paragraphs, written
# as DIR/NAME.epub (plain.epub without the rule), with DIR/books listing
# "NAME<TAB>RULE" a line. The justified ones ask for a left and a right
# margin that together pass the page, in a proportion DIR/asymmetric lists
# as "NAME<TAB>LEFT<TAB>RIGHT" (justified.epub: justified, no margin).
import os, sys, zipfile

RULES = {
    "wide-both": "margin-left: 50000px; margin-right: 50000px",
    "percent-both": "margin-left: 1000%; margin-right: 1000%",
    "percent-huge": "margin-left: 1e9%; margin-right: 1e9%",
    "percent-negative": "margin-left: -30000%",
    "percent-left": "margin-left: 30000%",
    "indent-percent": "text-indent: 30000%",
    "negative-left": "margin-left: -50000px",
    "negative-indent": "text-indent: -50000px",
    "negative-right": "margin-right: -50000px",
    "em-both": "margin-left: 300em; margin-right: 300em",
}
# Justified, so that every line but a paragraph's last reaches the right
# margin, and the first line indented (one indented less than 40 pixels
# starts 40 pixels in, whatever the margin): LEFT and RIGHT are the
# proportion the margins are asked in.
ASYMMETRIC = {
    "px-100-600": ("margin-left: 100px; margin-right: 600px", 100, 600),
    "px-600-100": ("margin-left: 600px; margin-right: 100px", 600, 100),
    "px-450-450": ("margin-left: 450px; margin-right: 450px", 1, 1),
    "em-10-30": ("margin-left: 10em; margin-right: 30em", 10, 30),
    "percent-20-80": ("margin-left: 20%; margin-right: 80%", 20, 80),
}
WORDS = ("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi "
         "omicron pi rho sigma tau upsilon phi chi psi omega").split()


def book(path, rule):
    body = "".join('<p class="w">%s</p>\n' % " ".join(WORDS) for _ in range(3))
    chapter = ('<?xml version="1.0" encoding="utf-8"?>\n'
               '<html xmlns="http://www.w3.org/1999/xhtml"><head><title>Margins</title>'
               '<style type="text/css">.w { %s }</style></head><body>%s</body></html>\n'
               % (rule, body))
    opf = ('<?xml version="1.0" encoding="utf-8"?>\n<package xmlns="http://www.idpf.org/2007/opf"'
           ' version="2.0" unique-identifier="id"><metadata xmlns:dc="http://purl.org/dc/'
           'elements/1.1/"><dc:title>Margins</dc:title><dc:identifier id="id">margins</dc:identifier>'
           '<dc:language>en</dc:language></metadata><manifest><item id="ch" href="ch.xhtml" '
           'media-type="application/xhtml+xml"/></manifest><spine><itemref idref="ch"/></spine>'
           '</package>\n')
    container = ('<?xml version="1.0"?>\n<container version="1.0" xmlns="urn:oasis:names:tc:'
                 'opendocument:xmlns:container"><rootfiles><rootfile full-path="OEBPS/content.opf"'
                 ' media-type="application/oebps-package+xml"/></rootfiles></container>\n')
    with zipfile.ZipFile(path, "w") as out:
        out.writestr("mimetype", "application/epub+zip", zipfile.ZIP_STORED)
        out.writestr("META-INF/container.xml", container, zipfile.ZIP_DEFLATED)
        out.writestr("OEBPS/content.opf", opf, zipfile.ZIP_DEFLATED)
        out.writestr("OEBPS/ch.xhtml", chapter, zipfile.ZIP_DEFLATED)


folder = sys.argv[1]
book(os.path.join(folder, "plain.epub"), "")
with open(os.path.join(folder, "books"), "w") as listing:
    for name, rule in RULES.items():
        book(os.path.join(folder, name + ".epub"), rule)
        listing.write("%s\t%s\n" % (name, rule))
book(os.path.join(folder, "justified.epub"), "text-align: justify")
with open(os.path.join(folder, "asymmetric"), "w") as listing:
    for name, (rule, left, right) in ASYMMETRIC.items():
        book(os.path.join(folder, name + ".epub"),
             "text-align: justify; text-indent: 40px; " + rule)
        listing.write("%s\t%d\t%d\n" % (name, left, right))
