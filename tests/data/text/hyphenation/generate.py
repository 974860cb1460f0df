#!/usr/bin/python3
"""Writes hyphenationPatterns.zip, the pattern archive of the hyphenation
tests: small members that each show one behaviour of the pattern reader
and of the matching.

    /usr/bin/python3 generate.py
"""

import os
import zipfile

HEAD = '<?xml version="1.0" encoding="UTF-8"?>\n'
MEMBERS = {
    # The one-pattern example: a break after "ab" of a word starting "abc".
    "test.pattern": HEAD + "<patterns><pattern> ab1c</pattern></patterns>\n",
    # Every break between two a's; the digit and apostrophe tests use it.
    "all.pattern": HEAD + "<patterns><pattern>a1a</pattern></patterns>\n",
    # Patterns at any depth; text outside "pattern" and empty elements add
    # nothing; a pattern split by a comment is one pattern.
    "nested.pattern": HEAD + "<patterns>ignored1text<group><pattern>x1y</pattern>"
    "<inner><pattern>p1<!-- c -->q</pattern></inner></group><pattern></pattern>"
    "<pattern/><other>k1k</other></patterns>\n",
    # The XML breaks after two patterns: those two stay.
    "broken.pattern": HEAD + "<patterns><pattern>x1y</pattern><pattern>p1q</pattern>"
    "<pattern>k1k</pattern",
    # The same letters twice: the first one read counts (1: a break).
    "dup.pattern": HEAD + "<patterns><pattern> ab1c</pattern><pattern> ab2c</pattern>"
    "</patterns>\n",
    # Non-ASCII symbols in UTF-8.
    "ru.pattern": HEAD + "<patterns><pattern>ж1ж</pattern></patterns>\n",
}


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "hyphenationPatterns.zip")
    with zipfile.ZipFile(out, "w") as archive:
        for name in sorted(MEMBERS):
            info = zipfile.ZipInfo(name, (1980, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            archive.writestr(info, MEMBERS[name].encode("utf-8"))


if __name__ == "__main__":
    main()
