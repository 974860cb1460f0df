#!/bin/sh
# picture-box.sh PAGE WIDTH HEIGHT: the largest dark shape of the saved
# page PAGE (a picture's black part, or a placeholder's frame) is at least
# 150 pixels wide and in the proportions WIDTH:HEIGHT within a few pixels.
page=$1 width=$2 height=$3
box=$(convert "$page" -colorspace gray -threshold 50% -negate -define \
    connected-components:verbose=true -connected-components 4 null: 2>/dev/null |
    awk '$NF ~ /gray\(255\)|white/ && NR > 1 { split($2, g, "[x+]"); print g[1], g[2] }' |
    sort -k1,1nr | head -n 1)
set -- $box
if [ -z "$box" ] || [ "$1" -lt 150 ]; then
    echo "picture-box.sh: no picture on the page (largest dark shape: ${box:-none})" >&2
    exit 1
fi
if [ $(($1 * height)) -lt $((($2 - 3) * width)) ] || [ $(($1 * height)) -gt $((($2 + 3) * width)) ]; then
    echo "picture-box.sh: the largest dark shape is $1 x $2, not $width:$height" >&2
    exit 1
fi
