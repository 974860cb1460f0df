#!/usr/bin/env python3
"""Writes the seeds of the fuzz targets, one function a target: inputs
made here from their described layout (PDF page labels, CHM books, PPL
texts, OpenReader descriptions, HTML, style sheets, XML, plain text, RTF,
options and store files, the kit's URLs, encoding tables, language and
hyphenation patterns, pictures, and the Palm family's HUFF/CDIC,
Mobipocket, TCR, eReader and PML inputs), and inputs copied or cut from
what committed generators write: the fixtures of tests/data (archives,
books, music, dictionaries, store files) and the shipped data of data/.
The outputs are committed; run it again after changing it:
    python3 fuzz/seeds.py
The device targets' seeds come from fuzz/support/make-device-seeds.sh,
those of palm_bitmap from tests/data/image/generate.sh; fuzz/pdb/seeds also
holds a fuzzer's corpus (SHA-1 names) that no script writes.
"""
import os
import random
import re
import shutil
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
MUSIC = os.path.join(HERE, "..", "tests", "data", "music")
SUPPORT = os.path.join(HERE, "..", "tests", "support")


def seeds(target, files):
    folder = os.path.join(HERE, target, "seeds")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name, data in files.items():
        if isinstance(data, str):
            data = data.encode("utf-8")
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


# PDF: numbered objects and a cross-reference table; the page-label tree
# goes into the catalogue.
def pdf(pages, labels, extra=()):
    objects = {1: b"<< /Type /Catalog /Pages 2 0 R" + (b" /PageLabels " + labels if labels else b"") + b" >>"}
    kids = b" ".join(b"%d 0 R" % (10 + i) for i in range(pages))
    objects[2] = b"<< /Type /Pages /Kids [" + kids + b"] /Count %d >>" % pages
    for i in range(pages):
        objects[10 + i] = b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>"
    for number, body in extra:
        objects[number] = body
    out = bytearray(b"%PDF-1.4\n")
    offsets = {}
    for number in sorted(objects):
        offsets[number] = len(out)
        out += b"%d 0 obj\n" % number + objects[number] + b"\nendobj\n"
    xref = len(out)
    top = max(objects) + 1
    out += b"xref\n0 %d\n0000000000 65535 f \n" % top
    for number in range(1, top):
        if number in offsets:
            out += b"%010d 00000 n \n" % offsets[number]
        else:
            out += b"0000000000 65535 f \n"
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (top, xref)
    return bytes(out)


def pdf_seeds():
    seeds("pdf_page_labels", {
        "flat.pdf": pdf(4, b"<< /Nums [0 << /S /r >> 2 << /S /D /St 5 /P (A-) >>] >>"),
        "letters.pdf": pdf(3, b"<< /Nums [0 << /S /A /St 25 >> 1 << /S /a >> 2 << /P <FEFF0041> >>] >>"),
        "kids.pdf": pdf(3, b"3 0 R", [
            (3, b"<< /Kids [4 0 R 5 0 R] >>"),
            (4, b"<< /Nums [0 << /S /R /St 3999 >>] /Limits [0 0] >>"),
            (5, b"<< /Nums [1 << /S /D /St 2147483647 >>] /Limits [1 1] >>"),
        ]),
        # A node that names itself twice: walked once.
        "loop.pdf": pdf(2, b"3 0 R", [(3, b"<< /Kids [3 0 R 3 0 R] /Nums [0 << /S /D >>] >>")]),
        "none.pdf": pdf(1, None),
    })


