#!/bin/sh
# Makes topics.chm with fp-utils' chmcmd: a book of three topics (a heading
# and some two pages of text each) and a contents file that lists them, the
# CHM a reader pages through topic by topic. The scripted run of the device
# reads the same book from its card (tests/tools/devscript/variants/chm),
# as a.chm: the first book of its shelf.
set -eu
cd "$(dirname "$0")"
rm -rf src-topics && mkdir -p src-topics
python3 - <<'PY'
import random
random.seed(55)
words = {1: "river stone bridge mill wheel water reed heron".split(),
         2: "orchard apple ladder basket frost blossom branch bee".split(),
         3: "mountain pass snow goat shepherd cloud cairn path".split()}
names = {1: "One", 2: "Two", 3: "Three"}
def paragraph(c, n):
    return " ".join(random.choice(words[c]) for _ in range(n)).capitalize() + "."
for c in (1, 2, 3):
    body = "".join("<p>%s</p>\n" % paragraph(c, 30 + (i * 7) % 25) for i in range(5))
    page = ("<html><head><title>Chapter %s</title></head><body>\n<h1>Chapter %s</h1>\n%s"
            "</body></html>\n") % (names[c], names[c], body)
    open("src-topics/chapter%d.htm" % c, "w").write(page)
toc = ["<html><body><ul>"]
for c in (1, 2, 3):
    toc.append('<li><object type="text/sitemap"><param name="Name" value="Chapter %s">'
               '<param name="Local" value="chapter%d.htm"></object>' % (names[c], c))
toc.append("</ul></body></html>")
open("src-topics/toc.hhc", "w").write("\n".join(toc) + "\n")
open("src-topics/topics.hhp", "w").write(
    "[OPTIONS]\nCompiled file=../topics.chm\nContents file=toc.hhc\nDefault topic=chapter1.htm\n"
    "Title=Three Topics\nLanguage=0x409 English (United States)\n\n[FILES]\n"
    "chapter1.htm\nchapter2.htm\nchapter3.htm\n")
PY
(cd src-topics && chmcmd topics.hhp >/dev/null)
card=../../../tools/devscript/variants/chm/card/Books
mkdir -p "$card"
cp topics.chm "$card/a.chm"
ls -l topics.chm
