#!/bin/sh
# test-budgets.sh PROBE: the standalone driver holds each input to its
# budgets. PROBE is fuzz/support/FuzzBudgetProbe.cpp linked to the driver;
# the budgets are scaled down to a fiftieth (3 MB of heap, 9 MB of resident
# growth, 0.6 s of processor time, 2.4 s of wall time), and each input goes
# over one of them by far, or stays far below all. Heap asked for and never
# touched leaves the resident size as it was: only the heap's count catches
# it.
set -u
probe="$1"
work=$(mktemp -d "${TMPDIR:-/tmp}/quillo-budgets.XXXXXX")
trap 'rm -rf "$work"' EXIT
export QUILLO_FUZZ_BUDGET_SCALE=0.02
failed=0
# expect NAME INPUT STATUS TEXT: the driver on one input ends with STATUS
# (0, or "fail" for any other) and says TEXT.
expect() {
    printf '%s' "$2" >"$work/$1"
    "$probe" "$work/$1" >"$work/out" 2>&1
    status=$?
    if { [ "$3" = 0 ] && [ "$status" -ne 0 ]; } || { [ "$3" = fail ] && [ "$status" -eq 0 ]; } ||
        ! grep -q "$4" "$work/out"; then
        echo "== $1 ($2): status $status, expected $3 and \"$4\":"
        cat "$work/out"
        failed=1
    fi
}
expect small "heap 1" 0 "1 inputs run"
expect heap "heap 16" fail "over budget: .*heap took [0-9.]* MB of heap"
# The heap is counted through the sanitizer's allocator hooks: a build
# without them (the release build's run of the suite) counts only the
# resident size, which heap never touched leaves as it was.
if grep -q "not counted without the sanitizers" "$work/out"; then
    echo "reserve: skipped, this build does not count the heap (no sanitizer allocator hooks)"
else
    expect reserve "reserve 16" fail "over budget: .*reserve took [0-9.]* MB of heap"
fi
# 0.6 s of processor time is reached before 2.4 s of wall time only while
# the probe has a quarter of a processor: beside a full test run the
# watchdog may come first. The spin is given twenty times the wall time, so
# only the processor's budget can end it.
export QUILLO_FUZZ_WALL_SCALE=20
expect spin "spin 1000" fail "over budget: .*spin took .* of processor time"
unset QUILLO_FUZZ_WALL_SCALE
expect wait "wait 6000" fail "over budget: .*wait still runs after 2 s"
exit "$failed"
