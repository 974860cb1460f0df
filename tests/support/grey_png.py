"""Writes 8-bit grey PNG pictures for the fixture scripts: pixel(x, y)
gives each pixel's grey level (0 black, 255 white)."""
import struct
import zlib


def write_grey_png(path, width, height, pixel, level=-1):
    rows = b"".join(b"\0" + bytes(pixel(x, y) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(rows, level)) + chunk(b"IEND", b""))
