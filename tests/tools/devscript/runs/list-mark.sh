#!/bin/sh
# list-mark.sh FRAMES ROW: within 10 seconds the newest frame shows the
# contents list with row ROW (1 to 10, top to bottom) marked, and no other:
# the mark is a grey band (grey 127) behind the entry's text, which text
# alone shows in a few pixels at most.
frames=$1 row=$2
grey() {
    convert "$1" -crop "520x60+60+$((68 + 67 * ($2 - 1)))" +repage -format %c histogram:info:- |
        awk '/gray\(127\)/ { sub(":", "", $1); n += $1 } END { print n + 0 }'
}
end=$(($(date +%s) + 10))
while :; do
    frame="$frames/$(ls "$frames" | sort | tail -n 1)"
    marked=""
    for k in 1 2 3 4 5 6 7 8 9 10; do
        [ "$(grey "$frame" $k)" -gt 200 ] && marked="$marked $k"
    done
    [ "$marked" = " $row" ] && exit 0
    if [ "$(date +%s)" -ge "$end" ]; then
        echo "list-mark.sh: $frame marks the rows${marked:- (none)}, not $row" >&2
        exit 1
    fi
    sleep 0.2
done
