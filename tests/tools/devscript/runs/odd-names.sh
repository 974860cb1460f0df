#!/bin/sh
# odd-names.sh ROOT: puts books with odd names on the simulated card's
# Books folder: one whose name holds a line feed, one in a folder whose
# name holds one, and one named in Latin-1 (bytes that are no UTF-8).
# Made at run time: such names do not travel well in a repository.
set -eu
books="$1/sim/card/Books"
nl='
'
mkdir -p "$books/two${nl}lines"
printf 'A line feed in its name.\n' >"$books/line${nl}feed.txt"
printf 'In a folder with a line feed in its name.\n' >"$books/two${nl}lines/in.txt"
printf 'Caf\351 au lait: a book named in Latin-1.\n' >"$books/$(printf 'caf\351.txt')"
