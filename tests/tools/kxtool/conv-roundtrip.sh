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

tested=0
while read -r name; do
    # HZ and the Mac tables taken from python3's codecs have no iconv to
    # compare with (their own tests check them); glibc cannot read back its
    # own ISO-2022-CN when a line changes character sets.
    case "$name" in hz | mac-croatian | mac-greek | mac-romanian | iso-2022-cn) continue ;; esac
    # What of the sample the encoding can hold, and that text as UTF-8.
    iconv -c -f UTF-8 -t "$name" "$sample" >"$work/encoded" 2>/dev/null
    iconv -f "$name" -t UTF-8 "$work/encoded" >"$work/expected" 2>/dev/null ||
        { fail "$name: iconv cannot read back its own text"; continue; }
    [ -s "$work/expected" ] || { fail "$name: nothing of the sample encodes"; continue; }
    if ! "$KXTOOL" conv "$name" "$work/encoded" >"$work/file-out"; then
        fail "$name: conv FILE exits non-zero"
    elif ! cmp -s "$work/expected" "$work/file-out"; then
        fail "$name: conv FILE differs from iconv"
    fi
    case "$name" in
    windows-1251 | gbk | gb18030 | utf-16le)
        # Standard input too, for a few: every start-up of the tool costs.
        "$KXTOOL" conv "$name" <"$work/encoded" >"$work/stdin-out" ||
            fail "$name: conv stdin exits $?"
        cmp -s "$work/expected" "$work/stdin-out" || fail "$name: conv stdin differs from iconv"
        ;;
    esac
    tested=$((tested + 1))
done <"$work/list"
[ "$tested" -ge 40 ] || fail "only $tested encodings converted"

# Names in any letter case, aliases and ISO-8859-1 (served as windows-1252).
printf 'caf\351 \200\n' >"$work/latin"
for name in ISO-8859-1 latin1 CP1252 Windows-1252; do
    out=$("$KXTOOL" conv "$name" "$work/latin") || fail "$name exits $?"
    [ "$out" = "café €" ] || fail "$name gives '$out'"
done

echo "conv-roundtrip: $tested encodings, $failures failures"
[ "$failures" -eq 0 ]
