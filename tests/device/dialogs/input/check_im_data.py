#!/usr/bin/env python3
"""Checks the committed input-method files against their sources: records
sorted, every offset inside its file, files under 64 KiB, every candidate
decoded by iconv from GBK, and every pinyin candidate readable as its
syllable (one of its Unihan readings, or one beginning with the letter for
an initial's record). Usage: check_im_data.py DATA_DIR"""

import bz2
import struct
import subprocess
import sys
import unicodedata

UNIHAN = "/usr/share/unicode/Unihan_Readings.txt.bz2"


def fail(message):
    sys.stderr.write("check_im_data: %s\n" % message)
    sys.exit(1)


def readings():
    out = {}
    with bz2.open(UNIHAN, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            if field not in ("kMandarin", "kHanyuPinlu"):
                continue
            for reading in value.split():
                plain = unicodedata.normalize("NFD", reading.split("(")[0].replace("ü", "v"))
                out.setdefault(chr(int(code[2:], 16)), set()).add("".join(c for c in plain if "a" <= c <= "z"))
    return out


def iconv_gbk(data):
    run = subprocess.run(["iconv", "-f", "GBK", "-t", "UTF-8"], input=data, capture_output=True)
    if run.returncode != 0:
        fail("iconv cannot decode %r" % data[:40])
    return run.stdout.decode("utf-8")


def main():
    folder = sys.argv[1]
    files = {}
    for name in ("pinyin.mb", "lianxiang.idx", "lianxiang.bin"):
        with open(folder + "/" + name, "rb") as f:
            files[name] = f.read()
        if len(files[name]) >= 65536:
            fail("%s is %d bytes" % (name, len(files[name])))
    table = files["pinyin.mb"]
    (count,) = struct.unpack_from("<H", table)
    letters = [table[2 + 8 * i : 8 + 8 * i].rstrip(b"\0") for i in range(count)]
    if letters != sorted(letters) or len(set(letters)) != count:
        fail("pinyin records are not sorted")
    if table[2 + 8 * count : 8 + 8 * count] != b"\0" * 6 or struct.unpack_from("<H", table, 8 + 8 * count)[0] != len(table):
        fail("pinyin end record")
    lists = []
    for i in range(count):
        (offset,) = struct.unpack_from("<H", table, 8 + 8 * i)
        end = table.index(b"\0", offset)
        if (end - offset) % 2 or offset < 10 + 8 * count:
            fail("list of %s" % letters[i])
        lists.append(table[offset:end])
    # One iconv run for every list, split again by a separator line.
    decoded = iconv_gbk(b"\n".join(lists)).split("\n")
    read = readings()
    for syllable, chars in zip(letters, decoded):
        syllable = syllable.decode("ascii")
        if not chars:
            fail("empty list for %s" % syllable)
        for ch in chars:
            if len(syllable) == 1 and syllable not in "aeo":
                ok = any(r.startswith(syllable) for r in read.get(ch, ()))
            else:
                ok = syllable in read.get(ch, ())
            if not ok:
                fail("%s is not read %s" % (ch, syllable))
    index = struct.unpack("<%dH" % (len(files["lianxiang.idx"]) // 2), files["lianxiang.idx"])
    data = files["lianxiang.bin"]
    if index[-1] != len(data) or list(index) != sorted(index):
        fail("association index")
    keys = []
    records = []
    for start, end in zip(index, index[1:]):
        length = data[start + 2]
        if length % 2 or length > 126 or start + 3 + length != end:
            fail("association record at %d" % start)
        keys.append(data[start : start + 2])
        records.append(data[start : start + 2] + data[start + 3 : end])
    if keys != sorted(keys):
        fail("association keys are not sorted")
    iconv_gbk(b"".join(records))
    print("check_im_data: %d syllables, %d association keys" % (count, len(keys)))


if __name__ == "__main__":
    main()
