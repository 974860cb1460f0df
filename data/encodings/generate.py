#!/usr/bin/python3
"""Generates the engine's encoding description and its one-byte tables.

Writes encodings/Encodings.xml (the groups, names, regions, aliases and
Windows code pages the engine offers) and one table file per table-driven
one-byte encoding, named exactly like the encoding, into encodings/, then
has compile.py write the engine's compiled copy of them.

Sources: glibc's charmaps (/usr/share/i18n/charmaps/*.gz), the system's
/usr/bin/iconv and, for the three Mac encodings glibc lacks, python3's codecs. Every encoding name is checked against `iconv -l`; every
table is checked byte by byte against iconv, so a table never says other
than the system library would. Run with /usr/bin/python3 from anywhere:

    /usr/bin/python3 data/encodings/generate.py
"""

import gzip
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "encodings")
CHARMAPS = "/usr/share/i18n/charmaps"
ICONV = "/usr/bin/iconv"

# How an encoding is served:
#   "pass"  - the pass-through converter (UTF-8 and US-ASCII)
#   "iconv" - the system library's iconv, no table file
#   ("charmap", NAME) - a one-byte table from glibc's charmap NAME
#   ("enumerate",)    - a one-byte table from iconv, byte by byte
#   ("python", CODEC) - a one-byte table from python3's codec CODEC, for the
#                       Mac encodings glibc lacks (no iconv check then)
#   "ours"            - a converter of the engine's own (no table, no iconv)
#
# Windows-1255 and windows-1258 stay with iconv: their combining marks are
# composed with the letter before them, which a byte table cannot do.
GROUPS = [
    ("Unicode", [
        ("utf-8", "Unicode", ["utf8", "unicode-1-1-utf-8"], [65001], "pass"),
        ("utf-16le", "Unicode", ["utf16le"], [1200], "iconv"),
        ("utf-16be", "Unicode", ["utf16be"], [1201], "iconv"),
        ("utf-16", "Unicode", ["utf16", "unicode"], [], "iconv"),
        ("utf-7", "Unicode", ["utf7", "unicode-1-1-utf-7"], [65000], "iconv"),
    ]),
    ("Western European", [
        ("us-ascii", "Western", ["ascii", "ansi_x3.4-1968", "iso646-us", "us"], [20127], "pass"),
        ("windows-1252", "Western",
         ["cp1252", "x-cp1252", "iso-8859-1", "iso8859-1", "iso_8859-1", "latin1", "l1",
          "ibm819", "cp819", "iso-ir-100", "csisolatin1"],
         [1252, 28591], ("charmap", "CP1252")),
        ("iso-8859-15", "Western", ["iso8859-15", "iso_8859-15", "latin-9", "latin9", "l9"],
         [28605], ("charmap", "ISO-8859-15")),
        ("macintosh", "Western", ["mac", "macroman", "x-mac-roman", "csmacintosh"], [10000],
         ("charmap", "MACINTOSH")),
        ("cp850", "Western", ["ibm850", "cspc850multilingual"], [850],
         ("charmap", "IBM850")),
        ("cp437", "Western", ["ibm437", "cspc8codepage437"], [437],
         ("charmap", "IBM437")),
    ]),
    ("Central European", [
        ("windows-1250", "Central European", ["cp1250", "x-cp1250"], [1250],
         ("charmap", "CP1250")),
        ("iso-8859-2", "Central European", ["iso8859-2", "iso_8859-2", "latin2", "l2"], [28592],
         ("charmap", "ISO-8859-2")),
        ("mac-centraleurope", "Central European", ["x-mac-ce", "x-mac-centraleurroman", "macce"],
         [10029], ("charmap", "MAC-CENTRALEUROPE")),
        ("cp852", "Central European", ["ibm852", "cspcp852"], [852], ("charmap", "IBM852")),
        ("mac-croatian", "Central European", ["maccroatian", "x-mac-croatian"], [10082],
         ("python", "mac_croatian")),
        ("mac-romanian", "Central European", ["macromanian", "x-mac-romanian"], [10010],
         ("python", "mac_romanian")),
    ]),
    ("Cyrillic", [
        ("windows-1251", "Cyrillic", ["cp1251", "x-cp1251"], [1251], ("charmap", "CP1251")),
        ("koi8-r", "Cyrillic", ["koi8r", "koi", "cskoi8r"], [20866], ("charmap", "KOI8-R")),
        ("koi8-u", "Cyrillic", ["koi8u", "koi8-ru"], [21866], ("charmap", "KOI8-U")),
        ("cp866", "Cyrillic", ["ibm866", "csibm866"], [866], ("charmap", "IBM866")),
        ("iso-8859-5", "Cyrillic", ["iso8859-5", "iso_8859-5", "cyrillic"], [28595],
         ("charmap", "ISO-8859-5")),
        ("mac-cyrillic", "Cyrillic", ["x-mac-cyrillic", "maccyrillic"], [10007],
         ("enumerate",)),
        ("mac-uk", "Cyrillic", ["macukrainian", "x-mac-ukrainian"], [10017],
         ("charmap", "MAC-UK")),
        ("cp855", "Cyrillic", ["ibm855", "csibm855"], [855], ("charmap", "IBM855")),
        ("iso-ir-111", "Cyrillic", ["ecma-cyrillic", "koi8-e"], [], ("enumerate",)),
    ]),
    ("Greek", [
        ("windows-1253", "Greek", ["cp1253", "x-cp1253"], [1253], ("charmap", "CP1253")),
        ("iso-8859-7", "Greek", ["iso8859-7", "iso_8859-7", "greek", "greek8"], [28597],
         ("charmap", "ISO-8859-7")),
        ("mac-greek", "Greek", ["macgreek", "x-mac-greek"], [10006], ("python", "mac_greek")),
    ]),
    ("Turkish", [
        ("windows-1254", "Turkish", ["cp1254", "x-cp1254"], [1254], ("charmap", "CP1254")),
        ("iso-8859-9", "Turkish", ["iso8859-9", "iso_8859-9", "latin5", "l5"], [28599],
         ("charmap", "ISO-8859-9")),
    ]),
    ("Hebrew", [
        ("windows-1255", "Hebrew", ["cp1255", "x-cp1255"], [1255], "iconv"),
        ("iso-8859-8", "Hebrew", ["iso8859-8", "iso_8859-8", "iso-8859-8-i", "hebrew"],
         [28598, 38598], ("charmap", "ISO-8859-8")),
    ]),
    ("Arabic", [
        ("windows-1256", "Arabic", ["cp1256", "x-cp1256"], [1256], ("charmap", "CP1256")),
        ("iso-8859-6", "Arabic", ["iso8859-6", "iso_8859-6", "arabic"], [28596],
         ("charmap", "ISO-8859-6")),
    ]),
    ("Baltic", [
        ("windows-1257", "Baltic", ["cp1257", "x-cp1257"], [1257], ("charmap", "CP1257")),
        ("iso-8859-4", "Baltic", ["iso8859-4", "iso_8859-4", "latin4", "l4"], [28594],
         ("charmap", "ISO-8859-4")),
        ("iso-8859-13", "Baltic", ["iso8859-13", "iso_8859-13", "latin7", "l7"], [28603],
         ("charmap", "ISO-8859-13")),
    ]),
    ("Other European", [
        ("iso-8859-3", "South European", ["iso8859-3", "iso_8859-3", "latin3", "l3"], [28593],
         ("charmap", "ISO-8859-3")),
        ("iso-8859-10", "Nordic", ["iso8859-10", "iso_8859-10", "latin6", "l6"], [28600],
         ("charmap", "ISO-8859-10")),
        ("mac-is", "Nordic", ["macicelandic", "x-mac-icelandic"], [10079], ("charmap", "MAC-IS")),
        ("iso-8859-14", "Celtic", ["iso8859-14", "iso_8859-14", "latin8", "l8"], [28604],
         ("charmap", "ISO-8859-14")),
        ("iso-8859-16", "South-Eastern European", ["iso8859-16", "iso_8859-16", "latin10", "l10"],
         [28606], ("charmap", "ISO-8859-16")),
    ]),
    ("Thai", [
        ("windows-874", "Thai", ["cp874", "x-cp874", "dos-874"], [874], ("enumerate",)),
        ("iso-8859-11", "Thai", ["iso8859-11", "iso_8859-11", "tis-620", "tis620"], [28601],
         ("charmap", "ISO-8859-11")),
    ]),
    ("Vietnamese", [
        ("windows-1258", "Vietnamese", ["cp1258", "x-cp1258"], [1258], "iconv"),
    ]),
    ("Chinese Simplified", [
        ("gbk", "Chinese Simplified", ["cp936", "ms936", "windows-936", "x-gbk"], [936], "iconv"),
        ("gb2312", "Chinese Simplified", ["euc-cn", "x-euc-cn", "csgb2312", "gb_2312-80"],
         [20936, 51936], "iconv"),
        ("gb18030", "Chinese Simplified", ["gb-18030"], [54936], "iconv"),
        ("iso-2022-cn", "Chinese Simplified", ["csiso2022cn"], [], "iconv"),
        # HZ has no iconv module: the engine's own converter reads it over
        # GB2312.
        ("hz", "Chinese Simplified", ["hz-gb-2312"], [52936], "ours"),
    ]),
    ("Chinese Traditional", [
        ("big5", "Chinese Traditional", ["big-5", "cp950", "csbig5", "x-x-big5", "cn-big5"], [950],
         "iconv"),
        ("big5-hkscs", "Chinese Traditional", ["big5hkscs"], [], "iconv"),
        ("euc-tw", "Chinese Traditional", ["euctw", "x-euc-tw"], [51950], "iconv"),
    ]),
    ("Japanese", [
        ("shift_jis", "Japanese", ["shift-jis", "sjis", "ms_kanji", "csshiftjis", "x-sjis"], [],
         "iconv"),
        ("windows-31j", "Japanese", ["cp932", "ms932", "windows-932"], [932], "iconv"),
        ("euc-jp", "Japanese", ["eucjp", "x-euc-jp", "cseucpkdfmtjapanese"], [20932, 51932],
         "iconv"),
        ("iso-2022-jp", "Japanese", ["csiso2022jp"], [50220], "iconv"),
    ]),
    ("Korean", [
        ("euc-kr", "Korean", ["euckr", "x-euc-kr", "cseuckr"], [51949], "iconv"),
        ("cp949", "Korean", ["uhc", "ks_c_5601-1987", "windows-949", "ks_c_5601"], [949], "iconv"),
        ("johab", "Korean", ["cp1361"], [1361], "iconv"),
        ("iso-2022-kr", "Korean", ["csiso2022kr"], [50225], "iconv"),
    ]),
]


