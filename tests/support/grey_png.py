"""Writes 8-bit grey PNG pictures for the fixture scripts: pixel(x, y)
gives each pixel's grey level (0 black, 255 white)."""
import struct
import zlib


def write_grey_png(path, width, height, pixel, level=-1):
    write_grey_rows(path, width, height,
                    [bytes(pixel(x, y) for x in range(width)) for y in range(height)], level)


def write_grey_rows(path, width, height, lines, level=-1):
    """The same of rows given whole: lines holds each row's grey levels
    (a picture of one repeated row is [row] * height)."""
    rows = b"".join(b"\0" + line for line in lines)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(rows, level)) + chunk(b"IEND", b""))