# CHM: the pages go into one LZX frame as an uncompressed block, so that a
# byte the fuzzer changes in a page is still read as that page.
def encint(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def chm(members):
    stored = bytearray()
    entries = []
    for name, data in members:
        if isinstance(data, str):
            data = data.encode("utf-8")
        entries.append((name, 1, len(stored), len(data)))
        stored += data
    assert 0 < len(stored) <= 32768
    bits = "0" + "011" + format(len(stored), "024b") + "0000"
    header = b"".join(struct.pack("<H", int(bits[i:i + 16], 2)) for i in range(0, 32, 16))
    content = header + struct.pack("<III", 1, 1, 1) + stored
    if len(stored) % 2:
        content += b"\0"
    names = ["Uncompressed", "MSCompressed"]
    name_list = struct.pack("<HH", 0, len(names))
    for n in names:
        name_list += struct.pack("<H", len(n)) + n.encode("utf-16-le") + b"\0\0"
    control = struct.pack("<I", 6) + b"LZXC" + struct.pack("<IIIII", 2, 2, 2, 0, 0)
    reset = struct.pack("<IIII", 2, 1, 8, 40) + struct.pack("<QQQ", len(stored), len(content), 32768)
    reset += struct.pack("<Q", 0)
    storage = "::DataSpace/Storage/MSCompressed/"
    section0 = [
        ("::DataSpace/NameList", name_list),
        (storage + "ControlData", control),
        (storage + "Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable", reset),
        (storage + "Content", content),
    ]
    data0 = bytearray()
    listing = bytearray()
    for name, data in section0:
        listing += encint(len(name)) + name.encode() + encint(0) + encint(len(data0)) + encint(len(data))
        data0 += data
    for name, section, offset, length in entries:
        listing += encint(len(name)) + name.encode() + encint(section) + encint(offset) + encint(length)
    assert len(listing) <= 4096 - 20
    chunk = b"PMGL" + struct.pack("<IIii", 4096 - 20 - len(listing), 0, -1, -1) + listing
    chunk += b"\0" * (4096 - len(chunk))
    itsp = b"ITSP" + struct.pack("<IIIIIIiiiiII", 1, 84, 10, 4096, 2, 1, -1, 0, 0, -1, 1, 0x409)
    itsp += b"\0" * (84 - len(itsp))
    directory_offset = 96
    directory_length = len(itsp) + len(chunk)
    content_offset = directory_offset + directory_length
    itsf = b"ITSF" + struct.pack("<IIIII", 3, 96, 1, 0, 0x409) + b"\0" * 32
    itsf += struct.pack("<QQQQQ", 0, 0, directory_offset, directory_length, content_offset)
    assert len(itsf) == 96
    return itsf + itsp + chunk + bytes(data0)


def chm_seeds():
    contents = ('<html><body><ul><li><object type="text/sitemap"><param name="Name" value="Start">'
                '<param name="Local" value="index.htm"></object><ul><li><object type="text/sitemap">'
                '<param name="Name" value="One &amp; more"><param name="Local" value="sub/one.htm#a">'
                '</object><li><object type="text/sitemap"><param name="Name" value="Dot">'
                '<param name="Local" value="dot.gif"></object></ul></ul></body></html>')
    index = ('<html><head><title>Start</title></head><body><h1><a name="top">Start</a></h1>'
             '<p><a href="sub/one.htm">one</a> <a href="SUB/Two.htm#b">two</a> '
             '<a href="http://example.org/">away</a> <a href="#top">up</a></p>'
             '<p><img src="dot.gif"> <b>bold</b> <i>it</i> &eacute;&#233;&#x20AC;</p>'
             '<pre>a\n  b</pre><table><tr><td>c</td></tr></table></body></html>')
    one = ('<html><body><a name="a"></a><p>One<br>line <a href="../index.htm#top">back</a> '
           '<a href="./two.htm">next</a> <a href="../../../x.htm">out</a></p><ul><li>x<li>y</ul>'
           '</body></html>')
    two = '<html><body><p id="b">Two <a href="one.htm#nowhere">one</a></p></body></html>'
    gif = bytes.fromhex("47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b")
    strings = b"\0Start\0/toc.hhc\0/index.hhk\0/index.htm\0/sub/one.htm\0"
    seeds("chm_book", {
        "book.chm": chm([("/#STRINGS", strings), ("/toc.hhc", contents), ("/index.htm", index),
                         ("/sub/one.htm", one), ("/sub/two.htm", two), ("/dot.gif", gif)]),
        "pages-only.chm": chm([("/a.html", index.replace("dot.gif", "b.jpg")), ("/b.jpg", gif)]),
        "cp1251.chm": chm([("/t.hhc", contents.encode("cp1251")),
                           ("/index.htm", '<html><head><meta http-equiv="Content-Type" content="text/html; '
                            'charset=windows-1251"></head><body><p>Привет мир</p></body></html>'.encode("cp1251"))]),
    })


def ppl_seeds():
    seeds("ppl", {
        "book.ppl": "\0PPL\r\nTitle line\r\nby someone\r\n\r\n\r\n\r\n* Heading\r\n\tIndented paragraph\r\n"
                    "<* dropped >\r\nordinary line\r\n\r\n\r\nafter blanks\r\n",
        "cp1251.ppl": b"\x01PPL\r\n" + "Заголовок\r\n\r\n\r\n* Глава\r\n\tТекст\r\n".encode("cp1251"),
        "utf16.ppl": b"\x02PPL\r\n" + "* one\r\n\ttwo\r\n".encode("utf-16-le"),
        "short.ppl": b"\x00PP",
    })


def openreader_seeds():
    def description(userset, metadata=""):
        return ('<?xml version="1.0"?><ORBook><metadata xmlns:dc="http://purl.org/dc/elements/1.1/">'
                + metadata + '</metadata><RESOURCES>'
                '<item resid="ch1" resource="ch1.xhtml" media-type="application/x-orp-bcd1+xml"/>'
                '<item resid="ch2" resource="ch2.xhtml" media-type="application/x-orp-bcd1+xml"/>'
                '<item resid="note" resource="note.xhtml" media-type="application/x-orp-bcd1+xml"/>'
                '<item resid="pic" resource="pic.png" media-type="image/png"/>'
                '<item resid="far" resource="../../far.png" media-type="image/png"/>'
                '</RESOURCES><userset>' + userset + '</userset></ORBook>')
    metadata = ('<dc:title>A &amp; B &#x263A; title</dc:title><dc:creator>Ann Author</dc:creator>'
                '<dc:creator role="aut">Bob</dc:creator><dc:language>en</dc:language>'
                '<dc:subject>tag</dc:subject>')
    userset = ('<spine residrefs=" ch1  ch2 "/><cover residrefs="pic"/><primarynav>'
               '<pointer elemrefs="ch1" level="1"><title>One</title></pointer>'
               '<pointer elemrefs="ch1#s" level="3"><title>Deep<b>er</b></title></pointer>'
               '<pointer elemrefs="ch2" level="2"><title>Two</title></pointer>'
               '<pointer elemrefs="note" level="-1"><title>Note</title></pointer></primarynav>')
    seeds("openreader", {
        "book.orb": description(userset, metadata),
        "empty-userset.orb": description("", metadata),
        "entities.orb": description("", "<dc:title>" + "&amp;x" * 50 + "</dc:title>"),
    })


def html_seeds():
    seeds("html_readers", {
        "head.html": '<html><head><meta http-equiv="Content-Type" content="text/html; charset=koi8-r">'
                     '<title>The &amp; title &#x263A;</title><script>var a = "<p>";</script>'
                     '<style>p { color: red }</style></head><body><p>Text <b>bold</b><br>next</p>'
                     '<!-- comment --><p>&nbsp;&lt;&gt;</p></body></html>',
        "charset.html": '<HTML><HEAD><META charset="windows-1251"><TITLE>'
                        + "Заголовок".encode("cp1251").decode("latin-1") + '</TITLE></HEAD>'
                        '<BODY>' + "Текст".encode("cp1251").decode("latin-1") + '</BODY></HTML>',
        "two-titles.html": "<title>one</title><title>two</title><body>x<script>y</script>z",
        "utf8.html": '<html><head><title>Grüße</title></head><body><p>Ünïcödé</p></body></html>',
    })


def css_seeds():
    # The rule-count shapes: many rules of one sheet, one selector told
    # many times, many sheets and documents (0x1E ends a sheet, 0x1D a
    # document), two sheets alternating, the same sheet in every document.
    def rules(sheet, count):
        shapes = ("p.s%d-%d { margin-left: 1em; text-align: justify }",
                  ".s%d-%d { font-style: italic; page-break-before: always }",
                  "div.s%d-%d { text-indent: 2em; font-weight: bold }")
        return "\n".join(shapes[i % 3] % (sheet, i) for i in range(count)) + "\n"
    a, b = rules(0, 40), rules(1, 40)
    seeds("css", {
        "rules.css": "p { text-align: center; margin-left: 2em; font-size: 120% }\n"
                     "h1.big, h2 { font-weight: bold; page-break-before: always }\n"
                     "/* comment */ .note { font-style: italic; text-indent: -1.5em; margin-top: 3px }\n"
                     "div.x { page-break-after: always; font-family: \"A B\", serif }\n"
                     "@media print { p { color: red } }\n"
                     "span { font-size: xx-large; margin-bottom: 0.5ex; vertical-align: super }\n",
        "broken.css": "p { a: b c { ; } } } : ; /* open comment\n h1 { x",
        "inline.css": "\x00text-align: justify; font-size: small; margin-left: 10pt",
        "many-rules.css": "\xff" + rules(0, 4000),
        "one-selector.css": "\x07" + "p.c { text-align: center; page-break-after: avoid }\n" * 3000,
        "many-sheets.css": "\x3f" + "".join(rules(i, 60) + ("\x1d" if i % 4 == 3 else "\x1e")
                                            for i in range(60)),
        "alternating.css": "\x10" + "\x1e".join([a, b] * 40),
        "every-document.css": "\x00" + "\x1d".join([a + "\x1e" + b] * 30),
    })


def music_seeds():
    files = {}
    for name in ["cbr128-stereo.mp3", "cbr64-mono.mp3", "cbr32-mpeg2.mp3",
                 "cbr16-mpeg25-mono.mp3", "vbr-mpeg1.mp3", "free-format.mp3",
                 "tag-v23.mp3", "damaged-short-frames.mp3", "no-sync.mp3"]:
        with open(os.path.join(MUSIC, name), "rb") as f:
            # A few frames are enough: each input is played through.
            files[name] = f.read(4000)
    seeds("music_decoder", files)


def url_seeds():
    png = zlib.compress(b"picture")
    seeds("kit_urls", {
        "base64": b"data:image/png;base64," + __import__("base64").b64encode(png),
        "percent": "data:text/html;charset=utf-8,%3Cp%3Ehello%20world%3C%2Fp%3E",
        "plain": "data:,a%zzb%4",
        "file": "file:///mnt/mmc/My+Books/b%C3%BCcher%2Fx.pdf",
        "file-null": "file:/tmp/a%00b",
        "host": "file://host/path",
    })


def picture_work_seeds():
    # Pictures whose work is not bounded by their size, as the books of
    # tests/data/image/make-picture-work-books.py hold them, at a seed's
    # size: a progressive JPEG of one scan past the limit, a PNG whose
    # private chunk comes before its pixels, one followed by bytes past its
    # end, SVGs one element past their budget (paths, text runs, painted
    # fills), one holding a picture of its own and one whose root comes
    # after a long comment.
    import base64
    import importlib.util
    spec = importlib.util.spec_from_file_location(
        "picture_work", os.path.join(HERE, "..", "tests", "data", "image",
                                     "make-picture-work-books.py"))
    work = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(work)
    return {
        "scans-101.jpg": work.empty_scans_jpeg(64, 48, 101),
        "private-chunk.png": work.png(16, 16, before_pixels=bytes(4096)),
        "after-end.png": work.png(16, 16, after_end=bytes(4096)),
        "svg-paths.svg": work.svg(600, 800, b"<path/>" * 8000),
        "svg-text.svg": work.svg_text(1000),
        "svg-gradients.svg": work.svg_gradients(1000),
        "svg-image.svg": work.svg(16, 16, b"<image width='16' height='16' href='data:image/png;"
                                  b"base64," + base64.b64encode(work.png(16, 16)) + b"'/>"),
        "svg-comment.svg": work.svg(16, 16, b"<rect width='16' height='16'/>",
                                    before_root=b"<!--" + b" " * 8192 + b"-->\n"),
    }


def picture_seeds():
    # Small true pictures of each format the store names, and pictures of a
    # few hundred bytes whose headers claim 20,000 to 30,000 pixels a side.
    import sys
    sys.path.insert(0, SUPPORT)
    from hostile_pictures import gif_screen, grey_jpeg, grey_png
    rows = b"".join(b"\x00\x00\x00\xff\xff\xff\x00\x00" for _ in range(2))
    bmp = (b"BM" + struct.pack("<IHHI", 54 + len(rows), 0, 0, 54) +
           struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, len(rows), 2835, 2835, 0, 0) + rows)
    small_png = grey_png(8, 1)
    files = {
        "small.jpg": grey_jpeg(16, 8, 2),
        "small.png": small_png,
        "small.gif": gif_screen(1, 1),
        "small.bmp": bmp,
        "claim-30000.jpg": grey_jpeg(30000, 30000, 4),
        "claim-20000.png": grey_png(20000, 20000),
        "screen-30000.gif": gif_screen(30000, 30000),
        "long-chunk.png": small_png[:33] + struct.pack(">I", 0x7FFFFFF0) + small_png[37:],
    }
    files.update(picture_work_seeds())
    # The store's pictures and a book's go through the same reader.
    seeds("store_pictures", files)
    seeds("book_pictures", files)


