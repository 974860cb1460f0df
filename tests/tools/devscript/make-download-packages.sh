#!/bin/sh
# Makes the card of the downloaded-package runs: fixture-download/card/
# QuilloDownload/ holds the sample store's package under the name its
# download page gives it ("Quillo Daily.vqk", as the store's download
# writes it), and "Broken Daily.vqk", the same package cut off in its
# first member, as an interrupted copy leaves one. The output is committed.
#   sh tests/tools/devscript/make-download-packages.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
package="$here/../../../data/samples/store/quillo/files/daily.vqk"
out="$here/fixture-download/card/QuilloDownload"
mkdir -p "$out"
cp "$package" "$out/Quillo Daily.vqk"
size=$(wc -c < "$package")
head -c $((size / 2)) "$package" > "$out/Broken Daily.vqk"
