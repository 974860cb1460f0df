#!/bin/sh
# An ePub of fifty thousand tiny documents (one spine item each, made here)
# is dumped in a time a reader waits: every document once read the whole
# named-entity file again before its own few bytes, and a release kxtool
# took 17 s on this book (3 s now; a hundred thousand items took a minute).
# The bound is 10 s for a release kxtool, 90 s for the sanitized build. The
# named entities of every document still resolve, the first and the last.
set -u
: "${KXTOOL:?}" "${QUILLO_ROOT:?}"
here=$(cd "$(dirname "$0")/../.." && pwd)
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/sanitizer/lsan.supp:print_suppressions=0}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

seconds=10
if nm "$KXTOOL" 2>/dev/null | grep -q __asan_init; then
    seconds=90
fi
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

/usr/bin/time -f '%e' -o "$tmp/time" timeout "$seconds" "$KXTOOL" dump --text "$tmp/spine.epub" \
    > "$tmp/out" 2> "$tmp/err"
status=$?
if [ "$status" -eq 124 ]; then
    echo "FAIL: an ePub of $items documents is still being read after $seconds s" >&2
    exit 1
fi
if [ "$status" -ne 0 ]; then
    echo "FAIL: kxtool dump ended with status $status: $(tail -n 3 "$tmp/err")" >&2
    exit 1
fi
parts=$(grep -c '^Part [0-9]* — café$' "$tmp/out")
if [ "$parts" -ne "$items" ] || ! grep -q '^Part 0 — café$' "$tmp/out" ||
    ! grep -q "^Part $((items - 1)) — café\$" "$tmp/out"; then
    echo "FAIL: $parts of $items documents read whole: $(head -n 3 "$tmp/out")" >&2
    exit 1
fi
echo "large spine: $items documents in $(cat "$tmp/time") s (limit $seconds s)"
