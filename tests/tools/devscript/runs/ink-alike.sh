#!/bin/sh
# ink-alike.sh FRAMES SAVED X,Y WxH: within 10 seconds the ink of the area
# of the newest panel frame is the ink of the picture SAVED (an area another
# screen showed, kept by page-save.sh), pixel for pixel. Both are cut to the
# box of their ink first, so a caption that one screen draws further left,
# or in a label a few rows taller, still compares: a text drawn in the same
# font at the same size matches, a "?" in the place of a letter does not.
frames=$1 saved=$2 at=$3 size=$4
convert "$saved" -trim +repage "$saved.ink.png"
end=$(($(date +%s) + 10))
while :; do
    frame="$frames/$(ls "$frames" | sort | tail -n 1)"
    differ=$(convert "$frame" -crop "${size}+${at%,*}+${at#*,}" +repage -trim +repage png:- \
        2>/dev/null | compare -metric AE - "$saved.ink.png" null: 2>&1)
    [ "$differ" = 0 ] && exit 0
    if [ "$(date +%s)" -ge "$end" ]; then
        echo "ink-alike: $frame in $size at $at is not the ink of $saved ($differ)" >&2
        exit 1
    fi
    sleep 0.1
done
