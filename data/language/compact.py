#!/usr/bin/env python3
"""Writes languagePatterns.keys beside languagePatterns.zip: each pattern
of the archive as the detector holds it once read, so that a detection
copies the few patterns it tries instead of inflating and parsing their
XML (a text no pattern matches tries all twenty, 12 MB of XML).

The file: "KXKEYS1\\n", the number of entries (all numbers little-endian),
then for each entry its name's length (one byte), its name, and the offset
and length of its statistics; the statistics: sequence size, capacity,
volume (4 bytes each), squares volume (8), item count (4), then the items,
each its sequence (3 bytes, first byte first) and frequency (2 bytes), as
many as the pattern's capacity lets in: read a batch at a time, a pattern
needs no buffer of its size. Only patterns of exactly the form
the generator writes are kept; the detector reads any other from the
archive.

    python3 data/language/compact.py [ARCHIVE [OUTPUT]]
"""
import os
import re
import struct
import sys
import zipfile

DECLARATIONS = (b'<?xml version="1.0" encoding="US-ASCII"?>',
                b'<?xml version="1.0" encoding="UTF-8"?>')
HEADER = re.compile(rb'<statistics volume="(\d{1,20})" squaresVolume="(\d{1,20})" '
                    rb'charSequenceSize="(\d{1,20})" size="(\d{1,20})">')
ITEM = re.compile(rb'<item sequence="0x([0-9a-f]{2}) 0x([0-9a-f]{2}) 0x([0-9a-f]{2})" '
                  rb'frequency="(\d{1,20})"/>')
U32 = (1 << 32) - 1


def clamp(value, low, high):
    return min(max(value, low), high)


def statistics(data):
    """The packed statistics of a pattern in the generator's form, or None."""
    if not data.endswith(b"\n"):
        return None
    lines = data[:-1].split(b"\n")
    if len(lines) < 3 or lines[0] not in DECLARATIONS or lines[-1] != b"</statistics>":
        return None
    header = HEADER.fullmatch(lines[1])
    if header is None:
        return None
    volume, squares, size, capacity = (int(group) for group in header.groups())
    # As the reader clamps them: volume a signed 32-bit, squares a signed
    # 64-bit number, both kept unsigned.
    volume = clamp(volume, -(1 << 31), (1 << 31) - 1) & U32
    squares = clamp(squares, -(1 << 63), (1 << 63) - 1) & ((1 << 64) - 1)
    size = clamp(size, 0, U32)
    capacity = clamp(capacity, 0, U32)
    items = bytearray()
    count = 0
    for line in lines[2:-1]:
        item = ITEM.fullmatch(line)
        if item is None:
            return None
        if count < capacity:
            items += bytes.fromhex((item.group(1) + item.group(2) + item.group(3)).decode())
            items += struct.pack("<H", clamp(int(item.group(4)), 0, U32) & 0xFFFF)
            count += 1
    return struct.pack("<IIIQI", size, capacity, volume, squares, count) + bytes(items)


def compact(archive_path, output_path):
    packed = []
    with zipfile.ZipFile(archive_path) as archive:
        for name in archive.namelist():
            made = statistics(archive.read(name))
            if made is not None and len(name.encode()) < 256:
                packed.append((name.encode(), made))
    index_size = 12 + sum(1 + len(name) + 8 for name, _ in packed)
    index = bytearray(b"KXKEYS1\n" + struct.pack("<I", len(packed)))
    body = bytearray()
    for name, made in packed:
        index += struct.pack("<B", len(name)) + name + struct.pack(
            "<II", index_size + len(body), len(made))
        body += made
    with open(output_path + ".new", "wb") as output:
        output.write(bytes(index) + bytes(body))
    os.replace(output_path + ".new", output_path)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    archive = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "languagePatterns.zip")
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(
        os.path.dirname(archive), "languagePatterns.keys")
    compact(archive, output)
