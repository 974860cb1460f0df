#!/usr/bin/env python3
"""Makes store-names/, the store that runs/names-on-screens.script serves:
names in Polish, Greek, Russian and Chinese on the store's own screens, the
same names as the books of runs/names-card.py, so that the File Explorer's
drawing of each judges the store's.

    python3 tests/tools/devscript/make-names-store.py

store-names/quillo/ holds
    index603.action     the book store's portal: a title and a line a book,
                        each book's file name
    goBatchDown.action  this reader's bought items: the four books, none
                        yet on the device
    bought/N.json       each book's download page: its file name (UTF-8 in
                        the JSON, as every store text), address, size and
                        MD5 sum
    files/N.txt         the books themselves
The files' own names are ASCII, so the folder travels in any checkout; the
names the reader meets are inside the JSON. The outputs are committed; run
this again only to change them.
"""
import hashlib
import json
import os
import shutil

here = os.path.dirname(os.path.abspath(__file__))
STORE = os.path.join(here, "store-names", "quillo")

# The order the store lists them in; the bought list and the automatic
# download's rows follow it.
BOOKS = ["Żółw morski.txt", "Ο φάρος.txt", "Старый маяк.txt", "灯塔.txt"]


def write_page(name, page):
    path = os.path.join(STORE, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(page, separators=(",", ":"), ensure_ascii=False) + "\n")


def text_row(n, y, text):
    item = {"typelist": "text", "#x#": "20", "#y#": str(y), "#w#": "560", "#h#": "40",
            "content": text}
    return {"%03d%s" % (n, k): v for k, v in item.items()}


def main():
    shutil.rmtree(os.path.join(here, "store-names"), ignore_errors=True)
    os.makedirs(os.path.join(STORE, "files"))
    portal = text_row(1, 80, "Quillo names store")
    bought = []
    for i, name in enumerate(BOOKS, 1):
        portal.update(text_row(i + 1, 140 + 60 * i, name))
        data = ("A book named %s, from the store.\n" % name).encode("utf-8")
        with open(os.path.join(STORE, "files", "%d.txt" % i), "wb") as f:
            f.write(data)
        write_page("bought/%d.json" % i, {
            "d01typelist": "download", "d01filename": name, "d01#url#": "files/%d.txt" % i,
            "d01file-size": str(len(data)), "d01save-type": "book",
            "d01full-md5": hashlib.md5(data).hexdigest()})
        bought.append({"downurl": "%d.json" % i, "is-down": "false"})
    write_page("index603.action", portal)
    write_page("goBatchDown.action", {"a01": {"result": "ok"},
                                      "b01": {"typelist": "downlist", "xlink": "bought/",
                                              "zlist": bought}})


main()
