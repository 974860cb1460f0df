#!/bin/sh
# place-state.sh ROOT NAME PAGE [PAGE ...]: within 10 seconds the books
# database keeps the book file NAME at one of the PAGEs: its Files row at
# that page and the reading state's position (State.BookStateStack, the
# row at position 0) at the start of that page among its PageRef rows.
# Prints the page.
root=$1 name=$2
shift 2
db="$root/data/.Folivant/books.db"
query() { sqlite3 -cmd ".timeout 2000" -cmd "ATTACH '$root/data/.Folivant/state.db' AS State" \
    -separator , "$db" "$1" 2>/dev/null; }
book="SELECT b.book_id FROM Books AS b JOIN Files AS f ON f.file_id = b.file_id
    WHERE f.name = '$name'"
end=$(($(date +%s) + 10))
while :; do
    stored=$(query "SELECT page FROM Files WHERE name = '$name' AND parent_id IS NOT NULL")
    at=$(query "SELECT paragraph, word, char FROM State.BookStateStack WHERE position = 0 AND
        book_id = ($book)")
    for page in "$@"; do
        start=$(query "SELECT segment, word, _char FROM PageRef WHERE book_id = ($book)
            ORDER BY rowid LIMIT 1 OFFSET $((page - 1))")
        if [ "$stored" = "$page" ] && [ -n "$start" ] && [ "$at" = "$start" ]; then
            echo "$page"
            exit 0
        fi
    done
    if [ "$(date +%s)" -ge "$end" ]; then
        echo "place-state.sh: $name is kept at page '$stored', position '$at', not at $*" >&2
        exit 1
    fi
    sleep 0.1
done
