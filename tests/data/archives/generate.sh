#!/bin/sh
# Makes the archive fixtures of the engine's archive and decoding tests and
# of the kxtool tests. The outputs are committed, so the tests need none of
# these tools: run this again only to change the fixtures.
#
# Needs zip, tar, gzip, bzip2, pigz, pbzip2 and Debian's python3.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
export TZ=UTC LC_ALL=C

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

stamp() { touch -h -d '2020-02-02 12:00:00' "$@"; }

# Deterministic text: numbered lines with a changing tail, so that deflate
# and bzip2 have something to do.
lines() { # count seed
    awk -v n="$1" -v s="$2" 'BEGIN { x = s; for (i = 1; i <= n; i++) {
        x = (x * 1103515245 + 12345) % 2147483648;
        printf "%06d %s line %d of the fixture, value %d\n", i, s, i, x } }'
}

# ---- source files ----------------------------------------------------------
mkdir -p src/dir src/sub
lines 40 alpha > src/a.txt
lines 900 beta > src/big.txt
lines 5 gamma > src/dir/b.txt
: > src/empty.txt
lines 12 delta > src/stored.txt
lines 3 epsilon > src/tail.txt
printf 'caf\303\251 au lait\n' > src/caf$(printf '\303\251').txt
lines 7 zeta > src/sub/deep.txt
lines 30 eta > src/notes.txt
stamp -R src 2>/dev/null || find src -exec touch -h -d '2020-02-02 12:00:00' {} +

cd src

# ---- zip ---------------------------------------------------------------------
# Deflated, a directory entry, an empty (stored) member followed by more
# members, stored members appended with -0, a name outside ASCII.
zip -q -X "$work/mixed.zip" a.txt dir/ dir/b.txt empty.txt big.txt
zip -q -X -0 "$work/mixed.zip" stored.txt tail.txt "caf$(printf '\303\251').txt"

# Sizes and CRC after the data (flag bit 3), deflated and stored.
zip -q -fd "$work/descriptors.zip" a.txt big.txt empty.txt
zip -q -fd -0 "$work/descriptors.zip" stored.txt
# Written to a pipe: zip cannot go back to fill in the sizes.
zip -q - a.txt big.txt tail.txt | cat > "$work/streamed.zip"

# Method 12 (bzip2): listed, but not opened by the engine.
zip -q -X -Z bzip2 "$work/method12.zip" a.txt
zip -q -X "$work/method12.zip" tail.txt

cd "$work"

# Written by Python to a pipe: sizes 0 in the local headers for stored and
# deflated members alike, data descriptors after the data, and one name
# twice (the later entry is the one that counts).
"$python" - "$work/unseekable.zip" <<'PY'
import sys, zipfile, warnings
warnings.simplefilter("ignore")
class Pipe:
    def __init__(self, f): self.f = f
    def write(self, b): return self.f.write(b)
    def flush(self): self.f.flush()
    def tell(self): raise OSError("unseekable")
    def seek(self, *a): raise OSError("unseekable")
    def seekable(self): return False
with open(sys.argv[1], "wb") as raw:
    with zipfile.ZipFile(Pipe(raw), "w") as z:
        def add(name, data, method):
            info = zipfile.ZipInfo(name, (2020, 2, 2, 12, 0, 0))
            info.compress_type = method
            with z.open(info, "w") as w:
                w.write(data)
        add("stored.txt", b"stored without sizes\n" * 20, zipfile.ZIP_STORED)
        add("deflated.txt", b"deflated without sizes\n" * 50, zipfile.ZIP_DEFLATED)
        add("empty.txt", b"", zipfile.ZIP_STORED)
        add("twice.txt", b"the first twice.txt\n", zipfile.ZIP_STORED)
        add("twice.txt", b"the second twice.txt, which wins\n", zipfile.ZIP_DEFLATED)
PY

# A stub before the first local header (a self-extractor): nothing listed.
{ printf '#!/bin/sh\necho this is no archive\nexit 0\n'; cat mixed.zip; } > stub.zip

