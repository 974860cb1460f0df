#!/bin/sh
# kxtool library over a tree with a symbolic-link loop and zip archives
# inside zip archives collects the books that find and unzip list there,
# and a second run over the unchanged tree leaves the database as it was.
set -u
: "${KXTOOL:?}" "${TEST_DATA:?}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

books="$tmp/books"
mkdir -p "$books/one/two" "$books/empty" "$tmp/state"
echo "A book at the top." > "$books/top.txt"
echo "A book one level down." > "$books/one/down.txt"
echo "A book two levels down." > "$books/one/two/deeper.txt"
ln -s .. "$books/one/two/loop"
ln -s "$books/one" "$books/again"
cp "$TEST_DATA/library/books.zip" "$books/one/books.zip"
# A title holding a NUL byte (its header gives it by length).
cp "$TEST_DATA/formats/lanterns/nul-title.mobi" "$books/one/"

# What the library must find: every file under the folder (links not
# followed, so each once), and the members of each archive, nested ones
# too.
{
    find "$books" -type f ! -name '*.zip'
    find "$books" -type f -name '*.zip' | while read -r zip; do
        unzip -Z1 "$zip" | grep -v '/$' | while read -r member; do
            case "$member" in
            *.zip)
                unzip -p "$zip" "$member" > "$tmp/inner.zip"
                unzip -Z1 "$tmp/inner.zip" | sed "s|^|$zip:$member:|"
                ;;
            *) echo "$zip:$member" ;;
            esac
        done
    done
} | LC_ALL=C sort > "$tmp/want"

if ! "$KXTOOL" library --state-dir "$tmp/state" "$books" > "$tmp/got" 2> "$tmp/err"; then
    fail "exit status $? ($(tail -1 "$tmp/err"))"
fi
count=$(wc -l < "$tmp/want")
[ "$(head -1 "$tmp/got")" = "books: $count" ] || fail "first line: $(head -1 "$tmp/got"), want books: $count"
tail -n +2 "$tmp/got" | cut -f1 > "$tmp/paths"
if ! cmp -s "$tmp/want" "$tmp/paths"; then
    fail "collected books differ from find and unzip"
    diff "$tmp/want" "$tmp/paths" | head -10 >&2
fi
grep -q "^$books/top.txt	top	" "$tmp/got" || fail "title of top.txt is not its name"
tr '\000' '@' <"$tmp/got" | grep -q "^$books/one/nul-title.mobi	Salt@and Lanterns	Ida Marsh; Tom Keel	" ||
    fail "the title holding a NUL byte is cut: $(grep -a nul-title "$tmp/got" | od -c | head -3)"

dump() {
    for db in books state network; do
        sqlite3 "$tmp/state/$db.db" .dump
    done
}
if command -v sqlite3 > /dev/null; then
    dump > "$tmp/first"
    "$KXTOOL" library --state-dir "$tmp/state" "$books" > "$tmp/again" 2> /dev/null
    dump > "$tmp/second"
    cmp -s "$tmp/first" "$tmp/second" || fail "a second run changed the database"
    cmp -s "$tmp/got" "$tmp/again" || fail "a second run listed other books"
    [ "$(sqlite3 "$tmp/state/books.db" 'PRAGMA integrity_check')" = ok ] || fail "integrity check"
fi

"$KXTOOL" library --state-dir > /dev/null 2>&1
[ $? -eq 2 ] || fail "a usage error does not exit with 2"

# Without --state-dir the database is the device's, below the device root,
# never one in the folder the tool was started from or the machine's "/".
mkdir -p "$tmp/root/data/.Folivant" "$tmp/cwd"
if ! (cd "$tmp/cwd" && QUILLO_ROOT="$tmp/root" "$KXTOOL" library "$books" > "$tmp/device" 2> "$tmp/err"); then
    fail "without --state-dir: exit status $? ($(tail -1 "$tmp/err"))"
fi
[ -s "$tmp/root/data/.Folivant/books.db" ] || fail "without --state-dir: no books.db below the device root"
[ -z "$(ls -A "$tmp/cwd")" ] || fail "without --state-dir: wrote $(ls -A "$tmp/cwd" | tr '\n' ' ')in the current folder"
cmp -s "$tmp/got" "$tmp/device" || fail "without --state-dir: other books listed"

[ "$failed" -eq 0 ] || exit 1
echo "library: ok"
