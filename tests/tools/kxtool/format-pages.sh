#!/bin/sh
# What a reader sees of books whose formats once put the wrong thing on the
# page: kxtool dump --text gives one paragraph a line, and the paragraphs a
# reader must see apart (list items with their numbers, titles, the words
# of a picture) are lines of their own; kxtool pages --png draws
# the first page, whose picture must lie inside the margins and be there.
# The books are made here, the CHM one by
# tests/data/formats/chm/make-cover.sh and the eReader one by
# tests/tools/devscript/make-ereader-books.py (the book of a scripted run).
set -u
: "${KXTOOL:?}" "${QUILLO_ROOT:?}" "${TEST_DATA:?}"
here=$(cd "$(dirname "$0")/../.." && pwd)
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/sanitizer/lsan.supp:print_suppressions=0}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
py=/usr/bin/python3

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

# The Mobipocket book's cover: a reader of the format knows pictures by
# the first bytes of their records, and PNG is not among them.
convert -size 300x400 xc:'gray(50%)' "$tmp/cover.gif"
"$py" - "$tmp" <<'PY'
import struct, sys, zipfile, zlib
out = sys.argv[1]

# A recipe in windows-1252 with Windows line ends: prose hard-wrapped at
# about 75 columns, and a numbered list of short lines set flush left.
recipe = """Caf\u00e9 Recipes

A short book of caf\u00e9 dishes for the winter months, written down as they
were cooked in the kitchen behind the counter, with the na\u00efve notes of
the cook left in where they help.

Ingredients for the cr\u00e8me br\u00fbl\u00e9e:
1. Four egg yolks
2. Half a litre of cream
3. Sugar \u2013 about 80 grams
4. One vanilla pod

Beat the yolks with the sugar until pale, warm the cream with the vanilla
and pour it over slowly, then bake in a water bath until just set.
"""
open(out + "/recipe.txt", "wb").write(recipe.replace("\n", "\r\n").encode("cp1252"))


def database(kind, records):
    """A Palm database of the type and creator kind holding the records."""
    start = 78 + 8 * len(records) + 2
    head = b"Book".ljust(32, b"\0") + bytes(28) + kind + bytes(8) + struct.pack(">H", len(records))
    offsets = b""
    for i, record in enumerate(records):
        offsets += struct.pack(">II", start, i)
        start += len(record)
    return head + offsets + b"\0\0" + b"".join(records)


# A fixed-layout ePub whose page is a picture with its words in text
# elements, each at its place and nothing between them in the file.
page = ('<?xml version="1.0" encoding="utf-8"?>\n'
        '<html xmlns="http://www.w3.org/1999/xhtml"><head><title>p</title></head><body>'
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 600 800">'
        '<text x="40" y="60">Printed in</text><text x="40" y="90">2005.</text>'
        '<text x="100" y="90">Fratelli</text><text x="40" y="120">Alinari,</text>'
        '<text x="40" y="150"><tspan>sous</tspan><tspan font-style="italic">-le-</tspan>'
        '<tspan>vent</tspan><tspan x="200" y="150">islands.</tspan></text>'
        '</svg></body></html>\n')
opf = ('<?xml version="1.0" encoding="utf-8"?>\n'
       '<package xmlns="http://www.idpf.org/2007/opf" version="3.0" unique-identifier="id">'
       '<metadata xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:identifier id="id">fixed-1'
       '</dc:identifier><dc:title>Fixed</dc:title><dc:language>en</dc:language>'
       '<meta property="rendition:layout">pre-paginated</meta></metadata>'
       '<manifest><item id="p1" href="page1.xhtml" media-type="application/xhtml+xml"/>'
       '</manifest><spine><itemref idref="p1"/></spine></package>\n')
container = ('<?xml version="1.0"?>\n<container version="1.0" '
             'xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles>'
             '<rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/>'
             '</rootfiles></container>\n')
with zipfile.ZipFile(out + "/fixed.epub", "w") as z:
    z.writestr(zipfile.ZipInfo("mimetype"), "application/epub+zip")
    z.writestr("META-INF/container.xml", container)
    z.writestr("OEBPS/content.opf", opf)
    z.writestr("OEBPS/page1.xhtml", page)

