#!/bin/sh
# Makes the pictures and songs of the scripted runs' card: ten small JPEG
# pictures (so the picture list has two pages) and three short tagged MP3
# tones (low bitrate, 8 to 20 seconds, so a track ends in the background
# within a run). The outputs are committed; CI needs none of these tools.
#   sh tests/tools/devscript/make-media.sh   (needs ImageMagick, sox, lame, id3v2)
set -eu
cd "$(dirname "$0")/fixture/card"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p Photos Music
for n in 01 02 03 04 05 06 07 08 09 10; do
    # A block pattern with a black bar whose place tells the pictures
    # apart, 320 x 240.
    x=$((${n#0} * 25))
    convert -size 320x240 pattern:checkerboard -fill white -draw "rectangle 40,60 280,180" \
        -fill black -draw "rectangle $x,60 $((x + 30)),180" -strip -quality 80 "Photos/photo$n.jpg"
done

song() { # name seconds frequency artist album
    sox -D -n -r 22050 -c 1 -b 16 "$work/$1.wav" synth "$2" sine "$3" vol 0.4
    lame --quiet -t -b 32 -m m --resample 22.05 "$work/$1.wav" "Music/$1.mp3"
    id3v2 -a "$4" -A "$5" -t "$1" "Music/$1.mp3" >/dev/null
}
song alpha 8 440 "Tone Band" "First Tones"
song beta 8 550 "Tone Band" "First Tones"
song gamma 20 660 "Other Band" "Long Tones"
