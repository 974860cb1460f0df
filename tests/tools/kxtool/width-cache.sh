#!/bin/sh
# kxtool pages keeps the widths it measured in the book's font (and the
# metrics of the fonts it laid the book out in, and the widths of the words
# it measured in them) in the engine's cache folder (data/.Folivant/widths under the device root) and
# takes them from there on its next start: a file whose widths were changed
# behind its back, with a checksum to match, changes the pages, which shows
# they are read. A file with a wrong checksum, cut short, or made before a
# face file changed is not taken, and neither is one whose checksum matches
# character widths the face does not give (every one 1 pixel, three times
# or 4 ems wide): the pages are those measured with no cache at all, and the
# file is written anew. The widths of one size do not stand for another's.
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

# A device root of links to the staged one, with data and font folders of
# its own: the faces are links, the configuration a copy.
root="$tmp/root"
mkdir -p "$root/qte/lib/fonts" "$root/tmp"
for entry in "$QUILLO_ROOT"/*; do
    case "${entry##*/}" in qte | data | tmp) ;; *) ln -s "$entry" "$root/" ;; esac
done
for entry in "$QUILLO_ROOT"/qte/*; do
    [ "${entry##*/}" = lib ] || ln -s "$entry" "$root/qte/"
done
for entry in "$QUILLO_ROOT"/qte/lib/*; do
    [ "${entry##*/}" = fonts ] || ln -s "$entry" "$root/qte/lib/"
