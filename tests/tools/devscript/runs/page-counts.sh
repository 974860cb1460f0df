#!/bin/sh
# page-counts.sh ROOT PERCENT: the last two books counted (the program's
# "total = N" lines, the first of the two then the second) differ by at most
# PERCENT per cent of the second's pages. Prints both counts.
root=$1 percent=$2
counts=$(grep -o 'total = [0-9]*' "$root/devscript.log" | tail -n 2 | sed 's/total = //')
set -- $counts
[ $# -eq 2 ] || { echo "page-counts.sh: fewer than two books counted" >&2; exit 1; }
echo "page-counts.sh: $1 and $2 pages"
difference=$(($1 > $2 ? $1 - $2 : $2 - $1))
[ $((difference * 100)) -le $((percent * $2)) ] || {
    echo "page-counts.sh: $1 pages against $2 differ by more than $percent%" >&2
    exit 1
}
