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

# The dumps run in one start of kxtool; the checks follow the run. Pages
# makes the toolkit's GUI application, so it starts for each book.
. "$(dirname "$0")/lib/kxbatch.sh"
kxbatch_init "$tmp"
metas='book.mobi book.mobi
book.epub book.epub
book.fb2 book.fb2
family/book.epub xmlfamily-book.epub
family/book.fb2 xmlfamily-book.fb2
family/pandoc.epub xmlfamily-pandoc.epub
family/pandoc.fb2 xmlfamily-pandoc.fb2'
texts='book.mobi book.mobi.txt
book.tcr source.txt'
# path BOOK: the calibre book, or the XML family's for "family/...".
path() {
    case $1 in
    family/*) echo "$family/${1#family/}" ;;
    *) echo "$books/$1" ;;
    esac
}
echo "$metas" | while read -r book name; do
    kxbatch_add "meta.$name" dump --meta "$(path "$book")"
done
echo "$texts" | while read -r book text; do
    kxbatch_add "text.$book" dump --text "$books/$book"
done
kxbatch_run || failed=$((failed + 1))

while read -r book name; do
    if [ "$(kxbatch_status "meta.$name")" != 0 ]; then
        fail "dump --meta $name: $(cat "$tmp/meta.$name.err")"
        continue
    fi
    grep -v '^format:\|^encoding:' "$tmp/meta.$name.out" >"$tmp/meta.kept"
    cmp -s "$tmp/meta.kept" "$books/$name.expected" ||
        fail "meta of $name: $(cat "$tmp/meta.$name.out") against ebook-meta's $(cat "$books/$name.expected")"
done <<EOF
$metas
EOF

while read -r book text; do
    words <"$books/$text" >"$tmp/expected"
    words <"$tmp/text.$book.out" >"$tmp/words"
    cmp -s "$tmp/words" "$tmp/expected" || fail "text of $book differs from calibre's $text"
    pages=$("$KXTOOL" pages "$books/$book" 2>/dev/null </dev/null | sed -n 's/^pages: //p')
    [ "${pages:-0}" -ge 1 ] || fail "pages of $book: ${pages:-none}"
done <<EOF
$texts
EOF

echo "calibre-books: $failed failed"
[ "$failed" -eq 0 ]
