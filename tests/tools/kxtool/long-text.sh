#!/bin/sh
# A long book is read whole, and one beyond the engine's bound is never cut
# silently: 10 MB of windows-1251 text (19 MB of UTF-8) is dumped word for
# word as iconv converts it, with nothing on standard error; 36 MB of text
# (beyond the 24 MiB the engine holds) is dumped up to the bound, status 0,
# with a line on standard error that says the rest is left out.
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

yes 'The same line of a very long book, told again and again to its end.' |
    head -c 36000000 >"$tmp/long.txt"
"$KXTOOL" dump --text "$tmp/long.txt" >"$tmp/long.out" 2>"$tmp/long.err" ||
    fail "the 36 MB text fails"
grep -q "long.txt: the text is longer than the 24 MiB the engine holds; its rest is left out" \
    "$tmp/long.err" || fail "the cut is silent: $(cat "$tmp/long.err")"
kept=$(wc -c <"$tmp/long.out")
[ "$kept" -gt 15000000 ] && [ "$kept" -lt 36000000 ] || fail "the cut text holds $kept bytes"

echo "long-text: $failed failures"
[ "$failed" -eq 0 ]
