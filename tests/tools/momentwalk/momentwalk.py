#!/usr/bin/env python3
"""momentwalk: meets each long operation of the device program with each
event at several moments of it, and judges each run against an undisturbed
run of the same operation.

    momentwalk.py --program QUILLO [--scale ci|full] [--only OP ...]
                  [--event EVENT ...] [--lanes N] [--keep DIR] [--list]

The screen walk searches where, this walk searches when. For each operation
(a big book's opening and count in each family of readers, a 200-page PDF's
turns, a bookmark saved, a text search, a book's close, the card's index, a
picture's drawing, a store package's page, a store download) and each
event (page keys, back, the menu, the card out and in, a cable to a
computer, a charger, a low battery, the program killed), it starts a
fresh device, begins the operation, sends the event at each offset from
the operation's start and checks that

- the program is still running: no end, and no power-off but the one a
  card pulled while a book is read gives ("SD Update Error!", then off);
- a key is answered within a second (a panel update, or the reading
  window's word that it let the key go while busy or keeps it until the
  book is open; a key with nothing to do is answered when the program is
  idle);
- a book's page count is the undisturbed run's, at the opening and when it
  is opened again;
- the place read is kept: the page shown (its pixels) is the page the book
  opens at after the reader stayed on it, the program was killed and
  started again; after a kill at a moment, the book opens at a page shown
  since the last one the reader stayed on for three seconds;
- after the card's index, home shows what the undisturbed run's showed;
- after a store download the story on the card and the rows of the records
  and of books.db that name it are the undisturbed run's, or, where the
  event may cut the download (back, the card, a kill), no story and no row
  naming one: never a partial file kept as a book;
- every database of the device passes SQLite's integrity_check.

The books are made at run time (make-books.py beside this file). It prints a
line for each finding (operation, event, offset and what differed) and
fails on any not named in KNOWN_FAULTS, which are printed and not counted.
Exits 0 when every finding is known, 1 otherwise, 2 on a usage error.
"""
import argparse
import collections
import concurrent.futures
import fnmatch
import hashlib
import importlib.machinery
import importlib.util
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
FIXTURE = os.path.join(TOP, "tests", "tools", "devscript", "fixture")
SAMPLE_STORE = os.path.join(TOP, "data", "samples", "store")


