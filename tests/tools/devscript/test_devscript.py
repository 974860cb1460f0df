#!/usr/bin/env python3
"""devscript against the e-paper demonstration (keys, panel updates, exit)
and against a stand-in board program (the fixture's device root, board
events through the control FIFO, waits on the device log, failing lines,
writes outside the root under --confined).

    python3 test_devscript.py DEVSCRIPT EINKDEMO
"""
import os
import subprocess
import sys
import tempfile
import time

# A program in the place of the device program: it reads board events from
# the control FIFO and logs each as the simulated board does; "power" ends it
# with the power-off exit code.
STAND_IN = r'''#!/usr/bin/env python3
import json, os, sys
root = os.environ["QUILLO_ROOT"]
fifo = os.path.join(root, "dev", "simctl")
if not os.path.exists(fifo):
    os.mkfifo(fifo, 0o600)
log = os.path.join(root, "var", "log", "quillo-device.log")
with open(fifo) as events:
    for line in events:
        line = line.strip()
        with open(log, "a") as out:
            out.write(json.dumps({"service": "board", "call": "event", "args": [line]}) + "\n")
        print("stand-in: " + line, flush=True)
        if line == "power":
            sys.exit(90)
'''

# A program that draws home at its start and answers each board event with
# an update, an output line and a device log line; "usb pc" with two of
# each, as a step that redraws twice does.
ECHO = r'''#!/usr/bin/env python3
import json, os
root = os.environ["QUILLO_ROOT"]
fifo = os.path.join(root, "dev", "simctl")
if not os.path.exists(fifo):
    os.mkfifo(fifo, 0o600)
log = os.path.join(root, "var", "log", "quillo-device.log")
print("eink simulator: update full 0,0 600x800", flush=True)
with open(fifo) as events:
    for line in events:
        line = line.strip()
        for time in (1, 2) if line == "usb pc" else (1,):
            with open(log, "a") as out:
                out.write(json.dumps({"call": "event", "args": [line, time]}) + "\n")
            print("echo: %s %d" % (line, time), flush=True)
            print("eink simulator: update part 0,0 8x8", flush=True)
'''

# A program that answers each key with a frame and its update after a
# quarter of a second of its own processor time, as a busy screen would.
SLOW_KEYS = r'''#!/usr/bin/env python3
import os, time
root = os.environ["QUILLO_ROOT"]
frames = os.environ["QUILLO_EINK_FRAMES"]
fifo = os.path.join(root, "dev", "buttons")
if not os.path.exists(fifo):
    os.mkfifo(fifo, 0o600)
drawn = 0
def draw():
    global drawn
    drawn += 1
    open(os.path.join(frames, "frame-%06d.png" % drawn), "w").close()
    print("eink simulator: update full 0,0 600x800", flush=True)
draw()
# Read and written: the open neither waits for a writer nor meets an end.
buttons = os.open(fifo, os.O_RDWR)
while True:
    for byte in os.read(buttons, 2):
        if byte < 128:
            end = time.process_time() + 0.25
            while time.process_time() < end:
                pass
            draw()
'''

# A program that stops answering: it and the child it starts ignore
# SIGTERM and sleep, the child's id left in the root for the test to look
# for after the run.
DEAF = r'''#!/bin/sh
trap '' TERM
sleep 1000 &
echo $! >"$QUILLO_ROOT/child.pid"
echo "deaf: asleep"
while :; do sleep 1000; done
'''

# A program that writes inside its device root and, in several ways, beside
# it in OUTSIDE: a file opened for writing, one named relative to a folder
# it changed to, a folder made and a file renamed there.
ESCAPING = r'''#!/bin/sh
echo fine >"$QUILLO_ROOT/tmp/fine"
cd "$OUTSIDE" && echo x >relative
echo x >"$OUTSIDE/written"
mkdir "$OUTSIDE/made"
echo y >"$QUILLO_ROOT/tmp/moved" && mv "$QUILLO_ROOT/tmp/moved" "$OUTSIDE/moved"
echo "escaping: done"
exec sleep 1000
'''

# A kxtool in the place of the run lines' one: it writes into its state
# folder (QUILLO_ROOT), the folder its --png names, and beside them.
ESCAPING_KXTOOL = r'''#!/bin/sh
echo fine >"$QUILLO_ROOT/cache"
echo fine >"$2/page-0001.png"
echo x >"$OUTSIDE/kxtool-written"
'''

