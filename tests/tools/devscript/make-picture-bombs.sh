#!/bin/sh
# Makes the fixtures of the picture-bomb runs: pictures of a few hundred
# bytes whose headers claim 30,000 x 30,000 (JPEG, GIF screen) and
# 20,000 x 20,000 (PNG) pixels, beside one true picture of 120 x 90 with
# four black bars, as
#  - the home page of a store package on the newspaper shelf
#    (fixture-picture-bomb/card/News/daily.vqk, packed with Debian's lzop;
#    the output is committed, CI needs no lzop), and
#  - the pictures ("imagecontent", base64) of the test store's portal page
#    (store-server-pictures/quillo/index603.action).
#   sh tests/tools/devscript/make-picture-bombs.sh   (needs lzop)
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
SUPPORT="$(cd "$here/../../support" && pwd)"
export SUPPORT
package="$here/fixture-picture-bomb/card/News/daily.vqk"
page="$here/store-server-pictures/quillo/index603.action"
mkdir -p "$(dirname "$package")" "$(dirname "$page")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/vq_book"
cd "$work"
PAGE="$page" python3 - <<'PY'
import base64, json, os, sys
sys.path.insert(0, os.environ["SUPPORT"])
from grey_png import write_grey_png
from hostile_pictures import gif_screen, grey_jpeg, grey_png

bombs = [("pic1.jpg", grey_jpeg(30000, 30000, 4)), ("pic2.png", grey_png(20000, 20000)),
         ("pic3.gif", gif_screen(30000, 30000))]
for name, data in bombs:
    with open("vq_book/" + name, "wb") as f:
        f.write(data)
write_grey_png("vq_book/pic4.png", 120, 90,
               lambda x, y: 0 if (x // 12) % 2 == 1 and x // 24 < 4 else 255, 9)
names = [name for name, _ in bombs] + ["pic4.png"]
boxes = [(100, 150), (380, 150), (100, 400), (380, 400)]


def item(page, n, fields):
    for key, value in fields:
        page["%03d%s" % (n, key)] = value


def title(page, text):
    item(page, 1, [("typelist", "text"), ("#x#", "20"), ("#y#", "20"), ("#w#", "560"),
                   ("#h#", "50"), ("font-size", "24"), ("content", text)])


home = {}
title(home, "Picture bombs")
for n, (name, (x, y)) in enumerate(zip(names, boxes), 2):
    item(home, n, [("typelist", "image"), ("#x#", str(x)), ("#y#", str(y)), ("#w#", "120"),
                   ("#h#", "90"), ("image-id", name)])
with open("vq_book/home.json", "w") as f:
    f.write(json.dumps(home, separators=(",", ":")) + "\n")

portal = {}
title(portal, "Picture bombs")
for n, (name, (x, y)) in enumerate(zip(names, boxes), 2):
    with open("vq_book/" + name, "rb") as f:
        content = base64.b64encode(f.read()).decode()
    item(portal, n, [("typelist", "image"), ("#x#", str(x)), ("#y#", str(y)), ("#w#", "120"),
                     ("#h#", "90"), ("image-id", "0"), ("imagecontent", content)])
with open(os.environ["PAGE"], "w") as f:
    f.write(json.dumps(portal, separators=(",", ":")) + "\n")
PY
touch -d '2020-01-02 03:04:05 UTC' vq_book/*
for member in home.json pic1.jpg pic2.png pic3.gif pic4.png; do
    lzop -P -c "vq_book/$member"
done > "$package"
