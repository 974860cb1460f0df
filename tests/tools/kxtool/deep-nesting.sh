#!/bin/sh
# Books whose elements nest far deeper than any real book's
# (tests/data/nesting/generate.py): 30,000 nested b, i, em, strong, sup and
# span around one word of an ePub, 30,000 spans of a style of their own,
# 30,000 b never closed, 3,000,000 nested
# div, 30,000 nested emphasis, strong and style of a FictionBook, 30,000
# nested sections. kxtool pages --text lays each one out within a reader's
# processor time and memory, whatever the element: a reader keeps a bounded
# depth of what it nests, so that its work grows with the book's size and
# its memory stops growing past that depth. The words inside the deep ones
# read as written; a shallow book of the same elements reads as it always
# did.
set -u
: "${TEST_DATA:?}"
# KXTOOL and QUILLO_ROOT checked, the sanitizer's suppressions, $tmp, and
# kxtimed_sanitized.
. "$(dirname "$0")/lib/kxtimed.sh"
# Freed memory is reused at once, as in the program users run.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0:thread_local_quarantine_size_kb=0"
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

/usr/bin/python3 "$TEST_DATA/nesting/generate.py" "$tmp" 30000 || exit 1

# A reader's budget on the device: 10 s of processor time and 150 MB a
# book. Each of these takes a twentieth of a second released; nested as
# they were read before, 30,000 levels took 28 s and 3,000,000 div 496 MB.
# The sanitized build runs several times slower and keeps shadow memory
# beside every byte.
seconds=10
megabytes=150
if kxtimed_sanitized; then
    seconds=60
    megabytes=600
fi

# pages NAME: lays out the book, its texts in $tmp/NAME.out.
pages() {
    /usr/bin/time -f '%U %S %M' -o "$tmp/$1.time" timeout $((seconds * 3)) "$KXTOOL" pages --text \
        "$tmp/$1" >"$tmp/$1.out" 2>"$tmp/$1.err"
    status=$?
    [ "$status" -eq 0 ] || fail "$1: exit status $status ($(tail -n 3 "$tmp/$1.err"))"
    set -- "$1" $(tail -n 1 "$tmp/$1.time")
    took=$(echo "$2 $3" | awk '{ printf "%.2f", $1 + $2 }')
    peak=$(($4 / 1024))
    awk -v t="$took" -v s="$seconds" 'BEGIN { exit !(t <= s) }' ||
        fail "$1: $took s of processor time (limit $seconds s)"
    [ "$peak" -lt "$megabytes" ] || fail "$1: $peak MB at its peak (limit $megabytes MB)"
    echo "$1: $took s, $peak MB, $(sed -n 's/^pages: //p' "$tmp/$1.out") pages"
}

# text NAME: the book's words, its pages' lines joined with the layout's
# own breaks left out.
text() {
    grep -v -e '^pages: ' -e '^--- page ' "$tmp/$1.out" | tr -s ' \n' '  ' | sed 's/ *$//'
}

for book in b.epub i.epub em.epub strong.epub sup.epub span.epub styled.epub emphasis.fb2 \
    strong.fb2 style.fb2; do
    pages "$book"
    [ "$(text "$book")" = "Before Deep. After. Next." ] ||
        fail "$book: the text reads '$(text "$book" | cut -c 1-200)'"
done
# Never closed, the elements end with the document, which is read up to
# its error.
pages open-b.epub
[ "$(text open-b.epub)" = "Before" ] || fail "open-b.epub: the text reads '$(text open-b.epub)'"
# Past the depth a reader keeps, a document is read up to there: the word
# at the bottom of 3,000,000 blocks is not reached.
pages div.epub
pages section.fb2
[ "$(grep -c '^T$' "$tmp/section.fb2.out")" -eq 30000 ] ||
    fail "section.fb2: $(grep -c '^T$' "$tmp/section.fb2.out") of 30,000 titles"
grep -q '^Deep\.$' "$tmp/section.fb2.out" || fail "section.fb2: the innermost text is lost"

pages shallow.epub
[ "$(text shallow.epub)" = "One bold and italic with strong2 words end here. In a span. Last." ] ||
    fail "shallow.epub: the text reads '$(text shallow.epub)'"
pages shallow.fb2
[ "$(text shallow.fb2)" = "Title One em strong 2 back here. Inner Inner text." ] ||
    fail "shallow.fb2: the text reads '$(text shallow.fb2)'"

[ "$failed" -eq 0 ] || exit 1
echo "all deep books laid out within $seconds s and $megabytes MB"
