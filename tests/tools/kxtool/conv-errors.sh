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

# Every conversion runs in one start of kxtool; the checks follow the run.
. "$(dirname "$0")/lib/kxbatch.sh"
kxbatch_init "$work"
checks=0

# name, bytes (printf format), expected UTF-8 (printf format)
check() {
    checks=$((checks + 1))
    printf "$2" >"$work/in.$checks"
    printf "$3" >"$work/expected.$checks"
    kxbatch_add "check.$checks" conv "$1" "$work/in.$checks"
    printf '%s %s\n' "$1" "$2" >>"$work/checks"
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
kxbatch_add long conv gbk "$work/long"

kxbatch_add unknown conv no-such-encoding "$work/in.1"
kxbatch_add missing conv gbk "$work/missing"
kxbatch_add none conv
kxbatch_add three conv gbk a b
kxbatch_run || failures=$((failures + 1))

n=0
while read -r name bytes; do
    n=$((n + 1))
    why=$(kxbatch_differs "check.$n" "$work/expected.$n")
    [ -z "$why" ] || fail "$name '$bytes': $why: $(od -An -tx1 "$work/check.$n.out" | tr -d '\n')"
done <"$work/checks"

tail -c 8 "$work/long.out" | od -An -tx1 | tr -d ' \n' >"$work/tail"
[ "$(cat "$work/tail")" = "61efbfbde5958a7a" ] || fail "chunk boundary gives $(cat "$work/tail")"

[ "$(kxbatch_status unknown)" = 1 ] || fail "an unknown encoding does not fail with 1"
[ "$(kxbatch_status missing)" = 1 ] || fail "a missing file does not fail with 1"
[ "$(kxbatch_status none)" = 2 ] || fail "no arguments is not a usage error"
[ "$(kxbatch_status three)" = 2 ] || fail "three arguments is not a usage error"

echo "conv-errors: $failures failures"
[ "$failures" -eq 0 ]
