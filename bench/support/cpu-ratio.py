#!/usr/bin/env python3
"""Times two commands as whole processes, in turn, by the CPU time (user and
system) the kernel accounts to each finished run; prints each one's median
and the median of the run-by-run ratios A/B. (Peak memory is not measured
here: a spawned child's peak starts at its spawner's; /usr/bin/time -v
measures it.)

    cpu-ratio.py [--batch N] RUNS COMMAND_A... --vs COMMAND_B...
    cpu-ratio.py [--batch N] RUNS COMMAND_A... --budget MS
    cpu-ratio.py [--batch N] RUNS COMMAND_A... --less COMMAND_F... --vs COMMAND_B...

Output is thrown away; one warm-up run of each is not counted. The last line
reads "ratio R" (R the median ratio of CPU times; against a budget, A's
median over the budget's milliseconds: a floor where no peer does the same
work). With --less, F is a floor A stands on (what the toolkit alone costs
to start): the three are run in turn, and R is the median of the run-by-run
(A - F) / B, what A spends above its floor against the whole of B.

A word "{fresh}" in a command is replaced, at each run, by the path of a
new empty folder, so that a command that writes files (an extractor) writes
them as its users have it do, into a folder of its own, never over its own
earlier output. With --batch N each of the RUNS samples is the sum of N runs
in a row: a run of a few tens of milliseconds is then many of the kernel's
accounting ticks long."""
import os
import shutil
import statistics
import sys
import tempfile


def run_once(argv):
    fresh = None
    if "{fresh}" in argv:
        fresh = tempfile.mkdtemp(prefix="cpu-ratio-")
        argv = [fresh if word == "{fresh}" else word for word in argv]
    # Spawned, not forked: a forked child would carry this interpreter's
    # memory (and its peak) into the program's accounting.
    null = [(os.POSIX_SPAWN_OPEN, fd, os.devnull, os.O_RDWR, 0) for fd in (0, 1, 2)]
    pid = os.posix_spawnp(argv[0], argv, os.environ, file_actions=null)
    _, status, usage = os.wait4(pid, 0)
    if fresh is not None:
        shutil.rmtree(fresh, ignore_errors=True)
    return usage.ru_utime + usage.ru_stime, os.waitstatus_to_exitcode(status)


BATCH = 1


def run(argv):
    total, status = 0.0, 0
    for _ in range(BATCH):
        seconds, code = run_once(argv)
        total += seconds
        status = status or code
    return total / BATCH, status


def budget(runs, a, milliseconds):
    run(a)
    times = [run(a)[0] for _ in range(runs)]
    median = statistics.median(times) * 1000
    print("A %.1f ms CPU (median of %d): %s" % (median, runs, " ".join(a)))
    print("budget %.1f ms CPU" % milliseconds)
    print("ratio %.2f" % (median / milliseconds))


def above_floor(runs, a, f, b):
    for argv in (a, f, b):
        run(argv)
    times = {"A": [], "F": [], "B": []}
    ratios = []
    for _ in range(runs):
        ta, tf, tb = run(a)[0], run(f)[0], run(b)[0]
        for key, value in (("A", ta), ("F", tf), ("B", tb)):
            times[key].append(value)
        ratios.append((ta - tf) / tb if tb > 0 else float("inf"))
    for key, argv in (("A", a), ("F", f), ("B", b)):
        print("%s %.1f ms CPU (median of %d): %s"
              % (key, statistics.median(times[key]) * 1000, runs, " ".join(argv)))
    print("ratio %.2f" % statistics.median(ratios))


def main():
    global BATCH
    args = sys.argv[1:]
    if args[0] == "--batch":
        BATCH = int(args[1])
        args = args[2:]
    runs = int(args[0])
    rest = args[1:]
    if len(rest) >= 2 and rest[-2] == "--budget":
        budget(runs, rest[:-2], float(rest[-1]))
        return
    split = rest.index("--vs")
    a, b = rest[:split], rest[split + 1:]
    if "--less" in a:
        less = a.index("--less")
        above_floor(runs, a[:less], a[less + 1:], b)
        return
    run(a)
    run(b)
    times_a, times_b, ratios = [], [], []
    for _ in range(runs):
        ta, _ = run(a)
        tb, _ = run(b)
        times_a.append(ta)
        times_b.append(tb)
        ratios.append(ta / tb if tb > 0 else float("inf"))
    print("A %.1f ms CPU (median of %d): %s" % (statistics.median(times_a) * 1000, runs, " ".join(a)))
    print("B %.1f ms CPU (median of %d): %s" % (statistics.median(times_b) * 1000, runs, " ".join(b)))
    print("ratio %.2f" % statistics.median(ratios))


main()