# The Palm family starts from the fixtures the format generators write
# (tests/data/formats/*/generate.sh). Only these seeds are replaced: the
# folders also hold the seeds written further down.
FORMATS = os.path.join(HERE, "..", "tests", "data", "formats")


def fixture(name):
    with open(os.path.join(FORMATS, name), "rb") as f:
        return f.read()


def replace_seeds(target, files):
    folder = os.path.join(HERE, target, "seeds")
    os.makedirs(folder, exist_ok=True)
    for name, data in files.items():
        if isinstance(data, str):
            data = data.encode("utf-8")
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


def ereader_text(book):
    """The PML of a zlib-compressed eReader book: its text records, from
    record 1 up to the first record after the text (record 0, offset 12)."""
    count = struct.unpack_from(">H", book, 76)[0]
    offsets = [struct.unpack_from(">I", book, 78 + 8 * i)[0] for i in range(count)] + [len(book)]
    zero = book[offsets[0]:offsets[1]]
    assert struct.unpack_from(">H", zero, 0)[0] == 10
    first_non_text = struct.unpack_from(">H", zero, 12)[0]
    return b"".join(zlib.decompress(book[offsets[i]:offsets[i + 1]]) for i in range(1, first_non_text))


def palm_seeds():
    chapters = fixture("ereader/chapters.pdb")
    replace_seeds("ereader", {"chapters.pdb": chapters})
    replace_seeds("pml", {"chapters.pml": ereader_text(chapters)})
    # Byte 0 even: the rest is a whole PalmDoc book.
    replace_seeds("palmdoc", {name: b"\0" + fixture("palmdoc/" + name) for name in ("river.pdb", "sample.pdb")})
    replace_seeds("ztxt", {name: fixture("ztxt/" + name) for name in ("random.pdb", "stream.pdb")})


# Seeds that are the fixtures of tests/data as their generators write them
# (archives/, formats/, music/ and store/ each have a generate script), or
# the shipped data of data/.
TESTS_DATA = os.path.join(HERE, "..", "tests", "data")
DATA = os.path.join(HERE, "..", "data")


