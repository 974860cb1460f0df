#!/bin/sh
# pcm-grows.sh ROOT [SECONDS]: the simulated audio out's PCM file grows
# within SECONDS (default 10): music is playing.
pcm="$1/dev/dsp/pcm" seconds=${2:-10}
size() { stat -c %s "$pcm" 2>/dev/null || echo 0; }
first=$(size)
end=$(($(date +%s) + seconds))
while [ "$(size)" -le "$first" ]; do
    [ "$(date +%s)" -ge "$end" ] && { echo "pcm-grows: $pcm stays at $first bytes" >&2; exit 1; }
    sleep 0.1
done
