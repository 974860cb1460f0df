#!/usr/bin/env python3
"""Makes the Plucker fixtures: the same small book twice, its compressed
records once with zlib (zlib.pdb) and once with PalmDoc compression
(doc.pdb), and book.txt, the text a reader shows, paragraph by paragraph.

The book has text records with paragraphs and function codes (styles,
links to a record and to a paragraph, margins, alignment, a line break, an
image reference, characters with alternate text), an uncompressed text
record, a bitmap, a compressed bitmap, a grid of both and a mailto record.
Python 3 standard library only. Run from anywhere."""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def text(s):
    # Readers show a no-break space (0xA0) as a plain space.
    return ("text", s.encode("latin-1"), s.replace("\u00a0", " "))


def fn(code, args=b"", shows="", alternate=b""):
    assert len(args) == code & 7
    return ("fn", bytes([0, code]) + args + alternate, shows)


# Paragraphs of each text record. What a reader shows of a function is its
# third field: the character functions show their character (and hide the
# alternate text after their arguments), a line break ends a line.
RECORD_2 = [
    [fn(0x11, b"\x01"), text("Chapter One")],
    [text("   Leading blanks go. "), fn(0x40), text("italic words"), fn(0x48),
     text(" and plain again.")],
    [fn(0x29, b"\x02"), fn(0x22, b"\x0a\x05"), text("Centred text with margins.")],
    [text("See "), fn(0x0A, b"\x00\x04"), text("the next record"), fn(0x08), text(" or "),
     fn(0x0C, b"\x00\x04\x00\x01"), text("its second paragraph"), fn(0x08), text(".")],
    [text("Line one"), fn(0x38, shows="\n"), text("line two after a break.")],
    [text("Picture: "), fn(0x1A, b"\x00\x06"), text(" shown.")],
    [text("Caf"), fn(0x83, b"\x01\x00\xe9", "\u00e9", b"e"), text(" au lait, smile "),
     fn(0x85, b"\x01\x00\x01\xf6\x00", "\U0001F600", b":"), text(" done.")],
    [text("Non\u00a0breaking\u00a0spaces.")],
]
RECORD_3 = [[text("Uncompressed record text.")]]
RECORD_4 = [
    [fn(0x11, b"\x00")],
    [text("Target paragraph of the link.")],
    [text("Last words.")],
]

# A Palm bitmap of 8 x 2 pixels, one bit deep.
BITMAP = struct.pack(">HHHHBBHI", 8, 2, 2, 0, 1, 0, 0, 0) + b"\xf0\x0f\x00\x00"


def shown(paragraph):
    out = ""
    for part in paragraph:
        out += part[2]
    return out


def paragraph_bytes(paragraph):
    return b"".join(part[1] for part in paragraph)


def palmdoc_compress(data):
    """Literals, literal runs, space pairs and back references."""
    out = bytearray()
    i = 0
    while i < len(data):
        best_length, best_distance = 0, 0
        for distance in range(1, min(i, 2047) + 1):
            length = 0
            while (length < 10 and i + length < len(data)
                   and data[i + length - distance] == data[i + length]):
                length += 1
            if length > best_length:
                best_length, best_distance = length, distance
        if best_length >= 3:
            value = 0x8000 | (best_distance << 3) | (best_length - 3)
            out += struct.pack(">H", value)
            i += best_length
            continue
        c = data[i]
        if c == 0x20 and i + 1 < len(data) and 0x40 <= data[i + 1] <= 0x7F:
            out.append(data[i + 1] ^ 0x80)
            i += 2
        elif c == 0 or 0x09 <= c <= 0x7F:
            out.append(c)
            i += 1
        else:
            out += bytes([1, c])
            i += 1
    return bytes(out)


def compress(data, version):
    if version == 1:
        return palmdoc_compress(data)
    return zlib.compress(data, 9)


def text_record(uid, paragraphs, compressed, version, flags=0):
    pieces = [paragraph_bytes(p) for p in paragraphs]
    body = b"".join(pieces)
    header = struct.pack(">HHHBB", uid, len(pieces), len(body), 1 if compressed else 0, flags)
    header += b"".join(struct.pack(">HH", len(p), 0) for p in pieces)
    return header + (compress(body, version) if compressed else body)


def palm_database(name, records):
    count = len(records)
    header = name.encode("ascii").ljust(32, b"\0")
    header += struct.pack(">HHIIIIII", 0, 1, 0, 0, 0, 0, 0, 0)
    header += b"DataPlkr" + struct.pack(">IIH", 0, 0, count)
    offset = 78 + 8 * count + 2
    for i, record in enumerate(records):
        header += struct.pack(">II", offset, i)
        offset += len(record)
    return header + b"\0\0" + b"".join(records)


def book(version):
    index = struct.pack(">HHH", 1, version, 0)
    image = struct.pack(">HHHBB", 6, 0, len(BITMAP), 2, 0) + BITMAP
    packed = compress(BITMAP, version)
    compressed_image = struct.pack(">HHHBB", 7, 0, len(BITMAP), 3, 0) + packed
    grid = struct.pack(">HHHBB", 8, 0, 8, 15, 0) + struct.pack(">HHHH", 1, 2, 6, 7)
    mailto = struct.pack(">HHHBB", 9, 0, 2, 10, 0) + struct.pack(">H", 0)
    return palm_database("Plucker sample", [
        index,
        text_record(2, RECORD_2, True, version),
        text_record(3, RECORD_3, False, version, flags=1),
        text_record(4, RECORD_4, True, version),
        image,
        compressed_image,
        grid,
        mailto,
    ])


def main():
    with open(os.path.join(HERE, "zlib.pdb"), "wb") as out:
        out.write(book(2))
    with open(os.path.join(HERE, "doc.pdb"), "wb") as out:
        out.write(book(1))
    with open(os.path.join(HERE, "bitmap.bin"), "wb") as out:
        out.write(BITMAP)
    with open(os.path.join(HERE, "book.txt"), "w", encoding="utf-8") as out:
        for record in (RECORD_2, RECORD_3, RECORD_4):
            for paragraph in record:
                out.write(shown(paragraph) + "\n")


if __name__ == "__main__":
    main()
