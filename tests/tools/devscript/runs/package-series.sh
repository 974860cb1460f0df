#!/bin/sh
# package-series.sh DB: the books of the category database DB with their
# series, "file name|series" each, by file name, on one line joined by
# ", ".
sqlite3 -cmd ".timeout 5000" "$1" "SELECT f.name || '|' || t.name FROM Books AS b
    JOIN Files AS f ON f.file_id = b.file_id JOIN BookTag AS bt ON bt.book_id = b.book_id
    JOIN Tags AS t ON t.tag_id = bt.tag_id ORDER BY f.name" | paste -sd "," - | sed "s/,/, /g"
