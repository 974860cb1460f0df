#!/usr/bin/env python3
"""Converts a dictd database (Debian's dict-freedict-* packages: NAME.index
and NAME.dict.dz in /usr/share/dictd) into a StarDict dictionary.

Usage: convert-freedict.py DICTD_BASE OUT_BASE [--every N] [--bookname TEXT]
                           [--dictzip] [--gzip-index]

Every index line becomes one entry (a headword listed twice gives two
entries, homographs), the entry's text its record (sametypesequence "m").
Entries are sorted in the engine's index order: A to Z folded, ties by bytes,
a stable sort keeping the dictd order of equal headwords. --every N keeps
every N-th headword of the dictd index (a small sample). --dictzip compresses
the data file with dictzip, --gzip-index the index with gzip -n (both leave
only the compressed file). Writes OUT_BASE.ifo, .idx (or .idx.gz), .dict (or
.dict.dz).
"""
import argparse
import gzip
import os
import struct
import subprocess

B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"


def b64(text):
    n = 0
    for c in text:
        n = n * 64 + B64.index(c)
    return n


def fold(b):
    return bytes(c + 32 if 65 <= c <= 90 else c for c in b)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("dictd")
    ap.add_argument("out")
    ap.add_argument("--every", type=int, default=1)
    ap.add_argument("--bookname", default=None)
    ap.add_argument("--dictzip", action="store_true")
    ap.add_argument("--gzip-index", action="store_true")
    args = ap.parse_args()

    with gzip.open(args.dictd + ".dict.dz", "rb") as f:
        data = f.read()
    rows = []
    with open(args.dictd + ".index", "rb") as f:
        lines = [l.rstrip(b"\n") for l in f if not l.startswith(b"00database")]
    for n, line in enumerate(lines):
        if n % args.every:
            continue
        word, offset, size = line.split(b"\t")[:3]
        text = data[b64(offset.decode()):b64(offset.decode()) + b64(size.decode())]
        word = word.strip()
        if not word or len(word) > 255 or b"\0" in word:
            continue
        rows.append((word, text.rstrip(b"\n")))
    rows.sort(key=lambda r: (fold(r[0]), r[0]))

    idx = bytearray()
    dictdata = bytearray()
    for word, record in rows:
        idx += word + b"\0" + struct.pack(">II", len(dictdata), len(record))
        dictdata += record
    name = args.bookname or os.path.basename(args.dictd)
    ifo = "StarDict's dict ifo file\nversion=2.4.2\n"
    ifo += "wordcount=%d\nidxfilesize=%d\nbookname=%s\n" % (len(rows), len(idx), name)
    ifo += "description=converted from %s by convert-freedict.py\n" % os.path.basename(args.dictd)
    ifo += "sametypesequence=m\n"
    with open(args.out + ".ifo", "w", encoding="utf-8") as f:
        f.write(ifo)
    with open(args.out + ".idx", "wb") as f:
        f.write(idx)
    with open(args.out + ".dict", "wb") as f:
        f.write(dictdata)
    if args.gzip_index:
        subprocess.run(["gzip", "-n", "-f", args.out + ".idx"], check=True)
    if args.dictzip:
        subprocess.run(["dictzip", "-f", args.out + ".dict"], check=True)


main()
