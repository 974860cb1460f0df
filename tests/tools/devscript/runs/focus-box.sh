#!/bin/sh
# focus-box.sh FRAMES X,Y WxH MIN [MAX]: within 10 seconds the area of the
# newest panel frame holds at least MIN pixels of the link focus box's grey
# (128), and at most MAX when given. The box over a note link holds a few
# hundred; text alone, whose edges are smoothed, a handful.
frames=$1 at=$2 size=$3 min=$4 max=${5:-}
end=$(($(date +%s) + 10))
while :; do
    frame="$frames/$(ls "$frames" | sort | tail -n 1)"
    grey=$(convert "$frame" -crop "${size}+${at%,*}+${at#*,}" +repage -colorspace Gray \
        -fill black +opaque "gray(128)" -fill white -opaque "gray(128)" \
        -format "%[fx:round(mean*w*h)]" info: 2>/dev/null || echo -1)
    if [ "$grey" -ge "$min" ] && { [ -z "$max" ] || [ "$grey" -le "$max" ]; }; then
        exit 0
    fi
    if [ "$(date +%s)" -ge "$end" ]; then
        echo "focus-box.sh: $frame holds $grey box pixels in $size at $at (want $min to ${max:-any})" >&2
        exit 1
    fi
    sleep 0.1
done
