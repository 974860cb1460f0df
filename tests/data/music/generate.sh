#!/bin/sh
# Makes the MP3 fixtures of the music player's tests: tones from sox encoded
# by lame (MPEG-1, 2 and 2.5, mono and stereo, CBR, VBR with a Xing header),
# tags written by id3v2 and eyeD3, and ID3v2.2 and damaged tags written by
# hand. The outputs are committed; CI needs none of these tools.
#   sh tests/data/music/generate.sh   (needs sox, lame, id3v2, eyeD3, python3)
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tone() { # name seconds rate channels
    if [ "$4" = 1 ]; then
        sox -D -n -r "$3" -c 1 -b 16 "$work/$1.wav" synth "$2" sine 440 vol 0.5
    else
        sox -D -n -r "$3" -c 2 -b 16 "$work/$1.wav" synth "$2" sine 440 sine 660 vol 0.5
    fi
}

# Constant bitrate without the encoder's information frame (-t), so that
# every frame is audio and decoders agree sample for sample.
tone stereo44 1.2 44100 2
lame --quiet -t -b 128 -m s "$work/stereo44.wav" cbr128-stereo.mp3
tone mono44 1.2 44100 1
lame --quiet -t -b 64 -m m "$work/mono44.wav" cbr64-mono.mp3
tone mpeg2 3 22050 2
lame --quiet -t -b 32 -m j --resample 22.05 "$work/mpeg2.wav" cbr32-mpeg2.mp3
tone mpeg25 3 11025 1
lame --quiet -t -b 16 -m m --resample 11.025 "$work/mpeg25.wav" cbr16-mpeg25-mono.mp3
tone mpeg1low 4 32000 2
lame --quiet -t -b 40 -m j --resample 32 "$work/mpeg1low.wav" cbr40-32k.mp3

# Variable bitrate with a Xing header in its first frame.
tone vbr 5 44100 2
lame --quiet -V 6 -m j "$work/vbr.wav" vbr-mpeg1.mp3
tone vbr48 4 48000 2
lame --quiet -V 8 -m s --resample 48 "$work/vbr48.wav" vbr-mpeg1-48k.mp3

# A full-scale square wave encoded 1.6 times louder: decoded, it lies far
# beyond full scale.
sox -D -n -r 44100 -c 2 -b 16 "$work/loud.wav" synth 1.2 square 441 vol 1.0
lame --quiet -t -b 192 -m s --scale 1.6 "$work/loud.wav" loud.mp3

# Short tracks (just over a second: shorter ones have no length and are
# skipped) at three rates, for the order of play.
for khz in 44.1 48 32; do
    rate=$(echo "$khz" | awk '{print $1 * 1000}')
    sox -D -n -r "$rate" -c 2 -b 16 "$work/seq$rate.wav" synth 1.1 sine 330 vol 0.4
    lame --quiet -t -b 32 -m s --resample "$khz" "$work/seq$rate.wav" "seq$rate.mp3"
done

