#!/bin/sh
# kxtool ls of the CHM fixture lists every page it was compiled from, and
# kxtool cat of each member gives exactly that page's bytes; a member that
# is not there fails with one line on standard error. A book whose name
# holds ".chm" before its end (book.chmcmd.chm, in a folder old.chm) opens
# the same way. The pages of climb.chm that only links climbing past the
# book's top folder reach are read: kxtool dump --text gives each page's
# title and words (climb.txt, written by make-climb.sh with the pages).
set -u
: "${KXTOOL:?}" "${TEST_DATA:?}"
book="$TEST_DATA/formats/chm/harbour.chm"
src="$TEST_DATA/formats/chm/src"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

# The listing and every member are read in one start of kxtool.
. "$(dirname "$0")/lib/kxbatch.sh"
kxbatch_init "$tmp"
pages="index.htm toc.hhc chapters/chapter1.htm chapters/chapter6.htm images/dot.gif"
kxbatch_add list ls "$book"
n=0
for page in $pages; do
    n=$((n + 1))
    kxbatch_add "page.$n" cat "$book:/$page"
done
kxbatch_add missing cat "$book:/missing.htm"
mkdir "$tmp/old.chm"
named="$tmp/old.chm/book.chmcmd.chm"
cp "$book" "$named"
kxbatch_add named.list ls "$named"
kxbatch_add named.page cat "$named:/index.htm"
kxbatch_add climb dump --text "$TEST_DATA/formats/chm/climb.chm"
kxbatch_run || failed=$((failed + 1))

if [ "$(kxbatch_status list)" != 0 ]; then
    echo "FAIL: ls: $(cat "$tmp/list.err")" >&2
    exit 1
fi
n=0
for page in $pages; do
    n=$((n + 1))
    if ! grep -qx "/$page" "$tmp/list.out"; then
        echo "FAIL: ls does not list /$page" >&2
        failed=$((failed + 1))
    fi
    if [ "$(kxbatch_status "page.$n")" != 0 ] || ! cmp -s "$tmp/page.$n.out" "$src/$page"; then
        echo "FAIL: cat /$page differs ($(cat "$tmp/page.$n.err"))" >&2
        failed=$((failed + 1))
    fi
done
if [ "$(kxbatch_status missing)" = 0 ] || [ "$(wc -l < "$tmp/missing.err")" -ne 1 ]; then
    echo "FAIL: a missing member does not fail with one line" >&2
    failed=$((failed + 1))
fi
if [ "$(kxbatch_status named.list)" != 0 ] || ! grep -qx "/index.htm" "$tmp/named.list.out"; then
    echo "FAIL: ls of $named: $(cat "$tmp/named.list.err")" >&2
    failed=$((failed + 1))
fi
if [ "$(kxbatch_status named.page)" != 0 ] || ! cmp -s "$tmp/named.page.out" "$src/index.htm"; then
    echo "FAIL: cat of $named:/index.htm: $(cat "$tmp/named.page.err")" >&2
    failed=$((failed + 1))
fi
if [ "$(kxbatch_status climb)" != 0 ]; then
    echo "FAIL: dump --text climb.chm: $(cat "$tmp/climb.err")" >&2
    failed=$((failed + 1))
fi
while IFS= read -r line; do
    grep -qxF "$line" "$tmp/climb.out" || {
        echo "FAIL: climb.chm: no line \"$line\" (a page left unread)" >&2
        failed=$((failed + 1))
    }
done <"$TEST_DATA/formats/chm/climb.txt"
[ "$failed" -eq 0 ]
