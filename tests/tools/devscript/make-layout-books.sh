#!/bin/sh
# Makes the books of the layout run (variants/layout): the FB2 sample of the
# format tests (tests/data/formats/xmlfamily, made by its generate.py), a
# plain text of the first three chapters of Genesis from Debian's King James
# text (bible-kjv), one paragraph a verse, and an ePub of the same chapters
# made by pandoc, a heading a chapter. The outputs are committed; CI needs
# no tool.
#   sh tests/tools/devscript/make-layout-books.sh   (needs bible-kjv, pandoc)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
books="$here/variants/layout/card/Books"
mkdir -p "$books"
samples="$here/../../data/formats/xmlfamily"
cp "$samples/book.fb2" "$books/a.fb2"
bible -l0 "Gen1:1-Gen3:24" | sed -n 's/^ *\([0-9]\)/\1/p' >"$books/a.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bible -l0 "Gen1:1-Gen3:24" | sed -e 's/^\(Genesis [0-9]*\)$/\n# \1\n/' -e 's/^ *\([0-9]\)/\1/' \
    -e 's/$/\n/' >"$work/genesis.md"
pandoc -s "$work/genesis.md" -o "$books/b.epub" --metadata title=Genesis --metadata lang=en
