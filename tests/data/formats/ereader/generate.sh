#!/bin/sh
# Makes the eReader fixtures with calibre and, beside each book, the text
# calibre itself extracts from it:
#   chapters.pdb  from HTML: three chapters, bold, italic, superscript,
#                 an internal link, accented and typographic characters
#                 (written as PML escapes), a PNG picture;
#                 title "Café Chapters", author "Zoë Writer"
#   plain.pdb     from plain text of about 20 KB (several text records);
#                 title "Plain Prose", author "Ann Author"
#   *.txt         ebook-convert BOOK.pdb BOOK.txt
# calibre writes no footnote records; the tests build those books
# themselves. Run from anywhere; needs calibre's ebook-convert and python3.
# The outputs are committed: the tests do not need the tools.
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A 16 x 8 grey gradient, written by hand so that no image tool is needed.
python3 - "$work/picture.png" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
raw = b"".join(b"\x00" + bytes((x * 16 + y * 8) % 256 for x in range(16)) for y in range(8))
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 16, 8, 8, 0, 0, 0, 0))
       + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
open(sys.argv[1], "wb").write(png)
PY

cat >"$work/chapters.html" <<'HTML'
<html><head><meta charset="utf-8"/><title>Café Chapters</title></head><body>
<h1>Chapter One</h1>
<p>It was a <b>bright</b> morning in the <i>little</i> café, and the “regulars” were already there.</p>
<p>Ned ordered crème brûlée — twice — and paid 3½ coins.<sup>1</sup></p>
<p>See <a href="#two">the second chapter</a> for what came after.</p>
<h1>Chapter Two</h1>
<p id="two">The picture below shows the room.</p>
<p><img src="picture.png" alt="room"/></p>
<p>Nobody said a word about the <b><i>missing</i></b> spoon.</p>
<h1>Chapter Three</h1>
<p>In the end Zoë left through the back door, and the story ends here.</p>
</body></html>
HTML

python3 - "$work/plain.txt" <<'PY'
import random, sys
rng = random.Random(7)
letters = "etaoinshrdlucmfwypvbgk"
words = ["".join(rng.choice(letters) for _ in range(rng.randint(1, 9))) for _ in range(2000)]
out = []
for p in range(60):
    out.append(" ".join(rng.choice(words) for _ in range(rng.randint(30, 70))).capitalize() + ".")
open(sys.argv[1], "w").write("\n\n".join(out) + "\n")
PY

ebook-convert "$work/chapters.html" chapters.pdb --format ereader \
    --title "Café Chapters" --authors "Zoë Writer" >/dev/null
ebook-convert "$work/plain.txt" plain.pdb --format ereader \
    --title "Plain Prose" --authors "Ann Author" >/dev/null
for book in chapters plain; do
    ebook-convert "$book.pdb" "$work/$book.txt" >/dev/null
    cp "$work/$book.txt" "$book.txt"
done
