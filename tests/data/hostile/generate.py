#!/usr/bin/python3
# Writes the hostile books of the bounds test into a folder: each one small
# on disk (or made here at test time), each one asking a reader for far more
# time or memory than any real book:
#   comment-1mb.fb2, comment-4mb.fb2  one XML comment of 1 and 4 MB
#   data-uri.epub      a 5 KB ePub whose page holds a 4 MB data: URI
#   titles.orb         an OpenReader title of 200,000 entity references
#   expand.tcr         a 4 MB TCR whose every byte stands for 255 bytes
#   expand.pdb         a zTXT whose deflate stream gives 256 MB
#   bomb.epub          an ePub of eight members of 25 MB of text each
#   bomb-member.epub   an ePub whose page inflates to 200 MB
#   one-word.txt       50 MB without a space or a line end
#   line-feeds.txt     1 MB of line feeds
#   entities.html      encoded surrogates among characters
#   compression.pdb    a PalmDoc book packed by an unknown method
#   spine.epub         a 77 KB ePub whose spine names one empty chapter
#                      1,500,000 times
#   spine.orb          an OpenReader spine naming one chapter (spine.xhtml)
#                      1,000,000 times
#   classes.epub       ten paragraphs of 1,000,000 class names each
#   creators.epub      1,000,000 dc:creator of one name (28 MB of package)
#   chains.mobi        a HUFF/CDIC Mobipocket book of 300 records whose codes
#                      expand through phrase chains 12 deep to nothing
#
#   generate.py FOLDER
#
# With --committed it writes the one that takes long to make and is
# committed beside this script instead:
#   comment-500mb.fb2.bz2  a 500 MB comment in an FB2 book, 580 bytes packed
import bz2
import os
import struct
import sys
import zipfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import huffchains  # noqa: E402

out = sys.argv[-1]


def write(name, data):
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)


FB2_HEAD = (b'<?xml version="1.0" encoding="utf-8"?>\n'
            b'<FictionBook xmlns="http://www.gribuser.ru/xml/fictionbook/2.0"><!--')
FB2_TAIL = (b'--><description><title-info><book-title>Comment</book-title></title-info>'
            b'</description><body><section><p>After the comment.</p></section></body>'
            b'</FictionBook>\n')


def fb2_with_comment(size):
    return FB2_HEAD + b"x" * size + FB2_TAIL


if sys.argv[1] == "--committed":
    packer = bz2.BZ2Compressor(9)
    packed = [packer.compress(FB2_HEAD)]
    chunk = b"x" * (1 << 20)
    for _ in range(500_000_000 // len(chunk)):
        packed.append(packer.compress(chunk))
    packed.append(packer.compress(b"x" * (500_000_000 % len(chunk)) + FB2_TAIL))
    packed.append(packer.flush())
    write("comment-500mb.fb2.bz2", b"".join(packed))
    sys.exit(0)


write("comment-1mb.fb2", fb2_with_comment(1 << 20))
write("comment-4mb.fb2", fb2_with_comment(4 << 20))

CONTAINER = (b'<?xml version="1.0"?><container version="1.0" '
             b'xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles>'
             b'<rootfile full-path="content.opf" media-type="application/oebps-package+xml"/>'
             b'</rootfiles></container>')


def epub(name, pages, spine=None, metadata=b""):
    manifest = b"".join(b'<item id="p%d" href="p%d.xhtml" media-type="application/xhtml+xml"/>'
                        % (i, i) for i in range(len(pages)))
    if spine is None:
        spine = b"".join(b'<itemref idref="p%d"/>' % i for i in range(len(pages)))
    opf = (b'<?xml version="1.0"?><package xmlns="http://www.idpf.org/2007/opf" version="2.0">'
           b'<metadata xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>Hostile</dc:title>' +
           metadata + b'</metadata><manifest>' + manifest + b'</manifest><spine>' + spine +
           b'</spine></package>')
    with zipfile.ZipFile(os.path.join(out, name), "w") as z:
        z.writestr(zipfile.ZipInfo("mimetype"), b"application/epub+zip")
        z.writestr("META-INF/container.xml", CONTAINER, zipfile.ZIP_DEFLATED)
        z.writestr("content.opf", opf, zipfile.ZIP_DEFLATED)
        for i, page in enumerate(pages):
            info = zipfile.ZipInfo("p%d.xhtml" % i)
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, page, zipfile.ZIP_DEFLATED, 1)


