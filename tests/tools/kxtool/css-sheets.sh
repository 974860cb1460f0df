#!/bin/sh
# Books of many style rules (tests/data/formats/css/make-sheet-books.py):
# 2,000 chapters of a style element of 500 rules each, one chapter of 1,000
# such elements, a sheet of 300,000 rules linked four times, 1,500
# chapters under one sheet of 20,000 rules. kxtool pages lays each out in
# a few seconds, its peak memory (the most it held resident, by
# /usr/bin/time) no more above that of a plain book than a style budget and
# the book's largest document, which is read whole.
# And a sheet both chapters of a book link sets every page's text where it
# asks (150 pixels in), judged by the ink of kxtool pages --png against
# the same book without it; two chapters each linking the "style.css" of its
# own folder are set by their own sheets (150 and 300 pixels in), and a
# chapter linking a.css and c.css after one that linked a.css and b.css has
# none of b's rules (0 and 150).
set -u
: "${TEST_DATA:?}"
# KXTOOL and QUILLO_ROOT checked, the sanitizer's suppressions, $tmp, and
# kxtimed_sanitized.
. "$(dirname "$0")/lib/kxtimed.sh"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
# A sanitized tool keeps what it frees in quarantine, which would count as
# held: without it, its peak is what it holds plus the sanitizer's shadow.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0:thread_local_quarantine_size_kb=0"
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

/usr/bin/python3 "$TEST_DATA/formats/css/make-sheet-books.py" "$tmp" || exit 1

# measure NAME: "SECONDS KILOBYTES PAGES" of kxtool pages NAME.epub, the
# seconds of processor time it took: beside other tests on a busy machine
# the clock's seconds grow with their load, not with the book's work.
measure() {
    /usr/bin/time -f "%U %S %M" -o "$tmp/time" timeout 600 "$KXTOOL" pages "$tmp/$1.epub" >"$tmp/out" 2>"$tmp/err"
    pages=$(sed -n 's/^pages: //p' "$tmp/out" | tail -n 1)
    echo "$(tail -n 1 "$tmp/time" | awk '{ printf "%.2f %s", $1 + $2, $3 }') ${pages:-none}"
}

set -- $(measure unlinked)
plain_kb=$2
# The sheets' budget and their merge's (18 MB), and half as much again for
# the sanitizer's margins around each allocation.
budget_kb=$((27 * 1024))
# The most processor time a book may take. A rule matched against every
# element of a chapter, or every sheet against every chapter, would take
# minutes. The sanitized build runs about three times slower, and even its
# processor time grows by as much again when other tests share the machine's
# two processors: elements.epub takes 3 s released, 10 s sanitized alone,
# and 31-34 s sanitized in CI's run.
most_seconds=30
if kxtimed_sanitized; then
    most_seconds=120
fi
for name in elements crowded large shared; do
    document_kb=$(/usr/bin/python3 -c 'import sys, zipfile
print(max(i.file_size for i in zipfile.ZipFile(sys.argv[1]).infolist()) // 1024)' "$tmp/$name.epub")
    set -- $(measure "$name")
    echo "$name.epub: $1 s, $(($2 / 1024)) MB at the peak, $3 pages (a plain book $((plain_kb / 1024)) MB)"
    case "$3" in
    [1-9]*) ;;
    *) fail "$name: laid out no page ($(tail -n 1 "$tmp/err"))"; continue ;;
    esac
    if awk -v s="$1" -v most="$most_seconds" 'BEGIN { exit !(s > most) }'; then
        fail "$name: $1 s to lay out"
    fi
    if [ "$2" -gt $((plain_kb + budget_kb + document_kb)) ]; then
        fail "$name: $(($2 / 1024)) MB at the peak, a plain book $((plain_kb / 1024)) MB, its largest document $((document_kb / 1024)) MB"
    fi
done

# lefts NAME: the leftmost dark column of each page of NAME.epub.
lefts() {
    rm -rf "$tmp/png"
    "$KXTOOL" pages --png "$tmp/png" "$tmp/$1.epub" >/dev/null 2>"$tmp/err" || return
    for page in "$tmp"/png/*.png; do
        convert "$page" -colorspace gray -threshold 50% -trim -format '%X\n' info: 2>/dev/null
    done
}

area=$(lefts unlinked | sort -n | head -n 1)
pages=0
for left in $(lefts linked); do
    pages=$((pages + 1))
    if [ $((left - area)) -lt 147 ] || [ $((left - area)) -gt 153 ]; then
        fail "page $pages of the linked book: its text $((left - area)) px in, the sheet asks 150"
    fi
done
[ "$pages" -ge 4 ] || fail "the linked book laid out $pages pages"

# chapters NAME FIRST SECOND: the pages of NAME.epub are FIRST pixels in,
# then SECOND, each at least twice.
chapters() {
    insets=$(lefts "$1" | awk -v area="$area" '{ printf "%s ", $1 - area }')
    echo "$1.epub: its pages' text $insets pixels in"
    echo "$insets" | awk -v first="$2" -v second="$3" '{
        i = 1; n = 0
        while (i <= NF && $i >= first - 3 && $i <= first + 3) { i++; n++ }
        m = 0
        while (i <= NF && $i >= second - 3 && $i <= second + 3) { i++; m++ }
        exit !(i > NF && n >= 2 && m >= 2)
    }' || fail "$1: its pages' text $insets pixels in, its sheets ask $2 and then $3"
}
chapters folders 150 300
chapters swapped 150 0
[ "$failed" -eq 0 ] && echo "css-sheets: all checks passed"
[ "$failed" -eq 0 ]
