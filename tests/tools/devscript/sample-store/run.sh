#!/bin/sh
# run.sh STAGED DEVSCRIPT ARGUMENTS...: the store as scripts/run sets it up.
# Makes a device with scripts/device-root from the build's staged root
# STAGED, as scripts/run does, naming the store "@STORE_ADDRESS@" (devscript
# puts its server's address there), then runs devscript on that device with
# the sample store of data/samples/store served.
set -eu
staged=$1
devscript=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../../../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sh "$top/scripts/device-root" "$staged" "$work/root" @STORE_ADDRESS@
status=0
python3 "$devscript" --root "$work/root" --store-server "$top/data/samples/store" "$@" || status=$?
exit "$status"
