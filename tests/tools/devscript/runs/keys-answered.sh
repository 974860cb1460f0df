#!/bin/sh
# keys-answered.sh ROOT LIMIT KEY...: presses each KEY in turn once the
# panel has been still for a second, and fails when the first panel update
# after a key comes later than LIMIT seconds (or not within 10 s). Each
# key's time is printed.
root=$1 limit=$2
shift 2
log="$root/devscript.log"
updates() { grep -c "eink simulator: update" "$log"; }
now() { date +%s.%N; }
press() { printf "$(printf '\\%03o\\%03o' "$1" $(($1 + 128)))" >"$root/dev/buttons"; }
# Waits until no update came for a second (at most 30 s).
still() {
    count=$(updates) since=$(now) end=$(($(date +%s) + 30))
    while [ "$(date +%s)" -lt "$end" ]; do
        sleep 0.1
        c=$(updates)
        if [ "$c" != "$count" ]; then
            count=$c since=$(now)
        elif [ "$(echo "$(now) - $since >= 1" | bc)" = 1 ]; then
            return 0
        fi
    done
    echo "keys-answered.sh: the panel never kept still" >&2
    exit 1
}
worst=0
for key in "$@"; do
    still
    before=$(updates) start=$(now)
    press "$key"
    while [ "$(updates)" = "$before" ]; do
        if [ "$(echo "$(now) - $start > 10" | bc)" = 1 ]; then
            echo "keys-answered.sh: key $key not answered within 10 s" >&2
            exit 1
        fi
        sleep 0.01
    done
    took=$(echo "$(now) - $start" | bc)
    echo "keys-answered.sh: key $key answered after $took s"
    if [ "$(echo "$took > $limit" | bc)" = 1 ]; then
        worst=1
    fi
done
[ "$worst" = 0 ] || echo "keys-answered.sh: a key answered later than $limit s" >&2
exit $worst
