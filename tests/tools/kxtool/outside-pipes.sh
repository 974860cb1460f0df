#!/bin/sh
# A named pipe standing where a book, a book's picture or a dictionary's
# data file is looked for, as a card's script or a copy from a computer can
# leave one: every command finishes at once, reads nothing from the pipe,
# and treats it as a file that is not there. Each run has a bound of its own,
# so that a wait on a pipe fails here in seconds rather than at the test
# runner's limit.
set -u
: "${KXTOOL:?}" "${QUILLO_ROOT:?}" "${TEST_DATA:?}"
here=$(cd "$(dirname "$0")/../.." && pwd)
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/sanitizer/lsan.supp:print_suppressions=0}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
bound=60

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

# kxtool on a device root of its own, within the bound; its output in
# $tmp/out, its status in $status.
run() {
    timeout "$bound" sh "$here/support/scratch-root.sh" "$KXTOOL" "$@" >"$tmp/out" 2>"$tmp/err" </dev/null
    status=$?
    [ $status -ne 124 ] || fail "kxtool $* waited $bound s"
}

mkfifo "$tmp/a.txt"
for command in detect pages dump; do
    run "$command" "$tmp/a.txt"
    [ $status -ne 124 ] || continue
    grep -q "AddressSanitizer\|runtime error" "$tmp/err" && fail "kxtool $command of a pipe: $(head -3 "$tmp/err")"
done
run detect "$tmp/a.txt"
grep -q "cannot read" "$tmp/err" || fail "detect of a pipe does not say it cannot read it: $(cat "$tmp/err")"

# An HTML book whose picture is a pipe shows the page as it shows it with
# the picture missing: its text, and nothing read from the pipe.
page='<html><body><p>Before the picture.</p><img src="PIC"/><p>After the picture.</p></body></html>'
echo "$page" | sed 's/PIC/pipe.png/' >"$tmp/piped.html"
echo "$page" | sed 's/PIC/none.png/' >"$tmp/missing.html"
mkfifo "$tmp/pipe.png"
for book in piped missing; do
    mkdir -p "$tmp/$book"
    run pages --text --png "$tmp/$book" "$tmp/$book.html"
    [ $status -eq 0 ] || fail "pages of $book.html: status $status: $(tail -3 "$tmp/err")"
    cp "$tmp/out" "$tmp/$book.text"
done
grep -q "After the picture." "$tmp/piped.text" || fail "the text after a piped picture is missing"
cmp -s "$tmp/piped/page-0001.png" "$tmp/missing/page-0001.png" ||
    fail "a page with a piped picture differs from the page with the picture missing"

# A dictionary whose data file is a pipe is not loaded: a look-up answers as
# it answers with no dictionary at all.
mkdir -p "$tmp/ec" "$tmp/none"
cp "$TEST_DATA"/dictionary/ec/hand.ifo "$TEST_DATA"/dictionary/ec/hand.idx "$tmp/ec/"
mkfifo "$tmp/ec/hand.dict"
run dict --data-dir "$tmp/ec" box
piped=$(cat "$tmp/out")
grep -q "bookname: hand test" "$tmp/err" && fail "a dictionary with a piped data file was loaded"
run dict --data-dir "$tmp/none" box
none=$(cat "$tmp/out")
[ "$piped" = "$none" ] || fail "dict with a piped data file: got '$piped', want '$none'"
# The same with a piped compressed index.
mkdir -p "$tmp/typed"
cp "$TEST_DATA"/dictionary/ec/typed.ifo "$TEST_DATA"/dictionary/ec/typed.dict "$tmp/typed/"
mkfifo "$tmp/typed/typed.idx.gz"
run dict --data-dir "$tmp/typed" box
grep -q "bookname: " "$tmp/err" && fail "a dictionary with a piped index was loaded"
[ "$(cat "$tmp/out")" = "$none" ] || fail "dict with a piped index: got '$(cat "$tmp/out")'"

echo "kxtool outside pipes: $failed failed"
[ $failed -eq 0 ]
