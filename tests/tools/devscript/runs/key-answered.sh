#!/bin/sh
# key-answered.sh ROOT KEY SECONDS: presses button KEY of the reading window
# and, each time the window says it let the key go while busy, presses it
# again, until a full panel update follows (within SECONDS). A key is
# pressed again only when the window said it ignored it, so a key that was
# taken is never pressed twice.
root=$1 key=$2 seconds=$3
log="$root/devscript.log"
ignored() { grep -c "reading window: key $key ignored while busy" "$log"; }
updates() { grep -c "eink simulator: update full 0,0 600x800" "$log"; }
press() { printf "$(printf '\\%03o\\%03o' "$key" $((key + 128)))" >"$root/dev/buttons"; }
seen=$(ignored)
before=$(updates)
end=$(($(date +%s) + seconds))
press
while :; do
    [ "$(updates)" -gt "$before" ] && exit 0
    now=$(ignored)
    if [ "$now" -gt "$seen" ]; then
        seen=$now
        press
    fi
    if [ "$(date +%s)" -ge "$end" ]; then
        echo "key-answered.sh: key $key not answered within $seconds s ($seen ignored)" >&2
        exit 1
    fi
    sleep 0.05
done
