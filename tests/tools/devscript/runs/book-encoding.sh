#!/bin/sh
# book-encoding.sh ROOT NAME PATTERN: within 10 seconds the books database
# holds the book file NAME with an encoding that the shell pattern PATTERN
# matches (say "GB*").
root=$1 name=$2 pattern=$3
db="$root/data/.Folivant/books.db"
query() { sqlite3 -cmd ".timeout 2000" "$db" "$1" 2>/dev/null; }

end=$(($(date +%s) + 10))
while :; do
    stored=$(query "SELECT b.encoding FROM Books AS b JOIN Files AS f ON f.file_id = b.file_id
        WHERE f.name = '$name'")
    case $stored in
    $pattern) exit 0 ;;
    esac
    if [ "$(date +%s)" -ge "$end" ]; then
        echo "book-encoding.sh: $name is stored as '$stored', not '$pattern'" >&2
        exit 1
    fi
    sleep 0.1
done
