#!/bin/sh
# Makes the fixture of the picture-items package run: the home page of a
# store package on the newspaper shelf (fixture-picture-items/card/News/
# daily.vqk, packed with Debian's lzop; a few KB, committed, CI needs no
# lzop) of 199 picture items over the whole panel, each naming one of five
# grey PNGs of 2400 x 1800 (picture k black left of column 400 k, white
# right of it), and a text item.
#   sh tests/tools/devscript/make-picture-items-package.sh   (needs lzop)
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
SUPPORT="$(cd "$here/../../support" && pwd)"
export SUPPORT
package="$here/fixture-picture-items/card/News/daily.vqk"
mkdir -p "$(dirname "$package")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/vq_book"
cd "$work"
python3 - <<'PY'
import json, os, sys
sys.path.insert(0, os.environ["SUPPORT"])
from grey_png import write_grey_png

for k in range(1, 6):
    write_grey_png("vq_book/pic%d.png" % k, 2400, 1800,
                   lambda x, y, k=k: 0 if x < 400 * k else 255, 9)


def item(page, n, fields):
    for key, value in fields:
        page["%03d%s" % (n, key)] = value


home = {}
item(home, 1, [("typelist", "text"), ("#x#", "20"), ("#y#", "20"), ("#w#", "560"),
               ("#h#", "50"), ("font-size", "24"), ("content", "Picture items")])
for n in range(2, 201):
    item(home, n, [("typelist", "image"), ("#x#", "0"), ("#y#", "0"), ("#w#", "600"),
                   ("#h#", "800"), ("image-id", "pic%d.png" % (1 + n % 5))])
with open("vq_book/home.json", "w") as f:
    f.write(json.dumps(home, separators=(",", ":")) + "\n")
PY
touch -d '2020-01-02 03:04:05 UTC' vq_book/*
for member in home.json pic1.png pic2.png pic3.png pic4.png pic5.png; do
    lzop -P -c "vq_book/$member"
done > "$package"
