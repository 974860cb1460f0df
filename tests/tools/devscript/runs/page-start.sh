#!/bin/sh
# page-start.sh ROOT NAME PAGE: prints where page PAGE (1-based) of the book
# file NAME starts, "PARAGRAPH,WORD,CHAR" from its PageRef rows.
root=$1 name=$2 page=$3
sqlite3 -cmd ".timeout 2000" -separator , "$root/data/.Folivant/books.db" "SELECT r.segment,
    r.word, r._char FROM PageRef AS r JOIN Books AS b ON b.book_id = r.book_id
    JOIN Files AS f ON f.file_id = b.file_id WHERE f.name = '$name' ORDER BY r.rowid
    LIMIT 1 OFFSET $((page - 1))" | grep . || {
    echo "page-start.sh: $name has no page $page" >&2
    exit 1
}