done
for entry in "$QUILLO_ROOT"/qte/lib/fonts/*; do
    ln -s "$entry" "$root/qte/lib/fonts/"
done
rm "$root/qte/lib/fonts/fonts.conf"
cp "$QUILLO_ROOT/qte/lib/fonts/fonts.conf" "$root/qte/lib/fonts/"
export FONTCONFIG_FILE="$root/qte/lib/fonts/fonts.conf"
cache="$root/data/.Folivant/widths/widths.cache"

# A text of plain words, measured by the tables, and bold and italic ones
# and headings, measured by the font metrics.
/usr/bin/python3 - "$tmp/book.html" <<'PY'
import random, sys
r = random.Random(5)
words = ["Whan", "that", "Aprille", "with", "his", "shoures", "soote", "droghte", "of",
         "March", "hath", "perced", "to", "the", "roote", "\u00e9t\u00e9", "na\u00efve",
         "\u2014", "\u201cquod\u201d", "WAVE", "mmm", "iii"]
def word():
    w = r.choice(words)
    k = r.random()
    return "<b>%s</b>" % w if k < 0.1 else "<i>%s</i>" % w if k < 0.2 else w
parts = []
for i in range(40):
    parts.append("<h1>%s %d</h1>" % (r.choice(words), i))
    parts.append("<p>%s</p>" % " ".join(word() for _ in range(r.randint(10, 80))))
open(sys.argv[1], "w", encoding="utf-8").write(
    "<html><head><meta charset=\"utf-8\"/><title>t</title></head><body>%s</body></html>\n"
    % "".join(parts))
PY

# same_widths A B: whether the width files A and B hold the same widths of
# characters and words, in whatever order they were measured.
same_widths() {
    /usr/bin/python3 - "$1" "$2" <<'PY'
import struct, sys
def widths(path):
    data = open(path, "rb").read()
    key, count, fonts, words = struct.unpack_from("=IIII", data, 16)
    at = 32 + (key + 3) // 4 * 4
    chars = {struct.unpack_from("=Ii", data, at + 8 * i) for i in range(count)}
    at += 8 * count
    names = []
    for i in range(fonts):
        (length,) = struct.unpack_from("=I", data, at)
        names.append(data[at + 4:at + 4 + length] + data[at + 4 + length:at + 24 + length])
        at += 4 + length + 20
    kept = set()
    for i in range(words):
        place, length = struct.unpack_from("=II", data, at)
        word = data[at + 8:at + 8 + length]
        at += 8 + length
        kept.add((names[place], word, struct.unpack_from("=i", data, at)[0]))
        at += 4
    return chars, kept
sys.exit(0 if widths(sys.argv[1]) == widths(sys.argv[2]) else 1)
PY
}

pages() { # [kxtool pages options]: the page texts of the book
    QUILLO_ROOT="$root" "$KXTOOL" pages --text "$@" "$tmp/book.html" 2>/dev/null
}

# spoil WHAT FIX: every width of the file's characters made three times
# wider (WHAT "chars"), 1 pixel ("chars1") or 4 ems of its size ("chars4em",
# the widest a glyph is taken to be), or the widths of its words made three
# times wider ("words"); the checksum made to match when FIX is 1.
spoil() {
    /usr/bin/python3 - "$cache" "$1" "$2" <<'PY'
import struct, sys, zlib
path, what, fix = sys.argv[1], sys.argv[2], sys.argv[3] == "1"
data = bytearray(open(path, "rb").read())
key, count, fonts, words = struct.unpack_from("=IIII", data, 16)
at = 32 + (key + 3) // 4 * 4
for i in range(count):
    place, width = struct.unpack_from("=Ii", data, at)
    size = (40, 36, 32, 28, 24, 20)[place // 1504]
    poisoned = {"chars": width * 3, "chars1": 1, "chars4em": 4 * size}
    if what in poisoned and width > 0:
        struct.pack_into("=Ii", data, at, place, poisoned[what])
    at += 8
for i in range(fonts):
    (length,) = struct.unpack_from("=I", data, at)
    at += 4 + length + 20
for i in range(words):
    place, length = struct.unpack_from("=II", data, at)
    at += 8 + length
    (width,) = struct.unpack_from("=i", data, at)
    if what == "words":
        struct.pack_into("=i", data, at, width * 3)
    at += 4
assert at == len(data) and (what != "words" or words > 0)
if fix:
    struct.pack_into("=I", data, 12, zlib.crc32(bytes(data[16:])))
open(path, "wb").write(data)
PY
}

# The pages measured: no data folder, so nothing cached, and none made.
pages >"$tmp/measured" || fail "no pages without a cache folder"
pages --font-size 20 >"$tmp/measured20"
[ ! -e "$root/data" ] || fail "the cache made the data folder"
grep -q "^pages: [2-9]" "$tmp/measured" || fail "too few pages: $(head -1 "$tmp/measured")"

mkdir "$root/data"
pages >"$tmp/out" && cmp -s "$tmp/out" "$tmp/measured" || fail "the first start's pages differ"
[ -f "$cache" ] || fail "no cache file after the first start"
cp "$cache" "$tmp/first.cache"
pages >"$tmp/out" && cmp -s "$tmp/out" "$tmp/measured" || fail "the cached start's pages differ"
cmp -s "$cache" "$tmp/first.cache" || fail "a start that measured nothing wrote the file"

# Widths with a checksum to match that the face does not give: measured
# afresh, the pages are those of no cache, and the file is the first start's.
for what in chars chars1 chars4em; do
    cp "$tmp/first.cache" "$cache"
    spoil $what 1
    pages >"$tmp/out" && cmp -s "$tmp/out" "$tmp/measured" ||
        fail "widths of $what were taken: $(head -1 "$tmp/out"), want $(head -1 "$tmp/measured")"
    same_widths "$cache" "$tmp/first.cache" || fail "a file of widths of $what was not written anew"
done
# Another size reads none of them.
cp "$tmp/first.cache" "$cache"
spoil chars 1
pages --font-size 20 >"$tmp/out" && cmp -s "$tmp/out" "$tmp/measured20" ||
    fail "the widths of size 24 were taken at 20"

cp "$tmp/first.cache" "$cache"
spoil words 1
pages >"$tmp/out"
cmp -s "$tmp/out" "$tmp/measured" && fail "the cached widths of words are not read"

cp "$tmp/first.cache" "$cache"
spoil chars 0
pages >"$tmp/out" && cmp -s "$tmp/out" "$tmp/measured" || fail "a file of a wrong checksum was read"
cmp -s "$cache" "$tmp/first.cache" || fail "a file of a wrong checksum was not written anew"

head -c 100 "$tmp/first.cache" >"$cache"
pages >"$tmp/out" && cmp -s "$tmp/out" "$tmp/measured" || fail "a file cut short was read"
cmp -s "$cache" "$tmp/first.cache" || fail "a file cut short was not written anew"

# A face file replaced by a copy of its own (another file, the same
# widths): the spoilt file names the one before.
cp "$tmp/first.cache" "$cache"
spoil chars 1
for face in "$root"/qte/lib/fonts/*.ttf; do
    cp --remove-destination "$(readlink "$face")" "$face"
done
pages >"$tmp/out" && cmp -s "$tmp/out" "$tmp/measured" ||
    fail "a file of the faces before was read"
cmp -s "$cache" "$tmp/first.cache" && fail "the file still names the faces before"
pages >"$tmp/out" && cmp -s "$tmp/out" "$tmp/measured" || fail "the pages after the faces changed"

# A plain text, set by the tables' widths alone (taken, 1 pixel widths left
# a sixth of its pages and 4 ems nine times as many): with every width
# poisoned its pages are those of no cache.
/usr/bin/python3 - "$tmp/plain.txt" <<'PY'
import random, sys
r = random.Random(3)
words = ["the", "reader", "turned", "a", "page", "of", "ink", "and", "light", "while", "snow"]
open(sys.argv[1], "w").write("\n".join(" ".join(r.choice(words) for _ in range(60))
                                       for _ in range(150)) + "\n")
PY
mv "$root/data" "$tmp/data"
QUILLO_ROOT="$root" "$KXTOOL" pages "$tmp/plain.txt" 2>/dev/null | grep "^pages:" >"$tmp/plain.measured"
mv "$tmp/data" "$root/data"
rm -f "$cache"
QUILLO_ROOT="$root" "$KXTOOL" pages "$tmp/plain.txt" >/dev/null 2>&1
cp "$cache" "$tmp/plain.cache"
for what in chars chars1 chars4em; do
    cp "$tmp/plain.cache" "$cache"
    spoil $what 1
    got=$(QUILLO_ROOT="$root" "$KXTOOL" pages "$tmp/plain.txt" 2>/dev/null | grep "^pages:")
    [ "$got" = "$(cat "$tmp/plain.measured")" ] ||
        fail "the plain text with widths of $what: $got, want $(cat "$tmp/plain.measured")"
done

ls -A "$root/data/.Folivant/widths" | grep -qv '^widths\.cache$' &&
    fail "left beside the cache: $(ls -A "$root/data/.Folivant/widths")"

[ "$failed" -eq 0 ] || exit 1
echo "width-cache: all cases passed"