def data_file(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


def archive_seeds(target, *names):
    replace_seeds(target, {name: data_file(TESTS_DATA, "archives/" + name) for name in names})


def bzip2_seeds():
    archive_seeds("bzip2", "cut.txt.bz2", "multi.txt.bz2", "notes.txt.bz2")


def gzip_seeds():
    archive_seeds("gzip", "flags.txt.gz", "multi.txt.gz", "notes.txt.gz", "pack.tar.gz")


def tar_seeds():
    archive_seeds("tar", "gnu.tar", "pack.tar", "spaces.tar")


def zip_seeds():
    archive_seeds("zip", "descriptors.zip", "method12.zip", "mixed.zip", "nested.zip", "unseekable.zip")


def store_package_seeds():
    replace_seeds("store_package", {"checked.lzo": data_file(TESTS_DATA, "store/checked.lzo")})


def store_page_json_seeds():
    replace_seeds("store_page_json", {"home.json": data_file(TESTS_DATA, "store/home.json")})


def fb2_seeds():
    replace_seeds("fb2", {"book.fb2": fixture("xmlfamily/book.fb2")})


def plucker_seeds():
    replace_seeds("plucker", {name: fixture("plucker/" + name) for name in ("doc.pdb", "zlib.pdb")})


def chm_members(book):
    """The directory of a CHM book with one PMGL chunk list: each member's
    name, section, offset (from the content's start) and length."""
    directory = struct.unpack_from("<Q", book, 72)[0]
    content = struct.unpack_from("<Q", book, 88)[0]
    assert book[directory:directory + 4] == b"ITSP"
    chunk_size, = struct.unpack_from("<I", book, directory + 16)
    chunks, = struct.unpack_from("<I", book, directory + 44)

    def encint(at):
        value = 0
        while True:
            value = value << 7 | (book[at] & 0x7F)
            at += 1
            if not book[at - 1] & 0x80:
                return value, at

    members = {}
    for n in range(chunks):
        chunk = directory + 84 + n * chunk_size
        if book[chunk:chunk + 4] != b"PMGL":
            continue
        end = chunk + chunk_size - struct.unpack_from("<I", book, chunk + 4)[0]
        at = chunk + 20
        while at < end:
            length, at = encint(at)
            name = book[at:at + length].decode("utf-8")
            at += length
            section, at = encint(at)
            offset, at = encint(at)
            size, at = encint(at)
            members[name] = (section, content + offset, size)
    return members


def chm_directory_seeds():
    harbour = fixture("chm/harbour.chm")
    # The first entry of the first directory chunk: its name length starts
    # one byte before the chunk's entries end and reads as 2^63.
    chunk = struct.unpack_from("<Q", harbour, 72)[0] + 84
    assert harbour[chunk:chunk + 4] == b"PMGL"
    long_name = bytearray(harbour)
    long_name[chunk + 4:chunk + 8] = struct.pack("<I", 4096 - 21)
    long_name[chunk + 20:chunk + 29] = b"\xff" * 8 + b"\x7f"
    replace_seeds("chm_directory", {"harbour.chm": harbour, "name-length-past-chunk.chm": bytes(long_name)})


def lzx_seeds():
    harbour = fixture("chm/harbour.chm")
    # The LZX target: byte 0 the window (15 + byte 0 bits), then the book's
    # first compressed frames, each behind its 16-bit length, cut where the
    # reset table says each one starts.
    members = chm_members(harbour)
    storage = "::DataSpace/Storage/MSCompressed/"
    _, at, size = members[storage + "ControlData"]
    window = struct.unpack_from("<I", harbour, at + 16)[0] * 32768
    _, at, size = members[storage + "Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable"]
    entries, _, header = struct.unpack_from("<III", harbour, at + 4)
    frames = [struct.unpack_from("<Q", harbour, at + header + 8 * i)[0] for i in range(entries)]
    _, content, size = members[storage + "Content"]
    frames.append(size)
    out = bytearray([window.bit_length() - 1 - 15])
    for start, end in list(zip(frames, frames[1:]))[:3]:
        out += struct.pack("<H", end - start) + harbour[content + start:content + end]
    replace_seeds("lzx", {"harbour-frames": bytes(out)})


def mp3_info_seeds():
    # The information reader looks at tags and the first frames: the first
    # few thousand bytes of each stream, the Xing header of the first frame
    # of the VBR one, all of the stream whose tag claims more than it holds.
    def head(name, length=None):
        with open(os.path.join(MUSIC, name), "rb") as f:
            return f.read(length) if length else f.read()
    files = {name: head(name, 3000) for name in ("damaged-short-frames.mp3", "damaged-size-past-end.mp3",
                                                 "free-format.mp3", "tag-v1-and-v2.mp3", "tag-v22.mp3",
                                                 "tag-v23.mp3")}
    files["damaged-tag-size-huge.mp3"] = head("damaged-tag-size-huge.mp3")
    files["junk.mp3"] = head("junk-2100.mp3", 2400)
    files["xing.mp3"] = head("vbr-mpeg1.mp3", 800)
    replace_seeds("music", files)


# Books of the Palm family written here, for the paths the fixtures do not
# take: a Palm database is its 78-byte header (name, dates left 0, type and
# creator, record count), one 8-byte entry a record, an optional gap, then
# the records.
def palm_database(name, type_creator, records, gap=b""):
    header = name.encode("ascii").ljust(32, b"\0") + bytes(28) + type_creator + bytes(8)
    header += struct.pack(">H", len(records))
    offset = len(header) + 8 * len(records) + len(gap)
    for i, record in enumerate(records):
        header += struct.pack(">II", offset, i)
        offset += len(record)
    return header + gap + b"".join(records)


def put(record, offset, fmt, *values):
    struct.pack_into(fmt, record, offset, *values)


# One pixel of white, for the books that name a picture.
GIF_DOT = bytes.fromhex("47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b")


# HUFF/CDIC: the HUFF record's cache gives every first byte a code of 8 bits
# that ends there (length 8, terminal, largest code 255), so byte b is entry
# 255 - b; the one CDIC record holds the entries, 8 bits an entry number.
# Entry 0 is "Palm", 1 a blank, 2 the code bytes of entries 0 and 1 again,
# decoded in turn.
def huff_record():
    cache_offset, range_offset = 24, 24 + 1024
    record = bytearray(range_offset + 256)
    record[0:4] = b"HUFF"
    put(record, 16, ">II", cache_offset, range_offset)
    for code in range(256):
        put(record, cache_offset + 4 * code, "<I", 255 << 8 | 0x80 | 8)
    return bytes(record)


def cdic_record(phrases):
    head = b"CDIC" + bytes(8) + struct.pack(">I", 8)
    entries = b""
    bodies = b""
    at = 2 * len(phrases)
    for literal, data in phrases:
        entries += struct.pack(">H", at + len(bodies))
        bodies += struct.pack(">H", (0x8000 if literal else 0) | len(data)) + data
    return head + entries + bodies


HUFF_PHRASES = [(True, b"Palm"), (True, b" "), (False, b"\xff\xfe")]
# Entries 0, 2, 1: "Palm", "Palm ", " "; then behind it the one trailing
# entry that extra flag 2 says each record ends with, its size (1) in the
# last byte with the top bit set.
HUFF_TEXT = b"\xff\xfd\xfe"
HUFF_TEXT_ENTRY = HUFF_TEXT + b"\x81"
# Entries 1, 0, and a trailing entry of three bytes, two of them the bytes
# of an entry: they must not be decoded.
HUFF_SECOND_ENTRY = b"\xfe\xff" + b"\xff\xff\x83"


def palmdoc_seeds():
    # Byte 0 odd: the extra flags, the CDIC count less one, the sizes of the
    # HUFF and CDIC records, the records, one text record.
    huff, cdic = huff_record(), cdic_record(HUFF_PHRASES)

    def seed(flags, text):
        return b"\x01" + bytes([flags, 0]) + struct.pack(">HH", len(huff), len(cdic)) + huff + cdic + text
    # Byte 0 even: one PalmDoc record, the first of a generated book.
    river = fixture("palmdoc/river.pdb")
    first, second = struct.unpack_from(">II", river, 78 + 8)[0], struct.unpack_from(">I", river, 78 + 16)[0]
    replace_seeds("palmdoc", {
        "huff-flags": seed(3, HUFF_TEXT_ENTRY),
        "huff-noflags": seed(0, HUFF_TEXT),
        "huff-second": seed(3, HUFF_SECOND_ENTRY),
        "record": b"\0" + river[first:second],
    })


def pdb_seeds():
    # A generated PalmDoc book, and a Mobipocket book compressed with
    # HUFF/CDIC ("DH"): no MOBI header magic, only the fields the Palm
    # reader takes from record 0 -- the HUFF record's number (112), the
    # number of HUFF and CDIC records (116) and the extra record flags
    # (240). Its two text records are those of the HUFF seeds above.
    # The folder also holds the corpus a fuzzing run grew from these two
    # (files named by their SHA-1), which this script does not write.
    zero = bytearray(256)
    put(zero, 0, ">HHIHH", 0x4448, 0, 0, 2, 4096)
    put(zero, 20, ">I", 248)
    put(zero, 112, ">II", 3, 2)
    put(zero, 240, ">I", 3)
    replace_seeds("pdb", {
        "palmdoc.pdb": fixture("palmdoc/sample.pdb"),
        "huffcdic.mobi": palm_database("Seed", b"BOOKMOBI", [bytes(zero), HUFF_TEXT_ENTRY, HUFF_SECOND_ENTRY,
                                                             huff_record(), cdic_record(HUFF_PHRASES)]),
    })


def mobipocket_seeds():
    # Record 0: the PalmDoc header (no compression, the text's length, one
    # text record), a MOBI header of 232 bytes (cp1252, English, the name
    # after the EXTH block) and an EXTH block: author, cover (picture 0),
    # subject. Record 1 the HTML, record 2 its picture.
    html = (b'<html><head><guide><reference type="toc" title="Contents" filepos=0000000200 /></guide>'
            b'</head><body><p>Hello <a filepos=0000000100>there</a></p><img recindex="00001">'
            b'<mbp:pagebreak/><p>End</p></body></html>')
    entries = [(100, b"Doe, Jane"), (201, struct.pack(">I", 0)), (105, b"Fiction")]
    body = b"".join(struct.pack(">II", kind, len(data) + 8) + data for kind, data in entries)
    exth = b"EXTH" + struct.pack(">II", len(body) + 12, len(entries)) + body
    name = b"Seed Book"
    header_length = 232
    zero = bytearray(16 + header_length)
    put(zero, 0, ">HHIHHI", 1, 0, len(html), 1, 4096, 0)
    put(zero, 16, ">4sI", b"MOBI", header_length)
    put(zero, 28, ">I", 1252)
    put(zero, 84, ">III", len(zero) + len(exth), len(name), 0x409)
    put(zero, 128, ">I", 0x40)
    zero = bytes(zero) + exth + name + bytes(4)
    replace_seeds("mobipocket", {"book.mobi": palm_database("seed-book", b"BOOKMOBI", [zero, html, GIF_DOT],
                                                            gap=b"\0\0")})


def tcr_seeds():
    # A TCR dictionary of 256 strings: each byte stands for itself but for
    # two that stand for words.
    entries = [bytes([code]) for code in range(256)]
    entries[0xC8] = b"the "
    entries[0xC9] = b"keeper"
    text = b"\xc8\xc9 lit the lamp"
    replace_seeds("tcr", {"book.tcr": b"!!8-Bit!!" + b"".join(bytes([len(e)]) + e for e in entries) + text})


def ereader_seeds():
    # An eReader book whose text names three footnotes, one of them with a
    # number of two digits, and a picture. Record 0 (16-bit fields): zlib
    # compression (10), first record after the text 3, 3 footnotes, the
    # pictures from record 3 up to 4, metadata in 8, the footnote ids in 4,
    # and 8 in the record count's place.
    texts = [b'Main\\Fn="footnote1"1\\Fn \\Fn="footnote10"10\\Fn\n\\m="pic"', b' more \\Fn="footnote2"2\\Fn']
    notes = [b"one", b"two", b"ten"]
    zero = bytearray(132)
    for offset, value in ((0, 10), (12, 3), (28, 3), (40, 3), (44, 4), (46, 8), (48, 4), (52, 8)):
        put(zero, offset, ">H", value)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    # A 16 x 8 gradient through a palette of 256 greys.
    rows = b"".join(b"\0" + bytes((x * 16 + y * 8) % 256 for x in range(16)) for y in range(8))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 16, 8, 8, 3, 0, 0, 0))
           + chunk(b"PLTE", b"".join(bytes([i] * 3) for i in range(256)))
           + chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))
    picture = b"PNG pic".ljust(62, b"\0") + png
    records = ([bytes(zero)] + [zlib.compress(t) for t in texts] + [picture, b"footnote1\0footnote2\0footnote10"]
               + [zlib.compress(n) for n in notes] + [b"Seed\0Author\0\0\0"])
    replace_seeds("ereader", {"footnotes.pdb": palm_database("Fuzz seed", b"PNRdPPrs", records)})


