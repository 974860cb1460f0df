#!/bin/sh
# frame-after-matches.sh FRAMES MARK N REFERENCE X,Y WxH: the N-th panel
# frame after the first MARK frames (MARK a number, or a file holding one)
# equals the reference picture in the area, pixel for pixel: a message that
# stands for a moment is judged on the update that showed it, not on the
# newest. With REFRESH=1 set, writes the reference from that frame instead.
frames=$1 mark=$2 n=$3 reference=$4 at=$5 size=$6
[ -f "$mark" ] && mark=$(cat "$mark")
name=$(ls "$frames" | sort | sed -n "$((mark + n))p")
if [ -z "$name" ]; then
    echo "frame-after-matches.sh: no frame $n after the first $mark in $frames" >&2
    exit 1
fi
crop="${size}+${at%,*}+${at#*,}"
if [ "${REFRESH:-0}" = 1 ]; then
    convert "$frames/$name" -crop "$crop" +repage -strip "$reference"
    exit 0
fi
differ=$(convert "$frames/$name" -crop "$crop" +repage png:- 2>/dev/null |
    compare -metric AE - "$reference" null: 2>&1)
if [ "$differ" != 0 ]; then
    echo "frame-after-matches.sh: $frames/$name differs from $reference in $size at $at ($differ pixels)" >&2
    exit 1
fi
