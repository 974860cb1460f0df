#!/bin/sh
# book-state.sh ROOT NAME PAGE: within 10 seconds the books database holds
# the book file NAME's Files row at PAGE (1-based), and one PageRef row a
# page of the page count the reading window printed last ("total = N"),
# the first at the book's start and each after the one before. PAGE may be
# a position PARAGRAPH,WORD,CHAR: the page holding it among the PageRef
# rows.
root=$1 name=$2 want=$3
db="$root/data/.Folivant/books.db"
rows="FROM PageRef AS r JOIN Books AS b ON b.book_id = r.book_id
    JOIN Files AS f ON f.file_id = b.file_id WHERE f.name = '$name'"
query() { sqlite3 -cmd ".timeout 2000" "$@" 2>/dev/null; }

check() {
    page=$want
    case $want in
    *,*,*)
        IFS=, read -r p w c <<EOT
$want
EOT
        page=$(query "$db" "SELECT count(*) $rows AND (r.segment < $p OR (r.segment = $p AND
            (r.word < $w OR (r.word = $w AND r._char <= $c))))")
        ;;
    esac
    stored=$(query "$db" "SELECT page FROM Files WHERE name = '$name' AND parent_id IS NOT NULL")
    if [ -z "$page" ] || [ "$stored" != "$page" ]; then
        problem="the Files row of $name is at page '$stored', not '$page'"
        return 1
    fi
    total=$(sed -n 's/^total = \([0-9]*\),.*/\1/p' "$root/devscript.log" | tail -n 1)
    problem=$(query -separator ' ' "$db" "SELECT r.segment, r.word, r._char $rows ORDER BY r.rowid" |
        awk -v total="$total" '
NR == 1 && ($1 != 0 || $2 != 0 || $3 != 0) { print "the first page starts at " $0; exit }
NR > 1 && !($1 > s || ($1 == s && ($2 > w || ($2 == w && $3 > c)))) {
    print "page " NR " starts at " $0 ", not after " s " " w " " c; exit
}
{ s = $1; w = $2; c = $3 }
END { if (NR != total || total == 0) print NR " PageRef rows for " total " pages" }')
    [ -z "$problem" ]
}

end=$(($(date +%s) + 10))
until check; do
    if [ "$(date +%s)" -ge "$end" ]; then
        echo "book-state.sh: $problem" >&2
        exit 1
    fi
    sleep 0.1
done