def pml_seeds():
    # One of each escape the PML reader knows: a cp1252 character, a UTF-16
    # pair, an indent, the styles, a comment, the small and superscript
    # forms, a footnote, a link and its anchor, a picture, a chapter mark
    # and a chapter title, a backslash, and a backslash that ends the text.
    # Byte 0 chooses the encoding: 0, UTF-8.
    replace_seeds("pml", {"escapes.pml": "\0\\a233\\UD83D\\UDE00\\T=\"-12%\"x\\t\\c\\r\\k\\l\\s\\n\\v\\v\\Sb\\Sp"
                                          "\\Sd=\"s\"\\Fn=\"n\"1\\Fn\\q=\"#a\"b\\q\\Q=\"a\"\\m=\"p.png\"\\X0"
                                          "\\C0=\"c\"\\\\\\\n".encode("ascii")})


# Inputs of the text readers, written out here. Where a target reads byte 0 as its
# choice of options, the seed starts with that byte.
def xml_seeds():
    # The XML reader: bit 0 namespace maps, bit 2 a byte table taken from
    # the input, bit 3 a second document.
    replace_seeds("xml", {
        "dtd.xml": b'\0<!DOCTYPE a [<!ENTITY e "x&#233;">]><a>&e;&e;<![CDATA[c]]></a>',
        "latin1.xml": b'\n<?xml version="1.0" encoding="iso-8859-1"?><a>' + "é".encode("latin-1") + b"</a>",
        "ns.xml": b'\x01<a xmlns:x="u" x:href="v"><b>t&amp;</b></a>',
        "table.xml": b'\x04<?xml version="1.0" encoding="koi8-r"?><doc>' + "Пр".encode("koi8-r") + b"</doc>",
        "utf16.xml": b"\0" + '\ufeff<?xml version="1.0" encoding="UTF-16"?>\n<doc lang="ru">Привет, мир \u263a '
                             '&amp; \U0001d11e</doc>\n'.encode("utf-16-le"),
    })


