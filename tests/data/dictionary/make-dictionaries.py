#!/usr/bin/env python3
"""Writes the test dictionaries (StarDict format) from the lists in src/.

Each list is tab-separated, headword then entry; lines starting with "#"
are comments. Entries are sorted in the engine's index order (A to Z
folded, ties by bytes; a stable sort keeps homographs in list order).
Outputs, in ec/:
  hand.ifo, hand.idx, hand.syn, hand.dict, hand.dict.dz (sametypesequence "m",
      dictzip with 64-byte chunks, so records cross chunk ends)
  typed.ifo, typed.idx.gz, typed.dict (full typed records)
  xdxf.ifo, xdxf.idx, xdxf.dict (sametypesequence "x")
Run from any folder: python3 tests/data/dictionary/make-dictionaries.py
"""
import functools
import gzip
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "ec")


def fold(b):
    return bytes(c + 32 if 65 <= c <= 90 else c for c in b)


def index_order(a, b):
    fa, fb = fold(a[0]), fold(b[0])
    if fa != fb:
        return -1 if fa < fb else 1
    if a[0] != b[0]:
        return -1 if a[0] < b[0] else 1
    return 0


def read_list(name):
    rows = []
    with open(os.path.join(HERE, "src", name), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            word, entry = line.split("\t", 1)
            rows.append((word.encode("utf-8"), entry.replace("\\n", "\n")))
    return sorted(rows, key=functools.cmp_to_key(index_order))


def typed_record(entry):
    out = b""
    for field in entry.split("|"):
        kind, text = field.split(":", 1)
        data = text.encode("utf-8")
        if kind.isupper():
            out += kind.encode() + struct.pack(">I", len(data)) + data
        else:
            out += kind.encode() + data + b"\0"
    return out


def dictzip(data, chunk):
    pieces = []
    for i in range(0, len(data), chunk):
        c = zlib.compressobj(9, zlib.DEFLATED, -15)
        pieces.append(c.compress(data[i:i + chunk]) + c.flush(zlib.Z_FULL_FLUSH))
    extra = b"RA" + struct.pack("<HHHH", 6 + 2 * len(pieces), 1, chunk, len(pieces))
    extra += b"".join(struct.pack("<H", len(p)) for p in pieces)
    header = b"\x1f\x8b\x08\x04" + b"\0\0\0\0" + b"\x02\x03" + struct.pack("<H", len(extra))
    final = zlib.compressobj(9, zlib.DEFLATED, -15).flush(zlib.Z_FINISH)
    trailer = struct.pack("<II", zlib.crc32(data) & 0xFFFFFFFF, len(data) & 0xFFFFFFFF)
    return header + extra + b"".join(pieces) + final + trailer


def write(name, rows, records, types, gz_index=False, dz=False, synonyms=None):
    idx = b""
    dictdata = b""
    for (word, _), record in zip(rows, records):
        idx += word + b"\0" + struct.pack(">II", len(dictdata), len(record))
        dictdata += record
    ifo = "StarDict's dict ifo file\nversion=2.4.2\n"
    ifo += "wordcount=%d\nidxfilesize=%d\nbookname=%s test\n" % (len(rows), len(idx), name)
    ifo += "description=made by make-dictionaries.py<br>for the tests\n"
    if types:
        ifo += "sametypesequence=%s\n" % types
    if synonyms:
        ifo += "synwordcount=%d\n" % len(synonyms)
        words = [w for w, _ in rows]
        syn = b"".join(s + b"\0" + struct.pack(">I", words.index(t.encode("utf-8")))
                       for s, t in synonyms)
        with open(os.path.join(OUT, name + ".syn"), "wb") as f:
            f.write(syn)
    base = os.path.join(OUT, name)
    with open(base + ".ifo", "w", encoding="utf-8") as f:
        f.write(ifo)
    if gz_index:
        with open(base + ".idx.gz", "wb") as f:
            f.write(gzip.compress(idx, mtime=0))
    else:
        with open(base + ".idx", "wb") as f:
            f.write(idx)
    with open(base + ".dict", "wb") as f:
        f.write(dictdata)
    if dz:
        with open(base + ".dict.dz", "wb") as f:
            f.write(dictzip(dictdata, 64))


def main():
    os.makedirs(OUT, exist_ok=True)
    rows = read_list("hand.tsv")
    write("hand", rows, [e.encode("utf-8") for _, e in rows], "m", dz=True,
          synonyms=read_list("hand-syn.tsv"))
    rows = read_list("typed.tsv")
    write("typed", rows, [typed_record(e) for _, e in rows], "", gz_index=True)
    rows = read_list("xdxf.tsv")
    write("xdxf", rows, [e.encode("utf-8") for _, e in rows], "x")


main()
