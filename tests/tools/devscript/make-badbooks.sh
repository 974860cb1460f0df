#!/bin/sh
# Makes variants/badbooks: the books of the card that open nothing. A text
# file named .pdf, a JPEG picture named .fb2, an empty text, and a PDF cut
# off after its first kilobyte (the user manual's, so its header is real).
# The outputs are committed.
#   sh tests/tools/devscript/make-badbooks.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
books="$here/variants/badbooks/card/Books"
mkdir -p "$books"
printf 'This is a plain text letter, not a page document.\n' > "$books/letter.pdf"
cp "$here/fixture/card/Photos/photo01.jpg" "$books/picture.fb2"
: > "$books/empty.txt"
head -c 1024 "$here/../../../data/manual/usermanual.pdf" > "$books/torn.pdf"
