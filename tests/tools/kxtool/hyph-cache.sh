#!/bin/sh
# kxtool hyph keeps a language's patterns in the engine's cache folder
# (data/.Folivant/hyphenation under the device root, made when missing) and
# takes them from there on its next start: a member whose bytes were spoilt
# behind the archive's back (the same size, time and listing) is then not
# read at all, while the same archive with a new time is read again. Nothing
# lands among the device's records in data/etc. Without a data folder
# nothing is cached and every start reads the archive.
set -u
: "${KXTOOL:?}" "${QUILLO_ROOT:?}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

# A device root of links to the staged one, with a copy of the pattern
# archive and data and data/etc folders of its own.
root="$tmp/root"
mkdir -p "$root/qte/share/kestrix" "$root/data/etc"
for entry in "$QUILLO_ROOT"/*; do
    case "${entry##*/}" in qte | data) ;; *) ln -s "$entry" "$root/" ;; esac
done
for entry in "$QUILLO_ROOT"/qte/*; do
    [ "${entry##*/}" = share ] || ln -s "$entry" "$root/qte/"
done
for entry in "$QUILLO_ROOT"/qte/share/*; do
    [ "${entry##*/}" = kestrix ] || ln -s "$entry" "$root/qte/share/"
done
for entry in "$QUILLO_ROOT"/qte/share/kestrix/*; do
    ln -s "$entry" "$root/qte/share/kestrix/"
done
archive="$root/qte/share/kestrix/hyphenationPatterns.zip"
rm "$archive"
cp "$QUILLO_ROOT/qte/share/kestrix/hyphenationPatterns.zip" "$archive"
cache="$root/data/.Folivant/hyphenation/en.pattern.cache"

hyph() {
    QUILLO_ROOT="$root" "$KXTOOL" hyph en hyphenation computer 2>"$tmp/err"
}
want="hy-phen-ation
com-put-er"

[ "$(hyph)" = "$want" ] || fail "first start: $(hyph)"
[ -f "$cache" ] || fail "no cache file after the first start"
[ -z "$(ls -A "$root/data/.Folivant/hyphenation" | grep -v '^en\.pattern\.cache$')" ] ||
    fail "left beside the cache: $(ls -A "$root/data/.Folivant/hyphenation")"
[ -z "$(ls -A "$root/data/etc")" ] || fail "written among the records: $(ls -A "$root/data/etc")"

# Zeros over the member's deflated data, keeping the archive's size, time
# and local headers: only a start that inflates the member sees them.
stamp="$tmp/stamp"
touch -r "$archive" "$stamp"
python3 - "$archive" <<'PY'
import struct, sys, zipfile
path = sys.argv[1]
with zipfile.ZipFile(path) as z:
    info = z.getinfo("en.pattern")
with open(path, "r+b") as f:
    f.seek(info.header_offset)
    header = f.read(30)
    name_length, extra_length = struct.unpack("<HH", header[26:30])
    f.seek(info.header_offset + 30 + name_length + extra_length)
    f.write(b"\0" * info.compress_size)
PY
touch -r "$stamp" "$archive"
[ "$(hyph)" = "$want" ] || fail "the cached start read the spoilt member: $(hyph)"

# The same bytes at a new time: the member is read again, and gives nothing.
touch -d '2001-02-03 04:05:06' "$archive"
out=$(hyph) && fail "the spoilt member read again still hyphenates: $out"
grep -q "no hyphenation patterns for language 'en'" "$tmp/err" ||
    fail "the spoilt member: $(cat "$tmp/err")"

# No data folder: no cache, and the archive read each time.
cp "$QUILLO_ROOT/qte/share/kestrix/hyphenationPatterns.zip" "$archive"
rm -r "$root/data"
[ "$(hyph)" = "$want" ] || fail "without a cache folder: $(hyph)"
[ "$(hyph)" = "$want" ] || fail "without a cache folder, again: $(hyph)"
[ ! -e "$root/data" ] || fail "the cache made the data folder"

[ "$failed" -eq 0 ] || exit 1
echo "hyph-cache: all cases passed"
