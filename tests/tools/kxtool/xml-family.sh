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

for book in "$books/book.epub" "$books/book.fb2" "$books/books.zip:shelf/book.fb2" \
    "$tmp/nest.zip:shelf/book.epub"; do
    if ! "$KXTOOL" dump --meta "$book" >"$tmp/meta" 2>"$tmp/err"; then
        fail "dump --meta $book: $(cat "$tmp/err")"
        continue
    fi
    grep -v '^format:\|^encoding:' "$tmp/meta" >"$tmp/meta.kept"
    cmp -s "$tmp/meta.kept" "$books/meta.txt" || fail "meta of $book: $(cat "$tmp/meta")"

    if ! "$KXTOOL" dump --text "$book" >"$tmp/text" 2>"$tmp/err"; then
        fail "dump --text $book: $(cat "$tmp/err")"
        continue
    fi
    tr -s ' \n' '\n\n' <"$tmp/text" | sed '/^$/d' >"$tmp/words"
    cmp -s "$tmp/words" "$books/words.txt" || fail "text of $book differs from the source"

    pages=$("$KXTOOL" pages "$book" 2>/dev/null | sed -n 's/^pages: //p')
    [ "${pages:-0}" -ge 2 ] || fail "pages of $book: ${pages:-none}"
done

echo "xml-family: $failed failed"
[ "$failed" -eq 0 ]
