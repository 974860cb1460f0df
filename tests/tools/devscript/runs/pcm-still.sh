#!/bin/sh
# pcm-still.sh ROOT [SECONDS]: within SECONDS (default 10) the simulated
# audio out's PCM file keeps its size for a whole second: playback paused
# or stopped.
pcm="$1/dev/dsp/pcm" seconds=${2:-10}
size() { stat -c %s "$pcm" 2>/dev/null || echo 0; }
end=$(($(date +%s) + seconds))
while :; do
    before=$(size)
    sleep 1
    [ "$(size)" = "$before" ] && exit 0
    [ "$(date +%s)" -ge "$end" ] && { echo "pcm-still: $pcm keeps growing" >&2; exit 1; }
done
