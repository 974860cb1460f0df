#!/bin/sh
# recent-count.sh ROOT N: the recent-books file holds N records (a record is
# four lines: folder, file name, location, marker).
root=$1 want=$2
file="$root/data/etc/recentfileinfo"
count=$(grep -c "^$root/mnt/\|^/mnt/" "$file" 2>/dev/null || true)
if [ "${count:-0}" -ne "$want" ]; then
    echo "recent-count.sh: $file holds ${count:-0} records, not $want:" >&2
    cat "$file" >&2
    exit 1
fi
