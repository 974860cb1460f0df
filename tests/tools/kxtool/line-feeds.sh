#!/bin/sh
# A megabyte of nothing but line feeds (a million empty lines, a page every
# 1024 of them) are counted by kxtool pages in a time a reader waits:
# each page of empty lines was laid out twice, and the font of every line
# made again before it was found unchanged. Against a release kxtool the
# bound is 10 seconds (3 to 6 now on a busy machine, 9 to 18 before); the
# sanitized build runs several times slower, 90 seconds.
set -u
: "${KXTOOL:?}" "${QUILLO_ROOT:?}"
here=$(cd "$(dirname "$0")/../.." && pwd)
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/sanitizer/lsan.supp:print_suppressions=0}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

seconds=10
if nm "$KXTOOL" 2>/dev/null | grep -q __asan_init; then
    seconds=90
fi

head -c 1048576 /dev/zero | tr '\0' '\n' >"$tmp/feeds.txt"

/usr/bin/time -f '%e' -o "$tmp/time" timeout "$seconds" "$KXTOOL" pages "$tmp/feeds.txt" \
    > "$tmp/out" 2> "$tmp/err"
status=$?
if [ "$status" -eq 124 ]; then
    echo "FAIL: 1 MB of line feeds are still being paged after $seconds s" >&2
    exit 1
fi
if [ "$status" -ne 0 ]; then
    echo "FAIL: kxtool pages ended with status $status: $(tail -n 3 "$tmp/err")" >&2
    exit 1
fi
if [ "$(cat "$tmp/out")" != "pages: 1024" ]; then
    echo "FAIL: the empty lines make $(cat "$tmp/out"), not 1024 pages" >&2
    exit 1
fi
echo "line feeds: $(cat "$tmp/out") in $(cat "$tmp/time") s (limit $seconds s)"
