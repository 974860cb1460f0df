#!/usr/bin/env python3
"""Makes the sample card that scripts/run puts in the simulated slot on a
first run: a few books, pictures and a song a new reader can open at once.

    python3 data/samples/generate.py   (needs bible-kjv and ffmpeg)

The books are our own short stories and two books of the King James Bible
(public domain, from Debian's bible-kjv) in the formats readers carry most
(plain text, FictionBook and ePub); the pictures are drawn here; the song
is a tune of our own, synthesised here and encoded by ffmpeg. The outputs
in card/ are committed; run this again only to change them.
"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave
import zipfile
import zlib
from xml.sax.saxutils import escape

here = os.path.dirname(os.path.abspath(__file__))
CARD = os.path.join(here, "card")

CLOCKMAKER = """The Clockmaker's Apprentice

Tobiah repaired clocks for a living and kept none of his own. "Every
clock in this town tells me the time," he said, "and no two agree."

His apprentice, who was nine and very precise, began to write down what
each clock said at noon. After a month she could tell which clocks ran
fast in the cold and which ran slow in the rain, and Tobiah, for the
first time, bought a clock for the shop window: the one that was wrong
in the most useful way.
"""

LIGHTHOUSE = [
    ("Arrival",
     ["The supply boat left Maren on the rocks at noon, with four crates of "
      "lamp oil, a sack of flour and a ledger whose first page was already "
      "filled in a hand she did not know.",
      "The lamp had to be lit at dusk."]),
    ("The Ledger",
     ["Every night the previous keeper had written three lines: the wind, "
      "the ships that passed, and one sentence about the sea. Maren kept the "
      "habit.",
      "On the fortieth night she wrote that the sea had been quiet enough to "
      "hear the lamp turning, and that she no longer minded the quiet."]),
]


def verses(book, chapter):
    """One chapter of the King James Bible as the program bible prints it,
    without the references."""
    run = subprocess.run(["bible", "-f", "%s%d:1-%d:200" % (book, chapter, chapter)],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True)
    lines = []
    for line in run.stdout.decode("utf-8").split("\n"):
        reference, _, verse = line.partition(" ")
        if reference.startswith("%s%d:" % (book, chapter)) and verse.strip():
            lines.append(verse.strip())
    if not lines:
        sys.exit("generate.py: bible printed nothing for %s %d (install bible-kjv)"
                 % (book, chapter))
    return lines


def fb2(path, title, author, chapters):
    body = []
    for name, paragraphs in chapters:
        body.append("<section><title><p>%s</p></title>\n%s\n</section>" % (
            escape(name), "\n".join("<p>%s</p>" % escape(p) for p in paragraphs)))
    first, _, last = author.partition(" ")
    text = ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<FictionBook xmlns=\"http://www.gribuser.ru/xml/fictionbook/2.0\">\n"
            "<description><title-info><genre>prose_classic</genre>"
            "<author><first-name>%s</first-name><last-name>%s</last-name></author>"
            "<book-title>%s</book-title><lang>en</lang></title-info></description>\n"
            "<body><title><p>%s</p></title>\n%s\n</body>\n</FictionBook>\n"
            % (escape(first), escape(last), escape(title), escape(title), "\n".join(body)))
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def epub(path, title, author, chapters):
    """An ePub 2 book, one XHTML file a chapter, with fixed member times so
    that the file is the same on every run."""
    def member(archive, name, data, compress=zipfile.ZIP_DEFLATED):
        info = zipfile.ZipInfo(name, date_time=(2020, 2, 2, 12, 0, 0))
        info.compress_type = compress
        archive.writestr(info, data)

    manifest, spine, points, pages = [], [], [], []
    for n, (name, paragraphs) in enumerate(chapters, 1):
        pages.append(("chapter%d.xhtml" % n,
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>%s</title></head>"
                      "<body><h2>%s</h2>\n%s\n</body></html>\n"
                      % (escape(name), escape(name),
                         "\n".join("<p>%s</p>" % escape(p) for p in paragraphs))))
        manifest.append("<item id=\"c%d\" href=\"chapter%d.xhtml\" "
                        "media-type=\"application/xhtml+xml\"/>" % (n, n))
        spine.append("<itemref idref=\"c%d\"/>" % n)
        points.append("<navPoint id=\"p%d\" playOrder=\"%d\"><navLabel><text>%s</text>"
                      "</navLabel><content src=\"chapter%d.xhtml\"/></navPoint>"
                      % (n, n, escape(name), n))
    opf = ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"2.0\" unique-identifier=\"id\">"
           "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
           "<dc:title>%s</dc:title><dc:creator>%s</dc:creator><dc:language>en</dc:language>"
           "<dc:identifier id=\"id\">quillo-sample-%s</dc:identifier></metadata>"
           "<manifest><item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>"
           "%s</manifest><spine toc=\"ncx\">%s</spine></package>\n"
           % (escape(title), escape(author), title.lower().replace(" ", "-"),
              "".join(manifest), "".join(spine)))
    ncx = ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" version=\"2005-1\">"
           "<head/><docTitle><text>%s</text></docTitle><navMap>%s</navMap></ncx>\n"
           % (escape(title), "".join(points)))
    container = ("<?xml version=\"1.0\"?>\n"
                 "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">"
                 "<rootfiles><rootfile full-path=\"OEBPS/content.opf\" "
                 "media-type=\"application/oebps-package+xml\"/></rootfiles></container>\n")
    with zipfile.ZipFile(path, "w") as archive:
        member(archive, "mimetype", "application/epub+zip", zipfile.ZIP_STORED)
        member(archive, "META-INF/container.xml", container)
        member(archive, "OEBPS/content.opf", opf)
        member(archive, "OEBPS/toc.ncx", ncx)
        for name, text in pages:
            member(archive, "OEBPS/" + name, text)


def png(path, width, height, pixel):
    """A greyscale PNG file; pixel(x, y) -> grey."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        raw += bytes(pixel(x, y) for x in range(width))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                  + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def lighthouse(x, y):
    """A lighthouse on a rock under a night sky, its beam to the left."""
    grey = 60 + y * 120 // 800
    if y > 560:  # the sea: bands of waves
        grey = 150 if (y - 560) % 24 < 3 + int(2 * math.sin(x / 23.0 + y / 7.0)) else 110
    if (x - 380) ** 2 / 160.0 ** 2 + (y - 620) ** 2 / 100.0 ** 2 < 1 and y < 620:
        grey = 40  # the rock
    if 330 < x < 430 and 220 < y < 560:
        half = 50 - (y - 220) * 15 // 340
        if abs(x - 380) < half:
            grey = 235 if ((y - 220) // 55) % 2 == 0 else 25  # the tower's bands
    if 340 < x < 420 and 170 < y <= 220:
        grey = 250 if 190 < y < 215 else 20  # the lamp room
    if x < 345 and abs((y - 200) - (345 - x) * 0.25) < (345 - x) * 0.12:
        grey = max(grey, 205)  # the beam
    return grey


def grey_steps(x, y):
    """Sixteen grey steps from black to white, for judging the panel's greys."""
    if y < 80 or y > 720:
        return 255
    return min(255, (x * 16 // 600) * 17)


def rings(x, y):
    """Rings about the centre, fine enough to show the panel's sharpness."""
    r = math.hypot(x - 300, y - 400)
    return 255 if int(r / 12) % 2 == 0 else 0


def tune(path):
    """A short tune of our own, as a 22050 Hz mono WAV file."""
    rate = 22050
    notes = [(0, 1), (4, 1), (7, 1), (12, 2), (11, 1), (7, 1), (9, 2), (5, 1), (9, 1),
             (12, 1), (17, 2), (16, 1), (12, 1), (14, 2), (7, 1), (11, 1), (14, 1),
             (19, 2), (17, 1), (14, 1), (12, 4)]
    frames = bytearray()
    for step, beats in notes:
        frequency = 261.63 * 2 ** (step / 12.0)
        length = int(rate * 0.3 * beats)
        for i in range(length):
            envelope = min(1.0, i / 400.0) * math.exp(-3.0 * i / length)
            sample = envelope * (math.sin(2 * math.pi * frequency * i / rate)
                                 + 0.3 * math.sin(4 * math.pi * frequency * i / rate))
            frames += struct.pack("<h", int(12000 * sample))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(frames))


def main():
    for folder in ("Books", "Pictures", "Music"):
        os.makedirs(os.path.join(CARD, folder), exist_ok=True)
    books = os.path.join(CARD, "Books")
    with open(os.path.join(books, "The Clockmaker's Apprentice.txt"), "w") as out:
        out.write(CLOCKMAKER)
    fb2(os.path.join(books, "The Lighthouse Keeper's Ledger.fb2"),
        "The Lighthouse Keeper's Ledger", "Quillo Samples", LIGHTHOUSE)
    fb2(os.path.join(books, "Ruth.fb2"), "The Book of Ruth", "King James Version",
        [("Chapter %d" % n, verses("Ruth", n)) for n in range(1, 5)])
    epub(os.path.join(books, "Jonah.epub"), "The Book of Jonah", "King James Version",
         [("Chapter %d" % n, verses("Jonah", n)) for n in range(1, 5)])

    pictures = os.path.join(CARD, "Pictures")
    png(os.path.join(pictures, "lighthouse.png"), 600, 800, lighthouse)
    png(os.path.join(pictures, "grey-steps.png"), 600, 800, grey_steps)
    png(os.path.join(pictures, "rings.png"), 600, 800, rings)

    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "tune.wav")
        tune(wav)
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", wav, "-fflags", "+bitexact",
                        "-codec:a", "libmp3lame", "-b:a", "64k", "-id3v2_version", "3",
                        "-metadata", "title=Evening Tune", "-metadata", "artist=Quillo Samples",
                        "-metadata", "album=Sample Card",
                        os.path.join(CARD, "Music", "Evening Tune.mp3")], check=True)


if __name__ == "__main__":
    main()
