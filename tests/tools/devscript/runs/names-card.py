#!/usr/bin/env python3
"""names-card.py ROOT [records]: lays out on the simulated card of the
device root ROOT (taken out of its slot) books, songs and pictures named in
Cyrillic, Chinese, Greek and Polish, in place of the card's own songs and
pictures (so each list holds these alone, on one page). The books, in the
card's folder B, have a bookmark file each beside them:

    B/Старый маяк.txt   B/灯塔.txt   B/Ο φάρος.txt   B/Żółw morski.txt

The songs and pictures lie below the card's folder N:

    N/Музыка/Долгая песня.mp3        N/Фото/Обложка маяка.jpg
    N/音乐/灯塔之歌.mp3               N/图片/插图 一.png
    N/Μουσική/Μακρύ τραγούδι.mp3     N/Φωτογραφίες/Φάρος.jpg
    N/Muzyka/Długa pieśń.mp3         N/Zdjęcia/Żółta latarnia.png

T/names.vqk is a store package (lzop members, as the store's are) whose one
page is titled in the four scripts.

The songs carry no tag, so the player's title line shows their names. In
the card's folder T, songs with Latin names carry tags whose frames state
their encodings: UTF-16 with a byte-order mark (ID3v2.3, Cyrillic), UTF-8
(ID3v2.4, Chinese), UTF-16 big-endian (ID3v2.4, Greek), ISO-8859-1
(ID3v2.3) and an ID3v1 tag (no stated encoding, ISO-8859-1). T/Ref holds an
empty file named by each tag's title and artist, whose File Explorer row
shows how that text is drawn. The audio is the card's own alpha.mp3 (a
short tone of the common fixture, made by make-media.sh) without its tags;
the JPEG pictures are the card's photo01.jpg, the PNG ones grey steps of
our own. With "records" (once the device has indexed the card again), it
names the four books in the recent books and the favourites, in the layout
those files have. Made at run time: such names do not travel well in every
checkout.
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

TAGGED = [
    # file, tag version, encoding byte, title, artist, album
    ("1 cyrillic.mp3", 3, 1, "Песня маяка", "Хор Маяка", "Берег"),
    ("2 chinese.mp3", 4, 3, "灯塔之歌", "海边合唱团", "海岸"),
    ("3 greek.mp3", 4, 2, "Τραγούδι του φάρου", "Χορωδία", "Ακτή"),
    ("4 latin1.mp3", 3, 0, "Café Noël", "Zoë Ångström", "Hôtel"),
    ("5 id3v1.mp3", 1, None, "Señor Müller", "Ørsted Trio", "Ærø"),
]

SONGS = ["Музыка/Долгая песня.mp3", "音乐/灯塔之歌.mp3", "Μουσική/Μακρύ τραγούδι.mp3",
         "Muzyka/Długa pieśń.mp3"]
BOOKS = ["Старый маяк.txt", "灯塔.txt", "Ο φάρος.txt", "Żółw morski.txt"]
PICTURES = ["Фото/Обложка маяка.jpg", "图片/插图 一.png", "Φωτογραφίες/Φάρος.jpg",
            "Zdjęcia/Żółta latarnia.png"]


def untagged(data):
    """The audio frames of an MP3 file: its ID3v2 tag and ID3v1 tag cut off."""
    if data[:3] == b"ID3":
        data = data[10 + ((data[6] << 21) | (data[7] << 14) | (data[8] << 7) | data[9]):]
    if data[-128:-125] == b"TAG":
        data = data[:-128]
    return data


def encoded(text, encoding):
    if encoding == 0:
        return text.encode("latin-1") + b"\0"
    if encoding == 1:
        return "\ufeff".encode("utf-16-le") + text.encode("utf-16-le") + b"\0\0"
    if encoding == 2:
        return text.encode("utf-16-be") + b"\0\0"
    return text.encode("utf-8") + b"\0"


def synchsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])


def id3v2(version, encoding, title, artist, album):
    frames = b""
    for fid, text in (("TIT2", title), ("TPE1", artist), ("TALB", album)):
        body = bytes([encoding]) + encoded(text, encoding)
        assert len(body) < 128  # the same size, synchsafe (2.4) or not (2.3)
        frames += fid.encode() + struct.pack(">I", len(body)) + b"\0\0" + body
    return b"ID3" + bytes([version, 0, 0]) + synchsafe(len(frames)) + frames


def id3v1(title, artist, album):
    def field(text, size):
        return text.encode("latin-1").ljust(size, b"\0")
    return b"TAG" + field(title, 30) + field(artist, 30) + field(album, 30) + b"2026" + \
        field("", 30) + b"\xff"


def grey_steps_png(width=320, height=240):
    """A greyscale PNG of eight grey steps from left to right."""
    raw = b"".join(b"\0" + bytes(255 - 32 * (x * 8 // width) for x in range(width))
                   for _ in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + \
            struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + \
        chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


# The package's page: its title in the four scripts, a line each, and the
# way out every package page carries (back closes it).
PACKAGE_TITLES = ["Gazeta żółtej latarni", "Η εφημερίδα του φάρου", "Газета маяка", "灯塔日报"]


def package():
    """A store package of one page: its member lzop-compressed with its name."""
    page = {}
    for n, title in enumerate(PACKAGE_TITLES, 1):
        page.update({"%03dtypelist" % n: "text", "%03d#x#" % n: "20", "%03d#y#" % n: str(40 * n),
                     "%03d#w#" % n: "560", "%03d#h#" % n: "40", "%03dcontent" % n: title})
    page.update({"005typelist": "text", "005#x#": "20", "005#y#": "700", "005#w#": "560",
                 "005#h#": "40", "005content": "Back closes the newspaper.", "005keybroad": "11",
                 "005link": "return"})
    work = tempfile.mkdtemp()
    try:
        os.makedirs(os.path.join(work, "vq_book"))
        with open(os.path.join(work, "vq_book", "home.json"), "w", encoding="utf-8") as f:
            f.write(json.dumps(page, separators=(",", ":"), ensure_ascii=False) + "\n")
        return subprocess.run(["lzop", "-P", "-c", "vq_book/home.json"], cwd=work,
                              stdout=subprocess.PIPE, check=True).stdout
    finally:
        shutil.rmtree(work)


def records(root):
    etc = os.path.join(root, "data", "etc")
    with open(os.path.join(etc, "recentfileinfo"), "w", encoding="utf-8") as recent, \
            open(os.path.join(etc, "favouritesfileinfo"), "w", encoding="utf-8") as favourites:
        for name in BOOKS:
            recent.write("/mnt/mmc/B\n%s\n/mnt/mmc/B\n0\n\n" % name)
            favourites.write("/mnt/mmc/B\n%s\n/mnt/mmc/B\n\n" % name)


def main():
    if sys.argv[2:] == ["records"]:
        records(sys.argv[1])
        return
    card = os.path.join(sys.argv[1], "sim", "card")
    with open(os.path.join(card, "Music", "alpha.mp3"), "rb") as f:
        audio = untagged(f.read())
    with open(os.path.join(card, "Photos", "photo01.jpg"), "rb") as f:
        pictures = {".jpg": f.read(), ".png": grey_steps_png()}
    for folder in ("Music", "Photos", "Pictures"):
        shutil.rmtree(os.path.join(card, folder))

    def write(path, data):
        os.makedirs(os.path.dirname(os.path.join(card, path)), exist_ok=True)
        with open(os.path.join(card, path), "wb") as f:
            f.write(data)

    for name in BOOKS:
        write("B/" + name, ("A book named %s.\n" % name).encode())
        write("B/" + name[:-4] + ".1.bmk",
              ("/mnt/mmc/B\n%s\n20,40,2,17\n2\nA mark\n" % name).encode())
    for song in SONGS:
        write("N/" + song, audio)
    for name in PICTURES:
        write("N/" + name, pictures[name[-4:]])
    for name, version, encoding, title, artist, album in TAGGED:
        if version == 1:
            write("T/" + name, audio + id3v1(title, artist, album))
        else:
            write("T/" + name, id3v2(version, encoding, title, artist, album) + audio)
        write("T/Ref/" + title, b"")
        write("T/Ref/" + artist, b"")
    write("T/names.vqk", package())


if __name__ == "__main__":
    main()