# ---- tar -----------------------------------------------------------------------
tarflags="--owner=0 --group=0 --numeric-owner --mtime=2020-02-02T12:00:00 --sort=name"
mkdir -p t && cd t
lines 4 short > short.txt
long150=$(printf 'n%.0s' $(seq 1 146)).txt
lines 2 long > "$long150"
# 511 characters in folders of at most 100: the long-name record holds
# exactly 512 bytes with its zero byte.
d=$(printf 'd%.0s' $(seq 1 99))
long511="$d/$d/$d/$d/$(printf 'f%.0s' $(seq 1 107))"
mkdir -p "$d/$d/$d/$d"
lines 3 deep > "$long511"
: > empty.txt
ln -s short.txt link.txt
lines 2 first > dup.txt
lines 2 ustar > "$d/ustar-name.txt"
find . -exec touch -h -d '2020-02-02 12:00:00' {} +
tar $tarflags --format=gnu -cf "$work/gnu.tar" short.txt "$long150" "$long511" empty.txt link.txt \
    "$d/$d" dup.txt
lines 3 second > dup.txt
touch -d '2020-02-02 12:00:00' dup.txt
tar --owner=0 --group=0 --numeric-owner --mtime=2020-02-02T12:00:00 --format=gnu -rf "$work/gnu.tar" dup.txt

# POSIX ustar splits a long path into prefix and name fields.
tar $tarflags --format=ustar -cf "$work/ustar.tar" short.txt "$d/ustar-name.txt"

# POSIX pax: a 200-byte name goes into an extended header before the entry.
pax200="$(printf 'p%.0s' $(seq 1 99))/$(printf 'q%.0s' $(seq 1 96)).txt"
mkdir -p "$(dirname "$pax200")"
lines 3 pax > "$pax200"
touch -d '2020-02-02 12:00:00' "$pax200"
tar $tarflags --format=posix --pax-option=delete=atime,delete=ctime \
    -cf "$work/pax.tar" short.txt "$pax200"
cd "$work"

# Compressed tar files; a zip inside a tar.gz inside a zip.
mkdir -p pack && cd pack
cp "$work/src/a.txt" plain.txt
(cd "$work/src" && zip -q -X "$work/pack/inner.zip" sub/deep.txt notes.txt)
gzip -n -c "$work/src/notes.txt" > notes.txt.gz
find . -exec touch -h -d '2020-02-02 12:00:00' {} +
tar $tarflags --format=gnu -cf "$work/pack.tar" plain.txt inner.zip notes.txt.gz
cd "$work"
gzip -n -9 -c pack.tar > pack.tar.gz
cp pack.tar.gz pack.tgz
bzip2 -9 -c pack.tar > pack.tar.bz2
cp "$work/pack.tar.gz" pack/pack.tar.gz
bzip2 -c src/notes.txt > pack/notes.txt.bz2
cp mixed.zip pack/mixed.zip
find pack -exec touch -h -d '2020-02-02 12:00:00' {} +
(cd pack && zip -q -X "$work/nested.zip" pack.tar.gz mixed.zip notes.txt.bz2)

# A size field padded with blanks in front ("        123 " instead of
# "00000000123"), its checksum made anew.
"$python" - "$work/gnu.tar" "$work/spaces.tar" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
h = data[0:512]
size = int(h[124:136].rstrip(b"\0 ").decode(), 8)
h[124:136] = ("%11o" % size).encode() + b" "
h[148:156] = b" " * 8
h[148:156] = ("%06o" % sum(h)).encode() + b"\0 "
data[0:512] = h
open(sys.argv[2], "wb").write(data)
PY

# Without the two zero blocks at the end: every entry is still listed.
size=$(stat -c %s pack.tar)
"$python" - pack.tar nozero.tar <<'PY'
import sys
data = open(sys.argv[1], "rb").read().rstrip(b"\0")
data += b"\0" * ((-len(data)) % 512)
open(sys.argv[2], "wb").write(data)
PY

