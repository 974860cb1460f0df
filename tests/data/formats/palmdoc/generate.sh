#!/bin/sh
# Makes sample.pdb with txt2pdbdoc (PalmDoc compression) and sample.txt, the
# text txt2pdbdoc itself decodes from it. Run from anywhere; needs txt2pdbdoc.
set -eu
cd "$(dirname "$0")"
source_text=$(mktemp)
trap 'rm -f "$source_text"' EXIT
i=0
while [ $i -lt 400 ]; do
    printf 'Paragraph %d. The reader turns the page; the page turns the reader.\n' "$i"
    printf 'Numbers repeat: %d %d %d, and so do words, words, words.\n\n' "$i" "$((i * 7))" "$((i * 13))"
    i=$((i + 1))
done >"$source_text"
rm -f sample.pdb sample.txt
txt2pdbdoc "Sample" "$source_text" sample.pdb
txt2pdbdoc -d sample.pdb sample.txt
