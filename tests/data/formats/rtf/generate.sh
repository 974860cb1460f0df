#!/bin/sh
# Makes the RTF fixtures and the text unrtf reads from each.
#   picture.png          a small PNG drawn here (python3)
#   book.rtf             pandoc, from book.md: headings, bold and italic,
#                        Cyrillic, CJK, a character above U+FFFF, a footnote
#                        and picture.png embedded as hexadecimal data
#   long.rtf             pandoc, from 600 generated paragraphs,
#                        well over 64 KB, for the reading passes
#   codepage.rtf         by hand: windows-1251 text in hexadecimal escapes
#   unicode.rtf          by hand: \uN with \ucN of 0, 1 and 2 stand-ins
#   split.rtf            by hand: groups, keywords and escapes at odd places
#   NAME.txt             unrtf --text --nopict NAME.rtf for book, long and
#                        split; unrtf writes "?" for every character outside
#                        ASCII, ignores \ucN and maps code pages its own way,
#                        so codepage and unicode are checked by their tests
# Run from anywhere; needs pandoc, unrtf and python3.
set -eu
cd "$(dirname "$0")"

python3 - <<'PY'
import struct, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
w, h = 16, 12
rows = b"".join(b"\x00" + b"".join(bytes([(x * 16) % 256, (y * 20) % 256, ((x + y) * 8) % 256])
                                    for x in range(w)) for y in range(h))
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
       + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
open("picture.png", "wb").write(png)
PY

cat >book.md <<'EOF'
---
title: The Winter Book
author: Anna Writer
---

# First Chapter

The snow fell on **bold roofs** and *slanted streets*, and ***both at once***.
Plain words follow, with a dash --- and quotes "like these".

Русский текст: снег лежал на крышах.

中文文本：雪落在屋顶上。日本語のテキスト。

A clef 𝄞 and a smile 😀 above the basic plane.

## Second Chapter

A paragraph with a note[^1] in the middle of it.

![A small picture](picture.png)

The last paragraph ends here.

[^1]: The note's own text.
EOF
pandoc book.md -s -o book.rtf

long_md=$(mktemp)
trap 'rm -f "$long_md"' EXIT
i=0
while [ $i -lt 600 ]; do
    printf 'Paragraph %d of the long book. The reader turns the page, **the page turns** the *reader*; snow, снег, 雪 %d.\n\n' "$i" "$((i * 7))" >>"$long_md"
    i=$((i + 1))
done
pandoc -f markdown "$long_md" -s -o long.rtf

printf '%s\r\n' \
    '{\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\fswiss Arial;}}' \
    '{\info{\title \'"'"'c7\'"'"'e8\'"'"'ec\'"'"'e0}{\author \'"'"'c0\'"'"'ed\'"'"'ed\'"'"'e0}}' \
    '\pard\qc \'"'"'cf\'"'"'f0\'"'"'e8\'"'"'e2\'"'"'e5\'"'"'f2, \b \'"'"'ec\'"'"'e8\'"'"'f0\b0 !\par' \
    '\pard \'"'"'d1\'"'"'ed\'"'"'e5\'"'"'e3 \i \'"'"'eb\'"'"'e5\'"'"'e6\'"'"'e0\'"'"'eb\i0  \'"'"'ed\'"'"'e0 \'"'"'EA\'"'"'F0\'"'"'FB\'"'"'F8\'"'"'E0\'"'"'F5.\par' \
    '}' >codepage.rtf

printf '%s\n' \
    '{\rtf1\ansi\deff0{\fonttbl{\f0 Times;}}' \
    '\pard One \u1046? two \uc0\u1078 three \uc2\u1079??four {\uc1\u1080?} five\u-3913? six\par' \
    '\pard\uc1 Pair \u55348?\u56606? done\par' \
    '}' >unicode.rtf

# Keywords and escapes run into their neighbours; groups open and close in
# the middle of words.
printf '%s' \
    '{\rtf1\ansi{\fonttbl{\f0 Courier;}}{\colortbl;\red0\green0\blue0;}' \
    '\pard wo{rd}s{\b  bo}{\i ld}{} and\tab tab\par' \
    '{\*\generator Some Tool;}{\*\unknowngroup dropped {nested} text}' \
    'caf\'"'"'e9 {\b\i both}{\b0 not}\line end\par' \
    '\pard\qr right {\ul under}{\ulnone  line}\par}' >split.rtf

for f in book long split; do
    unrtf --text --nopict "$f.rtf" >"$f.txt"
done
