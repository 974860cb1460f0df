#!/bin/sh
# store-frame.sh FRAMES REFERENCE X,Y WxH: a panel frame written since the
# last check shows the reference picture in that area, pixel for pixel (a
# message may be gone from the newest frame already). The panel logs an
# update before it writes its frame: frames are looked for 10 seconds.
set -u
frames=$1 reference=$2 at=$3 size=$4
crop="${size}+${at%,*}+${at#*,}"
mark="$frames/../store-frame.seen"
seen=$(cat "$mark" 2>/dev/null || echo "")
end=$(($(date +%s) + 10))
while :; do
    for name in $(ls "$frames" | sort); do
        if [ -n "$seen" ] && ! expr "$name" \> "$seen" >/dev/null; then
            continue
        fi
        differ=$(convert "$frames/$name" -crop "$crop" +repage png:- 2>/dev/null |
            compare -metric AE - "$reference" null: 2>&1)
        if [ "$differ" = 0 ]; then
            echo "$name" > "$mark"
            exit 0
        fi
    done
    [ "$(date +%s)" -ge "$end" ] && break
    sleep 0.2
done
echo "store-frame: no frame since ${seen:-the start} shows $(basename "$reference") at $at $size" >&2
exit 1
