#!/bin/sh
# db-commits-reach.sh DB COUNT: within 10 seconds the write-ahead log beside
# DB holds at least COUNT transactions (db-commits.sh counts them): a wait
# for a write made on a timer beside the run.
db=$1 count=$2
end=$(($(date +%s) + 10))
while :; do
    commits=$(sh "$(dirname "$0")/db-commits.sh" "$db")
    [ "$commits" -ge "$count" ] && exit 0
    if [ "$(date +%s)" -ge "$end" ]; then
        echo "db-commits-reach.sh: $commits transactions in the log of $db, not $count" >&2
        exit 1
    fi
    sleep 0.1
done
