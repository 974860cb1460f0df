#!/bin/sh
# storepack named a pipe as a package, as a card's script could leave one:
# it skips it at once with lzop's warning for what is no regular file (exit
# status 2, lzop's for a warning) and goes on to test the real package
# named after it, written by Debian's lzop. Bounded, so that a wait on the
# pipe fails here in seconds. STOREPACK names the tool.
set -u
command -v lzop >/dev/null || { echo "lzop missing (scripts/setup installs it)"; exit 1; }
: "${STOREPACK:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'a member of a package\n' >"$work/member"
(cd "$work" && lzop -c member >good.lzo)
mkfifo "$work/pipe.lzo"
timeout 20 "$STOREPACK" -t "$work/pipe.lzo" "$work/good.lzo" >"$work/out" 2>"$work/err"
status=$?
failed=0
[ $status -eq 2 ] || { echo "FAIL: status $status, want 2 (124: it waited on the pipe)"; failed=1; }
grep -q "pipe.lzo: warning: not a regular file -- skipped" "$work/err" ||
    { echo "FAIL: no warning for the pipe: $(cat "$work/err")"; failed=1; }
grep -q "testing $work/good.lzo OK" "$work/err" "$work/out" ||
    { echo "FAIL: the package after the pipe was not tested"; failed=1; }
[ $failed -eq 0 ] && echo "storepack pipe: passed"
exit $failed
