#!/usr/bin/python3
"""Writes "Salt and Lanterns" in four formats from one source, with what a
reader must find in each. Standard library and zlib only; the results are
committed, run it again after changing it:  python3 generate.py

  book.mobi      Mobipocket: a "BOOKMOBI" Palm database, record 0 with the
                 PalmDoc and MOBI headers (old-style file, UTF-8 text) and an
                 EXTH block, PalmDoc-compressed text records of 4096 bytes
                 each ended by a multibyte entry and an indexing entry, the
                 cover (cover.jpg, made by make-cover.sh) as the first image
                 record, then FLIS, FCIS and the end-of-file record;
  huff.mobi      the same Mobipocket book with its text compressed by
                 Huffman codes and a dictionary (HUFF/CDIC, written by
                 ../palmdoc/huffcdic.py): its text records end with an
                 indexing entry, and the HUFF record and three CDIC records
                 follow the cover;
  head.mobi      the Mobipocket book whose HTML head names another title
                 and author in Dublin Core tags: a reader takes the title and
                 authors its header and EXTH block name;
  nul-title.mobi the Mobipocket book whose header's title holds a NUL byte;
  head-noauthor.mobi
                 the same with no author in its EXTH block: the author comes
                 from the head, the title still from the header;
  book.tcr       TCR: "!!8-Bit!!", a dictionary of 256 entries and the codes
                 of the plain text;
  book.epub      ePub (OPF 2 with NCX), a cover page showing the cover through
                 an img element, series metadata;
  svg-cover.epub the same book whose cover page shows the picture through an
                 SVG image element, as many converters write it;
  book.fb2       FictionBook 2 with the cover as a binary;
  book.txt       the text: chapter titles and paragraphs, one a line;
  NAME.expected  the description as `kxtool dump --meta` lines;
  NAME.cover     the exact bytes of the cover the book embeds.

The XML family's books next door (../xmlfamily) carry their own expected
description and cover, written by their generators.
"""

import base64
import os
import re
import struct
import sys
import zipfile
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
# The Palm database and PalmDoc compression writers the Palm family's
# fixtures share.
sys.path.insert(0, os.path.join(HERE, "..", "palmdoc"))
import huffcdic  # noqa: E402
import palmdb  # noqa: E402
COVER_PATH = os.path.join(HERE, "..", "xmlfamily", "cover.png")
JPEG_COVER_PATH = os.path.join(HERE, "cover.jpg")

TITLE = "Salt and Lanterns"
# (first name, last name) of each author.
AUTHORS = [("Ida", "Marsh"), ("Tom", "Keel")]
LANGUAGE = "en"
SERIES = ("Harbour Tales", 3)
NUL_TITLE = "Salt\0and Lanterns"

