#!/bin/sh
# Makes the picture fixtures: Palm bitmaps written by netpbm's pnmtopalm at
# every depth and compression it offers, the pixels palmtopnm reads back
# from each (the expected decoding), and base64 texts with the bytes that
# base64 -d gives for them. The source pictures are drawn here by awk, so
# the whole set is reproducible. Needs netpbm and coreutils; the outputs are
# committed, so the tests need neither.
#
# Usage: sh generate.sh   (from any folder; writes beside this script and
# refreshes the fuzz seeds of fuzz/palm_bitmap)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
seeds="$here/../../../fuzz/palm_bitmap/seeds"
cd "$here"
palette="$(netpbm-config --datadir 2>/dev/null || echo /usr/share/netpbm)/palmcolor8.map"

rm -f ./*.palm ./*.pnm ./*.pgm ./*.ppm ./*.pbm ./*.b64 ./*.bin ./*.png ./*.expected ./*.zip ./*.gz

# A plain PNM picture: kind (1 bitmap, 2 grey, 3 colour), width, height,
# maxval. Stripes of runs on the left (for RLE and PackBits runs), rows that
# repeat in pairs (for scan-line compression) and noise on the right (for
# literal runs).
draw() {
    awk -v kind="$1" -v w="$2" -v h="$3" -v maxval="$4" 'BEGIN {
        seed = 12345
        printf "P%d\n%d %d\n", kind, w, h
        if (kind != 1) printf "%d\n", maxval
        for (y = 0; y < h; y++) {
            line = ""
            for (x = 0; x < w; x++) {
                for (c = 0; c < (kind == 3 ? 3 : 1); c++) {
                    if (x < w / 2) {
                        v = (int(x / 4) + int(y / 2) + c) % (maxval + 1)
                    } else {
                        seed = (seed * 1103515245 + 12345) % 2147483648
                        v = int(seed / 65536) % (maxval + 1)
                    }
                    line = line " " v
                }
            }
            print line
        }
    }'
}

draw 1 10 3 1 > bw10.pbm
draw 1 37 13 1 > bw.pbm
draw 2 13 7 3 > gray2.pgm
draw 2 15 9 15 > gray4.pgm
draw 3 23 11 255 > color.ppm
pnmremap -quiet -mapfile="$palette" color.ppm > color8.ppm

palm() { # name source pnmtopalm-options...
    name="$1"
    source="$2"
    shift 2
    pnmtopalm -quiet "$@" "$source" > "$name.palm"
    palmtopnm -quiet "$name.palm" > "$name.expected.pnm"
}

palm depth1-width10 bw10.pbm -depth=1
palm depth1 bw.pbm -depth=1
palm depth2 gray2.pgm -depth=2
palm depth4 gray4.pgm -depth=4
palm depth8 color8.ppm -depth=8
palm depth8-colormap color8.ppm -depth=8 -colormap
palm depth8-transparent color8.ppm -depth=8 -transparent=#ffffff
palm depth8-offset color8.ppm -depth=8 -offset
palm depth1-dummy bw.pbm -depth=1 -offset -withdummy
palm depth16 color.ppm -depth=16
palm depth16-density color.ppm -depth=16 -density=144
palm depth8-density color8.ppm -depth=8 -density=144
for compression in scanline rle packbits; do
    palm depth1-$compression bw.pbm -depth=1 -${compression}_compression
    palm depth2-$compression gray2.pgm -depth=2 -${compression}_compression
    palm depth4-$compression gray4.pgm -depth=4 -${compression}_compression
    palm depth8-$compression color8.ppm -depth=8 -${compression}_compression
    palm depth8-$compression-density color8.ppm -depth=8 -${compression}_compression -density=144
done

# Base64: byte strings whose lengths leave 0, 1 and 2 bytes in the last
# group, wrapped at 76 columns and unwrapped, and a PNG picture.
LC_ALL=C awk 'BEGIN { for (i = 0; i < 302; i++) printf "%c", (i * 37 + 11) % 256 }' > blob.bin
for length in 300 301 302; do
    head -c "$length" blob.bin > "blob$length.bin"
    base64 "blob$length.bin" > "blob$length.b64"
    base64 -w 0 "blob$length.bin" > "blob$length-unwrapped.b64"
done
rm -f blob.bin
for text in ./*.b64; do
    base64 -d "$text" > "$text.expected"
done
rm -f ./blob*.bin
pnmtopng -quiet color.ppm > color.png
base64 color.png > color.png.b64
base64 -d color.png.b64 > color.png.b64.expected
rm -f color.png
# A picture larger than any the engine makes (20 Mpixels), in a few KB.
pbmmake -white 5000 4000 | pnmtopng -quiet > huge-5000x4000.png

# Pictures inside a zip archive and a gzip file, for images named by an
# engine path. Fixed times keep the archives the same from run to run.
work=$(mktemp -d)
mkdir -p "$work/images"
cp depth8-rle.palm "$work/images/c.palm"
touch -d "2000-01-01 00:00:00 UTC" "$work/images/c.palm" "$work/images"
(cd "$work" && zip -q -X -r book.zip images)
mv "$work/book.zip" book.zip
rm -rf "$work"
gzip -n -9 -c depth16.palm > depth16.palm.gz

mkdir -p "$seeds"
rm -f "$seeds"/*.palm
cp ./*.palm "$seeds/"
