#!/usr/bin/python3
# make-picture-work-books.py DIR: books whose pictures are small on disk and
# ask a reader for far more time or memory than their size says, written
# into DIR with DIR/books listing "NAME BOOK" a line (BOOK the file kxtool
# pages opens):
#   scans-20000.epub, scans-60000.epub  a grey progressive JPEG of 2400 x
#       1800: one DC scan and 20,000 or 60,000 AC scans of end-of-band runs
#       only, about 20 bytes a scan
#   scans-20000.rtf     the same JPEG as the \pict of an RTF document
#   chunk-400.epub      a 16 x 16 PNG whose 30 MB private chunk comes before
#       its pixels, shown 400 times in one chapter
#   chunk-60.epub       60 such PNGs, each its own member, each shown once
#   trailing-8.epub     8 chapters, each showing a 16 x 16 PNG followed by
#       30 MB after its end
#   svg-pad-200.epub    an SVG of 16 x 16 whose 30 MB of comment comes
#       before its root, shown 200 times
#   html/book.html      100 <img> of the 30 MB PNG beside the book
#   svg-paths.epub      an SVG of 200,000 stroked paths (17 MB)
#   svg-text.epub       an SVG of 20,000 text runs at 200 px
#   svg-gradients.epub  an SVG of 3,000 full-page gradient rectangles
# With --card DIR it writes the books of the device run into DIR instead
# (aa-scans.epub, ab-chunk.epub, ac-svg.epub) and the JPEG of the Photos
# run, of 20,000 scans, as DIR/../Photos/aa-scans.jpg, without the listing:
#   make-picture-work-books.py --card \
#       tests/tools/devscript/variants/picturework/card/Books
#
# The pictures are written byte by byte as their formats lay them out (the
# JPEG's markers, Huffman tables and entropy-coded bits, the PNG's chunks
# with their CRCs), so that no encoder chooses for them.
import os
import struct
import sys
import zipfile
import zlib

MB30 = 30 * 1024 * 1024


class Bits:
    """Entropy-coded bits of a JPEG scan: most significant first, a 0xFF
    byte followed by a stuffed 0x00, the last byte padded with ones."""

    def __init__(self):
        self.out = bytearray()
        self.value = 0
        self.count = 0

    def put(self, value, length):
        for i in range(length - 1, -1, -1):
            self.value = self.value << 1 | (value >> i & 1)
            self.count += 1
            if self.count == 8:
                self.out.append(self.value)
                if self.value == 0xFF:
                    self.out.append(0)
                self.value = 0
                self.count = 0

    def bytes(self):
        if self.count:
            self.put((1 << (8 - self.count)) - 1, 8 - self.count)
        return bytes(self.out)


def segment(marker, body):
    return struct.pack(">BBH", 0xFF, marker, len(body) + 2) + body