# The chapters: a title and its paragraphs. In a paragraph *word* is
# emphasis and **word** strong emphasis; everything else is plain text.
CHAPTERS = [
    ("The Quay", [
        "The keeper lit the lantern at the edge of the *water* and waited.",
        "Gulls cried over the **harbour** while the tide turned & the bell rang.",
        "At the caf\u00e9 by the north pier, the fishermen spoke of mist, anchors and the long "
        "\u201cevening\u201d light.",
        "Old Brannock mended nets on the steps below the harbour office, his fingers quicker "
        "than his talk, and the boys who carried the baskets listened to both.",
        "When the wind came round to the east the whole quay smelled of tar and weed, and the "
        "carts went slowly over the wet cobbles towards the salt sheds.",
    ]),
    ("The Boat", [
        "A small boat came in with the mist, its rope wet and cold.",
        "She tied it fast and went home for supper; the wind kept on until morning.",
        "Nobody on the quay remembered a summer \u2014 or an \u00e9t\u00e9 \u2014 as calm as "
        "that one.",
        "The boat was called *Margery*, after a grandmother nobody had met, and its paint had "
        "gone the colour of old bread long before the war.",
        "Each spring she scraped the hull, tarred the seams and sewed the patched sail again, "
        "and each autumn the sea undid half of her work.",
        "Her brother said the boat would outlast them both; her mother said it would drown "
        "them both; the boat itself said nothing and floated.",
    ]),
    ("The Light", [
        "Every night the light turned over the water, three flashes and a pause, and the "
        "boats came home by it.",
        "The keeper wrote each ship's name in the log, with the hour and the state of the sea.",
        "In the winter the log filled with short lines: fog, fog, gale from the north-west, "
        "no ships, fog.",
        "He trimmed the wicks at dusk and again at midnight, polished the great lens with a "
        "chamois the size of a tablecloth, and slept in the chair by the stove.",
        "Once, in a storm that tore the roof from the chapel, the lamp went out for the "
        "length of a prayer, and he lit it again with his hands shaking.",
    ]),
    ("The Market", [
        "On Thursdays the square filled with stalls: herring and mackerel, crabs in wet "
        "sacks, bread, rope, knives and cheap **blue** china.",
        "The woman from Saint-Malo sold cr\u00eapes from a black iron plate and called her "
        "prices in two languages, neither of them quite the town's.",
        "Children ran between the barrows, and the dogs followed the children, and the "
        "constable followed nobody and ate a pie on the chapel steps.",
        "By four the fish were gone, the gulls had the scraps, and the square was washed "
        "down with buckets from the pump.",
        "What money there was went into the tin behind the counter of the Anchor, and came "
        "out again on Saturday night.",
    ]),
    ("The Storm", [
        "The glass fell all afternoon, and by evening the sky over the headland had turned "
        "the colour of a bruise.",
        "Men hauled the boats high above the tide line and lashed them to the iron rings set "
        "in the sea wall a hundred years before.",
        "The first wave over the wall took the harbourmaster's bench and the second took "
        "the harbourmaster's hat, which was found in May in a field two miles inland.",
        "All night the lantern burned in the tower, and all night the keeper watched it, "
        "counting the flashes under his breath: one, two, three, and the dark.",
        "In the morning the quay was strewn with weed and broken slates, and one boat, the "
        "*Margery*, lay on her side in the market square, whole.",
        "They floated her again at the spring tide, and she has sailed every summer since.",
    ]),
    ("The Letter", [
        "A letter came for the keeper in a hand nobody in the post office knew, with a "
        "stamp from a country that no longer has that name.",
        "He read it at the window of the lamp room, folded it into four, and put it in the "
        "log between the pages for January and February.",
        "\u201cIt is from my sister,\u201d he said when they asked, and that was all he said, "
        "then or later.",
        "After he died they found the letter still there, and under it forty years of "
        "weather written in that careful hand, as neat as a caf\u00e9 menu.",
    ]),
    ("The School", [
        "The school stood at the top of Rope Walk, one room with a stove, a map of the world "
        "and a clock that lost ten minutes a week.",
        "Miss Pellow taught sums, spelling and the names of the capes from Land's End to "
        "Cape Wrath, and she taught them all at once to children of every age.",
        "On clear days she took them to the cliff and made them count the ships on the "
        "horizon, and the one who counted most was excused the spelling.",
        "The keeper came once a year to talk about the light, and every year he brought the "
        "same brass lamp and told the same story about the wreck of the *Esp\u00e9rance*.",
        "The children knew it by heart and mouthed the words with him, and he pretended not "
        "to see.",
    ]),
    ("The Wreck", [
        "The *Esp\u00e9rance* had come from Brest with a cargo of wine and slate, and she "
        "struck the Mare's Teeth an hour before dawn in a January gale.",
        "The light was burning; the keeper's father had trimmed it himself; but the rain "
        "was so thick that the flashes could not be seen from the deck.",
        "Eleven men came ashore alive, lashed to barrels, and the town took them in and "
        "fed them soup and brandy, and some of them never went home.",
        "One of them married the baker's daughter, and his grandson keeps the bakery still, "
        "and bakes a round loaf with a cross on top that he calls a *miche*.",
        "The slates from the wreck roof half the houses on Fore Street; you can tell them "
        "by their blue colour, darker than the local stone.",
    ]),
    ("The Fair", [
        "In August the fair came over the moor in painted wagons and set up in the long "
        "meadow behind the church.",
        "There were swings and a carousel with wooden horses, a man who swallowed fire, a "
        "woman who told fortunes, and a tent where for a penny you could see a mermaid.",
        "The mermaid was a stuffed seal with a wig, and everybody knew it, and everybody "
        "paid the penny anyway.",
        "At night the lamps of the fair and the lamp of the tower shone at each other "
        "across the bay, and the fishermen said the light looked jealous.",
        "When the wagons left, the meadow was yellow and flat for a month, and the sheep "
        "would not graze there until the rain had washed it clean.",
    ]),
    ("The Keeper's Daughter", [
        "The keeper had a daughter, Nell, who could row before she could read and who knew "
        "every rock in the bay by its shape at low water.",
        "She took the supply boat out to the tower on Mondays and Thursdays, with bread, "
        "oil, newspapers and whatever her mother had baked.",
        "In the fog she steered by the sound of the bell on the Mare's Teeth and by the "
        "smell of the kelp, and she was never once late.",
        "When her father grew too old for the stairs, Nell kept the light herself, and the "
        "board in London, which did not employ women, never found out.",
        "Her name is not in the records, but it is in the log, on every page, for twenty "
        "years, in a hand that is larger and rounder than his.",
    ]),
    ("The New Light", [
        "In the end the board sent engineers, and the engineers sent a lamp that ran on "
        "electricity and needed no keeper at all.",
        "They fixed it to the old lens with brackets and bolts, tested it for a week, and "
        "went away again on the Friday train.",
        "The town watched the first night from the quay, as it had watched the fair and the "
        "storm, and agreed that the new light was whiter and colder and not as good.",
        "Nell moved to a cottage on the hill with a window that faced the tower, and she "
        "sat there every evening with the curtains open until the flashes began.",
        "One, two, three, and the dark; one, two, three, and the dark. She said she could "
        "not sleep until she had counted them, and then she slept very well.",
        "The tower is a museum now, with the log in a glass case open at the page of the "
        "great storm, and a card beside it that gets the keeper's name wrong.",
        "The boats still come home by the light, though most carry machines that would "
        "bring them home without it, and on Thursdays the market fills the square \u2014 "
        "fish, bread, rope and the blue china.",
        "And on the last night of every year somebody from the town, nobody says who, "
        "climbs the hill and leaves a small paraffin lantern burning on Nell's doorstep.",
    ]),
]


