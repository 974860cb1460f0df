#!/bin/sh
# keys-answered.sh ROOT LIMIT KEY...: presses each KEY in turn once the
# panel has been still for a second, and fails when the first panel update
# after a key comes later than LIMIT seconds (or not within 10 s). Each
# key's time is printed.
#
# A key's time is the program's own: from the press to the moment its frame
# was written (the frame's time, not when this loop saw the trace), less
# the time the program's main thread, which takes the keys and draws, was
# ready to run but waited for a processor, and so did the strace a confined
# run traces it with (each traced call waits for it). A loaded machine
# stretches neither then; a main thread that waits for the disk is still
# counted.
root=$1 limit=$2
shift 2
log="$root/devscript.log"
frames=${FRAMES:-$root/frames}
updates() { grep -c "eink simulator: update" "$log"; }
now() { date +%s.%N; }
# Nanoseconds the main thread, and its tracer if any, have waited on a run
# queue (0 without them).
tracer=
if [ -n "${PROGRAM_PID:-}" ]; then
    parent=$(ps -o ppid= -p "$PROGRAM_PID" | tr -d ' ')
    [ "$(cat "/proc/$parent/comm" 2>/dev/null)" = strace ] && tracer=$parent
fi
queued() {
    total=0
    for pid in ${PROGRAM_PID:-} $tracer; do
        if [ -r "/proc/$pid/task/$pid/schedstat" ]; then
            total=$((total + $(cut -d ' ' -f 2 "/proc/$pid/task/$pid/schedstat")))
        fi
    done
    echo $total
}
# Waits until no update came for a second (at most 30 s).
still() {
    count=$(updates) since=$(now) end=$(($(date +%s) + 30))
    while [ "$(date +%s)" -lt "$end" ]; do
        sleep 0.1
        c=$(updates)
        if [ "$c" != "$count" ]; then
            count=$c since=$(now)
        elif [ "$(echo "$(now) - $since >= 1" | bc)" = 1 ]; then
            return 0
        fi
    done
    echo "keys-answered.sh: the panel never kept still" >&2
    exit 1
}
worst=0
for key in "$@"; do
    still
    bytes=$(printf '\\%03o\\%03o' "$key" $((key + 128)))
    before=$(updates) waited=$(queued) start=$(now)
    printf "$bytes" >"$root/dev/buttons"
    while [ "$(updates)" = "$before" ]; do
        if [ "$(echo "$(now) - $start > 10" | bc)" = 1 ]; then
            echo "keys-answered.sh: key $key not answered within 10 s" >&2
            exit 1
        fi
        sleep 0.01
    done
    seen=$(now)
    waited=$(($(queued) - waited))
    # The first update's frame, numbered from the program's start as the
    # updates are.
    frame=$(printf '%s/frame-%06d.png' "$frames" $((before + 1)))
    drawn=$(date -r "$frame" +%s.%N 2>/dev/null || echo "$seen")
    took=$(echo "scale=3; $drawn - $start - $waited / 1000000000" | bc)
    echo "keys-answered.sh: key $key answered after $took s (seen after $(echo "scale=3; ($seen - $start) / 1" | bc) s, $(echo "scale=3; $waited / 1000000000" | bc) s of it waiting for a processor)"
    if [ "$(echo "$took > $limit" | bc)" = 1 ]; then
        worst=1
    fi
done
[ "$worst" = 0 ] || echo "keys-answered.sh: a key answered later than $limit s" >&2
exit $worst
