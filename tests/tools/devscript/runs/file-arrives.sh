#!/bin/sh
# file-arrives.sh FILE EXPECTED: within 10 seconds FILE holds the bytes of
# EXPECTED.
end=$(($(date +%s) + 10))
until cmp -s "$1" "$2"; do
    [ "$(date +%s)" -ge "$end" ] && { echo "file-arrives: $1 is not $2" >&2; exit 1; }
    sleep 0.1
done
