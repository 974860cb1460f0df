#!/bin/sh
# file-page.sh ROOT NAME PAGE: within 10 seconds the books database keeps
# the book file NAME at PAGE, its Files row's page: a wait for the place a
# stay on the page writes, however long the write takes beside the run.
root=$1 name=$2 page=$3
end=$(($(date +%s) + 10))
while :; do
    stored=$(sqlite3 -cmd ".timeout 2000" "$root/data/.Folivant/books.db" \
        "SELECT page FROM Files WHERE name = '$name'" 2>/dev/null)
    [ "$stored" = "$page" ] && exit 0
    if [ "$(date +%s)" -ge "$end" ]; then
        echo "file-page.sh: $name is kept at page '$stored', not at $page" >&2
        exit 1
    fi
    sleep 0.1
done
