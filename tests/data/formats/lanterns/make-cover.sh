#!/bin/sh
# Makes cover.jpg, the Mobipocket book's cover: the XML family's cover.png
# as a JPEG, since the old Mobipocket format's pictures are JPEG, GIF or
# BMP. Needs netpbm (pngtopnm) and libjpeg-turbo-progs (cjpeg); the result
# is committed, and generate.py embeds it as it is.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
pngtopnm "$here/../xmlfamily/cover.png" | cjpeg -quality 90 -optimize >"$here/cover.jpg"
