#!/usr/bin/env python3
"""Makes variants/music-utf16/card/Music/a-tone.mp3: the audio of the common
card's alpha.mp3 under an ID3v2.3 tag whose title, artist and album frames
are UTF-16 with a byte-order mark (encoding byte 1), as many taggers write
them. The output is committed.
    python3 tests/tools/devscript/make-music-utf16.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "fixture", "card", "Music", "alpha.mp3")
TARGET = os.path.join(HERE, "variants", "music-utf16", "card", "Music", "a-tone.mp3")


def synchsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])


def frame(fid, text):
    body = b"\x01" + "\ufeff".encode("utf-16-le") + text.encode("utf-16-le") + b"\0\0"
    return fid.encode() + struct.pack(">I", len(body)) + b"\0\0" + body


with open(SOURCE, "rb") as f:
    data = f.read()
if data[:3] == b"ID3":
    data = data[10 + ((data[6] << 21) | (data[7] << 14) | (data[8] << 7) | data[9]):]
# alpha's ID3v1 tag too: it would win over the new one.
if data[-128:-125] == b"TAG":
    data = data[:-128]
frames = frame("TIT2", "Test tone") + frame("TPE1", "Tone Band") + frame("TALB", "Test Tones")
tag = b"ID3\x03\x00\x00" + synchsafe(len(frames)) + frames
os.makedirs(os.path.dirname(TARGET), exist_ok=True)
with open(TARGET, "wb") as f:
    f.write(tag + data)
