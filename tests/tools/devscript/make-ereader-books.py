#!/usr/bin/env python3
"""Makes the book of the eReader contents run (variants/ereader), written
here: a.pdb, an eReader book (zlib-compressed PML) whose two chapter titles
follow each other with nothing between them, then a paragraph of text. The
kxtool format pages test reads the same book.
The output is committed; CI needs no tool.
    python3 tests/tools/devscript/make-ereader-books.py"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
BOOKS = os.path.join(HERE, "variants", "ereader", "card", "Books")
PML = (b"\\X0The Storm\\X0\\X0Chapter Two\\X0\n\n"
       b"The wind rose over the harbour and the boats pulled at their ropes.\n")


def database(kind, records):
    """A Palm database of the type and creator kind holding the records."""
    start = 78 + 8 * len(records) + 2
    head = (b"Storm".ljust(32, b"\0") + bytes(28) + kind + bytes(8)
            + struct.pack(">H", len(records)))
    offsets = b""
    for i, record in enumerate(records):
        offsets += struct.pack(">II", start, i)
        start += len(record)
    return head + offsets + b"\0\0" + b"".join(records)


def main():
    # Record 0: zlib text (10), one text record, no pictures or notes, the
    # metadata in record 2.
    zero = bytearray(132)
    for offset, value in ((0, 10), (12, 2), (40, 2), (44, 2), (46, 2), (48, 3), (52, 3)):
        struct.pack_into(">H", zero, offset, value)
    book = database(b"PNRdPPrs", [bytes(zero), zlib.compress(PML, 9),
                                  b"Storm\0Ann Author\0\0\0\0"])
    os.makedirs(BOOKS, exist_ok=True)
    with open(os.path.join(BOOKS, "a.pdb"), "wb") as out:
        out.write(book)


main()
