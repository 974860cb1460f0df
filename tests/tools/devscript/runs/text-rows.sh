#!/bin/sh
# text-rows.sh FRAMES X,Y WxH MIN: within 10 seconds the text lines of the
# area of the newest frame (runs of rows holding dark pixels) are, in the
# middle, at least MIN rows high: text of 5-pixel lines cannot be read on
# the panel.
frames=$1 at=$2 size=$3 min=$4
end=$(($(date +%s) + 10))
while :; do
frame="$frames/$(ls "$frames" | sort | tail -n 1)"
heights=$(convert "$frame" -crop "${size}+${at%,*}+${at#*,}" +repage -colorspace Gray \
    -threshold 50% -negate -scale "1x${size#*x}!" -depth 8 txt:- |
    awk -F'[(,)]' 'NR > 1 { dark = ($3 + 0 > 0) }
        NR > 1 && dark { run++ } NR > 1 && !dark && run { print run; run = 0 }
        END { if (run) print run }' | sort -n)
count=$(echo "$heights" | grep -c .)
median=$(echo "$heights" | sed -n "$(((count + 1) / 2))p")
if [ "$count" -ge 3 ] && [ "${median:-0}" -ge "$min" ]; then
    exit 0
fi
if [ "$(date +%s)" -ge "$end" ]; then
    echo "text-rows.sh: $frame has $count text lines, the middle one ${median:-0} rows high" >&2
    exit 1
fi
sleep 0.2
done
