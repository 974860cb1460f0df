#!/bin/sh
# kxtool dump --text of a plain text in every encoding the engine offers
# (those that keep ASCII line ends) equals iconv's conversion, paragraph
# for paragraph, under both layouts the detector chooses: long lines (each
# line a paragraph) and hard-wrapped lines (paragraphs end at empty lines).
set -u
: "${KXTOOL:?}" "${QUILLO_ROOT:?}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
checked=0
py=/usr/bin/python3

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

# Two samples in UTF-8: long lines and text wrapped at 40 columns, each
# mixing Latin, Cyrillic, Greek and Chinese so that every encoding keeps
# some of its own letters.
"$py" - "$tmp" <<'PY'
import sys
out = sys.argv[1]
words = ["caf\u00e9", "na\u00efve", "\u0161koda", "\u00df", "\u043c\u0438\u0440",
         "\u0434\u043e\u043c", "\u03bb\u03cc\u03b3\u03bf\u03c2", "\u4e2d\u6587", "\u66f8",
         "plain", "words", "\u00e5ngstr\u00f6m", "\u20ac"]
def sentence(n, k):
    return " ".join(words[(n * 7 + i) % len(words)] for i in range(k))
long_lines = []
for n in range(60):
    long_lines.append("Line %d %s %s" % (n, "x" * 90, sentence(n, 12)))
    if n % 9 == 8:
        long_lines.append("")
with open(out + "/long.txt", "w", encoding="utf-8") as f:
    f.write("\n".join(long_lines) + "\n")
wrapped = []
for p in range(40):
    for l in range(3):
        wrapped.append(("P%d.%d " % (p, l)) + sentence(p + l, 4))
    wrapped.append("")
with open(out + "/wrapped.txt", "w", encoding="utf-8") as f:
    f.write("\n".join(wrapped[:-1]) + "\n")
PY

# The paragraphs as kxtool prints them, for every case of the list
# "MODE<tab>UTF8_FILE<tab>OUT" in one pass.
expected_all() {
    "$py" - "$1" <<'PY'
import sys
for case in open(sys.argv[1], encoding="utf-8").read().splitlines():
    mode, path, out = case.split("\t")
    text = open(path, encoding="utf-8", newline="").read()
    if mode == "long":
        paragraphs = [l if l.strip(" \t") else "" for l in text.split("\n")]
    else:
        paragraphs = [" ".join(block.split("\n")) for block in text.rstrip("\n").split("\n\n")]
    with open(out, "w", encoding="utf-8", newline="") as f:
        f.write("".join(p + "\n" for p in paragraphs))
PY
}

# Every case is one line of a kxtool batch: the tool starts once for all.
tab=$(printf '\t')
index=0
lines=0
: > "$tmp/cases"
: > "$tmp/references"
: > "$tmp/batch"
"$KXTOOL" conv --list > "$tmp/encodings" 2> /dev/null || fail "conv --list"
while read -r encoding; do
    # Only encodings that iconv knows and that write "a\n" as those bytes.
    line=$(printf 'a\n' | iconv -f UTF-8 -t "$encoding" 2> /dev/null | od -An -tx1 | tr -d ' \n')
    [ "$line" = "610a" ] || continue
    index=$((index + 1))
    for mode in long wrapped; do
        case=e$index-$mode
        iconv -c -f UTF-8 -t "$encoding" "$tmp/$mode.txt" > "$tmp/$case.txt" 2> /dev/null
        iconv -f "$encoding" -t UTF-8 "$tmp/$case.txt" > "$tmp/$case.utf8" 2> /dev/null ||
            continue
        echo "$mode$tab$tmp/$case.utf8$tab$tmp/$case.want" >> "$tmp/references"
        echo "$tmp/$case.got$tab$tmp/$case.err${tab}dump$tab--text$tab--encoding$tab$encoding$tab$tmp/$case.txt" \
            >> "$tmp/batch"
        lines=$((lines + 1))
        echo "$encoding $mode $case $lines" >> "$tmp/cases"
    done
done < "$tmp/encodings"
expected_all "$tmp/references"

