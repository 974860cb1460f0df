#!/bin/sh
# Writes the help books MiniHelp.<language>.fb2 from our own Markdown texts
# with pandoc (Debian package pandoc). The FictionBook files are committed,
# so the build needs no pandoc; run this after changing a text.
set -e
here=$(dirname "$0")
for language in en ru; do
    pandoc --from markdown --to fb2 \
        --output "$here/MiniHelp.$language.fb2" "$here/MiniHelp.$language.md"
done
