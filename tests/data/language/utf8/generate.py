#!/usr/bin/python3
"""Writes the UTF-8 texts without a byte-order mark that the detection tests
read: each held-out sample of ../ (made by data/language/generate.py from
Debian's fortune cookies and manual pages) of every language the patterns
hold, decoded from the encoding it was written in by Python's own codecs and
written again as UTF-8, the mark of a marked sample left out. The English
samples are plain ASCII, which is no UTF-8 text to tell apart: their quotes,
apostrophes and dashes are written as the typographic characters a UTF-8
text holds instead. A sample that is ASCII all the same (a manual page left
untranslated) is left out: nothing tells it from a text in any encoding.

Usage: generate.py (writes LANGUAGE.N.txt beside this script)
"""

import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = os.path.dirname(HERE)
COUNT = 12

# The sample each language is taken from and the codec that reads it.
SOURCES = [
    ("cs", "cs_WINDOWS-1250", "cp1250"),
    ("de", "de_ISO-8859-1", "latin-1"),
    ("el", "el_ISO-8859-7", "iso8859_7"),
    ("en", "en_US-ASCII", "ascii"),
    ("eo", "eo_ISO-8859-3", "iso8859_3"),
    ("lt", "lt_ISO-8859-13", "iso8859_13"),
    ("ru", "ru_WINDOWS-1251", "cp1251"),
    ("uk", "uk_KOI8-U", "koi8_u"),
    ("vi", "vi_UCS-2LE", "utf-16-le"),
    ("zh", "zh_GBK", "gbk"),
    ("zh-hant", "zh_BIG5", "big5"),
]


def typographic(text):
    text = re.sub(r"(\w)'(\w)", "\\1\u2019\\2", text)
    text = re.sub(r"'([^'\n]*)'", "\u2018\\1\u2019", text)
    text = re.sub(r'"([^"\n]*)"', "\u201c\\1\u201d", text)
    text = text.replace(" -- ", " \u2014 ").replace("--", "\u2014")
    return text


def main():
    for language, sample, codec in SOURCES:
        for n in range(1, COUNT + 1):
            with open(os.path.join(SAMPLES, "%s.%d.txt" % (sample, n)), "rb") as f:
                text = f.read().decode(codec)
            text = text.lstrip("\ufeff")
            if language == "en":
                text = typographic(text)
            data = text.encode("utf-8")
            if not any(byte >= 0x80 for byte in data):
                # Nothing tells it from a text in any encoding.
                continue
            with open(os.path.join(HERE, "%s.%d.txt" % (language, n)), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
