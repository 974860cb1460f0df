#!/usr/bin/env python3
"""Writes fixture-azw3/card/Azw/novel.azw3: a Kindle book of the newer kind
(KF8) in the layout such files have, for the runs that open one.

A Palm database: the 78-byte header with the name, type "BOOK" and creator
"MOBI" at offsets 60 and 64, the record list, then the records. Record 0
is the PalmDOC header (no compression, 4096-byte text records), the MOBI
header of version 8 (length 264, UTF-8, minimum reader version 8) with its
EXTH block (author, title, the KF8 cover offset) and the book's full name.
Record 1 holds the text, the XHTML of a KF8 book's one part; then the
FDST, FLIS and FCIS records and the end-of-file record. The output is
committed.
    python3 tests/tools/devscript/make-azw3-book.py
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "fixture-azw3", "card", "Azw", "novel.azw3")

TITLE = b"The Lighthouse Keeper"
AUTHOR = b"Quillo Tests"
TEXT = (
    b'<?xml version="1.0" encoding="utf-8"?><html xmlns="http://www.w3.org/1999/xhtml">'
    b'<head><title>The Lighthouse Keeper</title></head><body aid="0">'
    b'<h1 aid="1">The Lighthouse Keeper</h1>'
    b'<p aid="2">Every evening the keeper climbed the hundred steps and lit the lamp.</p>'
    b'<p aid="3">Ships passed in the dark, and none of them ever knew his name.</p>'
    b"</body></html>"
)
EPOCH_1904 = 2082844800  # seconds from 1904 to 1970: Palm's own clock
WHEN = 1700000000 + EPOCH_1904


def exth(records):
    body = b"".join(struct.pack(">II", kind, 8 + len(data)) + data for kind, data in records)
    block = b"EXTH" + struct.pack(">II", 12 + len(body), len(records)) + body
    return block + b"\0" * (-len(block) % 4)


def record0(text_length, first_after_text):
    palmdoc = struct.pack(">HHIHHHH", 1, 0, text_length, 1, 4096, 0, 0)
    mobi = bytearray(264)
    struct.pack_into(">4sIIIII", mobi, 0, b"MOBI", 264, 2, 65001, 0x51A7C0DE, 8)
    for offset in range(24, 64, 4):  # the index records: none
        struct.pack_into(">I", mobi, offset, 0xFFFFFFFF)
    struct.pack_into(">I", mobi, 64, first_after_text)  # first non-book record
    # 68, 72: the full name's offset and length, filled in below.
    struct.pack_into(">IIII", mobi, 76, 9, 0, 0, 8)  # locale en, languages, version 8
    struct.pack_into(">I", mobi, 92, 0xFFFFFFFF)  # first image: none
    struct.pack_into(">I", mobi, 112, 0x50)  # an EXTH block follows
    struct.pack_into(">II", mobi, 148, 0xFFFFFFFF, 0xFFFFFFFF)  # no DRM
    struct.pack_into(">I", mobi, 192, first_after_text)  # FDST record
    struct.pack_into(">I", mobi, 196, 1)  # one FDST entry
    struct.pack_into(">II", mobi, 200, first_after_text + 2, 1)  # FCIS
    struct.pack_into(">II", mobi, 208, first_after_text + 1, 1)  # FLIS
    struct.pack_into(">I", mobi, 224, 0)  # no trailing entries in text records
    for offset in (232, 244, 248, 252, 256):  # fragment, skeleton, guide...: none
        struct.pack_into(">I", mobi, offset, 0xFFFFFFFF)
    extra = exth([(100, AUTHOR), (503, TITLE), (524, b"en"), (125, struct.pack(">I", 0))])
    name_offset = len(palmdoc) + len(mobi) + len(extra)
    struct.pack_into(">II", mobi, 68, name_offset, len(TITLE))
    name = TITLE + b"\0" * (4 - len(TITLE) % 4 + 4)
    return palmdoc + bytes(mobi) + extra + name


def main():
    first_after_text = 2
    fdst = b"FDST" + struct.pack(">III", 12, 1, 0) + struct.pack(">I", len(TEXT))
    flis = b"FLIS" + struct.pack(">IHHIIHHIII", 8, 65, 0, 0, 0xFFFFFFFF, 1, 3, 3, 1, 0xFFFFFFFF)
    fcis = b"FCIS" + struct.pack(">IIIIIIHHI", 20, 16, 1, 0, len(TEXT), 0, 32, 8, 1) + struct.pack(">HHI", 1, 1, 0)
    records = [record0(len(TEXT), first_after_text), TEXT, fdst, flis, fcis, b"\xe9\x8e\x0d\x0a"]
    header_length = 78 + 8 * len(records) + 2
    name = b"The_Lighthouse_Keeper".ljust(32, b"\0")
    header = name + struct.pack(">HHIIIIII4s4sIIH", 0, 0, WHEN, WHEN, 0, 0, 0, 0, b"BOOK", b"MOBI",
                                2 * len(records) - 1, 0, len(records))
    offsets, at = [], header_length
    for record in records:
        offsets.append(at)
        at += len(record)
    listing = b"".join(struct.pack(">IB", offset, 0) + (2 * i).to_bytes(3, "big")
                       for i, offset in enumerate(offsets))
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as out:
        out.write(header + listing + b"\0\0" + b"".join(records))


if __name__ == "__main__":
    main()
