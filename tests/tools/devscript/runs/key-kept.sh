#!/bin/sh
# key-kept.sh ROOT KEY SECONDS: presses button KEY while a book opens and,
# each time the reading window says it let the key go while busy (before
# the book is read), presses it again, until the window says it keeps the
# key until the book is open: within SECONDS, and before the next full
# panel update (the book's first page), or it fails.
root=$1 key=$2 seconds=$3
log="$root/devscript.log"
count() { grep -c "$1" "$log"; }
ignored="reading window: key $key ignored while busy"
kept="reading window: key $key kept until the book is open"
full="eink simulator: update full 0,0 600x800"
press() { printf "$(printf '\\%03o\\%03o' "$key" $((key + 128)))" >"$root/dev/buttons"; }
seen=$(count "$ignored")
before=$(count "$kept")
updates=$(count "$full")
end=$(($(date +%s) + seconds))
press
while :; do
    if [ "$(count "$kept")" -gt "$before" ]; then
        exit 0
    fi
    if [ "$(count "$full")" -gt "$updates" ]; then
        echo "key-kept.sh: key $key not answered before the first page" >&2
        exit 1
    fi
    now=$(count "$ignored")
    if [ "$now" -gt "$seen" ]; then
        seen=$now
        press
    fi
    if [ "$(date +%s)" -ge "$end" ]; then
        echo "key-kept.sh: key $key not answered within $seconds s" >&2
        exit 1
    fi
    sleep 0.02
done
