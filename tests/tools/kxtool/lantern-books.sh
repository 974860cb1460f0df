#!/bin/sh
# "Salt and Lanterns" as tests/data/formats/lanterns/generate.py writes it
# (Mobipocket, also compressed with Huffman codes and a dictionary, TCR,
# ePub and FictionBook 2) and the XML family's books, read
# as a reader would: kxtool dump --meta gives the title, authors, language
# and series the generators wrote, dump --text the source's words; pages
# lays each lantern book out. A Mobipocket book's header and EXTH block
# name its title and authors before its HTML head does (head.mobi); the
# head names only what they leave out (head-noauthor.mobi: the author). A
# NUL byte in a header's title is kept with all that follows it.
set -u
: "${KXTOOL:?}" "${QUILLO_ROOT:?}" "${TEST_DATA:?}"
here=$(cd "$(dirname "$0")/../.." && pwd)
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/sanitizer/lsan.supp:print_suppressions=0}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
books="$TEST_DATA/formats/lanterns"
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
# BOOK and the file of its expected description; a TCR book has none but
# the language of its text.
printf 'language: en\n' >"$tmp/tcr.expected"
metas="book.mobi $books/book.mobi.expected
huff.mobi $books/huff.mobi.expected
head.mobi $books/head.mobi.expected
head-noauthor.mobi $books/head-noauthor.mobi.expected
nul-title.mobi $books/nul-title.mobi.expected
book.tcr $tmp/tcr.expected
book.epub $books/book.epub.expected
book.fb2 $books/book.fb2.expected
family/book.epub $family/meta.txt
family/book.fb2 $family/meta.txt
family/pandoc.epub $family/pandoc-meta.txt
family/pandoc.fb2 $family/pandoc-meta.txt"
texts='book.mobi huff.mobi book.tcr book.epub book.fb2'
# path BOOK: the lantern book, or the XML family's for "family/...".
path() {
    case $1 in
    family/*) echo "$family/${1#family/}" ;;
    *) echo "$books/$1" ;;
    esac
}
name() { echo "$1" | tr / -; }
echo "$metas" | while read -r book expected; do
    kxbatch_add "meta.$(name "$book")" dump --meta "$(path "$book")"
done
for book in $texts; do
    kxbatch_add "text.$book" dump --text "$books/$book"
done
kxbatch_run || failed=$((failed + 1))

while read -r book expected; do
    name=$(name "$book")
    if [ "$(kxbatch_status "meta.$name")" != 0 ]; then
        fail "dump --meta $book: $(cat "$tmp/meta.$name.err")"
        continue
    fi
    # The TCR book's title is its file name: only the language is its own.
    case $book in
    *.tcr) grep '^language:' "$tmp/meta.$name.out" >"$tmp/meta.kept" ;;
    *) grep -a -v '^format:\|^encoding:' "$tmp/meta.$name.out" >"$tmp/meta.kept" ;;
    esac
    cmp -s "$tmp/meta.kept" "$expected" ||
        fail "meta of $book: $(cat "$tmp/meta.$name.out") against $(cat "$expected")"
done <<EOF
$metas
EOF

# A description that cannot be written is no success.
"$KXTOOL" dump --meta "$books/book.mobi" >/dev/full 2>"$tmp/full.err" </dev/null
status=$?
[ "$status" -eq 1 ] && grep -q 'cannot write the description' "$tmp/full.err" ||
    fail "dump --meta onto a full disk: status $status, $(cat "$tmp/full.err")"

words <"$books/book.txt" >"$tmp/expected"
for book in $texts; do
    words <"$tmp/text.$book.out" >"$tmp/words"
    cmp -s "$tmp/words" "$tmp/expected" || fail "text of $book differs from book.txt"
    pages=$("$KXTOOL" pages "$books/$book" 2>/dev/null </dev/null | sed -n 's/^pages: //p')
    [ "${pages:-0}" -ge 1 ] || fail "pages of $book: ${pages:-none}"
done

echo "lantern-books: $failed failed"
[ "$failed" -eq 0 ]
