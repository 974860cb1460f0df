#!/bin/sh
# Makes the PalmDoc fixtures and, beside each book, the text it holds:
#   sample.pdb     txt2pdbdoc, compressed          sample.txt     txt2pdbdoc -d
#   plain.pdb      txt2pdbdoc -c, uncompressed     plain.txt      txt2pdbdoc -d
#   river.pdb      palmdb.py, PalmDoc compression  river.txt      its source text
#   accents.pdb    palmdb.py, cp1252 accented text accents.txt    its source text (UTF-8)
#   large.pdb      palmdb.py, about 100 KB         large.txt      its source text
# The titles (database names) are those given below. The books palmdb.py
# writes are checked against txt2pdbdoc -d, a decoder of its own, before
# they are kept. Run from anywhere; needs txt2pdbdoc and python3. The
# outputs are committed: the tests do not need the tools.
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

i=0
while [ $i -lt 400 ]; do
    printf 'Paragraph %d. The reader turns the page; the page turns the reader.\n' "$i"
    printf 'Numbers repeat: %d %d %d, and so do words, words, words.\n\n' "$i" "$((i * 7))" "$((i * 13))"
    i=$((i + 1))
done >"$work/sample.txt"

# Prose of made-up words, so that it compresses like text and not like a
# pattern; a fixed seed keeps it the same from run to run.
prose() {
    python3 - "$1" "$2" "$3" <<'PY'
import random, sys
seed, paragraphs, accents = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3] == "1"
rng = random.Random(seed)
letters = "etaoinshrdlucmfwypvbgk"
extra = ["caf\u00e9", "na\u00efve", "fa\u00e7ade", "\u00fcber", "se\u00f1or", "r\u00f4le"]
words = ["".join(rng.choice(letters) for _ in range(rng.randint(1, 9))) for _ in range(3000)]
out = []
for p in range(paragraphs):
    sentence = []
    for _ in range(rng.randint(20, 90)):
        sentence.append(rng.choice(extra) if accents and rng.random() < 0.1 else rng.choice(words))
    out.append(" ".join(sentence).capitalize() + ".")
sys.stdout.write("\n\n".join(out) + "\n")
PY
}
prose 1 40 0 >"$work/river.txt"
prose 2 30 1 >"$work/accents.txt"
prose 3 380 0 >"$work/large.txt"
cp "$work/river.txt" "$work/plain.txt"

rm -f sample.pdb sample.txt plain.pdb plain.txt river.pdb river.txt accents.pdb accents.txt \
    large.pdb large.txt
txt2pdbdoc "Sample" "$work/sample.txt" sample.pdb
txt2pdbdoc -d sample.pdb sample.txt
txt2pdbdoc -c "Plain Pages" "$work/plain.txt" plain.pdb
txt2pdbdoc -d plain.pdb plain.txt

# Our own writer: the source in cp1252 into 4096-byte records, each
# compressed with PalmDoc's LZ77; txt2pdbdoc must give the source back.
palmdb() {
    python3 - "$work/$1.txt" "$1.pdb" "$2" <<'PY'
import os, sys
sys.dont_write_bytecode = True
sys.path.insert(0, os.getcwd())
import palmdb
source, book, title = sys.argv[1:]
text = open(source, encoding="utf-8").read().encode("cp1252")
open(book, "wb").write(palmdb.palmdoc_book(title, text))
PY
    txt2pdbdoc -d "$1.pdb" "$work/$1-decoded.txt"
    iconv -f cp1252 -t utf-8 "$work/$1-decoded.txt" | cmp -s - "$work/$1.txt" ||
        { echo "generate.sh: txt2pdbdoc reads $1.pdb otherwise" >&2; exit 1; }
    cp "$work/$1.txt" "$1.txt"
}
palmdb river "River Letters"
palmdb accents "Accented Words"
palmdb large "Large Book"