def plain(paragraph):
    return paragraph.replace("**", "").replace("*", "")


def marked(paragraph, strong, emphasis, text=escape):
    """The paragraph with its emphasis written as the given tag pairs."""
    out = text(paragraph)
    out = re.sub(r"\*\*(.+?)\*\*", lambda m: strong[0] + m.group(1) + strong[1], out)
    return re.sub(r"\*(.+?)\*", lambda m: emphasis[0] + m.group(1) + emphasis[1], out)


def author_name(author):
    return "%s %s" % author


def book_text():
    lines = []
    for title, paragraphs in CHAPTERS:
        lines.append(title)
        lines += [plain(p) for p in paragraphs]
    return "".join(line + "\n" for line in lines)


def meta_lines(series=True, title=TITLE):
    lines = ["title: " + title] + ["author: " + author_name(a) for a in AUTHORS]
    lines.append("language: " + LANGUAGE)
    if series:
        lines += ["series: " + SERIES[0], "series-index: %d" % SERIES[1]]
    return "".join(line + "\n" for line in lines)


# ---------------------------------------------------------------------------
# PalmDoc compression (palmdb.palmdoc_compress): literals 0x09-0x7F and 0x00
# stand for themselves; 0x01-0x08 copies that many following bytes as they
# are; 0xC0-0xFF is a space followed by the byte with the top bit cleared
# (0x40-0x7F); a pair 0x8000 | distance << 3 | (length - 3) repeats 3-10
# bytes from 1-2047 bytes back.

def palmdoc_decompress(data):
    """Only to check the compressor before the book is written."""
    out = bytearray()
    i = 0
    while i < len(data):
        c = data[i]
        i += 1
        if 1 <= c <= 8:
            out += data[i:i + c]
            i += c
        elif c < 0x80:
            out.append(c)
        elif c >= 0xC0:
            out += bytes([0x20, c ^ 0x80])
        else:
            pair = (c << 8) | data[i]
            i += 1
            distance = (pair >> 3) & 0x7FF
            for _ in range((pair & 7) + 3):
                out.append(out[-distance])
    return bytes(out)


def mobi_html(head=""):
    parts = ["<html><head><guide></guide>%s</head><body>" % head]
    for number, (title, paragraphs) in enumerate(CHAPTERS):
        if number:
            parts.append("<mbp:pagebreak/>")
        parts.append("<h1>%s</h1>" % escape(title))
        for p in paragraphs:
            parts.append("<p>%s</p>" % marked(p, ("<b>", "</b>"), ("<i>", "</i>")))
    parts.append("</body></html>")
    return "\n".join(parts).encode("utf-8")


