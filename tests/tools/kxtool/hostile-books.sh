#!/bin/sh
# Books made to exhaust a reader: huge XML tokens, titles of many pieces,
# compressed texts that expand hundreds of times, zip bombs, a text of one
# 50 MB word, a megabyte of line feeds. Each one, read by kxtool dump --text
# and laid out by kxtool pages, ends in bounded time and memory with a text
# (exit status 0) or one line of refusal (exit status 1): never a hang, a
# crash or the whole memory of the machine; an empty line costs a few
# bytes. Against a release kxtool the bounds are a reader's: 10 seconds and
# 150 MB a book (30 seconds for the pages of a book at the engine's text
# bound).
set -u
: "${KXTOOL:?}" "${QUILLO_ROOT:?}" "${TEST_DATA:?}"
here=$(cd "$(dirname "$0")/../.." && pwd)
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/sanitizer/lsan.supp:print_suppressions=0}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

/usr/bin/python3 "$TEST_DATA/hostile/generate.py" "$tmp" || exit 1
cp "$TEST_DATA/hostile/comment-500mb.fb2.bz2" "$tmp/"

# What a reader's device allows one book: seconds and peak megabytes. A
# sanitized build runs several times slower and keeps shadow memory beside
# every byte; it lays out only the books whose fault was in the layout, so
# that the run stays short.
seconds=10
megabytes=150
# The books that expand to the engine's bounds (the text a stream decodes,
# what a book's model holds) lay out into thousands of pages: counting them all is held to a millisecond a
# page, 30 seconds.
bound_pages=30
laid_out="comment-1mb.fb2 comment-4mb.fb2 comment-500mb.fb2.bz2 data-uri.epub titles.orb
    expand.tcr expand.pdb bomb.epub bomb-member.epub one-word.txt line-feeds.txt
    spine.epub spine.orb classes.epub creators.epub chains.mobi"
if nm "$KXTOOL" 2>/dev/null | grep -q __asan_init; then
    seconds=300
    megabytes=600
    laid_out="comment-500mb.fb2.bz2 one-word.txt line-feeds.txt"
    # Freed memory is reused at once, as in the program users run.
    export ASAN_OPTIONS="${ASAN_OPTIONS:-}:quarantine_size_mb=0:thread_local_quarantine_size_kb=0"
fi

# runs NAME COMMAND...: ends in time and memory with 0, or with 1 and one
# line on standard error that is no string of question marks.
runs() {
    name=$1
    shift
    /usr/bin/time -f '%e %M' -o "$tmp/$name.mem" timeout "$seconds" "$KXTOOL" "$@" \
        > "$tmp/$name.out" 2> "$tmp/$name.err"
    status=$?
    took=$(tail -n 1 "$tmp/$name.mem" | cut -d ' ' -f 1)
    peak=$(($(tail -n 1 "$tmp/$name.mem" | cut -d ' ' -f 2) / 1024))
    case $status in
    0) ;;
    1)
        messages=$(grep -v -e '^QStandardPaths' -e '^time[0-9] =' -e '^modifyBookpages' \
            "$tmp/$name.err")
        [ "$(printf '%s\n' "$messages" | wc -l)" -eq 1 ] ||
            fail "$name: not one line of refusal: $messages"
        case $messages in
        *'??'*) fail "$name: the refusal lost its text: $messages" ;;
        esac
        ;;
    124) fail "$name: still running after $seconds s" ;;
    *) fail "$name: exit status $status ($(tail -n 3 "$tmp/$name.err"))" ;;
    esac
    [ "$peak" -lt "$megabytes" ] || fail "$name: $peak MB at its peak (limit $megabytes MB)"
    echo "$name: exit status $status, $took s, $peak MB"
}

for book in comment-1mb.fb2 comment-4mb.fb2 comment-500mb.fb2.bz2 data-uri.epub titles.orb \
    expand.tcr expand.pdb bomb.epub bomb-member.epub one-word.txt line-feeds.txt \
    spine.epub spine.orb classes.epub creators.epub chains.mobi; do
    runs "$book.dump" dump --text "$tmp/$book"
