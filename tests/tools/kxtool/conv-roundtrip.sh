#!/bin/sh
# kxtool conv: text that iconv writes in each offered encoding comes back
# as the same UTF-8, with the 2048-byte chunks cutting characters.
set -u
: "${KXTOOL:?}" "${TEST_DATA:?}"
sample="$TEST_DATA/encoding/sample.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$KXTOOL" conv --list >"$work/list" || fail "conv --list exits $?"
count=$(wc -l <"$work/list")
[ "$count" -ge 40 ] || fail "conv --list offers only $count encodings"
for name in utf-8 us-ascii windows-1251 windows-1252 koi8-r koi8-u cp866 iso-8859-5 \
    windows-1250 windows-1258 gbk gb18030 big5 euc-jp shift_jis euc-kr; do
    grep -qx "$name" "$work/list" || fail "conv --list lacks $name"
done

# Every FILE conversion runs in one start of kxtool, after the loop below
# has made all the files and their references.
. "$(dirname "$0")/lib/kxbatch.sh"
kxbatch_init "$work"
tested=0
: >"$work/names"
while read -r name; do
    # HZ and the Mac tables taken from python3's codecs have no iconv to
    # compare with (their own tests check them); glibc cannot read back its
    # own ISO-2022-CN when a line changes character sets.
    case "$name" in hz | mac-croatian | mac-greek | mac-romanian | iso-2022-cn) continue ;; esac
    # What of the sample the encoding can hold, and that text as UTF-8.
    n=$((tested + 1))
    iconv -c -f UTF-8 -t "$name" "$sample" >"$work/encoded.$n" 2>/dev/null
    iconv -f "$name" -t UTF-8 "$work/encoded.$n" >"$work/expected.$n" 2>/dev/null ||
        { fail "$name: iconv cannot read back its own text"; continue; }
    [ -s "$work/expected.$n" ] || { fail "$name: nothing of the sample encodes"; continue; }
    kxbatch_add "file.$n" conv "$name" "$work/encoded.$n"
    echo "$name" >>"$work/names"
    case "$name" in
    windows-1251 | gbk | gb18030 | utf-16le)
        # Standard input too, for a few: every start-up of the tool costs.
        "$KXTOOL" conv "$name" <"$work/encoded.$n" >"$work/stdin-out" ||
            fail "$name: conv stdin exits $?"
        cmp -s "$work/expected.$n" "$work/stdin-out" || fail "$name: conv stdin differs from iconv"
        ;;
    esac
    tested=$n
done <"$work/list"
# Names in any letter case, aliases and ISO-8859-1 (served as windows-1252).
printf 'caf\351 \200\n' >"$work/latin"
aliases="ISO-8859-1 latin1 CP1252 Windows-1252"
for name in $aliases; do
    kxbatch_add "alias.$name" conv "$name" "$work/latin"
done
kxbatch_run || failures=$((failures + 1))
n=0
while read -r name; do
    n=$((n + 1))
    why=$(kxbatch_differs "file.$n" "$work/expected.$n")
    [ -z "$why" ] || fail "$name: conv FILE against iconv: $why"
done <"$work/names"
[ "$tested" -ge 40 ] || fail "only $tested encodings converted"

for name in $aliases; do
    status=$(kxbatch_status "alias.$name")
    [ "$status" = 0 ] || fail "$name exits ${status:-none}"
    out=$(cat "$work/alias.$name.out")
    [ "$out" = "café €" ] || fail "$name gives '$out'"
done

echo "conv-roundtrip: $tested encodings, $failures failures"
[ "$failures" -eq 0 ]
