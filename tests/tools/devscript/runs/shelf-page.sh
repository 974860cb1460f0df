#!/bin/sh
# shelf-page.sh ROOT ROWS PAGE: within 10 seconds the Books line of
# latestfileinfo names the first book of page PAGE of the file index's
# Books section, ROWS books a page.
end=$(($(date +%s) + 10))
first=$((($3 - 1) * $2))
expected=$(awk -v first="$first" '
$0 == "Books:" { section = 1; k = 0; next }
section && $0 == "EndBooks:" { exit }
section {
    if (k % 4 == 0) folder = $0
    if (k % 4 == 1 && int(k / 4) == first) { print folder "/" $0; exit }
    k++
}' "$1/data/etc/fileopeninfo")
if [ -z "$expected" ]; then
    echo "shelf-page.sh: the index has no book $((first + 1))" >&2
    exit 1
fi
while :; do
    actual=$(awk 'p == "Books:" { print; exit } { p = $0 }' "$1/data/etc/latestfileinfo" 2>/dev/null)
    [ "$actual" = "$expected" ] && exit 0
    if [ "$(date +%s)" -ge "$end" ]; then
        echo "shelf-page.sh: latestfileinfo names '$actual', page $3 starts with '$expected'" >&2
        exit 1
    fi
    sleep 0.1
done
