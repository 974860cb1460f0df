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
. "$(dirname "$0")/lib/kxtimed.sh"

/usr/bin/python3 - "$tmp/word.txt" <<'PY'
import random, sys
letters = random.Random(57)
with open(sys.argv[1], "w") as out:
    out.write("".join(letters.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(1 << 20)))
PY

kxtimed_run 10 90 "a 1 MB word is still being laid out" pages --text "$tmp/word.txt" || exit 1
# The pages' text joined (the hyphens the lines end with left out) is the
# word again.
grep -v -e '^pages: ' -e '^--- page ' "$tmp/out" | tr -d '\n-' > "$tmp/joined"
if ! cmp -s "$tmp/joined" "$tmp/word.txt"; then
    echo "FAIL: the pages do not hold the word whole: $(cmp "$tmp/joined" "$tmp/word.txt")" >&2
    exit 1
fi
echo "long word: $(head -n 1 "$tmp/out") in $(cat "$tmp/time") s (limit $kxtimed_seconds s)"
