#!/bin/sh
# Makes the eReader fixtures with our own writer and, beside each book, the
# text its PML source holds:
#   chapters.pdb  three chapters (\x titles), bold, italic, superscript, an
#                 internal link (\q to the anchor \Q="second"), accented and
#                 typographic characters as \a and \U escapes, a comment, a
#                 PNG picture (\m="room.png"), two footnotes (\Fn); zlib-
#                 compressed text and footnote records;
#                 title "Café Chapters", author "Zoë Writer"
#   plain.pdb     about 20 KB of plain prose in several text records,
#                 PalmDoc-compressed; title "Plain Prose", author "Ann Author"
#   *.txt         the PML source reduced to its text by pml_text below,
#                 in UTF-8
#   chapters.notes.txt  each footnote: its id, a tab, its text, one a line
# Run from anywhere; needs
# python3 (palmdb.py of the PalmDoc fixtures holds the Palm database and
# PalmDoc writers). The outputs are committed: the tests do not need it.
set -eu
cd "$(dirname "$0")"

python3 - <<'PY'
import os
import random
import re
import struct
import sys
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.getcwd(), "..", "palmdoc"))
import palmdb

CHAPTERS = r"""\x\BChapter One\B\x
It was a \Bbright\B morning in the \ilittle\i caf\a233, and the \a147regulars\a148 were already there.

Ned ordered cr\a232me br\a251l\a233e \a151 twice \a151 and paid 3\a189 coins.\Sp1\Sp\v a note to the typesetter \v

See \q="#second"the second chapter\q for what came after.
\p
\x\BChapter Two\B\x
\Q="second"The picture below shows the room.

\m="room.png"

Nobody said a word about the \B\imissing\i\B spoon, nor about the c:\\kitchen door.\Fn="door"*\Fn
\p
\x\BChapter Three\B\x
In the end\Fn="end"2\Fn Zo\a235 left through the back door, and the story ends here\U2026
"""

# Id and PML text of each footnote, in the order of their records.
NOTES = [
    ("door", r"The door was painted \iblue\i once."),
    ("end", r"Not quite the end: Zo\a235 came back."),
]


def pml_text(pml):
    """The text a PML source shows: tags that only style or place things
    drop out with their parameters, \\v ... \\v is a comment, \\aNNN is the
    cp1252 character NNN, \\UXXXX the Unicode character XXXX, \\\\ a
    backslash, \\- a soft hyphen (not shown); a line end ends a paragraph."""
    out = []
    at = 0
    comment = False
    while at < len(pml):
        c = pml[at]
        if c != "\\":
            if not comment:
                out.append(c)
            at += 1
            continue
        rest = pml[at + 1:]
        if rest.startswith("v"):
            comment = not comment
            at += 2
            continue
        if comment:
            at += 1
            continue
        m = re.match(r'a(\d{3})|U([0-9A-Fa-f]{4})|\\|-', rest)
        if m:
            if m.group(1):
                out.append(bytes([int(m.group(1))]).decode("cp1252"))
            elif m.group(2):
                out.append(chr(int(m.group(2), 16)))
            elif m.group(0) == "\\":
                out.append("\\")
            at += 1 + len(m.group(0))
            continue
        # Every other tag: its letters (one upper or lower case letter,
        # possibly followed by a digit or a second letter in the two-letter
        # tags), then an optional ="..." parameter.
        m = re.match(r'(Sp|Sb|Sd|Fn|[CX]\d|[A-Za-z])(="[^"]*")?', rest)
        assert m, "unknown tag at " + rest[:10]
        at += 1 + len(m.group(0))
    return "".join(out)


def cp1252(text):
    return text.encode("cp1252")


# A 16 x 8 grey gradient, written by hand so that no image tool is needed.
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


raw = b"".join(b"\x00" + bytes((x * 16 + y * 8) % 256 for x in range(16)) for y in range(8))
PICTURE = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 16, 8, 8, 0, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def image_record(name, data):
    """The type word, a blank, the name; the picture from offset 62."""
    head = (b"PNG " + name.encode("ascii")).ljust(62, b"\0")
    assert len(head) == 62
    return head + data


