#!/bin/sh
# scratch-root.sh COMMAND [ARGUMENT...]: runs the command on a device root
# of its own, made from the one QUILLO_ROOT names: the staged root's files
# linked, its /data and /mnt (the storages) copied, /var and /tmp empty.
# What the engine writes under the device (the width and pattern caches,
# fileopeninfo) then stays out of the staged root that later tests and
# scripted runs start from. Exits with the command's status.
set -u
: "${QUILLO_ROOT:?}"
staged=$QUILLO_ROOT
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillo-root.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
trap 'exit 130' INT TERM
mkdir -p "$scratch/var/log" "$scratch/tmp"
for entry in "$staged"/*; do
    name=${entry##*/}
    case $name in
    data | mnt) cp -a "$entry" "$scratch/$name" ;;
    var | tmp) ;;
    *) ln -s "$entry" "$scratch/$name" ;;
    esac
done
QUILLO_ROOT=$scratch "$@"
