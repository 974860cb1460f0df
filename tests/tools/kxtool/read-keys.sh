#!/bin/sh
# kxtool read hands device key codes to the reading application as the
# reading window does: the contents key and a row of its list, the search
# keys with the text of --search, the page-number key clamped to the book.
set -u
: "${KXTOOL:?}" "${TEST_DATA:?}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

# A FictionBook of three chapters (the contents), the word "needle" once in
# each.
{
    echo '<?xml version="1.0" encoding="utf-8"?>'
    echo '<FictionBook xmlns="http://www.gribuser.ru/xml/fictionbook/2.0">'
    echo '<description><title-info><book-title>Keys</book-title><lang>en</lang></title-info></description><body>'
    for c in 1 2 3; do
        echo "<section><title><p>Chapter $c</p></title>"
        p=1
        while [ $p -le 60 ]; do
            if [ $p -eq 30 ]; then
                echo "<p>Paragraph $p of chapter $c hides a Needle in the hay.</p>"
            else
                echo "<p>Paragraph $p of chapter $c goes on and on about the hay.</p>"
            fi
            p=$((p + 1))
        done
        echo "</section>"
    done
    echo '</body></FictionBook>'
} > "$tmp/keys.fb2"
mkdir "$tmp/state"

read_book() { # OUT KEYS [ARGS...]
    out=$1
    keys=$2
    shift 2
    "$KXTOOL" read "$tmp/keys.fb2" --keys "$keys" --state-dir "$tmp/state" "$@" \
        > "$tmp/$out" 2> "$tmp/err"
}
paragraph() { sed -n "$2p" "$tmp/$1" | sed 's/^key [^:]*: //' | cut -d: -f1; }
page() { sed -n "$2p" "$tmp/$1" | sed 's/^key [^:]*: //' | cut -d' ' -f3; }
pages() { sed -n "$2p" "$tmp/$1" | sed 's/^key [^:]*: //' | cut -d' ' -f5; }

# Contents, then the third row: the third chapter's start.
read_book contents 7,4 || fail "contents: exit status $? ($(cat "$tmp/err"))"
[ "$(paragraph contents 2)" = "$(paragraph contents 1)" ] ||
    fail "the contents key moved the book to $(paragraph contents 2)"
[ "$(paragraph contents 3)" -gt 120 ] || fail "row 3 went to paragraph $(paragraph contents 3)"

# A CHM book of three topics (tests/data/formats/chm/topics.chm): its
# pages run through every topic, the page keys turn past the first, and a
# row of its contents goes to the page its topic starts on.
rm -rf "$tmp/state" && mkdir "$tmp/state"
"$KXTOOL" read "$TEST_DATA/formats/chm/topics.chm" --keys 13,13,13,7,4,7,2 \
    --state-dir "$tmp/state" > "$tmp/chm" 2> "$tmp/err" || fail "chm: exit status $? ($(cat "$tmp/err"))"
got=$(sed 's/^key [^:]*: //' "$tmp/chm" | cut -d' ' -f3,5 | tr '\n' ,)
[ "$got" = "1 6,2 6,3 6,4 6,4 6,5 6,5 6,1 6," ] || fail "chm: pages $got"

# Search from the start, then the hits after and before.
rm -rf "$tmp/state" && mkdir "$tmp/state"
read_book search 8,16,16,15 --search nEEDLE || fail "search: exit status $? ($(cat "$tmp/err"))"
first=$(paragraph search 2)
second=$(paragraph search 3)
third=$(paragraph search 4)
[ "$first" -gt 0 ] && [ "$first" -lt "$second" ] && [ "$second" -lt "$third" ] ||
    fail "hits at $first, $second, $third"
[ "$(paragraph search 5)" = "$second" ] || fail "the previous hit was $(paragraph search 5)"

# Page numbers: in range, past the end, not a number.
rm -rf "$tmp/state" && mkdir "$tmp/state"
read_book goto3 9 --search 3 || fail "page 3: exit status $?"
[ "$(page goto3 2)" = 3 ] || fail "page 3 showed page $(page goto3 2)"
read_book goto99 9 --search 99 || fail "page 99: exit status $?"
[ "$(page goto99 2)" = "$(pages goto99 2)" ] || fail "page 99 showed page $(page goto99 2)"
read_book gotoX 9 --search x || fail "page x: exit status $?"
[ "$(page gotoX 2)" = 1 ] || fail "page x showed page $(page gotoX 2)"

# A key code the device does not have.
read_book bad 17 && fail "key 17 was accepted"

exit $failed
