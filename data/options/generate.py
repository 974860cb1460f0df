#!/usr/bin/python3
"""Writes the two default configuration files of the options store from
options.tsv: kestrix/config.xml (the framework's) and Folivant/config.xml
(the reading application's).

Usage: generate.py            write both files
       generate.py --check    exit 1 when a committed file differs from
                              what the table gives
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The shared module stays free of a bytecode cache in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "common"))
import xmlgen  # noqa: E402

TABLE = os.path.join(HERE, "options.tsv")
FILES = ("kestrix", "Folivant")
CATEGORIES = ("", "ui", "options", "state", "system", "network", "books", "search")
KINDS = ("boolean", "boolean3", "string", "integer", "range", "double", "colour")


def fail(line_number, message):
    sys.exit("options.tsv:%d: %s" % (line_number, message))


def value_text(line_number, kind, default, low, high):
    """The text the typed option itself would store for its default."""
    if kind == "boolean":
        if default not in ("true", "false"):
            fail(line_number, "boolean default must be true or false")
        return default
    if kind == "string":
        return default
    if kind == "double":
        return "%f" % float(default)
    if kind == "colour":
        parts = default.split(",")
        if len(parts) != 3 or not all(p.isdigit() and int(p) <= 255 for p in parts):
            fail(line_number, "colour default must be red,green,blue")
        red, green, blue = (int(p) for p in parts)
        return str((red << 16) | (green << 8) | blue)
    number = int(default)
    if kind == "boolean3" and number not in (0, 1, 2):
        fail(line_number, "three-state default must be 0, 1 or 2")
    if kind == "range":
        if not low or not high or not int(low) <= number <= int(high):
            fail(line_number, "range default must lie within min and max")
    return str(number)


def escape(text):
    """The options store's own escaping: XML entities, a doubled backslash,
    and every byte from 0x7F up (and every control byte) as a backslash and
    three decimal digits once anything needs escaping."""
    data = text.encode("utf-8")
    special = set(b"<>&\"'\\")
    if not any(b in special or b < 0x20 for b in data):
        return text
    out = []
    entities = {ord(">"): "&gt;", ord("<"): "&lt;", ord("&"): "&amp;",
                ord("'"): "&apos;", ord('"'): "&quot;", ord("\\"): "\\\\"}
    for b in data:
        if b in entities:
            out.append(entities[b])
        elif b < 0x20 or b >= 0x7F:
            out.append("\\%03d" % b)
        else:
            out.append(chr(b))
    return "".join(out)


def read_table():
    tables = {name: {} for name in FILES}
    seen = set()
    with open(TABLE, encoding="utf-8") as table:
        for line_number, line in enumerate(table, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 9:
                fail(line_number, "expected 9 tab-separated fields, found %d" % len(fields))
            target, category, group, name, kind, default, low, high, _ = fields
            if target not in FILES:
                fail(line_number, "unknown file %r" % target)
            if category not in CATEGORIES:
                fail(line_number, "unknown category %r" % category)
            if kind not in KINDS:
                fail(line_number, "unknown kind %r" % kind)
            if not group or not name:
                fail(line_number, "group and name must not be empty")
            if (group, name) in seen:
                fail(line_number, "%s/%s declared twice" % (group, name))
            seen.add((group, name))
            value = value_text(line_number, kind, default, low, high)
            tables[target].setdefault(group, {})[name] = value
    return tables


def render(groups):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<config>"]
    # Byte order of the UTF-8 names, as the store orders them.
    for group in sorted(groups, key=lambda g: g.encode("utf-8")):
        lines.append('  <group name="%s">' % escape(group))
        options = groups[group]
        for name in sorted(options, key=lambda n: n.encode("utf-8")):
            lines.append('    <option name="%s" value="%s"/>' % (escape(name), escape(options[name])))
        lines.append("  </group>")
    lines.append("</config>")
    return "\n".join(lines) + "\n"


def outputs():
    for target, groups in read_table().items():
        yield os.path.join(HERE, target, "config.xml"), render(groups)


def main():
    xmlgen.run(__doc__, outputs)


if __name__ == "__main__":
    main()
