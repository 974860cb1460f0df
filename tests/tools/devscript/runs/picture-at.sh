#!/bin/sh
# picture-at.sh FRAMES PICTURE X,Y [BACKGROUND [SECONDS]]: within SECONDS
# (10) the newest panel frame shows PICTURE with its top-left corner at X,Y,
# pixel for pixel: the picture file as drawn, laid on BACKGROUND (white;
# black for the icons of a black bar) where it is clear. With PART=WxH+X+Y
# set, only that part of the picture is compared (the rest lies under other
# widgets). With ANY=1 set, any frame so far will do (a picture shown for a
# moment, between two waits).
frames=$1 picture=$2 at=$3 background=${4:-white} seconds=${5:-10}
reference=$(mktemp --suffix=.png) || exit 1
trap 'rm -f "$reference"' EXIT
if [ -n "${PART:-}" ]; then
    convert "$picture" -background "$background" -flatten -crop "$PART" +repage -colorspace Gray \
        -depth 8 "$reference" || exit 1
    offset=${PART#*+}
    x=$((${at%,*} + ${offset%+*})) y=$((${at#*,} + ${offset#*+}))
else
    convert "$picture" -background "$background" -flatten -colorspace Gray -depth 8 "$reference" || exit 1
    x=${at%,*} y=${at#*,}
fi
size=$(identify -format "%wx%h" "$reference")
matches() {
    differ=$(convert "$1" -crop "${size}+${x}+${y}" +repage -colorspace Gray -depth 8 png:- 2>/dev/null |
        compare -metric AE - "$reference" null: 2>&1)
    [ "$differ" = 0 ]
}
end=$(($(date +%s) + seconds))
while :; do
    if [ "${ANY:-0}" = 1 ]; then
        for frame in "$frames"/*; do
            matches "$frame" && exit 0
        done
    else
        frame="$frames/$(ls "$frames" | sort | tail -n 1)"
        matches "$frame" && exit 0
    fi
    if [ "$(date +%s)" -ge "$end" ]; then
        echo "picture-at: $frame does not show $picture at $x,$y ($size; $differ pixels differ)" >&2
        exit 1
    fi
    sleep 0.2
done
