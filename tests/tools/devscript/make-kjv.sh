#!/bin/sh
# Makes the large book of the recount run (variants/kjv): the King James
# text of Debian's bible-kjv, Genesis to Revelation, one verse a line (4.3
# MB), compressed; the run lays it on the card as a.txt. The output is
# committed; CI needs no tool.
#   sh tests/tools/devscript/make-kjv.sh   (needs bible-kjv)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bible -l0 "Gen1:1-Rev22:21" | gzip -9n >"$here/variants/kjv/kjv.txt.gz"