# The font library keeps a few objects to the end of the sanitized
# demonstration; they are the library's, listed in the project's
# suppressions, and its exit status must not be the leak report's.
SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "sanitizer",
                            "lsan.supp")
LEAK_SUPPRESSED = dict(os.environ,
                       LSAN_OPTIONS="suppressions=%s:print_suppressions=0" % SUPPRESSIONS)


def run(devscript, program, script_text, folder, *options, timeout="30", prefix=(), env=None):
    script = os.path.join(folder, "case.script")
    with open(script, "w") as out:
        out.write(script_text)
    return subprocess.run([*prefix, sys.executable, devscript, "--program", program, "--timeout",
                           timeout, *options, script], capture_output=True, text=True,
                          env=env or LEAK_SUPPRESSED)


def temporary_roots(devscript, program, folder, fixture):
    """Runs with a temporary device root, made in a folder of the test's
    own: a medium a run line mounted over a folder of the root (in a mount
    namespace of devscript's own, as full/run.sh gives it) is no reason to
    leave the root behind, and a root that cannot be removed fails the run,
    saying what is left."""
    scratch = os.path.join(folder, "scratch")
    os.makedirs(scratch)
    env = dict(LEAK_SUPPRESSED, TMPDIR=scratch)

    def roots_left():
        return [name for name in os.listdir(scratch) if name.startswith("devscript-")]

    if subprocess.run(["unshare", "-rm", "true"], capture_output=True).returncode != 0:
        print("devscript test: no user and mount namespaces here, the mounted medium not tried")
    else:
        result = run(devscript, program,
                     "run mount -t tmpfs -o size=64k tmpfs \"$ROOT/data/etc\"\n"
                     "run mkdir \"$ROOT/data/etc/inner\"\n"
                     "run mount -t tmpfs -o size=64k tmpfs \"$ROOT/data/etc/inner\"\n"
                     "run touch \"$ROOT/data/etc/inner/on-medium\"\n", folder,
                     "--fixture", fixture, prefix=("unshare", "-rm"), env=env)
        expect(result, 0, "4: run touch", "a medium mounted in the root")
        if roots_left():
            raise SystemExit("devscript test, a medium mounted in the root: left %s\n%s"
                             % (roots_left(), result.stderr))

    probe = os.path.join(scratch, "probe")
    open(probe, "w").close()
    if subprocess.run(["chattr", "+i", probe], capture_output=True).returncode != 0:
        print("devscript test: no immutable files here, a root left behind not tried")
        os.remove(probe)
        return
    subprocess.run(["chattr", "-i", probe], check=True)
    os.remove(probe)
    try:
        result = run(devscript, program,
                     "run touch \"$ROOT/data/stuck\" && chattr +i \"$ROOT/data/stuck\"\n",
                     folder, "--fixture", fixture, env=env)
        expect(result, 1, "was left behind, holding root/data/stuck", "a root left behind")
        expect(result, 1, "root/data/stuck: Operation not permitted", "a root left behind")
    finally:
        subprocess.run(["chattr", "-R", "-i", scratch], capture_output=True)


def alive(pid):
    """Whether PID runs: a killed one may still wait a moment to be reaped
    by whoever took it in."""
    for _ in range(20):
        try:
            with open("/proc/%d/stat" % pid) as stat:
                if stat.read().rsplit(")", 1)[1].split()[0] in "ZX":
                    return False
        except FileNotFoundError:
            return False
        time.sleep(0.1)
    return True


