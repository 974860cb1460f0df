#!/bin/sh
# kxtool detect on held-back text of several languages and encodings, on
# texts with a byte-order mark, and on files it cannot read or that match
# no pattern.
set -u
: "${KXTOOL:?}" "${TEST_DATA:?}" "${QUILLO_ROOT:?}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
samples="$TEST_DATA/language"
py=/usr/bin/python3

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

# Every detection runs in one start of kxtool, after all are queued; the
# checks follow the run.
. "$(dirname "$0")/lib/kxbatch.sh"
kxbatch_init "$tmp"
queued=0

# expect FILE INTERFACE LANGUAGE ENCODING
expect() {
    queued=$((queued + 1))
    kxbatch_add "case.$queued" detect --raw --interface "$2" "$1"
    printf 'raw\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" >> "$tmp/cases"
}

expect "$samples/ru_KOI8-R.1.txt" 3 ru KOI8-R
expect "$samples/ru_IBM866.1.txt" 10 ru IBM866
expect "$samples/ru_WINDOWS-1251.1.txt" 0 ru WINDOWS-1251
expect "$samples/uk_IBM855.1.txt" 3 uk IBM855
# Ukrainian in windows-1251, which shares its small letters with Mac
# Cyrillic (heldout/, whose table the detector's test reads).
expect "$samples/heldout/uk_WINDOWS-1251.1.txt" 3 uk WINDOWS-1251
expect "$samples/heldout/uk_WINDOWS-1251.2.txt" 10 uk WINDOWS-1251
expect "$samples/heldout/ru_MACCYRILLIC.1.txt" 3 ru MACCYRILLIC
# Russian of few capitals, many dashes and yo (the benches' text), whose
# bytes outside words are signs in one of the two and letters in the other.
"$(dirname "$0")/../../../bench/plaintext/make-text" 60000 cp1251 >"$tmp/ru-1251.txt"
iconv -f WINDOWS-1251 -t MACCYRILLIC "$tmp/ru-1251.txt" >"$tmp/ru-mac.txt"
expect "$tmp/ru-1251.txt" 3 ru WINDOWS-1251
expect "$tmp/ru-mac.txt" 3 ru MACCYRILLIC
expect "$tmp/ru-mac.txt" 10 ru MACCYRILLIC
expect "$samples/de_ISO-8859-1.1.txt" 3 de ISO-8859-1
expect "$samples/el_ISO-8859-7.1.txt" 3 el ISO-8859-7
expect "$samples/en_US-ASCII.1.txt" 0 en US-ASCII
expect "$samples/cs_IBM852.1.txt" 10 cs IBM852
expect "$samples/zh_GBK.1.txt" 0 zh GB18030
expect "$samples/zh_BIG5.2.txt" 3 zh BIG5
expect "$samples/zh_UTF-8.1.txt" 3 zh UTF-8
expect "$samples/zh_UTF-16.1.txt" 10 zh UTF-16
expect "$samples/zh_UTF-16BE.1.txt" 0 zh UTF-16BE
# Japanese in both its encodings, in every order (it was read as English
# in windows-1252).
for interface in 0 3 10; do
    expect "$samples/ja_SHIFT_JIS.1.txt" "$interface" ja SHIFT_JIS
    expect "$samples/ja_EUC-JP.1.txt" "$interface" ja EUC-JP
done

# Only the first 65,536 bytes count: Russian text after them changes nothing.
{ head -c 70000 /dev/zero | tr '\0' '\1'; cat "$samples/ru_KOI8-R.1.txt"; } > "$tmp/late.txt"
expect "$tmp/late.txt" 10 unknown unknown

# No order for interface language 9 without a mark.
expect "$samples/ru_KOI8-R.1.txt" 9 unknown unknown
: > "$tmp/empty.txt"
expect "$tmp/empty.txt" 3 unknown unknown

