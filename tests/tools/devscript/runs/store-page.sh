#!/bin/sh
# store-page.sh ROOT NAME: the store page folder holds the page NAME, and a
# page the store wrote is waited for (the fetch ends in the program's loop).
set -eu
folder="$1/data/flash/vq_book"
i=0
while [ ! -s "$folder/$2" ]; do
    i=$((i + 1))
    if [ "$i" -gt 200 ]; then
        echo "store-page: no $2 in $folder:" >&2
        ls -la "$folder" >&2 || true
        exit 1
    fi
    sleep 0.05
done
