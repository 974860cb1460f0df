#!/bin/sh
# Makes the page-document fixtures of the page-view and kit tests; the
# outputs are committed, so the tests need none of these tools:
#   sizes.pdf       three pages of different sizes (A4, A4 across, a square)
#   labels.pdf      ten pages named by a page-label range
#   loop-labels.pdf two pages whose page-label node names itself twice
#                   among its kids (a damaged tree, walked once)
#   locked.pdf      sizes.pdf encrypted with the user password "quillo"
#   truncated.pdf   sizes.pdf cut short
#   book.epub       three chapters, zipped by hand (mimetype first, stored)
#   nocontainer.epub the same without META-INF/container.xml
#   book.djvu       a bundle: a colour page (c44) 800 x 1000, a bitonal
#                   page (cjb2) 1000 x 1400, colour pages 580 and 581 wide
#   cut.djvu        a two-page bundle whose first page's chunk is cut short
# Tools: mutool (mupdf-tools), c44, cjb2, djvm (djvulibre-bin), zip, python3.
#
#   sh tests/data/pagedoc/generate.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# --- PDF pages: text and a few filled boxes, so renderings differ by page.
page() { # file width height title
    cat >"$1" <<PAGE
%%MediaBox 0 0 $2 $3
%%Font F1 Helvetica
0.2 0.4 0.8 rg
36 36 120 80 re f
0 g
BT /F1 24 Tf 40 $(($3 - 80)) Td ($4) Tj ET
BT /F1 14 Tf 40 $(($3 - 120)) Td (Quillo reads pages fitted to the panel.) Tj ET
BT /F1 14 Tf 40 $(($3 - 140)) Td (Zoom, landscape and panning by thirds.) Tj ET
0.8 0.1 0.1 RG 4 w
20 20 $(($2 - 40)) $(($3 - 40)) re S
PAGE
}
page p1.txt 595 842 "First page portrait"
page p2.txt 842 595 "Second page across"
page p3.txt 400 400 "Third page square"
mutool create -o sizes.pdf p1.txt p2.txt p3.txt

i=1
set --
while [ $i -le 10 ]; do
    page l$i.txt 300 400 "Labelled page $i"
    set -- "$@" l$i.txt
    i=$((i + 1))
done
mutool create -o plain-labels.pdf "$@"
# Pages 1-4 i..iv, 5 A-12, 6 "3 of 10", 7 a 25-digit label, 8-10 xii-3..xii-5.
cat >labels.js <<'JS'
var doc = new PDFDocument("plain-labels.pdf");
var nums = doc.newArray();
function range(index, dict) { nums.push(index); nums.push(dict); }
var r = doc.newDictionary(); r.S = doc.newName("r"); range(0, r);
var a = doc.newDictionary(); a.S = doc.newName("D"); a.P = doc.newString("A-"); a.St = 12; range(4, a);
var b = doc.newDictionary(); b.P = doc.newString("3 of 10"); range(5, b);
var c = doc.newDictionary(); c.P = doc.newString("1234567890123456789012345"); range(6, c);
var d = doc.newDictionary(); d.S = doc.newName("D"); d.P = doc.newString("xii-"); d.St = 3; range(7, d);
var labels = doc.newDictionary(); labels.Nums = nums;
doc.getTrailer().Root.PageLabels = doc.addObject(labels);
doc.save("labels.pdf", "garbage");
JS
mutool run labels.js

mutool create -o plain-two.pdf l1.txt l2.txt
cat >loop.js <<'JS'
var doc = new PDFDocument("plain-two.pdf");
var labels = doc.addObject(doc.newDictionary());
var r = doc.newDictionary(); r.S = doc.newName("r");
var nums = doc.newArray(); nums.push(0); nums.push(r);
labels.Nums = nums;
var kids = doc.newArray(); kids.push(labels); kids.push(labels);
labels.Kids = kids;
doc.getTrailer().Root.PageLabels = labels;
doc.save("loop-labels.pdf", "garbage,compress");
JS
mutool run loop.js

mutool clean -E aes-128 -U quillo -O quillo-owner sizes.pdf locked.pdf
size=$(wc -c <sizes.pdf)
head -c $((size / 2)) sizes.pdf >truncated.pdf

