#!/bin/sh
# key-stops-drawing.sh ROOT KEY MS [TEXT]: once the program of the device
# root ROOT is drawing (its picture drawer quillo-svgdraw runs, or its
# thread that watches a page rendered in the program, "quillo-watch", does;
# within 10 seconds), presses button KEY and fails unless the drawing has
# stopped within MS milliseconds: the drawer has ended, the watch has let
# go. With TEXT, no drawing may start again until a new line of the
# program's output holds TEXT (within 10 seconds): the key is answered
# before the page draws on. What the key does is the script's to judge
# (the screen it leaves for, the frame). A key pressed before the drawing
# began would be answered after it, and say nothing of a key pressed
# during one.
root=$1 key=$2 ms=$3 text=${4:-}
log="$root/devscript.log"
now_ms() { date +%s%3N; }
# The program carries the root it was started on.
program=""
for process in /proc/[0-9]*; do
    case "$(readlink "$process/exe" 2>/dev/null)" in
    */quillo)
        if tr '\0' '\n' <"$process/environ" 2>/dev/null | grep -qxF "QUILLO_ROOT=$root"; then
            program=${process#/proc/}
        fi
        ;;
    esac
done
if [ -z "$program" ]; then
    echo "key-stops-drawing.sh: no program runs on $root" >&2
    exit 1
fi
drawing() {
    for child in $(cat /proc/"$program"/task/*/children 2>/dev/null); do
        case "$(readlink "/proc/$child/exe" 2>/dev/null)" in
        */quillo-svgdraw) return 0 ;;
        esac
    done
    grep -qx quillo-watch /proc/"$program"/task/*/comm 2>/dev/null
}
end=$(($(now_ms) + 10000))
until drawing; do
    if [ "$(now_ms)" -ge "$end" ]; then
        echo "key-stops-drawing.sh: nothing was drawn within 10 s" >&2
        exit 1
    fi
    sleep 0.005
done
seen=0
[ -n "$text" ] && seen=$(grep -cF "$text" "$log")
pressed=$(now_ms)
printf "$(printf '\\%03o\\%03o' "$key" $((key + 128)))" >"$root/dev/buttons"
while drawing; do
    if [ "$(($(now_ms) - pressed))" -gt "$ms" ]; then
        echo "key-stops-drawing.sh: the drawing went on $ms ms after key $key" >&2
        exit 1
    fi
    sleep 0.005
done
echo "key-stops-drawing.sh: key $key stopped the drawing in $(($(now_ms) - pressed)) ms"
[ -z "$text" ] && exit 0
end=$(($(now_ms) + 10000))
while [ "$(grep -cF "$text" "$log")" -le "$seen" ]; do
    if drawing; then
        echo "key-stops-drawing.sh: a drawing began again before \"$text\"" >&2
        exit 1
    fi
    if [ "$(now_ms)" -ge "$end" ]; then
        echo "key-stops-drawing.sh: no \"$text\" within 10 s of key $key" >&2
        exit 1
    fi
    sleep 0.005
done
