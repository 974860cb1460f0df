#!/bin/sh
# close-while-held.sh ROOT DB power|SIGNAL: another writer of the SQLite
# database DB (a tool, a computer's copy over USB) takes its write lock for
# 450 ms; meanwhile back (key 11) is pressed, and once the panel has
# answered it, the power key is pressed (power) or the program on ROOT is
# sent SIGNAL, as the system's power-off tool or init would send it. A
# write of the program into DB meanwhile waits for the lock (its own wait
# is longer than what is left of the 450 ms).
root=$1 db=$2 end=$3
log="$root/devscript.log"
updates() { grep -c "eink simulator: update" "$log"; }
python3 - "$db" <<'PY' &
import sqlite3, sys, time
held = sqlite3.connect(sys.argv[1], isolation_level=None, timeout=10)
held.execute("BEGIN IMMEDIATE")
open(sys.argv[1] + ".held", "w").close()
time.sleep(0.45)
held.execute("ROLLBACK")
held.close()
PY
holder=$!
limit=$(($(date +%s) + 10))
while [ ! -e "$db.held" ]; do
    if [ "$(date +%s)" -ge "$limit" ]; then
        echo "close-while-held.sh: $db not held within 10 s" >&2
        exit 1
    fi
    sleep 0.01
done
rm -f "$db.held"
before=$(updates)
printf '\013\213' >"$root/dev/buttons"
while [ "$(updates)" = "$before" ]; do
    if [ "$(date +%s)" -ge "$limit" ]; then
        echo "close-while-held.sh: back not answered within 10 s" >&2
        exit 1
    fi
    sleep 0.01
done
if [ "$end" = power ]; then
    echo power >"$root/dev/simctl"
else
    sh "$(dirname "$0")/program-signal.sh" "$root" "$end" || exit 1
fi
wait $holder
