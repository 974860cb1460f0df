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
SUPPORT="$(cd "$here/../../support" && pwd)"
export SUPPORT
package="$here/fixture-big-package/card/News/daily.vqk"
mkdir -p "$(dirname "$package")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/vq_book"
cd "$work"
python3 - <<'PY'
import json, os, sys
sys.path.insert(0, os.environ["SUPPORT"])
from grey_png import write_grey_rows

home = {}
def item(n, fields):
    for key, value in fields:
        home["%03d%s" % (n, key)] = value

item(1, [("typelist", "text"), ("#x#", "20"), ("#y#", "20"), ("#w#", "560"),
         ("#h#", "50"), ("font-size", "24"), ("content", "A big page")])
for n in range(2, 192):
    k = n - 1
    row = b"\0" * (12 * k) + b"\xff" * (2400 - 12 * k)
    write_grey_rows("vq_book/pic%d.png" % k, 2400, 1800, [row] * 1800, 9)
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