def backward_size(size):
    """A trailing entry's size as readers find it from the record's end: the
    last byte holds the low seven bits, the first byte has the top bit set."""
    groups = []
    while True:
        groups.append(size & 0x7F)
        size >>= 7
        if not size:
            break
    groups.reverse()
    groups[0] |= 0x80
    return bytes(groups)


def indexing_entry(record):
    # The indexing entry of a book with one flat table of contents: its
    # type, the record's first entry and a flag byte, then the entry's own
    # size. Four bytes, so that a reader that skips it, or takes its size
    # byte for the multibyte count, reads other bytes than the text.
    payload = bytes([0x82, 0x80 | (record & 0x7F), 0x81])
    size = len(payload) + 1
    return payload + backward_size(size)


def text_records(text, spanning=True):
    """Each 4096-byte piece of the text compressed, then its trailing
    entries: the bytes of a character that crosses into the next piece
    with their count, and the indexing entry."""
    records = []
    spans = 0
    for number, start in enumerate(range(0, len(text), 4096), 1):
        piece = text[start:start + 4096]
        overlap = b""
        end = start + 4096
        if end < len(text) and 0x80 <= text[end] <= 0xBF:
            while end + len(overlap) < len(text) and 0x80 <= text[end + len(overlap)] <= 0xBF:
                overlap += text[end + len(overlap):end + len(overlap) + 1]
            spans += 1
        compressed = palmdb.palmdoc_compress(piece)
        assert palmdoc_decompress(compressed) == piece
        records.append(compressed + overlap + bytes([len(overlap)]) + indexing_entry(number))
    assert spans >= 2 or not spanning, "the multibyte entries go untried: too few characters cross a boundary"
    return records


def exth(cover_index, authors=AUTHORS):
    entries = [(100, author_name(a).encode("utf-8")) for a in authors]
    entries += [
        (503, TITLE.encode("utf-8")),
        (524, LANGUAGE.encode("ascii")),
        (201, struct.pack(">I", cover_index)),
        (203, struct.pack(">I", 0)),
    ]
    body = b"".join(struct.pack(">II", kind, len(data) + 8) + data for kind, data in entries)
    block = b"EXTH" + struct.pack(">II", len(body) + 12, len(entries)) + body
    return block + b"\0" * (-len(block) % 4)


def huff_records(text):
    """Each 4096-byte piece of the text in Huffman codes, then its indexing
    entry; the HUFF and CDIC records. Each piece is read back through the
    tables before the book is written."""
    pieces = [text[start:start + 4096] for start in range(0, len(text), 4096)]
    records, tables = huffcdic.compress(pieces)
    for piece, record in zip(pieces, records):
        assert huffcdic.decompress(record, tables) == piece
    assert len(tables) >= 3, "one CDIC record only: the index bits go untried"
    return [record + indexing_entry(number) for number, record in enumerate(records, 1)], tables


