#!/bin/sh
# Makes the store package of the scripted package runs with Debian's lzop:
# fixture-package/card/News/daily.vqk, and the same package as the test
# store's item of the scheduled download (store-autodownload: the file and
# its item page, which states its size). The output is committed; CI needs
# no lzop. Its home page has four pictures, each under an image box whose
# neighbour numbers send the focus frame around out of the boxes' order;
# the second box links the article page, one long text to zoom and page.
#   sh tests/tools/devscript/make-package.sh   (needs lzop)
set -eu
out="$(cd "$(dirname "$0")" && pwd)/fixture-package/card/News/daily.vqk"
# The fixture scripts' picture writer.
SUPPORT="$(cd "$(dirname "$0")/../../support" && pwd)"
export SUPPORT
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/vq_book"
cd "$work"
# Boxes 1 to 4 at the four corners of a square (1 top left, 2 top right,
# 3 bottom left, 4 bottom right), 120 x 90 each. Down from 1 goes to 4 and
# from 4 to 2 by their numbers; 2 and 3 name no neighbour and follow the
# boxes' order.
python3 - <<'PY'
import json, os, sys
page = {}
def item(n, fields, into=page):
    for key, value in fields:
        into["%03d%s" % (n, key)] = value
item(1, [("typelist", "text"), ("#x#", "20"), ("#y#", "20"), ("#w#", "560"), ("#h#", "50"),
         ("font-size", "24"), ("content", "Quillo Daily")])
boxes = {1: (100, 150), 2: (380, 150), 3: (100, 400), 4: (380, 400)}
neighbours = {1: {"down-id": "4", "up-id": "3"}, 2: {"up-id": "0"}, 3: {}, 4: {"down-id": "2", "up-id": "1"}}
links = {2: "article.json"}
n = 2
for box, (x, y) in boxes.items():
    item(n, [("typelist", "image"), ("#x#", str(x)), ("#y#", str(y)), ("#w#", "120"),
             ("#h#", "90"), ("image-id", "pic%d.png" % box)])
    n += 1
for box, (x, y) in boxes.items():
    fields = [("typelist", "imagebox"), ("#x#", str(x)), ("#y#", str(y)), ("#w#", "120"),
              ("#h#", "90"), ("boxid", str(box))]
    fields += sorted(neighbours[box].items())
    if box in links:
        fields.append(("link", links[box]))
    item(n, fields)
    n += 1
with open("vq_book/home.json", "w") as f:
    f.write(json.dumps(page, separators=(",", ":")) + "\n")

# The article: a long text shown magnified, some twenty pages at its size.
words = ("the quick brown fox jumps over the lazy dog while the store pages "
         "of the reader turn one by one").split()
text = " ".join(words[i % len(words)] for i in range(2400))
article = {}
item(1, [("typelist", "text"), ("#x#", "20"), ("#y#", "20"), ("#w#", "560"), ("#h#", "40"),
         ("font-size", "20"), ("content", "Article")], article)
item(2, [("typelist", "text"), ("#x#", "20"), ("#y#", "80"), ("#w#", "500"), ("#h#", "640"),
         ("font-size", "16"), ("magnity", "true"), ("content", text)], article)
with open("vq_book/article.json", "w") as f:
    f.write(json.dumps(article, separators=(",", ":")) + "\n")

# Pictures of 120 x 90, grey 8 bits: picture n has n black bars on white.
sys.path.insert(0, os.environ["SUPPORT"])
from grey_png import write_grey_png
for box in boxes:
    write_grey_png("vq_book/pic%d.png" % box, 120, 90,
                   lambda x, y, box=box: 0 if (x // 12) % 2 == 1 and x // 24 < box else 255, 9)
PY
touch -d '2020-01-02 03:04:05 UTC' vq_book/*
for member in home.json article.json pic1.png pic2.png pic3.png pic4.png; do
    lzop -P -c "vq_book/$member"
done > "$out"
store="$(dirname "$out")/../../../store-autodownload/quillo"
cp "$out" "$store/files/today.vqk"
printf '{"d01":{"typelist":"download","filename":"today.vqk","#url#":"files/today.vqk","file-size":"%s"}}\n' \
    "$(wc -c < "$out" | tr -d ' ')" > "$store/bought/today.json"
