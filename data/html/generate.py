#!/usr/bin/python3
"""Writes html.ent, the named character references the HTML tokenizer
resolves: one "entity" element for every name of Python's
html.entities.html5 table that stands for a single code point and ends
with ";" (the form the tokenizer reads). Run it after a Python upgrade
that changes the table; the result is committed.

The tokenizer only collects letters for a name, so names with digits in
them (frac12, sup2, ...) are written too but are looked up only when the
tokenizer's rules allow it.
"""

import os
import sys
from html.entities import html5
from xml.sax.saxutils import quoteattr

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
import xmlgen  # noqa: E402


def entities():
    """(name, code) pairs, sorted by name."""
    found = {}
    for key, text in html5.items():
        if not key.endswith(";") or len(text) != 1:
            continue
        found[key[:-1]] = ord(text)
    return sorted(found.items())


def outputs():
    here = os.path.dirname(os.path.abspath(__file__))
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<entities>"]
    for name, code in entities():
        lines.append("  <entity name=%s number=\"%d\"/>" % (quoteattr(name), code))
    lines.append("</entities>")
    yield os.path.join(here, "html.ent"), "\n".join(lines) + "\n"


if __name__ == "__main__":
    xmlgen.run(__doc__, outputs)
