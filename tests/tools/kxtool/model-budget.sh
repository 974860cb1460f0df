#!/bin/sh
# What one book's model holds is bounded for the whole book, counted where
# its cost lies (paragraphs, rows of records), not in the characters read
# nor a chapter at a time. 24 MiB of line feeds, as gzip, TCR and zTXT
# files of a few kilobytes, held some 273 MB and took 6 s to page; five
# chapters of 24 MB of "<p>a</p>" held 240 MB and took 11 s (sixty of them
# 2 GB and 110 s), as each chapter, and each empty line, stayed under a
# bound of characters. Each is now paged by a release kxtool within the
# device's budget (10 s of processor time, 150 MB), and is told cut on
# standard error, naming the bound. The sanitized build, several times
# slower and larger, dumps them within 90 s each and tells the cut alike.
# The books are made here by make-budget-books.py.
set -u
. "$(dirname "$0")/lib/kxtimed.sh"
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

/usr/bin/python3 "$(dirname "$0")/make-budget-books.py" "$tmp" 1 lf.txt.gz lf.tcr lf.pdb p5.epub ||
    exit 1
message="the book is longer than the 40 MiB of model the engine holds for a book; its rest is left out"
for book in lf.txt.gz lf.tcr lf.pdb p5.epub; do
    if kxtimed_sanitized; then
        kxtimed_run 10 90 "$book is still being read" dump --text "$tmp/$book" || {
            failed=$((failed + 1))
            continue
        }
        what="read in $(cat "$tmp/time") s"
    else
        /usr/bin/time -f '%U %S %M' -o "$tmp/usage" timeout 60 "$KXTOOL" pages "$tmp/$book" \
            >"$tmp/out" 2>"$tmp/err" || {
            fail "$book: kxtool pages ended with status $?: $(tail -n 3 "$tmp/err")"
            continue
        }
        read -r user system peak <"$tmp/usage"
        seconds=$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')
        megabytes=$((peak / 1024))
        awk -v t="$seconds" 'BEGIN { exit !(t <= 10) }' || fail "$book took $seconds s to page"
        [ "$megabytes" -le 150 ] || fail "$book held $megabytes MB"
        what="$(cat "$tmp/out") in $seconds s, $megabytes MB"
    fi
    grep -q "$book: $message" "$tmp/err" || fail "$book: the cut is silent: $(cat "$tmp/err")"
    echo "model budget: $book $what"
done

echo "model-budget: $failed failures"
[ "$failed" -eq 0 ]