# An RTF recipe whose list items carry the numbering's description alone,
# no number as text.
pn = r"{\*\pn\pnlvlbody\pndec\pnstart1{\pntxta .}}"
open(out + "/steps.rtf", "w").write(
    r"{\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Times;}}\pard Steps:\par" "\n"
    r"\pard" + pn + r"\fi-360\li720 Heat the pan\par Add the oil\par" "\n"
    r"\pard" + pn + r"\fi-360\li720 Crack the eggs\par\pard Serve.\par}" "\n")

# A Mobipocket book whose header names its cover (EXTH 201, the first
# picture), which the text never shows.
text = (b"<html><head></head><body><p>The keeper of the light wrote in his book.</p>"
        b"<p>Night came early.</p></body></html>")
zero = bytearray(struct.pack(">HHIHHHH", 1, 0, len(text), 1, 4096, 0, 0))
zero += b"MOBI" + struct.pack(">I", 232)
zero += bytes(16 + 232 - len(zero))
struct.pack_into(">I", zero, 28, 1252)
struct.pack_into(">I", zero, 92, 0x0409)
struct.pack_into(">I", zero, 128, 0x40)
exth = struct.pack(">II", 201, 12) + struct.pack(">I", 0)
zero += b"EXTH" + struct.pack(">II", len(exth) + 12, 1) + exth
struct.pack_into(">I", zero, 84, len(zero))
struct.pack_into(">I", zero, 88, 5)
zero += b"Light" + bytes(4)
open(out + "/light.mobi", "wb").write(database(b"BOOKMOBI", [bytes(zero), text, open(out + "/cover.gif", "rb").read()]))
PY

# book<TAB>a paragraph of its dump, as a whole line.
cat >"$tmp/paragraphs" <<'EOF'
recipe.txt	Ingredients for the crème brûlée:
recipe.txt	1. Four egg yolks
recipe.txt	2. Half a litre of cream
recipe.txt	3. Sugar – about 80 grams
recipe.txt	4. One vanilla pod
a.pdb	The Storm
a.pdb	Chapter Two
fixed.epub	Printed in 2005. Fratelli Alinari, sous-le-vent islands.
steps.rtf	1.	Heat the pan
steps.rtf	2.	Add the oil
steps.rtf	3.	Crack the eggs
EOF
cp "$here/tools/devscript/variants/ereader/card/Books/a.pdb" "$tmp/a.pdb"
while IFS='	' read -r book line; do
    if [ ! -e "$tmp/$book.dump" ]; then
        "$KXTOOL" dump --text "$tmp/$book" >"$tmp/$book.dump" 2>"$tmp/$book.err" ||
            fail "dump --text $book: $(tail -1 "$tmp/$book.err")"
    fi
    grep -qxF "$line" "$tmp/$book.dump" || fail "$book: no paragraph \"$line\" in: $(cat "$tmp/$book.dump")"
done <"$tmp/paragraphs"

# greys PNG: how many pixels of the picture's mid grey the page has, in
# all and in its last four columns, the right margin.
greys() {
    convert "$1" -colorspace Gray -depth 8 gray:- | "$py" -c '
import sys
data = sys.stdin.buffer.read()
width = 600
picture = lambda b: 96 <= b <= 160
margin = sum(1 for i in range(0, len(data)) if i % width >= width - 4 and picture(data[i]))
print(sum(1 for b in data if picture(b)), margin)'
}

# book<TAB>the least picture pixels on the first page.
printf '%s\t%s\n' "$TEST_DATA/formats/chm/cover.chm" 30000 "$tmp/light.mobi" 30000 >"$tmp/pictures"
n=0
while IFS='	' read -r book least; do
    n=$((n + 1))
    if ! "$KXTOOL" pages --png "$tmp/png.$n" "$book" >"$tmp/pages.$n" 2>"$tmp/pages.$n.err"; then
        fail "pages $book: $(tail -1 "$tmp/pages.$n.err")"
        continue
    fi
    set -- $(greys "$tmp/png.$n/page-0001.png")
    [ "${1:-0}" -ge "$least" ] || fail "$book: the first page shows no picture (${1:-?} pixels)"
    [ "${2:-1}" -eq 0 ] || fail "$book: the picture runs into the right margin (${2:-?} pixels)"
done <"$tmp/pictures"

[ "$failed" -eq 0 ] && echo "format-pages: all checks passed"
exit "$failed"
