#!/bin/sh
# opened-marker.sh ROOT FOLDER NAME VALUE: within 10 seconds the file
# index's opened marker of the file (the line after its folder and name) is
# VALUE.
end=$(($(date +%s) + 10))
until awk -v folder="$2" -v name="$3" -v value="$4" '
        p2 == folder && p1 == name { m = $0; found = 1 }
        { p2 = p1; p1 = $0 }
        END { exit !(found && m == value) }' "$1/data/etc/fileopeninfo"; do
    [ "$(date +%s)" -ge "$end" ] && { echo "opened-marker: $2/$3 is not $4" >&2; exit 1; }
    sleep 0.1
done
