#!/bin/sh
# keys-beside-writer.sh ROOT LIMIT KEY...: beside a writer that keeps the
# storage busy (dd with conv=fsync in ROOT, over and over), presses each
# KEY in turn as keys-answered.sh does, and fails when the first panel
# update after a key comes later than LIMIT seconds. Each key's time is
# printed.
root=$1
(while :; do dd if=/dev/zero of="$root/big" bs=1M count=64 conv=fsync 2>/dev/null; done) &
writer=$!
trap 'kill $writer 2>/dev/null; wait $writer 2>/dev/null; rm -f "$root/big"' EXIT
sleep 1
sh "$(dirname "$0")/keys-answered.sh" "$@"