# --- ePub: three chapters of plain paragraphs, long enough for many screens.
mkdir -p epub/META-INF epub/OEBPS
printf 'application/epub+zip' >epub/mimetype
cat >epub/META-INF/container.xml <<'XML'
<?xml version="1.0"?>
<container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container">
<rootfiles><rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/></rootfiles>
</container>
XML
cat >epub/OEBPS/content.opf <<'XML'
<?xml version="1.0"?>
<package xmlns="http://www.idpf.org/2007/opf" version="2.0" unique-identifier="id">
<metadata xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>Quillo pages</dc:title><dc:identifier id="id">quillo-pages</dc:identifier><dc:language>en</dc:language></metadata>
<manifest>
<item id="c1" href="c1.xhtml" media-type="application/xhtml+xml"/>
<item id="c2" href="c2.xhtml" media-type="application/xhtml+xml"/>
<item id="c3" href="c3.xhtml" media-type="application/xhtml+xml"/>
</manifest>
<spine><itemref idref="c1"/><itemref idref="c2"/><itemref idref="c3"/></spine>
</package>
XML
for c in 1 2 3; do
    {
        echo '<?xml version="1.0" encoding="utf-8"?>'
        echo '<html xmlns="http://www.w3.org/1999/xhtml"><head><title>Chapter '$c'</title></head><body>'
        echo "<h1>Chapter $c</h1>"
        n=1
        while [ $n -le 30 ]; do
            echo "<p>Paragraph $n of chapter $c. The reader turns the page with the side keys, zooms in six steps and keeps the place for next time, so that a book opens where it was left.</p>"
            n=$((n + 1))
        done
        echo '</body></html>'
    } >epub/OEBPS/c$c.xhtml
done
(cd epub && zip -q -X -0 ../book.epub mimetype && zip -q -X -9 -r ../book.epub META-INF OEBPS)
(cd epub && zip -q -X -0 ../nocontainer.epub mimetype && zip -q -X -9 -r ../nocontainer.epub OEBPS)

# --- DjVu: pictures drawn by python3 as PPM and PBM.
python3 - <<'PY'
def ppm(name, w, h, seed):
    rows = bytearray()
    for y in range(h):
        for x in range(w):
            band = (x // 40 + y // 40 + seed) % 4
            if band == 0:
                rows += bytes((255, 255, 255))
            elif band == 1:
                rows += bytes(((x * 255) // w, (y * 255) // h, 128))
            elif band == 2:
                rows += bytes((200, 60, 40))
            else:
                rows += bytes((30, 30, 30))
    open(name, "wb").write(b"P6\n%d %d\n255\n" % (w, h) + bytes(rows))
def pbm(name, w, h):
    stride = (w + 7) // 8
    rows = bytearray()
    for y in range(h):
        row = bytearray(stride)
        for x in range(w):
            black = (y // 50) % 2 == 0 and (x // 25) % 3 == 0 or abs(x - y) < 6
            if black:
                row[x // 8] |= 0x80 >> (x % 8)
        rows += row
    open(name, "wb").write(b"P4\n%d %d\n" % (w, h) + bytes(rows))
ppm("colour.ppm", 800, 1000, 0)
ppm("w580.ppm", 580, 700, 1)
ppm("w581.ppm", 581, 700, 2)
pbm("bitonal.pbm", 1000, 1400)
PY
c44 -dpi 150 -slice 60+20+10 colour.ppm colour.djvu
cjb2 -dpi 300 bitonal.pbm bitonal.djvu
c44 -dpi 100 -slice 60+20+10 w580.ppm w580.djvu
c44 -dpi 100 -slice 60+20+10 w581.ppm w581.djvu
djvm -c book.djvu colour.djvu bitonal.djvu w580.djvu w581.djvu
# The first page's chunk cut in half: the directory is whole, the page not.
djvm -c two.djvu colour.djvu bitonal.djvu
size=$(wc -c <colour.djvu)
head -c $((size / 2)) two.djvu >cut.djvu

cp sizes.pdf labels.pdf loop-labels.pdf locked.pdf truncated.pdf book.epub nocontainer.epub book.djvu cut.djvu "$here/"
echo "pagedoc fixtures written to $here"
