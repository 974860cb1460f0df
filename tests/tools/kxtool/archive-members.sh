#!/bin/sh
# kxtool cat of every member of the archive fixtures, at every depth of
# nesting, gives the bytes that unzip -p, tar -xO, gzip -dc and bzip2 -dc
# give for it; compressed files give their whole content.
set -u
: "${KXTOOL:?}" "${TEST_DATA:?}"
data="$TEST_DATA/archives"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
checked=0
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

# Every path is read in one start of kxtool, after the walk below has
# queued them all with their references.
. "$(dirname "$0")/lib/kxbatch.sh"
kxbatch_init "$tmp"
queued=0

# decoded ENGINE_PATH RAW OUT: what the engine should deliver for a file
# whose raw bytes are RAW: decompressed where its name says so.
decoded() {
    case "$1" in
    *.gz | *.tgz | *.GZ) gzip -dc < "$2" > "$3" ;;
    *.bz2) bzip2 -dc < "$2" > "$3" ;;
    *) cp "$2" "$3" ;;
    esac
}

# member ENGINE_PATH RAW DEPTH: checks one file, then what is inside it.
member() {
    queued=$((queued + 1))
    decoded "$1" "$2" "$tmp/want.$queued"
    kxbatch_add "path.$queued" cat "$1"
    printf '%s\n' "$1" >> "$tmp/paths"
    case "$1" in
    *.zip) zip_members "$1" "$2" "$3" ;;
    *.tar | *.tar.gz | *.tgz | *.tar.bz2) tar_members "$1" "$2" "$3" ;;
    esac
}

zip_members() { # ENGINE_PATH RAW DEPTH
    depth=$(($3 + 1))
    unzip -Z1 "$2" > "$tmp/list.$depth"
    while IFS= read -r name; do
        # Names given twice are the unit tests' business.
        [ "$(grep -c -x -F -e "$name" "$tmp/list.$depth")" = 1 ] || continue
        raw="$tmp/raw.$depth"
        unzip -p "$2" "$name" > "$raw" || fail "unzip -p $2 $name"
        member "$1:$name" "$raw" "$depth"
    done < "$tmp/list.$depth"
}

tar_members() { # ENGINE_PATH RAW DEPTH
    depth=$(($3 + 1))
    tar -tvf "$2" | awk '$1 ~ /^-/ { print $6 }' > "$tmp/list.$depth"
    sort -u "$tmp/list.$depth" > "$tmp/names.$depth"
    while IFS= read -r name; do
        # Of a name given twice, the later entry counts.
        n=$(grep -c -x -F -e "$name" "$tmp/list.$depth")
        raw="$tmp/raw.$depth"
        tar -xOf "$2" --occurrence="$n" "$name" > "$raw" || fail "tar -xO $2 $name"
        member "$1:$name" "$raw" "$depth"
    done < "$tmp/names.$depth"
}

for f in mixed.zip descriptors.zip streamed.zip unseekable.zip nested.zip zip64.zip zip64-streamed.zip \
    gnu.tar pack.tar pack.tar.gz pack.tgz pack.tar.bz2 spaces.tar nozero.tar \
    notes.txt.gz flags.txt.gz multi.txt.gz pigz.txt.gz \
    notes.txt.bz2 multi.txt.bz2 pbzip2.txt.bz2; do
    member "$data/$f" "$data/$f" 0
done

# The space-padded size field is what the walk had to read right: its
# member must not be empty.
kxbatch_add spaces cat "$data/spaces.tar:short.txt"

kxbatch_run || failed=$((failed + 1))
# Each path gives exactly its reference's bytes.
n=0
while IFS= read -r path; do
    n=$((n + 1))
    why=$(kxbatch_differs "path.$n" "$tmp/want.$n")
    if [ -z "$why" ] && [ -s "$tmp/path.$n.err" ]; then
        why="wrote to standard error: $(cat "$tmp/path.$n.err")"
    fi
    [ -z "$why" ] || fail "$path: $why"
    checked=$((checked + 1))
done < "$tmp/paths"
[ -s "$tmp/spaces.out" ] || fail "spaces.tar:short.txt is empty"

echo "kxtool cat: $checked paths checked, $failed failed"
[ "$checked" -ge 60 ] || fail "too few paths checked"
[ "$failed" = 0 ]
