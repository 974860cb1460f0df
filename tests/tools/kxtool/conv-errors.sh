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

# A root whose encoding description is damaged (cut inside its first
# tag, or no XML at all) lists nothing: a message and status 1, never an
# empty list that looks like an answer.
: "${QUILLO_ROOT:?}"
for damage in cut garbage; do
    root="$work/root-$damage"
    mkdir -p "$root/qte/share/kestrix/encodings"
    for entry in "$QUILLO_ROOT"/*; do
        [ "${entry##*/}" = qte ] || ln -s "$entry" "$root/"
    done
    for entry in "$QUILLO_ROOT"/qte/*; do
        [ "${entry##*/}" = share ] || ln -s "$entry" "$root/qte/"
    done
    for entry in "$QUILLO_ROOT"/qte/share/kestrix/*; do
        [ "${entry##*/}" = encodings ] || ln -s "$entry" "$root/qte/share/kestrix/"
    done
    for entry in "$QUILLO_ROOT"/qte/share/kestrix/encodings/*; do
        [ "${entry##*/}" = Encodings.xml ] || ln -s "$entry" "$root/qte/share/kestrix/encodings/"
    done
    if [ "$damage" = cut ]; then
        head -c 330 "$QUILLO_ROOT/qte/share/kestrix/encodings/Encodings.xml" \
            >"$root/qte/share/kestrix/encodings/Encodings.xml"
    else
        printf '\037\213 not a description\n' >"$root/qte/share/kestrix/encodings/Encodings.xml"
    fi
    QUILLO_ROOT="$root" "$KXTOOL" conv --list >"$work/list.out" 2>"$work/list.err"
    status=$?
    [ "$status" = 1 ] || fail "a $damage description lists with status $status"
    grep -q 'Encodings.xml' "$work/list.err" || fail "a $damage description gives no message"
    [ ! -s "$work/list.out" ] || fail "a $damage description lists $(head -n 1 "$work/list.out")"
done
QUILLO_ROOT="$QUILLO_ROOT" "$KXTOOL" conv --list >"$work/list.out" 2>"$work/list.err" ||
    fail "the staged description does not list"
grep -qx 'utf-8' "$work/list.out" || fail "the staged description does not list utf-8"

echo "conv-errors: $failures failures"
[ "$failures" -eq 0 ]