def confined(devscript, stand_in, folder):
    """--confined names each file the program made or opened for writing
    outside its device root, and each a run line's kxtool wrote outside its
    state folder and its --png folder; a program that keeps to its root
    passes."""
    outside = os.path.realpath(os.path.join(folder, "outside"))
    os.makedirs(outside)
    programs = {}
    for name, text in (("escaping", ESCAPING), ("escaping-kxtool", ESCAPING_KXTOOL)):
        programs[name] = os.path.join(folder, name)
        with open(programs[name], "w") as out:
            out.write(text)
        os.chmod(programs[name], 0o755)
    env = dict(LEAK_SUPPRESSED, OUTSIDE=outside, KXTOOL=programs["escaping-kxtool"])
    result = run(devscript, programs["escaping"],
                 "wait output escaping: done\n"
                 "run mkdir state png && QUILLO_ROOT=\"$ROOT/state\" \"$KXTOOL\" --png png\n",
                 folder, "--confined", "--root", os.path.join(folder, "confined-root"), env=env)
    for name in ("relative", "written", "made", "moved"):
        expect(result, 1, "the program wrote outside its device root: %s/%s"
               % (outside, name), "a write outside the root, " + name)
    expect(result, 1, "kxtool wrote outside its state folder: %s/kxtool-written" % outside,
           "a kxtool write outside its state folder")
    if "fine" in result.stderr or "page-0001" in result.stderr:
        raise SystemExit("devscript test, confined: a write inside was named\n" + result.stderr)
    # $PROGRAM_PID names the program itself, not the tracer around it.
    expect(run(devscript, stand_in, "run test -f \"$ROOT/dev/pvi_io/sd_detect\"\n"
               "run grep -q stand-in /proc/$PROGRAM_PID/cmdline && "
               "test \"$(cat /proc/$PROGRAM_PID/comm)\" != strace\n", folder,
               "--confined", "--root", os.path.join(folder, "kept-root")), 0,
           "2: run grep", "a program that keeps to its root")


def waits_after_events(devscript, folder):
    """A wait must match what was traced after the event it follows: the
    second update, log or output line of a step that makes two is refused to
    the next event's wait, naming both lines; "wait earlier" takes it, a
    wait for each of the two passes, a wait for the second's output line
    passes the updates before it, and a start counts anew."""
    echo = os.path.join(folder, "echo")
    with open(echo, "w") as out:
        out.write(ECHO)
    os.chmod(echo, 0o755)
    # The pause lets the second of each reach devscript before the event.
    twice = "wait update full\nusb pc\n%s\nrun sleep 0.5\nsd out\n%s\n"
    cases = [
        ("an update left by the step before", twice % ("wait update part", "wait update"), 1,
         "line 6 (wait update): matched the update part 0,0 8x8 traced before line 5 (sd out)"),
        ("a device log line left", twice % ("wait log \"usb pc\"", "wait log \"event\""), 1,
         "line 6 (wait log \"event\"): matched the log line "),
        ("an output line left", twice % ("wait output echo: usb pc", "wait output echo:"), 1,
         "line 6 (wait output echo:): matched the output line 'echo: usb pc 2' traced before "
         "line 5 (sd out)"),
        ("a wait for the event's own", twice % ("wait update part", "wait output echo: sd out"),
         0, "6: wait output echo: sd out"),
        ("each of the two awaited", twice % ("wait update part\nwait update part",
                                             "wait update part"), 0, "7: wait update part"),
        ("a wait marked earlier", twice % ("wait update part", "wait earlier update part"), 0,
         "6: wait earlier update part"),
        ("a wait marked earlier of no such kind", twice % ("wait update", "wait earlier exit"),
         1, "line 6 (wait earlier exit): not a script line"),
        ("an output line awaited, then an update",
         twice % ("wait output echo: usb pc 2\nwait update part", "wait update part"), 0,
         "7: wait update part"),
        ("a start", "wait update full\nusb pc\nwait update part\nwait update part\nkill\n"
         "start\nwait update full\nsd out\nwait update part\n", 0, "9: wait update part"),
    ]
    for what, text, status, needle in cases:
        expect(run(devscript, echo, text, folder), status, needle, what)
    # A run whose waits are still to be mended goes on, warned.
    result = run(devscript, echo, twice % ("wait update part", "wait update") + "usb out\n",
                 folder, "--earlier-waits-warn")
    expect(result, 0, "warning: line 6: matched the update part 0,0 8x8 traced before line 5",
           "a run that only warns")
    expect(result, 0, "7: usb out", "a run that only warns")


