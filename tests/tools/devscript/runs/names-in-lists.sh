#!/bin/sh
# names-in-lists.sh ROOT [records]: puts three books named in Cyrillic,
# Polish and Chinese on the simulated card's Books folder, each with a
# bookmark file beside it; with "records", names them in the recent books
# and the favourites too, in the layout those files have. Made at run time:
# such names do not travel well in every checkout.
set -eu
root=$1
books="$root/sim/card/Books"
names='Старий млин.txt
Zażółć gęślą jaźń.txt
春眠不觉晓.txt'
if [ "${2:-}" = records ]; then
    : >"$root/data/etc/recentfileinfo"
    : >"$root/data/etc/favouritesfileinfo"
    echo "$names" | while IFS= read -r name; do
        printf '/mnt/mmc/Books\n%s\n/mnt/mmc/Books\n0\n\n' "$name" >>"$root/data/etc/recentfileinfo"
        printf '/mnt/mmc/Books\n%s\n/mnt/mmc/Books\n\n' "$name" >>"$root/data/etc/favouritesfileinfo"
    done
    exit 0
fi
echo "$names" | while IFS= read -r name; do
    printf 'A book named %s.\n' "$name" >"$books/$name"
    printf '/mnt/mmc/Books\n%s\n20,40,2,17\n2\nA mark\n' "$name" >"$books/${name%.txt}.1.bmk"
done
