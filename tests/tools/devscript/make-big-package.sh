#!/bin/sh
# Makes the fixture of the package-build-back run: the home page of a store
# package on the newspaper shelf (fixture-big-package/card/News/daily.vqk,
# packed with Debian's lzop; committed, CI needs no lzop) of 190 picture
# items of 60 x 80, each naming a grey PNG of 2400 x 1800 of its own
# (picture k black left of column 12 k, white right of it), which each
# decode whole: the page takes seconds to build.
#   sh tests/tools/devscript/make-big-package.sh   (needs lzop)
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
package="$here/fixture-big-package/card/News/daily.vqk"
mkdir -p "$(dirname "$package")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/vq_book"
cd "$work"
python3 - <<'PY'
import json, struct, zlib

def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

def write_png(path, width, height, black):
    row = b"\0" + b"\0" * black + b"\xff" * (width - black)
    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(row * height, 9)) + chunk(b"IEND", b""))

home = {}
def item(n, fields):
    for key, value in fields:
        home["%03d%s" % (n, key)] = value

item(1, [("typelist", "text"), ("#x#", "20"), ("#y#", "20"), ("#w#", "560"),
         ("#h#", "50"), ("font-size", "24"), ("content", "A big page")])
for n in range(2, 192):
    k = n - 1
    write_png("vq_book/pic%d.png" % k, 2400, 1800, 12 * k)
    item(n, [("typelist", "image"), ("#x#", str(k % 10 * 60)), ("#y#", str(80 + k // 10 * 34)),
             ("#w#", "60"), ("#h#", "80"), ("image-id", "pic%d.png" % k)])
with open("vq_book/home.json", "w") as f:
    f.write(json.dumps(home, separators=(",", ":")) + "\n")
PY
touch -d '2020-01-02 03:04:05 UTC' vq_book/*
{
    lzop -P -c vq_book/home.json
    k=1
    while [ $k -le 190 ]; do
        lzop -P -c "vq_book/pic$k.png"
        k=$((k + 1))
    done
} > "$package"
