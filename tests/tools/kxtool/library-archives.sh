#!/bin/sh
# kxtool library over archives made to cost the walk far more than they
# add: a zip of a zip ... 150 deep (a book in each of the first levels), and
# a zip of 2,000 zips of one book each. The walk ends in a reader's time
# (10 s against a release kxtool, 120 s against the sanitized build), finds
# the books of the shallow levels and every book of the wide one, as unzip
# lists them.
set -u
. "$(dirname "$0")/lib/kxtimed.sh"
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

mkdir -p "$tmp/deep" "$tmp/wide" "$tmp/state-deep" "$tmp/state-wide"
/usr/bin/python3 - "$tmp/deep/deep.zip" "$tmp/wide/wide.zip" <<'PY'
import io, sys, zipfile
def stamp(name):
    return zipfile.ZipInfo(name, (2020, 1, 1, 0, 0, 0))
inner, name = None, None
for level in range(150, 0, -1):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_STORED) as z:
        z.writestr(stamp("level-%d.txt" % level), b"A book at level %d.\n" % level)
        if inner is not None:
            z.writestr(stamp(name), inner)
    inner, name = out.getvalue(), "z%d.zip" % level
open(sys.argv[1], "wb").write(inner)
one = io.BytesIO()
with zipfile.ZipFile(one, "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr(stamp("book.txt"), b"A book inside.\n")
with zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_STORED) as z:
    for i in range(2000):
        z.writestr(stamp("z%04d.zip" % i), one.getvalue())
PY

kxtimed_run 10 120 "a zip nested 150 deep is still being walked" library --state-dir \
    "$tmp/state-deep" "$tmp/deep" || failed=$((failed + 1))
for book in "$tmp/deep/deep.zip:level-1.txt" "$tmp/deep/deep.zip:z2.zip:level-2.txt"; do
    grep -q "^$book	" "$tmp/out" || fail "deep.zip: $book not listed"
done
deep_time=$(cat "$tmp/time")

kxtimed_run 10 120 "a zip of 2,000 zips is still being walked" library --state-dir \
    "$tmp/state-wide" "$tmp/wide" || failed=$((failed + 1))
unzip -Z1 "$tmp/wide/wide.zip" | sed "s|^\(.*\)\$|$tmp/wide/wide.zip:\1:book.txt|" | LC_ALL=C sort \
    > "$tmp/want"
tail -n +2 "$tmp/out" | cut -f1 | LC_ALL=C sort > "$tmp/got"
cmp -s "$tmp/want" "$tmp/got" ||
    fail "wide.zip: $(wc -l < "$tmp/got") books listed of $(wc -l < "$tmp/want")"

[ "$failed" -eq 0 ] || exit 1
echo "library archives: 150 deep in $deep_time s, 2,000 wide in $(cat "$tmp/time") s"
