#!/usr/bin/env python3
"""Makes the sample store that scripts/run serves to the device (through the
test store server, tests/store/storeserver.py): a portal page and two items
a new reader can download and read.

    python3 data/samples/store.py   (needs lzop)

store/quillo/ is what the server serves below its address:
    index603.action     the book store's portal: a title, a line an item
                        (its row key downloads it), a menu with Return
                        (closes the store page) and Close (closes the menu)
    ferryman.action     the download page of a short story of ours (plain
                        text, to the card's QuilloDownload, then on the
                        Books shelf)
    daily.action        the download page of a store package ("Quillo
                        Daily", one page of text whose back item closes
                        it, lzop members as the device's packages are)
    files/              the files themselves
The download pages name their files relative to the store's address (the
device resolves them against it) and give their size and MD5 sum, which the
device checks. The outputs are committed; run this again only to change
them.
"""
import hashlib
import json
import os
import shutil
import subprocess
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
STORE = os.path.join(here, "store", "quillo")

FERRYMAN = """The Ferryman's Almanac

Ansel kept the ferry at the narrows and an almanac of the river in a
tin box under the bench. He wrote down the height of the water each
morning, the colour of the sky each evening, and the names of those who
crossed.

After forty years the box held more paper than the bench could cover.
His granddaughter read it through one winter and found that the river
had risen a hand's breadth, that the sky was red before every flood, and
that the same grey horse had crossed with three different owners.

"What was it for?" she asked him.

"For the day someone asks," Ansel said, and gave her the box.
"""

# One page of the package: a title and a column of text, as the store's
# page items place them.
DAILY_HOME = {
    "001typelist": "text", "001#x#": "20", "001#y#": "20", "001#w#": "560", "001#h#": "50",
    "001font-size": "24", "001content": "Quillo Daily",
    "002typelist": "text", "002#x#": "20", "002#y#": "90", "002#w#": "560", "002#h#": "600",
    "002font-size": "18",
    "002content": "The sample store's own newspaper: this page came from the test store "
                  "server that scripts/run starts beside the simulated device. Packages "
                  "like this one are lzop archives of pages and pictures; the reader "
                  "unpacks them when they are opened.",
}
# Like every package's pages, it carries its way out: back (key 11) closes
# the package and shows the screen it was opened from again.


def row(n, y, key, text, link=None):
    item = {"typelist": "text", "#x#": "20", "#y#": str(y), "#w#": "560", "#h#": "40",
            "content": text}
    if key:
        item["keybroad"] = str(key)
    if link:
        item["link"] = link
    return {"%03d%s" % (n, k): v for k, v in item.items()}


def download(name, url, data, save_type):
    return {"001typelist": "download", "001filename": name, "001#url#": url,
            "001file-size": str(len(data)), "001save-type": save_type,
            "001full-md5": hashlib.md5(data).hexdigest()}


def write_page(name, page):
    with open(os.path.join(STORE, name), "w", encoding="utf-8") as f:
        f.write(json.dumps(page, separators=(",", ":"), ensure_ascii=False) + "\n")


def package():
    """The package's bytes: each member lzop-compressed with its name, one
    after the other."""
    work = tempfile.mkdtemp()
    try:
        folder = os.path.join(work, "vq_book")
        os.makedirs(folder)
        home = dict(DAILY_HOME)
        home.update(row(3, 700, 11, "Back (button 11) closes the newspaper.", "return"))
        with open(os.path.join(folder, "home.json"), "w") as f:
            f.write(json.dumps(home, separators=(",", ":")) + "\n")
        subprocess.run(["touch", "-d", "2020-01-02 03:04:05 UTC", os.path.join(folder, "home.json")],
                       check=True)
        run = subprocess.run(["lzop", "-P", "-c", "vq_book/home.json"], cwd=work,
                             stdout=subprocess.PIPE, check=True)
        return run.stdout
    finally:
        shutil.rmtree(work)


def main():
    shutil.rmtree(os.path.join(here, "store"), ignore_errors=True)
    os.makedirs(os.path.join(STORE, "files"))
    story = FERRYMAN.encode("utf-8")
    daily = package()
    with open(os.path.join(STORE, "files", "ferryman.txt"), "wb") as f:
        f.write(story)
    with open(os.path.join(STORE, "files", "daily.vqk"), "wb") as f:
        f.write(daily)
    write_page("ferryman.action",
               download("The Ferryman's Almanac.txt", "files/ferryman.txt", story, "book"))
    write_page("daily.action", download("Quillo Daily.vqk", "files/daily.vqk", daily, "book"))

    portal = {}
    portal.update(row(1, 80, 0, "Quillo sample store"))
    portal.update({
        "002typelist": "menu", "002menu-key": "1", "002menu-id": "menu1.json",
        "002menu-item0001Return": {"#h#": "50", "#w#": "200", "#x#": "400", "#y#": "0",
                                   "action": "return", "keybroad": "1", "state": "0"},
        "002menu-item0002Close": {"#h#": "50", "#w#": "200", "#x#": "400", "#y#": "50",
                                  "action": "close", "keybroad": "2", "state": "0"},
    })
    portal.update(row(3, 200, 2, "The Ferryman's Almanac (a short story)", "ferryman.action"))
    portal.update(row(4, 260, 3, "Quillo Daily (a store package)", "daily.action"))
    portal.update(row(5, 380, 0, "Button 4 (panel key 4) downloads the story, button 12"))
    portal.update(row(6, 420, 0, "(key c) the package, to QuilloDownload on the card."))
    portal.update(row(7, 460, 0, "Button 5 opens the menu: Return closes the store page."))
    write_page("index603.action", portal)


main()
