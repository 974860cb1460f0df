#!/bin/sh
# kxtool pages keeps the widths of words in other scripts than Latin as it
# keeps those of Latin words: a book of Russian, Greek, Chinese, Japanese
# and Korean words, some joined to Latin ones ("Debian-пакета"), with
# punctuation and digits, laid out at a size the device's width tables do
# not hold (so that every word is measured through the fonts), opens no
# face file on its second start, as a Latin book does: each word's width is
# taken from the cache. Before, every such word was shaped again on every
# start, and a Chinese book loaded some megabytes of its face's glyphs to do
# it. The pages are the same with no cache, on the first start and on the
# second, and so they are for a book whose words hold characters their
# script's first font lacks (Cyrillic supplement letters, a rare
# ideograph), which the fallbacks measure.
set -u
: "${KXTOOL:?}" "${QUILLO_ROOT:?}"
here=$(cd "$(dirname "$0")/../.." && pwd)
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/sanitizer/lsan.supp:print_suppressions=0}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

# A device root of links to the staged one, with data and temporary
# folders of its own (the font library's cache is made in the latter).
root="$tmp/root"
mkdir -p "$root/tmp"
for entry in "$QUILLO_ROOT"/*; do
    case "${entry##*/}" in data | tmp) ;; *) ln -s "$entry" "$root/" ;; esac
done

/usr/bin/python3 - "$tmp" <<'PY'
import random, sys
words = {
    "scripts": ["История", "проекта", "Debian-пакета", "(не-Linux)", "«Линукс»,", "ядро.",
                "2024-го", "Ελληνικά", "γλώσσα;", "中文", "软件包", "管理。",
                "한국어", "데비안", "the", "book"],
    "fallbacks": ["История", "Ԁԁԃ", "ꙮкно", "中文", "𠀀字", "ひらがな", "日本語で", "데비안", "the"],
}
for name, choices in words.items():
    r = random.Random(7)
    parts = ["<p>%s</p>" % " ".join(r.choice(choices) for _ in range(r.randint(20, 70)))
             for _ in range(30)]
    open("%s/%s.html" % (sys.argv[1], name), "w", encoding="utf-8").write(
        "<html><head><meta charset=\"utf-8\"/><title>t</title></head><body>%s</body></html>\n"
        % "".join(parts))
PY

pages() { # BOOK: its page texts
    QUILLO_ROOT="$root" "$KXTOOL" pages --text --font-size 26 "$tmp/$1.html" 2>/dev/null
}

for book in scripts fallbacks; do
    rm -rf "$root/data"
    pages "$book" >"$tmp/$book.measured" || fail "$book: no pages without a cache folder"
    grep -Eq "^pages: ([2-9]|[1-9][0-9]+)$" "$tmp/$book.measured" ||
        fail "$book: too few pages: $(head -1 "$tmp/$book.measured")"
    mkdir "$root/data"
    pages "$book" >"$tmp/out" && cmp -s "$tmp/out" "$tmp/$book.measured" ||
        fail "$book: the first start's pages differ"
    # The second start, its files as the kernel opened them (the faces are
    # the staged root's, through its links).
    QUILLO_ROOT="$root" strace -f -qq -e trace=open,openat -o "$tmp/$book.opened" \
        "$KXTOOL" pages --text --font-size 26 "$tmp/$book.html" >"$tmp/out" 2>/dev/null
    cmp -s "$tmp/out" "$tmp/$book.measured" || fail "$book: the cached start's pages differ"
    faces=$(grep -v ENOENT "$tmp/$book.opened" | grep -o '[^/"]*\.tt[fc]"' | sort -u | tr -d '"' |
        tr '\n' ' ')
    if [ "$book" = scripts ] && [ -n "$faces" ]; then
        fail "scripts: the cached start opens the faces ${faces% }"
    fi
done
[ "$failed" -eq 0 ] && echo "script-widths: all checks passed"
[ "$failed" -eq 0 ]
