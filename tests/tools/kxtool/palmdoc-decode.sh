#!/bin/sh
# kxtool palmdoc gives, byte for byte, the text txt2pdbdoc -d decodes from
# the PalmDoc fixtures (the generator checks that of the books it writes
# itself; accents.txt is kept in UTF-8, the book in cp1252), and fails with
# one line on a damaged book.
set -u
: "${KXTOOL:?}" "${QUILLO_ROOT:?}" "${TEST_DATA:?}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
# Every run in one start of kxtool; the checks follow it.
. "$(dirname "$0")/lib/kxbatch.sh"
kxbatch_init "$tmp"
head -c 100 "$TEST_DATA/formats/palmdoc/sample.pdb" >"$tmp/cut.pdb"
books="sample plain river accents large"
for book in $books; do
    kxbatch_add "$book" palmdoc "$TEST_DATA/formats/palmdoc/$book.pdb"
done
kxbatch_add cut palmdoc "$tmp/cut.pdb"
kxbatch_add none palmdoc
kxbatch_run || failed=1

for book in $books; do
    status=$(kxbatch_status "$book")
    [ "$status" = 0 ] || { echo "FAIL: $book: exit ${status:-none}" >&2; failed=1; continue; }
    iconv -f utf-8 -t cp1252 "$TEST_DATA/formats/palmdoc/$book.txt" >"$tmp/$book.expected"
    cmp -s "$tmp/$book.out" "$tmp/$book.expected" ||
        { echo "FAIL: $book: differs from txt2pdbdoc -d" >&2; failed=1; }
done
status=$(kxbatch_status cut)
[ "$status" = 1 ] && [ "$(wc -l <"$tmp/cut.err")" = 1 ] ||
    { echo "FAIL: a cut book: exit $status, $(cat "$tmp/cut.err")" >&2; failed=1; }
[ "$(kxbatch_status none)" = 2 ] || { echo "FAIL: no file is no usage error" >&2; failed=1; }
exit $failed
