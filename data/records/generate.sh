#!/bin/sh
# Generates the device's factory record files from keys.tsv into
# factory/ (staged at /qte/data and /data) and the empty cover databases
# into covers/ (staged at /qte/quillocover). Needs the sqlite3 CLI; the
# outputs are committed, so a build needs nothing of it.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
etc="$here/factory/etc"
covers="$here/covers"
mkdir -p "$etc" "$covers"

# Settings: records of key, value and an empty separator line.
awk -F '\t' '/^#/ || NF < 3 { next } { v = ($4 != "-" && $4 != "") ? $4 : $3; print $1; print v; print "" }' \
    "$here/keys.tsv" > "$etc/systeminfo"
cp "$etc/systeminfo" "$etc/defaultsysinfo"
chmod 600 "$etc/systeminfo" "$etc/defaultsysinfo"

# The file index with its five empty sections.
: > "$etc/fileopeninfo"
for section in "VQ Book Store:" "Books:" "Music:" "Pictures:" "Booksmarks:"; do
    printf '%s\nEnd%s\n\n' "$section" "$section" >> "$etc/fileopeninfo"
done

# The latest book of each shelf, none yet.
printf 'Books:\n\nNewspaper:\n\nFinanceEconomics:\n\nMyLife:\n\n' > "$etc/latestfileinfo"

# The cleared info files: a single line feed each.
for name in bookmarksinfo recentfileinfo favouritesfileinfo filetimeinfo; do
    printf '\n' > "$etc/$name"
done

# The cover databases: our BookCover table, no rows.
for name in bookcover newspapercover financecover lifecover; do
    rm -f "$covers/$name.db"
    sqlite3 "$covers/$name.db" \
        "CREATE TABLE BookCover (image_id INTEGER PRIMARY KEY, book_id INTEGER, image_size INTEGER, image_data BLOB);"
done
