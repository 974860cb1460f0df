#!/bin/sh
# A first scan of many new books leaves books.db writable while it runs:
# another connection, waiting for no one, takes the write lock and finds
# part of the books stored, between the scan's short transactions. A scan
# that held one transaction for its whole length shows another connection
# no book until the end, and no write lock before it.
set -u
: "${KXTOOL:?}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
count=2000

python3 - "$tmp/books" "$count" <<'PY'
import os, sys
for n in range(int(sys.argv[2])):
    folder = os.path.join(sys.argv[1], "shelf%02d" % (n // 100))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "book%04d.txt" % n), "w") as f:
        f.write("Book %d tells a short story of the sea and the ships on it.\n" % n)
PY
mkdir "$tmp/state"

# The scan starts stopped and runs only in the short slices the poller
# gives it: the poller looks while the scan stands still, so neither a scan
# that ends before a slow poller starts nor a poller holding the lock past
# the scan's busy wait decides the outcome, only where the scan's
# transactions leave the database between two slices.
sh -c 'kill -STOP $$; exec "$0" "$@"' "$KXTOOL" library --state-dir "$tmp/state" "$tmp/books" \
    >"$tmp/got" 2>"$tmp/err" &
scan=$!

# Lets the scan run a few milliseconds at a time; after each slice, with
# the scan stopped, prints the number of books it saw stored under a write
# lock of its own, the first time that is more than none and fewer than
# all; prints nothing if that never happens before the scan ends.
python3 - "$tmp/state/books.db" "$count" "$scan" >"$tmp/seen" <<'PY'
import os, signal, sqlite3, sys, time
path, count, scan = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])

def state():
    try:
        with open("/proc/%d/stat" % scan) as f:
            return f.read().split(")")[-1].split()[0]
    except OSError:
        return "Z"

def stopped():
    """Waits until the scan stands still; False once it has ended."""
    while True:
        now = state()
        if now == "Z" or now == "X":
            return False
        if now in ("T", "t"):
            return True
        time.sleep(0.0005)

while stopped():
    if os.path.exists(path):
        db = sqlite3.connect(path, timeout=0, isolation_level=None)
        try:
            db.execute("BEGIN IMMEDIATE")
            stored = db.execute("SELECT count(*) FROM Books").fetchone()[0]
            db.execute("UPDATE Books SET title = title WHERE book_id = 0")
            db.execute("COMMIT")
            if 0 < stored < count:
                print(stored)
                break
        except sqlite3.OperationalError:
            pass  # locked, or the tables are not made yet
        finally:
            db.close()
    os.kill(scan, signal.SIGCONT)
    time.sleep(0.003)
    try:
        os.kill(scan, signal.SIGSTOP)
    except ProcessLookupError:
        break
# The scan runs on to its end.
try:
    os.kill(scan, signal.SIGCONT)
except ProcessLookupError:
    pass
PY
# Whatever became of the poller, the scan is not left stopped.
kill -CONT "$scan" 2>/dev/null
wait "$scan"
status=$?

failed=0
[ "$status" -eq 0 ] || { echo "FAIL: the scan exited with $status ($(tail -1 "$tmp/err"))" >&2; failed=1; }
[ "$(head -1 "$tmp/got")" = "books: $count" ] || {
    echo "FAIL: the scan found $(head -1 "$tmp/got"), want books: $count" >&2
    failed=1
}
if [ -s "$tmp/seen" ]; then
    echo "another connection wrote while $(cat "$tmp/seen") of $count books were stored"
else
    echo "FAIL: no other connection could write books.db while the scan stored its books" >&2
    failed=1
fi
[ "$(sqlite3 "$tmp/state/books.db" 'SELECT count(*) FROM Books')" = "$count" ] || {
    echo "FAIL: books.db does not hold the $count books" >&2
    failed=1
}
[ "$failed" -eq 0 ] || exit 1
echo "library-lock: ok"
