#!/bin/sh
# Makes the calibre-made test books and what a reader must find in them.
# Needs calibre (ebook-convert, ebook-meta); the results are committed, so
# the tests do not.
#
# From source.html, with ../xmlfamily/cover.png as the cover:
#   book.mobi, book.tcr      Mobipocket (PalmDoc-compressed) and TCR books;
#   book.mobi.txt            ebook-convert's txt output of the Mobipocket
#                            book, the text its reader's is compared with
#                            word by word;
#   source.txt               ebook-convert's txt output of the source, which
#                            is the text calibre stores in the TCR book (its
#                            own reading of a TCR book curls the apostrophes,
#                            so the book's txt output is not the stored text);
#   book.epub, book.fb2      an ePub and a FictionBook 2 book.
# For the Mobipocket book and every ePub and FB2 book here and in
# ../xmlfamily (those made by its generate.py and by pandoc), ebook-meta's
# view of it:
#   NAME.meta                the report of `ebook-meta NAME` as it stands;
#   NAME.expected            its title, authors, language, series and series
#                            index as `kxtool dump --meta` lines;
#   NAME.cover               the bytes of `ebook-meta --get-cover` (no file
#                            when the book has no cover).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
xmlfamily=../xmlfamily
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# calibre reads the metadata from the options; the same for every output.
set -- --title "Salt and Lanterns" --authors "Ida Marsh & Tom Keel" \
    --series "Harbour Tales" --series-index 3 --language en \
    --cover "$xmlfamily/cover.png"

ebook-convert source.html book.mobi "$@" --mobi-file-type old >/dev/null
ebook-convert source.html book.tcr "$@" >/dev/null
ebook-convert source.html book.epub "$@" --no-default-epub-cover >/dev/null
ebook-convert source.html book.fb2 "$@" >/dev/null
ebook-convert book.mobi "$tmp/out.txt" >/dev/null
cp "$tmp/out.txt" book.mobi.txt
ebook-convert source.html "$tmp/out.txt" >/dev/null
cp "$tmp/out.txt" source.txt

for book in book.mobi book.epub book.fb2 "$xmlfamily/book.epub" "$xmlfamily/book.fb2" \
    "$xmlfamily/pandoc.epub" "$xmlfamily/pandoc.fb2"; do
    name=$(basename "$book")
    case $book in "$xmlfamily"/*) name="xmlfamily-$name" ;; esac
    ebook-meta "$book" >"$name.meta"
    python3 "$here/meta-lines.py" <"$name.meta" >"$name.expected"
    rm -f "$name.cover"
    ebook-meta "$book" --get-cover "$tmp/cover" >/dev/null 2>&1 || true
    if [ -s "$tmp/cover" ]; then
        cp "$tmp/cover" "$name.cover"
    fi
    rm -f "$tmp/cover"
done
