#!/usr/bin/env python3
"""Writes the seeds of the fuzz targets that start from hand-made inputs:
PDF page labels, CHM books, PPL texts, OpenReader descriptions, HTML heads,
style sheets, MP3 streams, the kit's URLs and the pictures of the store and
of books; and the book seeds of the Palm family, copied from the fixtures
of tests/data/formats. The outputs are committed;
run it again after changing it:  python3 fuzz/seeds.py
"""
import os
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
    seeds("css", {
        "rules.css": "p { text-align: center; margin-left: 2em; font-size: 120% }\n"
                     "h1.big, h2 { font-weight: bold; page-break-before: always }\n"
                     "/* comment */ .note { font-style: italic; text-indent: -1.5em; margin-top: 3px }\n"
                     "div.x { page-break-after: always; font-family: \"A B\", serif }\n"
                     "@media print { p { color: red } }\n"
                     "span { font-size: xx-large; margin-bottom: 0.5ex; vertical-align: super }\n",
        "broken.css": "p { a: b c { ; } } } : ; /* open comment\n h1 { x",
        "inline.css": "\x00text-align: justify; font-size: small; margin-left: 10pt",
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
    # The store's pictures and a book's go through the same reader.
    seeds("store_pictures", files)
    seeds("book_pictures", files)


# The Palm family starts from the fixtures the format generators write
# (tests/data/formats/*/generate.sh). Only these seeds are replaced: the
# folders also hold hand-made ones.
FORMATS = os.path.join(HERE, "..", "tests", "data", "formats")


def fixture(name):
    with open(os.path.join(FORMATS, name), "rb") as f:
        return f.read()


def replace_seeds(target, files):
    folder = os.path.join(HERE, target, "seeds")
    os.makedirs(folder, exist_ok=True)
    for name, data in files.items():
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


def archive_seeds():
    def archives(*names):
        return {name: data_file(TESTS_DATA, "archives/" + name) for name in names}
    replace_seeds("bzip2", archives("cut.txt.bz2", "multi.txt.bz2", "notes.txt.bz2"))
    replace_seeds("gzip", archives("flags.txt.gz", "multi.txt.gz", "notes.txt.gz", "pack.tar.gz"))
    replace_seeds("tar", archives("gnu.tar", "pack.tar", "spaces.tar"))
    replace_seeds("zip", archives("descriptors.zip", "method12.zip", "mixed.zip", "nested.zip", "unseekable.zip"))


def store_fixture_seeds():
    replace_seeds("store_package", {"checked.lzo": data_file(TESTS_DATA, "store/checked.lzo")})
    replace_seeds("store_page_json", {"home.json": data_file(TESTS_DATA, "store/home.json")})


def book_fixture_seeds():
    replace_seeds("fb2", {"book.fb2": fixture("xmlfamily/book.fb2")})
    replace_seeds("plucker", {name: fixture("plucker/" + name) for name in ("doc.pdb", "zlib.pdb")})
    replace_seeds("rtf", {name: fixture("rtf/" + name)
                          for name in ("book.rtf", "codepage.rtf", "split.rtf", "unicode.rtf")})
    replace_seeds("pdb", {"palmdoc.pdb": fixture("palmdoc/sample.pdb")})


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


def chm_seeds_from_fixture():
    harbour = fixture("chm/harbour.chm")
    # The first entry of the first directory chunk: its name length starts
    # one byte before the chunk's entries end and reads as 2^63.
    chunk = struct.unpack_from("<Q", harbour, 72)[0] + 84
    assert harbour[chunk:chunk + 4] == b"PMGL"
    long_name = bytearray(harbour)
    long_name[chunk + 4:chunk + 8] = struct.pack("<I", 4096 - 21)
    long_name[chunk + 20:chunk + 29] = b"\xff" * 8 + b"\x7f"
    replace_seeds("chm_directory", {"harbour.chm": harbour, "name-length-past-chunk.chm": bytes(long_name)})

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


def encoding_seeds_from_data():
    replace_seeds("encoding_tables", {"koi8-r": data_file(DATA, "encodings/encodings/koi8-r")})
    replace_seeds("encodings_xml", {"shipped.xml": data_file(DATA, "encodings/encodings/Encodings.xml")})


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
    archive_seeds()
    store_fixture_seeds()
    book_fixture_seeds()
    chm_seeds_from_fixture()
    mp3_info_seeds()
    encoding_seeds_from_data()
