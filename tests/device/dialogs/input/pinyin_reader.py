#!/usr/bin/env python3
"""Reads the pinyin input method's files on its own and prints every page
the engine must show, one line a page:

  P <letters> <first> <total> <characters>   pinyin lists
  A <key> <first> <total> <characters>       association lists

for the letters of every record and every prefix of them, and for every
association key. Pages start at 0, 8, 15, 22 ...: the first holds up to 8
candidates, every later one up to 7. Usage: pinyin_reader.py DATA_DIR
"""

import struct
import sys


def pages(total):
    first, size = 0, 8
    while True:
        yield first, min(size, total - first) if total >= size else total
        if total <= first + size:
            return
        first, size = first + size, 7


def pinyin_lists(data):
    (count,) = struct.unpack_from("<H", data, 0)
    records = []
    for i in range(count):
        letters = data[2 + 8 * i : 8 + 8 * i].rstrip(b"\0").decode("ascii")
        (offset,) = struct.unpack_from("<H", data, 8 + 8 * i)
        end = offset
        chars = []
        while data[end] != 0:
            if data[end] == 0xFF:
                end += 1
                continue
            chars.append(data[end : end + 2].decode("gbk"))
            end += 2
        records.append((letters, chars))
    return records


def lookup(records, typed):
    """An exact record, else the first record in table order that the
    typed letters begin."""
    for letters, chars in records:
        if letters == typed:
            return chars
    for letters, chars in records:
        if letters.startswith(typed):
            return chars
    return []


def main():
    folder = sys.argv[1]
    with open(folder + "/pinyin.mb", "rb") as f:
        table = f.read()
    with open(folder + "/lianxiang.idx", "rb") as f:
        index = f.read()
    with open(folder + "/lianxiang.bin", "rb") as f:
        assoc = f.read()
    records = pinyin_lists(table)
    typed = sorted({letters[:n] for letters, _ in records for n in range(1, len(letters) + 1)})
    out = []
    for letters in typed:
        chars = lookup(records, letters)
        if not chars:
            out.append("P %s 0 0 " % letters)
            continue
        for first, n in pages(len(chars)):
            out.append("P %s %d %d %s" % (letters, first, len(chars), "".join(chars[first : first + n])))
    offsets = struct.unpack("<%dH" % (len(index) // 2), index)
    for offset in offsets[:-1]:
        key = assoc[offset : offset + 2].decode("gbk")
        length = assoc[offset + 2]
        chars = assoc[offset + 3 : offset + 3 + length].decode("gbk")
        for first, n in pages(len(chars)):
            out.append("A %s %d %d %s" % (key, first, len(chars), chars[first : first + n]))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