def keys_answered(devscript, folder):
    """keys-answered.sh times a key by the program's own time: a program
    that answers within the limit passes though the processor it runs on
    is shared with three busy loops (it waits there most of the time), and
    one that answers later fails."""
    slow = os.path.join(folder, "slow-keys")
    with open(slow, "w") as out:
        out.write(SLOW_KEYS)
    os.chmod(slow, 0o755)
    helper = os.path.join(os.path.dirname(os.path.abspath(__file__)), "runs", "keys-answered.sh")
    # Each loop in a session of its own: the scheduler shares a processor
    # between sessions first, so the program gets a quarter of it.
    busy = ("run taskset -pc 0 $PROGRAM_PID >/dev/null && for i in 1 2 3; do "
            "taskset -c 0 setsid sh -c 'echo $$ >>busy.pids; while :; do :; done' & done; "
            "sh %s \"$ROOT\" %s 4 4; status=$?; kill $(cat busy.pids); exit $status\n")
    for limit, status, needle in (("0.5", 0, "keys-answered.sh: key 4 answered after"),
                                  ("0.1", 1, "a key answered later than 0.1 s")):
        expect(run(devscript, slow, "wait update full\n" + busy % (helper, limit), folder),
               status, needle, "keys answered within %s s on a shared processor" % limit)


def expect(result, status, needle, what):
    if result.returncode != status or needle not in result.stdout + result.stderr:
        raise SystemExit("devscript test, %s: status %d\n%s%s"
                         % (what, result.returncode, result.stdout, result.stderr))


