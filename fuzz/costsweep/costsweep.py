#!/usr/bin/env python3
"""costsweep: grows each dimension a file controls by tens and times each
step under the release build, so that a class of input whose cost grows
faster than the file (or past the device's budget) is found before a
reader finds it.

    costsweep.py [--build DIR] [--scale ci|full] [--only NAME ...] [--list]
                 [--budget-seconds S] [--budget-mb MB]

For each shape of shapes.py, each step writes a file stating n of its
dimension into a scratch folder and runs it: a book through kxtool pages
(every page laid out), a device file through the device program on the
simulated board (started on a root holding it, walked to the screen that
reads it), a folder through kxtool library. Each step's processor time and
peak resident memory are taken above those of the shape's smallest step. A
step fails when it passes the
device's budget (10 s of processor time, 150 MB above the smallest step),
when its run is killed at the wall-clock limit, or when its cost grows
faster than its input: more than three times the ratio of the inputs
between two steps (a quadratic cost grows a hundredfold for a tenfold
input), once the cost is large enough to measure. --scale ci stops each
ladder where a step of a linear reader costs a fraction of a second; full
goes up to what a file of about 10 MB states. Exits 1 when any step
failed, 77 when the build holds no release programs.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import shapes  # noqa: E402

COMMON_FIXTURE = os.path.join(SOURCE, "tests", "tools", "devscript", "fixture")
DEVSCRIPT = os.path.join(SOURCE, "tools", "devscript", "devscript")
# The most a step of the CI scale states, by kind: enough for a quadratic
# class to show (a tenfold step of 1,000 to 10,000 costs it a hundredfold)
# while every linear step stays well under a second.
CI_LIMITS = {"book": 10_000, "device": 100_000, "dict": 10_000_000, "library": 1000}
CI_LIMITS_BY_SHAPE = {"mp3-zeros-after-tag": 100_000_000, "txtgz-line-feeds": 1_000_000,
                      "tcr-line-feeds": 1_000_000, "ztxt-line-feeds": 1_000_000,
                      "txt-line-feeds": 1_000_000, "epub-chapters": 10,
                      "archive-fan-out": 1000}
# A cost below these is noise, whatever its ratio to the step before.
NOISE_SECONDS = 0.3
NOISE_MB = 20.0
GROWTH_SLACK = 3.0


class Step:
    def __init__(self, n, seconds, mb, wall, killed, note=""):
        self.n = n
        self.seconds = seconds
        self.mb = mb
        self.wall = wall
        self.killed = killed
        self.note = note


def run_book(build, path, wall_limit, drawn):
    kxtool = os.path.join(build, "tools", "kxtool", "kxtool")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen",
               QUILLO_ROOT=os.path.join(build, "root"))
    times = path + ".time"
    started = time.monotonic()
    command = ["/usr/bin/time", "-f", "%U %S %M", "-o", times, "timeout", "-s", "KILL",
               str(wall_limit), "sh", os.path.join(SOURCE, "tests", "support", "scratch-root.sh"),
               kxtool, "pages"] + (["--png", path + ".pages"] if drawn else []) + [path]
    result = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    wall = time.monotonic() - started
    with open(times) as f:
        fields = f.read().split()[-3:]
    seconds = float(fields[0]) + float(fields[1])
    pages = re.findall(rb"^pages: (\d+)", result.stdout, re.M)
    note = "%s pages" % pages[-1].decode() if pages else "no pages (%s)" % (
        result.stderr.decode(errors="replace").strip().splitlines()[-1:] or ["no output"])[0]
    return seconds, int(fields[2]) / 1024.0, wall, result.returncode == 137 or wall >= wall_limit, \
        note


def run_dict(build, folder, wall_limit):
    """kxtool dict looks up the word the shape's dictionary in folder holds
    (make answers it), as the device's front end does."""
    kxtool = os.path.join(build, "tools", "kxtool", "kxtool")
    env = dict(os.environ, QUILLO_ROOT=os.path.join(build, "root"))
    times = os.path.join(folder, "dict.time")
    started = time.monotonic()
    command = ["/usr/bin/time", "-f", "%U %S %M", "-o", times, "timeout", "-s", "KILL",
               str(wall_limit), kxtool, "dict", "--data-dir", folder, "happy"]
    result = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    wall = time.monotonic() - started
    with open(times) as f:
        fields = f.read().split()[-3:]
    seconds = float(fields[0]) + float(fields[1])
    shown = result.stdout.count(b"\n")
    note = "%d lines shown" % shown if result.returncode == 0 else "status %d" % result.returncode
    return seconds, int(fields[2]) / 1024.0, wall, result.returncode != 0 or wall >= wall_limit, \
        note


