#!/bin/sh
# kxtool batch runs each line's command as a start of its own would: the
# same standard output, standard error and exit status, in the line's
# files and in order, with nothing of the list on a command's standard
# input; lists it cannot run fail as a whole.
set -u
: "${KXTOOL:?}" "${QUILLO_ROOT:?}" "${TEST_DATA:?}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
tab=$(printf '\t')

fail() {
    echo "FAIL: $*" >&2
    failed=$((failed + 1))
}

printf 'caf\351 \200\n' > "$tmp/latin"
# Each case: a name and the command's fields, tab-separated; an empty
# field is an empty argument.
cat > "$tmp/cases" <<EOF
hyph${tab}hyph${tab}en${tab}hyphenation${tab}computer
nolang${tab}hyph${tab}xx${tab}hyphenation
emptylang${tab}hyph${tab}${tab}hyphenation
usage${tab}hyph${tab}en
stdin${tab}conv${tab}windows-1252
damaged${tab}cat${tab}$TEST_DATA/archives/bad-crc.zip:stored.txt
EOF

: > "$tmp/batch"
while IFS= read -r case; do
    name=${case%%"$tab"*}
    echo "$tmp/$name.out$tab$tmp/$name.err$tab${case#*"$tab"}" >> "$tmp/batch"
done < "$tmp/cases"
# The list on standard input: the conv without a file must not read it.
"$KXTOOL" batch < "$tmp/batch" > "$tmp/statuses" 2> "$tmp/batch.err" ||
    fail "batch exits $?: $(cat "$tmp/batch.err")"
[ -s "$tmp/batch.err" ] && fail "batch wrote to standard error: $(cat "$tmp/batch.err")"
[ "$(wc -l < "$tmp/statuses")" = "$(wc -l < "$tmp/cases")" ] ||
    fail "$(wc -l < "$tmp/statuses") statuses for $(wc -l < "$tmp/cases") commands"

# Each against a start of its own (an empty standard input for conv).
n=0
while IFS= read -r case; do
    n=$((n + 1))
    name=${case%%"$tab"*}
    old_ifs=$IFS
    IFS=$tab
    # shellcheck disable=SC2086
    set -- ${case#*"$tab"}
    IFS=$old_ifs
    # An empty field is an empty argument: status 1 (no such patterns),
    # not 2 (a word missing), with a message.
    if [ "$name" = emptylang ]; then
        [ "$(sed -n "${n}p" "$tmp/statuses")" = 1 ] || fail "an empty field is no empty argument"
        [ -s "$tmp/$name.err" ] || fail "no message for an empty language"
        continue
    fi
    "$KXTOOL" "$@" < /dev/null > "$tmp/$name.want-out" 2> "$tmp/$name.want-err"
    want=$?
    got=$(sed -n "${n}p" "$tmp/statuses")
    [ "$got" = "$want" ] || fail "$name: status $got in the batch, $want alone"
    cmp -s "$tmp/$name.out" "$tmp/$name.want-out" || fail "$name: standard output differs"
    cmp -s "$tmp/$name.err" "$tmp/$name.want-err" || fail "$name: standard error differs"
done < "$tmp/cases"
# Not all alike: the cases above must cover successes and failures.
[ "$(sort -u "$tmp/statuses" | tr '\n' ' ')" = "0 1 2 " ] ||
    fail "statuses $(sort -u "$tmp/statuses" | tr '\n' ' ')"
[ "$(cat "$tmp/hyph.out")" = "$(printf 'hy-phen-ation\ncom-put-er')" ] ||
    fail "hyph in the batch: $(cat "$tmp/hyph.out")"
[ -s "$tmp/stdin.out" ] && fail "conv read the list: $(cat "$tmp/stdin.out")"

# A list from a file, with empty lines skipped; files made anew.
echo "stale stale stale" > "$tmp/again.out"
printf '\n%s\n\n%s\n' "$tmp/again.out$tab$tmp/again.err${tab}hyph${tab}en${tab}computer" \
    "$tmp/again2.out$tab$tmp/again2.err${tab}cat${tab}$tmp/latin" > "$tmp/list"
out=$("$KXTOOL" batch "$tmp/list" 2>&1) || fail "batch LIST exits $?"
[ "$out" = "$(printf '0\n0')" ] || fail "batch LIST printed '$out'"
[ "$(cat "$tmp/again.out")" = com-put-er ] || fail "again: $(cat "$tmp/again.out")"
cmp -s "$tmp/again2.out" "$tmp/latin" || fail "again2: bytes differ"

# refuse STATUS LINE: a list holding LINE runs nothing and fails so.
refuse() {
    rm -f "$tmp/r.out"
    printf '%s\n%s\n' "$tmp/r.out$tab$tmp/r.err${tab}hyph${tab}en${tab}computer" "$2" |
        "$KXTOOL" batch > "$tmp/refused" 2> "$tmp/refused.err"
    status=$?
    [ "$status" = "$1" ] || fail "'$2': status $status, want $1"
    [ -s "$tmp/refused.err" ] || fail "'$2': no message"
    [ -s "$tmp/refused" ] && fail "'$2': printed $(cat "$tmp/refused")"
    [ -e "$tmp/r.out" ] && fail "'$2': ran the line before it"
}
refuse 2 "$tmp/o$tab$tmp/e${tab}no-such-command"
refuse 2 "$tmp/o$tab$tmp/e"
refuse 2 "$tmp/o$tab$tmp/e${tab}read${tab}$tmp/latin"
"$KXTOOL" batch "$tmp/no-such-list" > /dev/null 2>&1
[ $? = 1 ] || fail "a missing list is no failure"
"$KXTOOL" batch "$tmp/list" "$tmp/list" > /dev/null 2>&1
[ $? = 2 ] || fail "two lists are no usage error"
# An output file that cannot be made stops the batch there.
printf '%s\n%s\n' "$tmp/ok.out$tab$tmp/ok.err${tab}hyph${tab}en${tab}computer" \
    "$tmp/no/such/folder$tab$tmp/e${tab}hyph${tab}en${tab}computer" > "$tmp/list"
out=$("$KXTOOL" batch "$tmp/list" 2> /dev/null)
[ $? = 1 ] || fail "an output that cannot be made is no failure"
[ "$out" = 0 ] || fail "the line before the bad output gave '$out'"

[ "$failed" -eq 0 ] || exit 1
echo "batch: all as expected"
