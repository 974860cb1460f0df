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
# The shared module stays free of a bytecode cache in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "common"))
import xmlgen  # noqa: E402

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


def outputs():
    for folder, root in read_table().items():
        for language in LANGUAGES:
            yield os.path.join(HERE, folder, language + ".xml"), render(root, language)


def main():
    xmlgen.run(__doc__, outputs)


if __name__ == "__main__":
    main()
