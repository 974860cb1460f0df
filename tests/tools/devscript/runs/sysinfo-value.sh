#!/bin/sh
# sysinfo-value.sh ROOT KEY VALUE: within 10 seconds the settings file holds
# VALUE for KEY (each setting is three lines: its key, its value, an empty
# line).
end=$(($(date +%s) + 10))
until awk -v key="$2" -v value="$3" '
        NR % 3 == 1 && $0 == key { getline v; found = 1; ok = (v == value) }
        END { exit !(found && ok) }' "$1/data/etc/systeminfo"; do
    [ "$(date +%s)" -ge "$end" ] && { echo "sysinfo-value: $2 is not $3" >&2; exit 1; }
    sleep 0.1
done
