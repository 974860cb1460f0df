#!/bin/sh
# Books whose pictures are small on disk and ask for far more work than
# their size says (made by tests/data/image/make-picture-work-books.py): a
# progressive JPEG of 20,000 or 60,000 empty scans (in an ePub, and as an
# RTF \pict), a 16 x 16 PNG behind a 30 MB private chunk shown 400 times,
# 60 of them, one followed by 30 MB on 8 pages, an SVG behind a 30 MB
# comment shown 200 times, 100 <img> of such a PNG beside an HTML book, an
# SVG of 200,000 paths, of 20,000 text runs at 200 px, of 3,000 full-page
# gradients. kxtool pages --png lays out and draws each in a reader's time
# and memory (10 seconds and 150 MB against a release kxtool); the pictures
# refused for their work leave the dark frame of their box in their
# proportions, and the small picture followed by 30 MB is drawn on every
# page.
set -u
: "${TEST_DATA:?}"
# KXTOOL and QUILLO_ROOT checked, the sanitizer's suppressions, $tmp and
# kxtimed_sanitized; then fail, shapes and box.
. "$(dirname "$0")/lib/kxtimed.sh"
. "$(dirname "$0")/lib/picture-boxes.sh"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

/usr/bin/python3 "$TEST_DATA/image/make-picture-work-books.py" "$tmp" || exit 1

seconds=10
megabytes=150
if kxtimed_sanitized; then
    # The sanitizers' build runs several times slower and keeps shadow
    # memory beside every byte; before these bounds each book took minutes.
    seconds=60
    megabytes=600
    export ASAN_OPTIONS="${ASAN_OPTIONS:-}:quarantine_size_mb=0:thread_local_quarantine_size_kb=0"
fi

while read -r name book; do
    rm -rf "$tmp/png"
    /usr/bin/time -f '%e %M' -o "$tmp/$name.mem" timeout "$seconds" \
        "$KXTOOL" pages --png "$tmp/png" "$tmp/$book" >"$tmp/$name.out" 2>"$tmp/$name.err"
    status=$?
    took=$(tail -n 1 "$tmp/$name.mem" | cut -d ' ' -f 1)
    peak=$(($(tail -n 1 "$tmp/$name.mem" | cut -d ' ' -f 2) / 1024))
    echo "$name: exit status $status, $took s, $peak MB"
    case $status in
    0) ;;
    124) fail "$name: still drawing after $seconds s" ;;
    *) fail "$name: exit status $status ($(tail -n 3 "$tmp/$name.err"))" ;;
    esac
    [ "$peak" -lt "$megabytes" ] || fail "$name: $peak MB at its peak (limit $megabytes MB)"
    [ "$status" -eq 0 ] || continue
    # The box a refused picture leaves, on the first page that has one.
    case $name in
    scans-* | svg-paths | svg-text | svg-gradients)
        case $name in
        scans-*) width=2400 height=1800 ;;
        *) width=600 height=800 ;;
        esac
        boxed=0
        for page in "$tmp"/png/*.png; do
            box "$page" "$width" "$height" && boxed=1 && break
        done
        [ "$boxed" -eq 1 ] || fail "$name: no box of $width:$height on its pages"
        ;;
    trailing-8)
        # A black square of 16 x 16 on each of the 8 pages.
        for page in "$tmp"/png/*.png; do
            convert "$page" -colorspace gray -threshold 50% -negate -define \
                connected-components:verbose=true -connected-components 4 null: 2>/dev/null |
                grep -q ' 16x16+.* gray(255)\| 16x16+.* white' ||
                fail "$name: $(basename "$page") does not show the 16 x 16 picture"
        done
        [ "$(ls "$tmp"/png | wc -l)" -ge 8 ] || fail "$name: fewer than 8 pages"
        ;;
    esac
done <"$tmp/books"
[ "$failed" -eq 0 ] && echo "picture-work: every book was drawn in time and memory"
[ "$failed" -eq 0 ]
