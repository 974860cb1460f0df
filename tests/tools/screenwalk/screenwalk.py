#!/usr/bin/env python3
"""screenwalk: walks the device program's screens from home over its keys.

    screenwalk.py --program QUILLO [--budget SECONDS] [--scene NAME ...]
                  [--lanes N]

Each scene is a device the walk starts fresh (a fixture, maybe the test
store server, maybe a screen the device shows by itself after start, maybe
a screen that keys pressed at home open, below which alone it walks). From
its first screen the walk presses every key 2 to 17 at every screen it has
not met yet, breadth first, and at every screen it meets checks that

- the program answers each key within two seconds and does not end;
- the screen's leave key (back, 11, unless the screen's own key table gives
  another) reaches home within eight presses, through screens that each
  differ from the last;
- leaving a screen puts the screen-status stack back as it was before the
  screen was entered (the program's "screen status:" lines tell the stack);
- at each screen it walks, after a round of the board's events (a cable to a
  computer plugged and pulled, the card taken out and put back, a charger,
  the battery running low), the program still takes its keys and the
  screen's way out is the one it had.

A screen is named by its status value, the stack's depth and a hash of its
frame with the clock and the battery masked. A page turn (14, 15) that
neither pushes nor pops stays on the same screen; a second screen of one
status opened from the same list (another book of the shelf) is checked on
leaving but not walked again. With --lanes the scenes are walked that many
side by side, each lane in the whole budget. Exits 0 when nothing trapped,
1 with each trap and the keys that reach it, 2 on a usage error.
"""
import argparse
import collections
import hashlib
import importlib.machinery
import importlib.util
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
FIXTURES = os.path.join(TOP, "tests", "tools", "devscript")

KEYS = list(range(2, 18))
BACK = 11
PAGE_KEYS = (14, 15)
LEAVE_PRESSES = 8
# A key is answered when its first panel update comes within this time, or
# when the program has nothing to do for it.
ANSWER_SECONDS = 2.0
# The panel has settled when no update came and the program used next to
# no processor time for this long.
QUIET_SECONDS = 0.15
SETTLE_LIMIT_SECONDS = 20.0
# Updates that say something else follows (x, y, width, height): the
# message bar at the foot (a loading message stays a second before the
# package unpacks) and the busy icons. After one of them the panel has
# settled only after this long without another.
TRANSIENT_AREAS = ((2, 734, 596, 66), (555, 749, 34, 34), (555, 146, 34, 34))
TRANSIENT_QUIET_SECONDS = 1.5
# The network's notices (joining a cell, fetching a store page) follow one
# another two seconds apart: the scenes that meet them wait longer.
NETWORK_QUIET_SECONDS = 4.0
# A network key's first notice comes more than a second after the key: the
# program first waits on a timer, then sleeps in its main thread (the
# system calls nanosleep and clock_nanosleep of x86-64). The network scenes
# wait this long for a key's first update, and take a main thread asleep
# for one at work.
NETWORK_ANSWER_SECONDS = 0.6
# Joining a chosen cell waits longest before its first notice: the network
# settings wait this long.
JOIN_ANSWER_SECONDS = 1.2
SLEEP_SYSCALLS = ("35", "230")
# Joining a cell and leaving the network again take up to this long.
NETWORK_STEP_SECONDS = 15.0

# What changes with time or with the board, not with the screen: the title
# bar's card, music and clock icons, the battery gauge and the reading
# window's clock at the foot (x, y, width, height).
MASKS = ((340, 0, 260, 64), (0, 762, 160, 38))

STATUS_LINE = re.compile(
    r"screen status: (push|pop|clear) (-?\d+) depth (-?\d+) \(was (-?\d+) at depth (-?\d+)\)")

# Screens whose own key table leaves by another key than back: a line the
# program writes when it opens the screen or is given a key there, and the
# leave key.
LEAVE_KEYS = (
    # The file search's result dialog: back does nothing, key 4 closes it.
    ("Do With BookSearch keyPressEvent", 4),
    # A sub-menu leaves by its Return row, at the band its picture shows
    # it (the picture's name is written when it opens).
    ("/musicPlaySubMenu.png", 9),
    ("/bookMarkSubMenu.png", 9),
    ("/favouriteSubMenu.png", 9),
    ("/photoExplorerSubMenu.png", 7),
    ("/bookMarkdescriptionSubMenu.png", 12),
    ("/bookshelfSubMenu.png", 8),
    ("/recentSubMenu.png", 8),
    ("/newsShelfSubMenu.png", 8),
    ("/factorySetSubMenu.png", 3),
    # The WEP settings' pop-ups close on a choice alone: the first, the
    # dialog's own default (key index Key1, authentication Open).
    ("/keyIndexSubMenu.png", 6),
    ("/assitEncryptSubMenu.png", 2),
    # The Wi-Fi connection information closes on its confirm key alone.
    ("Do With WifiInfo Key Press Event", 8),
)

# Screens that leave by another key than back and write no line of their
# own: their picture tells them, an area of solid black (x, y, width,
# height) over a screen of the status value; the leave key and why. One
# such screen showing other values (a key index chosen) is the same screen.
LEAVE_PICTURES = (
    (24, (420, 135, 170, 56), 9,
     "the WEP settings of a cell being joined, their title band: they close only by "
     "asking for the cell's key"),
    (24, (400, 0, 1, 96), 12,
     "a store page's menu, its left edge: back does nothing while it is open, and the "
     "test store's menus put their Close entry third"),
)

# Keys not pressed on purpose: a line the program writes when it opens the
# screen, the key, and why.
LEFT_OUT = (
    ("/factorySetSubMenu.png", 11,
     "confirms the factory reset, after which the device starts again (the settings' "
     "factory reset)"),
    ("/formatPathSubMenu.png", 13,
     "formats the card the walk reads (the settings' storage format)"),
    ("/formatPathSubMenu.png", 3,
     "formats the internal memory the walk reads (the settings' storage format)"),
    # A whole screen: no line, no key.
    (None, None,
     "the 3G settings, which no screen of the device opens (the network settings' 3G row "
     "only chooses 3G as the network)"),
)

# Screens whose pixels are their content (a book's page, a picture, a
# song): a second one of them opened from the same list is left after
# meeting it, not walked again. Their status values.
CONTENT_STATUSES = {
    7: "the music player",
    18: "the photo viewer",
    19: "the picture viewer",
    20: "the reading window",
}

