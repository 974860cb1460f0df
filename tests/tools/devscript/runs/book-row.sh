#!/bin/sh
# book-row.sh ROOT NAME ROW: within 10 seconds the books database holds the
# book file NAME as ROW: "title|authors|series|number", its authors in
# their order joined by ",", series and number empty when it has none.
root=$1 name=$2 row=$3
db="$root/data/.Folivant/books.db"
book="SELECT b.book_id FROM Books AS b JOIN Files AS f ON f.file_id = b.file_id
    WHERE f.name = '$name'"
query() { sqlite3 -cmd ".timeout 2000" "$db" "$1" 2>/dev/null; }

end=$(($(date +%s) + 10))
while :; do
    stored=$(query "SELECT (SELECT title FROM Books WHERE book_id IN ($book)) || '|' ||
        ifnull((SELECT group_concat(name, ',') FROM (SELECT a.name FROM BookAuthor AS ba
            JOIN Authors AS a ON a.author_id = ba.author_id WHERE ba.book_id IN ($book)
            ORDER BY ba.author_index)), '') || '|' ||
        ifnull((SELECT s.name || '|' || bs.book_index FROM BookSeries AS bs
            JOIN Series AS s ON s.series_id = bs.series_id WHERE bs.book_id IN ($book)), '|')")
    [ "$stored" = "$row" ] && exit 0
    if [ "$(date +%s)" -ge "$end" ]; then
        echo "book-row.sh: $name is '$stored' in books.db, not '$row'" >&2
        exit 1
    fi
    sleep 0.1
done
