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

# Every case runs in one start of kxtool; the checks follow the run.
. "$(dirname "$0")/lib/kxbatch.sh"
kxbatch_init "$tmp"
cases=0

# expect LANG WORD WANT
expect() {
    cases=$((cases + 1))
    kxbatch_add "word.$cases" hyph "$1" "$2"
    printf '%s|%s|%s\n' "$1" "$2" "$3" >> "$tmp/expected"
}

# refuse STATUS ARGS...: kxtool hyph fails with that status and a message.
refuse() {
    cases=$((cases + 1))
    want=$1
    shift
    kxbatch_add "refuse.$cases" hyph "$@"
    printf '%s|%s\n' "$want" "$*" >> "$tmp/refused"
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
kxbatch_add two hyph en computer paragraph

refuse 2 en
refuse 1 xx hyphenation
# A code that is not letters with an optional region names no member, even
# where the path it would make leads to one.
refuse 1 xx/../en hyphenation
refuse 1 ../kestrix/hyphenationPatterns.zip:en hyphenation
refuse 1 "" hyphenation

kxbatch_run || failed=$((failed + 1))
n=0
while IFS='|' read -r lang word want; do
    n=$((n + 1))
    status=$(kxbatch_status "word.$n")
    got=$(cat "$tmp/word.$n.out")
    if [ "$status" != 0 ]; then
        fail "hyph $lang $word: exit status ${status:-none} ($(cat "$tmp/word.$n.err"))"
    elif [ "$got" != "$want" ]; then
        fail "hyph $lang $word: got '$got', want '$want'"
    fi
done < "$tmp/expected"

got=$(cat "$tmp/two.out" "$tmp/two.err")
[ "$got" = "$(printf 'com-put-er\npara-graph')" ] || fail "two words: got '$got'"

while IFS='|' read -r want args; do
    n=$((n + 1))
    status=$(kxbatch_status "refuse.$n")
    if [ "$status" != "$want" ]; then
        fail "hyph $args: exit status ${status:-none}, want $want"
    elif [ -s "$tmp/refuse.$n.out" ] || [ ! -s "$tmp/refuse.$n.err" ]; then
        fail "hyph $args: want only a message on standard error"
    fi
done < "$tmp/refused"

[ $failed -eq 0 ] || exit 1
echo "hyph words: all as expected"
