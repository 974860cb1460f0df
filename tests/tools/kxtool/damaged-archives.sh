#!/bin/sh
# Cut-short and damaged archives and compressed files: kxtool fails with
# exit status 1 and one line on standard error (no crash, no hang, no short
# output passed off as the content), while what stands before the damage
# still reads.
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

# fails COMMAND PATH: exit status 1 and exactly one line on standard error.
fails() {
    timeout 20 "$KXTOOL" "$1" "$2" > /dev/null 2> "$tmp/err"
    status=$?
    if [ "$status" != 1 ]; then
        fail "kxtool $1 $2: exit status $status, expected 1"
    elif [ "$(wc -l < "$tmp/err")" != 1 ]; then
        fail "kxtool $1 $2: expected one line on standard error, got: $(cat "$tmp/err")"
    fi
}

# reads PATH WANT_COMMAND...: exit status 0 and the reference bytes.
reads() {
    path=$1
    shift
    "$@" > "$tmp/want"
    if ! "$KXTOOL" cat "$path" > "$tmp/got" 2> "$tmp/err"; then
        fail "kxtool cat $path: $(cat "$tmp/err")"
    elif ! cmp -s "$tmp/got" "$tmp/want"; then
        fail "kxtool cat $path: bytes differ"
    fi
}

# Zip archives.
fails cat "$data/cut-deflated.zip:big.txt"
fails ls "$data/cut-deflated.zip"
reads "$data/cut-deflated.zip:a.txt" unzip -p "$data/mixed.zip" a.txt
fails cat "$data/cut-stored.zip:stored.txt"
fails ls "$data/cut-stored.zip"
fails cat "$data/bad-crc.zip:stored.txt"
reads "$data/bad-crc.zip:tail.txt" unzip -p "$data/mixed.zip" tail.txt
fails cat "$data/bad-deflate.zip:a.txt"
fails cat "$data/cut-header.zip:tail.txt"
fails ls "$data/cut-header.zip"
reads "$data/cut-header.zip:stored.txt" unzip -p "$data/mixed.zip" stored.txt
fails cat "$data/long-name.zip:tail.txt"
fails ls "$data/long-name.zip"
fails cat "$data/huge-size.zip:tail.txt"
fails ls "$data/huge-size.zip"
fails ls "$data/stub.zip"
fails cat "$data/stub.zip:a.txt"
fails cat "$data/method12.zip:a.txt"
reads "$data/method12.zip:tail.txt" unzip -p "$data/method12.zip" tail.txt
fails cat "$data/mixed.zip:no-such-member.txt"

# gzip and bzip2.
for f in cut.txt.gz cut-trailer.txt.gz bad-crc.txt.gz bad-size.txt.gz bad-data.txt.gz \
    cut-second-member.txt.gz cut.txt.bz2 bad.txt.bz2 cut-stream.txt.bz2; do
    fails cat "$data/$f"
done

# Tar archives.
fails cat "$data/cut.tar:inner.zip"
fails ls "$data/cut.tar"
reads "$data/cut.tar:plain.txt" tar -xOf "$data/pack.tar" plain.txt
fails ls "$data/bad-checksum.tar"
fails cat "$data/bad-checksum.tar:plain.txt"
fails ls "$data/cut.tar.gz"
fails cat "$data/cut.tar.gz:notes.txt.gz"

# Paths that name nothing readable.
fails cat "$data/no-such-file.zip:a.txt"
fails cat "$data/notes.txt.gz:a.txt"
fails cat "$data"
fails ls "$data/notes.txt.gz"

echo "damaged archives: $failed failed"
[ "$failed" = 0 ]
