#!/bin/sh
# playlist-mark.sh FRAMES ROW ROWS [SECONDS]: within SECONDS (default 10) the
# newest panel frame shows the playlist with row ROW (1-based) marked as
# playing, and the key marks of the other rows up to ROWS shown (row 0: none
# marked). The playing row's mark cell shows the play picture pixel for
# pixel (data/images/music/play.png laid on white); a key mark (a small
# triangle) darkens its cell by a sixth, an empty cell is white.
frames=$1 row=$2 rows=$3 seconds=${4:-10}
play="$(dirname "$0")/../../../../data/images/music/play.png"
flat=$(mktemp) || exit 1
trap 'rm -f "$flat"' EXIT
convert "$play" -background white -alpha remove -alpha off -colorspace Gray "png:$flat" || exit 1
cell() { # frame row: the row's mark cell
    convert "$1" -crop 22x22+566+$((160 + 67 * ($2 - 1))) +repage png:- 2>/dev/null
}
mark() { # frame row: the mean brightness of the row's mark cell (1 white)
    # A frame still being written reads as neither (0.9).
    cell "$1" "$2" | convert - -format "%[fx:mean]" info: 2>/dev/null || echo 0.9
}
end=$(($(date +%s) + seconds))
while :; do
    frame=$(ls "$frames" | sort | tail -n 1)
    ok=1
    r=1
    while [ "$r" -le "$rows" ]; do
        if [ "$r" = "$row" ]; then
            differ=$(cell "$frames/$frame" "$r" | compare -metric AE - "$flat" null: 2>&1)
            [ "$differ" = 0 ] || ok=0
        else
            mean=$(mark "$frames/$frame" "$r")
            awk -v m="$mean" 'BEGIN { exit !(m < 0.95) }' || ok=0
        fi
        r=$((r + 1))
    done
    [ "$ok" = 1 ] && exit 0
    [ "$(date +%s)" -ge "$end" ] && { echo "playlist-mark: $frame has not row $row marked" >&2; exit 1; }
    sleep 0.1
done
