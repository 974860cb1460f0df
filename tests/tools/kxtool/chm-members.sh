#!/bin/sh
# kxtool ls of the CHM fixture lists every page it was compiled from, and
# kxtool cat of each member gives exactly that page's bytes; a member that
# is not there fails with one line on standard error.
set -u
: "${KXTOOL:?}" "${TEST_DATA:?}"
book="$TEST_DATA/formats/chm/harbour.chm"
src="$TEST_DATA/formats/chm/src"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

if ! "$KXTOOL" ls "$book" > "$tmp/list" 2> "$tmp/err"; then
    echo "FAIL: ls: $(cat "$tmp/err")" >&2
    exit 1
fi
for page in index.htm toc.hhc chapters/chapter1.htm chapters/chapter6.htm images/dot.gif; do
    if ! grep -qx "/$page" "$tmp/list"; then
        echo "FAIL: ls does not list /$page" >&2
        failed=$((failed + 1))
    fi
    if ! "$KXTOOL" cat "$book:/$page" > "$tmp/got" 2> "$tmp/err" || ! cmp -s "$tmp/got" "$src/$page"; then
        echo "FAIL: cat /$page differs ($(cat "$tmp/err"))" >&2
        failed=$((failed + 1))
    fi
done
if "$KXTOOL" cat "$book:/missing.htm" > /dev/null 2> "$tmp/err" || [ "$(wc -l < "$tmp/err")" -ne 1 ]; then
    echo "FAIL: a missing member does not fail with one line" >&2
    failed=$((failed + 1))
fi
[ "$failed" -eq 0 ]
