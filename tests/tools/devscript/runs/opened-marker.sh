#!/bin/sh
# opened-marker.sh ROOT FOLDER NAME VALUE: the file index's opened marker of
# the file (the line after its folder and name) is VALUE.
awk -v folder="$2" -v name="$3" -v value="$4" '
    p2 == folder && p1 == name { m = $0; found = 1 }
    { p2 = p1; p1 = $0 }
    END { exit !(found && m == value) }' "$1/data/etc/fileopeninfo"
