#!/bin/sh
# storepack never writes over the package it reads, whatever name leads to
# it: a member named as its package, "./", "-p.", -o by another spelling,
# through a link or a linked folder, a second hard link. Each case fails
# with status 1 and lzop's "can't decompress to same file", and leaves the
# package byte for byte. The package is written by Debian's lzop in a
# folder where its one member is a file named as the package. STOREPACK
# names the tool.
set -eu
command -v lzop >/dev/null || { echo "lzop missing (scripts/setup installs it)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/make"
python3 - "$work/make/p.lzo" <<'PY'
import sys
x, out = 11, bytearray()
for i in range(400000):
    x = (x * 1103515245 + 12345) & 0xFFFFFFFF
    out.append((x >> 16) & 0x3F)
open(sys.argv[1], "wb").write(bytes(out))
PY
(cd "$work/make" && lzop -c p.lzo > ../package)
lzop -lN "$work/package" | grep -q '/p\.lzo$'
cp "$work/make/p.lzo" "$work/member"
printf 'a file to pack\n' > "$work/plain"
failures=0
# $1: case name, $2: the file that must stay as it was, $3: its original,
# $4: the message; the rest: the command, run in $work/case.
same() {
    name=$1 kept=$2 original=$3 message=$4
    shift 4
    status=0
    (cd "$work/case" && "$@") > "$work/out" 2> "$work/err" || status=$?
    if [ "$status" != 1 ] || ! cmp -s "$work/case/$kept" "$original" ||
        ! grep -q "$message" "$work/err"; then
        echo "storepack $name: status $status, $kept $(cmp -s "$work/case/$kept" "$original" &&
            echo kept || echo changed)"
        cat "$work/err"
        failures=$((failures + 1))
    fi
}
fresh() {
    rm -rf "$work/case"
    mkdir "$work/case"
    cp "$work/package" "$work/case/p.lzo"
}
decompress="can't decompress to same file"
fresh
same extract-dot-slash p.lzo "$work/package" "$decompress" "$STOREPACK" -x -f ./p.lzo
fresh
same extract-here p.lzo "$work/package" "$decompress" "$STOREPACK" -x -f p.lzo
fresh
same extract-folder-dot p.lzo "$work/package" "$decompress" "$STOREPACK" -d -N -f -p. p.lzo
fresh
same output-dot-slash p.lzo "$work/package" "$decompress" "$STOREPACK" -d -f -o ./p.lzo p.lzo
fresh
same output-unforced p.lzo "$work/package" "$decompress" "$STOREPACK" -d -o ./p.lzo p.lzo
fresh
ln -s p.lzo "$work/case/link"
same output-link p.lzo "$work/package" "$decompress" "$STOREPACK" -d -f -o link p.lzo
fresh
ln "$work/case/p.lzo" "$work/case/hard"
same output-hard-link p.lzo "$work/package" "$decompress" "$STOREPACK" -d -f -o hard p.lzo
fresh
ln -s . "$work/case/here"
same output-linked-folder p.lzo "$work/package" "$decompress" \
    "$STOREPACK" -d -f -o here/p.lzo p.lzo
fresh
ln -s . "$work/case/here"
same extract-linked-folder p.lzo "$work/package" "$decompress" \
    "$STOREPACK" -d -N -f -phere p.lzo
# Packing into the file being packed.
fresh
cp "$work/plain" "$work/case/plain"
ln "$work/case/plain" "$work/case/plain-too"
same compress-hard-link plain "$work/plain" "can't compress to same file" \
    "$STOREPACK" -f -o plain-too plain
fresh
cp "$work/plain" "$work/case/plain"
same compress-dot-slash plain "$work/plain" "can't compress to same file" \
    "$STOREPACK" -f -o ./plain plain
# Another file of that name is still written over with -f.
fresh
printf 'old\n' > "$work/case/out"
(cd "$work/case" && "$STOREPACK" -d -f -o out p.lzo)
cmp "$work/case/out" "$work/member"
test "$failures" = 0
echo "storepack: the package read is never written"
