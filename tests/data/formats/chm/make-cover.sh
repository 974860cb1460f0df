#!/bin/sh
# Makes cover.chm with fp-utils' chmcmd and ImageMagick's convert: a book
# whose contents file opens with its cover picture, a mid-grey GIF of
# 900 x 300, wider than the reader's page, then one topic of text. The
# layout test pages it and looks for the picture past the right margin.
set -eu
cd "$(dirname "$0")"
rm -rf src-cover && mkdir -p src-cover/pics
convert -size 900x300 xc:'gray(50%)' src-cover/pics/cover.gif
python3 - <<'PY'
body = "".join("<p>The keeper climbs the stair of the light and winds the lamp %d.</p>\n" % i
               for i in range(1, 9))
open("src-cover/topic.htm", "w").write(
    "<html><head><title>Lamp</title></head><body>\n<h1>Lamp</h1>\n%s</body></html>\n" % body)
open("src-cover/toc.hhc", "w").write(
    '<html><body><ul>\n'
    '<li><object type="text/sitemap"><param name="Name" value="Cover">'
    '<param name="Local" value="pics/cover.gif"></object>\n'
    '<li><object type="text/sitemap"><param name="Name" value="Lamp">'
    '<param name="Local" value="topic.htm"></object>\n'
    '</ul></body></html>\n')
open("src-cover/cover.hhp", "w").write(
    "[OPTIONS]\nCompiled file=../cover.chm\nContents file=toc.hhc\nDefault topic=topic.htm\n"
    "Title=Lamp\nLanguage=0x409 English (United States)\n\n[FILES]\n"
    "topic.htm\npics/cover.gif\n")
PY
(cd src-cover && chmcmd cover.hhp >/dev/null)
ls -l cover.chm
