#!/bin/sh
# ink-reaches.sh FRAMES X,Y WxH FROM TO: within 10 seconds the last inked
# column of the area of the newest panel frame (ink darker than half grey)
# lies between the frame's columns FROM and TO: a line of text runs on to
# FROM and stops short of TO.
frames=$1 at=$2 size=$3 from=$4 to=$5
end=$(($(date +%s) + 10))
while :; do
    frame="$frames/$(ls "$frames" | sort | tail -n 1)"
    last=$(convert "$frame" -crop "${size}+${at%,*}+${at#*,}" +repage -colorspace Gray \
        -threshold 50% -negate -trim -format "%[fx:page.x+w-1+${at%,*}]" info: 2>/dev/null ||
        echo -1)
    if [ "$last" -ge "$from" ] && [ "$last" -le "$to" ]; then
        exit 0
    fi
    if [ "$(date +%s)" -ge "$end" ]; then
        echo "ink-reaches.sh: $frame has its last ink of $size at $at in column $last (want $from to $to)" >&2
        exit 1
    fi
    sleep 0.1
done
