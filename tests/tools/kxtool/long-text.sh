#!/bin/sh
# A long book is read whole, and one beyond the engine's bound is never cut
# silently: 10 MB of windows-1251 text (19 MB of UTF-8) and 25.0 MB of
# English lines (which lost their last 0.93 MB to a bound of 24 MiB that
# counted the engine's bytes) are dumped word for word, with nothing on
# standard error; 60 MB of text (beyond the 40 MiB of model the engine
# holds for a book) is dumped up to the bound, status 0, with a line on
# standard error that names it and says the rest is left out.
set -u
: "${KXTOOL:?}" "${QUILLO_ROOT:?}"
here=$(cd "$(dirname "$0")/../../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

"$here/bench/plaintext/make-text" 10485760 cp1251 >"$tmp/ru.txt"
"$KXTOOL" dump --text "$tmp/ru.txt" 2>"$tmp/ru.err" | tr -s ' \n' '\n\n' >"$tmp/kx" ||
    fail "the 10 MB text fails"
iconv -f CP1251 -t UTF-8 "$tmp/ru.txt" | tr -s ' \n' '\n\n' >"$tmp/ic"
cmp -s "$tmp/kx" "$tmp/ic" ||
    fail "the 10 MB text is not whole: $(wc -c <"$tmp/kx") bytes of $(wc -c <"$tmp/ic")"
[ ! -s "$tmp/ru.err" ] || fail "the 10 MB text: $(cat "$tmp/ru.err")"

yes 'The keeper of the light wrote in the ledger at dusk, and the sea was calm.' |
    head -n 328948 >"$tmp/whole.txt"
"$KXTOOL" dump --text "$tmp/whole.txt" 2>"$tmp/whole.err" | tr -s ' \n' '\n\n' >"$tmp/kx" ||
    fail "the 25.0 MB text fails"
tr -s ' \n' '\n\n' <"$tmp/whole.txt" >"$tmp/words"
cmp -s "$tmp/kx" "$tmp/words" ||
    fail "the 25.0 MB text is not whole: $(wc -c <"$tmp/kx") bytes of $(wc -c <"$tmp/words")"
[ ! -s "$tmp/whole.err" ] || fail "the 25.0 MB text: $(cat "$tmp/whole.err")"

yes 'The same line of a very long book, told again and again to its end.' |
    head -c 60000000 >"$tmp/long.txt"
"$KXTOOL" dump --text "$tmp/long.txt" >"$tmp/long.out" 2>"$tmp/long.err" ||
    fail "the 60 MB text fails"
grep -q "long.txt: the book is longer than the 40 MiB of model the engine holds for a book; its rest is left out" \
    "$tmp/long.err" || fail "the cut is silent: $(cat "$tmp/long.err")"
kept=$(wc -c <"$tmp/long.out")
[ "$kept" -gt 30000000 ] && [ "$kept" -lt 45000000 ] || fail "the cut text holds $kept bytes"

echo "long-text: $failed failures"
[ "$failed" -eq 0 ]
