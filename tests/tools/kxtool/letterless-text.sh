#!/bin/sh
# A text without a single letter (a table of 100,000 numbers, one a line)
# is counted by kxtool pages in a time a reader waits: while no letter told
# the text's direction, every paragraph laid out read the text's first
# 64 KiB again to look for one (25 s against the release kxtool). Now the
# numbers read once settle it: they run as the text's language does, as
# many pages as before. The bound is 10 seconds against a release kxtool
# and 45 against the sanitized build.
set -u
. "$(dirname "$0")/lib/kxtimed.sh"

seq 0 99999 | sed 'G' >"$tmp/figures.txt"
kxtimed_run 10 45 "100,000 lines of numbers are still being paged" pages "$tmp/figures.txt" ||
    exit 1
if [ "$(cat "$tmp/out")" != "pages: 5883" ]; then
    echo "FAIL: the numbers make $(cat "$tmp/out"), not 5883 pages" >&2
    exit 1
fi
echo "letterless text: 100,000 lines of numbers, $(cat "$tmp/out") in $(cat "$tmp/time") s" \
    "(limit $kxtimed_seconds s)"
