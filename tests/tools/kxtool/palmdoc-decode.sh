#!/bin/sh
# kxtool palmdoc gives, byte for byte, the text txt2pdbdoc -d decodes from
# the PalmDoc fixtures, and fails with one line on a damaged book.
set -u
: "${KXTOOL:?}" "${QUILLO_ROOT:?}" "${TEST_DATA:?}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
for book in sample plain; do
    "$KXTOOL" palmdoc "$TEST_DATA/formats/palmdoc/$book.pdb" >"$tmp/$book.txt" ||
        { echo "FAIL: $book: exit $?" >&2; failed=1; continue; }
    cmp -s "$tmp/$book.txt" "$TEST_DATA/formats/palmdoc/$book.txt" ||
        { echo "FAIL: $book: differs from txt2pdbdoc -d" >&2; failed=1; }
done
head -c 100 "$TEST_DATA/formats/palmdoc/sample.pdb" >"$tmp/cut.pdb"
"$KXTOOL" palmdoc "$tmp/cut.pdb" >/dev/null 2>"$tmp/err"
status=$?
[ "$status" = 1 ] && [ "$(wc -l <"$tmp/err")" = 1 ] ||
    { echo "FAIL: a cut book: exit $status, $(cat "$tmp/err")" >&2; failed=1; }
"$KXTOOL" palmdoc >/dev/null 2>&1
[ $? = 2 ] || { echo "FAIL: no file is no usage error" >&2; failed=1; }
exit $failed
