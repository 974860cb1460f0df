#!/bin/sh
# Makes the sample files that scripts/run shows with kxtool: a zip of a
# small book in chapters, a tar.gz holding notes and that zip, and a
# bzip2-compressed text. The outputs are committed; run this again only to
# change them. Needs zip, tar, gzip and bzip2.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
export TZ=UTC LC_ALL=C
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

mkdir -p book/chapters
cat > book/readme.txt <<'TXT'
The Lighthouse Keeper's Ledger
A very short book, made for trying the reader's archive handling.
TXT
cat > book/chapters/01-arrival.txt <<'TXT'
Chapter 1. Arrival

The supply boat left Maren on the rocks at noon, with four crates of
lamp oil, a sack of flour and a ledger whose first page was already
filled in a hand she did not know. The lamp had to be lit at dusk.
TXT
cat > book/chapters/02-the-ledger.txt <<'TXT'
Chapter 2. The Ledger

Every night the previous keeper had written three lines: the wind, the
ships that passed, and one sentence about the sea. Maren kept the habit.
On the fortieth night she wrote that the sea had been quiet enough to
hear the lamp turning, and that she no longer minded the quiet.
TXT
cat > notes.txt <<'TXT'
Notes on the sample files
- sample-book.zip holds the book in chapters (deflated members).
- sample-shelf.tar.gz holds these notes and the same zip: an archive
  inside a compressed archive.
- sample-story.txt.bz2 is a plain text, compressed with bzip2.
TXT
cat > story.txt <<'TXT'
The Clockmaker's Apprentice

Tobiah repaired clocks for a living and kept none of his own. "Every
clock in this town tells me the time," he said, "and no two agree."
His apprentice, who was nine and very precise, began to write down what
each clock said at noon. After a month she could tell which clocks ran
fast in the cold and which ran slow in the rain, and Tobiah, for the
first time, bought a clock for the shop window: the one that was wrong
in the most useful way.
TXT
find . -exec touch -h -d '2020-02-02 12:00:00' {} +

(cd book && zip -q -X -r "$work/sample-book.zip" readme.txt chapters)
touch -d '2020-02-02 12:00:00' sample-book.zip
tar --owner=0 --group=0 --numeric-owner --mtime=2020-02-02T12:00:00 --format=gnu \
    -cf - notes.txt sample-book.zip | gzip -n -9 > sample-shelf.tar.gz
bzip2 -9 -c story.txt > sample-story.txt.bz2

cp sample-book.zip sample-shelf.tar.gz sample-story.txt.bz2 "$here/"