# Screens whose pixels change with what a key does there (a song's time,
# the text typed): a key that changes them without opening anything stays
# on the same screen.
CHANGING_STATUSES = {
    7: "the music player",
    22: "the text input bar",
}

# Screens met and left but not walked: their keys only type.
UNWALKED_STATUSES = {
    22: "the text input bars (search, go to page): their keys type letters or digits",
}

# Screens whose keys step through what they show (the dictionary's panel
# marks the next word and shows its entry): a screen whose opening wrote
# the line, opened from one whose opening wrote it too at the same depth,
# is the same screen. The line, and what it is.
SAME_SCREEN_LINES = (
    ("src is:", "the dictionary's panel, looking up the word marked next"),
)

# Faults the walk finds today that are not yet mended, each a name, what
# tells it and what it is. What tells it: ("line", TEXT), a line of the
# program's output; ("disk", STATUSES), a key not taken in time while the
# program's main thread was seen waiting for the storage (in one of
# SYNC_SYSCALLS) at a screen of the statuses (the screen, or the one a
# change of the stack just pushed or popped) - a key that waits for
# anything else there is a trap. The walk prints each one it meets and does
# not fail on them; an entry goes once its fault is mended.
KNOWN_FAULTS = ()
# The system calls that wait for the storage (x86-64): fsync, fdatasync,
# sync, syncfs.
SYNC_SYSCALLS = ("74", "75", "162", "306")

# The board's events the walk sends at each screen it walks, a round at a
# time: a screen gets the first round not yet sent at a screen of its own
# status (the cable first), so each kind of screen meets each round as the
# walk meets more of it. Each event of a round is sent once the device has
# seen the one before (a line of the device log), and afterwards the
# screen's way out must be the one it had: the same keys through the same
# screens to home, from wherever the events left it on that way (a card
# taken out closes the screens that showed it).
BOARD_ROUNDS = (
    ("cable", (("usb pc", '"call":"query","args":[108],"result":1'),
               ("usb out", '"call":"query","args":[108],"result":0'))),
    ("card", (("sd out", '"call":"umount","args":["/mnt/mmc"]'),
              ("sd in", '"call":"mount","args":["/dev/mmcblk0p1","/mnt/mmc"]'))),
    ("charger", (("usb charger", '"call":"query","args":[108],"result":1'),
                 ("usb out", '"call":"query","args":[108],"result":0'))),
    # Low, a little above where the device switches itself off, then
    # charged again.
    ("battery", (("battery 735", '"service":"battery","call":"read","args":[true],"result":735'),
                 ("battery 780", '"service":"battery","call":"read","args":[true],"result":780'))),
)
# How many of the device's looks at the board (every five seconds of its
# clock) an event is given to be seen.
BOARD_LOOKS = 10
# The longest a round and the way out after it take: no round is sent with
# less of the scene's time left.
BOARD_SECONDS = 15.0

# A key the screen refused while it works: pressed again a little later.
BUSY_LINE = "ignored while busy"
BUSY_SECONDS = 10.0
# A screen that does not change on its leave key may still be closing by
# itself (a message shown for a while): this long is waited for that.
CLOSING_SECONDS = 3.0

