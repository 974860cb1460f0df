"""The shapes of the cost sweep: for each reader and picture decoder, the
dimensions a file controls, each a generator of a file that states n of it.

A shape is a Shape(name, kind, make, ladder): make(n, folder) writes the
file (or the files) stating n and answers what the runner needs; the
ladder is the n of each step, grown by tens up to what a file of about
10 MB can state (a packed file states far more than its size). The kinds:
    book    kxtool pages lays the file out, every page counted
    device  the device program starts on a root holding the files (and
            walks to the screen that reads them)
    dict    kxtool dict looks up "happy" in the dictionary of the folder
    library kxtool library walks the folder (its archives, nested ones too)
"""
import gzip
import io
import os
import struct
import zipfile
import zlib

TEN_MB = 10 * 1024 * 1024


class Shape:
    def __init__(self, name, kind, make, ladder, what):
        self.name = name
        self.kind = kind
        self.make = make
        self.ladder = ladder
        self.what = what


def tens(first, last, thirds=False):
    """first, ten times as much, ... up to last; with thirds, three times
    each as well, so that a bound met between two tens is stepped on."""
    steps = []
    n = first
    while n <= last:
        steps.append(n)
        if thirds and 3 * n <= last:
            steps.append(3 * n)
        n *= 10
    return steps


