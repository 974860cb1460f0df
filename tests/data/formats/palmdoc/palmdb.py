"""Writers for the fixtures of the Palm family: the Palm database container
and PalmDoc's LZ77 compression, as Palm e-book writers lay them out.
Imported by the generate.sh scripts of palmdoc/ and ereader/.
"""
import struct

# 2026-01-01 00:00:00 in seconds since 1904-01-01, so that a book's bytes do
# not change from run to run.
PALM_TIME = 3850329600

RECORD_SIZE = 4096


def palm_database(name, type_creator, records):
    """The 78-byte header, one 8-byte entry a record (offset, attributes,
    unique id), the two-byte gap writers leave after the list, the records."""
    assert len(type_creator) == 8
    count = len(records)
    header = name.encode("cp1252")[:31].ljust(32, b"\0")
    header += struct.pack(">HHIIIIII", 0, 0, PALM_TIME, PALM_TIME, 0, 0, 0, 0)
    header += type_creator + struct.pack(">IIH", count, 0, count)
    offset = 78 + 8 * count + 2
    for i, record in enumerate(records):
        header += struct.pack(">II", offset, i)
        offset += len(record)
    return header + b"\0\0" + b"".join(records)


def _longest_match(data, at, candidates):
    best_length, best_distance = 0, 0
    limit = min(10, len(data) - at)
    for start in reversed(candidates):
        distance = at - start
        if distance > 2047:
            break
        length = 0
        # The copy may overlap what it writes: a decoder copies byte by byte.
        while length < limit and data[start + length] == data[at + length]:
            length += 1
        if length > best_length:
            best_length, best_distance = length, distance
            if length == limit:
                break
    return best_length, best_distance


def palmdoc_compress(data):
    """One record's text in PalmDoc LZ77: back references of 3 to 10 bytes
    up to 2047 bytes back (0x80-0xBF pairs), a blank and a character of
    0x40-0x7F as one byte (0xC0-0xFF), runs of up to 8 bytes that would read
    as codes behind a count byte (0x01-0x08), every other byte as itself."""
    out = bytearray()
    seen = {}
    at = 0

    def remember(position):
        if position + 3 <= len(data):
            seen.setdefault(data[position:position + 3], []).append(position)

    while at < len(data):
        length, distance = 0, 0
        if at + 3 <= len(data):
            length, distance = _longest_match(data, at, seen.get(data[at:at + 3], []))
        if length >= 3:
            out += struct.pack(">H", 0x8000 | distance << 3 | (length - 3))
            for position in range(at, at + length):
                remember(position)
            at += length
            continue
        byte = data[at]
        if byte == 0x20 and at + 1 < len(data) and 0x40 <= data[at + 1] <= 0x7F:
            out.append(data[at + 1] ^ 0x80)
            remember(at)
            remember(at + 1)
            at += 2
            continue
        if byte == 0 or 0x09 <= byte <= 0x7F:
            out.append(byte)
            remember(at)
            at += 1
            continue
        run = at
        while run < len(data) and run - at < 8 and (1 <= data[run] <= 8 or data[run] >= 0x80):
            run += 1
        out.append(run - at)
        out += data[at:run]
        for position in range(at, run):
            remember(position)
        at = run
    return bytes(out)


def text_records(data, compress=palmdoc_compress):
    """The text cut into records of RECORD_SIZE bytes, each compressed on
    its own: a record never refers back into the one before it."""
    return [compress(data[i:i + RECORD_SIZE]) for i in range(0, len(data), RECORD_SIZE)]


def palmdoc_book(name, text):
    """A PalmDoc book (TEXtREAd) of the text, compressed: record 0 with
    compression 2, the text length, the record count, the record size and
    the reading position 0."""
    records = text_records(text)
    zero = struct.pack(">HHIHHI", 2, 0, len(text), len(records), RECORD_SIZE, 0)
    return palm_database(name, b"TEXtREAd", [zero] + records)
