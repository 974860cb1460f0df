#!/bin/sh
# The file index of a device root holds, section by section, what find lists
# on its card and flash with the index's own rules (store folders, cover
# pictures, names without an extension and unknown extensions left out).
# Usage: index-matches-find.sh ROOT [MEDIUM...]   (card, flash; both by default)
set -eu
root=$1
shift
[ $# -gt 0 ] || set -- card flash
for medium do
    set -- "$@" "$root/sim/$medium"
    shift
done
expected=$(mktemp)
actual=$(mktemp)
trap 'rm -f "$expected" "$actual"' EXIT
find "$@" -type f | awk -v card="$root/sim/card" -v flash="$root/sim/flash" '
{
    path = $0
    if (index(path, card "/") == 1) path = "/mnt/mmc" substr(path, length(card) + 1)
    else path = "/mnt/flash" substr(path, length(flash) + 1)
    if (path ~ /^\/mnt\/(mmc|flash)\/QuilloVQC/) next
    n = split(path, parts, "/")
    name = parts[n]
    if (name ~ /quillocover\.bmp|\.pdf\.png|\.epub\.png/) next
    dot = 0
    for (i = length(name); i > 1; i--) if (substr(name, i, 1) == ".") { dot = i; break }
    if (dot == 0) next
    ext = tolower(substr(name, dot + 1))
    section = ""
    if (ext ~ /^(pdf|txt|chm|html|fb2|djvu|epub|rtf|tcr|pdb|prc|mobi|iw44|iw4|djv|oeb|htm|opf|zip)$/) section = "Books:"
    else if (ext == "mp3") section = "Music:"
    else if (ext ~ /^(jpg|bmp|png|tiff|gif)$/) section = "Pictures:"
    else if (ext == "bmk") section = "Booksmarks:"
    else if (ext == "note") section = "VQ Book Store:"
    if (section != "") print section "|" path
}' | LC_ALL=C sort >"$expected"
awk '
$0 == "VQ Book Store:" || $0 == "Books:" || $0 == "Music:" || $0 == "Pictures:" || $0 == "Booksmarks:" {
    section = $0; k = 0; next
}
section != "" && $0 == "End" section { section = ""; next }
section != "" {
    if (k % 4 == 0) folder = $0
    if (k % 4 == 1) print section "|" folder "/" $0
    k++
}' "$root/data/etc/fileopeninfo" | LC_ALL=C sort >"$actual"
if ! cmp -s "$expected" "$actual"; then
    echo "the file index differs from find (< find, > index):" >&2
    diff "$expected" "$actual" >&2 || true
    exit 1
fi