def write(folder, name, data):
    path = os.path.join(folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        if isinstance(data, (bytes, bytearray)):
            out.write(data)
        else:
            for chunk in data:
                out.write(chunk)
    return path


# --- ePub, XHTML, FB2, HTML, RTF --------------------------------------------

CONTAINER = (b'<?xml version="1.0"?><container version="1.0" '
             b'xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles>'
             b'<rootfile full-path="content.opf" media-type="application/oebps-package+xml"/>'
             b'</rootfiles></container>')


def epub(folder, pages, files=(), title=b"Sweep", spine=None, metadata=b""):
    """An ePub of the pages (bytes, or a callable giving chunks) and files
    (name, media type, bytes) beside them, each member deflated as a real
    tool writes it. spine (bytes) and metadata (bytes after the title)
    replace the package's own."""
    manifest = b"".join(b'<item id="p%d" href="p%d.xhtml" media-type="application/xhtml+xml"/>'
                        % (i, i) for i in range(len(pages)))
    manifest += b"".join(b'<item id="f%d" href="%s" media-type="%s"/>' % (i, name, kind)
                         for i, (name, kind, _) in enumerate(files))
    if spine is None:
        spine = b"".join(b'<itemref idref="p%d"/>' % i for i in range(len(pages)))
    opf = (b'<?xml version="1.0"?><package xmlns="http://www.idpf.org/2007/opf" version="2.0">'
           b'<metadata xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>' + title +
           b'</dc:title>' + metadata + b'</metadata><manifest>' + manifest +
           b'</manifest><spine>' + spine + b'</spine></package>')
    path = os.path.join(folder, "sweep.epub")
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(zipfile.ZipInfo("mimetype"), b"application/epub+zip")
        z.writestr("META-INF/container.xml", CONTAINER)
        z.writestr("content.opf", opf)
        for name, _, data in files:
            z.writestr(name.decode(), data)
        for i, page in enumerate(pages):
            info = zipfile.ZipInfo("p%d.xhtml" % i, (2020, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            with z.open(info, "w", force_zip64=True) as member:
                for chunk in (page() if callable(page) else [page]):
                    member.write(chunk)
    return path


XHTML_HEAD = (b'<?xml version="1.0" encoding="utf-8"?><html xmlns="http://www.w3.org/1999/xhtml">'
              b'<head><title>Sweep</title></head><body>')
XHTML_TAIL = b'</body></html>'


def repeated(head, unit, n, tail, chunk_units=65536):
    """Chunks of head, n times unit, tail: a page of any length written
    without holding it whole."""
    def chunks():
        yield head
        left = n
        block = unit * min(n, chunk_units)
        while left > 0:
            take = min(left, chunk_units)
            yield block if take == chunk_units else unit * take
            left -= take
        yield tail
    return chunks


def nested_xhtml(tag, closed=True):
    def make(n, folder):
        opening = b"<%s>" % tag
        closing = b"</%s>" % tag if closed else b""

        def page():
            yield XHTML_HEAD + b"<p>"
            yield from repeated(b"", opening, n, b"deep")()
            yield from repeated(b"", closing, n, b"")()
            yield b"</p>" + XHTML_TAIL
        return epub(folder, [page])
    return make


FB2_HEAD = (b'<?xml version="1.0" encoding="utf-8"?>\n<FictionBook '
            b'xmlns="http://www.gribuser.ru/xml/fictionbook/2.0"><description><title-info>'
            b'<book-title>Sweep</book-title></title-info></description><body><section>')
FB2_TAIL = b'</section></body></FictionBook>\n'


def nested_fb2(tag):
    def make(n, folder):
        def chunks():
            yield FB2_HEAD + b"<p>"
            yield from repeated(b"", b"<%s>" % tag, n, b"deep")()
            yield from repeated(b"", b"</%s>" % tag, n, b"")()
            yield b"</p>" + FB2_TAIL
        return write(folder, "sweep.fb2", chunks())
    return make


def nested_html(n, folder):
    return write(folder, "sweep.html",
                 repeated(b"<html><body><p>", b"<b>", n, b"deep</p></body></html>\n")())


def nested_rtf(n, folder):
    return write(folder, "sweep.rtf", repeated(b"{\\rtf1\\ansi ", b"{\\b ", n,
                                               b"deep" + b"}" * n + b"}\n")())


def fb2_paragraphs(n, folder):
    return write(folder, "sweep.fb2", repeated(FB2_HEAD, b"<p>a</p>", n, FB2_TAIL)())


def epub_paragraphs(n, folder):
    return epub(folder, [repeated(XHTML_HEAD, b"<p>a</p>", n, XHTML_TAIL)])


def epub_chapters(n, folder):
    # Each chapter a page of 300,000 paragraphs (2.4 MB, 2.4 KB packed).
    chapter = repeated(XHTML_HEAD, b"<p>a</p>", 300_000, XHTML_TAIL)
    return epub(folder, [chapter] * n)


def epub_title(n, folder):
    return epub(folder, [XHTML_HEAD + b"<p>a</p>" + XHTML_TAIL], title=b"t" * n)


def fb2_title(n, folder):
    head = FB2_HEAD.replace(b"<book-title>Sweep</book-title>",
                            b"<book-title>" + b"t" * n + b"</book-title>")
    return write(folder, "sweep.fb2", head + b"<p>a</p>" + FB2_TAIL)


SMALL_PAGE = XHTML_HEAD + b"<p>a</p>" + XHTML_TAIL


def epub_spine_references(n, folder):
    # The spine names its one chapter, empty, n times: each reference adds
    # the least a document can to the book.
    return epub(folder, [XHTML_HEAD + XHTML_TAIL], spine=b'<itemref idref="p0"/>' * n)


def orb_spine_references(n, folder):
    # An OpenReader book: its spine one attribute naming the chapter n times.
    write(folder, "p0.xhtml", SMALL_PAGE)
    return write(folder, "sweep.orb", [
        b'<?xml version="1.0"?><ORBook><metadata><dc:title>Sweep</dc:title></metadata>'
        b'<resources><item resid="c" resource="p0.xhtml" '
        b'media-type="application/x-orp-bcd1+xml"/></resources><userset><spine residrefs="',
        b"c " * n, b'"/></userset></ORBook>'])


def epub_class_names(n, folder):
    # Ten paragraphs, each of a class list of n names (a sheet names one).
    names = b" ".join(b"c%d" % (i % 1000) for i in range(n))
    page = (XHTML_HEAD.replace(b"</head>", b'<style>.c7 { font-weight: bold }</style></head>') +
            b"".join(b'<p class="' + names + b'">a</p>' for _ in range(10)) + XHTML_TAIL)
    return epub(folder, [page])


def epub_attributes(n, folder):
    # Ten paragraphs, each of n attributes.
    attributes = b"".join(b' a%d="v"' % i for i in range(n))
    return epub(folder, [XHTML_HEAD + b"".join(b"<p" + attributes + b">a</p>"
                                               for _ in range(10)) + XHTML_TAIL])


def epub_creators(n, folder):
    # The package's metadata naming one author n times (short, so that a
    # million fit in the largest package the engine reads).
    return epub(folder, [SMALL_PAGE], metadata=b"<dc:creator>Ann</dc:creator>" * n)


def zipped(name, data):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(zipfile.ZipInfo(name, (2020, 1, 1, 0, 0, 0)), data)
    return out.getvalue()


def archive_depth(n, folder):
    # A zip of a zip ... n deep, a book in the innermost; each stored, so
    # that the file grows with n only.
    data = b"A book at the bottom.\n"
    name = "book.txt"
    for level in range(n):
        out = io.BytesIO()
        with zipfile.ZipFile(out, "w", zipfile.ZIP_STORED) as z:
            z.writestr(zipfile.ZipInfo(name, (2020, 1, 1, 0, 0, 0)), data)
        data = out.getvalue()
        name = "z%d.zip" % level
    write(folder, "books/" + name, data)
    return os.path.join(folder, "books")


def archive_fan_out(n, folder):
    # A zip of n zips, each holding one book.
    inner = zipped("book.txt", b"A book inside.\n")
    path = os.path.join(folder, "books", "fan.zip")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_STORED) as z:
        for i in range(n):
            z.writestr(zipfile.ZipInfo("z%d.zip" % i, (2020, 1, 1, 0, 0, 0)), inner)
    return os.path.dirname(path)


# --- Plain text and the Palm family ----------------------------------------

def txt_line_feeds(n, folder):
    return write(folder, "sweep.txt", repeated(b"", b"\n", n, b"end\n")())


def txt_lines(n, folder):
    return write(folder, "sweep.txt", repeated(b"", b"a\n", n, b"")())


def txt_long_line(n, folder):
    return write(folder, "sweep.txt", repeated(b"", b"word ", n // 5 + 1, b"\n")())


def txtgz_line_feeds(n, folder):
    path = os.path.join(folder, "sweep.txt.gz")
    with gzip.open(path, "wb", compresslevel=9) as out:
        for chunk in repeated(b"", b"\n", n, b"end\n", 1 << 20)():
            out.write(chunk)
    return path


def tcr_line_feeds(n, folder):
    # TCR: 256 words, word 0 a line feed, word 1 255 of them; the text
    # codes 1 stand each for 255 line feeds.
    words = bytearray(b"!!8-Bit!!")
    words += bytes([1]) + b"\n"
    words += bytes([255]) + b"\n" * 255
    for i in range(2, 256):
        words += bytes([1]) + bytes([i])
    codes = repeated(b"", b"\x01", n // 255 + 1, b"", 1 << 20)
    return write(folder, "sweep.tcr", [bytes(words)] + list(codes()))


def palm_database(type_creator, records):
    header = bytearray(b"sweep".ljust(32, b"\0"))
    header += struct.pack(">HHIIIIII", 0, 1, 0, 0, 0, 0, 0, 0)
    header += type_creator + struct.pack(">IIH", 0, 0, len(records))
    offset = len(header) + 8 * len(records) + 2
    table = b""
    for i, record in enumerate(records):
        table += struct.pack(">II", offset, i)
        offset += len(record)
    return bytes(header) + table + b"\0\0" + b"".join(records)


def ztxt_line_feeds(n, folder):
    # zTXT: one deflate stream over records of 4 KB, the book not marked
    # for random access.
    stream = zlib.compressobj(9)
    records = []
    left = n
    pending = b""
    while left > 0:
        take = min(left, 1 << 20)
        pending += stream.compress(b"\n" * take)
        left -= take
    pending += stream.flush()
    for at in range(0, len(pending), 8192):
        records.append(pending[at:at + 8192])
    head = struct.pack(">HHIHHHH", 1, len(records), n, 4096, 0, 0, 0) + b"\0" * 6
    return write(folder, "sweep.pdb", palm_database(b"zTXTGPlm", [head] + records))


def huff_chains():
    """The writer of HUFF/CDIC books of phrase chains (tests/data/hostile)."""
    import importlib.util
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "data",
                        "hostile", "huffchains.py")
    spec = importlib.util.spec_from_file_location("huffchains", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def mobi_huff_records(n, folder):
    # Each record of 4 KB a word and 4,095 codes of a chain 12 deep.
    return write(folder, "sweep.mobi", huff_chains().book(n, 12))


def mobi_huff_depth(n, folder):
    # 300 records of codes of a chain n deep.
    return write(folder, "sweep.mobi", huff_chains().book(300, n))


# --- Pictures in a book -----------------------------------------------------

def svg_epub(svg):
    def make(n, folder):
        page = XHTML_HEAD + b'<p>before</p><img src="p.svg" alt="p"/><p>after</p>' + XHTML_TAIL
        return epub(folder, [page], [(b"p.svg", b"image/svg+xml", svg(n))])
    return make


SVG_HEAD = (b'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            b'width="500" height="500" viewBox="0 0 500 500">')


def points(n):
    return b" ".join(b"%d,%d" % (i * 7 % 500, i * 13 % 500) for i in range(n))


def svg_polygon_dashed(n):
    return (SVG_HEAD + b'<polygon points="' + points(n) +
            b'" fill="none" stroke="black" stroke-dasharray="1,1"/></svg>')


def svg_polyline(n):
    return (SVG_HEAD + b'<polyline points="' + points(n) +
            b'" fill="none" stroke="black" stroke-width="3"/></svg>')


def svg_path(n):
    return (SVG_HEAD + b'<path d="M0,0 ' + b"l5,3 l-5,2 " * (n // 2) +
            b'" fill="none" stroke="black"/></svg>')


def svg_used_rectangles(n):
    rects = b"".join(b'<rect x="%d" y="%d" width="300" height="300"/>' % (i % 200, i % 190)
                     for i in range(n))
    uses = b"".join(b'<use xlink:href="#g" x="%d"/>' % (i % 50) for i in range(100))
    return SVG_HEAD + b'<defs><g id="g">' + rects + b'</g></defs>' + uses + b'</svg>'


def svg_uses(n):
    uses = b"".join(b'<use xlink:href="#g" x="%d"/>' % (i % 50) for i in range(n))
    return (SVG_HEAD + b'<defs><g id="g"><rect width="400" height="400"/>'
            b'<circle cx="200" cy="200" r="150" stroke="black" stroke-dasharray="2,1"/></g>'
            b'</defs>' + uses + b'</svg>')


def svg_dashed_circles(n):
    return SVG_HEAD + b"".join(
        b'<circle cx="250" cy="250" r="%d" fill="none" stroke="black" stroke-width="40" '
        b'stroke-dasharray="0.5,0.5"/>' % (200 + i % 50) for i in range(n)) + b'</svg>'


def svg_texts(n):
    return SVG_HEAD + b"".join(b'<text x="%d" y="%d" font-size="40">Sweep</text>'
                               % (i % 400, 40 + i % 450) for i in range(n)) + b'</svg>'


# --- The device's own files -------------------------------------------------

def systeminfo_with(common, key, value):
    """The common fixture's systeminfo with key's value line replaced."""
    with open(os.path.join(common, "data", "etc", "systeminfo"), "rb") as f:
        lines = f.read().split(b"\n")
    at = lines.index(key)
    lines[at + 1] = value
    return b"\n".join(lines)


def device_name(common):
    def make(n, folder):
        write(folder, "data/etc/systeminfo",
              systeminfo_with(common, b"DeviceName", b"Q" * n))
        return {"keys": []}
    return make


def recent_entries(n, folder):
    write(folder, "data/etc/recentfileinfo",
          repeated(b"", b"/mnt/mmc/Books\nghost.txt\n0\n0\n\n", n, b"")())
    # Recent (home's key 9) reads them.
    return {"keys": [9]}


def fileopen_entries(n, folder):
    write(folder, "data/etc/fileopeninfo",
          repeated(b"VQ Book Store:\nEndVQ Book Store:\n\n\nBooks:\n",
                   b"/mnt/mmc/Books\nghost.txt\n1\n\n", n,
                   b"EndBooks:\n\n\nMusic:\nEndMusic:\n\n\nPictures:\nEndPictures:\n\n\n"
                   b"Booksmarks:\nEndBooksmarks:\n\n\n")())
    return {"keys": []}


def mp3_frame():
    # One MPEG-1 layer III frame header of 128 kbit/s at 44.1 kHz and its
    # silent body: 417 bytes.
    return b"\xff\xfb\x90\x64" + b"\0" * 413


def mp3_after_tag(n, folder):
    # An ID3v2 tag of ten bytes, then n zeros (sparse), then frames.
    path = os.path.join(folder, "card", "Music", "a.mp3")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(b"ID3\x03\x00\x00\x00\x00\x00\x00")
        out.seek(10 + n)
        out.write(mp3_frame() * 200)
    # Music (home's key 4), then the song's row.
    return {"keys": [4, 4]}


def page_documents():
    """The PDF writer of a page of one long path (tests/data/pagedoc)."""
    import importlib.util
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "data",
                        "pagedoc", "make-long-path.py")
    spec = importlib.util.spec_from_file_location("make_long_path", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def pdf_path_segments(n, folder):
    # The book shelf (home's key 5), its row 7 (key 8): the PDF, whose row
    # is marked before its page is drawn.
    write(folder, "card/Books/many.pdf", page_documents().document(n))
    return {"keys": [5, 8], "waits": ["wait update"]}


def grey_png(width, height, pixel):
    """An 8-bit grey PNG of the pixels, written with zlib alone."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    rows = b"".join(b"\0" + bytes(pixel(x, y) for x in range(width)) for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def store_package(folder, members):
    """A store package of the members (name, bytes) below vq_book/, packed
    with Debian's lzop as the store packs them, on the newspaper shelf of
    the package fixture; opened by the shelf's key (home's 5), then its
    first package (4), whose pages are marked before they are drawn."""
    import shutil
    import subprocess
    import tempfile
    here = os.path.dirname(os.path.abspath(__file__))
    fixture = os.path.join(here, "..", "..", "tests", "tools", "devscript", "fixture-package")
    shutil.copytree(os.path.join(fixture, "data"), os.path.join(folder, "data"),
                    dirs_exist_ok=True)
    package = os.path.join(folder, "card", "News", "daily.vqk")
    os.makedirs(os.path.dirname(package), exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        os.makedirs(os.path.join(work, "vq_book"))
        with open(package, "wb") as out:
            for name, data in members:
                path = os.path.join("vq_book", name)
                with open(os.path.join(work, path), "wb") as f:
                    f.write(data)
                os.utime(os.path.join(work, path), (1577934245, 1577934245))
                out.write(subprocess.run(["lzop", "-P", "-c", path], cwd=work, check=True,
                                         stdout=subprocess.PIPE).stdout)
    return {"keys": [5, 4], "waits": ["wait update"]}


def store_home(items):
    import json
    home = {}
    for n, fields in enumerate(items, 1):
        for key, value in fields:
            home["%03d%s" % (n, key) if n < 1000 else "%d%s" % (n, key)] = value
    return (json.dumps(home, separators=(",", ":")) + "\n").encode()


def full_page_picture(name):
    return [("typelist", "image"), ("#x#", "0"), ("#y#", "0"), ("#w#", "600"), ("#h#", "800"),
            ("image-id", name)]


CAMERA_PICTURE = None


def camera_picture():
    # 2400 x 1800, black left of column 400, white right of it.
    global CAMERA_PICTURE
    if CAMERA_PICTURE is None:
        CAMERA_PICTURE = grey_png(2400, 1800, lambda x, y: 0 if x < 400 else 255)
    return CAMERA_PICTURE


def store_picture_items(n, folder):
    # n full-page picture items over five pictures of 2400 x 1800.
    items = [full_page_picture("pic%d.png" % (1 + i % 5)) for i in range(n)]
    return store_package(folder, [("home.json", store_home(items))] +
                         [("pic%d.png" % k, camera_picture()) for k in range(1, 6)])


def store_pictures(n, folder):
    # n full-page picture items, each its own picture of 2400 x 1800.
    items = [full_page_picture("pic%d.png" % i) for i in range(n)]
    return store_package(folder, [("home.json", store_home(items))] +
                         [("pic%d.png" % i, camera_picture()) for i in range(n)])


def store_page_arrays(n, folder):
    # A package home page of one text item and n arrays 150 deep beside it.
    deep = b"[" * 150 + b"]" * 150
    home = store_home([[("typelist", "text"), ("#x#", "20"), ("#y#", "20"), ("#w#", "560"),
                        ("#h#", "50"), ("content", "Arrays")]])
    home = home.rstrip(b"}\n") + b',"999deep":[' + b",".join([deep] * n) + b"]}\n"
    return store_package(folder, [("home.json", home)])


def store_long_text(n, folder):
    # A package home page of one magnified long text of n bytes.
    words = b"word " * (n // 5 + 1)
    home = store_home([[("typelist", "text"), ("#x#", "20"), ("#y#", "80"), ("#w#", "500"),
                        ("#h#", "640"), ("font-size", "16"), ("magnity", "true"),
                        ("content", words[:n].decode())]])
    return store_package(folder, [("home.json", home)])


def hostile_dictionaries():
    """The test dictionaries' generator of sizes (tests/data/dictionary)."""
    import importlib.util
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "data",
                        "dictionary", "make-hostile-dictionaries.py")
    spec = importlib.util.spec_from_file_location("make_hostile_dictionaries", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def dict_entry(kind):
    """A dictionary whose entry for "happy" is n bytes (entry-plain,
    entry-dz), or whose .idx.gz inflates to n bytes (index-gz)."""
    def make(n, folder):
        hostile_dictionaries().make(folder, kind, n)
    return make


def shapes(common):
    """Every shape, by name, in the order they run."""
    s = []

    def add(name, kind, make, ladder, what):
        s.append(Shape(name, kind, make, ladder, what))

    for tag in (b"b", b"i", b"em", b"strong", b"sup", b"span", b"div", b"a"):
        add("xhtml-nested-" + tag.decode(), "book", nested_xhtml(tag), tens(10, 1_000_000),
            "an ePub page of n nested <%s>" % tag.decode())
    add("xhtml-unclosed-b", "book", nested_xhtml(b"b", False), tens(10, 1_000_000),
        "an ePub page of n <b> never closed")
    for tag in (b"emphasis", b"strong", b"section"):
        add("fb2-nested-" + tag.decode(), "book", nested_fb2(tag), tens(10, 1_000_000),
            "an FB2 paragraph of n nested <%s>" % tag.decode())
    add("html-nested-b", "book", nested_html, tens(10, 1_000_000), "an HTML page of n nested <b>")
    add("rtf-nested-groups", "book", nested_rtf, tens(10, 1_000_000),
        "an RTF text of n nested bold groups")
    add("txt-line-feeds", "book", txt_line_feeds, tens(10, 10_000_000), "n line feeds")
    add("txt-lines", "book", txt_lines, tens(10, 1_000_000), "n lines of \"a\"")
    add("txt-long-line", "book", txt_long_line, tens(10, 10_000_000), "one line of n bytes")
    add("txtgz-line-feeds", "book", txtgz_line_feeds, tens(10, 100_000_000),
        "n line feeds gzipped")
    add("tcr-line-feeds", "book", tcr_line_feeds, tens(1000, 100_000_000),
        "a TCR of n line feeds")
    add("ztxt-line-feeds", "book", ztxt_line_feeds, tens(1000, 100_000_000),
        "a zTXT of n line feeds")
    add("mobi-huff-records", "book", mobi_huff_records, tens(10, 1000, True),
        "a HUFF/CDIC Mobipocket book of n records of phrase chains 12 deep")
    add("mobi-huff-depth", "book", mobi_huff_depth, tens(1, 30, True),
        "a HUFF/CDIC Mobipocket book of 300 records of phrase chains n deep")
    add("fb2-paragraphs", "book", fb2_paragraphs, tens(10, 1_000_000), "n FB2 paragraphs")
    add("epub-paragraphs", "book", epub_paragraphs, tens(10, 100_000_000),
        "an ePub page of n paragraphs")
    add("epub-chapters", "book", epub_chapters, tens(1, 1000),
        "n ePub chapters of 300,000 paragraphs each")
    add("epub-title", "book", epub_title, tens(10, 10_000_000), "an ePub title of n bytes")
    add("epub-spine-references", "book", epub_spine_references, tens(10, 10_000_000),
        "an ePub spine naming one empty chapter n times")
    add("orb-spine-references", "book", orb_spine_references, tens(10, 10_000_000),
        "an OpenReader spine naming one small chapter n times")
    add("epub-class-names", "book", epub_class_names, tens(10, 3_000_000, True),
        "ten ePub paragraphs of n class names each")
    add("epub-attributes", "book", epub_attributes, tens(10, 3_000_000, True),
        "ten ePub paragraphs of n attributes each")
    add("epub-creators", "book", epub_creators, tens(10, 1_000_000),
        "an ePub package of n authors")
    add("fb2-title", "book", fb2_title, tens(10, 10_000_000), "an FB2 title of n bytes")
    for name, svg, last, what in (
            ("polygon-dashed", svg_polygon_dashed, 1_000_000, "a dashed SVG polygon of n points"),
            ("polyline", svg_polyline, 1_000_000, "a stroked SVG polyline of n points"),
            ("path", svg_path, 1_000_000, "an SVG path of n segments"),
            ("used-rectangles", svg_used_rectangles, 100_000,
             "n rectangles in a group drawn by 100 <use>"),
            ("uses", svg_uses, 100_000, "n <use> of a group of a rectangle and a dashed circle"),
            ("dashed-circles", svg_dashed_circles, 100_000, "n wide dashed SVG circles"),
            ("texts", svg_texts, 100_000, "n SVG text runs")):
        add("svg-" + name, "book", svg_epub(svg), tens(10, last, True), what)
    add("device-name", "device", device_name(common), tens(10, 10_000_000),
        "a systeminfo whose device name is n bytes")
    add("recent-entries", "device", recent_entries, tens(10, 1_000_000),
        "a recentfileinfo of n entries, Recent opened")
    add("fileopen-entries", "device", fileopen_entries, tens(10, 1_000_000),
        "a fileopeninfo of n books")
    add("mp3-zeros-after-tag", "device", mp3_after_tag, tens(1000, 10_000_000_000),
        "an MP3 whose ID3 tag is followed by n zeros, played")
    add("archive-depth", "library", archive_depth, tens(10, 10_000),
        "a zip of a zip ... n deep, the library walked")
    add("archive-fan-out", "library", archive_fan_out, tens(10, 100_000),
        "a zip of n zips of a book each, the library walked")
    add("pdf-path-segments", "device", pdf_path_segments, tens(1000, 10_000_000),
        "a PDF page of one path of n segments, opened")
    add("store-picture-items", "device", store_picture_items, tens(10, 10_000),
        "a store package page of n full-page pictures over five of 2400 x 1800")
    add("store-pictures", "device", store_pictures, tens(1, 1000, True),
        "a store package page of n full-page pictures of 2400 x 1800, each its own")
    add("store-page-arrays", "device", store_page_arrays, tens(10, 10_000, True),
        "a store package page of n arrays 150 deep")
    # Up to the largest page the store reads (4 MB).
    add("store-long-text", "device", store_long_text,
        tens(1000, 1_000_000, True) + [3_900_000],
        "a store package page of one magnified text of n bytes")
    add("dict-entry-plain", "dict", dict_entry("entry-plain"), tens(10, 10_000_000),
        "a dictionary entry of n bytes, looked up")
    # A dictzip file of 10 MB inflates to the most an index can state (its
    # sizes are 32 bits); so does an .idx.gz of 10 MB to a gigabyte.
    add("dict-entry-dz", "dict", dict_entry("entry-dz"), tens(10, 1_000_000_000),
        "a dictzip dictionary entry that inflates to n bytes, looked up")
    add("dict-index-gz", "dict", dict_entry("index-gz"), tens(1000, 1_000_000_000),
        "an .idx.gz that inflates to n bytes, its dictionary loaded")
    return s
