#!/bin/sh
# run.sh DEVSCRIPT ARGUMENTS...: runs devscript in a user and mount
# namespace of its own, so that a script may mount a small medium over a
# folder of its device root (fill-etc.sh) and nothing else sees it. Exits
# 77, skipped, where the system allows no such namespace.
unshare -rm true 2>/dev/null || { echo "no user and mount namespaces here"; exit 77; }
exec unshare -rm python3 "$@"
