#!/bin/sh
# program-signal.sh ROOT SIGNAL: sends SIGNAL to the device program that
# runs on the device root ROOT (the one whose environment names it as
# QUILLO_ROOT), as the system's power-off tool or init would.
root=$1 signal=$2
for dir in /proc/[0-9]*; do
    [ "$(cat "$dir/comm" 2>/dev/null)" = quillo ] || continue
    # A process may end between the look and the read.
    if { tr '\0' '\n' <"$dir/environ"; } 2>/dev/null | grep -qxF "QUILLO_ROOT=$root"; then
        kill -s "$signal" "${dir#/proc/}"
        exit
    fi
done
echo "program-signal.sh: no program runs on $root" >&2
exit 1