def fail(message):
    sys.stderr.write("generate.py: %s\n" % message)
    sys.exit(1)


def iconv_names():
    text = subprocess.run([ICONV, "-l"], check=True, capture_output=True, text=True).stdout
    names = set()
    for item in re.split(r"[\s,]+", text):
        item = item.strip().rstrip("/")
        if item:
            names.add(item.upper())
    return names


def iconv_decode(name, data):
    """The UTF-8 text iconv makes of data, or None when iconv rejects it."""
    run = subprocess.run([ICONV, "-f", name, "-t", "UTF-8"], input=data, capture_output=True)
    if run.returncode != 0:
        return None
    return run.stdout.decode("utf-8")


def read_charmap(name):
    """byte -> Unicode value for the one-byte entries of a glibc charmap."""
    path = os.path.join(CHARMAPS, name + ".gz")
    if not os.path.exists(path):
        fail("no charmap %s" % path)
    with gzip.open(path, "rt", encoding="ascii", errors="strict") as f:
        lines = f.read().splitlines()
    comment, escape = "%", "/"
    for line in lines:
        m = re.match(r"<comment_char>\s+(\S)", line)
        if m:
            comment = m.group(1)
        m = re.match(r"<escape_char>\s+(\S)", line)
        if m:
            escape = m.group(1)
    entry = re.compile(r"^<U([0-9A-Fa-f]{4,8})>\s+" + re.escape(escape) +
                       r"x([0-9A-Fa-f]{2})(\S*)")
    table = {}
    # Some charmaps lack the CHARMAP line: entries are recognised by form.
    for line in lines:
        if line.startswith("END CHARMAP"):
            break
        if not line.strip() or line.startswith(comment):
            continue
        m = entry.match(line)
        if not m:
            if line.startswith("<U") and ".." in line.split()[0]:
                fail("%s: ranges are not expected in a one-byte charmap" % name)
            continue
        if m.group(3):
            continue  # a longer byte sequence: not a one-byte entry
        byte = int(m.group(2), 16)
        code = int(m.group(1), 16)
        # The first entry for a byte is its decoding; later ones only encode.
        table.setdefault(byte, code)
    if not table:
        fail("%s: no entries" % name)
    return table


