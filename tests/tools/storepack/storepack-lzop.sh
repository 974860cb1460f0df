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

# The listings, the files written and the messages agree with lzop's, the
# program's name aside: each case runs both tools in folders of their own.
export TZ=UTC
mkdir "$work/src" "$work/src/sub"
head -c 3000 "$work/in.bin" > "$work/src/a.txt"
printf 'tool\n' > "$work/src/sub/run"
chmod 755 "$work/src/sub/run"
: > "$work/src/empty"
touch -d '2020-03-05 07:08:09' "$work/src/a.txt"
(
    cd "$work/src"
    lzop -c a.txt sub/run empty > ../multi.lzo
    lzop -9 --filter=3 -c a.txt > ../filtered.lzo
    lzop -1 -c sub/run > ../fast.lzo
    cp ../filtered.lzo ../odd.bin
)
"$STOREPACK" -c "$work/src/a.txt" vq_book/home.json > "$work/paths.lzo"
agree() {
    # $1: case name; the rest: arguments, with @ for the output folder.
    name=$1
    shift
    for tool in lzop storepack; do
        rm -rf "$work/$tool"
        mkdir "$work/$tool"
        args=$(printf '%s\n' "$@" | sed "s#@#$work/$tool#g")
        program=lzop
        [ "$tool" = storepack ] && program=$STOREPACK
        status=0
        # shellcheck disable=SC2086
        # IN_FOLDER: run inside the output folder (what -x writes there).
        cwd=$work
        [ -n "${IN_FOLDER:-}" ] && cwd=$work/$tool
        (cd "$cwd" && IFS='
' && $program $args) < "${STDIN_FILE:-/dev/null}" > "$work/$tool.out" 2> "$work/$tool.err" ||
            status=$?
        echo "$status" >> "$work/$tool.out"
        sed -i "s#^$STOREPACK:#lzop:#; s#$work/storepack#$work/lzop#g" "$work/$tool.err"
        # Mode, size, time (not for files made now: NOW_TIME) and bytes.
        format='%A %s %Y %n'
        [ -n "${NOW_TIME:-}" ] && format='%A %s %n'
        (cd "$work/$tool" && find . -type f -exec stat -c "$format" {} \; -exec md5sum {} \; |
            sort) > "$work/$tool.files"
    done
    for part in out err files; do
        if ! cmp -s "$work/lzop.$part" "$work/storepack.$part"; then
            echo "storepack $name: $part differs from lzop's"
            diff "$work/lzop.$part" "$work/storepack.$part" || true
            exit 1
        fi
    done
}
# A member stored without a time (storepack's named members) takes the
# package's modification time, never its access time: the package is
# dated years back, so that a read of it cannot bring the two together.
cp "$work/paths.lzo" "$work/timeless.lzo"
touch -m -d '2019-06-07 08:09:10' "$work/timeless.lzo"
touch -a -d '2022-01-02 03:04:05' "$work/timeless.lzo"
# A package that fails its test: a checksum error in its data.
cp "$work/filtered.lzo" "$work/damaged.lzo"
size=$(stat -c %s "$work/damaged.lzo")
printf 'XX' | dd of="$work/damaged.lzo" bs=1 seek=$((size / 2)) conv=notrunc 2>/dev/null
head -c 60 "$work/multi.lzo" > "$work/short.lzo"
agree list -l multi.lzo filtered.lzo fast.lzo odd.bin
agree list-verbose -lv multi.lzo filtered.lzo
agree list-quiet -lq multi.lzo
agree ls --ls multi.lzo paths.lzo
agree ls-letters --ls=FGQ multi.lzo
agree info --info multi.lzo filtered.lzo
agree test -tv multi.lzo fast.lzo
agree decompress-folder -dv -p@ multi.lzo filtered.lzo
agree extract -x -p@ multi.lzo paths.lzo
agree extract-again -x -p@ multi.lzo multi.lzo
agree name -dN -p@ paths.lzo
IN_FOLDER=1 agree extract-here -xv ../paths.lzo ../multi.lzo
IN_FOLDER=1 agree extract-unnamed -x -n ../fast.lzo
agree output-name -d -o @/one fast.lzo
agree timeless-name -dN -p@ timeless.lzo
agree timeless-output -d -o @/out timeless.lzo
# -n on a package of several files: every member still gets its own name.
agree several-unnamed -d -n -p@ multi.lzo
# The test's line, its error and its verdict, in lzop's order.
agree test-damaged -t damaged.lzo
agree test-damaged-verbose -tv fast.lzo damaged.lzo multi.lzo
agree test-short -t short.lzo
agree test-shorter -t multi.lzo short.lzo fast.lzo
# A missing folder or a file as -p: the folder and the system's error.
agree missing-folder -d -p@/none multi.lzo
agree missing-folders -d -p@/none/deeper multi.lzo
agree folder-is-file -d -p@/../multi.lzo fast.lzo
agree unknown-suffix -d -p@ odd.bin
agree forced-suffix -dff -p@ odd.bin
STDIN_FILE=$work/multi.lzo agree stdin-list -l
STDIN_FILE=$work/multi.lzo agree stdin-ls --ls
STDIN_FILE=$work/fast.lzo agree stdin-decompress -d
STDIN_FILE=$work/fast.lzo NOW_TIME=1 agree stdin-output -d -o @/from-stdin
# Compressed to a file beside the input, then read back by lzop.
cp "$work/src/a.txt" "$work/packed"
"$STOREPACK" -7 "$work/packed"
lzop -dc "$work/packed.lzo" | cmp - "$work/src/a.txt"
lzop -l "$work/packed.lzo" | grep -q "LZO1X-999/7 .* $work/packed\$"
if "$STOREPACK" "$work/packed" 2> "$work/err"; then exit 1; fi
grep -q "already exists; not overwritten" "$work/err"
# -f onto an existing file longer than what is written: the file holds what
# was written and nothing of its old tail. Decoded, byte for byte what lzop
# -d -f leaves there (the input); packed, byte for byte the package storepack
# writes to a new file, whole to lzop -t and lzop -dc.
for tool in lzop storepack; do
    program=lzop
    [ "$tool" = storepack ] && program=$STOREPACK
    head -c 100000 "$work/in.bin" > "$work/$tool-longer"
    "$program" -d -f -o "$work/$tool-longer" "$work/filtered.lzo"
done
cmp "$work/lzop-longer" "$work/storepack-longer"
cmp "$work/storepack-longer" "$work/src/a.txt"
"$STOREPACK" -c "$work/src/a.txt" > "$work/fresh.lzo"
head -c 100000 "$work/in.bin" > "$work/longer.lzo"
"$STOREPACK" -f -o "$work/longer.lzo" "$work/src/a.txt"
cmp "$work/fresh.lzo" "$work/longer.lzo"
lzop -t "$work/longer.lzo"
lzop -dc "$work/longer.lzo" | cmp - "$work/src/a.txt"
echo "storepack: all cases agree with lzop"
