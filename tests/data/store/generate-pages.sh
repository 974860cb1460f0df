#!/bin/sh
# Makes pages.vqk, a store package of two pages and two pictures, with
# Debian's lzop (CI needs only the committed output). Run from this folder:
# sh generate-pages.sh
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here=$(pwd)
mkdir -p "$work/vq_book"
cd "$work"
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
import struct, zlib
def png(path, pixel):
    rows = b"".join(b"\0" + bytes(pixel(x, y) for x in range(40)) for y in range(30))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    header = struct.pack(">IIBBBBB", 40, 30, 8, 0, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
png("vq_book/pic1.png", lambda x, y: 255 if x < 20 else 0)
png("vq_book/pic2.png", lambda x, y: 0 if y == 0 else 255)
PY
touch -d '2020-01-02 03:04:05 UTC' vq_book/*
for member in home.json page2.json page2.json.old pic1.png pic2.png; do
    lzop -P -c "vq_book/$member"
done > "$here/pages.vqk"
