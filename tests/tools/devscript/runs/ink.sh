#!/bin/sh
# ink.sh FRAMES X,Y WxH MIN [MAX]: within 10 seconds the area of the newest
# panel frame holds at least MIN dark pixels (grey below half), and at most
# MAX when given. An empty message bar holds none; a word of it a few
# hundred.
frames=$1 at=$2 size=$3 min=$4 max=${5:-}
end=$(($(date +%s) + 10))
while :; do
    frame="$frames/$(ls "$frames" | sort | tail -n 1)"
    dark=$(convert "$frame" -crop "${size}+${at%,*}+${at#*,}" +repage -colorspace Gray \
        -threshold 50% -negate -format "%[fx:round(mean*w*h)]" info: 2>/dev/null || echo -1)
    if [ "$dark" -ge "$min" ] && { [ -z "$max" ] || [ "$dark" -le "$max" ]; }; then
        exit 0
    fi
    if [ "$(date +%s)" -ge "$end" ]; then
        echo "ink.sh: $frame holds $dark dark pixels in $size at $at (want $min to ${max:-any})" >&2
        exit 1
    fi
    sleep 0.1
done
