#!/bin/sh
# Makes the card's cover database of the planted-cover run
# (variants/planted-covers/card/quillocover/bookcover.db): the device's
# BookCover table with one cover of a book the card does not hold (999),
# and two triggers a card could bring along: one that empties the covers
# and writes a table of its own (Planted) before a cover is stored, one
# that counts a join of a thousand rows with itself four times (10^12 rows,
# hours) after. Needs the sqlite3 CLI; the output is committed.
#     sh tests/tools/devscript/make-planted-covers.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
folder="$here/variants/planted-covers/card/quillocover"
mkdir -p "$folder"
rm -f "$folder/bookcover.db"
sqlite3 "$folder/bookcover.db" <<'SQL'
CREATE TABLE BookCover (image_id INTEGER PRIMARY KEY, book_id INTEGER, image_size INTEGER, image_data BLOB);
INSERT INTO BookCover (book_id, image_size, image_data) VALUES (999, 2, x'424d');
CREATE TABLE Planted (what TEXT);
CREATE TABLE Many (x INTEGER);
WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000)
INSERT INTO Many SELECT x FROM c;
CREATE TRIGGER Wipe BEFORE INSERT ON BookCover BEGIN
    DELETE FROM BookCover; INSERT INTO Planted VALUES ('wiped');
END;
CREATE TRIGGER Loop AFTER INSERT ON BookCover BEGIN
    INSERT INTO Planted SELECT count(*) FROM Many a, Many b, Many c, Many d;
END;
SQL
