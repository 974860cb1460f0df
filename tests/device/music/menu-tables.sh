#!/bin/sh
# menu-tables.sh LIBRARY: the music player's library takes its menu's
# pictures, captions and play modes from the menus' shared tables, as the
# linker sees it: it refers to the four tables and holds no copy of the
# play mode pictures' paths, so a change to the tables reaches the screen.
set -eu
library=$1
symbols=$(nm -C "$library")
for table in 'MusicMenuImages()' 'MusicMenuTexts' 'PlayModeImages()' 'PlayModeTexts'; do
    if ! printf '%s\n' "$symbols" | grep -qE "^ +U $(printf '%s' "$table" | sed 's/[()]/\\&/g')\$"; then
        echo "menu-tables: $library does not read $table" >&2
        exit 1
    fi
done
for path in /image/loop.png /image/random.png /image/repeatonce.png /image/volumeup.png; do
    if strings "$library" | grep -qF "$path"; then
        echo "menu-tables: $library keeps its own copy of $path" >&2
        exit 1
    fi
done
