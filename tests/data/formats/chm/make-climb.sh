#!/bin/sh
# Makes climb.chm with fp-utils' chmcmd: a book whose pages are reached
# only through links that climb more folders than the linking page stands
# in, as help authors write them for pages at the top of the book: the home
# page (at the top) links to ../lost.htm, and the contents' one chapter
# (chapters/part.htm) to ../../deep/end.htm. A reader takes both to the
# book's top folder (/lost.htm, /deep/end.htm) and reads them.
# climb.txt is the words of each page, one page a line.
set -eu
cd "$(dirname "$0")"
rm -rf src-climb && mkdir -p src-climb/chapters src-climb/deep
python3 - <<'PY'
pages = {
    "index.htm": ("Climbing Links", "The keeper kept a ledger of every ship that passed the point.",
                  "../lost.htm"),
    "chapters/part.htm": ("The Gull", "A gull sat on the beacon through the long grey morning.",
                          "../../deep/end.htm"),
    "lost.htm": ("The Lost Page", "Nobody had read this page until the links were followed.", None),
    "deep/end.htm": ("The End", "The tide came in over the shingle and the lantern went out.",
                     None),
}
for name, (title, text, link) in pages.items():
    more = '<p><a href="%s">Further</a></p>\n' % link if link else ""
    open("src-climb/" + name, "w").write(
        "<html><head><title>%s</title></head><body>\n<h1>%s</h1>\n<p>%s</p>\n%s</body></html>\n"
        % (title, title, text, more))
open("src-climb/toc.hhc", "w").write(
    "<html><body><ul>\n"
    '<li><object type="text/sitemap"><param name="Name" value="Climbing Links">'
    '<param name="Local" value="index.htm"></object>\n'
    '<li><object type="text/sitemap"><param name="Name" value="The Gull">'
    '<param name="Local" value="chapters/part.htm"></object>\n'
    "</ul></body></html>\n")
open("src-climb/climb.hhp", "w").write(
    "[OPTIONS]\nCompiled file=../climb.chm\nContents file=toc.hhc\nDefault topic=index.htm\n"
    "Title=Climbing Links\nLanguage=0x409 English (United States)\n\n[FILES]\n"
    + "".join(name + "\n" for name in pages))
with open("climb.txt", "w") as out:
    for name, (title, text, link) in pages.items():
        out.write("%s\n%s\n" % (title, text))
PY
(cd src-climb && chmcmd climb.hhp >/dev/null)
ls -l climb.chm
