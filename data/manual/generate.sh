#!/bin/sh
# Builds ManualWriter with the toolkit and writes usermanual.pdf beside it
# (committed; the build only stages it as /qte/usermanual.pdf).
#
#   sh data/manual/generate.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -std=c++17 -fPIC -O1 "$here/ManualWriter.cpp" -o "$work/manualwriter" $(pkg-config --cflags --libs Qt5Gui)
QT_QPA_PLATFORM=offscreen "$work/manualwriter" "$here/usermanual.pdf"
echo "wrote $here/usermanual.pdf"
