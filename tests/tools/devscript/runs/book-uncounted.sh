#!/bin/sh
# book-uncounted.sh ROOT NAME PAGE: within 10 seconds the books database
# holds the book file NAME's Files row at PAGE and no PageRef row of its
# book: a count that was stopped stores no pages, so the next opening
# counts the book again instead of trusting a part of it.
root=$1 name=$2 want=$3
db="$root/data/.Folivant/books.db"
query() { sqlite3 -cmd ".timeout 2000" "$db" "$1" 2>/dev/null; }

end=$(($(date +%s) + 10))
while :; do
    page=$(query "SELECT page FROM Files WHERE name = '$name' AND parent_id IS NOT NULL")
    rows=$(query "SELECT count(*) FROM PageRef AS r JOIN Books AS b ON b.book_id = r.book_id
        JOIN Files AS f ON f.file_id = b.file_id WHERE f.name = '$name'")
    if [ "$page" = "$want" ] && [ "$rows" = 0 ]; then
        exit 0
    fi
    if [ "$(date +%s)" -ge "$end" ]; then
        echo "book-uncounted.sh: $name is at page '$page' with '$rows' PageRef rows" >&2
        exit 1
    fi
    sleep 0.1
done
