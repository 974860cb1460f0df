#!/bin/sh
# Ten megabytes of nothing but line feeds (ten million empty lines, a page
# every 1024 of them) are counted by kxtool pages in a time a reader waits:
# each page of empty lines was laid out twice, the font of every line made
# again before it was found unchanged, and every empty line had a layout,
# an element list and cache entries of its own. Against a release kxtool
# the bound is 10 seconds (5 to 7 now on a busy machine, 22 to 24 before).
# The sanitized build runs several times slower and pages one megabyte
# within 45 seconds (14 now, 70 and more before).
set -u
. "$(dirname "$0")/lib/kxtimed.sh"

if kxtimed_sanitized; then
    bytes=1048576 pages=1024 size="1 MB"
else
    bytes=10000000 pages=9765 size="10 MB"
fi
head -c "$bytes" /dev/zero | tr '\0' '\n' >"$tmp/feeds.txt"

kxtimed_run 10 45 "$size of line feeds are still being paged" pages "$tmp/feeds.txt" || exit 1
if [ "$(cat "$tmp/out")" != "pages: $pages" ]; then
    echo "FAIL: the empty lines make $(cat "$tmp/out"), not $pages pages" >&2
    exit 1
fi
echo "line feeds: $size, $(cat "$tmp/out") in $(cat "$tmp/time") s (limit $kxtimed_seconds s)"