def mobi(cover, head="", authors=AUTHORS, huff=False, title=TITLE):
    text = mobi_html(head)
    if huff:
        texts, tables = huff_records(text)
    else:
        # The book itself tries the multibyte entries; its variants, whose
        # text is shifted by their heads, need not.
        texts, tables = text_records(text, spanning=not head), []
    first_image = 1 + len(texts)
    first_huff = first_image + 1
    flis_index = first_image + 1 + len(tables)
    fcis_index = flis_index + 1
    eof_index = fcis_index + 1
    name = title.encode("utf-8")

    # The Huffman book's header is of the longer kind (264 bytes), as later
    # writers make it; the reader takes its extra flags only from a header
    # that holds them past its 243rd byte.
    header_length = 264 if huff else 232
    extended = exth(0, authors)
    name_offset = 16 + header_length + len(extended)
    palmdoc = struct.pack(">HHIHHHH", 17480 if huff else 2, 0, len(text), len(texts), 4096, 0, 0)
    mobi_header = bytearray(header_length)

    def put(offset, fmt, *values):
        struct.pack_into(fmt, mobi_header, offset - 16, *values)

    put(16, ">4s", b"MOBI")
    put(20, ">I", header_length)
    put(24, ">I", 2)          # a Mobipocket book
    put(28, ">I", 65001)      # UTF-8
    put(32, ">I", 0x5A17CAFE)  # unique id
    put(36, ">I", 6)          # file version
    for offset in range(40, 80, 4):
        put(offset, ">I", 0xFFFFFFFF)  # no indexes
    put(80, ">I", first_image)  # first record that is not text
    put(84, ">I", name_offset)
    put(88, ">I", len(name))
    put(92, ">I", 9)          # English
    put(104, ">I", 6)         # the reader version it needs
    put(108, ">I", first_image)
    if huff:
        put(112, ">II", first_huff, len(tables))  # the HUFF record and the CDIC records
    put(128, ">I", 0x50)      # an EXTH block follows
    put(164, ">I", 0xFFFFFFFF)
    put(168, ">I", 0xFFFFFFFF)  # no DRM
    put(192, ">HH", 1, first_image)  # first and last content record
    put(196, ">I", 1)
    put(200, ">II", fcis_index, 1)
    put(208, ">II", flis_index, 1)
    put(224, ">I", 0xFFFFFFFF)
    put(232, ">I", 0xFFFFFFFF)
    put(236, ">I", 0xFFFFFFFF)
    # Multibyte and indexing trailing entries; the Huffman codes of a
    # record end on a whole phrase, so no character runs into the next.
    put(240, ">I", 0x2 if huff else 0x3)
    put(244, ">I", 0xFFFFFFFF)  # no index record
    for offset in range(248, 16 + header_length, 4):
        put(offset, ">I", 0xFFFFFFFF)  # no further index
    zero = palmdoc + bytes(mobi_header) + extended + name
    zero += b"\0" * (-len(zero) % 4 + 4)

    flis = (b"FLIS" + struct.pack(">IHHIIHHIII", 8, 65, 0, 0, 0xFFFFFFFF, 1, 3, 3, 1, 0xFFFFFFFF))
    fcis = (b"FCIS" + struct.pack(">IIIIIIIIHHI", 20, 16, 1, 0, len(text), 0, 32, 8, 1, 1, 0))
    records = [zero] + texts + [cover] + tables + [flis, fcis, b"\xe9\x8e\r\n"]
    assert len(records) == eof_index + 1
    return palmdb.palm_database(TITLE.replace(" ", "_"), b"BOOKMOBI", records)


# ---------------------------------------------------------------------------
# TCR: every code byte stands for one of 256 dictionary strings. The
# dictionary starts with the bytes the text uses and grows by merging the
# most frequent neighbouring pair of codes until it is full.

def tcr(text):
    tokens = list(text)
    entries = [bytes([b]) for b in sorted(set(text))]
    code_of = {entry: i for i, entry in enumerate(entries)}
    codes = [code_of[bytes([b])] for b in tokens]
    while len(entries) < 256:
        counts = {}
        for pair in zip(codes, codes[1:]):
            counts[pair] = counts.get(pair, 0) + 1
        candidates = [(count, pair) for pair, count in counts.items()
                      if count > 1 and len(entries[pair[0]]) + len(entries[pair[1]]) <= 255]
        if not candidates:
            break
        _, (a, b) = max(candidates, key=lambda item: (item[0], -item[1][0], -item[1][1]))
        new = len(entries)
        entries.append(entries[a] + entries[b])
        merged = []
        i = 0
        while i < len(codes):
            if i + 1 < len(codes) and codes[i] == a and codes[i + 1] == b:
                merged.append(new)
                i += 2
            else:
                merged.append(codes[i])
                i += 1
        codes = merged
    entries += [b""] * (256 - len(entries))
    assert b"".join(entries[c] for c in codes) == text
    return b"!!8-Bit!!" + b"".join(bytes([len(e)]) + e for e in entries) + bytes(codes)


def tcr_text():
    # Plain text as a text file carries it: titles and paragraphs, a blank
    # line between them.
    blocks = []
    for title, paragraphs in CHAPTERS:
        blocks.append(title)
        blocks += [plain(p) for p in paragraphs]
    return ("\r\n\r\n".join(blocks) + "\r\n").encode("utf-8")


# ---------------------------------------------------------------------------
# ePub

