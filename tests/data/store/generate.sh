#!/bin/sh
# Makes the store package fixtures with Debian's lzop: package.vqk,
# checked.lzo, filter1.lzo, home.json, and pages.vqk with two pages and two
# pictures (CI needs only the committed outputs). Run from this folder:
# sh generate.sh
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here=$(pwd)
# The fixture scripts' picture writer.
SUPPORT="$(cd "$here/../../support" && pwd)"
export SUPPORT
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
# pages.vqk, in a folder of its own.
mkdir -p "$work/pages/vq_book"
cd "$work/pages"
# The first page: two pictures of the package and a link to the second page
# on the first position key.
cat > vq_book/home.json <<'JSON'
{"001typelist":"image","001#x#":"10","001#y#":"10","001#w#":"40","001#h#":"30","001image-id":"pic1.png",
 "002typelist":"image","002#x#":"60","002#y#":"10","002#w#":"40","002#h#":"30","002image-id":"pic2.png",
 "003typelist":"text","003#x#":"10","003#y#":"100","003#w#":"200","003#h#":"30","003content":"Next",
 "003link":"page2.json","003keybroad":"1"}
JSON
cat > vq_book/page2.json <<'JSON'
{"001typelist":"text","001#x#":"10","001#y#":"10","001#w#":"200","001#h#":"30","001content":"Second page"}
JSON
# A member whose name begins like the second page's: the link opens only
# the first.
printf '{"001typelist":"text","001content":"old"}\n' > vq_book/page2.json.old
# Two 40 x 30 pictures: one black with a white left half, one all white
# with a black top row.
python3 - <<'PY'
import os, sys
sys.path.insert(0, os.environ["SUPPORT"])
from grey_png import write_grey_png
write_grey_png("vq_book/pic1.png", 40, 30, lambda x, y: 255 if x < 20 else 0)
write_grey_png("vq_book/pic2.png", 40, 30, lambda x, y: 0 if y == 0 else 255)
PY
touch -d '2020-01-02 03:04:05 UTC' vq_book/*
for member in home.json page2.json page2.json.old pic1.png pic2.png; do
    lzop -P -c "vq_book/$member"
done > "$here/pages.vqk"
