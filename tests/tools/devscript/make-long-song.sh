#!/bin/sh
# Makes variants/music-long/flash/music/a-long.mp3: a one-minute tagged MP3
# tone, longer than the runs that play it, so that a run which stops the
# music sees the audio out stand still because of the stop and not because
# the song ended (the common card's songs end within seconds). On the
# flash, the player's own check for a card pulled under a song from the card
# cannot end it first; its name sorts first there, and the flash's songs come
# before the card's, so it is the playlist's first row. At 44.1 kHz the player
# writes its half-buffers about twice a second, so an audio out that keeps
# its size for a whole second (pcm-still.sh) has stopped; mono at the
# lowest bit rate of that rate keeps it near 240 KB. The output is
# committed; CI needs none of these tools.
#   sh tests/tools/devscript/make-long-song.sh   (needs sox, lame, id3v2)
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p variants/music-long/flash/music
out=variants/music-long/flash/music/a-long.mp3
sox -D -n -r 44100 -c 1 -b 16 "$work/long.wav" synth 60 sine 500 vol 0.4
lame --quiet -t -b 32 -m m --resample 44.1 "$work/long.wav" "$out"
id3v2 -a "Tone Band" -A "Long Tones" -t "a-long" "$out" >/dev/null
