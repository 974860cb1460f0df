#!/bin/sh
# kxtool ls of every archive fixture gives the names that unzip and tar
# list (for tar, the regular files only), each once, in bytewise order.
set -u
: "${KXTOOL:?}" "${TEST_DATA:?}"
data="$TEST_DATA/archives"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

same_listing() { # ENGINE_PATH WANT_FILE
    if ! "$KXTOOL" ls "$1" > "$tmp/got" 2> "$tmp/err"; then
        fail "$1: exit status $? ($(cat "$tmp/err"))"
    elif ! cmp -s "$tmp/got" "$2"; then
        fail "$1: listing differs"
        diff "$2" "$tmp/got" | head -5 >&2
    fi
}

for f in mixed.zip descriptors.zip streamed.zip unseekable.zip nested.zip method12.zip; do
    unzip -Z1 "$data/$f" | LC_ALL=C sort -u > "$tmp/want"
    same_listing "$data/$f" "$tmp/want"
done

for f in gnu.tar pack.tar pack.tar.gz pack.tgz pack.tar.bz2 spaces.tar nozero.tar; do
    tar -tvf "$data/$f" | awk '$1 ~ /^-/ { print $6 }' | LC_ALL=C sort -u > "$tmp/want"
    same_listing "$data/$f" "$tmp/want"
done

# Archives inside archives list the same way.
unzip -p "$data/nested.zip" pack.tar.gz | tar -xzOf - inner.zip > "$tmp/inner.zip"
unzip -Z1 "$tmp/inner.zip" | LC_ALL=C sort -u > "$tmp/want"
same_listing "$data/nested.zip:pack.tar.gz:inner.zip" "$tmp/want"
unzip -p "$data/nested.zip" mixed.zip > "$tmp/mixed.zip"
unzip -Z1 "$tmp/mixed.zip" | LC_ALL=C sort -u > "$tmp/want"
same_listing "$data/nested.zip:mixed.zip" "$tmp/want"

echo "kxtool ls: $failed failed"
[ "$failed" = 0 ]