def html_tokenizer_seeds():
    # The HTML tokenizer: bits 0-2 the paragraph breaks, bit 3 reading in
    # passes, bit 4 windows-1251.
    replace_seeds("html_tokenizer", {
        "page": b'\0<html><head><title>t&amp;</title></head><body><p>a<b>b</b><pre>x\n  y</pre><ul><li>i</ul>'
                b'<!-- c --><a href="#x">l</a></body>',
        "references": b'\x0e<p>&#150;&#x41;&nosuch;<script>a<p>b</script><img src="a%20b.png"/>',
    })


def layout_seeds():
    # Layout: bits 0-2 the language, the rest the width. Characters that are
    # not characters, a lone surrogate, the last code point.
    replace_seeds("layout", {
        "plain": b"\x0bword word word word word\nsecond paragraph here\n",
        "specials": b"\0a\xef\xbf\xbfb \xef\xbf\xbe\n\0x\xed\xa0\x80y" + "\U0001f600 \U0010ffff\n\ufdd0 end".encode(),
    })


def plaintext_seeds():
    # Plain text: byte 0 the encoding and the layout options (bit 7 the
    # detected layout; else the paragraph breaks, a contents table, the
    # empty lines before a section).
    replace_seeds("plaintext", {
        "crlf": b"\x01Hello\r\nworld\r\n\r\n  indented\n\tTab\n\x0cform\x0bvt\n",
        "gbk": b"0" + "中文文本\r\n".encode("gbk") * 500,
        "sections": b"\x84Intro" + b"".join(b"\n\n\n\n\nChapter %d\nBody text line." % i for i in range(5)) + b"\n",
        "utf8": b"\x10\xef\xbb\xbf" + "café мир 中文\n".encode() * 300,
    })


def rtf_seeds():
    # The generated books, and one of a picture cut short, binary data,
    # Unicode escapes with their stand-ins, a footnote holding a font table.
    files = {name: fixture("rtf/" + name) for name in ("book.rtf", "codepage.rtf", "split.rtf", "unicode.rtf")}
    files["mixed.rtf"] = (b"{\\rtf1{\\pict\\pngblip 89504e47}\\bin3 {}x\\u1046?\\uc2\\u55348??"
                          b"{\\footnote a{\\fonttbl b}c}\\par}")
    replace_seeds("rtf", files)


def options_files_seeds():
    # The options store: a category file and a changes file, split at two
    # zero bytes; escaped names and values, a category that climbs out.
    replace_seeds("options_files", {
        "basic.xml": '<?xml version="1.0" encoding="UTF-8"?>\n<config>\n  <group name="A">\n'
                     '    <option name="B" value="1"/>\n    <option name="C" value="a&amp;b\\\\\\195\\169"/>\n'
                     '  </group>\n  <group name="Style">\n    <option name="Base:fontSize" value="26" category="ui"/>\n'
                     '  </group>\n</config>\n',
        "changes.bin": b'<config><group name="A"><option name="B" value="x"/></group></config>\0\0'
                       b'<config><group name="A"><option name="B" value="2" category="state"/><option name="C"/>'
                       b'<option name="D" value="q" category="../../x"/></group><group name="\\101">'
                       b'<option name="\\010" value="\\255" category="options"/></group></config>',
    })


def store_descriptor_seeds():
    # Download descriptors: a batch list, one download, an array of odd
    # entries.
    replace_seeds("store_descriptor", {
        "array.json": '[{"typelist":"downlist"},{"LINK":"x"},{"is-down":"false"},"single"]',
        "item.json": '{"d01":{"#url#":"http://store/files/b1.pdf","filename":"b1.pdf","save-type":"finance",'
                     '"typelist":"download","file-size":"1234","full-md5":"0123456789abcdef0123456789abcdef"}}\n',
        "list.json": '{"a01":{"result":"ok"},"b01":{"typelist":"downlist","xlink":"bought/","zlist":['
                     '{"downurl":"b1.json","is-down":"false"},{"downurl":"b2.json","is-down":"true"}]},'
                     '"c01":{"text":"Welcome"}}\n',
    })


