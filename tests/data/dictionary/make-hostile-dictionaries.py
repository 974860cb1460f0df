#!/usr/bin/env python3
"""Writes StarDict dictionaries whose sizes a small file can state, for the
tests of what one look-up and one load may cost.

Usage: make-hostile-dictionaries.py FOLDER KIND MEGABYTES [WORD]
(MEGABYTES may be a fraction; the cost sweep calls make() with bytes)
  entry-dz     NAME.dict.dz (dictzip, 58315-byte chunks) whose entry for
               WORD (default "happy") inflates to MEGABYTES MB of text; the
               other headwords ("apple", "zebra") have short entries
  entry-plain  the same with a plain NAME.dict of that size
  index-gz     NAME.idx.gz of MEGABYTES MB of entries once inflated, its
               idxfilesize stated truthfully in NAME.ifo
The dictionary is named "hostile" (FOLDER/hostile.ifo and its files).
Files are written as real StarDict dictionaries are: the index sorted in
the engine's order, the dictzip header's RA field listing each chunk's
compressed size, the gzip trailer's CRC and length.
"""
import struct
import sys
import os
import zlib

CHUNK = 58315


def dictzip(path, data_chunks, total, crc):
    """data_chunks yields the uncompressed chunks (each CHUNK bytes but the
    last); written as dictzip does: every chunk a raw deflate stream ended by
    a full flush."""
    sizes = []
    body = bytearray()
    last = (None, None)  # the chunks repeat: each is compressed once
    for chunk in data_chunks:
        if chunk != last[0]:
            c = zlib.compressobj(9, zlib.DEFLATED, -15)
            last = (chunk, c.compress(chunk) + c.flush(zlib.Z_FULL_FLUSH))
        packed = last[1]
        sizes.append(len(packed))
        body += packed
    ra = struct.pack("<HHH", 1, CHUNK, len(sizes)) + b"".join(struct.pack("<H", s) for s in sizes)
    extra = b"RA" + struct.pack("<H", len(ra)) + ra
    header = b"\x1f\x8b\x08\x04" + b"\0" * 4 + b"\x02\x03" + struct.pack("<H", len(extra)) + extra
    with open(path, "wb") as f:
        f.write(header)
        f.write(body)
        f.write(struct.pack("<II", crc & 0xFFFFFFFF, total & 0xFFFFFFFF))


def ifo(folder, count, idx_size):
    with open(os.path.join(folder, "hostile.ifo"), "w", encoding="ascii") as f:
        f.write("StarDict's dict ifo file\nversion=2.4.2\n")
        f.write(f"wordcount={count}\nidxfilesize={idx_size}\n")
        f.write("bookname=hostile\nsametypesequence=m\n")


def entries(folder, kind, size, word):
    small = {"apple": b"a fruit", "zebra": b"a striped horse"}
    words = sorted(set(small) | {word}, key=lambda w: (w.lower(), w))
    idx = bytearray()
    offset = 0
    layout = []
    for w in words:
        length = size if w == word else len(small[w])
        idx += w.encode("utf-8") + b"\0" + struct.pack(">II", offset, length)
        layout.append((w, length))
        offset += length
    with open(os.path.join(folder, "hostile.idx"), "wb") as f:
        f.write(idx)
    ifo(folder, len(words), len(idx))

    def stream():
        """The data's bytes, a block at a time."""
        for w, length in layout:
            if w != word:
                yield small[w]
                continue
            block = (b"the entry goes on " * 4096)[:CHUNK]
            left = length
            while left > 0:
                yield block[: min(left, len(block))]
                left -= min(left, len(block))

    if kind == "entry-plain":
        with open(os.path.join(folder, "hostile.dict"), "wb") as f:
            for block in stream():
                f.write(block)
        return

    def chunks():
        pending = bytearray()
        for block in stream():
            pending += block
            while len(pending) >= CHUNK:
                yield bytes(pending[:CHUNK])
                del pending[:CHUNK]
        if pending:
            yield bytes(pending)

    crc = 0
    for block in stream():
        crc = zlib.crc32(block, crc)
    dictzip(os.path.join(folder, "hostile.dict.dz"), chunks(), offset, crc)


def index(folder, size):
    """Sorted keys of 200 bytes and their numbers until size bytes, gzipped."""
    entry_size = 200 + 1 + 8
    count = size // entry_size
    gz = zlib.compressobj(9, zlib.DEFLATED, 31)
    with open(os.path.join(folder, "hostile.idx.gz"), "wb") as f:
        batch = bytearray()
        for i in range(count):
            key = b"w%010d" % i + b"x" * 189
            batch += key + b"\0" + struct.pack(">II", 0, 7)
            if len(batch) > 1 << 20:
                f.write(gz.compress(bytes(batch)))
                batch.clear()
        f.write(gz.compress(bytes(batch)))
        f.write(gz.flush())
    with open(os.path.join(folder, "hostile.dict"), "wb") as f:
        f.write(b"a fruit")
    ifo(folder, count, count * entry_size)


def make(folder, kind, size, word="happy"):
    """A dictionary of KIND stating size bytes in folder; False for an
    unknown kind."""
    os.makedirs(folder, exist_ok=True)
    if kind in ("entry-dz", "entry-plain"):
        entries(folder, kind, size, word)
    elif kind == "index-gz":
        index(folder, size)
    else:
        return False
    return True


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    folder, kind, megabytes = sys.argv[1], sys.argv[2], float(sys.argv[3])
    word = sys.argv[4] if len(sys.argv) == 5 else "happy"
    if not make(folder, kind, int(megabytes * 1024 * 1024), word):
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
