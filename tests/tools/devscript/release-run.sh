#!/bin/sh
# release-run.sh PROGRAM DEVSCRIPT ARGUMENTS...: runs a scripted run with the
# release program users run (built by scripts/test before the tests, or by
# scripts/run), whose peak memory the picture runs hold to the device's.
# Skipped (77) when that program is not built.
set -eu
program="$1"
devscript="$2"
shift 2
if [ ! -x "$program" ]; then
    echo "release-run: $program is not built; skipped"
    exit 77
fi
exec python3 "$devscript" --program "$program" "$@"