def enumerate_iconv(name):
    """byte -> Unicode value, asking iconv for each byte on its own."""
    table = {}
    for byte in range(256):
        text = iconv_decode(name, bytes([byte]))
        if text is None or len(text) != 1:
            continue
        table[byte] = ord(text)
    return table


def python_table(codec):
    """byte -> Unicode value from a python3 codec, one byte at a time."""
    table = {}
    for byte in range(256):
        try:
            text = bytes([byte]).decode(codec)
        except UnicodeDecodeError:
            continue
        if len(text) == 1:
            table[byte] = ord(text)
    if len(table) != 256 or any(table[b] != b for b in range(0x80)):
        fail("%s: not an ASCII-based one-byte codec" % codec)
    return table


def check_table(name, table):
    """Fails unless iconv decodes every byte as the table does."""
    defined = sorted(table)
    text = iconv_decode(name, bytes(defined))
    expected = "".join(chr(table[b]) for b in defined)
    if text != expected:
        for byte in defined:
            got = iconv_decode(name, bytes([byte]))
            if got != chr(table[byte]):
                fail("%s: byte %02X is %r for iconv, U+%04X in the table"
                     % (name, byte, got, table[byte]))
        fail("%s: iconv decodes the table's bytes differently" % name)
    for byte in range(256):
        if byte not in table and iconv_decode(name, bytes([byte])) is not None:
            fail("%s: iconv accepts byte %02X that the table lacks" % (name, byte))


