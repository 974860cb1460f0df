#!/bin/sh
# peak-memory.sh ROOT MB [SANITIZED_MB]: the device program running on the
# device root ROOT has used at most MB megabytes of memory at its peak
# (VmHWM, the most it ever held resident). A program built with the address
# sanitizer keeps shadow memory beside every allocation and is held to
# SANITIZED_MB instead (default 4 x MB).
set -eu
root="$1"
limit="$2"
sanitized="${3:-$((4 * limit))}"
found=""
for status in /proc/[0-9]*/status; do
    folder="${status%/status}"
    [ "$(cat "$folder/comm" 2>/dev/null)" = quillo ] || continue
    if tr '\0' '\n' < "$folder/environ" 2>/dev/null | grep -qx "QUILLO_ROOT=$root"; then
        found="$folder"
        break
    fi
done
if [ -z "$found" ]; then
    echo "peak-memory: no device program runs on $root" >&2
    exit 1
fi
peak=$(awk '/^VmHWM:/ { print int($2 / 1024) }' "$found/status")
if grep -q libasan "$found/maps" 2>/dev/null; then
    limit="$sanitized"
fi
echo "peak-memory: ${peak} MB at the peak (at most ${limit} MB)"
if [ "$peak" -gt "$limit" ]; then
    echo "peak-memory: the device program held ${peak} MB, above ${limit} MB" >&2
    exit 1
fi
