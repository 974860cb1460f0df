#!/bin/sh
# store-request.sh PATTERN: the test store server receives a request whose
# request line matches the extended regular expression PATTERN (waited for
# up to ten seconds: the fetch runs in the program's own loop).
set -eu
i=0
while :; do
    log=$(python3 -c 'import os, ssl, sys, urllib.request; ca = os.environ.get("STORE_CA") or None; print(urllib.request.urlopen(sys.argv[1] + "/_log", timeout=10, context=ssl.create_default_context(cafile=ca) if ca else None).read().decode())' "$STORE_URL")
    if printf '%s\n' "$log" | grep -Eq "\"line\": \"GET $1"; then
        exit 0
    fi
    i=$((i + 1))
    if [ "$i" -gt 100 ]; then
        break
    fi
    sleep 0.1
done
echo "store-request: no request matches $1; the server saw:" >&2
printf '%s\n' "$log" | sed 's/"headers".*//' >&2
exit 1
