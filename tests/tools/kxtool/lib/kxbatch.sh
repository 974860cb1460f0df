# Sourced by the kxtool tests: queues kxtool commands and runs them in one
# start of the tool ("kxtool batch"), each with its own output files and
# exit status, as separate starts would give them.
#
#     kxbatch_init DIR                 a fresh queue, its files in DIR
#     kxbatch_add NAME COMMAND ARG...  queues a command (NAME unique, a file
#                                      name without spaces; no tab or line end
#                                      in its arguments); its standard
#                                      output goes to DIR/NAME.out, its
#                                      standard error to DIR/NAME.err
#     kxbatch_run                      runs the queue; non-zero, after a
#                                      message, unless every command ran
#     kxbatch_status NAME              prints NAME's exit status (and sets
#                                      kxbatch_got to it)
#     kxbatch_differs NAME WANT        what NAME got wrong against the
#                                      bytes of WANT (nothing: exit 0, same)
#
# A run that takes longer than $KXBATCH_TIMEOUT seconds (default 300) is
# stopped, as a hang of one of its commands.

kxbatch_init() {
    kxbatch_dir=$1
    kxbatch_tab=$(printf '\t')
    : > "$kxbatch_dir/kxbatch.list"
    : > "$kxbatch_dir/kxbatch.names"
    : > "$kxbatch_dir/kxbatch.statuses"
}

kxbatch_add() {
    kxbatch_name=$1
    shift
    kxbatch_line="$kxbatch_dir/$kxbatch_name.out$kxbatch_tab$kxbatch_dir/$kxbatch_name.err"
    for kxbatch_arg in "$@"; do
        kxbatch_line="$kxbatch_line$kxbatch_tab$kxbatch_arg"
    done
    printf '%s\n' "$kxbatch_line" >> "$kxbatch_dir/kxbatch.list"
    printf '%s\n' "$kxbatch_name" >> "$kxbatch_dir/kxbatch.names"
}

kxbatch_run() {
    timeout "${KXBATCH_TIMEOUT:-300}" "$KXTOOL" batch "$kxbatch_dir/kxbatch.list" \
        > "$kxbatch_dir/kxbatch.statuses" 2> "$kxbatch_dir/kxbatch.err"
    kxbatch_exit=$?
    # Each status in a file of its own (DIR/NAME.status): looked up by
    # name without starting a process.
    paste -d ' ' "$kxbatch_dir/kxbatch.names" "$kxbatch_dir/kxbatch.statuses" |
        while read -r kxbatch_name kxbatch_got; do
            [ -n "$kxbatch_got" ] && echo "$kxbatch_got" > "$kxbatch_dir/$kxbatch_name.status"
        done
    kxbatch_ran=$(wc -l < "$kxbatch_dir/kxbatch.statuses")
    kxbatch_queued=$(wc -l < "$kxbatch_dir/kxbatch.list")
    if [ "$kxbatch_exit" -ne 0 ] || [ "$kxbatch_ran" -ne "$kxbatch_queued" ]; then
        echo "FAIL: kxtool batch: exit status $kxbatch_exit after $kxbatch_ran of" \
            "$kxbatch_queued commands ($(head -c 2000 "$kxbatch_dir/kxbatch.err"))" >&2
        return 1
    fi
    return 0
}

kxbatch_status() {
    kxbatch_got=
    [ -f "$kxbatch_dir/$1.status" ] && read -r kxbatch_got < "$kxbatch_dir/$1.status"
    echo "$kxbatch_got"
}

# kxbatch_differs NAME WANT: nothing when NAME exited 0 with exactly the
# bytes of the file WANT on standard output, else what went wrong.
kxbatch_differs() {
    kxbatch_status "$1" > /dev/null
    if [ "$kxbatch_got" != 0 ]; then
        echo "exit status ${kxbatch_got:-none} ($(cat "$kxbatch_dir/$1.err" 2> /dev/null))"
    elif ! cmp -s "$kxbatch_dir/$1.out" "$2"; then
        echo "bytes differ from the reference"
    fi
}
