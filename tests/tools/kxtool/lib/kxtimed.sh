# Sourced first by the kxtool tests that bound how long a command may take,
# as a reader would wait for it. It checks KXTOOL and QUILLO_ROOT are set
# and makes $tmp, a folder removed at exit.
#
#     kxtimed_run RELEASE SANITIZED WHAT ARG...
#
# runs $KXTOOL ARG... within RELEASE seconds against a release kxtool, or
# SANITIZED against the sanitized build (several times slower), its
# standard output in $tmp/out, its standard error in $tmp/err and its
# seconds in $tmp/time; kxtimed_seconds is the bound it had. Non-zero,
# after a FAIL line ("WHAT after N s" for one stopped at the bound), when
# the command was stopped or failed.
#
#     kxtimed_sanitized
#
# is true against the sanitized build, for a test that gives it less work.

: "${KXTOOL:?}" "${QUILLO_ROOT:?}"
kxtimed_here=$(cd "$(dirname "$0")/../.." && pwd)
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$kxtimed_here/sanitizer/lsan.supp:print_suppressions=0}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

kxtimed_sanitized() {
    nm "$KXTOOL" 2>/dev/null | grep -q __asan_init
}

kxtimed_run() {
    kxtimed_seconds=$1
    if kxtimed_sanitized; then
        kxtimed_seconds=$2
    fi
    kxtimed_what=$3
    shift 3
    /usr/bin/time -f '%e' -o "$tmp/time" timeout "$kxtimed_seconds" "$KXTOOL" "$@" \
        >"$tmp/out" 2>"$tmp/err"
    kxtimed_status=$?
    if [ "$kxtimed_status" -eq 124 ]; then
        echo "FAIL: $kxtimed_what after $kxtimed_seconds s" >&2
        return 1
    fi
    if [ "$kxtimed_status" -ne 0 ]; then
        echo "FAIL: kxtool $1 ended with status $kxtimed_status: $(tail -n 3 "$tmp/err")" >&2
        return 1
    fi
}
