#!/bin/sh
# A megabyte of nothing but line feeds (a million empty lines, a page every
# 1024 of them) is counted by kxtool pages in a time a reader waits:
# each page of empty lines was laid out twice, and the font of every line
# made again before it was found unchanged. Against a release kxtool the
# bound is 10 seconds (3 to 6 now on a busy machine, 9 to 18 before); the
# sanitized build runs several times slower, 90 seconds.
set -u
. "$(dirname "$0")/lib/kxtimed.sh"

head -c 1048576 /dev/zero | tr '\0' '\n' >"$tmp/feeds.txt"

kxtimed_run 10 90 "1 MB of line feeds are still being paged" pages "$tmp/feeds.txt" || exit 1
if [ "$(cat "$tmp/out")" != "pages: 1024" ]; then
    echo "FAIL: the empty lines make $(cat "$tmp/out"), not 1024 pages" >&2
    exit 1
fi
echo "line feeds: $(cat "$tmp/out") in $(cat "$tmp/time") s (limit $kxtimed_seconds s)"