def index_records(pml, pattern):
    """A record for each match: the offset of the match in the text, then
    its name or title, NUL-ended -- the chapter and the link-anchor lists."""
    records = []
    for m in re.finditer(pattern, pml):
        offset = len(cp1252(pml[:m.start()]))
        records.append(struct.pack(">I", offset) + cp1252(pml_text(m.group(1))) + b"\0")
    return records


def ereader_book(name, pml, compression, title, author, images=(), notes=()):
    """A PNRdPPrs database: record 0 (132 bytes), the text records, the
    chapter records, the link-anchor records, the image records, the
    metadata record (title, author, rights, publisher, ISBN), the footnote
    id record (the ids, each NUL-ended) and one record a footnote, its PML
    compressed as the text is. Record 0, 16-bit big-endian values:
       0 compression (2 PalmDoc, 10 zlib)      12 first record after the text
      14 chapter count  20 image count  22 anchor count  24 1: metadata present
      28 footnote count  30 sidebar count  32 first chapter record
      34 2560  36 first anchor record  40 first image record
      44 first record after the images  46 metadata record
      48 footnote record (the id list)  50 sidebar record  52 record count."""
    text = cp1252(pml)
    compress = palmdb.palmdoc_compress
    if compression == 10:
        compress = lambda data: zlib.compress(data, 9)
    texts = palmdb.text_records(text, compress)
    chapters = index_records(pml, r'\\x(.*?)\\x')
    anchors = index_records(pml, r'\\Q="([^"]*)"')
    pictures = [image_record(n, d) for n, d in images]
    first_chapter = 1 + len(texts)
    first_anchor = first_chapter + len(chapters)
    first_image = first_anchor + len(anchors)
    metadata = first_image + len(pictures)
    first_footnote = metadata + 1
    footnotes = []
    if notes:
        footnotes = [b"".join(cp1252(i) + b"\0" for i, _ in notes)]
        footnotes += [compress(cp1252(t)) for _, t in notes]
    count = first_footnote + len(footnotes)
    zero = bytearray(132)
    for offset, value in ((0, compression), (12, first_chapter), (14, len(chapters)),
                          (20, len(pictures)), (22, len(anchors)), (24, 1), (28, len(notes)),
                          (32, first_chapter), (34, 2560), (36, first_anchor),
                          (40, first_image), (44, metadata), (46, metadata),
                          (48, first_footnote), (50, count), (52, count)):
        struct.pack_into(">H", zero, offset, value)
    meta = b"\0".join(cp1252(t) for t in (title, author, "", "", "")) + b"\0"
    records = [bytes(zero)] + texts + chapters + anchors + pictures + [meta] + footnotes
    assert len(records) == count
    with open(name + ".pdb", "wb") as out:
        out.write(palmdb.palm_database(title, b"PNRdPPrs", records))
    with open(name + ".txt", "w", encoding="utf-8") as out:
        out.write(pml_text(pml))
    if notes:
        with open(name + ".notes.txt", "w", encoding="utf-8") as out:
            out.write("".join(i + "\t" + pml_text(t) + "\n" for i, t in notes))


rng = random.Random(7)
letters = "etaoinshrdlucmfwypvbgk"
words = ["".join(rng.choice(letters) for _ in range(rng.randint(1, 9))) for _ in range(2000)]
paragraphs = [" ".join(rng.choice(words) for _ in range(rng.randint(30, 70))).capitalize() + "."
              for _ in range(60)]
PLAIN = "\n\n".join(paragraphs) + "\n"

ereader_book("chapters", CHAPTERS, 10, "Caf\u00e9 Chapters", "Zo\u00eb Writer",
             [("room.png", PICTURE)], NOTES)
ereader_book("plain", PLAIN, 2, "Plain Prose", "Ann Author")
PY
