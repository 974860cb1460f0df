#!/bin/sh
# A megabyte of letters without a space or a line end (one "word" of pseudo-
# random letters, so that hyphenation finds places to break it) is laid out
# by kxtool pages in linear time: each line once measured the rest of a
# 64 KB piece of the word, and the megabyte took 40 seconds and more. The
# pages hold the whole word, in its order. Against a release kxtool the
# bound is a reader's, 10 seconds (2 seconds now, 41 before); the sanitized
# build runs several times slower, 12 seconds on a quiet machine (the old
# layout took minutes there).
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

/usr/bin/python3 - "$tmp/word.txt" <<'PY'
import random, sys
letters = random.Random(57)
with open(sys.argv[1], "w") as out:
    out.write("".join(letters.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(1 << 20)))
PY

/usr/bin/time -f '%e' -o "$tmp/time" timeout "$seconds" "$KXTOOL" pages --text "$tmp/word.txt" \
    > "$tmp/out" 2> "$tmp/err"
status=$?
if [ "$status" -eq 124 ]; then
    echo "FAIL: a 1 MB word is still being laid out after $seconds s" >&2
    exit 1
fi
if [ "$status" -ne 0 ]; then
    echo "FAIL: kxtool pages ended with status $status: $(tail -n 3 "$tmp/err")" >&2
    exit 1
fi
# The pages' text joined (the hyphens the lines end with left out) is the
# word again.
grep -v -e '^pages: ' -e '^--- page ' "$tmp/out" | tr -d '\n-' > "$tmp/joined"
if ! cmp -s "$tmp/joined" "$tmp/word.txt"; then
    echo "FAIL: the pages do not hold the word whole: $(cmp "$tmp/joined" "$tmp/word.txt")" >&2
    exit 1
fi
echo "long word: $(head -n 1 "$tmp/out") in $(cat "$tmp/time") s (limit $seconds s)"
