#!/usr/bin/python3
"""Writes the resource files of the reading engine from texts.tsv:
<folder>/<language>.xml for the folders kestrix (the framework's texts) and
Folivant (the reading application's) and the languages en, ru and zh.

Usage: generate.py            write the files
       generate.py --check    exit 1 when a committed file differs from
                              what the table gives
"""
import os
import sys
from xml.sax.saxutils import quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "texts.tsv")
FOLDERS = ("kestrix", "Folivant")
LANGUAGES = ("en", "ru", "zh")


class Node:
    def __init__(self):
        self.children = {}  # insertion-ordered
        self.values = {}    # language -> text


def fail(line_number, message):
    sys.exit("texts.tsv:%d: %s" % (line_number, message))


def read_table():
    roots = {folder: Node() for folder in FOLDERS}
    seen = set()
    with open(TABLE, encoding="utf-8") as table:
        for line_number, line in enumerate(table, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 2 + len(LANGUAGES):
                fail(line_number, "expected %d tab-separated fields" % (2 + len(LANGUAGES)))
            folder, path = fields[0], fields[1]
            if folder not in FOLDERS:
                fail(line_number, "unknown folder %r" % folder)
            names = path.split("/")
            if not all(names):
                fail(line_number, "empty node name in %r" % path)
            if (folder, path) in seen:
                fail(line_number, "%s given twice" % path)
            seen.add((folder, path))
            if not fields[2]:
                fail(line_number, "the English text must not be empty")
            node = roots[folder]
            for name in names:
                node = node.children.setdefault(name, Node())
            for language, text in zip(LANGUAGES, fields[2:]):
                if text:
                    node.values[language] = text
    return roots


def has_text(node, language):
    return language in node.values or any(has_text(c, language) for c in node.children.values())


def render(root, language):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<resources>"]

    def walk(node, depth):
        for name, child in node.children.items():
            if not has_text(child, language):
                continue
            attributes = "name=" + quoteattr(name)
            if language in child.values:
                attributes += " value=" + quoteattr(child.values[language])
            indent = "  " * depth
            if any(has_text(c, language) for c in child.children.values()):
                lines.append("%s<node %s>" % (indent, attributes))
                walk(child, depth + 1)
                lines.append("%s</node>" % indent)
            else:
                lines.append("%s<node %s/>" % (indent, attributes))

    walk(root, 1)
    lines.append("</resources>")
    return "\n".join(lines) + "\n"


def main():
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] and not check:
        sys.exit(__doc__)
    stale = []
    for folder, root in read_table().items():
        for language in LANGUAGES:
            path = os.path.join(HERE, folder, language + ".xml")
            text = render(root, language)
            if check:
                try:
                    with open(path, encoding="utf-8") as current:
                        if current.read() != text:
                            stale.append(path)
                except OSError:
                    stale.append(path)
            else:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as out:
                    out.write(text)
    if stale:
        sys.exit("out of date (run generate.py): " + ", ".join(stale))


if __name__ == "__main__":
    main()
