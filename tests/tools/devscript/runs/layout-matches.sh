#!/bin/sh
# layout-matches.sh ROOT FRAMES BOOK SIZE PAGE: the newest panel frame
# breaks its text into the lines that `kxtool pages` gives page PAGE of the
# card's book BOOK at font size SIZE, in the reading window's factory font,
# line spacing and margins (page-lines.py compares them). KXTOOL names the
# tool, which draws the first ten pages of the book at that size (the
# runs look at a book's first pages; drawing every page of a long book
# would cost a run most of its time).
root=$1 frames=$2 book=$3 size=$4 page=$5
: "${KXTOOL:?KXTOOL names the kxtool program}"
# The font configuration keeps a few objects to the end of a sanitized
# kxtool (the "msyh" family resolved through its fallbacks): they are the
# library's, listed in the project's suppressions.
tests=$(cd "$(dirname "$0")/../../.." && pwd)
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$tests/sanitizer/lsan.supp:print_suppressions=0}"
pages="$root/kxtool/$book-$size"
if [ ! -d "$pages" ]; then
    mkdir -p "$root/kxtool"
    # On a root of its own made from the run's, so that its caches stay
    # out of the device's and of the staged one.
    QUILLO_ROOT="$root" sh "$tests/support/scratch-root.sh" \
        "$KXTOOL" pages "$root/sim/card/Books/$book" --size 580x800 --font msyh --font-size "$size" \
        --margins 22,4,4,4 --line-spacing 100 --hyphenation off --png "$pages" --last 10 >"$pages.out" 2>&1 || {
        cat "$pages.out" >&2
        exit 1
    }
fi
reference=$(printf '%s/page-%04d.png' "$pages" "$page")
if [ ! -f "$reference" ]; then
    echo "layout-matches.sh: kxtool gives $book no page $page at $size ($(cat "$pages.out");" \
        "the first 10 are drawn)" >&2
    exit 1
fi
# The panel logs an update before its frame is written: the newest frame,
# once there is a frame for every update logged (as page-save.sh takes
# it), is taken again until it matches, for up to 10 seconds.
newest_frame() {
    [ "$(ls "$frames" | wc -l)" -ge "$(grep -c "eink simulator: update" "$root/devscript.log")" ] &&
        newest="$frames/$(ls "$frames" | sort | tail -n 1)"
}
newest=""
: >"$root/lines.out"
end=$(($(date +%s) + 10))
until newest_frame &&
    python3 "$(dirname "$0")/page-lines.py" "$newest" "$reference" 2>"$root/lines.out"; do
    if [ "$(date +%s)" -ge "$end" ]; then
        cat "$root/lines.out" >&2
        [ -z "$newest" ] || cp "$newest" "$root/device-$book-$size-$page.png"
        echo "layout-matches.sh: $book at $size, page $page" >&2
        exit 1
    fi
    sleep 0.2
done