# ---- gzip and bzip2 ---------------------------------------------------------
gzip -9 -c src/notes.txt > notes.txt.gz
gzip -n -c src/a.txt > part1.gz
gzip -n -c src/tail.txt > part2.gz
cat part1.gz part2.gz > multi.txt.gz
# pigz: one member of independent blocks; big enough for several blocks.
lines 4000 pigz > pigz-src.txt
pigz -n -b 32 -c pigz-src.txt > pigz.txt.gz
bzip2 -c src/notes.txt > notes.txt.bz2
bzip2 -c src/a.txt > part1.bz2
bzip2 -c src/tail.txt > part2.bz2
cat part1.bz2 part2.bz2 > multi.txt.bz2
# pbzip2 makes one stream for each block of 100 kB: three streams here.
lines 5000 pbzip > pbzip-src.txt
pbzip2 -b1 -p2 -c pbzip-src.txt > pbzip2.txt.bz2

# Every optional header field of gzip: extra, name, comment, header CRC.
"$python" - src/notes.txt flags.txt.gz <<'PY'
import sys, zlib, struct
data = open(sys.argv[1], "rb").read()
c = zlib.compressobj(9, zlib.DEFLATED, -15)
body = c.compress(data) + c.flush()
header = b"\x1f\x8b\x08" + bytes([2 | 4 | 8 | 16]) + struct.pack("<I", 0) + b"\x00\x03"
header += struct.pack("<H", 6) + b"XY\x02\x00ab"
header += b"notes.txt\x00" + b"a comment\x00"
header += struct.pack("<H", zlib.crc32(header) & 0xFFFF)
trailer = struct.pack("<II", zlib.crc32(data), len(data) & 0xFFFFFFFF)
open(sys.argv[2], "wb").write(header + body + trailer)
PY

# ---- damaged copies -----------------------------------------------------------
"$python" - <<'PY'
import struct, zlib

def entries(data):
    """(name, header offset, data offset, compressed size) of each local header."""
    out, i = [], 0
    while data[i:i + 4] == b"PK\x03\x04":
        flags, method = struct.unpack_from("<HH", data, i + 6)
        csize = struct.unpack_from("<I", data, i + 18)[0]
        nlen, elen = struct.unpack_from("<HH", data, i + 26)
        name = data[i + 30:i + 30 + nlen].decode("utf-8", "replace")
        start = i + 30 + nlen + elen
        out.append((name, i, start, csize))
        i = start + csize
    return out

def save(name, data):
    open(name, "wb").write(data)

