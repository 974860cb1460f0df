#!/bin/sh
# kxtool library over a zip of many zips of one book each: 10,000 against a
# release kxtool, 3,000 against the sanitized build. Every nested zip looks
# up its entries in books.db by its parent; the walk must cost what the
# entries add, not the whole table again for each one. Walked twice (the
# second time over the entries the first one stored), each walk ends within
# 10 s and lists every book, as unzip lists them.
set -u
. "$(dirname "$0")/lib/kxtimed.sh"
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

count=10000
if kxtimed_sanitized; then
    count=3000
fi
mkdir -p "$tmp/fan" "$tmp/state"
/usr/bin/python3 - "$tmp/fan/fan.zip" "$count" <<'PY'
import io, sys, zipfile
def stamp(name):
    return zipfile.ZipInfo(name, (2020, 1, 1, 0, 0, 0))
one = io.BytesIO()
with zipfile.ZipFile(one, "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr(stamp("book.txt"), b"A book inside.\n")
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_STORED) as z:
    for i in range(int(sys.argv[2])):
        z.writestr(stamp("z%05d.zip" % i), one.getvalue())
PY
unzip -Z1 "$tmp/fan/fan.zip" | sed "s|^\(.*\)\$|$tmp/fan/fan.zip:\1:book.txt|" | LC_ALL=C sort \
    > "$tmp/want"

times=
for walk in first second; do
    kxtimed_run 10 10 "the $walk walk of a zip of $count zips" library --state-dir "$tmp/state" \
        "$tmp/fan" || failed=$((failed + 1))
    tail -n +2 "$tmp/out" | cut -f1 | LC_ALL=C sort > "$tmp/got"
    cmp -s "$tmp/want" "$tmp/got" ||
        fail "$walk walk: $(wc -l < "$tmp/got") books listed of $(wc -l < "$tmp/want")"
    times="$times $(cat "$tmp/time") s"
done

[ "$failed" -eq 0 ] || exit 1
echo "library fan-out: $count zips walked in$times"
