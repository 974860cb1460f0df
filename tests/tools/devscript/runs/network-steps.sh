#!/bin/sh
# network-steps.sh ROOT STEP...: within 10 seconds the device log holds a run
# of each network stand-in or script STEP, in that order (other runs may lie
# between).
root=$1
shift
end=$(($(date +%s) + 10))
while :; do
    runs=$(grep '"service":"network","call":"run"' "$root/var/log/quillo-device.log" 2>/dev/null |
        sed 's/.*"args":\["\([^"]*\)".*/\1/')
    left="$*"
    for run in $runs; do
        [ "$run" = "${left%% *}" ] && left=$(echo "$left" | cut -s -d' ' -f2-)
        [ -z "$left" ] && exit 0
    done
    if [ "$(date +%s)" -ge "$end" ]; then
        echo "network-steps: not in order: $*; the runs: $(echo $runs)" >&2
        exit 1
    fi
    sleep 0.2
done
