#!/bin/sh
# kxtool conv: invalid bytes become U+FFFD and the text goes on; an
# unfinished last character becomes U+FFFD; bad arguments fail cleanly.
set -u
: "${KXTOOL:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
rep=$(printf '\357\277\275')

# name, bytes (printf format), expected UTF-8 (printf format)
check() {
    printf "$2" >"$work/in"
    printf "$3" >"$work/expected"
    "$KXTOOL" conv "$1" "$work/in" >"$work/out" || { fail "$1 '$2' exits $?"; return; }
    cmp -s "$work/expected" "$work/out" ||
        fail "$1 '$2' gives $(od -An -tx1 "$work/out" | tr -d '\n')"
}
check gbk 'a\377b\260\241c' "a${rep}b\345\225\212c"
check gbk '\377\377' "${rep}${rep}"
check gbk 'ab\260' "ab${rep}"
check big5 'x\377y' "x${rep}y"
check shift_jis 'x\377y' "x${rep}y"
check windows-1251 'a\230b\300' "a${rep}b\320\220"
check windows-1258 'a\342\354' "a\341\272\245"

# An invalid byte right at a chunk boundary (byte 2048 and 2049).
head -c 2047 /dev/zero | tr '\0' 'a' >"$work/long"
printf '\377\260\241z' >>"$work/long"
"$KXTOOL" conv gbk "$work/long" | tail -c 8 | od -An -tx1 | tr -d ' \n' >"$work/tail"
[ "$(cat "$work/tail")" = "61efbfbde5958a7a" ] || fail "chunk boundary gives $(cat "$work/tail")"

"$KXTOOL" conv no-such-encoding "$work/in" >/dev/null 2>&1
[ $? -eq 1 ] || fail "an unknown encoding does not fail with 1"
"$KXTOOL" conv gbk "$work/missing" >/dev/null 2>&1
[ $? -eq 1 ] || fail "a missing file does not fail with 1"
"$KXTOOL" conv >/dev/null 2>&1
[ $? -eq 2 ] || fail "no arguments is not a usage error"
"$KXTOOL" conv gbk a b >/dev/null 2>&1
[ $? -eq 2 ] || fail "three arguments is not a usage error"

echo "conv-errors: $failures failures"
[ "$failures" -eq 0 ]
