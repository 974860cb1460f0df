#!/bin/sh
# song-closed.sh ROOT NAME [SECONDS]: within SECONDS (default 10) no process
# holds a file named NAME below ROOT open (the song's file, which the player
# keeps open while it plays or pauses: on a board the storage holding it
# could not be unmounted).
root=$(realpath "$1") name=$2 seconds=${3:-10}
open() { find /proc/[0-9]*/fd -lname "$root/*/$name" 2>/dev/null | grep -q .; }
end=$(($(date +%s) + seconds))
while open; do
    [ "$(date +%s)" -ge "$end" ] && { echo "song-closed: $name is still open" >&2; exit 1; }
    sleep 0.1
done
