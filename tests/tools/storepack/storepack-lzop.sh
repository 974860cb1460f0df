#!/bin/sh
# storepack's members pass Debian's lzop -t and decode to the input with
# lzop -dc; storepack -dc decodes lzop's own members. STOREPACK names the tool.
set -eu
command -v lzop >/dev/null || { echo "lzop missing (scripts/setup installs it)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work/in.bin" <<'PY'
import sys
x, out = 7, bytearray()
for i in range(600000):
    x = (x * 1103515245 + 12345) & 0xFFFFFFFF
    out.append(((x >> 16) & 0x0F) if i % 3 else (i & 0xFF))
open(sys.argv[1], "wb").write(bytes(out))
PY
for options in "-1" "-5" "-9" "--filter=3" "--crc32 -7" "--filter=16 -1"; do
    # shellcheck disable=SC2086
    "$STOREPACK" $options -c "$work/in.bin" vq_book/in.bin > "$work/out.vqk"
    lzop -t "$work/out.vqk"
    lzop -dc "$work/out.vqk" | cmp - "$work/in.bin"
    "$STOREPACK" -dc "$work/out.vqk" | cmp - "$work/in.bin"
done
lzop -9 --crc32 -c "$work/in.bin" > "$work/lzop.lzo"
"$STOREPACK" -dc "$work/lzop.lzo" | cmp - "$work/in.bin"
# A named pipe cannot seek: it is read on from where it stands.
mkfifo "$work/pipe"
cat "$work/lzop.lzo" "$work/out.vqk" > "$work/pipe" &
# Two members decoded without their names: lzop's warning, status 2.
status=0
"$STOREPACK" -dc "$work/pipe" > "$work/piped" 2> "$work/err" || status=$?
wait
test "$status" = 2
grep -q "warning: this is a multipart archive (try option '-N')" "$work/err"
cat "$work/in.bin" "$work/in.bin" | cmp - "$work/piped"
# A damaged package fails with status 1 and the reader's message.
head -c 5000 "$work/lzop.lzo" > "$work/cut.lzo"
if "$STOREPACK" -t "$work/cut.lzo" 2> "$work/err"; then exit 1; fi
grep -q "unexpected end of file" "$work/err"
echo "storepack: all cases agree with lzop"
