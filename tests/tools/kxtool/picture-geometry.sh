#!/bin/sh
# Pictures whose cost is in their geometry, not in their elements (made by
# tests/data/image/make-picture-geometry-books.py): one SVG polygon of
# 100,000 or 10,000 points with a dash pattern, a stroked polyline of
# 20,000 points, a path of 150,000 segments, a group of 7,000 rectangles
# drawn by 100 uses, 7,900 wide dashed circles. Each counts under the
# budget of an SVG's elements, and each would take the toolkit's renderer
# from half a minute to past a minute and up to gigabytes. kxtool pages
# --png lays out and draws each in a reader's time and memory (10 seconds
# and 150 MB against a release kxtool, its drawer's processor time and
# memory counted with it), and the picture leaves the dark frame of its
# box in its proportions. An ordinary drawing (a black square of 200 x 200
# on a white 400 x 400 drawing) is drawn as it always was: its square,
# whole and black, 200 pixels a side.
set -u
: "${TEST_DATA:?}"
# KXTOOL and QUILLO_ROOT checked, the sanitizer's suppressions, $tmp and
# kxtimed_sanitized; then fail, shapes and box.
. "$(dirname "$0")/lib/kxtimed.sh"
. "$(dirname "$0")/lib/picture-boxes.sh"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

/usr/bin/python3 "$TEST_DATA/image/make-picture-geometry-books.py" "$tmp" || exit 1

seconds=10
megabytes=150
if kxtimed_sanitized; then
    # The sanitizers' build runs several times slower and keeps shadow
    # memory beside every byte. Its drawer runs without a memory limit, so
    # a drawing stopped by its processor time holds what it drew until the
    # signal came: some 400 MB a second of a dashed polygon, and the signal
    # comes up to half a second past the limit (957 MB seen beside a full
    # test run, 750 to 900 MB alone).
    seconds=60
    megabytes=1200
    export ASAN_OPTIONS="${ASAN_OPTIONS:-}:quarantine_size_mb=0:thread_local_quarantine_size_kb=0"
fi

while read -r name book width height; do
    rm -rf "$tmp/png"
    # time(1) counts the drawer, a child kxtool waits for, with kxtool.
    /usr/bin/time -f '%e %U %S %M' -o "$tmp/$name.mem" timeout -s KILL "$seconds" \
        "$KXTOOL" pages --png "$tmp/png" "$tmp/$book" >"$tmp/$name.out" 2>"$tmp/$name.err"
    status=$?
    set -- $(tail -n 1 "$tmp/$name.mem")
    took=$1
    processor=$(echo "$2 $3" | awk '{ printf "%.2f", $1 + $2 }')
    peak=$(($4 / 1024))
    echo "$name: exit status $status, $took s, $processor s of processor time, $peak MB"
    case $status in
    0) ;;
    137) fail "$name: still drawing after $seconds s" ;;
    *) fail "$name: exit status $status ($(tail -n 3 "$tmp/$name.err"))" ;;
    esac
    [ "$peak" -lt "$megabytes" ] || fail "$name: $peak MB at its peak (limit $megabytes MB)"
    awk -v p="$processor" -v s="$seconds" 'BEGIN { exit !(p < s) }' ||
        fail "$name: $processor s of processor time (limit $seconds s)"
    [ "$status" -eq 0 ] || continue
    if [ "$name" = normal ]; then
        # The square alone is dark, 200 x 200 to the pixel.
        square=$(shapes "$tmp"/png/page-0001.png | head -n 1)
        [ "$square" = "200 200" ] || fail "normal: its square is drawn $square, not 200 200"
        mean=$(convert "$tmp"/png/page-0001.png -colorspace gray -crop 190x190+214+193 \
            -format '%[fx:round(255*mean)]' info: 2>/dev/null)
        [ "$mean" = 0 ] || fail "normal: its square is not black inside (mean $mean)"
        continue
    fi
    boxed=0
    for page in "$tmp"/png/*.png; do
        box "$page" "$width" "$height" && boxed=1 && break
    done
    [ "$boxed" -eq 1 ] || fail "$name: no box of $width:$height on its pages"
done <"$tmp/books"
[ "$failed" -eq 0 ] && echo "picture-geometry: every picture was drawn or boxed in time and memory"
[ "$failed" -eq 0 ]