def load_devscript():
    path = os.path.join(TOP, "tools", "devscript", "devscript")
    loader = importlib.machinery.SourceFileLoader("devscript", path)
    spec = importlib.util.spec_from_loader("devscript", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


devscript = load_devscript()


def load_store_panel():
    # The scripted runs' reader of the panel's frames, one decoder for both.
    path = os.path.join(FIXTURES, "runs", "store-panel.py")
    loader = importlib.machinery.SourceFileLoader("store_panel", path)
    spec = importlib.util.spec_from_loader("store_panel", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


store_panel = load_store_panel()


def png_rows(path):
    """The rows of an 8-bit grey PNG file (what the simulated panel writes)."""
    rows = [bytearray(row) for row in store_panel.store_panel_decode(path)]
    return (len(rows[0]) if rows else 0), rows


def masked_hash(path):
    width, rows = png_rows(path)
    digest = hashlib.sha1()
    for y, row in enumerate(rows):
        for mx, my, mw, mh in MASKS:
            if my <= y < my + mh:
                row[mx:mx + mw] = bytes(len(row[mx:mx + mw]))
        digest.update(row)
    return digest.hexdigest()[:10]


class Trap(Exception):
    pass


class Look:
    """What the device shows once it has settled."""

    def __init__(self, depth, status, frame, ended=False):
        self.depth = depth
        self.status = status
        self.frame = frame
        self.ended = ended

    def key(self):
        return (self.depth, self.status, self.frame)

    def name(self):
        return "status %d depth %d frame %s" % (self.status, self.depth, self.frame)


class Device:
    """One run of the program on a fresh device root of the scene."""

    def __init__(self, walk, scene):
        self.walk = walk
        self.scene = scene
        self.folder = tempfile.mkdtemp(prefix="screenwalk-", dir=walk.workdir)
        self.root = os.path.join(self.folder, "root")
        devscript.make_root(self.root, devscript.staged_root(walk.program), scene.fixtures, True)
        for board in scene.boards:
            shutil.copytree(board, os.path.join(self.root, "dev", "pvi_io"), dirs_exist_ok=True)
        for card in scene.cards:
            shutil.copytree(card, os.path.join(self.root, "sim", "card"), dirs_exist_ok=True)
        if walk.server:
            scene.place_store(self.root, walk.server)
        self.frames = os.path.join(self.root, "frames")
        os.makedirs(self.frames)
        env = dict(os.environ)
        env.update(QUILLO_ROOT=self.root, QUILLO_EINK_FRAMES=self.frames, QT_QPA_PLATFORM="eink",
                   QT_LOGGING_RULES="quillo.eink.debug=true")
        env.pop("DISPLAY", None)
        if scene.time_scale:
            env["QUILLO_TIME_SCALE"] = str(scene.time_scale)
        self.program = devscript.Program([walk.program], env,
                                         os.path.join(self.folder, "program.log"))
        # The walk keeps to a time budget of its own; a runner's whole-run
        # limit would end a device that is still being walked.
        self.runner = devscript.Runner(self.program, self.root, self.frames, 30, HERE,
                                       time.monotonic() + 3600)
        self.depth = 0
        self.status = 0
        self.status_cursor = 0
        self.changes = []
        self.output_cursor = 0
        self.update_count = 0
        self.last_lines = []
        self.hashed = ("", "")
        self.unanswered = False
        # The key pressed last was answered after ANSWER_SECONDS.
        self.late = False
        # The main thread was seen waiting for the storage while the key
        # pressed last waited to be taken or answered.
        self.disk_wait = False
        # The system calls its main thread was seen in meanwhile, and how
        # often.
        self.waited_in = collections.Counter()
        self.last_area = None
        self.last_change = None

    def stop(self):
        self.runner.close()
        self.program.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def ended(self):
        return self.program.process.poll() is not None

    def cpu_ticks(self):
        try:
            with open("/proc/%d/stat" % self.program.process.pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            return int(fields[11]) + int(fields[12])
        except (OSError, IndexError, ValueError):
            return 0

    def running(self):
        """Whether a thread of the program runs or waits for a processor (a
        loaded machine leaves a busy program little processor time)."""
        folder = "/proc/%d/task" % self.program.process.pid
        try:
            for task in os.listdir(folder):
                with open(os.path.join(folder, task, "stat")) as f:
                    if f.read().rsplit(")", 1)[1].split()[0] == "R":
                        return True
        except (OSError, IndexError):
            pass
        return False

    def processor_wait(self):
        """Seconds the program's main thread, which takes the keys and
        draws, has been ready to run but waited for a processor: a loaded
        machine adds them to a key's answer, the program does not."""
        pid = self.program.process.pid
        try:
            with open("/proc/%d/task/%d/schedstat" % (pid, pid)) as f:
                return int(f.read().split()[1]) / 1e9
        except (OSError, IndexError, ValueError):
            return 0.0

    def drawn_at(self, number, seen):
        """When the program wrote frame NUMBER (on the monotonic clock), SEEN
        when it cannot tell: the walk itself may see an update late."""
        path = os.path.join(self.frames, "frame-%06d.png" % number)
        try:
            return min(seen, os.stat(path).st_mtime - time.time() + time.monotonic())
        except OSError:
            return seen

    def main_syscall(self):
        """The system call the program's main thread is in ("running" when
        none)."""
        pid = self.program.process.pid
        try:
            with open("/proc/%d/task/%d/syscall" % (pid, pid)) as f:
                return f.read().split(" ", 1)[0]
        except OSError:
            return ""

    def asleep(self):
        """Whether the program's main thread sleeps in a system call (at
        work between two steps, not waiting for a key)."""
        return self.main_syscall() in SLEEP_SYSCALLS

    def children(self):
        """Whether a program the device started still runs (lzop unpacking a
        package, say)."""
        pid = self.program.process.pid
        try:
            with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
                return bool(f.read().strip())
        except OSError:
            return False

    def read_output(self):
        """The program's new lines; the stack's changes and the panel's
        updates among them."""
        with self.program.lock:
            new = self.program.lines[self.output_cursor:]
        self.output_cursor += len(new)
        for line in new:
            update = devscript.UPDATE_LINE.search(line)
            if update:
                self.update_count += 1
                self.last_area = tuple(int(g) for g in update.groups()[1:])
            match = STATUS_LINE.search(line)
            if match:
                self.status, self.depth = int(match.group(2)), int(match.group(3))
                self.last_change = (match.group(1), int(match.group(2)), int(match.group(3)),
                                    int(match.group(4)), int(match.group(5)))
                self.changes.append(self.last_change)
        return new

    def settle(self, start, key=None, queued=None):
        """Waits for the panel to settle after start (and for the program
        to take the key pressed then); the first update's delay (None
        without an update) and the lines the program wrote. The delay and
        the time a key waits to be taken leave out what the main thread
        waited for a processor since QUEUED (its processor_wait at start)."""
        taken = "buttons: byte %d code %d press" % (key, key) if key else None
        if queued is None:
            queued = self.processor_wait()
        lines = self.read_output()
        updates = self.update_count
        first = None
        last_change = start
        samples = collections.deque()
        while True:
            now = time.monotonic()
            lines += self.read_output()
            count = self.update_count
            if count != updates:
                if first is None:
                    first = self.drawn_at(updates + 1, now) - start - (
                        self.processor_wait() - queued)
                updates = count
                last_change = now
            samples.append((now, self.cpu_ticks()))
            while samples and samples[0][0] < now - QUIET_SECONDS:
                samples.popleft()
            busy = samples[-1][1] - samples[0][1] if samples else 0
            if self.children() or self.running() or (self.scene.sleep_busy and self.asleep()):
                last_change = now
            if taken or first is None:
                call = self.main_syscall()
                self.waited_in[call] += 1
                if call in SYNC_SYSCALLS:
                    self.disk_wait = True
            if self.ended():
                lines += self.read_output()
                return first, lines
            # Under a tenth of one processor over the window is idle.
            idle = busy * 0.01 <= QUIET_SECONDS * 0.1
            if taken and any(taken in line for line in lines):
                taken = None
            if taken and now - start - (self.processor_wait() - queued) > ANSWER_SECONDS:
                self.unanswered = True
                return first, lines
            quiet = (self.scene.transient_quiet if self.last_area in TRANSIENT_AREAS
                     else QUIET_SECONDS)
            waited = QUIET_SECONDS if first is not None else max(QUIET_SECONDS,
                                                                 self.scene.answer_wait)
            if now - last_change >= quiet and idle and now - start >= waited and not taken:
                return first, lines
            if now - start > SETTLE_LIMIT_SECONDS:
                return first, lines
            time.sleep(0.02)

    def black(self, area):
        """Whether the latest frame is solid black over the area."""
        names = sorted(os.listdir(self.frames))
        if not names:
            return False
        try:
            _, rows = png_rows(os.path.join(self.frames, names[-1]))
        except (ValueError, zlib.error, struct.error, IndexError):
            return False
        x, y, width, height = area
        return len(rows) >= y + height and all(
            not any(row[x:x + width]) and len(row) >= x + width for row in rows[y:y + height])

    def look(self):
        if self.ended() or self.unanswered:
            return Look(self.depth, self.status, "-", True)
        names = sorted(os.listdir(self.frames))
        frame = "-"
        for _ in range(50):
            if not names:
                break
            if names[-1] == self.hashed[0]:
                frame = self.hashed[1]
                break
            try:
                frame = masked_hash(os.path.join(self.frames, names[-1]))
                self.hashed = (names[-1], frame)
                break
            except (ValueError, zlib.error, struct.error, IndexError):
                # Still being written.
                time.sleep(0.05)
        return Look(self.depth, self.status, frame)

    def boot(self):
        self.runner.step("wait update full 0,0 600x800")
        self.settle(time.monotonic())
        return self.look()

    def press(self, key):
        """Presses a key; the look after it, the first update's delay and
        the program's lines."""
        self.changes = []
        self.unanswered = False
        self.late = False
        self.disk_wait = False
        self.waited_in = collections.Counter()
        start = time.monotonic()
        lines = []
        while not self.unanswered:
            queued = self.processor_wait()
            pressed = time.monotonic()
            try:
                self.runner.step("key %d" % key)
            except devscript.ScriptError:
                pass
            first, more = self.settle(pressed, key, queued)
            lines += more
            self.last_lines = lines
            with self.walk.lock:
                self.walk.presses += 1
            if not any(BUSY_LINE in line for line in more):
                break
            if time.monotonic() - start > BUSY_SECONDS:
                break
            time.sleep(0.3)
        return self.look(), first, lines

    def board(self, events):
        """Sends a round of the board's events, each once the device has
        seen the one before; the events it did not see in time."""
        unseen = []
        scale = self.scene.time_scale or 1
        for line, seen in events:
            self.runner.log_cursor = len(self.runner.device_log())
            saved = self.runner.timeout
            self.runner.timeout = BOARD_LOOKS * 5.0 / scale
            try:
                self.runner.step(line)
                self.runner.step("wait log " + seen)
            except devscript.ScriptError:
                unseen.append(line)
            finally:
                self.runner.timeout = saved
            self.settle(time.monotonic())
            if self.ended():
                break
        return unseen

    def wait_change(self, seconds):
        """Waits for a panel update the device makes by itself; the look
        after it settled."""
        self.read_output()
        updates = self.update_count
        end = time.monotonic() + seconds
        while time.monotonic() < end and not self.ended():
            self.read_output()
            if self.update_count != updates:
                self.last_lines = self.last_lines + self.settle(time.monotonic())[1]
                break
            time.sleep(0.05)
        return self.look()


class Scene:
    def __init__(self, name, fixtures, boards=(), store=False, time_scale=None, start_log=None,
                 start_output=None, start_idle=0, start_keys=(),
                 transient_quiet=TRANSIENT_QUIET_SECONDS, answer_wait=0, sleep_busy=False,
                 step_seconds=0, lane=0, cards=(), about=""):
        # The longest a key and the leaving after it may take: no key is
        # pressed with less of the scene's time left.
        self.step_seconds = step_seconds
        self.answer_wait = answer_wait
        self.sleep_busy = sleep_busy
        self.lane = lane
        self.start_keys = list(start_keys)
        self.transient_quiet = transient_quiet
        self.start_output = start_output
        self.start_idle = start_idle
        self.name = name
        self.fixtures = [os.path.join(FIXTURES, f) for f in fixtures]
        self.boards = [os.path.join(FIXTURES, f) for f in boards]
        # More files for the card, laid over the fixtures' (another
        # fixture's card, without its settings).
        self.cards = [os.path.join(FIXTURES, f) for f in cards]
        self.store = store
        self.time_scale = time_scale
        self.start_log = start_log
        # The walk starts on a screen the device shows by itself.
        self.by_itself = bool(start_output or start_log)
        self.about = about

    def keys_of(self, path):
        """A screen's keys as a person presses them: from home for a scene
        that starts on keys from home, else from the scene's first screen."""
        return self.start_keys + list(path)

    def place_store(self, root, server):
        if not self.store:
            return
        path = os.path.join(root, "data", "etc", "systeminfo")
        with open(path) as f:
            lines = f.read().split("\n")
        for i, line in enumerate(lines[:-1]):
            if line in ("IPAddress1", "IPAddress2"):
                lines[i + 1] = server.address
        with open(path, "w") as f:
            f.write("\n".join(lines))


SCENES = {
    # The test card (books of every format, music, pictures, a dictionary on
    # the flash), the store's downloaded packages in the card's
    # QuilloDownload and a package whose page binds nothing to back in its
    # News, Wi-Fi cells in reach and the test store server.
    "card": Scene("card", ["fixture", "fixture-download"], boards=["fixture-store/board"], store=True,
                  time_scale=10, cards=["fixture-package/card"],
                  about="the test card, downloaded packages, the test store"),
    # A scheduled download that finds no network: its screen opens by
    # itself, switches the Wi-Fi off when the join fails and shows its
    # notice; twenty seconds later (two hundred on the device's clock) the
    # walk starts there.
    "offline-download": Scene("offline-download",
                              ["fixture-autodownload", "variants/wifi-no-address"],
                              time_scale=10, start_output="screen status: push 23",
                              start_log='"args":["wifi_power_off"]', start_idle=20,
                              about="a scheduled download without network"),
    # The same download left at once: back as soon as its waiting screen
    # is pushed, while it still tries to join.
    "offline-download-early": Scene("offline-download-early",
                                    ["fixture-autodownload", "variants/wifi-no-address"],
                                    time_scale=10, start_output="screen status: push 23",
                                    about="a scheduled download without network, left at once"),
    # The scenes below start on keys from home, on a screen the walk from
    # home does not reach within its budget, and walk only what lies below
    # it (the test quillo.screen-walk-deep).
    # The book store's network menu with Wi-Fi cells in reach (a WPA2, a
    # WEP and an open one) and no store behind them: its settings, the
    # access-point list and each way of joining a cell.
    "network": Scene("network", ["fixture", "fixture-network", "variants/wifi-wep"],
                     time_scale=10, start_keys=[4], transient_quiet=NETWORK_QUIET_SECONDS,
                     answer_wait=JOIN_ANSWER_SECONDS, sleep_busy=True,
                     step_seconds=NETWORK_STEP_SECONDS, lane=1,
                     about="the network menu, Wi-Fi cells, no store"),
    # The book store's first page from the test store server, and the
    # pages, menu and form its keys open.
    "store": Scene("store", ["fixture", "fixture-store"], store=True, time_scale=10,
                   start_keys=[4, 4], transient_quiet=NETWORK_QUIET_SECONDS,
                   answer_wait=NETWORK_ANSWER_SECONDS, sleep_busy=True,
                   step_seconds=NETWORK_STEP_SECONDS, about="the test store's pages"),
    # A book's reading menu looking up its first word in the dictionary a
    # new device carries.
    "dictionary": Scene("dictionary", ["fixture", "variants/dictionary",
                                       "variants/dictionary-shipped"],
                        time_scale=10, start_keys=[5, 4, 10, 5],
                        about="the dictionary look-up from a book"),
    # The store's package as its download leaves it on the card, opened
    # from the File Explorer (SD Card, QuilloDownload, "Quillo Daily.vqk").
    "explorer-package": Scene("explorer-package", ["fixture", "fixture-download"],
                              time_scale=10, start_keys=[8, 12, 8, 12],
                              about="a store package from the File Explorer"),
}


class Screen:
    def __init__(self, look, path, parent):
        self.key = look.key()
        self.depth = look.depth
        self.status = look.status
        self.frame = look.frame
        self.own_status = None
        self.path = list(path)
        self.parent = parent
        self.leaves = None  # True once its leave keys reached home
        self.like = None
        self.opening = []
        self.picture_leave = None
        # The presses its leaving took to reach home.
        self.leave_presses = 0
        # Its way out: the keys of each leaving step and the depth and
        # status each reached, to home.
        self.way_out = None

    def name(self):
        own = "" if self.own_status is None else " (its own %d)" % self.own_status
        return "status %d%s depth %d frame %s" % (self.status, own, self.depth, self.frame)


def keys_text(path):
    return " ".join(str(k) for k in path) if path else "(none)"


class Walk:
    def __init__(self, program, budget, workdir, verbose):
        self.program = program
        self.budget = budget
        self.workdir = workdir
        self.verbose = verbose
        self.keep = None
        self.server = None
        self.presses = 0
        self.lock = threading.Lock()
        self.traps = []
        self.known = []
        # The board's rounds sent so far at the screens of each scene and
        # status.
        self.rounds = {}
        self.start = time.monotonic()

    def keep_evidence(self, device, number):
        """The trap's frames and the program's output, for a person to see."""
        folder = os.path.join(self.keep, "trap-%s" % number)
        os.makedirs(folder, exist_ok=True)
        shutil.copyfile(device.program.log.name, os.path.join(folder, "program.log"))
        for name in sorted(os.listdir(device.frames))[-6:]:
            shutil.copyfile(os.path.join(device.frames, name), os.path.join(folder, name))
        if device.unanswered and shutil.which("gdb"):
            with open(os.path.join(folder, "threads.txt"), "w") as out:
                subprocess.run(["gdb", "-p", str(device.program.process.pid), "-batch", "-ex",
                                "thread apply all bt 30"], stdout=out, stderr=subprocess.STDOUT,
                               timeout=60)

    def left(self):
        return self.budget - (time.monotonic() - self.start)

    def say(self, text):
        if self.verbose:
            print("screenwalk: " + text, flush=True)

    def run(self, scenes):
        """Walks each scene in its share of the budget: a short scene (one
        that starts on a screen of its own) at most a minute, the others
        what is left."""
        met = []
        for number, scene in enumerate(scenes):
            longer = [s for s in scenes[number:] if not s.by_itself]
            if scene.by_itself:
                share = min(60.0, self.left() / (len(scenes) - number))
            else:
                share = self.left() / max(1, len(longer))
            met.append((scene, SceneWalk(self, scene, time.monotonic() + share).run()))
        return met

    def run_lanes(self, scenes, lanes):
        """Walks the scenes of each lane (the scene's lane number, counted
        round the lanes) beside the other lanes, each lane in the whole
        budget: a scene mostly waits for the device's notices, and two
        devices share the processors. The scenes met, in the given order."""
        if lanes <= 1:
            return self.run(scenes)
        met = {}
        failed = []

        def lane(chosen):
            try:
                for scene, screens in self.run(chosen):
                    met[scene.name] = screens
            except Exception as error:  # a fault of the walk itself fails it
                failed.append(error)
                self.traps.append("a lane of the walk stopped: %r" % error)

        threads = [threading.Thread(target=lane, args=([s for s in scenes
                                                        if s.lane % lanes == number],))
                   for number in range(lanes)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        return [(scene, met.get(scene.name, [])) for scene in scenes]


class SceneWalk:
    def __init__(self, walk, scene, end):
        self.walk = walk
        self.scene = scene
        self.end = end
        self.device = None
        self.screens = {}
        self.order = []
        self.home = None
        self.here = None
        self.start_screen = None
        self.restarts = 0
        # What the start keys pass through on their way from home: the
        # walk stays below them.
        self.above = set()

    def known_fault(self, lines):
        """The known fault that the program's lines, or the key pressed
        last, tell, if any."""
        device = self.device
        change = device.last_change
        statuses = {device.status} | ({change[1], change[3]} if change else set())
        for name, tell, _ in KNOWN_FAULTS:
            if tell[0] == "line" and any(tell[1] in line for line in lines):
                return name
            if (tell[0] == "disk" and (device.unanswered or device.late) and device.disk_wait
                    and statuses & set(tell[1])):
                return name
        return None

    def trap(self, screen_path, text):
        entry = "%s: %s; keys from %s: %s" % (
            self.scene.name, text, "home" if self.scene.start_keys else "the first screen",
            keys_text(self.scene.keys_of(screen_path)))
        known = self.known_fault(self.device.program.snapshot()[-400:])
        if known is not None:
            if (known, entry) not in self.walk.known:
                self.walk.known.append((known, entry))
                print("screenwalk: known fault %s: %s" % (known, entry), flush=True)
                if self.walk.keep:
                    self.walk.keep_evidence(self.device, "%s-%d" % (known, len(self.walk.known)))
            return
        if entry not in self.walk.traps:
            self.walk.traps.append(entry)
            print("screenwalk: TRAP " + entry, flush=True)
            if self.walk.keep:
                self.walk.keep_evidence(self.device, len(self.walk.traps))

    def time_left(self):
        return self.end - time.monotonic()

    def restart(self):
        if self.device:
            self.device.stop()
        self.restarts += 1
        self.device = Device(self.walk, self.scene)
        look = self.device.boot()
        if self.scene.by_itself:
            # Home shows first; the screen the walk starts on opens later.
            self.home_frames.add(look.frame)
            self.device.runner.timeout = 60
            if self.scene.start_output:
                self.device.runner.step("wait output " + self.scene.start_output)
                self.device.runner.log_cursor = len(self.device.runner.device_log())
            if self.scene.start_log:
                self.device.runner.step("wait log " + self.scene.start_log)
                # Left alone a while, as a reader leaves a notice up: what
                # the device does by itself meanwhile is what the walk then
                # leaves.
                time.sleep(self.scene.start_idle)
                self.device.settle(time.monotonic())
            # Else left at once, in whatever the screen is doing.
            self.device.read_output()
            look = self.device.look()
        return look

    def screen_of(self, look):
        return self.screens.get(look.key())

    def is_home(self, look):
        """Home's frame, or the stack emptied onto a frame not met before
        (home's counts change as books are opened)."""
        if look.frame in self.home_frames:
            return True
        if self.home is None:
            return False
        if (look.depth, look.status) == (0, 0) and self.screen_of(look) is None and any(
                change[0] in ("pop", "clear") for change in self.device.changes):
            self.home_frames.add(look.frame)
            return True
        return False

    def meet(self, look, path, parent):
        screen = Screen(look, path, parent)
        screen.picture_leave = self.picture_leave_key()
        self.screens[screen.key] = screen
        self.order.append(screen)
        self.walk.say("met %s: keys %s" % (screen.name(), keys_text(self.scene.keys_of(path))))
        return screen

    def waited_in(self):
        """Where the main thread was seen while the key waited (system call
        numbers, "running" outside one)."""
        return ", ".join("%s x%d" % (call or "?", count)
                         for call, count in self.device.waited_in.most_common(4))

    def press(self, key, path):
        look, first, lines = self.device.press(key)
        if look.ended and self.device.unanswered:
            self.trap(path, "key %d not taken within %.0f s (the main thread meanwhile in %s)"
                      % (key, ANSWER_SECONDS, self.waited_in()))
            return look, lines
        if look.ended:
            self.trap(path, "the program ended (%s) at key %d"
                      % (self.device.program.process.returncode, key))
            return look, lines
        if first is not None and first > ANSWER_SECONDS:
            self.device.late = True
            self.trap(path, "key %d answered after %.1f s (the main thread meanwhile in %s)"
                      % (key, first, self.waited_in()))
        return look, lines

    def leave_key(self, lines, tried=()):
        for marker, key in LEAVE_KEYS:
            said = [line.rstrip() for line in lines if marker in line]
            # A screen that took its leave key there is gone: the line
            # names the screen left, not the one shown.
            if key not in tried and said and not said[-1].endswith("%s %d" % (marker, key)):
                return key
        return None

    def picture_leave_key(self, tried=()):
        """The leave key the screen shown says by its picture, if any."""
        for status, area, key, _ in LEAVE_PICTURES:
            if key not in tried and self.device.status == status and self.device.black(area):
                return key
        return None

    def leave_once(self, screen, key_of_look):
        """One leave step from what the device shows: its leave key (the
        one its opening lines name, else back, else one its answer names),
        then, when nothing changed, a while for a screen closing by itself.
        The look after it and the keys pressed."""
        key = self.leave_key(self.device.last_lines) or self.picture_leave_key() or BACK
        look, lines = self.press(key, screen.path)
        tried = [key]
        while not look.ended and look.key() == key_of_look:
            other = self.leave_key(lines, tried)
            if other is None:
                break
            look, lines = self.press(other, screen.path)
            tried.append(other)
        if not look.ended and look.key() == key_of_look:
            look = self.device.wait_change(CLOSING_SECONDS)
        return look, tried

    def check_leave(self, screen):
        """Leaves the screen until home (or a screen whose own leaving is
        known good); True when that worked. The device then shows where the
        leaving ended."""
        previous = screen.key
        keys = []
        steps = []
        for press in range(LEAVE_PRESSES):
            look, tried = self.leave_once(screen, previous)
            keys += tried
            if look.ended:
                return False
            steps.append((tuple(tried), look.depth, look.status))
            for change in self.device.changes:
                if change[0] == "pop" and press == 0 and screen.own_status is None:
                    screen.own_status = change[3]
                if change[0] == "clear" and change[4] > 0:
                    self.trap(screen.path, "%s: leaving (keys %s) left status %d at depth %d "
                              "for home to clear" % (screen.name(), keys_text(keys), change[3],
                                                     change[4]))
                    return False
            if look.key() == previous:
                self.trap(screen.path, "%s: leaving (keys %s) stays on %s"
                          % (screen.name(), keys_text(keys), look.name()))
                return False
            known = self.screen_of(look)
            if self.is_home(look):
                screen.leave_presses = len(keys)
                if look.depth != 0 or look.status != 0:
                    self.trap(screen.path, "%s: leaving (keys %s) reached home with the stack "
                              "at depth %d, status %d" % (screen.name(), keys_text(keys),
                                                          look.depth, look.status))
                    return False
                screen.way_out = steps
                self.here = self.home
                return True
            # A screen whose leaving reached home ends the check, when its
            # presses and these together stay within the limit.
            if known is not None and known.leaves and (
                    not self.scene.start_keys
                    or len(keys) + known.leave_presses <= LEAVE_PRESSES):
                screen.leave_presses = len(keys) + known.leave_presses
                if known.way_out is not None:
                    screen.way_out = steps + known.way_out
                self.here = known
                return True
            previous = look.key()
        self.trap(screen.path, "%s: leaving (keys %s) does not reach home" % (screen.name(),
                                                                            keys_text(keys)))
        return False

    def go_home(self):
        """Leaves to home, or starts the program again."""
        if self.here is self.home:
            return True
        previous = None
        for _ in range(LEAVE_PRESSES):
            key = self.leave_key(self.device.last_lines) or self.picture_leave_key() or BACK
            look, _, lines = self.device.press(key)
            if not look.ended and look.key() == previous:
                other = self.leave_key(lines, [key])
                if other is not None:
                    look, _, lines = self.device.press(other)
            if look.ended:
                break
            if self.is_home(look) and look.depth == 0:
                self.here = self.home
                return True
            previous = look.key()
        self.fresh()
        return True

    def fresh(self):
        look = self.restart()
        if self.scene.start_keys:
            self.home_frames.add(look.frame)
            self.here = self.home
            return
        self.here = self.screen_of(look) or self.start_screen
        if self.home is not None and self.start_screen is self.home:
            self.home_frames.add(look.frame)
            self.here = self.home

    def reach(self, screen):
        """Brings the device to screen; False when its keys lead elsewhere."""
        if self.here is screen:
            return True
        if screen is self.start_screen and not self.scene.start_keys:
            self.fresh()
            return self.here is screen
        here = self.here
        if (self.scene.start_keys and here is not None and here is not self.home
                and here.like is None and screen.path[:len(here.path)] == here.path):
            # Below the screen shown: its keys from there, not from home.
            keys = screen.path[len(here.path):]
        else:
            self.go_home()
            if self.start_screen is not self.home and not self.scene.start_keys:
                self.fresh()
            keys = self.scene.keys_of(screen.path)
        look = None
        for key in keys:
            look, _, _ = self.device.press(key)
            if look.ended:
                self.fresh()
                return False
        if look is not None and (look.depth, look.status) == (screen.depth, screen.status):
            # What a screen shows may change with the walk (the recent
            # books, the counts at home): the same keys reach it.
            self.screens.setdefault(look.key(), screen)
            self.here = screen
            return True
        self.walk.say("keys %s reach %s" % (keys_text(self.scene.keys_of(screen.path)),
                                            look.name() if look is not None else "nothing"))
        if self.walk.keep:
            self.walk.keep_evidence(self.device, "lost-%d" % len(self.order))
        self.here = self.screen_of(look) if look is not None else None
        return False

    def board_round(self, screen):
        """The round of board events the screen gets: the first not yet
        sent at a screen of its status."""
        own = screen.own_status if screen.own_status is not None else screen.status
        sent = self.walk.rounds.setdefault((self.scene.name, own), 0)
        if sent >= len(BOARD_ROUNDS):
            return None
        self.walk.rounds[(self.scene.name, own)] = sent + 1
        return BOARD_ROUNDS[sent]

    def check_board(self, screen):
        """Sends the screen its round of board events and leaves it again:
        the program must go on taking keys, and the way out must be the one
        it had, from wherever the events left the device on it."""
        if screen.way_out is None:
            return
        if self.time_left() <= max(self.scene.step_seconds, BOARD_SECONDS):
            return
        chosen = self.board_round(screen)
        if chosen is None or not self.reach(screen):
            return
        name, events = chosen
        said = ", ".join(line for line, _ in events)
        unseen = self.device.board(events)
        if unseen:
            self.walk.say("%s: the device did not see %s" % (screen.name(), ", ".join(unseen)))
        look = self.device.look()
        if look.ended:
            self.trap(screen.path, "the program ended (%s) after %s at %s"
                      % (self.device.program.process.returncode, said, screen.name()))
            self.fresh()
            return
        spots = [(screen.depth, screen.status)] + [(d, s) for _, d, s in screen.way_out]
        at = (look.depth, look.status)
        if at not in spots:
            self.trap(screen.path, "%s: after %s it shows %s, which is not on its way out"
                      % (screen.name(), said, look.name()))
            self.fresh()
            return
        # Along the way out the device may skip ahead (what closed by itself
        # before), never leave it or step back, and reaches home within as
        # many steps.
        keys = []
        place = spots.index(at)
        for _ in range(len(screen.way_out)):
            if place == len(spots) - 1:
                break
            tried = screen.way_out[place][0]
            before = look.key()
            for key in tried:
                look, _ = self.press(key, screen.path)
                keys.append(key)
                if look.ended or look.key() != before:
                    break
            if not look.ended and look.key() == before:
                look = self.device.wait_change(CLOSING_SECONDS)
            if look.ended:
                self.fresh()
                return
            at = (look.depth, look.status)
            if at not in spots[place + 1:]:
                depth, status = spots[place + 1]
                self.trap(screen.path, "%s: after %s, leaving (keys %s) shows %s where it "
                          "showed status %d depth %d before" % (
                              screen.name(), said, keys_text(keys), look.name(), status, depth))
                self.fresh()
                return
            place = spots.index(at, place + 1)
        if (look.depth, look.status) == (0, 0):
            # Home, its counts maybe changed by a card taken out.
            self.home_frames.add(look.frame)
            self.here = self.home
        else:
            self.here = self.screen_of(look)
        self.walk.say("%s: %s, then its way out (keys %s)"
                      % (screen.name(), said, keys_text(keys)))

    def explore(self, screen):
        self.check_board(screen)
        for key in KEYS:
            if self.time_left() <= self.scene.step_seconds:
                return False
            if key == (self.leave_key(screen.opening) or screen.picture_leave or BACK):
                continue
            if any(left == key and any(marker in line for line in screen.opening)
                   for marker, left, _ in LEFT_OUT):
                continue
            if not self.reach(screen):
                self.walk.say("%s no longer reached by keys %s"
                              % (screen.name(), keys_text(self.scene.keys_of(screen.path))))
                return True
            look, lines = self.press(key, screen.path + [key])
            if look.ended:
                self.fresh()
                continue
            changed = any(c[0] != "clear" for c in self.device.changes)
            if look.key() == screen.key:
                continue
            if key in PAGE_KEYS and not changed and (look.depth, look.status) == (screen.depth,
                                                                               screen.status):
                # Another page of the same screen.
                self.screens.setdefault(look.key(), screen)
                continue
            known = self.screen_of(look)
            if known is not None:
                self.here = known
                continue
            if self.is_home(look):
                self.here = self.home
                continue
            if look.key() in self.above:
                # Back on the way in: the walk of home's own screens.
                self.here = None
                continue
            met = self.meet(look, screen.path + [key], screen)
            met.opening = lines
            if self.leave_key(lines) is not None:
                # Its own line names its leave key (a pop-up over it).
                met.picture_leave = None
            self.here = met
            met.leaves = self.check_leave(met)
            if not met.leaves:
                self.fresh()
                continue
            if (met.depth == screen.depth and met.own_status in CHANGING_STATUSES
                    and met.own_status == screen.own_status):
                # The same screen, shown a little differently.
                met.like = screen
            for other in self.order:
                if (other is not met and met.like is None and other.frame == met.frame
                        and other.own_status == met.own_status
                        and met.own_status is not None):
                    # The same screen reached another way: its leaving was
                    # checked from here, its keys from there.
                    met.like = other
            if met.like is None and met.depth == screen.depth and any(
                    any(marker in line for line in met.opening)
                    and any(marker in line for line in screen.opening)
                    for marker, _ in SAME_SCREEN_LINES):
                met.like = screen
            for other in self.order:
                if (other is not met and met.like is None and met.picture_leave is not None
                        and other.picture_leave == met.picture_leave
                        and other.depth == met.depth):
                    met.like = other
            if met.depth > screen.depth and met.own_status in CONTENT_STATUSES:
                for other in self.order:
                    if (other is not met and other.parent is screen and other.depth == met.depth
                            and other.own_status is not None
                            and other.own_status == met.own_status and other.like is None):
                        met.like = other
                        break
            below = not self.scene.start_keys or met.depth >= self.start_screen.depth
            if met.like is None and met.own_status not in UNWALKED_STATUSES and below:
                self.queue.append(met)
        return True

    def enter(self):
        """From home along the scene's start keys; the look they reach and
        the lines its opening wrote, or None when the way in failed."""
        lines = []
        for number, key in enumerate(self.scene.start_keys):
            look, _, lines = self.device.press(key)
            if look.ended:
                self.trap([], "the way in ended at its key %d (%s)"
                          % (number + 1, "not taken" if self.device.unanswered
                             else self.device.program.process.returncode))
                return None, lines
            if number + 1 < len(self.scene.start_keys):
                self.above.add(look.key())
            elif look.key() in self.above or self.is_home(look):
                # A busy machine: the last key's screen may open late.
                look = self.device.wait_change(CLOSING_SECONDS)
                lines = self.device.last_lines
        return look, lines

    def run_below(self, look):
        """Walks what lies below the screen the start keys open, every
        leaving still checked as far as home."""
        self.home = Screen(look, [], None)
        self.home.leaves = True
        self.home.own_status = 0
        self.home_frames.add(look.frame)
        self.here = self.home
        self.queue = collections.deque()
        look, lines = self.enter()
        if look is not None and (self.is_home(look) or look.key() in self.above):
            # The way in is the walk from home's to check: a key it lost on
            # a busy machine (a book still opening) is tried again afresh.
            self.walk.say("the start keys reach %s: again on a fresh device" % look.name())
            self.fresh()
            look, lines = self.enter()
        if look is not None:
            if self.is_home(look) or look.key() in self.above:
                self.trap([], "the start keys do not open a screen of their own (%s)"
                          % look.name())
            else:
                first = self.meet(look, [], None)
                first.opening = lines
                self.start_screen = first
                self.here = first
                first.leaves = self.check_leave(first)
                if first.leaves:
                    self.queue.append(first)
        while self.queue and self.time_left() > 0:
            self.explore(self.queue.popleft())
        self.unwalked = list(self.queue)
        self.device.stop()
        return self.order

    def run(self):
        self.home_frames = set()
        look = self.restart()
        if self.scene.start_keys:
            return self.run_below(look)
        first = self.meet(look, [], None)
        self.start_screen = first
        self.here = first
        self.queue = collections.deque()
        if self.scene.by_itself:
            # The screen the device shows by itself must leave to home; the
            # screens beyond home are the other scenes' walk.
            first.leaves = self.check_leave(first)
            if first.leaves:
                self.meet(self.device.look(), [], first)
            self.device.stop()
            return self.order
        else:
            self.home = first
            self.home_frames.add(first.frame)
            first.leaves = True
            first.own_status = 0
            first.way_out = []
            self.queue.append(first)
        while self.queue and self.time_left() > 0:
            screen = self.queue.popleft()
            self.explore(screen)
        self.unwalked = list(self.queue)
        self.device.stop()
        return self.order


def main(argv):
    parser = argparse.ArgumentParser(prog="screenwalk", description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True, help="the built quillo")
    parser.add_argument("--budget", type=float, default=230.0,
                        help="seconds the whole walk may take")
    parser.add_argument("--scene", action="append", choices=sorted(SCENES),
                        help="the scenes to walk (default: all)")
    parser.add_argument("--lanes", type=int, default=1,
                        help="walks the scenes in this many lanes side by side")
    parser.add_argument("--verbose", action="store_true", help="names each screen when met")
    parser.add_argument("--keep", help="a folder for each trap's last frames and the "
                        "program's output")
    args = parser.parse_args(argv)
    if not os.access(args.program, os.X_OK):
        print("screenwalk: no program %s" % args.program, file=sys.stderr)
        return 2
    workdir = tempfile.mkdtemp(prefix="screenwalk-")
    walk = Walk(args.program, args.budget, workdir, args.verbose)
    walk.keep = args.keep and os.path.abspath(args.keep)
    scenes = [SCENES[name] for name in (args.scene or ["offline-download",
                                                        "offline-download-early", "card"])]
    if any(scene.store for scene in scenes):
        walk.server = devscript.StoreServer(os.path.join(FIXTURES, "store-server"), workdir, 30)
    try:
        met = walk.run_lanes(scenes, args.lanes)
    finally:
        if walk.server:
            walk.server.stop()
        shutil.rmtree(workdir, ignore_errors=True)
    total = 0
    for scene, screens in met:
        print("screenwalk: scene %s (%s): %d screens" % (scene.name, scene.about, len(screens)))
        for screen in screens:
            note = " (like %s, not walked again)" % screen.like.name() if screen.like else ""
            print("  %s: keys %s%s" % (screen.name(), keys_text(scene.keys_of(screen.path)),
                                       note))
        total += len(screens)
    print("screenwalk: %d screens, %d key presses in %.0f s" % (total, walk.presses,
                                                               time.monotonic() - walk.start))
    for marker, key, why in LEFT_OUT:
        if marker is None:
            print("screenwalk: left out: %s" % why)
        else:
            print("screenwalk: left out: key %d where the program opened %s: %s"
                  % (key, marker, why))
    for name, entry in walk.known:
        print("screenwalk: known fault %s (not counted): %s" % (name, entry))
    for name, _, about in KNOWN_FAULTS:
        if not any(name == met for met, _ in walk.known):
            print("screenwalk: known fault %s not met this time: %s" % (name, about))
    for trap in walk.traps:
        print("screenwalk: TRAP " + trap)
    print("%d passed, %d failed" % (0 if walk.traps else 1, len(walk.traps)))
    return 1 if walk.traps else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
