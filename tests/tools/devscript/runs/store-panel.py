#!/usr/bin/env python3
"""store-panel.py ROOT FRAMES COMMAND ...: checks the newest panel frame.

The newest frame is the one of the last update the program's output names
(<root>/devscript.log); it is waited for until it can be read (the panel
logs an update before it writes the frame). Commands:
    at X,Y=black|white ...     the frame's pixels (black below 64, white
                               above 191), waited for up to 10 seconds
    keep NAME X,Y WxH          keeps that area of the frame under the name
    same NAME OTHER            two kept areas are equal, pixel for pixel
    differ NAME OTHER          they are not
    fewer NAME OTHER           the first holds fewer lines of text (bands of
                               rows with ink) than the second
Frames are 8-bit grey PNG files, decoded here with zlib alone.
"""
import os
import re
import struct
import sys
import time
import zlib

UPDATE = re.compile(r"eink simulator: update (full|part) ")


def store_panel_decode(path):
    """The rows of an 8-bit grey PNG file as bytes objects."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if len(body) != length:
            raise ValueError("cut short")
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        at += 12 + length
    if header is None or header[2] != 8 or header[3] != 0 or header[6] != 0:
        raise ValueError("not an 8-bit grey picture")
    width, height = header[0], header[1]
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(width)
    for y in range(height):
        kind = raw[y * (width + 1)]
        line = bytearray(raw[y * (width + 1) + 1:(y + 1) * (width + 1)])
        if len(line) != width:
            raise ValueError("cut short")
        if kind == 1:
            for x in range(1, width):
                line[x] = (line[x] + line[x - 1]) & 0xFF
        elif kind == 2:
            line = bytearray((a + b) & 0xFF for a, b in zip(line, previous))
        elif kind == 3:
            for x in range(width):
                left = line[x - 1] if x else 0
                line[x] = (line[x] + ((left + previous[x]) >> 1)) & 0xFF
        elif kind == 4:
            for x in range(width):
                a = line[x - 1] if x else 0
                b = previous[x]
                c = previous[x - 1] if x else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                near = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[x] = (line[x] + near) & 0xFF
        elif kind != 0:
            raise ValueError("unknown filter")
        rows.append(bytes(line))
        previous = line
    return rows


def store_panel_newest(root, frames, end):
    """The newest frame's rows and name, waiting until it can be read."""
    while True:
        try:
            with open(os.path.join(root, "devscript.log"), errors="replace") as log:
                count = sum(1 for line in log if UPDATE.search(line))
            name = "frame-%06d.png" % count
            return store_panel_decode(os.path.join(frames, name)), name
        except (OSError, ValueError, zlib.error, struct.error):
            if time.monotonic() > end:
                raise SystemExit("store-panel: no readable newest frame in %s" % frames)
            time.sleep(0.1)


def store_panel_area(text, size):
    x, y = (int(v) for v in text.split(","))
    w, h = (int(v) for v in size.split("x"))
    return x, y, w, h


def store_panel_kept(root, name):
    path = os.path.join(root, "panel-%s.txt" % name)
    with open(path) as f:
        w, h = (int(v) for v in f.readline().split())
        rows = [bytes.fromhex(line.strip()) for line in f]
    return w, h, rows


def store_panel_lines(rows):
    """Bands of rows with ink (a pixel below 128): the lines of a text."""
    bands, inked = 0, False
    for row in rows:
        ink = min(row) < 128
        if ink and not inked:
            bands += 1
        inked = ink
    return bands


def main(argv):
    if len(argv) < 3:
        raise SystemExit(__doc__)
    root, frames, command, words = argv[0], argv[1], argv[2], argv[3:]
    end = time.monotonic() + 10
    if command == "at":
        wanted = []
        for word in words:
            point, colour = word.split("=")
            x, y = (int(v) for v in point.split(","))
            wanted.append((x, y, colour))
        while True:
            rows, name = store_panel_newest(root, frames, end)
            wrong = []
            for x, y, colour in wanted:
                value = rows[y][x]
                if (colour == "black" and value >= 64) or (colour == "white" and value <= 191):
                    wrong.append("%d,%d is %d, not %s" % (x, y, value, colour))
            if not wrong:
                return 0
            if time.monotonic() > end:
                raise SystemExit("store-panel: %s: %s" % (name, "; ".join(wrong)))
            time.sleep(0.1)
    if command == "keep" and len(words) == 3:
        x, y, w, h = store_panel_area(words[1], words[2])
        rows, _ = store_panel_newest(root, frames, end)
        with open(os.path.join(root, "panel-%s.txt" % words[0]), "w") as f:
            f.write("%d %d\n" % (w, h))
            for row in rows[y:y + h]:
                f.write(row[x:x + w].hex() + "\n")
        return 0
    if command in ("same", "differ", "fewer") and len(words) == 2:
        first = store_panel_kept(root, words[0])
        second = store_panel_kept(root, words[1])
        if command == "same" and first != second:
            raise SystemExit("store-panel: %s differs from %s" % tuple(words))
        if command == "differ" and first == second:
            raise SystemExit("store-panel: %s equals %s" % tuple(words))
        if command == "fewer":
            a, b = store_panel_lines(first[2]), store_panel_lines(second[2])
            if a >= b:
                raise SystemExit("store-panel: %s has %d lines, %s %d" % (words[0], a, words[1], b))
        return 0
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
