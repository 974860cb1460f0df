#!/usr/bin/python3
"""Writes the pinyin input method's data: pinyin.mb, lianxiang.idx and
lianxiang.bin, all GBK-coded, every offset 16-bit little-endian.

Sources, all packaged in Debian:
- unicode-data's Unihan: kGB0 keeps the GB2312 characters; their readings
  are kMandarin and kHanyuPinlu, with tones dropped and u-umlaut written v
  (lv, lve, nv, nve: v sits on the tuv button);
- python3-jieba's word list (dict.txt, Expat, see NOTICE.jieba): the
  counts of single-character words order each syllable's characters, most
  frequent first; its two-character words of GB2312 characters give each
  character's associations, most frequent first, at most ASSOCIATIONS a key.

pinyin.mb: N, then N records of 6 letter bytes (0-padded) and the offset of
the record's character list, an end record (six 0 bytes and the file
length), then the lists, each ended by one 0 byte. Records are sorted by
their letters; besides the syllables every initial consonant (b, c, ...,
also n and r, which are syllables too) has a record listing every
character of its syllables.

lianxiang.idx: the offsets of the records of lianxiang.bin in ascending
order of their key bytes, then the length of lianxiang.bin.
lianxiang.bin: records of key character (2 bytes), length L (1 byte),
L / 2 associated characters.

Run with Debian's python3: /usr/bin/python3 data/im/generate.py
"""

import bz2
import os
import struct
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
UNIHAN = "/usr/share/unicode"
WORDS = "/usr/lib/python3/dist-packages/jieba/dict.txt"
ASSOCIATIONS = 6
MAX_LETTERS = 6


def unihan(name, fields):
    out = {}
    with bz2.open(os.path.join(UNIHAN, name), "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            if field in fields:
                out.setdefault(chr(int(code[2:], 16)), {})[field] = value
    return out


def plain_syllable(reading):
    """A toned reading (lǜ) as the letters typed for it (lv)."""
    reading = reading.replace("ü", "v").replace("Ü", "v")
    decomposed = unicodedata.normalize("NFD", reading)
    letters = "".join(c for c in decomposed if "a" <= c <= "z")
    return letters


def readings():
    """The GB2312 characters with the syllables of each."""
    gb = unihan("Unihan_OtherMappings.txt.bz2", {"kGB0"})
    read = unihan("Unihan_Readings.txt.bz2", {"kMandarin", "kHanyuPinlu"})
    out = {}
    for ch in gb:
        try:
            ch.encode("gb2312")
        except UnicodeEncodeError:
            continue
        fields = read.get(ch, {})
        syllables = []
        for value in fields.get("kMandarin", "").split():
            syllables.append(plain_syllable(value))
        for value in fields.get("kHanyuPinlu", "").split():
            syllables.append(plain_syllable(value.split("(")[0]))
        syllables = [s for s in dict.fromkeys(syllables) if s and len(s) <= MAX_LETTERS]
        if syllables:
            out[ch] = syllables
    return out


def word_counts():
    single, double = {}, {}
    with open(WORDS, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) < 2:
                continue
            word, count = parts[0], int(parts[1])
            if len(word) == 1:
                single[word] = single.get(word, 0) + count
            elif len(word) == 2:
                double[word] = double.get(word, 0) + count
    return single, double


def gbk(ch):
    return ch.encode("gbk")


def pinyin_table(chars, single):
    lists = {}
    for ch, syllables in chars.items():
        for s in syllables:
            lists.setdefault(s, []).append(ch)
    # A consonant typed alone lists every character of its syllables, also
    # where it is a syllable itself (n, r); a, e and o stay syllables.
    for letter in sorted({s[0] for s in lists}):
        if letter not in "aeo":
            members = set()
            for s, cs in lists.items():
                if s[0] == letter:
                    members.update(cs)
            lists[letter] = list(members)

    def order(ch):
        return (-single.get(ch, 0), gbk(ch))

    records = sorted(lists)
    head = 2 + 8 * len(records) + 8
    body = bytearray()
    offsets = []
    for s in records:
        offsets.append(head + len(body))
        for ch in sorted(lists[s], key=order):
            body += gbk(ch)
        body.append(0)
    length = head + len(body)
    assert length < 65536, length
    out = bytearray(struct.pack("<H", len(records)))
    for s, offset in zip(records, offsets):
        out += s.encode("ascii").ljust(6, b"\0") + struct.pack("<H", offset)
    out += b"\0" * 6 + struct.pack("<H", length)
    out += body
    return bytes(out)


def association_tables(chars, double):
    follow = {}
    for word, count in double.items():
        first, second = word[0], word[1]
        if first in chars and second in chars:
            follow.setdefault(first, {})
            follow[first][second] = follow[first].get(second, 0) + count
    keys = sorted(follow, key=gbk)
    index = bytearray()
    data = bytearray()
    for key in keys:
        ranked = sorted(follow[key].items(), key=lambda kv: (-kv[1], gbk(kv[0])))[:ASSOCIATIONS]
        index += struct.pack("<H", len(data))
        chars_bytes = b"".join(gbk(ch) for ch, _ in ranked)
        data += gbk(key) + bytes((len(chars_bytes),)) + chars_bytes
    assert len(data) < 65536, len(data)
    index += struct.pack("<H", len(data))
    return bytes(index), bytes(data)


def main():
    chars = readings()
    single, double = word_counts()
    table = pinyin_table(chars, single)
    index, data = association_tables(chars, double)
    for name, blob in (("pinyin.mb", table), ("lianxiang.idx", index), ("lianxiang.bin", data)):
        with open(os.path.join(HERE, name), "wb") as out:
            out.write(blob)
    print("pinyin.mb: %d records, %d bytes" % (struct.unpack_from("<H", table)[0], len(table)))
    print("lianxiang: %d keys, %d bytes" % (len(index) // 2 - 1, len(data)))


if __name__ == "__main__":
    main()
