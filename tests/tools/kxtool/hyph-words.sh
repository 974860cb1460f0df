#!/bin/sh
# kxtool hyph on the words a line builder meets besides plain ones: the
# last word of a paragraph with its full stop, apostrophes, digits, words
# already hyphenated (their own "-" stays, so "well--known" breaks after
# it) and languages that have no patterns or are no language code at all.
set -u
: "${KXTOOL:?}" "${QUILLO_ROOT:?}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

# expect LANG WORD WANT
expect() {
    got=$("$KXTOOL" hyph "$1" "$2" 2> "$tmp/err")
    status=$?
    if [ $status -ne 0 ]; then
        fail "hyph $1 $2: exit status $status ($(cat "$tmp/err"))"
    elif [ "$got" != "$3" ]; then
        fail "hyph $1 $2: got '$got', want '$3'"
    fi
}

# refuse STATUS ARGS...: kxtool hyph fails with that status and a message.
refuse() {
    want=$1
    shift
    "$KXTOOL" hyph "$@" > "$tmp/out" 2> "$tmp/err"
    status=$?
    if [ $status -ne "$want" ]; then
        fail "hyph $*: exit status $status, want $want"
    elif [ -s "$tmp/out" ] || [ ! -s "$tmp/err" ]; then
        fail "hyph $*: want only a message on standard error"
    fi
}

while IFS='|' read -r lang word want; do
    [ -n "$lang" ] && expect "$lang" "$word" "$want"
done <<'WORDS'
en|hyphenation|hy-phen-ation
en|Hyphenation|Hy-phen-ation
en|paragraph.|para-graph.
en|hyphenation,|hy-phen-ation,
en|computer's|com-put-er's
en|o'clock|o'-clock
en|don't|don't
en|hyphenation2|hy-phen-ation2
en|2hyphenation|2hy-phen-ation
en|hyph3nation|hyph3na-tion
en|MP3player|MP3play-er
en|well-known|well--known
en|x-ray|x-ray
en|cat|cat
fr|aujourd'hui|au-jour-d'hui
fr|l'électricité|l'élec-tri-ci-té
fr|bibliothèque.|bi-blio-thèque.
de|Silbentrennung.|Sil-ben-tren-nung.
ru|электричество.|элек-три-че-ство.
ru|Москва-река|Москва--ре-ка
WORDS

# Several words: one line each, in order.
got=$("$KXTOOL" hyph en computer paragraph 2>&1)
[ "$got" = "$(printf 'com-put-er\npara-graph')" ] || fail "two words: got '$got'"

refuse 2 en
refuse 1 xx hyphenation
# A code that is not letters with an optional region names no member, even
# where the path it would make leads to one.
refuse 1 xx/../en hyphenation
refuse 1 ../kestrix/hyphenationPatterns.zip:en hyphenation
refuse 1 "" hyphenation

[ $failed -eq 0 ] || exit 1
echo "hyph words: all as expected"