# Empty, missing and unknown files.
: > "$tmp/empty.txt"
"$py" -c 'import random, sys; r = random.Random(7)
sys.stdout.buffer.write(bytes(r.randrange(256) for _ in range(5000)))' > "$tmp/noise.txt"
for case in empty missing noise; do
    echo "$tmp/$case.got$tab$tmp/$case.err${tab}dump$tab--text$tab$tmp/$case.txt" >> "$tmp/batch"
done
echo "$tmp/unknown.got$tab$tmp/unknown.err${tab}dump$tab--text$tab$tmp/encodings" >> "$tmp/batch"

# The description of a UTF-8 file with a byte-order mark.
printf '\357\273\277' > "$tmp/bom.txt"
for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
    echo "The children were reading their books in the garden while the old man" \
        "told them a story about the sea and the ships that sailed there." >> "$tmp/bom.txt"
done
echo "$tmp/bom.got$tab$tmp/bom.err${tab}dump$tab--meta$tab$tmp/bom.txt" >> "$tmp/batch"

# A UTF-8 text of encoded surrogates (a lone high, a lone low, a pair
# written as two three-byte halves, as CESU-8 writes it): the text dumped
# is UTF-8, each surrogate's bytes replaced.
printf '\357\273\277' > "$tmp/surrogates.txt"
for i in 1 2 3 4 5 6 7 8 9 10; do
    printf 'The old man \355\240\200 told them \355\260\200 a story \355\240\275\355\270\200 of the sea.\n' \
        >> "$tmp/surrogates.txt"
done
echo "$tmp/surrogates.got$tab$tmp/surrogates.err${tab}dump$tab--text$tab$tmp/surrogates.txt" >> "$tmp/batch"

"$KXTOOL" batch "$tmp/batch" > "$tmp/statuses" || fail "kxtool batch exits $?"
[ "$(wc -l < "$tmp/statuses")" = "$(wc -l < "$tmp/batch")" ] ||
    fail "kxtool batch ran $(wc -l < "$tmp/statuses") of $(wc -l < "$tmp/batch") commands"
# status CASE: the exit status of the batch line whose output is CASE.got.
status() {
    n=$(grep -n -F -e "$tmp/$1.got$tab" "$tmp/batch" | cut -d: -f1)
    sed -n "${n:-1000000}p" "$tmp/statuses"
}

while read -r encoding mode case line; do
    if [ "$(sed -n "${line}p" "$tmp/statuses")" != 0 ]; then
        fail "$encoding $mode: $(cat "$tmp/$case.err")"
        continue
    fi
    checked=$((checked + 1))
    if ! cmp -s "$tmp/$case.want" "$tmp/$case.got"; then
        fail "$encoding $mode differs from iconv"
        diff "$tmp/$case.want" "$tmp/$case.got" | head -5 >&2
    fi
done < "$tmp/cases"
[ "$checked" -ge 10 ] || fail "only $checked encodings checked"

[ "$(status empty)" = 0 ] || fail "empty file failed"
got=$(cat "$tmp/empty.got")
[ -z "$got" ] || fail "empty file gave text: $got"
[ "$(status missing)" = 0 ] && fail "missing file accepted"
[ "$(status unknown)" = 0 ] && fail "unknown format accepted"
[ "$(status noise)" = 0 ] || fail "noise file failed"
meta=$(cat "$tmp/bom.got")
echo "$meta" | grep -qx 'format: Txt' || fail "bom: $meta"
echo "$meta" | grep -qx 'encoding: UTF-8' || fail "bom: $meta"
echo "$meta" | grep -qx 'language: en' || fail "bom file not taken for English: $meta"

[ "$(status surrogates)" = 0 ] || fail "a text of surrogates failed"
iconv -f UTF-8 -t UTF-8 "$tmp/surrogates.got" > /dev/null 2>&1 ||
    fail "a text of surrogates dumps bytes that are no UTF-8"
rep=$(printf '\357\277\275')
grep -q "The old man $rep$rep$rep told them $rep$rep$rep a story $rep$rep$rep$rep$rep$rep of" \
    "$tmp/surrogates.got" ||
    fail "a text of surrogates: $(head -c 80 "$tmp/surrogates.got")"

echo "checked $checked conversions"
[ "$failed" -eq 0 ]
