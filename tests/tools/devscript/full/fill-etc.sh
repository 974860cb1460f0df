#!/bin/sh
# fill-etc.sh ROOT: puts the device's data/etc on a tmpfs of 256 KB of its
# own (its files copied over, modes kept) and fills that medium to the last
# byte; ROOT/tmp/etc.before keeps a copy of the files as they were. Runs in
# the mount namespace devscript was started in (full/run.sh).
set -eu
etc="$1/data/etc"
rm -rf "$1/tmp/etc.before"
cp -a "$etc" "$1/tmp/etc.before"
mount -t tmpfs -o size=256k tmpfs "$etc"
cp -a "$1/tmp/etc.before/." "$etc/"
# dd stops at the first refused write; the last, smaller blocks take what
# a bigger one could not.
for size in 4096 512 1; do
    dd if=/dev/zero of="$etc/.filler" bs=$size oflag=append conv=notrunc 2>/dev/null || true
done
if dd if=/dev/zero of="$etc/.probe" bs=1 count=1 2>/dev/null && [ -s "$etc/.probe" ]; then
    echo "fill-etc: the medium still takes bytes" >&2
    exit 1
fi
rm -f "$etc/.probe"