done
for book in $laid_out; do
    case $book in
    expand.tcr | expand.pdb | bomb.epub | bomb-member.epub)
        normal=$seconds
        seconds=$bound_pages
        runs "$book.pages" pages "$tmp/$book"
        seconds=$normal
        ;;
    *) runs "$book.pages" pages "$tmp/$book" ;;
    esac
done

# An empty line costs the page model a few bytes, not an object of its own:
# a megabyte of line feeds (1,048,576 empty lines) is laid out in at most
# 16 bytes a line more than a text of one line.
printf 'One line.\n' > "$tmp/one-line.txt"
runs one-line.txt.pages pages "$tmp/one-line.txt"
lines_peak=$(tail -n 1 "$tmp/line-feeds.txt.pages.mem" | cut -d ' ' -f 2)
one_peak=$(tail -n 1 "$tmp/one-line.txt.pages.mem" | cut -d ' ' -f 2)
per_line=$(((lines_peak - one_peak) * 1024 / (1 << 20)))
[ "$per_line" -le 16 ] ||
    fail "line-feeds.txt: $per_line bytes an empty line at the peak (limit 16)"
echo "line-feeds.txt: $per_line bytes an empty line at the peak"

# What stands after a long token is still read.
grep -q 'After the comment.' "$tmp/comment-4mb.fb2.dump.out" ||
    fail "the text after a 4 MB comment is lost"
grep -q 'After.' "$tmp/data-uri.epub.dump.out" || fail "the text after a 4 MB data: URI is lost"
# The words of a book whose phrases expand to nothing are read.
[ "$(grep -o 'Chains' "$tmp/chains.mobi.dump.out" | wc -l)" -eq 300 ] ||
    fail "the words of chains.mobi are not all read: $(head -c 200 "$tmp/chains.mobi.dump.out")"
# The title of many pieces is whole.
runs titles.meta dump --meta "$tmp/titles.orb"
[ "$(grep '^title: ' "$tmp/titles.meta.out" | tr -cd '&' | wc -c)" -eq 200000 ] ||
    fail "the title of 200,000 entity references is not whole"

# A thing named again costs what it adds: a spine naming one chapter a
# million times is shown cut, in time; a million names of classes, or of one
# author, are read one at a time, and the author is the book's one author.
for book in spine.epub spine.orb; do
    case " $laid_out " in
    *" $book "*)
        grep -q 'longer than the' "$tmp/$book.pages.err" ||
            fail "$book: not shown cut: $(tail -n 1 "$tmp/$book.pages.err")"
        ;;
    esac
done
grep -q '^Classy\.$' "$tmp/classes.epub.dump.out" || fail "the text of classes.epub is lost"
runs creators.meta dump --meta "$tmp/creators.epub"
[ "$(grep -c '^author: ' "$tmp/creators.meta.out")" -eq 1 ] &&
    grep -q '^author: Ann$' "$tmp/creators.meta.out" ||
    fail "a million times one author is not one author: $(grep -c '^author: ' "$tmp/creators.meta.out") lines"
case " $laid_out " in
*" creators.epub "*)
    grep -q '^pages: [1-9]' "$tmp/creators.epub.pages.out" ||
        fail "creators.epub has no page: $(cat "$tmp/creators.epub.pages.out")"
    ;;
esac

# Encoded surrogates are no characters: the text stays valid UTF-8.
runs entities.dump dump --text "$tmp/entities.html"
iconv -f UTF-8 -t UTF-8 "$tmp/entities.dump.out" > /dev/null 2>&1 ||
    fail "encoded surrogates come out as invalid UTF-8: $(od -c "$tmp/entities.dump.out")"

# A format's refusal reaches the reader in words, in kxtool's English
# (the engine's own language stays the device's), from dump and palmdoc.
runs compression dump --text "$tmp/compression.pdb"
grep -q 'uses a compression method that is not supported' "$tmp/compression.err" ||
    fail "the refusal of an unknown compression: $(cat "$tmp/compression.err")"
runs compression.palmdoc palmdoc "$tmp/compression.pdb"
grep -q 'uses a compression method that is not supported' "$tmp/compression.palmdoc.err" ||
    fail "palmdoc's refusal of an unknown compression: $(cat "$tmp/compression.palmdoc.err")"

[ "$failed" -eq 0 ] || exit 1
echo "hostile books: every one ended in time and memory"
