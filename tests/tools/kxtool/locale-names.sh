#!/bin/sh
# kxtool pages reads a book and writes its pictures under names of any
# letters, in any locale the C library knows: a book in a folder named in
# accented letters, under a name of accented, Cyrillic and Chinese ones, is
# laid out into the pages of the same book under an ASCII name, and its
# pictures land in the folder named on the command line, byte for byte,
# whatever LANG and LC_ALL say.
set -u
: "${KXTOOL:?}" "${QUILLO_ROOT:?}" "${TEST_DATA:?}"
here=$(cd "$(dirname "$0")/../.." && pwd)
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/sanitizer/lsan.supp:print_suppressions=0}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
py=/usr/bin/python3

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

# Two pages of text, under an ASCII name and under one of every kind of
# letter in a folder of Latin letters alone (the names' bytes are UTF-8, as
# a reader's file manager writes them).
"$py" - "$tmp" <<'PY'
import os, sys
out = sys.argv[1]
words = "a reader turned the page of ink and light while snow fell on the roofs".split()
text = "\n\n".join(" ".join(words[(i + j) % len(words)] for j in range(70)) for i in range(8))
open(out + "/plain.txt", "w").write(text + "\n")
folder = out + "/Bibliothèque"
os.mkdir(folder)
open(folder + "/Été зима 冬.txt", "w").write(text + "\n")
PY
named="$tmp/Bibliothèque"

mkdir -p "$tmp/plain"
if ! "$KXTOOL" pages --size 300x400 --text --png "$tmp/plain/png" "$tmp/plain.txt" \
    > "$tmp/plain/text" 2> "$tmp/plain/err"; then
    fail "plain: $(tail -3 "$tmp/plain/err")"
fi

for case in "utf8 LANG=C.UTF-8" "c LANG=C" "posix LC_ALL=POSIX" "unset" \
    "mixed LC_ALL=C LANG=C.UTF-8" "ctype LANG=C LC_CTYPE=C.UTF-8"; do
    set -- $case
    name=$1
    shift
    pictures="$named/Pages $name é"
    if ! env -u LANG -u LC_ALL -u LC_CTYPE -u LC_MESSAGES "$@" "$KXTOOL" pages --size 300x400 \
        --text --png "$pictures" "$named/Été зима 冬.txt" > "$tmp/$name.text" 2> "$tmp/$name.err"; then
        fail "$name: $(tail -3 "$tmp/$name.err")"
    elif ! cmp -s "$tmp/plain/text" "$tmp/$name.text"; then
        fail "$name: pages or texts differ: $(diff "$tmp/plain/text" "$tmp/$name.text" | head -3)"
    elif [ ! -d "$pictures" ]; then
        fail "$name: no folder named as asked; made: $(ls "$named" | tr '\n' ' ')"
    elif ! diff -r "$tmp/plain/png" "$pictures" > /dev/null; then
        fail "$name: pictures differ"
    fi
done

[ "$failed" -eq 0 ] && echo "locale-names: all passed"
exit "$failed"
