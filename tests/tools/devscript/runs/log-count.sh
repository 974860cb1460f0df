#!/bin/sh
# log-count.sh ROOT TEXT N: within 10 seconds the device log holds at least
# N lines holding TEXT.
end=$(($(date +%s) + 10))
until [ "$(grep -cF "$2" "$1/var/log/quillo-device.log")" -ge "$3" ]; do
    [ "$(date +%s)" -ge "$end" ] && { echo "log-count: fewer than $3 lines hold $2" >&2; exit 1; }
    sleep 0.1
done