def run_library(build, books, wall_limit):
    """kxtool library walks the folder books (make answers it), its
    database in a folder of its own beside it, as the device's library
    does at start."""
    kxtool = os.path.join(build, "tools", "kxtool", "kxtool")
    state = os.path.join(os.path.dirname(books), "state")
    os.makedirs(state, exist_ok=True)
    env = dict(os.environ, QUILLO_ROOT=os.path.join(build, "root"))
    times = os.path.join(state, "library.time")
    started = time.monotonic()
    command = ["/usr/bin/time", "-f", "%U %S %M", "-o", times, "timeout", "-s", "KILL",
               str(wall_limit), kxtool, "library", "--state-dir", state, books]
    result = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    wall = time.monotonic() - started
    with open(times) as f:
        fields = f.read().split()[-3:]
    seconds = float(fields[0]) + float(fields[1])
    found = re.findall(rb"^books: (\d+)", result.stdout, re.M)
    note = "%s books" % found[0].decode() if found else "status %d" % result.returncode
    return seconds, int(fields[2]) / 1024.0, wall, result.returncode != 0 or wall >= wall_limit, \
        note


MEASURE = r"""#!/bin/sh
# The device program's processor time and peak resident memory so far.
for status in /proc/[0-9]*/environ; do
    pid=${status#/proc/}; pid=${pid%/environ}
    if tr '\0' '\n' <"$status" 2>/dev/null | grep -qx "QUILLO_ROOT=$ROOT" &&
        [ "$(basename "$(readlink /proc/$pid/exe)")" = quillo ]; then
        ticks=$(getconf CLK_TCK)
        set -- $(cut -d' ' -f14,15 /proc/$pid/stat)
        hwm=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' /proc/$pid/status)
        echo "$((($1 + $2) * 1000 / ticks)) $hwm" >"$SWEEP_MEASURE"
        exit 0
    fi
done
echo "measure: no device program under $ROOT" >&2
exit 1
"""


