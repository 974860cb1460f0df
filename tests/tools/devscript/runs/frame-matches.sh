#!/bin/sh
# frame-matches.sh FRAMES REFERENCE X,Y WxH: the area of the newest panel
# frame equals the reference picture pixel for pixel. With REFRESH=1 set,
# writes the reference from the frame instead.
frames=$1 reference=$2 at=$3 size=$4
frame="$frames/$(ls "$frames" | sort | tail -n 1)"
crop="${size}+${at%,*}+${at#*,}"
if [ "${REFRESH:-0}" = 1 ]; then
    convert "$frame" -crop "$crop" +repage -strip "$reference"
    exit 0
fi
differ=$(convert "$frame" -crop "$crop" +repage png:- | compare -metric AE - "$reference" null: 2>&1)
[ "$differ" = 0 ] && exit 0
echo "frame-matches: $frame differs from $reference in $differ pixels" >&2
exit 1
