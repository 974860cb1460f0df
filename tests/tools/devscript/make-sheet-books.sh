#!/bin/sh
# Makes the fixture of the many-sheets run: an ePub whose one chapter links
# its small style sheet 20,000 times over 20,000 paragraphs (about 60 KB),
# made by the style-sheet bench's own book maker; the output is committed.
#   sh tests/tools/devscript/make-sheet-books.sh
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/variants/stylesheets/card/Books"
mkdir -p "$out"
python3 "$here/../../../bench/stylesheets/make-book" "$out/aa-sheets.epub" 20000 20000
