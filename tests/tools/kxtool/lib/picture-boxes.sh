# Sourced by the kxtool tests of pictures drawn on a page (kxtool pages
# --png), after lib/kxtimed.sh:
#
#     shapes PAGE        the dark shapes of the page, "WIDTH HEIGHT" a line,
#                        largest first
#     box PAGE W H       true when the largest dark shape of the page is at
#                        least 150 pixels wide, in the proportions W:H
#                        within a few pixels (the frame a refused picture
#                        leaves)
#     fail TEXT          prints "FAIL: TEXT" and counts it in $failed

failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

shapes() {
    convert "$1" -colorspace gray -threshold 50% -negate -define \
        connected-components:verbose=true -connected-components 4 null: 2>/dev/null |
        awk '$NF ~ /gray\(255\)|white/ && NR > 1 { split($2, g, "[x+]"); print g[1], g[2] }' |
        sort -k1,1nr
}

box() {
    set -- $(shapes "$1" | head -n 1) "$2" "$3"
    [ "$#" -eq 4 ] && [ "$1" -ge 150 ] && [ $(($1 * $4)) -ge $((($2 - 3) * $3)) ] &&
        [ $(($1 * $4)) -le $((($2 + 3) * $3)) ]
}
