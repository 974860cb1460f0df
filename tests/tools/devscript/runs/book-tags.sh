#!/bin/sh
# book-tags.sh ROOT NAME TAGS SERIES: within 10 seconds the books database
# holds the book file NAME with the tags TAGS (their names in order, joined
# by ",") and the series SERIES ("title|number").
root=$1 name=$2 tags=$3 series=$4
db="$root/data/.Folivant/books.db"
book="SELECT b.book_id FROM Books AS b JOIN Files AS f ON f.file_id = b.file_id
    WHERE f.name = '$name'"
query() { sqlite3 -cmd ".timeout 2000" "$db" "$1" 2>/dev/null; }

end=$(($(date +%s) + 10))
while :; do
    stored_tags=$(query "SELECT group_concat(name, ',') FROM (SELECT t.name FROM BookTag AS bt
        JOIN Tags AS t ON t.tag_id = bt.tag_id WHERE bt.book_id IN ($book) ORDER BY t.name)")
    stored_series=$(query "SELECT s.name || '|' || bs.book_index FROM BookSeries AS bs
        JOIN Series AS s ON s.series_id = bs.series_id WHERE bs.book_id IN ($book)")
    if [ "$stored_tags" = "$tags" ] && [ "$stored_series" = "$series" ]; then
        exit 0
    fi
    if [ "$(date +%s)" -ge "$end" ]; then
        echo "book-tags.sh: $name has tags '$stored_tags' and series '$stored_series'," \
            "not '$tags' and '$series'" >&2
        exit 1
    fi
    sleep 0.1
done
