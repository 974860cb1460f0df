#!/bin/sh
# A book's picture loads the toolkit's decoder of its format and no other
# (tests/data/image/make-picture-decoder-books.py: one picture of 400 x 300
# a book, its top-left quarter black, as PNG, JPEG, GIF, BMP, SVG, and a
# PNG the book names and types as a JPEG). Asked about bytes of no name,
# the toolkit tries every format plug-in before its own decoders, and
# laying out a book of PNG pictures then loaded the SVG plug-in with the
# widgets library behind it, some megabytes a run. kxtool pages loads, as
# the dynamic linker lists them, only the plug-in of the picture's format
# (none for PNG and BMP, which the toolkit decodes itself), and never the
# widgets library but for an SVG; with --png, each picture is drawn: its
# black quarter, 200 x 150, is the page's largest dark shape.
set -u
: "${KXTOOL:?}" "${QUILLO_ROOT:?}" "${TEST_DATA:?}"
here=$(cd "$(dirname "$0")/../.." && pwd)
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/sanitizer/lsan.supp:print_suppressions=0}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# fail, shapes
. "$(dirname "$0")/lib/picture-boxes.sh"

/usr/bin/python3 "$TEST_DATA/image/make-picture-decoder-books.py" "$tmp" || exit 1

while read -r name decoder; do
    # The layout alone, as the reading view pages a book: what it loads.
    mkdir -p "$tmp/ld-$name"
    if ! LD_DEBUG=files LD_DEBUG_OUTPUT="$tmp/ld-$name/log" "$KXTOOL" pages "$tmp/$name.epub" \
        >"$tmp/$name.out" 2>"$tmp/$name.err"; then
        fail "$name: $(tail -n 1 "$tmp/$name.err")"
        continue
    fi
    grep -q '^pages: 1$' "$tmp/$name.out" || fail "$name: $(tail -n 1 "$tmp/$name.out")"
    loaded=$(cat "$tmp/ld-$name"/log.* | sed -n 's|.*file=[^ ]*/imageformats/\(lib[a-z0-9]*\.so\) .*generating link map.*|\1|p' |
        sort -u | tr '\n' ' ')
    case $decoder in
    -) expected="" ;;
    libqsvg.so) expected=$loaded ;; # its format is found by asking the plug-ins
    *) expected="$decoder " ;;
    esac
    [ "$loaded" = "$expected" ] ||
        fail "$name: the layout loads the decoders '${loaded% }', not '${expected% }'"
    if [ "$decoder" != libqsvg.so ] && grep -q 'file=libQt5Widgets[^ ]* .*generating link map' \
        "$tmp/ld-$name"/log.*; then
        fail "$name: the layout loads the widgets library"
    fi

    rm -rf "$tmp/png"
    if ! "$KXTOOL" pages --png "$tmp/png" "$tmp/$name.epub" >/dev/null 2>"$tmp/$name.err"; then
        fail "$name --png: $(tail -n 1 "$tmp/$name.err")"
        continue
    fi
    drawn=$(shapes "$tmp/png/page-0001.png" | head -n 1)
    [ "$drawn" = "200 150" ] || fail "$name: the page's largest dark shape is '$drawn', not its picture's quarter"
done <"$tmp/books"
[ "$failed" -eq 0 ] && echo "picture-decoders: all checks passed"
[ "$failed" -eq 0 ]
