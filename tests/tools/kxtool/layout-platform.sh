#!/bin/sh
# kxtool lays books out on a toolkit platform of its own: the pages of a
# book, their texts and their pictures are the same whatever the toolkit's
# variables say (a platform plug-in with other fonts and resolution, one
# that needs a display, one that does not exist, a scale or a resolution of
# the screen), and the pictures are those of its screen: opaque RGB, 8 bits
# a channel, the size asked for.
set -u
: "${KXTOOL:?}" "${QUILLO_ROOT:?}" "${TEST_DATA:?}"
here=$(cd "$(dirname "$0")/../.." && pwd)
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/sanitizer/lsan.supp:print_suppressions=0}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
py=/usr/bin/python3

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

# Some pages of text at a font size the device's width tables do not hold,
# so that every width is measured through the fonts the platform gives.
"$py" - "$tmp/book.txt" <<'PY'
import random, sys
r = random.Random(5)
words = ["reader", "turned", "a", "page", "of", "ink", "and", "light", "while", "snow",
         "extraordinary", "characteristically"]
text = "\n\n".join(" ".join(r.choice(words) for _ in range(60)) for _ in range(6))
open(sys.argv[1], "w").write(text + "\n")
PY

# run NAME [VARIABLE=VALUE...]: the book's pages, texts and pictures into
# $tmp/NAME, with the toolkit's variables unset but those given.
run() {
    name=$1
    shift
    mkdir -p "$tmp/$name/png"
    env -u QT_QPA_PLATFORM -u QT_QPA_PLATFORMTHEME -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
        -u QT_AUTO_SCREEN_SCALE_FACTOR -u QT_FONT_DPI -u DISPLAY -u WAYLAND_DISPLAY "$@" \
        "$KXTOOL" pages --size 300x400 --font-size 26 --text --png "$tmp/$name/png" "$tmp/book.txt" \
        > "$tmp/$name/text" 2> "$tmp/$name/err"
}

if ! run plain; then
    fail "plain: $(tail -3 "$tmp/plain/err")"
fi
"$py" - "$tmp/plain" <<'PY' || fail "plain: pictures"
import glob, struct, sys
pictures = sorted(glob.glob(sys.argv[1] + "/png/page-*.png"))
pages = int(open(sys.argv[1] + "/text").readline().split(": ")[1])
if len(pictures) != pages or pages < 2:
    sys.exit("%d pictures of %d pages" % (len(pictures), pages))
for picture in pictures:
    head = open(picture, "rb").read(26)
    width, height, depth, kind = struct.unpack(">IIBB", head[16:26])
    if (width, height, depth, kind) != (300, 400, 8, 2):
        sys.exit("%s: %dx%d, %d bits, colour type %d" % (picture, width, height, depth, kind))
PY

for case in "offscreen QT_QPA_PLATFORM=offscreen" "minimal QT_QPA_PLATFORM=minimal" \
    "xcb QT_QPA_PLATFORM=xcb" "nonesuch QT_QPA_PLATFORM=nonesuch" \
    "scale QT_SCALE_FACTOR=2" \
    "screens QT_AUTO_SCREEN_SCALE_FACTOR=1 QT_SCREEN_SCALE_FACTORS=2" "dpi QT_FONT_DPI=150"; do
    set -- $case
    name=$1
    shift
    if ! run "$name" "$@"; then
        fail "$*: $(tail -3 "$tmp/$name/err")"
    elif ! cmp -s "$tmp/plain/text" "$tmp/$name/text"; then
        fail "$*: pages or texts differ: $(diff "$tmp/plain/text" "$tmp/$name/text" | head -3)"
    elif ! diff -r "$tmp/plain/png" "$tmp/$name/png" > /dev/null; then
        fail "$*: pictures differ"
    fi
done

# The device root named relative to the working folder: the fonts are still
# the device's, not the host's (the font library takes a relative name of
# its configuration as one in its own folder).
if ! (cd "$(dirname "$QUILLO_ROOT")" &&
    run relative -u FONTCONFIG_FILE QUILLO_ROOT="$(basename "$QUILLO_ROOT")"); then
    fail "relative root: $(tail -3 "$tmp/relative/err")"
elif ! cmp -s "$tmp/plain/text" "$tmp/relative/text"; then
    fail "relative root: pages or texts differ: $(diff "$tmp/plain/text" "$tmp/relative/text" | head -3)"
elif ! diff -r "$tmp/plain/png" "$tmp/relative/png" > /dev/null; then
    fail "relative root: pictures differ"
fi

[ "$failed" -eq 0 ] && echo "layout-platform: all passed"
exit "$failed"
