#!/bin/sh
# page-save.sh ROOT FRAMES OUT X,Y WxH: once the frames folder holds a
# frame for every panel update the program logged (within 10 seconds),
# writes that area of the newest frame to OUT.
root=$1 frames=$2 out=$3 at=$4 size=$5
end=$(($(date +%s) + 10))
while :; do
    logged=$(grep -c "eink simulator: update" "$root/devscript.log")
    written=$(ls "$frames" | wc -l)
    [ "$written" -ge "$logged" ] && break
    if [ "$(date +%s)" -ge "$end" ]; then
        echo "page-save.sh: $written frames for $logged updates" >&2
        exit 1
    fi
    sleep 0.1
done
convert "$frames/$(ls "$frames" | sort | tail -n 1)" -crop "${size}+${at%,*}+${at#*,}" +repage \
    -strip "$out"
