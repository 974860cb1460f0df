#!/bin/sh
# Makes the store package fixtures with Debian's lzop (CI needs only the
# committed outputs). Run from this folder: sh generate.sh
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here=$(pwd)
mkdir -p "$work/vq_book"
cd "$work"
printf '{"page":{"title":"Store home","items":[1,2,3]}}\n' > vq_book/home.json
# A cover of three blocks and a picture of incompressible bytes, both
# generated again by the tests.
python3 -c 'import sys; sys.stdout.buffer.write(bytes((i * 7) % 251 for i in range(600000)))' > vq_book/quillocover.bmp
python3 - > vq_book/pic.png <<'PY'
import sys
x, out = 29, bytearray()
for _ in range(70000):
    x = (x * 1103515245 + 12345) & 0xFFFFFFFF
    out.append((x >> 16) & 0xFF)
sys.stdout.buffer.write(bytes(out))
PY
touch -d '2020-01-02 03:04:05 UTC' vq_book/*
# One member an option set; the package is their concatenation, as the
# store's packages are.
lzop -P -c vq_book/home.json > m1.lzo
lzop -P -c --crc32 -9 vq_book/quillocover.bmp > m2.lzo
lzop -P -c -F --filter=3 -1 vq_book/pic.png > m3.lzo
cat m1.lzo m2.lzo m3.lzo > "$here/package.vqk"
# Single members with the other options.
lzop -P -c -CC vq_book/home.json > "$here/checked.lzo"
lzop -P -c --filter=1 vq_book/quillocover.bmp > "$here/filter1.lzo"
cp vq_book/home.json "$here/"
