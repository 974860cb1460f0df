#!/bin/sh
# no-secret.sh ROOT SECRET: neither the program's output nor the device log
# holds the secret.
if grep -rqF "$2" "$1/devscript.log" "$1/var/log"; then
    echo "no-secret: the secret was written out" >&2
    exit 1
fi
