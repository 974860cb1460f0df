#!/bin/sh
# frames-since-differ.sh FRAMES MARK REFERENCE X,Y WxH: every panel frame
# after the first MARK frames (MARK a number, or a file holding one)
# differs from the reference picture in the area: what it showed before
# (a clock's old time, say) is not shown for a moment either.
frames=$1 mark=$2 reference=$3 at=$4 size=$5
[ -f "$mark" ] && mark=$(cat "$mark")
checked=0
for name in $(ls "$frames" | sort | tail -n +"$((mark + 1))"); do
    differ=$(convert "$frames/$name" -crop "${size}+${at%,*}+${at#*,}" +repage png:- 2>/dev/null |
        compare -metric AE - "$reference" null: 2>&1)
    if [ "$differ" = 0 ]; then
        echo "frames-since-differ.sh: $frames/$name still shows $reference in $size at $at" >&2
        exit 1
    fi
    checked=$((checked + 1))
done
if [ "$checked" -eq 0 ]; then
    echo "frames-since-differ.sh: no frame after the first $mark in $frames" >&2
    exit 1
fi