def empty_scans_jpeg(width, height, scans):
    """A grey progressive JPEG whose picture is mid-grey: a DC scan of zero
    differences and then `scans` AC scans of the band 1 to 63 that hold
    nothing but end-of-band runs over every block."""
    blocks = ((width + 7) // 8) * ((height + 7) // 8)
    out = bytearray(b"\xff\xd8")
    out += segment(0xDB, b"\x00" + b"\x01" * 64)
    out += segment(0xC2, struct.pack(">BHHB", 8, height, width, 1) + b"\x01\x11\x00")
    # DC table 0: the one category 0, a code of one bit.
    out += segment(0xC4, b"\x00" + bytes([1] + [0] * 15) + b"\x00")
    # AC table 0: an end-of-band run of one bit, EOB14 (0xE0, the longest)
    # or, for a picture of fewer blocks, EOB0 (0x00).
    eob = b"\x00" if blocks < 16384 else b"\xe0"
    out += segment(0xC4, b"\x10" + bytes([1] + [0] * 15) + eob)
    dc = Bits()
    for _ in range(blocks):
        dc.put(0, 1)
    out += segment(0xDA, b"\x01\x01\x00\x00\x00\x00") + dc.bytes()
    # EOB14 (runs of 16,384 to 32,767 blocks, as even as they come, and its
    # 14 extra bits) where the picture has that many blocks, else EOB0 (one
    # block) for every block.
    small = blocks < 16384
    ac = Bits()
    if small:
        for _ in range(blocks):
            ac.put(0, 1)
    else:
        runs = -(-blocks // 32767)
        for i in range(runs):
            run = blocks // runs + (1 if i < blocks % runs else 0)
            ac.put(0, 1)
            ac.put(run - 16384, 14)
    ac_bytes = ac.bytes()
    scan = segment(0xDA, b"\x01\x01\x00\x01\x3f\x00") + ac_bytes
    out += scan * scans
    out += b"\xff\xd9"
    return bytes(out)


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(
        ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(width, height, before_pixels=b"", after_end=b""):
    """A grey PNG of width x height, black, with a private chunk of
    before_pixels ahead of its pixels and after_end past its end."""
    rows = b"".join(b"\x00" + b"\x00" * width for _ in range(height))
    data = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0,
                                                                  0, 0, 0))
    if before_pixels:
        data += png_chunk(b"prVt", before_pixels)
    data += png_chunk(b"IDAT", zlib.compress(rows)) + png_chunk(b"IEND", b"")
    return data + after_end


def svg(width, height, body, before_root=b""):
    return (b'<?xml version="1.0" encoding="utf-8"?>\n' + before_root +
            b'<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            % (width, height, width, height) + body + b"</svg>\n")


def svg_paths(count):
    return svg(600, 800, b"".join(
        b'<path d="M%d %dL%d %d" stroke="black" stroke-width="3"/>'
        % (i % 8 * 75, 0, 600 - i % 8 * 75, 800) for i in range(count)))


def svg_text(count):
    return svg(600, 800, b"".join(
        b'<text x="%d" y="%d" font-size="200">Quillo</text>' % (i % 100, 200 + i % 600)
        for i in range(count)))


def svg_gradients(count):
    return svg(600, 800, b'<defs><linearGradient id="g"><stop offset="0" stop-color="black"/>'
               b'<stop offset="1" stop-color="white"/></linearGradient></defs>' +
               b'<rect width="600" height="800" fill="url(#g)"/>' * count)


def chapter(images, title="Pictures"):
    tags = "".join('<p><img src="%s" alt="picture"/></p>' % image for image in images)
    return ('<?xml version="1.0" encoding="utf-8"?>\n'
            '<html xmlns="http://www.w3.org/1999/xhtml"><head><title>%s</title></head>'
            '<body><p>%s.</p>%s</body></html>\n' % (title, title, tags))


KINDS = {"jpg": "image/jpeg", "png": "image/png", "svg": "image/svg+xml"}


def epub(path, chapters, pictures):
    """chapters: the chapters' texts in order; pictures: member name to
    bytes, stored under OEBPS/."""
    items = "".join('<item id="ch%d" href="ch%d.xhtml" media-type="application/xhtml+xml"/>'
                    % (i, i) for i in range(len(chapters)))
    items += "".join('<item id="p%d" href="%s" media-type="%s"/>'
                     % (i, name, KINDS[name.rsplit(".", 1)[1]])
                     for i, name in enumerate(pictures))
    spine = "".join('<itemref idref="ch%d"/>' % i for i in range(len(chapters)))
    opf = ('<?xml version="1.0" encoding="utf-8"?>\n<package xmlns="http://www.idpf.org/2007/opf"'
           ' version="2.0" unique-identifier="id"><metadata xmlns:dc="http://purl.org/dc/'
           'elements/1.1/"><dc:title>Pictures</dc:title><dc:identifier id="id">pictures'
           '</dc:identifier><dc:language>en</dc:language></metadata><manifest>%s</manifest>'
           '<spine>%s</spine></package>\n' % (items, spine))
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
        for i, text in enumerate(chapters):
            put(out, "OEBPS/ch%d.xhtml" % i, text, zipfile.ZIP_DEFLATED)
        for name, data in pictures.items():
            put(out, "OEBPS/" + name, data, zipfile.ZIP_DEFLATED)


def rtf_with_pict(path, jpeg):
    with open(path, "wb") as out:
        out.write(b"{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}\\f0 The picture.\\par\n"
                  b"{\\pict\\jpegblip\\picw2400\\pich1800\n")
        data = jpeg.hex().encode()
        for at in range(0, len(data), 128):
            out.write(data[at:at + 128] + b"\n")
        out.write(b"}\\par After the picture.\\par}\n")


def write_books(folder):
    books = []
    for scans in (20000, 60000):
        epub(os.path.join(folder, "scans-%d.epub" % scans), [chapter(["scans.jpg"])],
             {"scans.jpg": empty_scans_jpeg(2400, 1800, scans)})
        books.append(("scans-%d" % scans, "scans-%d.epub" % scans))
    rtf_with_pict(os.path.join(folder, "scans-20000.rtf"), empty_scans_jpeg(2400, 1800, 20000))
    books.append(("scans-rtf", "scans-20000.rtf"))
    chunked = png(16, 16, before_pixels=bytes(MB30))
    epub(os.path.join(folder, "chunk-400.epub"), [chapter(["pic.png"] * 400)],
         {"pic.png": chunked})
    books.append(("chunk-400", "chunk-400.epub"))
    names = ["pic%02d.png" % i for i in range(60)]
    epub(os.path.join(folder, "chunk-60.epub"), [chapter(names)],
         {name: png(16, 16, before_pixels=bytes(MB30 - i)) for i, name in enumerate(names)})
    books.append(("chunk-60", "chunk-60.epub"))
    trailing = png(16, 16, after_end=bytes(MB30))
    epub(os.path.join(folder, "trailing-8.epub"),
         [chapter(["pic.png"], "Page %d" % i) for i in range(8)], {"pic.png": trailing})
    books.append(("trailing-8", "trailing-8.epub"))
    padded = svg(16, 16, b'<rect width="16" height="16"/>',
                 before_root=b"<!--" + b" " * MB30 + b"-->\n")
    epub(os.path.join(folder, "svg-pad-200.epub"), [chapter(["pic.svg"] * 200)],
         {"pic.svg": padded})
    books.append(("svg-pad-200", "svg-pad-200.epub"))
    os.makedirs(os.path.join(folder, "html"), exist_ok=True)
    with open(os.path.join(folder, "html", "pic.png"), "wb") as out:
        out.write(chunked)
    with open(os.path.join(folder, "html", "book.html"), "w") as out:
        out.write("<html><head><title>Pictures</title></head><body><p>Pictures.</p>%s"
                  "</body></html>\n" % ('<p><img src="pic.png"></p>' * 100))
    books.append(("html-100", "html/book.html"))
    for name, data in (("svg-paths", svg_paths(200000)), ("svg-text", svg_text(20000)),
                       ("svg-gradients", svg_gradients(3000))):
        epub(os.path.join(folder, name + ".epub"), [chapter(["pic.svg"])], {"pic.svg": data})
        books.append((name, name + ".epub"))
    with open(os.path.join(folder, "books"), "w") as listing:
        for name, book in books:
            listing.write("%s %s\n" % (name, book))


def write_card(folder):
    os.makedirs(folder, exist_ok=True)
    jpeg = empty_scans_jpeg(2400, 1800, 60000)
    epub(os.path.join(folder, "aa-scans.epub"), [chapter(["scans.jpg"])], {"scans.jpg": jpeg})
    # A picture file is not packed: fewer scans (some 10 s to decode) keep
    # it small.
    jpeg = empty_scans_jpeg(2400, 1800, 20000)
    epub(os.path.join(folder, "ab-chunk.epub"), [chapter(["pic.png"] * 400)],
         {"pic.png": png(16, 16, before_pixels=bytes(MB30))})
    epub(os.path.join(folder, "ac-svg.epub"), [chapter(["pic.svg"])],
         {"pic.svg": svg_text(20000)})
    pictures = os.path.join(folder, "..", "Photos")
    os.makedirs(pictures, exist_ok=True)
    with open(os.path.join(pictures, "aa-scans.jpg"), "wb") as out:
        out.write(jpeg)


if __name__ == "__main__":
    if sys.argv[1] == "--card":
        write_card(sys.argv[2])
    else:
        write_books(sys.argv[1])
