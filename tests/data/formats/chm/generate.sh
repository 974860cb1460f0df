#!/bin/sh
# Makes the CHM fixtures with fp-utils' chmcmd (LZX-compressed, with a
# contents file) from pages written here; the pages stay committed, so the
# tests compare every member with the file it was compiled from.
set -eu
cd "$(dirname "$0")"
rm -rf src src-cp1251 && mkdir -p src/chapters src/images src-cp1251
python3 - <<'PY'
import random
random.seed(16)
words = ("lantern harbour keeper storm glass tide gull wire candle pencil ledger "
         "evening morning window ladder rope anchor beacon shore island").split()
def paragraph(n):
    return " ".join(random.choice(words) for _ in range(n)).capitalize() + "."
for c in range(1, 7):
    body = "".join("<p>%s</p>\n" % paragraph(40 + (i % 30)) for i in range(30 * c))
    page = ("<html><head><title>Chapter %d</title></head><body>\n<h1>Chapter %d</h1>\n"
            "<p><a href=\"../index.htm#top\">Back</a> <a href=\"chapter%d.htm\">Next</a></p>\n"
            "<p><img src=\"../images/dot.gif\"></p>\n%s</body></html>\n") % (c, c, c % 6 + 1, body)
    open("src/chapters/chapter%d.htm" % c, "w").write(page)
index = ("<html><head><title>Harbour Notes</title></head><body>\n<h1><a name=\"top\">Harbour Notes</a></h1>\n"
         + "".join("<p><a href=\"chapters/chapter%d.htm\">Chapter %d</a></p>\n" % (c, c) for c in range(1, 7))
         + "</body></html>\n")
open("src/index.htm", "w").write(index)
toc = ["<html><body><ul>"]
toc.append('<li><object type="text/sitemap"><param name="Name" value="Harbour Notes"><param name="Local" value="index.htm"></object>')
toc.append("<ul>")
for c in range(1, 7):
    toc.append('<li><object type="text/sitemap"><param name="Name" value="Chapter %d"><param name="Local" value="chapters/chapter%d.htm"></object>' % (c, c))
toc.append("</ul></ul></body></html>")
open("src/toc.hhc", "w").write("\n".join(toc) + "\n")
gif = bytes.fromhex("47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b")
open("src/images/dot.gif", "wb").write(gif)
files = ["index.htm"] + ["chapters/chapter%d.htm" % c for c in range(1, 7)] + ["images/dot.gif"]
open("src/harbour.hhp", "w").write(
    "[OPTIONS]\nCompiled file=../harbour.chm\nContents file=toc.hhc\nDefault topic=index.htm\n"
    "Title=Harbour Notes\nLanguage=0x409 English (United States)\n\n[FILES]\n" + "\n".join(files) + "\n")
PY
(cd src && chmcmd harbour.hhp >/dev/null)
ls -l harbour.chm
# A short Russian book in windows-1251 whose pages say so: too little text
# for the statistics to tell its encoding on their own.
python3 - <<'PY'
page = ('<html><head><meta http-equiv="Content-Type" content="text/html; charset=windows-1251">'
        '<title>Привет</title></head><body><p>Привет, мир! Как дела?</p></body></html>\n')
open("src-cp1251/index.htm", "wb").write(page.encode("cp1251"))
open("src-cp1251/privet.hhp", "w").write(
    "[OPTIONS]\nCompiled file=../privet.chm\nDefault topic=index.htm\nTitle=Privet\n"
    "Language=0x419 Russian\n\n[FILES]\nindex.htm\n")
PY
(cd src-cp1251 && chmcmd privet.hhp >/dev/null)
ls -l privet.chm
# The words a reader sees, in reading order (the home page, then the
# contents pages), for the plug-in's test: Python's own HTML parser, text
# outside HEAD.
python3 - <<'PY'
from html.parser import HTMLParser
class Text(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.head = False
        self.out = []
    def handle_starttag(self, tag, attrs):
        self.head = self.head or tag == "head"
    def handle_endtag(self, tag):
        if tag == "head":
            self.head = False
    def handle_data(self, data):
        if not self.head:
            self.out.append(data)
pages = ["src/index.htm"] + ["src/chapters/chapter%d.htm" % c for c in range(1, 7)]
with open("harbour.txt", "w") as out:
    for page in pages:
        parser = Text()
        parser.feed(open(page).read())
        out.write(" ".join(" ".join(parser.out).split()) + "\n")
PY
