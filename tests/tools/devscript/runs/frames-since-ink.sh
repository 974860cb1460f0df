#!/bin/sh
# frames-since-ink.sh FRAMES MARK X,Y WxH MIN MAX: every panel frame after
# the first MARK frames (MARK a number, or a file holding one) holds from
# MIN to MAX dark pixels (grey below half) in the area. Checks each update
# since a key, not only the newest: a frame shown for a moment counts.
frames=$1 mark=$2 at=$3 size=$4 min=$5 max=$6
[ -f "$mark" ] && mark=$(cat "$mark")
checked=0
for name in $(ls "$frames" | sort | tail -n +"$((mark + 1))"); do
    frame="$frames/$name"
    dark=$(convert "$frame" -crop "${size}+${at%,*}+${at#*,}" +repage -colorspace Gray \
        -threshold 50% -negate -format "%[fx:round(mean*w*h)]" info: 2>/dev/null || echo -1)
    if [ "$dark" -lt "$min" ] || [ "$dark" -gt "$max" ]; then
        echo "frames-since-ink.sh: $frame holds $dark dark pixels in $size at $at (want $min to $max)" >&2
        exit 1
    fi
    checked=$((checked + 1))
done
if [ "$checked" -eq 0 ]; then
    echo "frames-since-ink.sh: no frame after the first $mark in $frames" >&2
    exit 1
fi
