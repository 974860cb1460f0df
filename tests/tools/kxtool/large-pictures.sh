#!/bin/sh
# Ordinary large pictures of a book (a map, a plate: 3000 x 2000 as a PNG,
# a progressive and a baseline JPEG) are drawn on the page, reduced to it:
# on the pages of kxtool pages --png the picture's black top-left quarter
# is a dark box whose sides keep the picture's proportions and take a good
# part of the page's width. A picture past what a decoder may take (4000 x
# 3000 in colour, 48 MB) leaves the dark frame of its box in the same
# proportions. The books are made by
# tests/data/image/make-large-picture-books.py.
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

/usr/bin/python3 "$TEST_DATA/image/make-large-picture-books.py" "$tmp" || exit 1

while read -r name width height; do
    rm -rf "$tmp/png"
    if ! "$KXTOOL" pages --png "$tmp/png" "$tmp/$name.epub" >/dev/null 2>"$tmp/err"; then
        fail "$name: $(tail -n 1 "$tmp/err")"
        continue
    fi
    # The largest dark box on any page: the text's line is far smaller.
    best=""
    for page in "$tmp"/png/*.png; do
        box=$(convert "$page" -colorspace gray -threshold 50% -negate -define \
            connected-components:verbose=true -connected-components 4 null: 2>/dev/null |
            awk '$NF ~ /gray\(255\)|white/ && NR > 1 { split($2, g, "[x+]"); print g[1], g[2] }' |
            sort -k1,1nr | head -n 1)
        [ -n "$box" ] && { [ -z "$best" ] || [ "${box%% *}" -gt "${best%% *}" ]; } && best=$box
    done
    set -- $best
    if [ -z "$best" ] || [ "$1" -lt 150 ]; then
        fail "$name: no picture on the pages (largest dark box: ${best:-none})"
        continue
    fi
    # The picture's proportions within a few pixels of rounding.
    if [ $(($1 * height)) -lt $((($2 - 3) * width)) ] ||
        [ $(($1 * height)) -gt $((($2 + 3) * width)) ]; then
        fail "$name: the picture's quarter is $1 x $2, not in the picture's proportions"
    fi
done <"$tmp/books"
[ "$failed" -eq 0 ] && echo "large-pictures: all checks passed"
[ "$failed" -eq 0 ]
