#!/bin/sh
# store-request.sh PATTERN [SECONDS]: the test store server receives a
# request whose request line matches the extended regular expression
# PATTERN (waited for a hundred looks, some ten seconds: the fetch runs in
# the program's own loop; with SECONDS, for that long by the clock, as a
# run that expects no such request asks, where a hundred looks at the
# server beside a busy machine take half a minute).
set -eu
i=0
end=""
if [ $# -ge 2 ]; then
    end=$(($(date +%s) + $2))
fi
while :; do
    log=$(python3 -c 'import os, ssl, sys, urllib.request; ca = os.environ.get("STORE_CA") or None; print(urllib.request.urlopen(sys.argv[1] + "/_log", timeout=10, context=ssl.create_default_context(cafile=ca) if ca else None).read().decode())' "$STORE_URL")
    if printf '%s\n' "$log" | grep -Eq "\"line\": \"GET $1"; then
        exit 0
    fi
    i=$((i + 1))
    if [ -n "$end" ]; then
        [ "$(date +%s)" -lt "$end" ] || break
    elif [ "$i" -gt 100 ]; then
        break
    fi
    sleep 0.1
done
echo "store-request: no request matches $1; the server saw:" >&2
printf '%s\n' "$log" | sed 's/"headers".*//' >&2
exit 1
