#!/usr/bin/python3
"""Writes the engine's compiled copy of the encodings folder.

Reads encodings/Encodings.xml and every table file beside it, as the engine
reads them, and writes kestrix/core/encoding/KXEncodingCompiledCopy.inc: the
groups, names, regions and aliases of the description, each one-byte table's
values, and the size and checksum of every file, by which the engine knows
the files in its encodings folder are these very bytes. generate.py runs it
after writing the folder; run it alone after editing a file by hand:

    /usr/bin/python3 data/encodings/compile.py [FOLDER] [OUTPUT]

It accepts only files in the form generate.py writes them, so that what the
copy says is what reading the file says: anything else fails.
"""

import os
import re
import sys
import xml.etree.ElementTree as ElementTree
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.join(HERE, "encodings")
OUTPUT = os.path.normpath(os.path.join(HERE, "..", "..", "kestrix", "core", "encoding",
                                       "KXEncodingCompiledCopy.inc"))
# A table value for a byte its file does not list.
UNLISTED = -1


def fail(message):
    sys.stderr.write("compile.py: %s\n" % message)
    sys.exit(1)


def ascii_lower(text):
    if not all(" " <= ch <= "~" for ch in text):
        fail("the name %r is not printable ASCII" % text)
    return text.lower()


def read_description(path):
    """[(group, [(name, region, [alias or code, ...]), ...]), ...]"""
    root = ElementTree.parse(path).getroot()
    if root.tag != "encodings" or root.attrib:
        fail("%s: the root is not a plain <encodings>" % path)
    groups = []
    seen = set()
    for group in root:
        if group.tag != "group" or set(group.attrib) != {"name"}:
            fail("%s: <%s> where a named group belongs" % (path, group.tag))
        encodings = []
        for encoding in group:
            if encoding.tag != "encoding" or set(encoding.attrib) != {"name", "region"}:
                fail("%s: <%s> where an encoding belongs" % (path, encoding.tag))
            names = []
            for child in encoding:
                key = {"alias": "name", "code": "number"}.get(child.tag)
                if key is None or set(child.attrib) != {key} or len(child):
                    fail("%s: <%s> inside an encoding" % (path, child.tag))
                names.append(child.attrib[key])
            for name in [encoding.attrib["name"]] + names:
                if ascii_lower(name) in seen:
                    fail("%s: the name %s is given twice" % (path, name))
                seen.add(ascii_lower(name))
            encodings.append((encoding.attrib["name"], encoding.attrib["region"], names))
        if encodings:
            groups.append((group.attrib["name"], encodings))
    return groups


def read_table(path):
    """The 256 values a one-byte table file gives, UNLISTED where none."""
    root = ElementTree.parse(path).getroot()
    if root.tag != "encoding" or list(root.attrib.items()) != [("bytes", "1")]:
        fail("%s: the root is not <encoding bytes=\"1\">" % path)
    values = [UNLISTED] * 256
    for entry in root:
        attributes = list(entry.attrib.items())
        if (entry.tag != "char" or len(entry) or [k for k, _ in attributes] != ["code", "unicode"]
                or not all(re.fullmatch(r"[0-9A-F]{2,6}", v) for _, v in attributes)):
            fail("%s: an entry other than <char code=\"HEX\" unicode=\"HEX\"/>" % path)
        code, unicode = (int(v, 16) for _, v in attributes)
        if code > 0xFF:
            fail("%s: code %X beyond a byte" % (path, code))
        # What a table slot holds, as the engine's reader stores it.
        values[code] = unicode if unicode <= 0xFFFF else 0xFFFD
    return values


class Pool:
    """The copy's strings, each once, in one array: offsets need no
    relocation when the program is loaded."""

    def __init__(self):
        self.text = ""
        self.offsets = {}

    def add(self, text):
        if text not in self.offsets:
            self.offsets[text] = len(self.text.encode("utf-8"))
            self.text += text + "\0"
        return self.offsets[text]

    def literal(self):
        pieces = []
        for chunk in self.text.split("\0")[:-1]:
            escaped = "".join(ch if " " <= ch <= "~" and ch not in '"\\?' else
                              "".join("\\%03o" % b for b in ch.encode("utf-8"))
                              for ch in chunk)
            pieces.append('    "%s\\0"' % escaped)
        return "\n".join(pieces)


def file_facts(path):
    with open(path, "rb") as f:
        data = f.read()
    return len(data), zlib.crc32(data)


def rows(items, per_line):
    lines = []
    for i in range(0, len(items), per_line):
        lines.append("    " + ", ".join(items[i:i + per_line]) + ",")
    return "\n".join(lines)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else FOLDER
    output = sys.argv[2] if len(sys.argv) > 2 else OUTPUT
    description = os.path.join(folder, "Encodings.xml")
    groups = read_description(description)
    pool = Pool()
    group_rows, encoding_rows, alias_rows, name_rows = [], [], [], []
    index = 0
    for group, encodings in groups:
        group_rows.append("{%d, %d}" % (pool.add(group), index + len(encodings)))
        for name, region, aliases in encodings:
            encoding_rows.append("{%d, %d, %d, %d}" % (pool.add(name), pool.add(region),
                                                       len(alias_rows), len(aliases)))
            alias_rows.extend(str(pool.add(alias)) for alias in aliases)
            for each in [name] + aliases:
                name_rows.append((ascii_lower(each), index))
            index += 1
    name_rows.sort(key=lambda row: row[0].encode("ascii"))
    name_rows = ["{%d, %d}" % (pool.add(lower), owner) for lower, owner in name_rows]
    tables = sorted(entry for entry in os.listdir(folder) if entry != "Encodings.xml")
    table_rows, value_rows = [], []
    for table in tables:
        size, crc = file_facts(os.path.join(folder, table))
        table_rows.append("{%d, %d, 0x%08X}" % (pool.add(table), size, crc))
        values = read_table(os.path.join(folder, table))
        value_rows.append("    {\n%s\n    }," % rows([str(v) for v in values], 16))
    size, crc = file_facts(description)
    strings = pool.literal()
    text = "\n".join([
        "// Generated by data/encodings/compile.py from data/encodings/encodings; do not edit.",
        "// %d encodings in %d groups, %d tables." % (index, len(groups), len(tables)),
        "",
        "constexpr std::size_t DescriptionSize = %d;" % size,
        "constexpr std::uint32_t DescriptionCrc = 0x%08X;" % crc,
        "",
        "constexpr char CopyStrings[] =\n%s;" % strings,
        "",
        "// The name and the index one past the group's last encoding.",
        "constexpr CompiledGroup CopyGroups[] = {\n%s\n};" % rows(group_rows, 4),
        "",
        "constexpr CompiledEncoding CopyEncodings[] = {\n%s\n};" % rows(encoding_rows, 4),
        "",
        "constexpr int CopyAliases[] = {\n%s\n};" % rows(alias_rows, 12),
        "",
        "// Every name of every encoding in lower case, sorted bytewise.",
        "constexpr CompiledName CopyNames[] = {\n%s\n};" % rows(name_rows, 6),
        "",
        "// The table files, sorted by name; their values are CopyValues[i].",
        "constexpr CompiledTable CopyTables[] = {\n%s\n};" % rows(table_rows, 3),
        "",
        "constexpr std::int32_t CopyValues[][256] = {\n%s\n};" % "\n".join(value_rows),
        "",
    ])
    with open(output, "w", encoding="ascii", newline="\n") as f:
        f.write(text)
    print("compile.py: %d encodings, %d tables" % (index, len(tables)))


if __name__ == "__main__":
    main()
