#!/bin/sh
# kxtool read pages a book with the device's keys, saves the reading state
# in the books database under --state-dir and resumes there, with the
# position history, when the same file is read again.
set -u
: "${KXTOOL:?}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

i=1
while [ $i -le 600 ]; do
    echo "Line $i of a plain book, long enough to fill a few pages of the reader."
    i=$((i + 1))
done > "$tmp/book.txt"
mkdir "$tmp/state"

read_book() { # OUT KEYS [ARGS...]
    out=$1
    keys=$2
    shift 2
    "$KXTOOL" read "$tmp/book.txt" --keys "$keys" --state-dir "$tmp/state" "$@" \
        > "$tmp/$out" 2> "$tmp/err"
}

# Positions as "P:W:C" and page numbers, one line a key after the opening.
position() { sed -n "$2p" "$tmp/$1" | sed 's/^key [^:]*: //' | cut -d' ' -f1; }
page() { sed -n "$2p" "$tmp/$1" | sed 's/^key [^:]*: //' | cut -d' ' -f3; }

if ! read_book first 14,13,13; then
    fail "first reading: exit status $? ($(cat "$tmp/err"))"
fi
[ "$(wc -l < "$tmp/first")" -eq 4 ] || fail "first reading: $(wc -l < "$tmp/first") lines"
[ "$(position first 1)" = "0:0:0" ] || fail "opening at $(position first 1)"
# Backward on the first page stays there; forward counts the pages.
[ "$(page first 2)" = 1 ] || fail "page back from page 1 gave page $(page first 2)"
[ "$(page first 3)" = 2 ] || fail "one page forward gave page $(page first 3)"
[ "$(page first 4)" = 3 ] || fail "two pages forward gave page $(page first 4)"
[ "$(position first 4)" != "$(position first 3)" ] || fail "the page did not turn"

# The counted page starts are kept as the book's PageRef rows, one a page.
pages_counted=$(sed -n 1p "$tmp/first" | cut -d' ' -f5)
rows=$(sqlite3 "$tmp/state/books.db" "SELECT count(*) FROM PageRef")
[ "$rows" = "$pages_counted" ] || fail "$rows page rows for $pages_counted pages"

# The second reading opens where the first left, takes the page starts
# from the database instead of counting again, and the history jump to the
# start can be undone.
left=$(position first 4)
if ! read_book second home,undo,redo; then
    fail "second reading: exit status $? ($(cat "$tmp/err"))"
fi
[ "$(position second 1)" = "$left" ] || fail "resumed at $(position second 1), left at $left"
grep -q modifyBookpages "$tmp/err" && fail "the second reading counted the pages again"
[ "$(position second 2)" = "0:0:0" ] || fail "home went to $(position second 2)"
[ "$(position second 3)" = "$left" ] || fail "undo went to $(position second 3)"
[ "$(position second 4)" = "0:0:0" ] || fail "redo went to $(position second 4)"

# Every page shown is written as a picture.
if ! read_book pictures 13 --png "$tmp/png"; then
    fail "pictures: exit status $? ($(cat "$tmp/err"))"
fi
[ "$(ls "$tmp/png" | wc -l)" -eq 2 ] || fail "$(ls "$tmp/png" | wc -l) pictures for two pages"
for f in "$tmp"/png/*.png; do
    [ "$(od -An -tx1 -N4 "$f" | tr -d ' ')" = "89504e47" ] || fail "$f is not a PNG"
done

# Errors: an unknown key, a missing book.
read_book unknown 13,jump && fail "an unknown key was accepted"
"$KXTOOL" read "$tmp/missing.txt" --state-dir "$tmp/state" > /dev/null 2>&1 &&
    fail "a missing book was opened"

exit $failed
