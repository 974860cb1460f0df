#!/bin/sh
# frame-leaves.sh FRAMES REFERENCE X,Y WxH MS: within MS milliseconds the area
# of the newest panel frame no longer equals the reference picture (what the
# reader was shown has gone).
frames=$1 reference=$2 at=$3 size=$4 ms=$5
crop="${size}+${at%,*}+${at#*,}"
start=$(date +%s%N)
while :; do
    frame="$frames/$(ls "$frames" | sort | tail -n 1)"
    differ=$(convert "$frame" -crop "$crop" +repage png:- 2>/dev/null |
        compare -metric AE - "$reference" null: 2>&1)
    if [ "$differ" != 0 ]; then
        exit 0
    fi
    if [ $((($(date +%s%N) - start) / 1000000)) -ge "$ms" ]; then
        echo "frame-leaves: $frame still shows $reference after $ms ms" >&2
        exit 1
    fi
    sleep 0.05
done