def load(name, path):
    loader = importlib.machinery.SourceFileLoader(name, path)
    spec = importlib.util.spec_from_loader(name, loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


screenwalk = load("screenwalk", os.path.join(TOP, "tests", "tools", "screenwalk",
                                             "screenwalk.py"))
devscript = screenwalk.devscript

# A screen that pushed the stack alone sets its own status afterwards.
OWN_STATUS_LINE = re.compile(r"SystemCurStatusFlag = (-?\d+)-+,SystemMenuStep = (-?\d+)")
TOTAL_LINE = re.compile(r"(?:^|modifyBookpages )total = (\d+),")
TAKEN_LINE = re.compile(r"buttons: byte (\d+) code \d+ press")
BUSY_LINE = "ignored while busy"
# A key taken while a book is read up to the page it opens at, to be acted
# on once that page is up.
KEPT_LINE = "kept until the book is open"
READING = 20
HOME_KEY_BOOKS = 5
HOME_KEY_PHOTOS = 12
FIRST_ROW = 4
NEXT, PREVIOUS, MENU, BACK = 14, 15, 10, 11
# What of a frame is the page: left of the reading menu's panel (x 450 on),
# right of the bookmark ribbon, above the strip and the bars at the foot.
PAGE_AREA = (60, 40, 390, 680)
# A page the reader stayed on this long is kept whatever ends the program
# (the place goes to the database two seconds into a stay).
STAY_KEPT_SECONDS = 3.0
# The three page keys of the page-keys event, this far apart.
KEY_GAP_SECONDS = 0.15
# The panel has settled when nothing was drawn and the program used next
# to no processor time for this long.
QUIET_SECONDS = 1.0
# How often the device's polls see a board event (every five seconds).
BOARD_SECONDS = 30.0

# Faults the walk finds that are not mended yet: a name, what tells it (the
# operations, a pattern of their names; the event, any when empty; a piece
# of the finding's text; any offset) and what it is. A finding that matches
# is printed and not counted; an entry goes once its fault is mended.
KNOWN_FAULTS = (
    # Seen once in a full walk on a busy machine: a key pressed in the first
    # moments of a big book's opening (an ePub, 0.3 s in) waited more than a
    # second to be taken at all. The first pass of an opening afresh reads
    # only to its first page (an ePub to the end of its first document): the
    # longest stretch without the event loop in these openings is about
    # 0.13 s on the release program and on the sanitized one, whatever the
    # family, so the wait was the machine's load; listed so that such a wait
    # on a busy machine is not counted. (A book opened again far into it is
    # read to its place in one stretch, 0.19 s for 10 MB of text on the
    # release program, its keys taken and answered meanwhile: this walk
    # opens afresh and does not meet it.)
    ("open-key-late", "open-*", "", "not answered"),
)


class TimedProgram(devscript.Program):
    """The program, each line of its output with the moment it came."""

    def __init__(self, command, env, log_path):
        self.times = []
        super().__init__(command, env, log_path)

    def _read(self):
        for raw in self.process.stdout:
            line = raw.decode("utf-8", "replace").rstrip("\n")
            with self.lock:
                self.lines.append(line)
                self.times.append(time.monotonic())
            self.log.write(line + "\n")
            self.log.flush()


# The page areas met, by their hashes: a page drawn with a search's hits
# shaded is the page the reader sees again without them (same_but_shading).
PAGE_AREAS = {}
# The grey the text area fills a selected or found word's box with.
SHADE = 127


def page_hash(path):
    """A hash of the page area of a frame, or None while it is written."""
    try:
        _, rows = screenwalk.png_rows(path)
    except Exception:
        # A frame still being written, or gone with its start.
        return None
    x, y, width, height = PAGE_AREA
    area = [bytes(row[x:x + width]) for row in rows[y:y + height]]
    digest = hashlib.sha1(b"".join(area)).hexdigest()[:10]
    if len(PAGE_AREAS) < 2000:
        PAGE_AREAS.setdefault(digest, area)
    return digest


def shaded_boxes(area):
    """The boxes of a page area's shading: each run of the shade's pixels
    (of some size, not a stray pixel of a letter's edge), with room for the
    edges of the letters drawn on it and for the rest of their word, drawn
    apart from the shaded piece and so a pixel or two to one side."""
    seen = set()
    boxes = []
    shade = bytes([SHADE])
    for y, row in enumerate(area):
        x = row.find(shade)
        while x >= 0:
            if (x, y) not in seen:
                seen.add((x, y))
                stack = [(x, y)]
                x0, y0, x1, y1, count = x, y, x, y, 0
                while stack:
                    cx, cy = stack.pop()
                    count += 1
                    x0, y0, x1, y1 = min(x0, cx), min(y0, cy), max(x1, cx), max(y1, cy)
                    for nx, ny in ((cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)):
                        if (0 <= ny < len(area) and 0 <= nx < len(area[ny])
                                and area[ny][nx] == SHADE and (nx, ny) not in seen):
                            seen.add((nx, ny))
                            stack.append((nx, ny))
                if count >= 50:
                    boxes.append((x0 - 16, y0 - 2, x1 + 16, y1 + 2))
            x = row.find(shade, x + 1)
    return boxes


def same_but_shading(first, second):
    """Whether two page areas differ only inside the shaded boxes of one of
    them: a search's hits shaded on the page, which is the same page."""
    if first is None or second is None or len(first) != len(second):
        return False
    boxes = shaded_boxes(first) + shaded_boxes(second)
    if not boxes:
        return False
    for y, (a, b) in enumerate(zip(first, second)):
        if a == b:
            continue
        inside = [(x0, x1) for x0, y0, x1, y1 in boxes if y0 <= y <= y1]
        for x in range(min(len(a), len(b))):
            if a[x] != b[x] and not any(x0 <= x <= x1 for x0, x1 in inside):
                return False
    return True


def frame_hash(path):
    try:
        return screenwalk.masked_hash(path)
    except Exception:
        return None


class Start:
    """One start of the program: its output read as it comes, the pages the
    reading window drew with their moments, the screen-status stack."""

    def __init__(self, device):
        self.device = device
        frames = device.frames
        for name in os.listdir(frames):
            os.remove(os.path.join(frames, name))
        self.program = TimedProgram([device.walk.program], device.env,
                                    os.path.join(device.folder, "program-%d.log"
                                                 % (len(device.starts) + 1)))
        self.runner = devscript.Runner(self.program, device.root, frames, 60, HERE,
                                       time.monotonic() + 3600)
        self.cursor = 0
        self.updates = 0
        self.full_updates = 0
        self.drawn = False
        # The stack's depth: a screen that pushes alone sets its status
        # later, and not always in a line.
        self.depth = 0
        self.status = 0
        self.status_time = time.monotonic()
        self.pages = []  # (moment, page hash) drawn while the reading window is open
        self.killed = False

    def poll(self):
        """Reads the new lines; hashes the pages drawn in the reading window."""
        with self.program.lock:
            new = list(zip(self.program.times[self.cursor:], self.program.lines[self.cursor:]))
        self.cursor += len(new)
        for moment, line in new:
            match = screenwalk.STATUS_LINE.search(line) or OWN_STATUS_LINE.search(line)
            if match:
                status = int(match.group(2) if match.re is screenwalk.STATUS_LINE
                             else match.group(1))
                if status != self.status:
                    # The reading window's pages begin with its first
                    # drawing of the whole panel (before it, the screen below
                    # with a busy mark).
                    self.drawn = False
                self.status = status
                self.depth = int(match.group(3) if match.re is screenwalk.STATUS_LINE
                                 else match.group(2))
                self.status_time = moment
            update = devscript.UPDATE_LINE.search(line)
            if update:
                self.updates += 1
                if update.group(1) == "full" and update.group(4, 5) == ("600", "800"):
                    self.full_updates += 1
                    self.drawn = True
                if self.status == READING and self.drawn:
                    names = sorted(os.listdir(self.device.frames))
                    if names:
                        digest = None
                        for _ in range(20):
                            digest = page_hash(os.path.join(self.device.frames, names[-1]))
                            if digest:
                                break
                            time.sleep(0.05)
                        if digest and (not self.pages or self.pages[-1][1] != digest):
                            self.pages.append((moment, digest))

    def lines(self, since=0.0):
        with self.program.lock:
            return [(t, line) for t, line in zip(self.program.times, self.program.lines)
                    if t >= since]

    def ended(self):
        return self.program.process.poll() is not None


class Device:
    """A fresh device root with one operation's card, and the program's
    starts on it."""

    def __init__(self, walk, op):
        self.walk = walk
        self.op = op
        self.folder = tempfile.mkdtemp(prefix="momentwalk-", dir=walk.workdir)
        self.root = os.path.join(self.folder, "root")
        self.server = None
        op.make_root(self)
        # The operation's book alone: the common card's and flash's books
        # would stand beside the walk's on the shelf.
        if op.card_only:
            books = os.path.join(self.root, "sim", "card", "Books")
            shutil.rmtree(books, ignore_errors=True)
            flash = os.path.join(self.root, "sim", "flash")
            for name in os.listdir(flash):
                if name != "music":
                    shutil.rmtree(os.path.join(flash, name), ignore_errors=True)
            shutil.copytree(os.path.join(op.fixture(walk), "card", "Books"), books)
        self.frames = os.path.join(self.root, "frames")
        os.makedirs(self.frames, exist_ok=True)
        self.env = dict(os.environ)
        self.env.update(QUILLO_ROOT=self.root, QUILLO_EINK_FRAMES=self.frames,
                        QT_QPA_PLATFORM="eink", QT_LOGGING_RULES="quillo.eink.debug=true")
        self.env.pop("DISPLAY", None)
        if walk.time_scale:
            self.env["QUILLO_TIME_SCALE"] = str(walk.time_scale)
        self.starts = []
        self.start()

    @property
    def now(self):
        return self.starts[-1]

    def start(self):
        if self.starts:
            self.now.runner.close()
            self.now.program.stop()
        self.starts.append(Start(self))

    def stop(self):
        if self.starts:
            self.now.runner.close()
            self.now.program.stop()

    def remove(self):
        self.stop()
        if self.server:
            self.server.stop()
        if self.walk.keep_all:
            return
        shutil.rmtree(self.folder, ignore_errors=True)

    def kill(self):
        self.now.killed = True
        self.now.program.kill()

    def cpu_ticks(self):
        try:
            with open("/proc/%d/stat" % self.now.program.process.pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            return int(fields[11]) + int(fields[12])
        except (OSError, IndexError, ValueError):
            return 0

    def running(self):
        """Whether a thread of the program runs or waits for a processor."""
        folder = "/proc/%d/task" % self.now.program.process.pid
        try:
            for task in os.listdir(folder):
                with open(os.path.join(folder, task, "stat")) as f:
                    if f.read().rsplit(")", 1)[1].split()[0] == "R":
                        return True
        except (OSError, IndexError):
            pass
        return False

    def send(self, line):
        try:
            self.now.runner.step(line)
            return True
        except devscript.ScriptError:
            return False

    def wait(self, check, seconds):
        """Polls until check() holds (True), the program ends or the time is
        out (False)."""
        end = time.monotonic() + seconds
        while True:
            self.now.poll()
            if check():
                return True
            if self.now.ended() or time.monotonic() > end:
                self.now.poll()
                return check()
            time.sleep(0.02)

    def wait_line(self, pattern, since, seconds):
        found = []

        def check():
            for moment, line in self.now.lines(since):
                if re.search(pattern, line):
                    found.append((moment, line))
                    return True
            return False

        return found[0] if self.wait(check, seconds) else None

    def wait_log(self, text, since_count, seconds):
        return self.wait(lambda: any(text in line for line in
                                     self.now.runner.device_log()[since_count:]), seconds)

    def log_count(self):
        return len(self.now.runner.device_log())

    def wait_updates(self, count, seconds):
        start = self.now.updates
        return self.wait(lambda: self.now.updates >= start + count, seconds)

    def settle(self, limit=60.0, quiet=QUIET_SECONDS):
        """Waits until nothing is drawn and the program is idle for QUIET."""
        end = time.monotonic() + limit
        last = time.monotonic()
        updates = self.now.updates
        samples = collections.deque()
        while time.monotonic() < end and not self.now.ended():
            self.now.poll()
            now = time.monotonic()
            if self.now.updates != updates:
                updates = self.now.updates
                last = now
            samples.append((now, self.cpu_ticks()))
            while samples and samples[0][0] < now - quiet:
                samples.popleft()
            busy = samples[-1][1] - samples[0][1]
            if self.running() or busy * 0.01 > quiet * 0.1:
                last = now
            if now - last >= quiet:
                return True
            time.sleep(0.05)
        self.now.poll()
        return False

    def key(self, code, answers=None):
        """Presses a key; with ANSWERS, judges later whether it was
        answered in time."""
        pressed = time.monotonic()
        self.send("key %d" % code)
        if answers is not None:
            answers.append(Answer(self, code, pressed))
        return pressed

    def shown_page(self):
        names = sorted(os.listdir(self.frames))
        for _ in range(20):
            if not names:
                return None
            digest = page_hash(os.path.join(self.frames, names[-1]))
            if digest:
                return digest
            time.sleep(0.05)
        return None

    def shown_frame(self):
        names = sorted(os.listdir(self.frames))
        return frame_hash(os.path.join(self.frames, names[-1])) if names else None

    def boot(self):
        """Waits for home: the first update of the whole panel, after the
        loading strip."""
        self.wait(lambda: self.now.full_updates >= 1, 60)
        self.settle()
        return not self.now.ended()

    def powered_off(self):
        return any('"call":"poweroff"' in line or '"call":"reboot"' in line
                   for line in self.now.runner.device_log())

    def rows(self, query):
        """The rows of QUERY in books.db, asked of a copy with its log."""
        folder = os.path.join(self.root, "data", ".Folivant")
        scratch = os.path.join(self.folder, "rows")
        shutil.rmtree(scratch, ignore_errors=True)
        os.makedirs(scratch)
        for suffix in ("", "-wal"):
            if os.path.exists(os.path.join(folder, "books.db" + suffix)):
                shutil.copyfile(os.path.join(folder, "books.db" + suffix),
                                os.path.join(scratch, "books.db" + suffix))
        if not os.path.exists(os.path.join(scratch, "books.db")):
            return []
        result = subprocess.run(["sqlite3", os.path.join(scratch, "books.db"), query],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL)
        shutil.rmtree(scratch, ignore_errors=True)
        return result.stdout.decode(errors="replace").splitlines()

    def integrity(self):
        """The databases that fail SQLite's integrity_check, each checked on
        a copy with its log (the device's files are not touched)."""
        failed = []
        scratch = os.path.join(self.folder, "check")
        for base in (os.path.join(self.root, "data"), os.path.join(self.root, "sim")):
            for folder, _, files in os.walk(base):
                for name in files:
                    if not name.endswith(".db"):
                        continue
                    shutil.rmtree(scratch, ignore_errors=True)
                    os.makedirs(scratch)
                    for suffix in ("", "-wal", "-journal"):
                        if os.path.exists(os.path.join(folder, name + suffix)):
                            shutil.copyfile(os.path.join(folder, name + suffix),
                                            os.path.join(scratch, name + suffix))
                    result = subprocess.run(["sqlite3", os.path.join(scratch, name),
                                             "PRAGMA integrity_check"], stdout=subprocess.PIPE,
                                            stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
                    text = result.stdout.decode(errors="replace").strip()
                    if result.returncode != 0 or text != "ok":
                        failed.append("%s: %s" % (os.path.relpath(os.path.join(folder, name),
                                                                  self.root),
                                                  text.splitlines()[0] if text else "no answer"))
        shutil.rmtree(scratch, ignore_errors=True)
        return failed


class Answer:
    """A key pressed during a run: answered when, within the walk's limit,
    the panel was drawn, the reading window said it let the key go, or the
    program took it and had nothing to do."""

    def __init__(self, device, code, pressed):
        self.code = code
        self.pressed = pressed
        self.start = device.now
        self.verdict = None
        self.timer = threading.Timer(device.walk.answer_seconds, self.judge, (device,))
        self.timer.daemon = True
        self.timer.start()

    def judge(self, device):
        start = self.start
        if start.ended() or start is not device.now:
            self.verdict = "gone"
            return
        lines = start.lines(self.pressed)
        taken = any(TAKEN_LINE.search(line) and int(TAKEN_LINE.search(line).group(1)) == self.code
                    for _, line in lines)
        drawn = any(devscript.UPDATE_LINE.search(line) or BUSY_LINE in line or KEPT_LINE in line
                    for _, line in lines)
        if drawn or (taken and not device.running()):
            self.verdict = "answered"
        else:
            self.verdict = "not answered within %.1f s (%s)" % (
                device.walk.answer_seconds, "taken, the program busy" if taken else "not taken")

    def wait(self):
        self.timer.join()
        return self.verdict


# The operations. Each makes its card, goes to where it begins (enter),
# begins (begin, returning the moment it began) and says when it is done.
class Operation:
    name = ""
    about = ""
    book = None          # the card's file in Books/
    counted = True       # the reading window prints its page count
    reading = True       # the operation ends in the reading window
    limit = 240.0        # the longest it may take, undisturbed or not
    card_only = True
    # The count is the operation's own (not a count made on the way to it).
    judge_count = False
    # An undisturbed run to judge the others by (a count, a home screen);
    # the scale may leave out the others' (each judges its own place).
    judge_home = False
    # The events after which the screen is another by right (the next
    # picture, a menu): not judged by the undisturbed run's.
    screen_events = ()

    # What the operation leaves on the card and in the records is judged
    # against the undisturbed run's (outcome, judge_outcome below).
    judges_outcome = False

    def fixture(self, walk):
        folder = os.path.join(walk.workdir, "fixture-" + self.name)
        if not os.path.isdir(folder):
            books = os.path.join(folder, "card", "Books")
            os.makedirs(books)
            if self.book:
                os.link(walk.books[self.book], os.path.join(books, self.book))
        return folder

    def make_root(self, device):
        # The undisturbed run and the others start side by side: the first
        # makes the card.
        with device.walk.fixture_lock:
            fixture = self.fixture(device.walk)
        devscript.make_root(device.root, devscript.staged_root(device.walk.program),
                            [FIXTURE, fixture], True)

    def enter(self, device):
        device.key(HOME_KEY_BOOKS)
        device.wait_updates(1, 30)
        device.settle()

    def begin(self, device):
        return device.key(FIRST_ROW)

    def done(self, device, since):
        """Waits for the operation's end (or the screen's) after SINCE."""
        if self.counted:
            # The count's line, or the book left (a pop of the stack after
            # the opening's push).
            device.wait(lambda: bool(device.now.ended() or any(
                TOTAL_LINE.search(line) or "screen status: pop" in line
                or "screen status: clear" in line for _, line in device.now.lines(since))),
                self.limit)
        device.settle(self.limit)

    def count(self, device, since):
        totals = [int(TOTAL_LINE.search(line).group(1)) for _, line in device.now.lines(since)
                  if TOTAL_LINE.search(line)]
        return totals[-1] if totals else None

    def open_again(self, device):
        """Opens the book again on a fresh start; its count (or None)."""
        if not device.boot():
            return None
        since = time.monotonic()
        Operation.enter(self, device)
        device.key(FIRST_ROW)
        device.wait(lambda: device.now.status == READING, 60)
        Operation.done(self, device, since)
        return self.count(device, since)


class OpenBook(Operation):
    judge_count = True

    def __init__(self, name, book, about, counted=True):
        self.name = name
        self.book = book
        self.about = about
        self.counted = counted


class TurnsPdf(Operation):
    name = "turns-pdf"
    book = "book.pdf"
    about = "eight page turns of a 200-page PDF, a kit book"
    counted = False

    def enter(self, device):
        Operation.enter(self, device)
        device.key(FIRST_ROW)
        device.wait(lambda: device.now.status == READING, 60)
        device.settle()

    def begin(self, device):
        for _ in range(8):
            device.key(NEXT)
            device.wait_updates(1, 10)
            time.sleep(0.3)
        return time.monotonic()

    def done(self, device, since):
        device.settle(self.limit)


class InBook(Operation):
    """An operation inside an opened text: the book opened and counted
    first."""
    book = "small.txt"

    def enter(self, device):
        Operation.enter(self, device)
        since = time.monotonic()
        device.key(FIRST_ROW)
        device.wait(lambda: device.now.status == READING, 60)
        Operation.done(self, device, since)

    def done(self, device, since):
        device.settle(self.limit)


class Bookmark(InBook):
    name = "bookmark"
    about = "Add Bookmark in a book's menu (the menu stays open)"

    def begin(self, device):
        device.key(MENU)
        device.wait_updates(1, 10)
        device.settle()
        pressed = device.key(12)
        device.wait_updates(1, 10)
        return pressed


class Search(InBook):
    name = "search"
    about = "a text search from a book's menu (its bar stays at the foot)"

    def begin(self, device):
        device.key(MENU)
        device.wait_updates(1, 10)
        device.settle()
        for key in (8, 5, 4):
            device.key(key)
            device.wait_updates(1, 10)
            device.settle()
            time.sleep(1.2)
        return device.key(BACK)


class Close(InBook):
    name = "close"
    about = "a book's close, two pages on from its first"
    reading = False

    def begin(self, device):
        for _ in range(2):
            device.key(NEXT)
            device.wait_updates(1, 10)
        device.settle()
        time.sleep(STAY_KEPT_SECONDS)
        return device.key(BACK)


class CardIndex(Operation):
    name = "card-index"
    about = "the card's index after it goes back in, with a card of many books"
    counted = False
    reading = False
    card_only = False
    judge_home = True
    book = None

    def fixture(self, walk):
        folder = os.path.join(walk.workdir, "fixture-" + self.name)
        if not os.path.isdir(folder):
            books = os.path.join(folder, "card", "Books", "Many")
            os.makedirs(books)
            for n in range(walk.scale.card_books):
                with open(os.path.join(books, "book%04d.txt" % n), "w") as out:
                    out.write("Book %d.\n" % n)
        return folder

    def enter(self, device):
        count = device.log_count()
        device.send("sd out")
        device.wait_log('"call":"umount","args":["/mnt/mmc"]', count, BOARD_SECONDS)
        device.settle()

    def begin(self, device):
        count = device.log_count()
        pressed = time.monotonic()
        device.full_before = device.now.full_updates
        device.send("sd in")
        device.wait_log('"call":"mount","args":["/dev/mmcblk0p1","/mnt/mmc"]', count,
                        BOARD_SECONDS)
        device.mounted = time.monotonic()
        return pressed

    def done(self, device, since):
        # The index is done when home is drawn again after the loading
        # message and refreshed whole once more; its thread sleeps between
        # steps, so a quiet panel alone does not tell.
        device.wait(lambda: device.now.full_updates >= device.full_before + 2, self.limit)
        read = device.wait_line("Read DataBase End", device.mounted, self.limit)
        if read:
            # Then home without the loading message, drawn whole.
            device.wait(lambda: any(
                devscript.UPDATE_LINE.search(line) and "update full 0,0 600x800" in line
                for _, line in device.now.lines(read[0] + 0.001)), self.limit)
        device.settle(self.limit, quiet=2.5)


class Picture(Operation):
    name = "picture"
    book = None
    about = "a picture of 2400 x 1800 drawn in the viewer"
    counted = False
    reading = False
    card_only = False
    judge_home = True
    screen_events = ("page-keys", "menu")

    def fixture(self, walk):
        folder = os.path.join(walk.workdir, "fixture-" + self.name)
        if not os.path.isdir(folder):
            photos = os.path.join(folder, "card", "Photos")
            os.makedirs(photos)
            os.link(walk.books["big.png"], os.path.join(photos, "a-big.png"))
        return folder

    def enter(self, device):
        device.key(HOME_KEY_PHOTOS)
        device.wait_updates(1, 30)
        device.settle()

    def done(self, device, since):
        device.settle(self.limit, quiet=1.5)


class Package(Operation):
    name = "package"
    book = None
    about = "a store package's page opened from the File Explorer (it unpacks first)"
    counted = False
    reading = False
    card_only = False
    judge_home = True
    screen_events = ("page-keys",)

    def fixture(self, walk):
        # The card with the packages as the store's download leaves them.
        return os.path.join(FIXTURE + "-download")

    def enter(self, device):
        # File Explorer, SD Card, the folder QuilloDownload.
        for key in (8, 12, 8):
            device.key(key)
            device.wait_updates(1, 30)
            device.settle()

    def begin(self, device):
        # "Quillo Daily.vqk", the folder's second row.
        return device.key(12)

    def done(self, device, since):
        device.settle(self.limit, quiet=2.5)


class Download(Operation):
    """The sample store's story downloaded from the store's first page, on a
    device staged as scripts/run stages it, the store served on this
    machine at the pace of a slow network."""
    name = "download"
    about = "a store download of the sample store's short story over a slow network"
    book = None
    counted = False
    reading = False
    card_only = False
    limit = 90.0
    judges_outcome = True
    # The events after which the story may be missing by right: back leaves
    # the store, giving the download up; the card out takes its folder
    # away; a kill ends the transfer.
    may_lose = ("back", "card", "killed")
    served = "quillo/files/ferryman.txt"
    stored = "The Ferryman's Almanac.txt"
    # Bytes a second: the story's 620 bytes take some five seconds, over
    # the walk's offsets.
    rate = 124

    def make_root(self, device):
        device.server = devscript.StoreServer(SAMPLE_STORE, device.folder, 30)
        subprocess.run(["sh", os.path.join(TOP, "scripts", "device-root"),
                        devscript.staged_root(device.walk.program), device.root,
                        device.server.address], check=True, stdout=subprocess.DEVNULL)

    def wait_request(self, device, path, seconds):
        """Waits until the store server was asked for PATH (its log asked
        twice a second: the server ends after some thousand requests)."""
        end = time.monotonic() + seconds
        while time.monotonic() < end and not device.now.ended():
            device.now.poll()
            try:
                with urllib.request.urlopen(device.server.url + "/_log", timeout=10) as answer:
                    if ("GET /%s" % path) in answer.read().decode(errors="replace"):
                        return True
            except OSError:
                pass
            time.sleep(0.5)
        return False

    def enter(self, device):
        # Home's last row, Bookstore; its Connect BookStore fetches the
        # store's first page.
        device.key(3)
        device.wait_updates(1, 30)
        device.settle()
        full = device.now.full_updates
        device.key(4)
        self.wait_request(device, "quillo/index603.action", 60)
        device.wait(lambda: device.now.full_updates > full, 30)
        device.settle(quiet=2.0)
        query = urllib.parse.urlencode({"path": "/" + self.served, "rate": self.rate})
        urllib.request.urlopen(device.server.url + "/_control?" + query, timeout=10).read()

    def begin(self, device):
        # Button 4: the story's row.
        return device.key(FIRST_ROW)

    def done(self, device, since):
        # The transfer's end (its ".temp" file renamed or removed; the
        # program's own word of it is buffered), or the store left; then
        # its message and the page back. A ".temp" left where the card was
        # taken away may stay: the wait ends some seconds after the body's.
        final = os.path.join(device.root, "sim", "card", "QuilloDownload", self.stored)
        seen = []

        def over():
            if os.path.exists(final + ".temp"):
                seen.append(True)
                return False
            return bool(seen) or os.path.exists(final) or any(
                "screen status: pop" in line or "screen status: clear" in line
                for _, line in device.now.lines(since))

        with open(os.path.join(SAMPLE_STORE, self.served), "rb") as f:
            seconds = len(f.read()) / self.rate
        device.wait(over, seconds + 15.0)
        device.settle(self.limit, quiet=2.5)

    def outcome(self, device):
        """The story on the card (whole, partial or none) and every line of
        the records and row of books.db that names it."""
        folder = os.path.join(device.root, "sim", "card", "QuilloDownload")
        path = os.path.join(folder, self.stored)
        with open(os.path.join(SAMPLE_STORE, self.served), "rb") as f:
            whole = f.read()
        if os.path.isfile(path):
            with open(path, "rb") as f:
                kept = "whole" if f.read() == whole else "partial"
        else:
            kept = "none"
        rows = []
        records = os.path.join(device.root, "data", "etc")
        for name in sorted(os.listdir(records)):
            try:
                with open(os.path.join(records, name), errors="replace") as f:
                    rows += ["%s: %s" % (name, line.strip()) for line in f
                             if self.stored in line]
            except OSError:
                pass
        rows += ["books.db: " + row for row in device.rows(
            "SELECT name FROM Files WHERE name = '%s'" % self.stored.replace("'", "''"))]
        return kept, tuple(rows)

    def cut_outcome(self, device):
        path = os.path.join(device.root, "sim", "card", "QuilloDownload", self.stored)
        if os.path.isfile(path):
            os.truncate(path, os.path.getsize(path) // 2)

    def outcome_note(self, device, outcome):
        temp = os.path.join(device.root, "sim", "card", "QuilloDownload", self.stored + ".temp")
        return "the story %s on the card, %d rows name it%s" % (
            {"whole": "whole", "partial": "partial", "none": "not"}[outcome[0]], len(outcome[1]),
            ", its .temp left" if os.path.exists(temp) else "")

    def judge_outcome(self, result, base):
        kept, rows = result.outcome
        if kept == "partial":
            return ["a partial story is kept on the card as a book"]
        if kept == "none":
            if result.event not in self.may_lose:
                return ["the story was not downloaded"]
            if rows:
                return ["a row names the story, which is not on the card: " + rows[0]]
            return []
        if base and base.outcome and base.outcome[0] == "whole" and rows != base.outcome[1]:
            return ["the story's rows are %s instead of %s" % (list(rows), list(base.outcome[1]))]
        return []


OPERATIONS = collections.OrderedDict((op.name, op) for op in (
    OpenBook("open-text", "big.txt", "a big plain text opened and counted"),
    OpenBook("open-epub", "book.epub", "an ePub of the XML family opened and counted"),
    OpenBook("open-fb2", "book.fb2", "a FictionBook opened and counted"),
    OpenBook("open-html", "book.html", "an HTML book opened and counted"),
    OpenBook("open-chm", "book.chm", "a CHM book opened and counted, topic after topic"),
    OpenBook("open-palm", "book.pdb", "a PalmDoc book opened and counted"),
    OpenBook("open-pdf", "book.pdf", "a 200-page PDF opened in the page view", counted=False),
    TurnsPdf(),
    Bookmark(),
    Search(),
    Close(),
    CardIndex(),
    Picture(),
    Package(),
    Download(),
))


# The events: each sends what it is and collects the keys it pressed.
def page_keys(device, answers):
    for n in range(3):
        device.key(NEXT, answers)
        if n < 2:
            time.sleep(KEY_GAP_SECONDS)


def board_pair(first, seen, second, seen_second):
    """An event and its end (the card back, the cable pulled, the battery
    charged), each sent once the device has seen the one before; the run
    goes on once it has seen the second."""
    def send(device, answers):
        for line, looked in ((first, seen), (second, seen_second)):
            if device.now.ended():
                return
            count = device.log_count()
            device.send(line)
            device.wait(lambda: device.now.ended() or any(
                looked in line for line in device.now.runner.device_log()[count:]),
                BOARD_SECONDS)
            if line == "sd in":
                # The card's index starts again from here.
                device.mounted = time.monotonic()
    return send


EVENTS = collections.OrderedDict((
    ("page-keys", page_keys),
    ("back", lambda device, answers: device.key(BACK, answers)),
    ("menu", lambda device, answers: device.key(MENU, answers)),
    ("card", board_pair("sd out", '"call":"umount","args":["/mnt/mmc"]', "sd in",
                        '"call":"mount","args":["/dev/mmcblk0p1","/mnt/mmc"]')),
    ("cable", board_pair("usb pc", '"call":"query","args":[108],"result":1', "usb out",
                         '"call":"query","args":[108],"result":0')),
    ("charger", board_pair("usb charger", '"call":"query","args":[108],"result":1', "usb out",
                           '"call":"query","args":[108],"result":0')),
    ("battery", board_pair("battery 735",
                           '"service":"battery","call":"read","args":[true],"result":735',
                           "battery 780",
                           '"service":"battery","call":"read","args":[true],"result":780')),
    ("killed", lambda device, answers: device.kill()),
))


class Scale:
    def __init__(self, name, text_mb, book_mb, card_books, offsets, cases, all_baselines,
                 baseline_place=True):
        self.name = name
        # Every operation's undisturbed run, not only those the others are
        # judged by.
        self.all_baselines = all_baselines
        # An undisturbed book is killed and opened again too (its place),
        # not only counted.
        self.baseline_place = baseline_place
        self.text_mb = text_mb
        self.book_mb = book_mb
        self.card_books = card_books
        self.offsets = offsets
        # (operation, event, offsets) to run; None: every pair, every offset
        self.cases = cases


SCALES = {
    # A few seconds of processor time a case on the sanitized program: one
    # case of each fault of the reading window's moments the walk has found
    # (keys that made a count lay pages out again, a kit book's place lost
    # through a kill, pages turned under the menu not kept), in the order
    # that shares them best between two lanes. The undisturbed opening is
    # counted only.
    "ci": Scale("ci", text_mb=1.5, book_mb=0.3, card_books=60, offsets=(0.3,), cases=(
        ("open-text", "page-keys", (0.3,)),
        ("bookmark", "page-keys", (0.5,)),
        ("turns-pdf", "killed", (3.5,)),
    ), all_baselines=False, baseline_place=False),
    "full": Scale("full", text_mb=20.0, book_mb=4.0, card_books=400,
                  offsets=(0.3, 1.5, 4.0), cases=None, all_baselines=True),
}


class Run:
    """What one run of an operation showed."""

    def __init__(self, op, event, offset):
        self.op = op
        self.event = event
        self.offset = offset
        self.findings = []
        self.notes = []
        self.count = None
        self.page = None
        self.home = None
        self.outcome = None
        self.seconds = 0.0

    def name(self):
        if self.event is None:
            return "%s undisturbed" % self.op.name
        return "%s, %s at %.1f s" % (self.op.name, self.event, self.offset)


def page_number(pages, digest):
    """The page's place among those drawn (1 the first), as the walk met
    them."""
    order = []
    for _, page in pages:
        if page not in order:
            order.append(page)
    return order.index(digest) + 1 if digest in order else None


class Walk:
    def __init__(self, program, scale, workdir, answer_seconds, keep):
        self.program = program
        self.scale = scale
        self.workdir = workdir
        self.answer_seconds = answer_seconds
        self.keep = keep
        self.keep_all = False
        self.time_scale = None
        self.stand_in_forget = False
        self.no_known = False
        self.books = {}
        self.lock = threading.Lock()
        self.fixture_lock = threading.Lock()
        self.baselines = {}
        # Set once an operation's undisturbed run is in baselines (or
        # failed): its other runs start beside it and wait only to be judged.
        self.baseline_ready = collections.defaultdict(threading.Event)
        self.stand_in_count = None
        self.stand_in_partial = False

    def baseline(self, op):
        if op.name not in self.baseline_ready:
            return None
        self.baseline_ready[op.name].wait()
        return self.baselines.get(op.name)

    def run_baseline(self, op):
        try:
            base = self.run(op, None, 0.0)
            if self.stand_in_count is not None and base.count is not None:
                base.count = self.stand_in_count
            self.baselines[op.name] = base
            return base
        finally:
            self.baseline_ready[op.name].set()

    def make_books(self, names):
        folder = os.path.join(self.workdir, "books")
        subprocess.run([sys.executable, os.path.join(HERE, "make-books.py"), folder,
                        "--text-mb", str(self.scale.text_mb), "--book-mb",
                        str(self.scale.book_mb)] + sorted(names), check=True)
        for name in names:
            self.books[name] = os.path.join(folder, name)

    def say(self, text):
        with self.lock:
            print("momentwalk: " + text, flush=True)

    def run(self, op, event, offset, stand_in=None):
        result = Run(op, event, offset)
        started = time.monotonic()
        device = Device(self, op)
        try:
            self.run_on(device, result)
        finally:
            result.seconds = time.monotonic() - started
            if result.findings and self.keep:
                target = os.path.join(self.keep, result.name().replace(", ", "-")
                                      .replace(" ", "-"))
                shutil.rmtree(target, ignore_errors=True)
                os.makedirs(target)
                for name in os.listdir(device.folder):
                    if name.endswith(".log"):
                        shutil.copy(os.path.join(device.folder, name), target)
                frames = sorted(os.listdir(device.frames))[-5:]
                for name in frames:
                    shutil.copy(os.path.join(device.frames, name), target)
            device.remove()
        return result

    def run_on(self, device, result):
        op, event = result.op, result.event
        if not device.boot():
            result.findings.append("the program ended before home")
            return
        op.enter(device)
        if device.now.ended():
            result.findings.append("the program ended on the way to the operation")
            return
        answers = []
        begun = op.begin(device)
        if event is not None:
            while time.monotonic() < begun + result.offset:
                device.now.poll()
                time.sleep(0.01)
            EVENTS[event](device, answers)
        first = device.now
        if not first.killed:
            op.done(device, begun)
        for answer in answers:
            verdict = answer.wait()
            if verdict not in ("answered", "gone"):
                result.findings.append("key %d %s" % (answer.code, verdict))
        base = self.baseline(op) if event is not None else None
        if first.killed:
            self.after_kill(device, result, first, base)
        elif first.ended():
            code = first.program.process.returncode
            if device.powered_off():
                if event == "card" and op.counted:
                    result.notes.append("powered off after the card's message, as a card "
                                        "pulled while a book is read does")
                else:
                    result.findings.append("the device powered off (%d)" % code)
            else:
                result.findings.append("the program ended (%d)" % code)
        else:
            self.judge_alive(device, result, first, base)
        device.stop()
        if op.judges_outcome:
            if self.stand_in_partial:
                # The walk's own test: a device that kept half a download.
                op.cut_outcome(device)
            result.outcome = op.outcome(device)
            result.notes.append(op.outcome_note(device, result.outcome))
            result.findings += op.judge_outcome(result, base)
        for failed in device.integrity():
            result.findings.append("integrity_check: " + failed)

    def judge_alive(self, device, result, first, base):
        op = result.op
        if op.judge_count and op.counted and first.status == READING:
            result.count = op.count(device, 0.0)
            if base and base.count is not None and result.count != base.count:
                result.findings.append("pages counted %s instead of %d" % (result.count,
                                                                           base.count))
        if op.judge_home:
            # What the screen shows once the operation is done, as the
            # undisturbed run left it: an event that closed the screen (back,
            # the card) leaves another, judged by the rest.
            result.home = (first.depth, device.shown_frame())
            if (base and base.home and result.home[0] == base.home[0]
                    and result.home != base.home and result.event not in op.screen_events):
                result.findings.append("the screen (depth %d) shows frame %s instead of %s"
                                       % (first.depth, result.home[1], base.home[1]))
            return
        if not op.reading and op.name != "close":
            return
        if result.event is None and not self.scale.baseline_place:
            # Judged by its count alone; the place is the disturbed runs'.
            return
        if first.status == READING:
            shown = device.shown_page()
            result.page = page_number(first.pages, shown)
            time.sleep(STAY_KEPT_SECONDS)
            device.kill()
            allowed = [shown]
        elif first.pages:
            # The book was left: the page shown last in it is the place, not
            # what the window drew as it closed.
            kept = [page for page in first.pages if page[0] < first.status_time - 0.2]
            shown = (kept or first.pages)[-1][1]
            result.page = page_number(first.pages, shown)
            allowed = [shown]
            device.stop()
        else:
            return
        self.reopen(device, result, first, allowed, base)

    def after_kill(self, device, result, first, base):
        if not first.pages or not result.op.book:
            device.start()
            if not device.boot():
                result.findings.append("the program ended when started again after the kill "
                                       "(%s)" % device.now.program.process.returncode)
            return
        killed = time.monotonic()
        # The pages from the last one the reader stayed on for STAY_KEPT
        # seconds: any of them may be the place.
        allowed = []
        for i, (moment, digest) in enumerate(first.pages):
            until = first.pages[i + 1][0] if i + 1 < len(first.pages) else killed
            if until - moment >= STAY_KEPT_SECONDS:
                allowed = []
            allowed.append(digest)
        result.page = page_number(first.pages, first.pages[-1][1])
        self.reopen(device, result, first, allowed, base)

    def reopen(self, device, result, first, allowed, base):
        if self.stand_in_forget:
            # The walk's own test: a device that lost its books database.
            folder = os.path.join(device.root, "data", ".Folivant")
            for name in os.listdir(folder):
                if name.startswith(("books.db", "state.db")):
                    os.remove(os.path.join(folder, name))
        device.start()
        count = result.op.open_again(device)
        if device.now.ended():
            result.findings.append("the program ended when the book was opened again (%s)"
                                   % device.now.program.process.returncode)
            return
        again = device.shown_page()
        if again not in allowed:
            # The page a search showed with its hits shaded opens again
            # without them.
            for digest in allowed:
                if same_but_shading(PAGE_AREAS.get(digest), PAGE_AREAS.get(again)):
                    again = digest
                    break
        at = page_number(first.pages, again)
        shown = [page_number(first.pages, d) for d in allowed]
        if again not in allowed:
            result.findings.append(
                "opens at %s instead of %s (pages drawn before: %d)"
                % ("page %d" % at if at else "a page not drawn before",
                   "page %d" % shown[-1] if len(shown) == 1
                   else "one of pages %s" % ", ".join(str(p) for p in shown),
                   len(set(d for _, d in first.pages))))
        else:
            result.notes.append("opens again at page %s" % at)
        if (result.op.judge_count and count is not None and base and base.count is not None
                and count != base.count):
            result.findings.append("opened again, pages counted %d instead of %d"
                                   % (count, base.count))

    def known(self, result, finding):
        if self.no_known:
            return None
        for name, op, event, text in KNOWN_FAULTS:
            if (fnmatch.fnmatchcase(result.op.name, op) and (not event or event == result.event)
                    and text in finding):
                return name
        return None


def cases_of(scale, only, events):
    cases = []
    listed = set()
    if scale.cases is not None:
        for op, event, offsets in scale.cases:
            if (not only or op in only) and (not events or event in events):
                cases += [(op, event, offset) for offset in offsets]
                listed.add(op)
        if not (only or events):
            return cases
    for op in OPERATIONS:
        # An operation asked for by name that the scale lists no case of
        # meets every event asked for at the scale's offsets.
        if (only and op not in only) or op in listed or (scale.cases is not None and not only):
            continue
        for event in EVENTS:
            if events and event not in events:
                continue
            cases += [(op, event, offset) for offset in scale.offsets]
    return cases


def main(argv):
    parser = argparse.ArgumentParser(prog="momentwalk", description=__doc__.split("\n")[0])
    parser.add_argument("--program", help="the built quillo")
    parser.add_argument("--scale", choices=sorted(SCALES), default="full")
    parser.add_argument("--only", action="append", default=[], metavar="OP",
                        help="an operation to walk (repeated; default: all of the scale)")
    parser.add_argument("--event", action="append", default=[], choices=list(EVENTS),
                        help="an event to send (repeated; default: all of the scale)")
    parser.add_argument("--offset", action="append", type=float, default=[],
                        help="seconds from the operation's start (repeated; default: "
                        "the scale's)")
    parser.add_argument("--lanes", type=int, default=2, help="devices side by side")
    parser.add_argument("--answer-seconds", type=float, default=1.0,
                        help="how long a key may wait for its answer")
    parser.add_argument("--time-scale", type=float,
                        help="device seconds a second (QUILLO_TIME_SCALE; default 1)")
    parser.add_argument("--keep", help="a folder for each finding's logs and last frames")
    parser.add_argument("--stand-in-count", type=int,
                        help="judges against an undisturbed count of this many pages "
                        "instead of the one measured (the walk's own test)")
    parser.add_argument("--stand-in-forget", action="store_true",
                        help="removes the books database before each book is opened again "
                        "(the walk's own test)")
    parser.add_argument("--stand-in-partial", action="store_true",
                        help="cuts a downloaded file on the card to half before it is judged "
                        "(the walk's own test)")
    parser.add_argument("--no-known", action="store_true",
                        help="counts the findings of KNOWN_FAULTS too (to see a mend)")
    parser.add_argument("--list", action="store_true", help="lists operations and events")
    args = parser.parse_args(argv)
    if args.list:
        for op in OPERATIONS.values():
            print("operation %s: %s" % (op.name, op.about))
        for event in EVENTS:
            print("event %s" % event)
        return 0
    if not args.program or not os.access(args.program, os.X_OK):
        print("momentwalk: no program %s" % args.program, file=sys.stderr)
        return 2
    for name in args.only:
        if name not in OPERATIONS:
            print("momentwalk: no operation %s (--list names them)" % name, file=sys.stderr)
            return 2
    scale = SCALES[args.scale]
    cases = cases_of(scale, args.only, args.event)
    if args.offset:
        cases = sorted(set((op, event, offset) for op, event, _ in cases
                           for offset in args.offset), key=lambda c: (list(OPERATIONS).index(
                               c[0]), list(EVENTS).index(c[1]), c[2]))
    if not cases:
        print("momentwalk: no case to run", file=sys.stderr)
        return 2
    workdir = tempfile.mkdtemp(prefix="momentwalk-")
    walk = Walk(os.path.abspath(args.program), scale, workdir, args.answer_seconds,
                args.keep and os.path.abspath(args.keep))
    walk.time_scale = args.time_scale
    walk.stand_in_forget = args.stand_in_forget
    walk.stand_in_count = args.stand_in_count
    walk.stand_in_partial = args.stand_in_partial
    walk.no_known = args.no_known
    started = time.monotonic()
    results = []
    try:
        ops = [OPERATIONS[name] for name in dict.fromkeys(op for op, _, _ in cases)]
        needed = set(op.book for op in ops if op.book)
        if any(op.name == "picture" for op in ops):
            needed.add("big.png")
        if needed:
            # No name would make every book.
            walk.make_books(needed)
        with concurrent.futures.ThreadPoolExecutor(max(1, args.lanes)) as pool:
            # The undisturbed runs start first: every other run is judged
            # against its operation's, and waits for it only then.
            judged = [op for op in ops if scale.all_baselines or op.judge_count or op.judge_home
                      or op.judges_outcome]
            for op in judged:
                walk.baseline_ready[op.name].clear()
            bases = [pool.submit(walk.run_baseline, op) for op in judged]
            futures = [pool.submit(walk.run, OPERATIONS[op], event, offset)
                       for op, event, offset in cases]
            for op, future in zip(judged, bases):
                base = future.result()
                walk.say("%s (%s): %.0f s%s%s%s%s" % (
                    base.name(), op.about, base.seconds,
                    ", %d pages" % base.count if base.count is not None else "",
                    ", at page %d" % base.page if base.page else "",
                    "".join("; " + n for n in base.notes if base.outcome),
                    "".join("; " + f for f in base.findings)))
                results.append(base)
            for future in futures:
                result = future.result()
                results.append(result)
                walk.say("%s: %.0f s%s%s%s" % (
                    result.name(), result.seconds,
                    ", %d pages" % result.count if result.count is not None else "",
                    ", page %d" % result.page if result.page else "",
                    "".join("; " + n for n in result.notes)))
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    failed = 0
    known_met = set()
    for result in results:
        for finding in result.findings:
            name = walk.known(result, finding)
            if name:
                known_met.add(name)
                print("momentwalk: known fault %s (not counted): %s: %s"
                      % (name, result.name(), finding))
            else:
                failed += 1
                print("momentwalk: FINDING %s: %s" % (result.name(), finding))
    unmet = [name for name, op, _, _ in KNOWN_FAULTS if name not in known_met
             and (not args.only or fnmatch.filter(args.only, op))]
    for name in dict.fromkeys(unmet) if not args.no_known else ():
        print("momentwalk: known fault %s not met this time" % name)
    print("momentwalk: %d runs in %.0f s (%s scale)" % (len(results), time.monotonic() - started,
                                                       scale.name))
    print("%d passed, %d failed" % (len(results) - len([r for r in results if any(
        not walk.known(r, f) for f in r.findings)]), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
