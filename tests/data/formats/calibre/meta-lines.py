#!/usr/bin/python3
"""Turns the report of `ebook-meta BOOK` (standard input) into the lines
`kxtool dump --meta` prints for the book: title, one author a line,
language (two letters where the report gives ISO 639-2), series and series
index. Used by generate.sh."""

import re
import sys

# The ISO 639-2 codes of the test books' languages and their two-letter codes.
TWO_LETTER = {"eng": "en", "rus": "ru", "deu": "de", "fra": "fr"}


def main():
    fields = {}
    for line in sys.stdin.read().splitlines():
        key, sep, value = line.partition(":")
        if sep:
            fields.setdefault(key.strip(), value.strip())
    out = []
    if "Title" in fields:
        out.append("title: " + fields["Title"])
    if "Author(s)" in fields:
        # "A & B [sort key]": the sort key in brackets is not a name.
        names = re.sub(r"\s*\[[^\]]*\]$", "", fields["Author(s)"])
        out += ["author: " + name.strip() for name in names.split(" & ") if name.strip()]
    if "Languages" in fields:
        language = fields["Languages"].split(",")[0].strip()
        out.append("language: " + TWO_LETTER.get(language, language))
    if "Series" in fields:
        name, _, index = fields["Series"].rpartition(" #")
        out.append("series: " + name)
        number = float(index)
        out.append("series-index: %s" % (int(number) if number == int(number) else number))
    sys.stdout.write("".join(line + "\n" for line in out))


if __name__ == "__main__":
    main()