def xhtml_page(title, body):
    return ('<?xml version="1.0" encoding="utf-8"?>\n'
            '<html xmlns="http://www.w3.org/1999/xhtml"><head><title>%s</title>'
            '<link rel="stylesheet" href="stylesheet.css" type="text/css"/></head>\n'
            "<body>\n%s</body></html>\n" % (escape(title), body))


def cover_page(svg):
    if svg:
        body = ('<div><svg xmlns="http://www.w3.org/2000/svg" '
                'xmlns:xlink="http://www.w3.org/1999/xlink" version="1.1" width="100%" '
                'height="100%" viewBox="0 0 12 16" preserveAspectRatio="none">'
                '<image width="12" height="16" xlink:href="cover.png"/></svg></div>\n')
    else:
        body = '<div><img src="cover.png" alt="Cover"/></div>\n'
    return xhtml_page("Cover", body)


def epub(path, cover, svg):
    manifest = ['<item id="ncx" href="toc.ncx" media-type="application/x-dtbncx+xml"/>',
                '<item id="css" href="stylesheet.css" media-type="text/css"/>',
                '<item id="cover-image" href="cover.png" media-type="image/png"/>',
                '<item id="titlepage" href="titlepage.xhtml" '
                'media-type="application/xhtml+xml"/>']
    spine = ['<itemref idref="titlepage" linear="no"/>']
    nav = []
    pages = {}
    for i, (title, paragraphs) in enumerate(CHAPTERS, 1):
        name = "chapter%d.xhtml" % i
        manifest.append('<item id="chapter%d" href="%s" media-type="application/xhtml+xml"/>'
                        % (i, name))
        spine.append('<itemref idref="chapter%d"/>' % i)
        nav.append('<navPoint id="nav%d" playOrder="%d"><navLabel><text>%s</text></navLabel>'
                   '<content src="%s"/></navPoint>' % (i, i, escape(title), name))
        body = "<h1>%s</h1>\n" % escape(title) + "".join(
            "<p>%s</p>\n" % marked(p, ("<strong>", "</strong>"), ("<em>", "</em>"))
            for p in paragraphs)
        pages[name] = xhtml_page(title, body)
    creators = "".join('<dc:creator opf:role="aut" opf:file-as="%s, %s">%s</dc:creator>'
                       % (escape(a[1]), escape(a[0]), escape(author_name(a))) for a in AUTHORS)
    opf = ('<?xml version="1.0" encoding="utf-8"?>\n'
           '<package xmlns="http://www.idpf.org/2007/opf" version="2.0" '
           'unique-identifier="bookid">\n'
           '<metadata xmlns:dc="http://purl.org/dc/elements/1.1/" '
           'xmlns:opf="http://www.idpf.org/2007/opf" '
           'xmlns:calibre="http://calibre.kovidgoyal.net/2009/metadata">\n'
           '<dc:title>%s</dc:title>\n%s\n<dc:language>%s</dc:language>\n'
           '<dc:identifier id="bookid" opf:scheme="uuid">'
           "5a17cafe-0000-4000-8000-1a2b3c4d5e6f</dc:identifier>\n"
           '<meta name="calibre:series" content="%s"/>\n'
           '<meta name="calibre:series_index" content="%d"/>\n'
           '<meta name="cover" content="cover-image"/>\n</metadata>\n'
           "<manifest>\n%s\n</manifest>\n"
           '<spine toc="ncx">\n%s\n</spine>\n'
           '<guide><reference type="cover" title="Cover" href="titlepage.xhtml"/></guide>\n'
           "</package>\n"
           % (escape(TITLE), creators, LANGUAGE, escape(SERIES[0]), SERIES[1],
              "\n".join(manifest), "\n".join(spine)))
    ncx = ('<?xml version="1.0" encoding="utf-8"?>\n'
           '<ncx xmlns="http://www.daisy.org/z3986/2005/ncx/" version="2005-1">'
           '<head><meta name="dtb:uid" content="5a17cafe-0000-4000-8000-1a2b3c4d5e6f"/>'
           '<meta name="dtb:depth" content="1"/></head>'
           "<docTitle><text>%s</text></docTitle><navMap>%s</navMap></ncx>\n"
           % (escape(TITLE), "".join(nav)))
    with zipfile.ZipFile(path, "w") as z:
        def put(name, data, method=zipfile.ZIP_DEFLATED):
            info = zipfile.ZipInfo(name, (1980, 1, 1, 0, 0, 0))
            info.compress_type = method
            z.writestr(info, data)
        put("mimetype", "application/epub+zip", zipfile.ZIP_STORED)
        put("META-INF/container.xml",
            '<?xml version="1.0"?>\n<container version="1.0" '
            'xmlns="urn:oasis:names:tc:opendocument:xmlns:container">\n<rootfiles>'
            '<rootfile full-path="content.opf" media-type="application/oebps-package+xml"/>'
            "</rootfiles>\n</container>\n")
        put("content.opf", opf)
        put("toc.ncx", ncx)
        put("stylesheet.css", "p { text-indent: 1.2em; margin: 0 }\nh1 { text-align: center }\n")
        put("cover.png", cover, zipfile.ZIP_STORED)
        put("titlepage.xhtml", cover_page(svg))
        for name, page in pages.items():
            put(name, page)


