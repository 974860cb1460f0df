#!/bin/sh
# kxtool pages lays a book out as the device's reading view does: the texts
# of its pages joined give the book's text as kxtool dump --text does (white
# space folded), a long text has many pages, smaller surfaces and larger
# fonts have more, and every page's picture shows text.
set -u
: "${KXTOOL:?}" "${QUILLO_ROOT:?}" "${TEST_DATA:?}"
# The toolkit's off-screen platform keeps a few objects to the end of a
# sanitized run; they are the toolkit's, listed in the project's suppressions.
here=$(cd "$(dirname "$0")/../.." && pwd)
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/sanitizer/lsan.supp:print_suppressions=0}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
py=/usr/bin/python3
# Texts with lone surrogates pass through Python as escaped bytes.
export PYTHONIOENCODING=utf-8:surrogateescape

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

# A long English text of paragraphs separated by empty lines, and a Russian
# one in windows-1251 of long lines, with words long enough to be hyphenated.
"$py" - "$tmp" <<'PY'
import random, sys
out = sys.argv[1]
r = random.Random(11)
en = ["the", "reader", "turned", "a", "page", "of", "ink", "and", "light", "while", "snow",
      "fell", "on", "roofs", "extraordinary", "characteristically", "understanding", "it's"]
paragraphs = [" ".join(r.choice(en) for _ in range(r.randint(5, 90))) for _ in range(120)]
open(out + "/long.txt", "w", encoding="utf-8").write("\n\n".join(paragraphs) + "\n")
open(out + "/part.txt", "w", encoding="utf-8").write("\n\n".join(paragraphs[:30]) + "\n")
ru = ["\u043e\u043d", "\u0441\u0442\u043e\u044f\u043b", "\u0443", "\u043e\u043a\u043d\u0430",
      "\u0438", "\u0441\u043c\u043e\u0442\u0440\u0435\u043b",
      "\u043f\u0440\u0435\u0434\u0441\u0442\u0430\u0432\u043b\u0435\u043d\u0438\u0435",
      "\u0441\u043d\u0435\u0433", "\u0447\u0430\u0441\u044b", "\u2014", "12"]
lines = [" ".join(r.choice(ru) for _ in range(r.randint(20, 60))) for _ in range(60)]
open(out + "/ru.txt", "w", encoding="cp1251").write("\n".join(lines) + "\n")
open(out + "/short.txt", "w").write("One short line.\n")
# Characters that once stopped the layout: the line breaker's own end mark
# U+FFFF, other noncharacters, NUL, lone surrogates, text of every plane;
# in UTF-8 and in UTF-16 with a mark.
odd = ["\uffff", "\ufffe", "\ufdd0", "\x00", "\ud800", "\udfff", "\U0001ffff", "\U0010ffff",
       "\U0001f600", "\U00020b9f", "\U000e0041", "\u05d0\u05d1", "\u0627\u0644", "\u4e00\u500b"]
words = []
for i in range(600):
    w = "".join(r.choice(odd) if r.random() < 0.4 else r.choice("abcdefgh") for _ in range(r.randint(1, 9)))
    words.append(w)
odd_text = "\uffff" + " ".join(words[:300]) + "\n\n" + " ".join(words[300:]) + "\uffff\n"
open(out + "/odd8.txt", "wb").write(odd_text.encode("utf-8", "surrogatepass"))
open(out + "/odd16.txt", "wb").write(b"\xff\xfe" + odd_text.encode("utf-16-le", "surrogatepass"))
PY
: > "$tmp/empty.txt"

# folded FILE: the text with every run of white space made one space.
folded() {
    "$py" -c 'import sys; print(" ".join(open(sys.argv[1], encoding="utf-8", errors="surrogateescape").read().split()))' "$1"
}

# joined FILE: the page texts of kxtool pages --text joined, folded; checks
# the headers count up from 1 to the number of pages.
joined() {
    "$py" - "$1" <<'PY'
import re, sys
out = open(sys.argv[1], encoding="utf-8", errors="surrogateescape").read()
first, _, rest = out.partition("\n")
pages = int(first.split(": ")[1])
parts = re.split(r"^--- page (\d+)\n", rest, flags=re.M)
numbers = [int(n) for n in parts[1::2]]
if parts[0] != "" or numbers != list(range(1, pages + 1)):
    sys.exit("page headers %s for %d pages" % (numbers[:5], pages))
bodies = parts[2::2]
if any(not b.endswith("\n") for b in bodies):
    sys.exit("a page text without its closing line end")
print(" ".join("".join(b[:-1] for b in bodies).split()))
PY
}

