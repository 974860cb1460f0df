#!/bin/sh
# An ePub written with Zip64 local headers (zip -fz: the sizes 0xFFFFFFFF in
# each header, the true ones in its extra field) reads as the same ePub
# written plainly: its description, its text and its pages.
set -u
: "${KXTOOL:?}" "${QUILLO_ROOT:?}"
here=$(cd "$(dirname "$0")/../.." && pwd)
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/sanitizer/lsan.supp:print_suppressions=0}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

mkdir -p "$tmp/book/META-INF"
/usr/bin/python3 - "$tmp/book" <<'PY'
import os, sys
book = sys.argv[1]
def write(name, text):
    with open(os.path.join(book, name), "w") as f:
        f.write(text)
write("mimetype", "application/epub+zip")
write("META-INF/container.xml",
      '<?xml version="1.0"?><container version="1.0" '
      'xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles>'
      '<rootfile full-path="content.opf" media-type="application/oebps-package+xml"/>'
      '</rootfiles></container>')
chapters = range(1, 4)
write("content.opf",
      '<?xml version="1.0"?><package xmlns="http://www.idpf.org/2007/opf" version="2.0">'
      '<metadata xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>Wide</dc:title>'
      '<dc:creator>A. Writer</dc:creator></metadata><manifest>'
      '<item id="ncx" href="toc.ncx" media-type="application/x-dtbncx+xml"/>' +
      "".join('<item id="c%d" href="c%d.xhtml" media-type="application/xhtml+xml"/>' % (c, c)
              for c in chapters) +
      '</manifest><spine toc="ncx">' +
      "".join('<itemref idref="c%d"/>' % c for c in chapters) + '</spine></package>')
write("toc.ncx",
      '<?xml version="1.0"?><ncx xmlns="http://www.daisy.org/z3986/2005/ncx/" version="2005-1">'
      '<navMap>' + "".join(
          '<navPoint id="n%d" playOrder="%d"><navLabel><text>Chapter %d</text></navLabel>'
          '<content src="c%d.xhtml"/></navPoint>' % (c, c, c, c) for c in chapters) +
      '</navMap></ncx>')
for c in chapters:
    write("c%d.xhtml" % c,
          '<?xml version="1.0" encoding="utf-8"?><html xmlns="http://www.w3.org/1999/xhtml">'
          '<body><h1>Chapter %d</h1>' % c +
          "".join("<p>Paragraph %d of chapter %d, long enough to fill a line or two of the "
                  "page as a real book would.</p>" % (p, c) for p in range(80)) +
          '</body></html>')
PY
(cd "$tmp/book" && zip -q -X -0 "$tmp/plain.epub" mimetype &&
    zip -q -X -r "$tmp/plain.epub" META-INF content.opf toc.ncx c1.xhtml c2.xhtml c3.xhtml &&
    zip -q -X -0 "$tmp/wide.epub" mimetype &&
    zip -q -X -fz -r "$tmp/wide.epub" META-INF content.opf toc.ncx c1.xhtml c2.xhtml c3.xhtml) ||
    { echo "FAIL: zip" >&2; exit 1; }
# The members really have Zip64 headers: the package's sizes read 0xFFFFFFFF.
/usr/bin/python3 - "$tmp/wide.epub" <<'PY' || fail "wide.epub has no Zip64 local header"
import struct, sys
data = open(sys.argv[1], "rb").read()
at = data.index(b"content.opf") - 30
sizes = struct.unpack("<II", data[at + 18:at + 26])
sys.exit(0 if sizes == (0xFFFFFFFF, 0xFFFFFFFF) else 1)
PY

for kind in plain wide; do
    "$KXTOOL" dump --meta --text "$tmp/$kind.epub" > "$tmp/$kind.dump" 2> "$tmp/$kind.err" ||
        fail "$kind.epub: dump: $(cat "$tmp/$kind.err")"
    "$KXTOOL" pages "$tmp/$kind.epub" > "$tmp/$kind.pages" 2>> "$tmp/$kind.err" ||
        fail "$kind.epub: pages: $(cat "$tmp/$kind.err")"
done
grep -q '^Paragraph 79 of chapter 3,' "$tmp/plain.dump" || fail "plain.epub: text not whole"
grep -q '^pages: [1-9]' "$tmp/plain.pages" || fail "plain.epub: $(cat "$tmp/plain.pages")"
grep -q '^author: A. Writer$' "$tmp/plain.dump" || fail "plain.epub: no author"
for what in dump pages; do
    cmp -s "$tmp/plain.$what" "$tmp/wide.$what" ||
        fail "the Zip64 ePub's $what differs: $(diff "$tmp/plain.$what" "$tmp/wide.$what" | head -n 4)"
done

[ "$failed" -eq 0 ] || exit 1
echo "zip64 epub: $(grep '^pages:' "$tmp/wide.pages") as written plainly"
