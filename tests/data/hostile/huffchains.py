"""A Mobipocket book compressed with HUFF/CDIC whose every code expands
through a chain of phrases: phrase k holds two codes of phrase k + 1, the
last phrase is an empty text. One code of a text record thus costs a
reader 2^depth - 1 look-ups and gives nothing; a record of 4 KB holds
4,095 of them after one code of real text.

The codes are eight bits each: code byte b names phrase 255 - b (every
entry of the cache table is final, of length 8, its largest code plus
index 255), in one CDIC record of 256 phrases.

Imported by generate.py beside it and by fuzz/costsweep/shapes.py.
Standard library only.
"""
import struct

RECORD_SIZE = 4096


def code(phrase):
    return bytes([255 - phrase])


def dictionary(depth, text):
    """The HUFF record and the one CDIC record."""
    cache = struct.pack("<256I", *([8 | 0x80 | 255 << 8] * 256))
    ranges = struct.pack("<64I", *([0] * 64))
    huff = b"HUFF" + struct.pack(">IIIII", 24, 24, 24 + 1024, 24, 24 + 1024) + cache + ranges
    phrases = [struct.pack(">H", 0x8000 | len(text)) + text]
    for k in range(1, depth + 1):
        phrases.append(struct.pack(">H", 2) + code(k + 1) * 2)
    phrases.append(struct.pack(">H", 0x8000))
    offsets, body = b"", b""
    for phrase in phrases:
        offsets += struct.pack(">H", 2 * len(phrases) + len(body))
        body += phrase
    cdic = b"CDIC" + struct.pack(">III", 16, len(phrases), 8) + offsets + body
    return [huff, cdic]


def palm_database(type_creator, records):
    header = bytearray(b"Chains".ljust(32, b"\0"))
    header += struct.pack(">HHIIIIII", 0, 1, 0, 0, 0, 0, 0, 0)
    header += type_creator + struct.pack(">IIH", 0, 0, len(records))
    offset = len(header) + 8 * len(records) + 2
    table = b""
    for i, record in enumerate(records):
        table += struct.pack(">II", offset, i)
        offset += len(record)
    return bytes(header) + table + b"\0\0" + b"".join(records)


def book(records, depth, text=b"Chains "):
    """The book's bytes: a record 0 of PalmDoc and MOBI headers, the text
    records, the HUFF and CDIC records."""
    assert 1 <= depth <= 32, "a reader refuses a deeper chain outright"
    title = b"Phrase chains"
    header_length = 232
    first_huff = 1 + records
    palmdoc = struct.pack(">HHIHHHH", 17480, 0, records * RECORD_SIZE, records, RECORD_SIZE, 0, 0)
    mobi = bytearray(header_length)

    def put(offset, fmt, *values):
        struct.pack_into(fmt, mobi, offset - 16, *values)

    put(16, ">4s", b"MOBI")
    put(20, ">I", header_length)
    put(24, ">I", 2)  # a Mobipocket book
    put(28, ">I", 65001)  # UTF-8
    put(36, ">I", 6)  # file version
    for offset in range(40, 80, 4):
        put(offset, ">I", 0xFFFFFFFF)  # no indexes
    put(80, ">I", first_huff)  # first record that is not text
    put(84, ">I", 16 + header_length)
    put(88, ">I", len(title))
    put(92, ">I", 9)  # English
    put(104, ">I", 6)
    put(108, ">I", first_huff)
    put(112, ">II", first_huff, 2)  # the HUFF record and its CDIC record
    zero = palmdoc + bytes(mobi) + title
    zero += b"\0" * (-len(zero) % 4 + 4)
    text = code(0) + code(1) * (RECORD_SIZE - 1)
    return palm_database(b"BOOKMOBI", [zero] + [text] * records + dictionary(depth, b"Chains "))
