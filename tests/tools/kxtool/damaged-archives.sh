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

# Every case runs in one start of kxtool (a hang stops it as a whole);
# the checks follow the run.
. "$(dirname "$0")/lib/kxbatch.sh"
kxbatch_init "$tmp"
KXBATCH_TIMEOUT=120
cases=0

# fails COMMAND PATH: exit status 1 and exactly one line on standard error.
fails() {
    cases=$((cases + 1))
    kxbatch_add "case.$cases" "$1" "$2"
    printf 'fails %s %s\n' "$1" "$2" >> "$tmp/cases"
}

# reads PATH WANT_COMMAND...: exit status 0 and the reference bytes.
reads() {
    cases=$((cases + 1))
    path=$1
    shift
    "$@" > "$tmp/want.$cases"
    kxbatch_add "case.$cases" cat "$path"
    printf 'reads cat %s\n' "$path" >> "$tmp/cases"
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

kxbatch_run || failed=$((failed + 1))
n=0
while read -r kind command path; do
    n=$((n + 1))
    status=$(kxbatch_status "case.$n")
    if [ "$kind" = reads ]; then
        why=$(kxbatch_differs "case.$n" "$tmp/want.$n")
        [ -z "$why" ] || fail "kxtool cat $path: $why"
    elif [ "$status" != 1 ]; then
        fail "kxtool $command $path: exit status ${status:-none}, expected 1"
    elif [ "$(wc -l < "$tmp/case.$n.err")" != 1 ]; then
        fail "kxtool $command $path: expected one line on standard error, got: $(cat "$tmp/case.$n.err")"
    fi
done < "$tmp/cases"

echo "damaged archives: $failed failed"
[ "$failed" = 0 ]
