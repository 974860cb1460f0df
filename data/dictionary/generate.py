#!/usr/bin/env python3
"""Writes the dictionary a new device carries in /data/dict/ec: Ambrose
Bierce's "The Devil's Dictionary" (1911, public domain), read from Debian's
dict-devil package (a dictd database) and written in the dictionary format
the reading engine looks words up in:

    devil.ifo       the information file
    devil.idx       the index: headword, NUL, big-endian offset and size
    devil.dict.dz   the entries, dictzip-compressed (gzip in chunks that
                    inflate on their own, listed in the header's "RA" field)

    python3 data/dictionary/generate.py [DICTD_FOLDER]

DICTD_FOLDER holds devil.index and devil.dict.dz (/usr/share/dictd when the
package is installed). Without it and without the package, the package is
fetched with "apt-get download" and unpacked in a temporary folder (installing
it would pull in the dictd server). The outputs are committed; run this
again only to change them.

Each headword of the dictd index is one entry (lower case, as the package
lists them; the engine folds A to Z when it looks up). Two headwords of one
article (babe and baby) share its record. The record is the article as
plain text: the leading "HEADWORD, " dropped, so that it starts with the
part of speech; each paragraph one line (the source breaks lines at 70
columns, the look-up panel is narrower); the indented lines of verse and
quotations kept as lines; the underscores that mark italics dropped.
"""
import glob
import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
NAME = "devil"
B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
# The chunk of uncompressed data each dictzip piece holds: a look-up
# inflates one or two of them.
CHUNK = 16384


def b64(text):
    n = 0
    for c in text:
        n = n * 64 + B64.index(c)
    return n


def fold(b):
    return bytes(c + 32 if 65 <= c <= 90 else c for c in b)


def article_text(raw):
    """The article as the panel shows it (see the header)."""
    lines = raw.replace("\r", "").rstrip("\n").split("\n")
    lines[0] = re.sub(r"^[A-Z][A-Z' .-]*,\s+", "", lines[0])
    out = []
    prose = None
    for line in lines:
        if not line.strip():
            if prose is not None:
                out.append(prose)
                prose = None
            continue
        if line.startswith(" "):
            if prose is not None:
                out.append(prose)
                prose = None
            out.append("  " + " ".join(line.split()))
            continue
        words = " ".join(line.split())
        prose = words if prose is None else prose + " " + words
    if prose is not None:
        out.append(prose)
    text = "\n".join(out)
    return re.sub(r"_([^_\n]+)_", r"\1", text)


def dictzip(data):
    pieces = []
    for i in range(0, len(data), CHUNK):
        c = zlib.compressobj(9, zlib.DEFLATED, -15)
        pieces.append(c.compress(data[i:i + CHUNK]) + c.flush(zlib.Z_FULL_FLUSH))
    extra = b"RA" + struct.pack("<HHHH", 6 + 2 * len(pieces), 1, CHUNK, len(pieces))
    extra += b"".join(struct.pack("<H", len(p)) for p in pieces)
    # FEXTRA, no time stamp (the output is the same at each run), best
    # compression, Unix.
    header = b"\x1f\x8b\x08\x04" + b"\0\0\0\0" + b"\x02\x03" + struct.pack("<H", len(extra))
    final = zlib.compressobj(9, zlib.DEFLATED, -15).flush(zlib.Z_FINISH)
    trailer = struct.pack("<II", zlib.crc32(data) & 0xFFFFFFFF, len(data) & 0xFFFFFFFF)
    return header + extra + b"".join(pieces) + final + trailer


def source_folder(work):
    if len(sys.argv) > 1:
        return sys.argv[1]
    if os.path.isfile("/usr/share/dictd/%s.index" % NAME):
        return "/usr/share/dictd"
    subprocess.run(["apt-get", "download", "dict-devil"], cwd=work, check=True)
    package = glob.glob(os.path.join(work, "dict-devil_*.deb"))[0]
    subprocess.run(["dpkg-deb", "-x", package, os.path.join(work, "x")], check=True)
    return os.path.join(work, "x", "usr", "share", "dictd")


def main():
    work = tempfile.mkdtemp()
    try:
        folder = source_folder(work)
        with gzip.open(os.path.join(folder, NAME + ".dict.dz"), "rb") as f:
            source = f.read()
        with open(os.path.join(folder, NAME + ".index"), "rb") as f:
            index_lines = [l.rstrip(b"\n") for l in f]
    finally:
        shutil.rmtree(work, ignore_errors=True)

    records = {}  # (offset, size) of the source -> record bytes
    rows = []
    for line in index_lines:
        word, offset, size = line.split(b"\t")[:3]
        if word.startswith(b"00database") or not word.strip() or len(word) > 255:
            continue
        place = (b64(offset.decode()), b64(size.decode()))
        if place not in records:
            raw = source[place[0]:place[0] + place[1]].decode("latin-1")
            records[place] = article_text(raw).encode("utf-8")
        rows.append((word.strip(), place))
    rows.sort(key=lambda r: (fold(r[0]), r[0]))

    data = bytearray()
    where = {}
    for place in sorted(records):
        where[place] = (len(data), len(records[place]))
        data += records[place]
    idx = bytearray()
    for word, place in rows:
        idx += word + b"\0" + struct.pack(">II", *where[place])

    ifo = "StarDict's dict ifo file\nversion=2.4.2\n"
    ifo += "wordcount=%d\nidxfilesize=%d\n" % (len(rows), len(idx))
    ifo += "bookname=The Devil's Dictionary\n"
    ifo += "author=Ambrose Bierce\n"
    ifo += ("description=Ambrose Bierce, The Devil's Dictionary (1911), a public domain "
            "text, from Debian's dict-devil\n")
    ifo += "sametypesequence=m\n"
    base = os.path.join(HERE, NAME)
    with open(base + ".ifo", "w", encoding="utf-8") as f:
        f.write(ifo)
    with open(base + ".idx", "wb") as f:
        f.write(idx)
    with open(base + ".dict.dz", "wb") as f:
        f.write(dictzip(bytes(data)))


main()