# Tags by the peers.
cp cbr32-mpeg2.mp3 tag-v23.mp3
id3v2 -2 -t "Harbour Lights" -a "Anna Berg" -A "Coastline" -y 1999 -c "Recorded live" tag-v23.mp3
cp cbr32-mpeg2.mp3 tag-v23-description.mp3
id3v2 -2 -t "Night Train" -a "Ola Lind" -A "Rails" -y 2004 -c "note":"Second take":"eng" tag-v23-description.mp3
cp cbr32-mpeg2.mp3 tag-v1.mp3
id3v2 -1 -t "Old Style Title" -a "Vinyl Band" -A "Seventies" -y 1977 -c "short note" tag-v1.mp3
cp cbr32-mpeg2.mp3 tag-v1-long-comment.mp3
id3v2 -1 -t "Long Comment" -a "Band" -A "Album" -y 2001 -c "a comment of thirty characters" tag-v1-long-comment.mp3
cp cbr32-mpeg2.mp3 tag-v1-and-v2.mp3
id3v2 -2 -t "Version Two Title" -a "Version Two Artist" -A "Version Two Album" -y 2010 tag-v1-and-v2.mp3
id3v2 -1 -t "Version One Title" -a "Version One Artist" -A "Version One Album" -y 1990 tag-v1-and-v2.mp3
cp cbr32-mpeg2.mp3 tag-v24-eyed3.mp3
eyeD3 --quiet --v2 --to-v2.4 -t "Modern Tag" -a "Eye Artist" -A "Eye Album" tag-v24-eyed3.mp3 >/dev/null
cp cbr40-32k.mp3 tag-v23-eyed3.mp3
eyeD3 --quiet --v2 --to-v2.3 -t "Third Minor" -a "Eye Three" -A "Point Three" tag-v23-eyed3.mp3 >/dev/null
cp cbr40-32k.mp3 tag-v23-eyed3-latin1.mp3
eyeD3 --quiet --v2 --to-v2.3 --encoding latin1 -t "Third Minor" -a "Eye Three" -A "Point Three" \
    tag-v23-eyed3-latin1.mp3 >/dev/null

# Tags by hand: ID3v2.2, damaged tags, junk before the first frame, a
# free-format header and a file without any frame sync.
python3 - <<'PY'
import struct

def synchsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])

def v23frame(fid, body):
    return fid.encode() + struct.pack(">I", len(body)) + b"\0\0" + body

def v22frame(fid, body):
    return fid.encode() + struct.pack(">I", len(body))[1:] + body

def tag(major, frames, padding=0, size=None):
    body = b"".join(frames) + b"\0" * padding
    return b"ID3" + bytes([major, 0, 0]) + synchsafe(len(body) if size is None else size) + body

audio = open("cbr32-mpeg2.mp3", "rb").read()

v22 = tag(2, [v22frame("TT2", b"\0Harbour Lights"), v22frame("TP1", b"\0Anna Berg"),
              v22frame("TAL", b"\0Coastline"), v22frame("TYE", b"\x001999"),
              v22frame("COM", b"\0eng\0Recorded live")], padding=32)
open("tag-v22.mp3", "wb").write(v22 + audio)

# A short COMM and TYER after a long title: nothing of the title may show
# through them.
short = tag(3, [v23frame("TIT2", b"\0A title long enough to fill the buffer"),
                v23frame("COMM", b"\0en"), v23frame("TYER", b"\x002")], padding=16)
open("damaged-short-frames.mp3", "wb").write(short + audio)

# A frame whose size runs past the tag and the file.
past = tag(3, [v23frame("TIT2", b"\0Before The Break"),
               b"TALB" + struct.pack(">I", 0x7FFFFFF0) + b"\0\0" + b"\0Lost"], padding=8)
open("damaged-size-past-end.mp3", "wb").write(past + audio)

# A tag without frames, and one whose size claims more than the file holds.
open("damaged-no-frames.mp3", "wb").write(tag(3, [], padding=0) + audio)
huge = tag(3, [v23frame("TPE1", b"\0Edge Artist")], size=0x0FFFFFFF)
open("damaged-tag-size-huge.mp3", "wb").write(huge + audio[:600])

# 2100 bytes of junk without a 0xFF byte, then the audio.
junk = bytes((i * 7 + 3) % 250 for i in range(2100))
stereo = open("cbr128-stereo.mp3", "rb").read()
open("junk-2100.mp3", "wb").write(junk + stereo)

# Free format: the first header's bitrate index is 0.
free = bytearray(stereo)
free[2] &= 0x0F
open("free-format.mp3", "wb").write(bytes(free))

open("no-sync.mp3", "wb").write(bytes((i * 13 + 1) % 240 for i in range(4000)))
PY
ls -l *.mp3 | awk '{s += $5} END {print "fixtures:", NR, "files,", s, "bytes"}'
