#!/usr/bin/env python3
"""A small reader of StarDict dictionaries, the reference the engine's
look-ups are checked against (tests/device/dictionary/DictReferenceTest.cpp)
and timed against (bench/dictionary). Written from the format's published
description, kept plain rather than fast:

- NAME.ifo: the line "StarDict's dict ifo file", then "version=2.4.2" or
  "version=3.0.0", then key=value lines (wordcount, synwordcount,
  idxfilesize, idxoffsetbits, bookname, sametypesequence, ...).
- NAME.idx, or NAME.idx.gz compressed with gzip: wordcount entries, each a
  NUL-terminated UTF-8 word, then the record's offset (32-bit big-endian, or
  64-bit with idxoffsetbits=64 in version 3.0.0) and size (32-bit
  big-endian) in the data file.
- NAME.syn (optional): synwordcount entries, each a NUL-terminated word and
  the 32-bit big-endian position in the index of the entry it stands for.
- NAME.dict, or NAME.dict.dz (dictzip, which gzip reads whole): the records.
  With sametypesequence the stored records leave out their type letters and
  their last field runs to the record's end; the reader gives every record
  in the full form: each field led by its type letter, lower-case types
  NUL-terminated, upper-case types led by a 32-bit big-endian size.

Both word lists are sorted by the format's comparison: ASCII letters folded
(A to Z as a to z, nothing else), ties broken by plain byte comparison.

As a program:
  stardict_reference.py answers < REQUEST > ANSWERS
      REQUEST is JSON {"folders": [...], "words": [...]}; the answers, JSON,
      hold for every dictionary (the .ifo files of the folders, by name) its
      headwords, its synonyms with the entries they name, and for each of
      its headwords and each requested word the exact look-up and the
      case-variant look-up (below), each with the records found.
  stardict_reference.py bench IFO WORDS
      Looks up every line of WORDS (UTF-8) with the index bisection and
      prints "N look-ups: T ms, F us the first, A us each after it"
      (processor time of the look-ups alone).
  stardict_reference.py bench-records IFO WORDS
      The same, each look-up also fetching the records of the entries found
      (the data file is read whole before the first).
"""
import base64
import gzip
import json
import os
import struct
import sys
import time


def fold(word):
    """The word with A to Z turned into a to z: the format's case folding."""
    return word.translate(FOLD)


FOLD = bytes.maketrans(b"ABCDEFGHIJKLMNOPQRSTUVWXYZ", b"abcdefghijklmnopqrstuvwxyz")


def order_key(word):
    """Sort key of the format's comparison: folded first, then the bytes."""
    return (fold(word), word)


def read_ifo(path):
    with open(path, "rb") as f:
        lines = f.read().decode("utf-8").split("\n")
    if lines[0] != "StarDict's dict ifo file":
        raise ValueError("%s: not an ifo file" % path)
    if lines[1] not in ("version=2.4.2", "version=3.0.0"):
        raise ValueError("%s: unknown version" % path)
    info = {"version": lines[1][len("version="):]}
    for line in lines[2:]:
        key, sep, value = line.partition("=")
        if sep and key not in info:
            info[key] = value
    return info


def entries(data, count, numbers):
    """(word, numbers) of count entries: a NUL-terminated word, then the
    bytes of the struct format numbers."""
    size = struct.calcsize(numbers)
    out = []
    at = 0
    for _ in range(count):
        end = data.index(b"\0", at)
        out.append((data[at:end], struct.unpack_from(numbers, data, end + 1)))
        at = end + 1 + size
    if at != len(data):
        raise ValueError("entries do not fill the file")
    return out


def read_maybe_gzip(base, name):
    """The bytes of base + name, or of base + name + ".gz"/".dz" through
    gzip; None when neither exists."""
    for suffix in (".gz", ".dz"):
        if os.path.exists(base + name + suffix):
            with gzip.open(base + name + suffix, "rb") as f:
                return f.read()
    if os.path.exists(base + name):
        with open(base + name, "rb") as f:
            return f.read()
    return None


