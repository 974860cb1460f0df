#!/bin/sh
# An ePub of fifty thousand tiny documents (one spine item each, made here)
# is dumped in a time a reader waits: every document once read the whole
# named-entity file again before its own few bytes, and a release kxtool
# took 17 s on this book (3 s now; a hundred thousand items took a minute).
# The bound is 10 s for a release kxtool, 90 s for the sanitized build. The
# named entities of every document still resolve, the first and the last.
set -u
. "$(dirname "$0")/lib/kxtimed.sh"

items=50000

/usr/bin/python3 - "$tmp/spine.epub" "$items" <<'PY'
import sys, zipfile
count = int(sys.argv[2])
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_STORED) as book:
    book.writestr("mimetype", "application/epub+zip")
    book.writestr("META-INF/container.xml",
        '<?xml version="1.0"?><container version="1.0" '
        'xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles>'
        '<rootfile full-path="content.opf" media-type="application/oebps-package+xml"/>'
        '</rootfiles></container>')
    items = "".join('<item id="c%d" href="c%d.xhtml" media-type="application/xhtml+xml"/>'
                    % (i, i) for i in range(count))
    spine = "".join('<itemref idref="c%d"/>' % i for i in range(count))
    book.writestr("content.opf",
        '<?xml version="1.0"?><package xmlns="http://www.idpf.org/2007/opf" version="2.0">'
        '<metadata xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>Spine</dc:title>'
        '</metadata><manifest>%s</manifest><spine>%s</spine></package>' % (items, spine))
    for i in range(count):
        book.writestr("c%d.xhtml" % i,
            '<html xmlns="http://www.w3.org/1999/xhtml"><body>'
            '<p>Part %d &mdash; caf&eacute;</p></body></html>' % i)
PY

kxtimed_run 10 90 "an ePub of $items documents is still being read" dump --text "$tmp/spine.epub" ||
    exit 1
parts=$(grep -c '^Part [0-9]* — café$' "$tmp/out")
if [ "$parts" -ne "$items" ] || ! grep -q '^Part 0 — café$' "$tmp/out" ||
    ! grep -q "^Part $((items - 1)) — café\$" "$tmp/out"; then
    echo "FAIL: $parts of $items documents read whole: $(head -n 3 "$tmp/out")" >&2
    exit 1
fi
echo "large spine: $items documents in $(cat "$tmp/time") s (limit $kxtimed_seconds s)"
