#!/bin/sh
# Style sheets asking for margins and indents no page can honour (50,000
# pixels, a billion per cent, either way): every word of every paragraph is
# drawn, on the page. Judged by the pixels of kxtool pages --png: the ink of
# all the pages is that of the same book without the rule (the same words
# in the same font, however they are set), and none of it touches the
# page's edges. Margins asked in a proportion (100 and 600 pixels, say)
# that pass the page together split the room left beside the text in that
# proportion: the ink's left and right edges against those of the same
# text justified without margins. The books are made by
# tests/data/formats/css/make-margin-books.py.
set -u
: "${KXTOOL:?}" "${QUILLO_ROOT:?}" "${TEST_DATA:?}"
here=$(cd "$(dirname "$0")/../.." && pwd)
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/sanitizer/lsan.supp:print_suppressions=0}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

/usr/bin/python3 "$TEST_DATA/formats/css/make-margin-books.py" "$tmp" || exit 1

# ink NAME: the dark pixels of every page of NAME.epub, and whether any
# lies in the outermost two columns of a page ("edge" then).
ink() {
    rm -rf "$tmp/png"
    if ! "$KXTOOL" pages --png "$tmp/png" "$tmp/$1.epub" >/dev/null 2>"$tmp/err"; then
        echo "failed: $(tail -n 1 "$tmp/err")"
        return
    fi
    total=0
    edge=""
    for page in "$tmp"/png/*.png; do
        dark=$(convert "$page" -colorspace gray -threshold 50% -negate -format '%[fx:round(mean*w*h)]' info:)
        total=$((total + dark))
        box=$(convert "$page" -colorspace gray -threshold 50% -trim -format '%w %h %X %Y %W' info: 2>/dev/null)
        set -- $box
        if [ "$dark" -gt 0 ] && { [ "$3" -lt 2 ] || [ $(($3 + $1)) -gt $(($5 - 2)) ]; }; then
            edge=" edge"
        fi
    done
    echo "$total$edge"
}

plain=$(ink plain)
case "$plain" in
[1-9]*) ;;
*) echo "FAIL: the plain book drew nothing ($plain)" >&2; exit 1 ;;
esac
while IFS="$(printf '\t')" read -r name rule; do
    got=$(ink "$name")
    case "$got" in
    *edge) fail "$rule: ink at the page's edge ($got)" ;;
    [0-9]*)
        # The same words, a hyphen or two more or less.
        if [ "$got" -lt $((plain * 97 / 100)) ] || [ "$got" -gt $((plain * 103 / 100)) ]; then
            fail "$rule: $got dark pixels, the plain book $plain: words are missing"
        fi
        ;;
    *) fail "$rule: $got" ;;
    esac
done <"$tmp/books"

# edges NAME: the leftmost and rightmost dark columns over all the pages.
edges() {
    rm -rf "$tmp/png"
    if ! "$KXTOOL" pages --png "$tmp/png" "$tmp/$1.epub" >/dev/null 2>"$tmp/err"; then
        echo "failed: $(tail -n 1 "$tmp/err")"
        return
    fi
    left=100000
    right=-1
    for page in "$tmp"/png/*.png; do
        box=$(convert "$page" -colorspace gray -threshold 50% -trim -format '%w %X' info: 2>/dev/null)
        set -- $box
        [ "$1" -gt 1 ] || continue
        [ "$2" -lt "$left" ] && left=$2
        [ $(($2 + $1)) -gt "$right" ] && right=$(($2 + $1))
    done
    echo "$left $right"
}

set -- $(edges justified)
if [ $# -ne 2 ] || [ "$2" -le "$1" ]; then
    echo "FAIL: the justified book drew no lines ($*)" >&2
    exit 1
fi
area_left=$1 area_right=$2
while IFS="$(printf '\t')" read -r name asked_left asked_right; do
    set -- $(edges "$name")
    if [ $# -ne 2 ]; then
        fail "$name: $*"
        continue
    fi
    gap_left=$(($1 - area_left)) gap_right=$((area_right - $2))
    # The left gap's share of both, in thousandths, against the asked one.
    if [ $((gap_left + gap_right)) -le 0 ]; then
        fail "$name: no room beside the text ($gap_left, $gap_right)"
        continue
    fi
    got=$((1000 * gap_left / (gap_left + gap_right)))
    want=$((1000 * asked_left / (asked_left + asked_right)))
    if [ $((got - want)) -gt 30 ] || [ $((want - got)) -gt 30 ]; then
        fail "$name: the text stands $gap_left px from the left, $gap_right px from the right ($got/1000 of the room on the left, asked $want/1000)"
    fi
done <"$tmp/asymmetric"
[ "$failed" -eq 0 ] && echo "css-margins: all checks passed"
[ "$failed" -eq 0 ]