# Without --raw: what a book is described with. Latin-1 and ASCII are read
# as windows-1252; a mark settles the encoding; undetected text takes the
# interface language's fallback, or UTF-8 when it is well-formed UTF-8.
step() {
    queued=$((queued + 1))
    kxbatch_add "case.$queued" detect --interface "$2" "$1"
    printf 'book\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" >> "$tmp/cases"
}
step "$samples/en_US-ASCII.1.txt" 3 en windows-1252
step "$samples/de_ISO-8859-1.1.txt" 3 de windows-1252
step "$samples/ru_KOI8-R.1.txt" 3 ru KOI8-R
step "$samples/heldout/uk_WINDOWS-1251.3.txt" 3 uk WINDOWS-1251
step "$samples/zh_UTF-16BE.1.txt" 3 zh UTF-16BE
step "$tmp/late.txt" 10 ru windows-1251
step "$tmp/late.txt" 3 en windows-1252
iconv -f WINDOWS-1251 -t UTF-8 "$samples/ru_WINDOWS-1251.1.txt" > "$tmp/ru-utf8.txt"
step "$tmp/ru-utf8.txt" 3 en UTF-8
step "$samples/ja_SHIFT_JIS.2.txt" 3 ja SHIFT_JIS
step "$samples/ja_EUC-JP.2.txt" 10 ja EUC-JP
# A Japanese book's text is what iconv reads from it.
for encoding in SHIFT_JIS EUC-JP; do
    kxbatch_add "text.$encoding" dump --text "$samples/ja_$encoding.3.txt"
done

# UTF-8 at the sample's end. A Czech or German UTF-8 book longer than the
# sample, whose 65,536th byte begins a two-byte character, is still UTF-8:
# the character the sample cuts is no fault of the text. A short text whose
# last byte is a lone lead byte is no UTF-8: the file ends there, so the
# sequence is broken.
"$py" - "$samples" "$tmp" <<'PY'
import glob, sys
samples, out = sys.argv[1], sys.argv[2]
for language, encoding in (("cs", "iso-8859-2"), ("de", "iso-8859-1")):
    text = ""
    for path in sorted(glob.glob("%s/%s_%s.*.txt" % (samples, language, encoding.upper()))):
        text += open(path, encoding=encoding).read() + "\n"
    data = text.encode("utf-8")
    while len(data) < 70000:
        data += data
    # The first lead byte past 65,000, moved to the sample's last byte by
    # line feeds before the text.
    lead = next(i for i in range(65000, len(data)) if data[i] >= 0xC2 and data[i] < 0xE0)
    data = b"\n" * (65535 - lead) + data
    assert len(data) > 65536 and 0xC2 <= data[65535] < 0xE0
    open("%s/%s-cut.txt" % (out, language), "wb").write(data)
    short = open(sorted(glob.glob("%s/%s_%s.*.txt" % (samples, language, encoding.upper())))[0],
                 encoding=encoding).read().encode("utf-8")
    assert len(short) < 65536 and any(b >= 0x80 for b in short)
    open("%s/%s-lone.txt" % (out, language), "wb").write(short + b"\xc3")
PY
step "$tmp/cs-cut.txt" 3 cs UTF-8
step "$tmp/de-cut.txt" 3 de UTF-8
step "$tmp/cs-cut.txt" 10 cs UTF-8
step "$tmp/de-lone.txt" 3 de windows-1252
step "$tmp/cs-lone.txt" 10 cs WINDOWS-1250

kxbatch_add missing detect "$tmp/missing.txt"
kxbatch_add nofile detect
kxbatch_add badinterface detect --interface x "$samples/ru_KOI8-R.1.txt"
kxbatch_run || failed=$((failed + 1))

n=0
tab=$(printf '\t')
while IFS=$tab read -r kind file interface language encoding; do
    n=$((n + 1))
    status=$(kxbatch_status "case.$n")
    got=$(cat "$tmp/case.$n.out")
    want=$(printf 'language: %s\nencoding: %s' "$language" "$encoding")
    if [ "$kind" = raw ] && [ "$status" != 0 ]; then
        fail "detect $file: exit status ${status:-none} ($(cat "$tmp/case.$n.err"))"
    elif [ "$got" != "$want" ]; then
        fail "detect $file (interface $interface): got '$got', want '$want'"
    fi
done < "$tmp/cases"

for encoding in SHIFT_JIS EUC-JP; do
    iconv -f "$encoding" -t UTF-8 "$samples/ja_$encoding.3.txt" | tr -d ' \n' >"$tmp/ja.want"
    tr -d ' \n' <"$tmp/text.$encoding.out" >"$tmp/ja.got"
    [ "$(kxbatch_status "text.$encoding")" = 0 ] && [ -s "$tmp/ja.want" ] &&
        cmp -s "$tmp/ja.got" "$tmp/ja.want" ||
        fail "the text of a Japanese book in $encoding is not what iconv reads: $(head -c 200 "$tmp/ja.got")"
done

[ "$(kxbatch_status missing)" = 0 ] && fail "detect of a missing file succeeded"
[ "$(kxbatch_status nofile)" = 2 ] || fail "detect without a file is no usage error"
[ "$(kxbatch_status badinterface)" = 2 ] || fail "detect with a bad interface value is no usage error"

[ $failed -eq 0 ] || exit 1
echo "detect-samples: all passed"
