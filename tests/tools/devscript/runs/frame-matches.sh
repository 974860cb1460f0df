#!/bin/sh
# frame-matches.sh FRAMES REFERENCE X,Y WxH: within 10 seconds the area of
# the newest panel frame equals the reference picture pixel for pixel (the
# panel logs an update before its frame is written). With REFRESH=1 set,
# writes the reference from the newest frame instead.
frames=$1 reference=$2 at=$3 size=$4
crop="${size}+${at%,*}+${at#*,}"
newest() { echo "$frames/$(ls "$frames" | sort | tail -n 1)"; }
if [ "${REFRESH:-0}" = 1 ]; then
    sleep 1
    convert "$(newest)" -crop "$crop" +repage -strip "$reference"
    exit 0
fi
end=$(($(date +%s) + 10))
while :; do
    frame=$(newest)
    differ=$(convert "$frame" -crop "$crop" +repage png:- 2>/dev/null |
        compare -metric AE - "$reference" null: 2>&1)
    [ "$differ" = 0 ] && exit 0
    if [ "$(date +%s)" -ge "$end" ]; then
        echo "frame-matches: $frame differs from $reference ($differ)" >&2
        exit 1
    fi
    sleep 0.1
done