# The ePub readers start from the parts of the generated book.
def epub_member(name):
    import zipfile
    with zipfile.ZipFile(os.path.join(FORMATS, "xmlfamily", "book.epub")) as book:
        return book.read(name)


def opf_seeds():
    replace_seeds("opf", {"content.opf": epub_member("OEBPS/content.opf")})


def ncx_seeds():
    replace_seeds("ncx", {"toc.ncx": epub_member("OEBPS/toc.ncx")})


def xhtml_seeds():
    # A chapter of the book, and two documents of styles: a sheet named by
    # a link and one in the head, and styles on elements.
    replace_seeds("xhtml", {
        "ch1.xhtml": epub_member("OEBPS/text/ch1.xhtml"),
        "sheets.xhtml": '<html xmlns="http://www.w3.org/1999/xhtml"><head><link rel="stylesheet" href="ch.xhtml"/>'
                        '<style type="text/css">p.a { text-indent: 1em } .b { font-weight: bold } '
                        'h2 { text-align: left }</style></head>\n<body style="font-size: medium"><h2>T<br/>u</h2>'
                        '<p class="a b">x <em>e<strong>s</strong></em> <code>c</code><sup>1</sup></p><svg><style>'
                        'p { margin-left: 5% }</style></svg><h3 class="b">open <i>cut\n',
        "styles.xhtml": '<html><body><div style="margin-top:2em; font-weight:bold">a<p style="margin-bottom:1em">'
                        'x<br/><br/>y<img src="p.png"/></p></div>tail&nbsp;</body></html>',
    })


def encoding_tables_seeds():
    # A shipped table, a table nested in a table with bad codes, a two-byte
    # table.
    replace_seeds("encoding_tables", {
        "koi8-r": data_file(DATA, "encodings/encodings/koi8-r"),
        "nested": '<encoding bytes="1"><char code="A8" unicode="401"/><char code="0xC0" unicode="-5"/>'
                  '<encoding bytes="2"><char code="8000" unicode="0"/></encoding></encoding>',
        "two-bytes": '<?xml version="1.0"?>\n<encoding bytes="2">\n<char code="B0A1" unicode="554A"/>\n'
                     '<char code="8140" unicode="4E02"/>\n<char code="FFFF" unicode="10FFFF"/>\n</encoding>\n',
    })


def encodings_xml_seeds():
    # The shipped list, which the engine takes from its compiled copy, and
    # the same list without its leading comment, which it must read; a
    # list that declares an encoding of its own (a group name in it, "А"
    # in cp1251) and one of a few encodings.
    shipped = data_file(DATA, "encodings/encodings/Encodings.xml")
    replace_seeds("encodings_xml", {
        "shipped.xml": shipped,
        "shipped-read.xml": re.sub(rb"<!--.*?-->\n", b"", shipped, count=1, flags=re.S),
        "declared.xml": b'<?xml version="1.0" encoding="cyr"?>\n<e><group name="\xc0"><encoding name="utf-8" '
                        b'region="U"/></group></e>\n',
        "small.xml": '<?xml version="1.0" encoding="ISO-8859-1"?>\n<e><group name="G"><encoding name="cyr" '
                     'region="R"><alias name="x"/><code number="1251"/></encoding><encoding name="dbcs" region="D"/>'
                     '<encoding name="GBK" region="C"/></group></e>\n',
    })


def language_statistics_seeds():
    # Language statistics: the head of a shipped pattern, a small one and
    # one whose numbers overflow.
    import zipfile
    with zipfile.ZipFile(os.path.join(DATA, "language", "languagePatterns.zip")) as patterns:
        russian = patterns.read("ru_KOI8-R")[:3000]
    replace_seeds("language_statistics", {
        "ru_KOI8-R.xml": russian,
        "pattern.xml": '<?xml version="1.0" encoding="US-ASCII"?>\n<statistics volume="7" squaresVolume="29" '
                       'charSequenceSize="3" size="3">\n<item sequence="0x20 0x61 0xd0" frequency="5"/>\n'
                       '<item sequence="0x61 0x62 0x63" frequency="2"/>\n<item frequency="1"/>\n</statistics>\n',
        "odd.xml": '<statistics volume="-5" squaresVolume="99999999999999999999" charSequenceSize="99" '
                   'size="4294967295"><item sequence="0x61" frequency="70000"/></statistics>\n',
    })


def hyphenation_patterns_seeds():
    # Hyphenation: the first patterns of the shipped French ones, closed,
    # in an order of their own (a fixed shuffle): the shipped files come in
    # the engine's search order, a file from elsewhere need not, and the
    # reader sorts it. And a few of every kind, a nested group, an empty
    # and a digits-only pattern.
    import zipfile
    with zipfile.ZipFile(os.path.join(DATA, "hyphenation", "hyphenationPatterns.zip")) as patterns:
        french = patterns.read("fr.pattern").decode("utf-8")
    lines = french.split("\n")
    first = lines.index("<patterns>") + 1
    head = lines[first:first + 298]
    random.Random(1).shuffle(head)
    fr_head = "\n".join(lines[:first] + head) + "\n</patterns>\n"
    replace_seeds("hyphenation_patterns", {
        "fr-head.xml": fr_head,
        "patterns.xml": '<?xml version="1.0" encoding="UTF-8"?>\n<patterns>\n'
                        + "".join("<pattern>%s</pattern>\n" % p for p in (
                            " ab1c", "hy3ph", "he2n", "hena4", "hen5at", "1na", "n2at", "1tio", "2io", "o2n",
                            "ж1ж"))
                        + "<group><pattern>x1<!-- c -->y</pattern></group>\n<pattern></pattern>\n"
                        "<pattern>12</pattern>\n</patterns>\n",
    })


def dictionary_seeds():
    # Byte 0 the word count an index is read with: the hand dictionary's
    # for its index; 20, even (a plain, not a tree dictionary), for the
    # information file and the data files.
    ec = os.path.join(TESTS_DATA, "dictionary", "ec")
    words = int(data_file(ec, "hand.ifo").decode("utf-8").split("wordcount=")[1].split("\n")[0])
    replace_seeds("dictionary", {
        "hand.ifo": b"\x14" + data_file(ec, "hand.ifo"),
        "hand.idx": bytes([words]) + data_file(ec, "hand.idx"),
        "hand.dict.dz": b"\x14" + data_file(ec, "hand.dict.dz"),
        "typed.dict": b"\x14" + data_file(ec, "typed.dict"),
        "xdxf.dict": b"\x14" + data_file(ec, "xdxf.dict"),
    })


