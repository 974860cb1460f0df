#!/bin/sh
# kxtool dict: the dictionary front end's text for each word, from a given
# folder or from the device's dictionary folder under the device root, and
# its refusals of bad arguments.
set -u
: "${KXTOOL:?}" "${TEST_DATA:?}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

# On a copy: a load writes its index cache files beside the indexes.
mkdir -p "$tmp/ec"
cp "$TEST_DATA"/dictionary/ec/* "$tmp/ec/"
got=$("$KXTOOL" dict --data-dir "$tmp/ec" box walking nothing, 2> "$tmp/err")
want=$(printf 'box\na container\n\nwalk\nto go on foot\n\nnothing,\n')
[ "$got" = "$want" ] || fail "dict --data-dir: got '$got', want '$want'"
grep -q "bookname: hand test , wordcount 21" "$tmp/err" || fail "no load line on standard error"
grep -q "Save cache file: $tmp/ec/hand.idx.oft" "$tmp/err" || fail "no cache file written"
# The loader's lines say nothing of the process's memory.
grep -q "addr" "$tmp/err" && fail "an address on standard error: $(grep addr "$tmp/err")"
[ -f "$tmp/ec/hand.idx.oft" ] || fail "no hand.idx.oft"
# The second run maps the cache the first wrote, and looks up the same.
got=$("$KXTOOL" dict --data-dir "$tmp/ec" box walking nothing, 2> "$tmp/err")
[ "$got" = "$want" ] || fail "dict from the cache: got '$got', want '$want'"
grep -q "Save cache file" "$tmp/err" && fail "the cache file was written again"
grep -q "strlen(mf->begin()) == " "$tmp/err" || fail "no mapped cache line on standard error"
grep -q "addr" "$tmp/err" && fail "an address on standard error: $(grep addr "$tmp/err")"

# Without --data-dir the device's folder /data/dict/ec is read.
mkdir -p "$tmp/root/data/dict/ec"
cp "$TEST_DATA"/dictionary/ec/xdxf.* "$tmp/root/data/dict/ec/"
got=$(QUILLO_ROOT="$tmp/root" "$KXTOOL" dict dog box 2> /dev/null | head -1)
[ "$got" = "dog" ] || fail "dict under the device root: got '$got'"
got=$(QUILLO_ROOT="$tmp/root" "$KXTOOL" dict box 2> /dev/null)
[ "$got" = "box" ] || fail "a word of another folder: got '$got'"

for args in "" "--data-dir" "--data-dir $tmp"; do
    # shellcheck disable=SC2086
    "$KXTOOL" dict $args > /dev/null 2>&1
    status=$?
    [ $status -eq 2 ] || fail "dict $args: exit status $status, want 2"
done

echo "kxtool dict: $failed failed"
[ $failed -eq 0 ]