class Dictionary:
    def __init__(self, ifo_path):
        self.info = read_ifo(ifo_path)
        self.base = ifo_path[: -len("ifo")]
        offset_bits = self.info.get("idxoffsetbits", "32")
        wide = self.info["version"] == "3.0.0" and offset_bits == "64"
        idx = read_maybe_gzip(self.base, "idx")
        if len(idx) != int(self.info["idxfilesize"]):
            raise ValueError("%s: idxfilesize does not match" % ifo_path)
        self.index = entries(idx, int(self.info["wordcount"]), ">QI" if wide else ">II")
        self.keys = [order_key(word) for word, _ in self.index]
        syn = None
        if int(self.info.get("synwordcount", "0")):
            syn = read_maybe_gzip(self.base, "syn")
        self.synonyms = [] if syn is None else [
            (word, target) for word, (target,) in entries(syn, int(self.info["synwordcount"]), ">I")
        ]
        self.types = self.info.get("sametypesequence", "").encode("latin-1")
        self.data = None

    def headword(self, position):
        return self.index[position][0]

    def bisect(self, key):
        """The first position whose sort key is not below key."""
        low, high = 0, len(self.keys)
        while low < high:
            mid = (low + high) // 2
            if self.keys[mid] < key:
                low = mid + 1
            else:
                high = mid
        return low

    def exact(self, word):
        """(first position, count) of the entries equal to word, or None."""
        first = self.bisect(order_key(word))
        last = first
        while last < len(self.index) and self.index[last][0] == word:
            last += 1
        return (first, last - first) if last > first else None

    def case_variant(self, word):
        """The entries a word names when it is not a headword as it stands:
        its lower-case, upper-case and capitalised forms in turn, else the
        first entry equal to it with ASCII letters folded. Only forms that
        differ from the word are tried."""
        text = word.decode("utf-8")
        forms = [text.lower(), text.upper(), text[:1].upper() + text[1:].lower()]
        for form in forms:
            form = form.encode("utf-8")
            if form != word:
                found = self.exact(form)
                if found:
                    return found
        folded = fold(word)
        first = self.bisect((folded, b""))
        if first < len(self.index) and fold(self.index[first][0]) == folded:
            return self.exact(self.index[first][0])
        return None

    def record(self, position):
        """The record of an index entry in the full typed form."""
        if self.data is None:
            self.data = read_maybe_gzip(self.base, "dict")
        offset, size = self.index[position][1]
        stored = self.data[offset : offset + size]
        if len(stored) != size:
            raise ValueError("record %d runs past the data" % position)
        if not self.types:
            return stored
        out = b""
        at = 0
        for n, letter in enumerate(self.types):
            upper = chr(letter).isupper()
            last = n == len(self.types) - 1
            out += bytes([letter])
            if last:
                field = stored[at:]
                out += struct.pack(">I", len(field)) + field if upper else field + b"\0"
            elif upper:
                (length,) = struct.unpack_from(">I", stored, at)
                out += stored[at : at + 4 + length]
                at += 4 + length
            else:
                end = stored.index(b"\0", at)
                out += stored[at : end + 1]
                at = end + 1
        return out

    def synonym_targets(self, word):
        """The index positions the synonym word names, in .syn order."""
        return [target for syn, target in self.synonyms if syn == word]


def text(word):
    return word.decode("utf-8", "surrogateescape")


def answer(dictionary, found):
    if not found:
        return None
    first, count = found
    return {
        "first": first,
        "count": count,
        "headword": text(dictionary.headword(first)),
        "records": [
            base64.b64encode(dictionary.record(first + k)).decode("ascii") for k in range(count)
        ],
    }


def answers(request):
    requested = set(w.encode("utf-8") for w in request["words"])
    out = []
    for folder in request["folders"]:
        for name in sorted(os.listdir(folder)):
            if not name.endswith(".ifo"):
                continue
            d = Dictionary(os.path.join(folder, name))
            headwords = [w for w, _ in d.index]
            out.append({
                "ifo": name,
                "bookname": d.info["bookname"],
                "headwords": [text(w) for w in headwords],
                "synonyms": {
                    text(w): d.synonym_targets(w)
                    for w in set(w for w, _ in d.synonyms) | requested
                },
                "answers": {
                    text(w): {
                        "exact": answer(d, d.exact(w)),
                        "variant": answer(d, d.case_variant(w)),
                    }
                    for w in set(headwords) | requested
                },
            })
    return {"dictionaries": out}


def bench(ifo_path, words_path, records):
    d = Dictionary(ifo_path)
    with open(words_path, "rb") as f:
        words = [line.rstrip(b"\n") for line in f if line.strip()]
    if records:
        d.record(0)
    times = []
    for word in words:
        start = time.thread_time()
        found = d.exact(word)
        if records and found:
            for k in range(found[1]):
                d.record(found[0] + k)
        times.append(time.thread_time() - start)
    rest = times[1:] or times
    print("%d look-ups: %.2f ms, %.2f us the first, %.2f us each after it"
          % (len(times), sum(times) * 1e3, times[0] * 1e6, sum(rest) / len(rest) * 1e6))


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "answers":
        json.dump(answers(json.load(sys.stdin)), sys.stdout)
    elif len(sys.argv) == 4 and sys.argv[1] in ("bench", "bench-records"):
        bench(sys.argv[2], sys.argv[3], sys.argv[1] == "bench-records")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
