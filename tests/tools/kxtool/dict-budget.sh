#!/bin/sh
# Dictionaries whose small files state huge sizes: a dictzip entry that
# inflates to 175 MB from half a megabyte, a plain entry of 50 MB, an
# .idx.gz of 96 MB once inflated (its size stated truthfully). kxtool dict
# looks words up in each as the device's front end does: within a reader's
# budget (10 seconds, 150 MB against a release kxtool) the huge entry's
# word is not found (the word comes back as it was given), the others are
# (a short entry beside the huge one still shows), and an index too large
# to hold leaves its dictionary unloaded. The same entry of 1 MB, and an
# index of 16 MB, are read whole. A dictionary in a folder of a non-Latin
# name loads as any other.
set -u
: "${KXTOOL:?}" "${QUILLO_ROOT:?}" "${TEST_DATA:?}"
here=$(cd "$(dirname "$0")/../.." && pwd)
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/sanitizer/lsan.supp:print_suppressions=0}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
make="$TEST_DATA/dictionary/make-hostile-dictionaries.py"
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}
seconds=10
megabytes=150
if nm "$KXTOOL" 2>/dev/null | grep -q __asan_init; then
    # Shadow memory beside every byte, and a slower pace.
    seconds=120
    megabytes=450
    export ASAN_OPTIONS="${ASAN_OPTIONS:-}:quarantine_size_mb=0:thread_local_quarantine_size_kb=0"
fi

# lookup NAME KIND MEGABYTES WORD...: kxtool dict looks the words up in a
# dictionary of KIND, within the budget; its output in $tmp/NAME.out (a
# word not found comes back alone on its line, a found one with its entry
# and an empty line).
lookup() {
    name=$1 kind=$2 size=$3
    shift 3
    python3 "$make" "$tmp/$name" "$kind" "$size" || exit 1
    /usr/bin/time -f '%e %M' -o "$tmp/$name.mem" timeout "$seconds" \
        "$KXTOOL" dict --data-dir "$tmp/$name" "$@" >"$tmp/$name.out" 2>"$tmp/$name.err"
    status=$?
    took=$(tail -n 1 "$tmp/$name.mem" | cut -d ' ' -f 1)
    peak=$(($(tail -n 1 "$tmp/$name.mem" | cut -d ' ' -f 2) / 1024))
    if [ "$status" -ne 0 ]; then
        fail "$name: kxtool dict ended with status $status after $took s: $(tail -n 2 "$tmp/$name.err")"
    elif [ "$peak" -gt "$megabytes" ]; then
        fail "$name: $peak MB at the peak (budget $megabytes MB)"
    fi
    echo "$name: $took s, $peak MB"
}

# prints NAME TEXT: the look-ups printed exactly TEXT (printf's escapes).
prints() {
    printf "$2" >"$tmp/$1.expected"
    if ! cmp -s "$tmp/$1.expected" "$tmp/$1.out"; then
        fail "$1: the look-ups print \"$(head -c 200 "$tmp/$1.out")\", not \"$2\""
    fi
}

lookup entry-175mb-dz entry-dz 175 happy apple
prints entry-175mb-dz 'happy\napple\na fruit\n\n'
lookup entry-50mb-plain entry-plain 50 happy apple
prints entry-50mb-plain 'happy\napple\na fruit\n\n'
# An entry of a megabyte is shown whole.
lookup entry-1mb-dz entry-dz 1 happy
if [ "$(head -c 23 "$tmp/entry-1mb-dz.out")" != "$(printf 'happy\nthe entry goes on')" ] ||
    [ "$(tr -d '\n' <"$tmp/entry-1mb-dz.out" | wc -c)" -ne $((1048576 + 5)) ]; then
    fail "entry-1mb-dz: the megabyte's entry is not shown whole"
fi
lookup index-96mb-gz index-gz 96 happy w0000000005
prints index-96mb-gz 'happy\nw0000000005\n'
if ! grep -q "is too large to load" "$tmp/index-96mb-gz.err"; then
    fail "index-96mb-gz: no line says the index is too large: $(cat "$tmp/index-96mb-gz.err")"
fi
# The sixth key of the index: its number, then 189 x's.
key="w0000000005$(printf '%189s' '' | tr ' ' x)"
lookup index-16mb-gz index-gz 16 "$key"
prints index-16mb-gz "$key\\na fruit\\n\\n"
# A dictionary's folder is a path like any other: one named in Cyrillic
# and Chinese loads, and its words are found.
lookup "Словари 字典" entry-plain 0.001 apple
prints "Словари 字典" 'apple\na fruit\n\n'
if [ ! -e "$tmp/Словари 字典/hostile.idx.oft" ]; then
    fail "the index cache was not written beside the dictionary in its folder"
fi
exit "$failed"