pages_of() { # ARGS...: the N of "pages: N"
    "$KXTOOL" pages "$@" 2> /dev/null | sed -n 's/^pages: //p'
}

# A CHM book of three topics (made by make-topics.sh beside it): its pages
# run through every topic, not the first alone.
cp "$TEST_DATA/formats/chm/topics.chm" "$tmp/topics.chm"

# book_file NAME: the file of a book of the comparison.
book_file() {
    case $1 in
    topics) echo "$tmp/topics.chm" ;;
    *) echo "$tmp/$1.txt" ;;
    esac
}

# The books' texts come from one start of kxtool; pages makes the
# toolkit's GUI application, so it starts for each run.
. "$(dirname "$0")/lib/kxbatch.sh"
kxbatch_init "$tmp"
for book in long ru odd8 odd16 topics; do
    kxbatch_add "$book.dump" dump --text "$(book_file "$book")"
done
kxbatch_run || failed=$((failed + 1))

for book in long ru odd8 odd16 topics; do
    if ! "$KXTOOL" pages --text "$(book_file "$book")" > "$tmp/$book.pages" 2> "$tmp/err"; then
        fail "$book: $(tail -3 "$tmp/err")"
        continue
    fi
    n=$(sed -n '1s/^pages: //p' "$tmp/$book.pages")
    [ "${n:-0}" -gt 2 ] || fail "$book: only ${n:-no} pages"
    [ "$(kxbatch_status "$book.dump")" = 0 ] || fail "$book: dump"
    folded "$tmp/$book.dump.out" > "$tmp/$book.want"
    joined "$tmp/$book.pages" > "$tmp/$book.got" || fail "$book: page listing"
    if ! cmp -s "$tmp/$book.want" "$tmp/$book.got"; then
        fail "$book: the pages' texts differ from the book's text"
        "$py" - "$tmp/$book.want" "$tmp/$book.got" <<'PY' >&2
import sys
a, b = (open(p, encoding="utf-8").read() for p in sys.argv[1:])
i = next((k for k in range(min(len(a), len(b))) if a[k] != b[k]), min(len(a), len(b)))
print("first difference at %d: %r / %r" % (i, a[max(0, i - 40):i + 40], b[max(0, i - 40):i + 40]))
PY
    fi
done

# The same book has more pages on a smaller surface and in a larger font.
# The default count is the one pages --text of the same book gave above.
default=$(sed -n '1s/^pages: //p' "$tmp/long.pages")
small=$(pages_of --size 300x400 "$tmp/long.txt")
large=$(pages_of --font-size 40 "$tmp/long.txt")
tiny=$(pages_of --font-size 20 "$tmp/long.txt")
[ "${small:-0}" -gt "${default:-0}" ] || fail "300x400 gave ${small:-?} pages, 600x800 ${default:-?}"
[ "${large:-0}" -gt "${default:-0}" ] || fail "size 40 gave ${large:-?} pages, size 24 ${default:-?}"
[ "${tiny:-0}" -lt "${default:-0}" ] || fail "size 20 gave ${tiny:-?} pages, size 24 ${default:-?}"
# A size the device has no width tables for is measured by the font.
odd=$(pages_of --font-size 26 "$tmp/long.txt")
[ "${odd:-0}" -gt 1 ] || fail "size 26 gave ${odd:-?} pages"

# The reading window's own settings given as options (on a part of the
# long text): the defaults named give the default pages; closer lines make
# fewer, wider margins, no hyphenation and a wider font more.
part=$(pages_of --size 300x400 "$tmp/part.txt")
named=$(pages_of --size 300x400 --font-size 24 --line-spacing 140 --margins 22,4,0,0 \
    --hyphenation on "$tmp/part.txt")
[ "${named:-0}" = "${part:-?}" ] || fail "the default options named gave ${named:-?} pages, ${part:-?} unnamed"
for larger in "--margins 62,24,4,4" "--hyphenation off" "--font Liberation Mono"; do
    n=$(pages_of --size 300x400 "${larger%% *}" "${larger#* }" "$tmp/part.txt")
    [ "${n:-0}" -gt "${part:-0}" ] || fail "$larger gave ${n:-?} pages, the defaults ${part:-?}"
