#!/bin/sh
# Books calibre made (tests/data/formats/calibre/generate.sh) read as calibre
# reads them: kxtool dump --meta gives ebook-meta's title, authors, language
# and series of the Mobipocket, ePub and FictionBook books there and of the
# XML family's books; dump --text gives ebook-convert's text of the
# Mobipocket book and of the source calibre stored in the TCR book; pages
# lays each of them out.
set -u
: "${KXTOOL:?}" "${QUILLO_ROOT:?}" "${TEST_DATA:?}"
here=$(cd "$(dirname "$0")/../.." && pwd)
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/sanitizer/lsan.supp:print_suppressions=0}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
books="$TEST_DATA/formats/calibre"
family="$TEST_DATA/formats/xmlfamily"
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

words() { tr -s ' \n' '\n\n' | sed '/^$/d'; }

for pair in "$books/book.mobi book.mobi" "$books/book.epub book.epub" \
    "$books/book.fb2 book.fb2" "$family/book.epub xmlfamily-book.epub" \
    "$family/book.fb2 xmlfamily-book.fb2" "$family/pandoc.epub xmlfamily-pandoc.epub" \
    "$family/pandoc.fb2 xmlfamily-pandoc.fb2"; do
    book=${pair% *}
    name=${pair#* }
    if ! "$KXTOOL" dump --meta "$book" >"$tmp/meta" 2>"$tmp/err"; then
        fail "dump --meta $name: $(cat "$tmp/err")"
        continue
    fi
    grep -v '^format:\|^encoding:' "$tmp/meta" >"$tmp/meta.kept"
    cmp -s "$tmp/meta.kept" "$books/$name.expected" ||
        fail "meta of $name: $(cat "$tmp/meta") against ebook-meta's $(cat "$books/$name.expected")"
done

for pair in "book.mobi book.mobi.txt" "book.tcr source.txt"; do
    book=${pair% *}
    text=${pair#* }
    words <"$books/$text" >"$tmp/expected"
    "$KXTOOL" dump --text "$books/$book" 2>/dev/null | words >"$tmp/words"
    cmp -s "$tmp/words" "$tmp/expected" || fail "text of $book differs from calibre's $text"
    pages=$("$KXTOOL" pages "$books/$book" 2>/dev/null | sed -n 's/^pages: //p')
    [ "${pages:-0}" -ge 1 ] || fail "pages of $book: ${pages:-none}"
done

echo "calibre-books: $failed failed"
[ "$failed" -eq 0 ]
