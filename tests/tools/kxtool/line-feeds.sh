#!/bin/sh
# A megabyte of nothing but line feeds (a million empty lines, a page every
# 1024 of them) is counted by kxtool pages in a time a reader waits: each
# page of empty lines was laid out twice, the font of every line made again
# before it was found unchanged, and every empty line had a layout, an
# element list and cache entries of its own. The bound is 10 seconds
# against a release kxtool and 45 against the sanitized build, several
# times slower (14 s now, 70 and more before).
# Ten megabytes of them are more empty paragraphs than the 40 MiB of model
# a book holds: against the release kxtool they open cut, with the message,
# as many pages as the model held, within the same 10 seconds.
set -u
. "$(dirname "$0")/lib/kxtimed.sh"

head -c 1048576 /dev/zero | tr '\0' '\n' >"$tmp/feeds.txt"
kxtimed_run 10 45 "1 MB of line feeds are still being paged" pages "$tmp/feeds.txt" || exit 1
if [ "$(cat "$tmp/out")" != "pages: 1024" ]; then
    echo "FAIL: the empty lines make $(cat "$tmp/out"), not 1024 pages" >&2
    exit 1
fi
if grep -q "longer than" "$tmp/err"; then
    echo "FAIL: a megabyte of empty lines is called too long: $(cat "$tmp/err")" >&2
    exit 1
fi
echo "line feeds: 1 MB, $(cat "$tmp/out") in $(cat "$tmp/time") s (limit $kxtimed_seconds s)"

if kxtimed_sanitized; then
    echo "10 MB of line feeds: skipped in the sanitized build (its pace is not the reader's)"
    exit 0
fi
head -c 10000000 /dev/zero | tr '\0' '\n' >"$tmp/feeds.txt"
kxtimed_run 10 45 "10 MB of line feeds are still being paged" pages "$tmp/feeds.txt" || exit 1
pages=$(sed -n 's/^pages: \([0-9]*\)$/\1/p' "$tmp/out")
if ! grep -q "longer than the 40 MiB of model" "$tmp/err"; then
    echo "FAIL: 10 MB of empty lines open without the message that they are cut: $(cat "$tmp/err")" >&2
    exit 1
fi
if [ -z "$pages" ] || [ "$pages" -le 1024 ] || [ "$pages" -ge 9765 ]; then
    echo "FAIL: 10 MB of empty lines cut at the model's bound make $(cat "$tmp/out")," \
        "not more than the megabyte's 1024 and fewer than the whole file's 9765" >&2
    exit 1
fi
echo "line feeds: 10 MB, cut at the model's bound, $pages pages in $(cat "$tmp/time") s"