# The picture viewer's seeds: small pictures of each format as an image
# program writes them (ancillary PNG chunks, a JFIF colour JPEG, a BMP with
# the version 5 header), and the three that must be refused before they
# are decoded.
def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def viewer_png():
    # 20 x 10, one bit a pixel through a palette of red and white, every
    # pixel red; gamma 1/2.2 and the sRGB primaries, the white background,
    # a modification time and a text chunk, as an image program leaves them.
    header = struct.pack(">IIBBBBB", 20, 10, 1, 3, 0, 0, 0)
    white_and_primaries = (31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000)
    rows = b"\0\0\0\0" * 10
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"gAMA", struct.pack(">I", 45455))
            + png_chunk(b"cHRM", struct.pack(">8I", *white_and_primaries))
            + png_chunk(b"PLTE", b"\xff\x00\x00\xff\xff\xff") + png_chunk(b"bKGD", b"\x01")
            + png_chunk(b"tIME", struct.pack(">HBBBBB", 2026, 12, 17, 5, 47, 43))
            + png_chunk(b"IDAT", zlib.compress(rows)), png_chunk(b"tEXt", b"comment\0made for the viewer"),
            png_chunk(b"IEND", b""))


def gif_lzw(pixels):
    """Pixels of a two-colour GIF (minimum code size 2) as literal codes
    only, with a clear code every two, so that the codes stay 3 bits wide."""
    codes = []
    for i in range(0, len(pixels), 2):
        codes += [4] + list(pixels[i:i + 2])
    codes.append(5)
    value, bits, out = 0, 0, bytearray()
    for code in codes:
        value |= code << bits
        bits += 3
        while bits >= 8:
            out.append(value & 0xFF)
            value >>= 8
            bits -= 8
    if bits:
        out.append(value)
    blocks = b"".join(bytes([len(out[i:i + 255])]) + out[i:i + 255] for i in range(0, len(out), 255))
    return b"\x02" + blocks + b"\0"


def viewer_gif(screen_height):
    # A 9 x 9 frame of red on a 9 x screen_height logical screen, a global
    # table of black and red, a graphic control block.
    return (b"GIF89a" + struct.pack("<HHBBB", 9, screen_height, 0xF0, 0, 0) + b"\0\0\0\xff\0\0"
            + b"\x21\xf9\x04\0\0\0\0\0" + b"," + struct.pack("<HHHHB", 0, 0, 9, 9, 0) + gif_lzw([1] * 81) + b";")


def viewer_jpeg(width, height):
    # A baseline JFIF JPEG in three components, each block one code for a
    # DC difference of 0 and one for the end of the block.
    def segment(marker, data):
        return struct.pack(">BBH", 0xFF, marker, len(data) + 2) + data
    jfif = segment(0xE0, b"JFIF\0" + struct.pack(">BBBHHBB", 1, 1, 0, 1, 1, 0, 0))
    quantisation = segment(0xDB, b"\x00" + b"\x01" * 64)
    frame = segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) + b"\x01\x11\x00\x02\x11\x00\x03\x11\x00")
    counts = b"\x01" + b"\x00" * 15
    tables = segment(0xC4, b"\x00" + counts + b"\x00") + segment(0xC4, b"\x10" + counts + b"\x00")
    scan = segment(0xDA, b"\x03\x01\x00\x02\x00\x03\x00\x00\x3f\x00")
    blocks = 3 * (-(-width // 8)) * (-(-height // 8))
    bits = "00" * blocks
    bits += "1" * (-len(bits) % 8)
    data = bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))
    return b"\xff\xd8" + jfif + quantisation + frame + tables + scan + data + b"\xff\xd9"


def viewer_bmp():
    # 5 x 7 in 24 bits, every pixel dark green, bottom row first, rows
    # padded to 4 bytes; the version 5 header: its masks, the sRGB colour
    # space ("BGRs" as its bytes lie), rendering intent 4 (pictures).
    rows = (b"\x00\x80\x00" * 5 + b"\0") * 7
    header = struct.pack("<IiiHHIIiiII", 124, 5, 7, 1, 24, 0, len(rows), 0, 0, 0, 0)
    header += struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000) + b"BGRs"
    header += bytes(36 + 12) + struct.pack("<IIII", 4, 0, 0, 0)
    assert len(header) == 124
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(rows), 0, 0, 14 + len(header)) + header + rows


def pictures_seeds():
    head, text, end = viewer_png()
    # The text chunk after the picture claims about 1 GB; the file ends
    # inside it.
    long_chunk = head + struct.pack(">I", 0x3F3F3F3F) + text[4:20] + end
    huge = (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", 60000, 60000, 8, 2, 0, 0, 0))
            + png_chunk(b"IDAT", zlib.compress(bytes(100))) + png_chunk(b"IEND", b""))
    replace_seeds("pictures", {
        "small.png": head + text + end,
        "long-chunk.png": long_chunk,
        "huge.png": huge,
        "small.gif": viewer_gif(9),
        # The frame fits, the logical screen is taller than the viewer takes.
        "tall-screen.gif": viewer_gif(4105),
        "small.jpg": viewer_jpeg(33, 17),
        "small.bmp": viewer_bmp(),
        **picture_work_seeds(),
    })


if __name__ == "__main__":
    pdf_seeds()
    chm_seeds()
    ppl_seeds()
    openreader_seeds()
    html_seeds()
    css_seeds()
    music_seeds()
    url_seeds()
    picture_seeds()
    palm_seeds()
    bzip2_seeds()
    gzip_seeds()
    tar_seeds()
    zip_seeds()
    store_package_seeds()
    store_page_json_seeds()
    fb2_seeds()
    plucker_seeds()
    rtf_seeds()
    chm_directory_seeds()
    lzx_seeds()
    mp3_info_seeds()
    palmdoc_seeds()
    pdb_seeds()
    mobipocket_seeds()
    tcr_seeds()
    ereader_seeds()
    pml_seeds()
    xml_seeds()
    html_tokenizer_seeds()
    layout_seeds()
    plaintext_seeds()
    options_files_seeds()
    store_descriptor_seeds()
    opf_seeds()
    ncx_seeds()
    xhtml_seeds()
    encoding_tables_seeds()
    encodings_xml_seeds()
    language_statistics_seeds()
    hyphenation_patterns_seeds()
    dictionary_seeds()
    pictures_seeds()