def main():
    devscript, einkdemo = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        # Keys through the button FIFO, updates from the controller's trace.
        expect(run(devscript, einkdemo, "wait update full 0,0 600x800\n"
                   "key 14   # next page\nwait update part\nframes 2\nkey 11\nwait exit 0\n",
                   folder), 0, "6: wait exit 0", "the demonstration")

        # A program killed and started again: the new one's updates are
        # counted from none, the killed one's log and frames are not its.
        crashed = os.path.join(folder, "crashed")
        expect(run(devscript, einkdemo, "wait update full 0,0 600x800\nkey 14\nwait update part\n"
                   "kill\nrun test -f \"$ROOT/devscript.log\"\n"
                   "start\nwait update full 0,0 600x800\nframes 1\n"
                   "run test \"$(ls \"$FRAMES\" | wc -l)\" = 1\n"
                   "run test \"$(grep -c 'simulator: update' \"$ROOT/devscript.log\")\" = 1\n"
                   "run grep -q 'update part' \"$ROOT/devscript-1.log\"\n"
                   "key 11\nwait exit 0\nstart\nwait update full\nkill\n", folder,
                   "--root", crashed), 0, "16: kill", "a program killed and started again")
        expect(run(devscript, einkdemo, "wait update\nstart\n", folder), 1,
               "line 2 (start): the program still runs", "a start over a running program")
        expect(run(devscript, einkdemo, "wait update\nkill\nkey 14\n", folder), 1,
               "line 3 (key 14): the program ended", "a key to a killed program")

        # A wait that never comes names its line and ends with status 1.
        expect(run(devscript, einkdemo, "wait update full\ntimeout 1\n"
                   "wait update full 1,1 2x2\n", folder), 1,
               "line 3 (wait update full 1,1 2x2): timed out", "a timeout")
        expect(run(devscript, einkdemo, "key 1\n", folder), 1, "not a key code", "a bad key")
        expect(run(devscript, einkdemo, "wait update\nfly away\n", folder), 1,
               "line 2 (fly away): not a script line", "an unknown line")
        expect(run(devscript, einkdemo, "wait update\nfree card 10\n", folder), 1,
               "line 2 (free card 10): not a script line", "a free space of no storage")

        # The fixture's card and data in the device root, board events in
        # the device log, the program's exit code.
        stand_in = os.path.join(folder, "stand-in")
        with open(stand_in, "w") as out:
            out.write(STAND_IN)
        os.chmod(stand_in, 0o755)
        fixture = os.path.join(folder, "fixture")
        os.makedirs(os.path.join(fixture, "card", "Books"))
        os.makedirs(os.path.join(fixture, "data", "etc"))
        open(os.path.join(fixture, "card", "Books", "a.txt"), "w").close()
        with open(os.path.join(fixture, "data", "etc", "systeminfo"), "w") as out:
            out.write("FLASH_ENABLE\n1\n")
        root = os.path.join(folder, "root")
        expect(run(devscript, stand_in,
                   "sd out\nwait log \"sd out\"\nusb pc\nwait output stand-in: usb pc\n"
                   "run test -f \"$ROOT/sim/card/Books/a.txt\"\n"
                   "run grep -q FLASH_ENABLE \"$ROOT/data/etc/systeminfo\"\n"
                   "run test \"$(cat \"$ROOT/dev/pvi_io/sd_detect\")\" = 1\n"
                   "run test -e \"$ROOT/dev/mmcblk0p1\"\n"
                   "free sd 4096\nwait log \"free sd 4096\"\nfree flash host\n"
                   "wait output stand-in: free flash host\n"
                   "power\nwait exit 90\n",
                   folder, "--fixture", fixture, "--root", root), 0, "14: wait exit 90",
               "the stand-in")
        expect(run(devscript, stand_in, "run test -e \"$ROOT/dev/mmcblk0p1\"\n", folder,
                   "--no-card", "--root", os.path.join(folder, "empty")), 1,
               "the command failed", "an empty slot")

        # A fixture of the script's own, named relative to its folder on its
        # first line, laid over the command line's: its file wins, the
        # others stay.
        variant = os.path.join(folder, "variant")
        os.makedirs(os.path.join(variant, "data", "etc"))
        with open(os.path.join(variant, "data", "etc", "systeminfo"), "w") as out:
            out.write("BOOKSTACK\n1\n")
        expect(run(devscript, stand_in, "#!devscript --fixture variant\n"
                   "run grep -q BOOKSTACK \"$ROOT/data/etc/systeminfo\"\n"
                   "run ! grep -q FLASH_ENABLE \"$ROOT/data/etc/systeminfo\"\n"
                   "run test -f \"$ROOT/sim/card/Books/a.txt\"\n",
                   folder, "--fixture", fixture, "--root", os.path.join(folder, "layered")), 0,
               "4: run test -f", "a layered fixture")

        waits_after_events(devscript, folder)
        keys_answered(devscript, folder)
        temporary_roots(devscript, stand_in, folder, fixture)
        confined(devscript, stand_in, folder)

        # A program that stops answering is ended with every process it
        # started, within the wait's timeout and the grace after it; so is a
        # whole run that outlasts its own timeout, whatever a script's
        # "timeout" line asks, and a run line that does not end.
        deaf = os.path.join(folder, "deaf")
        with open(deaf, "w") as out:
            out.write(DEAF)
        os.chmod(deaf, 0o755)
        hung = [("a wait that never comes", "wait output deaf: asleep\nwait output awake\n",
                 "line 2 (wait output awake): timed out", 3, ()),
                ("a run beyond its timeout", "timeout 600\nwait output deaf: asleep\n"
                 "wait output awake\n", "the run took longer than its timeout", 3,
                 ("--run-timeout", "3")),
                ("a run line that does not end", "wait output deaf: asleep\n"
                 "run trap '' TERM; sleep 1000 & echo $! >\"$ROOT/line.pid\"; wait\n",
                 "the command took longer than its timeout", 3, ())]
        for what, text, needle, limit, options in hung:
            root = os.path.join(folder, "deaf-root-%d" % len(os.listdir(folder)))
            started = time.monotonic()
            result = run(devscript, deaf, text, folder, "--root", root, *options,
                         timeout=str(limit))
            took = time.monotonic() - started
            expect(result, 1, needle, what)
            # The timeout, the grace before SIGKILL (twice at most: the
            # run line's and the program's) and the start.
            if took > limit + 10:
                raise SystemExit("devscript test, %s: ended after %.1f s" % (what, took))
            for name in ("child.pid", "line.pid"):
                path = os.path.join(root, name)
                if not os.path.exists(path):
                    continue
                with open(path) as pid_file:
                    pid = int(pid_file.read())
                if alive(pid):
                    raise SystemExit("devscript test, %s: process %d outlived the run"
                                     % (what, pid))

        # Usage errors.
        result = subprocess.run([sys.executable, devscript, "--program",
                                 os.path.join(folder, "none"), "x"], capture_output=True)
        if result.returncode != 2:
            raise SystemExit("devscript test: a missing program gave %d" % result.returncode)
    print("devscript test: ok")


if __name__ == "__main__":
    main()
