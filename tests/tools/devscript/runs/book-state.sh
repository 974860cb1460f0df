#!/bin/sh
# book-state.sh ROOT NAME PAGE: the books database holds the book file
# NAME's Files row at PAGE (1-based), and one PageRef row a page of the
# page count the reading window printed last ("total = N"), the first at
# the book's start and each after the one before. PAGE may be a position
# PARAGRAPH,WORD,CHAR: the page holding it among the PageRef rows.
root=$1 name=$2 page=$3
db="$root/data/.Folivant/books.db"
rows="FROM PageRef AS r JOIN Books AS b ON b.book_id = r.book_id
    JOIN Files AS f ON f.file_id = b.file_id WHERE f.name = '$name'"
case $page in
*,*,*)
    IFS=, read -r p w c <<EOT
$page
EOT
    page=$(sqlite3 "$db" "SELECT count(*) $rows AND (r.segment < $p OR (r.segment = $p AND
        (r.word < $w OR (r.word = $w AND r._char <= $c))))")
    ;;
esac
stored=$(sqlite3 "$db" "SELECT page FROM Files WHERE name = '$name' AND parent_id IS NOT NULL")
if [ "$stored" != "$page" ]; then
    echo "book-state.sh: the Files row of $name is at page '$stored', not $page" >&2
    exit 1
fi
total=$(sed -n 's/^total = \([0-9]*\),.*/\1/p' "$root/devscript.log" | tail -n 1)
sqlite3 -separator ' ' "$db" "SELECT r.segment, r.word, r._char $rows ORDER BY r.rowid" | awk -v total="$total" '
NR == 1 && ($1 != 0 || $2 != 0 || $3 != 0) { print "book-state.sh: the first page starts at " $0; bad = 1 }
NR > 1 && !($1 > s || ($1 == s && ($2 > w || ($2 == w && $3 > c)))) {
    print "book-state.sh: page " NR " starts at " $0 ", not after " s " " w " " c; bad = 1
}
{ s = $1; w = $2; c = $3 }
END {
    if (NR != total || total == 0) { print "book-state.sh: " NR " PageRef rows for " total " pages"; bad = 1 }
    exit bad
}' >&2
