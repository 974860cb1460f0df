#!/bin/sh
# entry-lines.sh ROOT FRAMES X,Y WxH COUNT RIGHT [STEP]: within 10 seconds
# the area of the newest panel frame holds COUNT lines of text, none
# reaching past column RIGHT of the area, with STEP each in its row of the
# list (entry-lines.py).
root=$1 frames=$2 at=$3 size=$4 count=$5 right=$6 step=$7
end=$(($(date +%s) + 10))
until sh "$(dirname "$0")/page-save.sh" "$root" "$frames" "$root/entries.png" "$at" "$size" &&
    python3 "$(dirname "$0")/entry-lines.py" "$root/entries.png" "$count" "$right" $step \
        2>"$root/entries.out"; do
    if [ "$(date +%s)" -ge "$end" ]; then
        cat "$root/entries.out" >&2
        cp "$root/entries.png" "$root/entries-failed-$(date +%s).png"
        exit 1
    fi
    sleep 0.2
done
