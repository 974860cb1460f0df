#!/usr/bin/python3
# make-picture-decoder-books.py DIR: ePubs of one chapter showing one
# picture each, 400 x 300, white with its top-left quarter black (drawn by
# ImageMagick's convert), in each format a book carries: PNG, baseline
# JPEG, GIF, BMP and SVG, and a PNG that the book names and types as a JPEG
# ("png-as-jpeg"). Written as DIR/NAME.epub, with DIR/books listing
# "NAME DECODER" a line: the toolkit's format plug-in that decodes the
# picture ("-" for a format the toolkit decodes itself).
import os, subprocess, sys, zipfile

WIDTH, HEIGHT = 400, 300
# name: (member, media type, convert's output, decoder)
PICTURES = {
    "png": ("plate.png", "image/png", "PNG24:%s", "-"),
    "jpeg": ("plate.jpg", "image/jpeg", "JPEG:%s", "libqjpeg.so"),
    "gif": ("plate.gif", "image/gif", "GIF:%s", "libqgif.so"),
    "bmp": ("plate.bmp", "image/bmp", "BMP3:%s", "-"),
    "png-as-jpeg": ("plate.jpg", "image/jpeg", "PNG24:%s", "-"),
}
SVG = ('<?xml version="1.0" encoding="UTF-8"?>\n'
       '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">'
       '<rect width="%d" height="%d" fill="white"/><rect width="%d" height="%d" fill="black"/>'
       '</svg>\n' % (WIDTH, HEIGHT, WIDTH, HEIGHT, WIDTH // 2, HEIGHT // 2))


def picture(path, target):
    subprocess.run(["convert", "-size", "%dx%d" % (WIDTH, HEIGHT), "xc:white", "-fill", "black",
                    "-draw", "rectangle 0,0 %d,%d" % (WIDTH // 2 - 1, HEIGHT // 2 - 1), "-strip",
                    "-define", "png:exclude-chunks=date,time", target % path], check=True)
    with open(path, "rb") as data:
        content = data.read()
    os.remove(path)
    return content


def book(path, member, kind, data):
    chapter = ('<?xml version="1.0" encoding="utf-8"?>\n'
               '<html xmlns="http://www.w3.org/1999/xhtml"><head><title>Plate</title></head>'
               '<body><p>The plate.</p><div><img src="%s" alt="plate"/></div></body></html>\n'
               % member)
    opf = ('<?xml version="1.0" encoding="utf-8"?>\n<package xmlns="http://www.idpf.org/2007/opf"'
           ' version="2.0" unique-identifier="id"><metadata xmlns:dc="http://purl.org/dc/'
           'elements/1.1/"><dc:title>Plate</dc:title><dc:identifier id="id">plate</dc:identifier>'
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


folder = sys.argv[1]
with open(os.path.join(folder, "books"), "w") as listing:
    for name, (member, kind, target, decoder) in PICTURES.items():
        data = picture(os.path.join(folder, name + ".picture"), target)
        book(os.path.join(folder, name + ".epub"), member, kind, data)
        listing.write("%s %s\n" % (name, decoder))
    book(os.path.join(folder, "svg.epub"), "plate.svg", "image/svg+xml", SVG.encode())
    listing.write("svg libqsvg.so\n")
