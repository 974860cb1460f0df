#!/usr/bin/python3
# make-large-picture-books.py DIR: ePubs of one chapter showing one large
# picture each (ImageMagick's convert draws them): 3000 x 2000, white with
# its top-left quarter black, as a colour PNG, a progressive JPEG (4:2:0)
# and a baseline JPEG, and one of 4000 x 3000 as a colour PNG (48 MB
# decoded, past what a decoder may take); written as DIR/NAME.epub, with
# DIR/books listing "NAME WIDTH HEIGHT" a line. With --card it writes the
# books of the device run instead (tests/tools/devscript/variants/
# largepictures/card/Books: aa-map.epub, the PNG of 3000 x 2000, and
# ab-placeholder.epub, the one of 4000 x 3000), without the listing.
import os, subprocess, sys, zipfile

PICTURES = {
    "png-3000x2000": ("map.png", ["-type", "TrueColor", "PNG24:%s"]),
    "png-4000x3000": ("map.png", ["-type", "TrueColor", "PNG24:%s"]),
    "progressive-3000x2000": ("plate.jpg", ["-interlace", "JPEG", "-sampling-factor", "2x2",
                                           "-quality", "90", "JPEG:%s"]),
    "baseline-3000x2000": ("plate.jpg", ["-interlace", "none", "-sampling-factor", "2x2",
                                        "-quality", "90", "JPEG:%s"]),
}


def picture(path, width, height, options):
    *rest, target = options
    subprocess.run(["convert", "-size", "%dx%d" % (width, height), "xc:white", "-fill", "black",
                    "-draw", "rectangle 0,0 %d,%d" % (width // 2 - 1, height // 2 - 1), "-strip",
                    "-define", "png:exclude-chunks=date,time"] + rest +
                   [target % path], check=True)


def book(path, member, data):
    chapter = ('<?xml version="1.0" encoding="utf-8"?>\n'
               '<html xmlns="http://www.w3.org/1999/xhtml"><head><title>Map</title></head>'
               '<body><p>The map.</p><div><img src="%s" alt="map"/></div></body></html>\n' % member)
    kind = "image/png" if member.endswith(".png") else "image/jpeg"
    opf = ('<?xml version="1.0" encoding="utf-8"?>\n<package xmlns="http://www.idpf.org/2007/opf"'
           ' version="2.0" unique-identifier="id"><metadata xmlns:dc="http://purl.org/dc/'
           'elements/1.1/"><dc:title>Map</dc:title><dc:identifier id="id">map</dc:identifier>'
           '<dc:language>en</dc:language></metadata><manifest><item id="ch" href="ch.xhtml" '
           'media-type="application/xhtml+xml"/><item id="pic" href="%s" media-type="%s"/>'
           '</manifest><spine><itemref idref="ch"/></spine></package>\n' % (member, kind))
    container = ('<?xml version="1.0"?>\n<container version="1.0" xmlns="urn:oasis:names:tc:'
                 'opendocument:xmlns:container"><rootfiles><rootfile full-path="OEBPS/content.opf"'
                 ' media-type="application/oebps-package+xml"/></rootfiles></container>\n')
    # Members dated alike, so that the same books come out every run.
    def put(out, name, content, method):
        out.writestr(zipfile.ZipInfo(name, (2020, 1, 1, 0, 0, 0)), content, method)

    with zipfile.ZipFile(path, "w") as out:
        put(out, "mimetype", "application/epub+zip", zipfile.ZIP_STORED)
        put(out, "META-INF/container.xml", container, zipfile.ZIP_DEFLATED)
        put(out, "OEBPS/content.opf", opf, zipfile.ZIP_DEFLATED)
        put(out, "OEBPS/ch.xhtml", chapter, zipfile.ZIP_DEFLATED)
        put(out, "OEBPS/" + member, data, zipfile.ZIP_STORED)


if sys.argv[1] == "--card":
    here = os.path.dirname(os.path.abspath(__file__))
    folder = os.path.join(here, "..", "..", "tools", "devscript", "variants", "largepictures",
                          "card", "Books")
    os.makedirs(folder, exist_ok=True)
    for name, book_name in (("png-3000x2000", "aa-map"), ("png-4000x3000", "ab-placeholder")):
        member, options = PICTURES[name]
        width, height = (int(side) for side in name.rsplit("-", 1)[1].split("x"))
        file = os.path.join(folder, member)
        picture(file, width, height, options)
        with open(file, "rb") as data:
            book(os.path.join(folder, book_name + ".epub"), member, data.read())
        os.remove(file)
    sys.exit(0)

folder = sys.argv[1]
with open(os.path.join(folder, "books"), "w") as listing:
    for name, (member, options) in PICTURES.items():
        file = os.path.join(folder, name + "." + member.rsplit(".", 1)[1])
        width, height = (int(side) for side in name.rsplit("-", 1)[1].split("x"))
        picture(file, width, height, options)
        with open(file, "rb") as data:
            book(os.path.join(folder, name + ".epub"), member, data.read())
        os.remove(file)
        listing.write("%s %d %d\n" % (name, width, height))
