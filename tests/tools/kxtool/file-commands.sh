#!/bin/sh
# kxtool runs cat, ls, conv, dump and palmdoc itself, without loading the
# toolkit (Qt), MuPDF, DjVuLibre or SQLite, and they give the same bytes,
# messages and statuses as in the engine's batch; pages, detect and hyph are
# handed over to kxtool-layout beside it, which loads the toolkit's core and
# GUI but no widgets, MuPDF, DjVuLibre or SQLite, and every other command to
# kxtool-engine; a missing program fails in one line.
set -u
: "${KXTOOL:?}" "${TEST_DATA:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

needed=$(readelf -d "$KXTOOL" | grep NEEDED)
for library in libQt5Core libQt5Gui libQt5Widgets libdjvulibre libjpeg libfreetype libsqlite3 libsodium \
    libunibreak libfribidi libharfbuzz; do
    case "$needed" in *"[$library."*) fail "kxtool loads $library" ;; esac
done

layout="$(dirname "$KXTOOL")/kxtool-layout"
needed=$(readelf -d "$layout" | grep NEEDED)
for library in libQt5Widgets libdjvulibre libjpeg libjbig2dec libmujs libopenjp2 libgumbo \
    libsqlite3 libsodium; do
    case "$needed" in *"[$library."*) fail "kxtool-layout loads $library" ;; esac
done

printf 'Caf\351 cr\350me\n' >"$work/small.txt"
printf 'a\260\241b\377' >"$work/gbk.txt"
(cd "$work" && zip -q book.zip small.txt gbk.txt)
chm="$TEST_DATA/formats/chm/harbour.chm"