def check_iconv_name(name, known):
    if name.upper() not in known:
        fail("%s is not in `iconv -l`" % name)
    if iconv_decode(name, b"") is None:
        fail("iconv cannot convert %s to UTF-8" % name)


def table_file(name, source, table):
    lines = [
        '<?xml version="1.0" encoding="US-ASCII"?>',
        "<!-- %s: generated by data/encodings/generate.py from %s; do not edit. -->"
        % (name, source),
        '<encoding bytes="1">',
    ]
    for byte in range(256):
        code = table.get(byte, 0xFFFD)  # a byte that stands for nothing
        if byte < 0x80 and code == byte:
            continue  # unlisted bytes read as ISO-8859-1, which is ASCII here
        if code > 0xFFFF:
            fail("%s: byte %02X maps beyond U+FFFF" % (name, byte))
        lines.append('<char code="%02X" unicode="%04X"/>' % (byte, code))
    lines.append("</encoding>")
    return "\n".join(lines) + "\n"


def xml_attr(value):
    return value.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;")


def main():
    known = iconv_names()
    os.makedirs(OUT, exist_ok=True)
    wanted = {"Encodings.xml"}
    description = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        "<!-- The encodings the reading engine offers; generated by",
        "     data/encodings/generate.py, do not edit. Each encoding without a",
        "     table file beside this one is converted by the system's iconv,",
        "     HZ by the engine's own converter over GB2312. -->",
        "<encodings>",
    ]
    seen = set()
    for group, encodings in GROUPS:
        description.append('  <group name="%s">' % xml_attr(group))
        for name, region, aliases, codes, how in encodings:
            for n in [name] + aliases + [str(c) for c in codes]:
                if n.lower() in seen:
                    fail("the name %s is used twice" % n)
                seen.add(n.lower())
            if how != "ours" and not (isinstance(how, tuple) and how[0] == "python"):
                check_iconv_name(name, known)
            if isinstance(how, tuple):
                if how[0] == "python":
                    table = python_table(how[1])
                    source = "python3's %s codec" % how[1]
                elif how[0] == "charmap":
                    table = read_charmap(how[1])
                    source = "glibc's %s charmap" % how[1]
                else:
                    table = enumerate_iconv(name)
                    source = "the system's iconv"
                if how[0] != "python":
                    check_table(name, table)
                with open(os.path.join(OUT, name), "w", encoding="ascii", newline="\n") as f:
                    f.write(table_file(name, source, table))
                wanted.add(name)
            description.append('    <encoding name="%s" region="%s">'
                               % (xml_attr(name), xml_attr(region)))
            for alias in aliases:
                description.append('      <alias name="%s"/>' % xml_attr(alias))
            for code in codes:
                description.append('      <code number="%d"/>' % code)
            description.append("    </encoding>")
        description.append("  </group>")
    description.append("</encodings>")
    with open(os.path.join(OUT, "Encodings.xml"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(description) + "\n")
    # A stale table would still be served by its name: remove it.
    for entry in os.listdir(OUT):
        if entry not in wanted:
            os.remove(os.path.join(OUT, entry))
    print("generate.py: %d encodings, %d tables"
          % (sum(len(g[1]) for g in GROUPS), len(wanted) - 1))
    # The engine's compiled copy of the folder must say what the files say.
    subprocess.run([sys.executable, os.path.join(HERE, "compile.py")], check=True)


if __name__ == "__main__":
    main()
