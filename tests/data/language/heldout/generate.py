#!/usr/bin/python3
"""Writes the held-out texts the detection table (LanguageDetectorTest's
HeldOutTableIsReadRight) judges the detector on: for each language and
encoding pair the patterns of data/language hold whose held-out source is
installed, and for Ukrainian in windows-1251, which no pattern of its own
holds, HELD_PER_PAIR texts of about SAMPLE_SIZE bytes of whole lines.

The text is each language's held-out source as data/language/generate.py
names it (the fortune cookies of fortunes, fortunes-de, fortunes-cs,
fortunes-ru and fortunes-eo; the Ukrainian manual pages under
/usr/share/man/uk, of procps, psmisc, xz-utils, passwd and login), which
never enters the patterns. The texts are cut halfway between the places
the committed samples of tests/data/language are cut from, so they are
other lines of it. heldout.tsv names each text, its language, and the
encodings that decode it to the same text (iconv's answer, the oracle):
the detector must name one of them.

Making them needs the Debian packages fortunes fortunes-de fortunes-cs
fortunes-ru fortunes-eo and the manual pages above; the tests use what is
committed.

Usage: generate.py [OUTPUT_DIR]   (default: this script's folder)
"""

import glob
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "data", "language"))
import generate as patterns  # noqa: E402  (data/language/generate.py)

HELD_PER_PAIR = 4

# (language folder of generate.SOURCES, encoding, language the detector
# names); the pattern pairs, and Ukrainian in windows-1251.
PAIRS = [
    ("en", "US-ASCII", "en"),
    ("de", "ISO-8859-1", "de"),
    ("eo", "ISO-8859-3", "eo"),
    ("cs", "IBM852", "cs"),
    ("cs", "ISO-8859-2", "cs"),
    ("cs", "WINDOWS-1250", "cs"),
    ("ru", "IBM866", "ru"),
    ("ru", "ISO-8859-5", "ru"),
    ("ru", "KOI8-R", "ru"),
    ("ru", "WINDOWS-1251", "ru"),
    ("ru", "MACCYRILLIC", "ru"),
    ("uk", "IBM855", "uk"),
    ("uk", "KOI8-U", "uk"),
    ("uk", "WINDOWS-1251", "uk"),
]


def held_lines(folder):
    lines = patterns.source_lines(*patterns.SOURCES[folder][1])
    if folder in patterns.OWN_SCRIPT:
        lines = [line for line in lines if patterns.in_own_script(line)]
    return lines


def cut_between(lines, encoding):
    """HELD_PER_PAIR texts from halfway between the places the committed
    samples start (generate.cut_samples), encoded."""
    step = max(1, len(lines) // patterns.SAMPLES_PER_ENTRY)
    newline = patterns.iconv(b"\n", encoding)
    spread = patterns.SAMPLES_PER_ENTRY // HELD_PER_PAIR
    texts = []
    for k in range(HELD_PER_PAIR):
        chosen, size = [], 0
        for line in lines[k * spread * step + step // 2:]:
            raw = line.encode("utf-8")
            encoded = patterns.iconv(raw, encoding)
            if not encoded.strip() or patterns.decodes_as(encoded, encoding) != raw:
                continue
            chosen.append(encoded)
            size += len(encoded) + len(newline)
            if size >= patterns.SAMPLE_SIZE:
                break
        texts.append(newline.join(chosen) + newline)
    return texts


def accepted(data, encoding):
    reference = patterns.decodes_as(data, encoding)
    return [candidate for candidate in patterns.REPORTABLE + ["WINDOWS-1252"]
            if patterns.decodes_as(data, candidate) == reference]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else HERE
    os.makedirs(out, exist_ok=True)
    for old in glob.glob(os.path.join(out, "*.txt")):
        os.remove(old)
    lines = {}
    rows = []
    for folder, encoding, language in PAIRS:
        if folder not in lines:
            lines[folder] = held_lines(folder)
        if not lines[folder]:
            sys.exit("no held-out text of %s: install its package" % folder)
        for index, data in enumerate(cut_between(lines[folder], encoding)):
            name = "%s_%s.%d.txt" % (language, encoding, index + 1)
            with open(os.path.join(out, name), "wb") as f:
                f.write(data)
            rows.append("%s\t%s\t%s" % (name, language, ",".join(accepted(data, encoding))))
    with open(os.path.join(out, "heldout.tsv"), "w") as f:
        f.write("# text\tlanguage\tencodings that decode it to the same text\n")
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