. "$(dirname "$0")/lib/kxbatch.sh"
kxbatch_init "$work"
n=0
# Each case runs once in the batch and once on its own in kxtool.
run_case() {
    n=$((n + 1))
    kxbatch_add "batch.$n" "$@"
    "$KXTOOL" "$@" >"$work/own.$n.out" 2>"$work/own.$n.err"
    echo $? >"$work/own.$n.status"
    printf '%s\n' "$*" >"$work/case.$n"
}
run_case cat "$work/book.zip:small.txt"
run_case cat "$work/book.zip:missing.txt"
run_case cat "$chm:/index.htm"
run_case ls "$work/book.zip"
run_case ls "$chm"
run_case ls "$work/none"
run_case conv windows-1252 "$work/small.txt"
run_case conv gbk "$work/gbk.txt"
run_case conv no-such-encoding "$work/small.txt"
run_case conv --list
# Books of every family, their refusals and a file no format reads.
formats="$TEST_DATA/formats"
printf 'x' >"$work/nothing.xyz"
run_case dump --meta --text "$chm"
chm_dump=$n
run_case dump --meta --text "$formats/chm/privet.chm"
run_case dump --meta --text "$work/small.txt"
run_case dump --text --encoding windows-1251 "$work/small.txt"
run_case dump --meta --text "$formats/html/story.html"
run_case dump --meta --text "$formats/rtf/unicode.rtf"
for book in "$formats"/xmlfamily/book.* "$formats"/lanterns/book.mobi "$formats"/palmdoc/*.pdb \
    "$formats"/ereader/*.pdb "$formats"/plucker/*.pdb "$formats"/ztxt/*.pdb; do
    [ -f "$book" ] && run_case dump --meta --text "$book"
done
run_case dump --text "$work/book.zip:small.txt"
run_case dump --text "$work/none.txt"
for book in "$formats"/palmdoc/*.pdb "$formats"/lanterns/book.mobi "$work/small.txt"; do
    run_case palmdoc "$book"
done
run_case palmdoc
run_case dump --text "$work/nothing.xyz"
run_case dump --text "$work"
run_case dump --meta
# A text longer than the pieces dump writes its output in: every line a
# paragraph (the reader ends the book with an empty one).
awk 'BEGIN { for (i = 0; i < 2500; i++) { printf "Line %d", i
    for (j = 0; j < 20; j++) printf " word%d", (i * 7 + j) % 97
    printf " end\n" } }' >"$work/long.txt"
run_case dump --text "$work/long.txt"
long_dump=$n
kxbatch_run || fail "the batch did not run"
i=0
while [ $i -lt $n ]; do
    i=$((i + 1))
    what=$(cat "$work/case.$i")
    kxbatch_status "batch.$i" >/dev/null
    [ "$kxbatch_got" = "$(cat "$work/own.$i.status")" ] ||
        fail "$what: status $(cat "$work/own.$i.status"), in the batch $kxbatch_got"
    cmp -s "$work/batch.$i.out" "$work/own.$i.out" || fail "$what: output differs from the batch's"
    cmp -s "$work/batch.$i.err" "$work/own.$i.err" || fail "$what: message differs from the batch's"
done
[ -s "$work/own.1.out" ] || fail "cat of a member wrote nothing"
[ "$(cat "$work/own.2.status")" = 1 ] || fail "cat of a missing member did not fail"
grep -q "^format: CHM" "$work/own.$chm_dump.out" && [ "$(wc -l <"$work/own.$chm_dump.out")" -gt 10 ] ||
    fail "dump of the CHM book gave no text: $(cat "$work/own.$chm_dump.err")"

{ cat "$work/long.txt" && echo; } | cmp -s - "$work/own.$long_dump.out" ||
    fail "dump of a long text is not its lines: $(cat "$work/own.$long_dump.err")"

# Handed over: the engine's commands, help, and an unknown command.
"$KXTOOL" help >"$work/help" 2>&1 || fail "help failed"
for command in cat conv dump pages read batch; do
    grep -q "^  $command " "$work/help" || fail "help does not list $command"
done
"$KXTOOL" nonsense >/dev/null 2>"$work/unknown"
status=$?
[ $status = 2 ] || fail "an unknown command ended with $status"
grep -q "unknown command 'nonsense'" "$work/unknown" || fail "an unknown command is not named"

# Without kxtool-engine and kxtool-layout beside it, the file commands
# still run and a handed-over command fails cleanly, naming the program.
mkdir "$work/alone"
cp "$KXTOOL" "$work/alone/kxtool"
"$work/alone/kxtool" cat "$work/book.zip:small.txt" >"$work/alone.out" 2>&1 ||
    fail "cat needs kxtool-engine"
"$work/alone/kxtool" dump --text "$chm" >"$work/alone.out" 2>&1 || fail "dump needs kxtool-engine"
"$work/alone/kxtool" palmdoc "$formats/palmdoc/sample.pdb" >"$work/alone.out" 2>&1 ||
    fail "palmdoc needs kxtool-engine"
"$work/alone/kxtool" read "$chm" >/dev/null 2>"$work/alone.err"
status=$?
[ $status = 1 ] || fail "a missing kxtool-engine ended with $status"
[ "$(wc -l <"$work/alone.err")" = 1 ] && grep -q "kxtool-engine" "$work/alone.err" ||
    fail "a missing kxtool-engine is not named in one line: $(cat "$work/alone.err")"
"$work/alone/kxtool" pages "$chm" >/dev/null 2>"$work/alone.err"
status=$?
[ $status = 1 ] || fail "a missing kxtool-layout ended with $status"
[ "$(wc -l <"$work/alone.err")" = 1 ] && grep -q "kxtool-layout" "$work/alone.err" ||
    fail "a missing kxtool-layout is not named in one line: $(cat "$work/alone.err")"
# pages, detect and hyph need kxtool-layout alone, which hands what it
# does not hold on.
cp "$layout" "$work/alone/kxtool-layout"
"$work/alone/kxtool" pages "$chm" >"$work/alone.out" 2>/dev/null && grep -q "^pages: [1-9]" "$work/alone.out" ||
    fail "pages needs more than kxtool-layout"
"$work/alone/kxtool" detect "$chm" >"$work/alone.out" 2>/dev/null && grep -q "^encoding: " "$work/alone.out" ||
    fail "detect needs more than kxtool-layout"
"$work/alone/kxtool" hyph en hyphenation >"$work/alone.out" 2>/dev/null && grep -q -- "-" "$work/alone.out" ||
    fail "hyph needs more than kxtool-layout"
"$work/alone/kxtool-layout" read "$chm" >/dev/null 2>"$work/alone.err"
[ $? = 1 ] && grep -q "kxtool-engine" "$work/alone.err" ||
    fail "kxtool-layout does not hand read to kxtool-engine: $(cat "$work/alone.err")"
"$(dirname "$KXTOOL")/kxtool-layout" help >"$work/layout.help" 2>&1 && grep -q "^  read " "$work/layout.help" ||
    fail "kxtool-layout does not hand help to kxtool-engine"

[ $failures = 0 ] || exit 1
echo "ok: $n file commands alike in kxtool and the batch"
