#!/bin/sh
# full-medium.sh TEST_PROGRAM: runs the records' full-medium cases on a
# tmpfs of 512 KB mounted for them alone, in a user and mount namespace of
# their own (nothing is mounted for the rest of the machine). Exits 77,
# skipped, where the system allows no such namespace.
set -eu
program=$1
unshare -rm true 2>/dev/null || { echo "no user and mount namespaces here"; exit 77; }
medium=$(mktemp -d)
trap 'rmdir "$medium"' EXIT
unshare -rm sh -c 'mount -t tmpfs -o size=512k tmpfs "$1" &&
    QUILLO_FULL_MEDIUM="$1" GTEST_FILTER="FullMedium*" "$2"' sh "$medium" "$program"
