#!/bin/sh
# audio-closed-before.sh ROOT TEXT: in the device log, the audio out opened
# last was closed (the song's threads ended) before the first line after its
# opening that holds TEXT (a storage's unmount, say): the song let go of its
# file before the storage went.
awk -v text="$2" '
    index($0, "\"service\":\"audio\",\"call\":\"open\"") { opened = NR; closed = 0; found = 0; next }
    opened && !found && index($0, "\"service\":\"audio\",\"call\":\"close\"") && !closed { closed = NR }
    opened && !found && index($0, text) { found = NR; closedFirst = closed }
    END {
        if (!opened) { print "audio-closed-before: the audio out was never opened" > "/dev/stderr"; exit 1 }
        if (!found) { print "audio-closed-before: no line holds " text " after it opened" > "/dev/stderr"; exit 1 }
        if (!closedFirst) { print "audio-closed-before: the audio out was still open at " text > "/dev/stderr"; exit 1 }
    }' "$1/var/log/quillo-device.log"
