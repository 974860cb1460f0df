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

# Every listing is made in one start of kxtool, after the references.
. "$(dirname "$0")/lib/kxbatch.sh"
kxbatch_init "$tmp"
listings=0

same_listing() { # ENGINE_PATH WANT_FILE
    listings=$((listings + 1))
    cp "$2" "$tmp/want.$listings"
    kxbatch_add "ls.$listings" ls "$1"
    printf '%s\n' "$1" >> "$tmp/paths"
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

kxbatch_run || failed=$((failed + 1))
n=0
while IFS= read -r path; do
    n=$((n + 1))
    why=$(kxbatch_differs "ls.$n" "$tmp/want.$n")
    if [ -n "$why" ]; then
        fail "$path: listing: $why"
        diff "$tmp/want.$n" "$tmp/ls.$n.out" 2> /dev/null | head -5 >&2
    fi
done < "$tmp/paths"

echo "kxtool ls: $failed failed"
[ "$failed" = 0 ]