# ---------------------------------------------------------------------------
# FictionBook 2

def fb2(cover):
    authors = "".join("<author><first-name>%s</first-name><last-name>%s</last-name></author>"
                      % (escape(a[0]), escape(a[1])) for a in AUTHORS)
    sections = "".join(
        "<section><title><p>%s</p></title>\n%s</section>\n"
        % (escape(title), "".join(
            "<p>%s</p>\n" % marked(p, ("<strong>", "</strong>"), ("<emphasis>", "</emphasis>"))
            for p in paragraphs))
        for title, paragraphs in CHAPTERS)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<FictionBook xmlns="http://www.gribuser.ru/xml/fictionbook/2.0" '
            'xmlns:l="http://www.w3.org/1999/xlink">\n<description>\n<title-info>'
            "<genre>prose_contemporary</genre>%s<book-title>%s</book-title>"
            '<coverpage><image l:href="#cover.png"/></coverpage><lang>%s</lang>'
            '<sequence name="%s" number="%d"/></title-info>\n'
            "<document-info><author><nickname>lanterns</nickname></author>"
            "<date>2026</date><id>5a17cafe-0000-4000-8000-1a2b3c4d5e6f</id>"
            "<version>1.0</version></document-info>\n</description>\n"
            "<body>\n%s</body>\n"
            '<binary id="cover.png" content-type="image/png">%s</binary>\n</FictionBook>\n'
            % (authors, escape(TITLE), LANGUAGE, escape(SERIES[0]), SERIES[1], sections,
                base64.b64encode(cover).decode("ascii"))).encode("utf-8")


def write(name, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def main():
    with open(COVER_PATH, "rb") as f:
        cover = f.read()
    with open(JPEG_COVER_PATH, "rb") as f:
        jpeg_cover = f.read()
    write("book.mobi", mobi(jpeg_cover))
    write("huff.mobi", mobi(jpeg_cover, huff=True))
    write("book.tcr", tcr(tcr_text()))
    epub(os.path.join(HERE, "book.epub"), cover, svg=False)
    epub(os.path.join(HERE, "svg-cover.epub"), cover, svg=True)
    write("book.fb2", fb2(cover))
    write("book.txt", book_text())
    # The Mobipocket header carries no series.
    write("book.mobi.expected", meta_lines(series=False))
    write("huff.mobi.expected", meta_lines(series=False))
    for name in ("book.epub", "svg-cover.epub", "book.fb2"):
        write(name + ".expected", meta_lines())
    write("book.mobi.cover", jpeg_cover)
    head = ('<dc:title>Lanterns at Dusk</dc:title>'
            '<dc:creator role="aut">Wren Harrow</dc:creator>')
    write("head.mobi", mobi(jpeg_cover, head))
    write("head.mobi.expected", meta_lines(series=False))
    write("head-noauthor.mobi", mobi(jpeg_cover, head, authors=[]))
    write("head-noauthor.mobi.expected",
          "title: %s\nauthor: Wren Harrow\nlanguage: %s\n" % (TITLE, LANGUAGE))
    for name in ("book.epub", "svg-cover.epub", "book.fb2"):
        write(name + ".cover", cover)
    # The header names its title by offset and length, so a NUL byte is
    # one of its characters: the description keeps it and what follows.
    write("nul-title.mobi", mobi(jpeg_cover, title=NUL_TITLE))
    write("nul-title.mobi.expected", meta_lines(series=False, title=NUL_TITLE))


if __name__ == "__main__":
    main()