done
close=$(pages_of --size 300x400 --line-spacing 100 "$tmp/part.txt")
[ "${close:-0}" -lt "${part:-0}" ] || fail "line spacing 100 gave ${close:-?} pages, 140 ${part:-?}"

# Headings are laid out in the reader's styles (larger, with room around
# them), not as body text, and keep the book's line spacing as body text
# does: the same words as headings take more pages than as paragraphs, and
# more again in wider lines.
"$py" - "$tmp" <<'PY'
import random, sys
r = random.Random(55)
words = "harbour lantern keeper storm glass tide gull rope anchor beacon".split()
lines = [" ".join(r.choice(words) for _ in range(14)) for _ in range(60)]
for name, tag in (("headings", "h2"), ("plain", "p")):
    body = "".join("<%s>%s</%s>\n" % (tag, line, tag) for line in lines)
    open("%s/%s.html" % (sys.argv[1], name), "w").write(
        "<html><head><title>T</title></head><body>\n%s</body></html>\n" % body)
PY
headings=$(pages_of --line-spacing 100 "$tmp/headings.html")
plain=$(pages_of --line-spacing 100 "$tmp/plain.html")
[ "${headings:-0}" -gt "${plain:-0}" ] ||
    fail "headings took ${headings:-?} pages, the same words as paragraphs ${plain:-?}"
wide=$(pages_of --line-spacing 180 "$tmp/headings.html")
[ "${wide:-0}" -gt "${headings:-0}" ] ||
    fail "headings at line spacing 180 took ${wide:-?} pages, at 100 ${headings:-?}"

[ "$(pages_of "$tmp/short.txt")" = 1 ] || fail "a short text is not one page"
# An empty file still makes one empty paragraph, shown on one page.
[ "$(pages_of "$tmp/empty.txt")" -le 1 ] || fail "an empty text has pages"
"$KXTOOL" pages "$tmp/missing.txt" > /dev/null 2>&1 && fail "missing file accepted"
for bad in "--size 600" "--size 0x800" "--size 600x800x2" "--font-size big" "--font-size 0" "--png" \
    "--line-spacing 10" "--margins 1,2,3" "--margins 1,,3,4" "--hyphenation yes" "--last 0" \
    "--last" "--last two"; do
    # shellcheck disable=SC2086
    "$KXTOOL" pages $bad "$tmp/short.txt" > /dev/null 2>&1
    [ $? -eq 2 ] || fail "pages $bad: not a usage error"
done

# One picture a page, each of the surface's size and showing text.
if "$KXTOOL" pages --size 300x400 --png "$tmp/png" "$tmp/ru.txt" > "$tmp/png.out" 2> "$tmp/err"; then
    n=$(sed -n 's/^pages: //p' "$tmp/png.out")
    count=$(find "$tmp/png" -name 'page-*.png' | wc -l)
    [ "$count" -eq "${n:-0}" ] || fail "png: $count pictures for ${n:-?} pages"
    for page in "$tmp/png/page-0001.png" "$tmp/png/page-$(printf %04d "${n:-1}").png"; do
        facts=$(identify -format '%w %h %k' "$page" 2> /dev/null)
        set -- $facts
        [ "${1:-}" = 300 ] && [ "${2:-}" = 400 ] || fail "png: $page is ${1:-?}x${2:-?}"
        [ "${3:-0}" -gt 2 ] || fail "png: $page is blank (${3:-?} colours)"
    done
else
    fail "png: $(tail -3 "$tmp/err")"
fi
# --last draws and prints the first pages only, and still counts them all.
if "$KXTOOL" pages --size 300x400 --png "$tmp/png-last" --text --last 2 "$tmp/ru.txt" \
    > "$tmp/last.out" 2> "$tmp/err"; then
    [ "$(sed -n 's/^pages: //p' "$tmp/last.out")" = "$(sed -n 's/^pages: //p' "$tmp/png.out")" ] ||
        fail "--last 2: $(sed -n 's/^pages: //p' "$tmp/last.out") pages counted, not $(sed -n 's/^pages: //p' "$tmp/png.out")"
    [ "$(find "$tmp/png-last" -name 'page-*.png' | wc -l)" -eq 2 ] &&
        [ "$(grep -c '^--- page ' "$tmp/last.out")" -eq 2 ] &&
        cmp -s "$tmp/png/page-0002.png" "$tmp/png-last/page-0002.png" ||
        fail "--last 2: not the first two pages drawn and printed"
else
    fail "--last: $(tail -3 "$tmp/err")"
fi

[ "$failed" -eq 0 ]
