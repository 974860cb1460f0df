#!/bin/sh
# The books of the XML family made from one source by
# tests/data/formats/xmlfamily/generate.py: an ePub, a FictionBook 2 file
# and that file inside a zip archive (and the ePub inside one). kxtool dump --meta gives the title,
# authors, language and series the generator wrote; dump --text gives the
# source's words in order; pages lays every one of them out.
set -u
: "${KXTOOL:?}" "${QUILLO_ROOT:?}" "${TEST_DATA:?}"
here=$(cd "$(dirname "$0")/../.." && pwd)
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/sanitizer/lsan.supp:print_suppressions=0}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
books="$TEST_DATA/formats/xmlfamily"
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

# An ePub kept inside a zip archive reads the same.
/usr/bin/python3 -c 'import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z: z.write(sys.argv[2], "shelf/book.epub")' \
    "$tmp/nest.zip" "$books/book.epub"

# The dumps run in one start of kxtool; the checks follow the run. Pages
# makes the toolkit's GUI application, so it starts for each book.
. "$(dirname "$0")/lib/kxbatch.sh"
kxbatch_init "$tmp"
printf '%s\n' "$books/book.epub" "$books/book.fb2" "$books/books.zip:shelf/book.fb2" \
    "$tmp/nest.zip:shelf/book.epub" >"$tmp/family"
n=0
while IFS= read -r book; do
    n=$((n + 1))
    kxbatch_add "meta.$n" dump --meta "$book"
    kxbatch_add "text.$n" dump --text "$book"
done <"$tmp/family"
for book in pandoc.epub pandoc.fb2; do
    kxbatch_add "meta.$book" dump --meta "$books/$book"
    kxbatch_add "text.$book" dump --text "$books/$book"
done
kxbatch_run || failed=$((failed + 1))

n=0
while IFS= read -r book; do
    n=$((n + 1))
    if [ "$(kxbatch_status "meta.$n")" != 0 ]; then
        fail "dump --meta $book: $(cat "$tmp/meta.$n.err")"
        continue
    fi
    grep -v '^format:\|^encoding:' "$tmp/meta.$n.out" >"$tmp/meta.kept"
    cmp -s "$tmp/meta.kept" "$books/meta.txt" || fail "meta of $book: $(cat "$tmp/meta.$n.out")"

    if [ "$(kxbatch_status "text.$n")" != 0 ]; then
        fail "dump --text $book: $(cat "$tmp/text.$n.err")"
        continue
    fi
    tr -s ' \n' '\n\n' <"$tmp/text.$n.out" | sed '/^$/d' >"$tmp/words"
    cmp -s "$tmp/words" "$books/words.txt" || fail "text of $book differs from the source"

    pages=$("$KXTOOL" pages "$book" 2>/dev/null </dev/null | sed -n 's/^pages: //p')
    [ "${pages:-0}" -ge 2 ] || fail "pages of $book: ${pages:-none}"
done <"$tmp/family"

# Books pandoc made of one source (make-pandoc-books): their text is
# pandoc's plain text of the source, behind the title page pandoc writes
# (title and author in the ePub, the title in the FictionBook).
words() { tr -s ' \n' '\n\n' | sed '/^$/d'; }
words <"$books/pandoc-plain.txt" >"$tmp/plain"
for book in pandoc.epub pandoc.fb2; do
    meta="$tmp/meta.$book.out"
    [ "$(kxbatch_status "meta.$book")" = 0 ] || fail "dump --meta $book"
    grep -qx 'title: Salt and Lanterns' "$meta" || fail "title of $book: $(cat "$meta")"
    grep -qx 'author: Ida Marsh' "$meta" || fail "author of $book: $(cat "$meta")"
    grep -qx 'language: en' "$meta" || fail "language of $book: $(cat "$meta")"
    case $book in
    *.epub) front="Salt and Lanterns Ida Marsh" ;;
    *) front="Salt and Lanterns" ;;
    esac
    { echo "$front" | words; cat "$tmp/plain"; } >"$tmp/expected"
    words <"$tmp/text.$book.out" >"$tmp/words"
    cmp -s "$tmp/words" "$tmp/expected" || fail "text of $book differs from pandoc's plain text"
done

echo "xml-family: $failed failed"
[ "$failed" -eq 0 ]
