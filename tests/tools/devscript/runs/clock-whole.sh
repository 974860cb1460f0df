#!/bin/sh
# clock-whole.sh ROOT FRAMES: the home clock of the newest frame (white on
# the black band, between x 440 and 552) is as wide as "HH:mm" of the
# current (or the previous) minute drawn whole in the device's font
# (WenQuanYi Micro Hei, 24 points at the panel's 72 dots an inch), within 2
# pixels: a label cut short loses the last digit's end. Run in real time
# (--time-scale 1), so the device's clock is the host's.
root=$1 frames=$2
font="$root/qte/lib/fonts/wqy-microhei.ttc"
frame="$frames/$(ls "$frames" | sort | tail -n 1)"
shown=$(convert "$frame" -crop 112x36+440+15 +repage -fuzz 30% -format "%@" info:)
width=${shown%%x*}
offset=${shown#*+}
right=$((440 + ${offset%%+*} + width))
for time in "$(date +%H:%M)" "$(date -d '1 minute ago' +%H:%M)"; do
    whole=$(convert -background black -fill white -font "$font" -density 72 -pointsize 24 \
        label:"$time" -fuzz 30% -format "%@" info:)
    whole=${whole%%x*}
    if [ "$width" -ge $((whole - 2)) ] && [ "$right" -lt 552 ]; then
        exit 0
    fi
done
echo "clock-whole.sh: $frame shows a clock $width pixels wide (to x $right), whole it is $whole" >&2
exit 1