def run_device(build, folder, plan, wall_limit):
    program = os.path.join(build, "device", "program", "quillo")
    measure = os.path.join(folder, "measure.sh")
    with open(measure, "w") as f:
        f.write(MEASURE)
    out = os.path.join(folder, "measured")
    lines = ["timeout %d" % wall_limit, "wait update full 0,0 600x800"]
    for key in plan.get("keys", []):
        lines += ["key %d" % key, "wait update"]
    # What the last key starts may answer with more than one update (a row
    # marked, then the page it opens).
    lines += plan.get("waits", [])
    lines.append('run sh "%s"' % measure)
    script = os.path.join(folder, "sweep.script")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    env = dict(os.environ, SWEEP_MEASURE=out)
    started = time.monotonic()
    result = subprocess.run([sys.executable, DEVSCRIPT, "--program", program, "--fixture",
                             COMMON_FIXTURE, "--fixture", folder, "--time-scale", "10",
                             "--timeout", str(wall_limit), "--run-timeout",
                             str(wall_limit * 2 + 30), script],
                            env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    wall = time.monotonic() - started
    if result.returncode != 0 or not os.path.exists(out):
        tail = result.stderr.decode(errors="replace").strip().splitlines()[:1]
        return 0.0, 0.0, wall, True, "the run failed: %s" % (tail[0] if tail else "no output")
    with open(out) as f:
        ms, kb = f.read().split()
    return int(ms) / 1000.0, int(kb) / 1024.0, wall, False, ""


def ladder(shape, scale):
    if scale == "full":
        return shape.ladder
    # A picture's points are drawn one by one: a tenth as many keep its
    # steps as short as a reader's.
    limit = CI_LIMITS_BY_SHAPE.get(shape.name, CI_LIMITS[shape.kind] //
                                   (10 if shape.name.startswith("svg-") else 1))
    steps = [n for n in shape.ladder if n <= limit]
    # A start of the device program costs seconds: the last step and the
    # one a hundredth of it.
    if shape.kind == "device":
        steps = steps[::-2][:2][::-1]
    return steps


def floor_step(kind, build, wall_limit, work):
    """What running the smallest file of the kind costs: the program's own
    start, which every step's cost is taken above."""
    folder = tempfile.mkdtemp(prefix="floor-", dir=work)
    try:
        if kind == "book":
            made = shapes.epub(folder, [shapes.XHTML_HEAD + b"<p>a</p>" + shapes.XHTML_TAIL])
            seconds, mb, wall, killed, note = run_book(build, made, wall_limit, True)
        elif kind == "dict":
            shapes.dict_entry("entry-plain")(10, folder)
            seconds, mb, wall, killed, note = run_dict(build, folder, wall_limit)
        elif kind == "library":
            books = os.path.dirname(shapes.write(folder, "books/book.txt", b"A book.\n"))
            seconds, mb, wall, killed, note = run_library(build, books, wall_limit)
        else:
            seconds, mb, wall, killed, note = run_device(build, folder, {"keys": []},
                                                         wall_limit)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    if killed:
        raise SystemExit("costsweep: the floor of a %s does not run: %s" % (kind, note))
    return Step(0, seconds, mb, wall, killed, note)


def judge(steps, floor, budget_seconds, budget_mb, wall_limit):
    """What is wrong with the last of steps (a shape's steps so far, n
    growing), or None: past the budget, not done in time, or its cost grown
    more than GROWTH_SLACK times as fast as its input since the step a tenth
    its size (the one before it where the ladder has none)."""
    step = steps[-1]
    n = step.n
    # The floor, or a first step that cost less (the machine's pace varies
    # by a few hundredths of a second).
    base = Step(0, min(floor.seconds, steps[0].seconds), min(floor.mb, steps[0].mb), 0, False)
    cost = step.seconds - base.seconds
    held = step.mb - base.mb
    if step.killed:
        return "not done within %d s (%s)" % (wall_limit, step.note)
    if cost > budget_seconds:
        return "%.1f s of processor time, over the budget of %g s" % (cost, budget_seconds)
    if held > budget_mb:
        return "%.0f MB held, over the budget of %g MB" % (held, budget_mb)
    if len(steps) < 2:
        return None
    # Against the step a tenth as large (the one before it on a ladder of
    # tens), where the ladder has one: against one further back, a cost
    # that grows as the square would still sit in the noise there.
    tenth = [s for s in steps[:-1] if s.n * 10 <= n]
    before = tenth[-1] if tenth else steps[-2]
    ratio = float(n) / before.n
    grew = cost / max(before.seconds - base.seconds, NOISE_SECONDS / 10)
    held_before = max(before.mb - base.mb, NOISE_MB / 4)
    if cost > NOISE_SECONDS and grew > GROWTH_SLACK * ratio:
        return "processor time grew %.0f-fold for a %.0f-fold input" % (grew, ratio)
    if held > NOISE_MB and held / held_before > GROWTH_SLACK * ratio:
        return "memory grew %.0f-fold for a %.0f-fold input" % (held / held_before, ratio)
    return None


def sweep_shape(shape, build, scale, budget_seconds, budget_mb, wall_limit, work, floor):
    steps = []
    failures = []
    for n in ladder(shape, scale):
        folder = tempfile.mkdtemp(prefix="step-", dir=work)
        try:
            made = shape.make(n, folder)
            if shape.kind == "book":
                seconds, mb, wall, killed, note = run_book(build, made, wall_limit,
                                                           shape.name.startswith("svg-"))
            elif shape.kind == "dict":
                seconds, mb, wall, killed, note = run_dict(build, folder, wall_limit)
            elif shape.kind == "library":
                seconds, mb, wall, killed, note = run_library(build, made, wall_limit)
            else:
                seconds, mb, wall, killed, note = run_device(build, folder, made, wall_limit)
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        step = Step(n, seconds, mb, wall, killed, note)
        steps.append(step)
        problem = judge(steps, floor, budget_seconds, budget_mb, wall_limit)
        base = Step(0, min(floor.seconds, steps[0].seconds), min(floor.mb, steps[0].mb), 0,
                    False)
        print("  %-24s n=%-12d %7.2f s %8.1f MB (+%.2f s, +%.1f MB) %s" %
              (shape.name, n, step.seconds, step.mb, step.seconds - base.seconds,
               step.mb - base.mb, step.note), flush=True)
        if problem:
            failures.append("%s at n=%d (%s): %s" % (shape.name, n, shape.what, problem))
            # A larger step of a failing class only costs more.
            break
    return failures


def main(argv):
    parser = argparse.ArgumentParser(prog="costsweep", description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(SOURCE, "build"),
                        help="a release build folder (default: build)")
    parser.add_argument("--scale", choices=("ci", "full"), default="full")
    parser.add_argument("--only", action="append", default=[],
                        help="run the shapes whose names start with this (repeated)")
    parser.add_argument("--list", action="store_true", help="list the shapes")
    parser.add_argument("--budget-seconds", type=float, default=10.0)
    parser.add_argument("--budget-mb", type=float, default=150.0)
    parser.add_argument("--wall", type=int, default=60, help="seconds a step may run")
    args = parser.parse_args(argv)
    every = shapes.shapes(COMMON_FIXTURE)
    if args.only:
        every = [s for s in every if any(s.name.startswith(o) for o in args.only)]
    if args.list:
        for shape in every:
            print("%-24s %-6s %s, n up to %d" % (shape.name, shape.kind, shape.what,
                                                 shape.ladder[-1]))
        return 0
    build = os.path.abspath(args.build)
    wanted = {"book": os.path.join(build, "tools", "kxtool", "kxtool"),
              "dict": os.path.join(build, "tools", "kxtool", "kxtool"),
              "library": os.path.join(build, "tools", "kxtool", "kxtool"),
              "device": os.path.join(build, "device", "program", "quillo")}
    for kind in {s.kind for s in every}:
        if not os.access(wanted[kind], os.X_OK):
            print("costsweep: %s is not built; skipped" % wanted[kind])
            return 77
    work = tempfile.mkdtemp(prefix="quillo-costsweep-")
    failures = []
    started = time.monotonic()
    try:
        floors = {kind: floor_step(kind, build, args.wall, work) for kind in {s.kind for s in every}}
        for kind, floor in sorted(floors.items()):
            print("  the floor of a %s: %.2f s, %.1f MB" % (kind, floor.seconds, floor.mb))
        for shape in every:
            failures += sweep_shape(shape, build, args.scale, args.budget_seconds,
                                    args.budget_mb, args.wall, work, floors[shape.kind])
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("costsweep: %d shapes in %.0f s" % (len(every), time.monotonic() - started))
    for failure in failures:
        print("FAIL: " + failure)
    print("%d passed, %d failed" % (len(every) - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
