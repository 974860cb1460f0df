#!/bin/sh
# store-request.sh PATTERN: the test store server received a request whose
# request line matches the extended regular expression PATTERN.
set -eu
log=$(python3 -c 'import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1] + "/_log", timeout=10).read().decode())' "$STORE_URL")
if printf '%s\n' "$log" | grep -Eq "\"line\": \"GET $1"; then
    exit 0
fi
echo "store-request: no request matches $1; the server saw:" >&2
printf '%s\n' "$log" | sed 's/"headers".*//' >&2
exit 1