mixed = open("mixed.zip", "rb").read()
e = {name: (hdr, start, size) for name, hdr, start, size in entries(mixed)}
# Cut in the middle of the deflated big.txt, and inside the stored data of
# stored.txt.
hdr, start, size = e["big.txt"]
save("cut-deflated.zip", mixed[:start + size // 2])
hdr, start, size = e["stored.txt"]
save("cut-stored.zip", mixed[:start + size // 2])
# One byte of stored data changed: its CRC-32 no longer matches.
b = bytearray(mixed)
b[start + 3] ^= 0x20
save("bad-crc.zip", bytes(b))
# Deflated data of a.txt garbled: it does not decode, or not to its CRC.
hdr, start, size = e["a.txt"]
b = bytearray(mixed)
for k in range(10, 30):
    b[start + k] ^= 0x5A
save("bad-deflate.zip", bytes(b))
# A local header cut short.
hdr, start, size = e["tail.txt"]
save("cut-header.zip", mixed[:hdr + 20])
# A name length that runs past the end of the archive.
b = bytearray(mixed[:hdr + 40])
struct.pack_into("<H", b, hdr + 26, 60000)
save("long-name.zip", bytes(b))
# A stored size far beyond the archive.
b = bytearray(mixed)
struct.pack_into("<II", b, hdr + 18, 0x7FFFFFF0, 0x7FFFFFF0)
save("huge-size.zip", bytes(b))

gz = open("notes.txt.gz", "rb").read()
save("cut.txt.gz", gz[:len(gz) * 2 // 3])
save("cut-trailer.txt.gz", gz[:-3])
b = bytearray(gz); b[-8] ^= 0xFF; save("bad-crc.txt.gz", bytes(b))
b = bytearray(gz); b[-1] ^= 0x01; save("bad-size.txt.gz", bytes(b))
b = bytearray(gz)
for k in range(40, 60):
    b[k] ^= 0x33
save("bad-data.txt.gz", bytes(b))
multi = open("multi.txt.gz", "rb").read()
save("cut-second-member.txt.gz", multi[:-10])

bz = open("notes.txt.bz2", "rb").read()
save("cut.txt.bz2", bz[:len(bz) * 2 // 3])
b = bytearray(bz)
for k in range(60, 70):
    b[k] ^= 0x33
save("bad.txt.bz2", bytes(b))
pb = open("pbzip2.txt.bz2", "rb").read()
save("cut-stream.txt.bz2", pb[:len(pb) - 100])

tar = open("pack.tar", "rb").read()
# inner.zip's data starts after two headers and plain.txt's data.
save("cut.tar", tar[:512 + 512 * ((len(open("pack/plain.txt", "rb").read()) + 511) // 512) + 512 + 300])
b = bytearray(tar); b[512 * 0 + 10] ^= 0x01; save("bad-checksum.tar", bytes(b))
tgz = open("pack.tar.gz", "rb").read()
save("cut.tar.gz", tgz[:len(tgz) // 2])
PY

# Zip64 local headers: Info-ZIP's forced Zip64 puts 0xFFFFFFFF in the
# header's sizes and the true ones in the extra field (after its other
# fields); Python, writing to a pipe, leaves the header's sizes 0 and puts
# data descriptors of 24 bytes after the data.
(cd src && zip -q -X -fz "$work/zip64.zip" a.txt big.txt && zip -q -X -fz -0 "$work/zip64.zip" stored.txt)
"$python" - "$work/zip64-streamed.zip" <<'PY'
import sys, zipfile
class Pipe:
    def __init__(self, f): self.f = f
    def write(self, b): return self.f.write(b)
    def flush(self): self.f.flush()
    def tell(self): raise OSError("unseekable")
    def seek(self, *a): raise OSError("unseekable")
    def seekable(self): return False
with open(sys.argv[1], "wb") as raw:
    with zipfile.ZipFile(Pipe(raw), "w") as z:
        for name, method in (("a.txt", zipfile.ZIP_DEFLATED), ("stored.txt", zipfile.ZIP_STORED),
                             ("big.txt", zipfile.ZIP_DEFLATED)):
            info = zipfile.ZipInfo(name, (2020, 2, 2, 12, 0, 0))
            info.compress_type = method
            with z.open(info, "w", force_zip64=True) as w:
                w.write(open("src/" + name, "rb").read())
PY

# ---- install --------------------------------------------------------------------
for f in mixed.zip descriptors.zip streamed.zip method12.zip unseekable.zip stub.zip \
    nested.zip gnu.tar ustar.tar pax.tar spaces.tar nozero.tar pack.tar pack.tar.gz pack.tgz \
    pack.tar.bz2 notes.txt.gz flags.txt.gz multi.txt.gz pigz.txt.gz notes.txt.bz2 \
    multi.txt.bz2 pbzip2.txt.bz2 \
    cut-deflated.zip cut-stored.zip bad-crc.zip bad-deflate.zip cut-header.zip \
    long-name.zip huge-size.zip cut.txt.gz cut-trailer.txt.gz bad-crc.txt.gz \
    bad-size.txt.gz bad-data.txt.gz cut-second-member.txt.gz cut.txt.bz2 bad.txt.bz2 \
    cut-stream.txt.bz2 cut.tar bad-checksum.tar cut.tar.gz zip64.zip zip64-streamed.zip; do
    cp "$f" "$here/$f"
done
ls -l "$here" | awk 'NR > 1 { s += $5 } END { print "fixtures:", NR - 1, "files,", s, "bytes" }'
