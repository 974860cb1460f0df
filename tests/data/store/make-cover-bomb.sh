#!/bin/sh
# Makes cover-bomb.vqk with Debian's lzop (the output is committed; CI needs
# no lzop): a store package of 5 MB whose cover, vq_book/quillocover.bmp,
# unpacks to 1 GiB of zero bytes, after a small home page. Opening it once
# filled the flash with the cover and began to copy it to the card.
# Run from this folder: sh make-cover-bomb.sh
set -eu
here=$(pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/vq_book"
cd "$work"
printf '{"001typelist":"text","001#x#":"20","001#y#":"20","001#w#":"560","001#h#":"50","001content":"Cover"}\n' \
    > vq_book/home.json
# Sparse: the gigabyte takes no room on the disk that makes the package.
truncate -s 1G vq_book/quillocover.bmp
touch -d '2020-01-02 03:04:05 UTC' vq_book/*
for member in home.json quillocover.bmp; do
    lzop -P -c "vq_book/$member"
done > "$here/cover-bomb.vqk"
