#!/bin/sh
# sysinfo-value.sh ROOT KEY VALUE: the settings file holds VALUE for KEY
# (each setting is three lines: its key, its value, an empty line).
awk -v key="$2" -v value="$3" '
    NR % 3 == 1 && $0 == key { getline v; found = 1; ok = (v == value) }
    END { exit !(found && ok) }' "$1/data/etc/systeminfo"
