#!/bin/sh
# Makes the fixture of the picture-work package run: the home page of a
# store package on the newspaper shelf (fixture-picture-work/card/News/
# daily.vqk, packed with Debian's lzop; 2 KB, committed, CI needs no lzop)
# showing at 100,150 a progressive JPEG of 2400 x 1800 in 20,000 empty
# scans (tests/data/image/make-picture-work-books.py writes it) and at
# 380,400 a true picture of 120 x 90 with four black bars.
#   sh tests/tools/devscript/make-picture-work-package.sh   (needs lzop)
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
SUPPORT="$(cd "$here/../../support" && pwd)"
WORK_BOOKS="$(cd "$here/../../data/image" && pwd)/make-picture-work-books.py"
export SUPPORT WORK_BOOKS
package="$here/fixture-picture-work/card/News/daily.vqk"
mkdir -p "$(dirname "$package")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/vq_book"
cd "$work"
python3 - <<'PY'
import importlib.util, json, os, sys
sys.path.insert(0, os.environ["SUPPORT"])
from grey_png import write_grey_png
spec = importlib.util.spec_from_file_location("work", os.environ["WORK_BOOKS"])
work = importlib.util.module_from_spec(spec)
spec.loader.exec_module(work)

with open("vq_book/pic1.jpg", "wb") as f:
    f.write(work.empty_scans_jpeg(2400, 1800, 20000))
write_grey_png("vq_book/pic4.png", 120, 90,
               lambda x, y: 0 if (x // 12) % 2 == 1 and x // 24 < 4 else 255, 9)


def item(page, n, fields):
    for key, value in fields:
        page["%03d%s" % (n, key)] = value


home = {}
item(home, 1, [("typelist", "text"), ("#x#", "20"), ("#y#", "20"), ("#w#", "560"),
               ("#h#", "50"), ("font-size", "24"), ("content", "Picture work")])
for n, (name, (x, y)) in enumerate((("pic1.jpg", (100, 150)), ("pic4.png", (380, 400))), 2):
    item(home, n, [("typelist", "image"), ("#x#", str(x)), ("#y#", str(y)), ("#w#", "120"),
                   ("#h#", "90"), ("image-id", name)])
with open("vq_book/home.json", "w") as f:
    f.write(json.dumps(home, separators=(",", ":")) + "\n")
PY
touch -d '2020-01-02 03:04:05 UTC' vq_book/*
for member in home.json pic1.jpg pic4.png; do
    lzop -P -c "vq_book/$member"
done > "$package"
