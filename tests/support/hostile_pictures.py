"""Small picture files whose headers claim a size of their choosing, for
the fixture scripts: a decoder that trusts the header allocates the claimed
picture before it reads a pixel."""
import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def grey_png(width, height):
    """An 8-bit grey PNG whose header states width x height and whose data
    holds a single white row."""
    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    rows = zlib.compress(b"\0" + b"\xff" * min(width, 64), 9)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", rows) +
            _chunk(b"IEND", b""))


def grey_jpeg(width, height, blocks=1):
    """A baseline grey JPEG whose frame header states width x height and
    whose data holds `blocks` mid-grey 8 x 8 blocks: one code for a DC
    difference of 0 and one for the end of a block, two bits a block."""
    def segment(marker, data):
        return struct.pack(">BBH", 0xFF, marker, len(data) + 2) + data

    quantisation = segment(0xDB, b"\x00" + b"\x01" * 64)
    frame = segment(0xC0, struct.pack(">BHHB", 8, height, width, 1) + b"\x01\x11\x00")
    # One code of length 1 in each table: symbol 0 (DC: no difference; AC:
    # end of block).
    counts = b"\x01" + b"\x00" * 15
    tables = segment(0xC4, b"\x00" + counts + b"\x00") + segment(0xC4, b"\x10" + counts + b"\x00")
    scan = segment(0xDA, b"\x01\x01\x00\x00\x3f\x00")
    data = bytearray()
    bits = "00" * blocks
    bits += "1" * (-len(bits) % 8)
    for i in range(0, len(bits), 8):
        byte = int(bits[i:i + 8], 2)
        data.append(byte)
        if byte == 0xFF:
            data.append(0)
    return (b"\xff\xd8" + quantisation + frame + tables + scan + bytes(data) + b"\xff\xd9")


def gif_screen(width, height):
    """A GIF of one pixel on a logical screen of width x height."""
    return (b"GIF89a" + struct.pack("<HH", width, height) + b"\x80\x00\x00\xff\xff\xff\x00\x00\x00"
            b",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;")
