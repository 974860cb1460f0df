#!/bin/sh
# picture-shown.sh FRAMES PICTURE X,Y [X,Y ...]: within 10 seconds the newest
# panel frame shows the picture file PICTURE, laid on white, pixel for pixel
# with its top-left corner at each X,Y given (the picture's own size). The
# picture's transparent pixels must show white: a blank or another picture
# there fails.
frames=$1 picture=$2
shift 2
size=$(identify -format "%wx%h" "$picture") || exit 1
flat=$(mktemp) || exit 1
trap 'rm -f "$flat"' EXIT
convert "$picture" -background white -alpha remove -alpha off -colorspace Gray "png:$flat" || exit 1
end=$(($(date +%s) + 10))
while :; do
    frame="$frames/$(ls "$frames" | sort | tail -n 1)"
    ok=1
    for at in "$@"; do
        differ=$(convert "$frame" -crop "${size}+${at%,*}+${at#*,}" +repage png:- 2>/dev/null |
            compare -metric AE - "$flat" null: 2>&1)
        [ "$differ" = 0 ] || { ok=0; break; }
    done
    [ "$ok" = 1 ] && exit 0
    if [ "$(date +%s)" -ge "$end" ]; then
        echo "picture-shown: $frame does not show $(basename "$picture") at $at ($differ)" >&2
        exit 1
    fi
    sleep 0.1
done