def xhtml(body):
    return (b'<?xml version="1.0" encoding="utf-8"?><html xmlns="http://www.w3.org/1999/xhtml">'
            b'<body>' + body + b'</body></html>')


epub("data-uri.epub",
     [xhtml(b'<p>Before.</p><img src="data:image/png;base64,' + b"A" * (4 << 20) +
            b'"/><p>After.</p>')])
epub("bomb.epub", [xhtml(b"<p>" + b"word " * 5_000_000 + b"</p>")] * 8)
epub("bomb-member.epub", [xhtml(b"<p>" + b"word " * 40_000_000 + b"</p>")])

# The same thing named again and again: a spine item, a class, an author.
epub("spine.epub", [xhtml(b"")], spine=b'<itemref idref="p0"/>' * 1_500_000)
write("spine.xhtml", xhtml(b"<p>The same chapter.</p>"))
write("spine.orb", b'<?xml version="1.0"?><ORBook><metadata><dc:title>Spine</dc:title></metadata>'
      b'<resources><item resid="c" resource="spine.xhtml" '
      b'media-type="application/x-orp-bcd1+xml"/></resources><userset><spine residrefs="' +
      b"c " * 1_000_000 + b'"/></userset></ORBook>')
classes = b" ".join(b"c%d" % (i % 1000) for i in range(1_000_000))
epub("classes.epub", [xhtml(b"<style>.c7 { font-weight: bold }</style>" +
                            b"".join(b'<p class="' + classes + b'">Classy.</p>' for _ in range(10)))])
epub("creators.epub", [xhtml(b"<p>By one.</p>")],
     metadata=b"<dc:creator>Ann</dc:creator>" * 1_000_000)

write("titles.orb", b'<?xml version="1.0"?><ORBook><metadata><dc:title>' +
      b"&amp;" * 200_000 + b'</dc:title></metadata><RESOURCES/></ORBook>')

# TCR: the header, 256 words of 255 bytes, then 4 MB of codes.
tcr = bytearray(b"!!8-Bit!!")
for i in range(256):
    tcr += bytes([255]) + bytes([0x61 + i % 26]) * 254 + b" "
tcr += bytes(range(256)) * (4 << 12)
write("expand.tcr", bytes(tcr))

# zTXT: a Palm database whose one text record starts a deflate stream that
# runs on (the book is not marked for random access) to 256 MB.
stream = zlib.compressobj(1)
chunk = b"a" * (1 << 20)
deflated = b"".join([stream.compress(chunk) for _ in range(256)] + [stream.flush()])


def palm_database(type_creator, records):
    header = bytearray(b"hostile".ljust(32, b"\0"))
    header += struct.pack(">HHIIIIII", 0, 1, 0, 0, 0, 0, 0, 0)
    header += type_creator + struct.pack(">IIH", 0, 0, len(records))
    offset = len(header) + 8 * len(records) + 2
    table = b""
    for i, record in enumerate(records):
        table += struct.pack(">II", offset, i)
        offset += len(record)
    return bytes(header) + table + b"\0\0" + b"".join(records)


write("expand.pdb", palm_database(b"zTXTGPlm", [
    struct.pack(">HHIHHHH", 1, 1, 256 << 20, 4096, 0, 0, 0) + b"\0" * 6, deflated]))
# A PalmDoc book packed by a method no reader knows: refused with the
# format's message.
write("compression.pdb", palm_database(b"TEXtREAd", [
    struct.pack(">HHIHHI", 99, 0, 5, 1, 4096, 0), b"Text."]))
# Each record a word, then 4,095 codes that each ask for 8,191 look-ups of
# phrases and give nothing: the words are the book.
write("chains.mobi", huffchains.book(300, 12))
write("one-word.txt", b"w" * (50 << 20))
write("line-feeds.txt", b"\n" * (1 << 20))
write("entities.html", b"<html><body><p>a&#xD800;b&#55297;c&#x1F600;d</p></body></html>\n")
