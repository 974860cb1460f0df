#!/usr/bin/env python3
"""Makes the book of the wide contents run (variants/contents-wide), written
here: a FictionBook whose first chapter's title is short and whose second's
is longer than a row of the contents list holds (a.fb2).
The output is committed; CI needs no tool.
    python3 tests/tools/devscript/make-wide-contents-books.py"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
BOOKS = os.path.join(HERE, "variants", "contents-wide", "card", "Books")
CHAPTERS = ["Chapter One: The Harbour",
            "Chapter Two: The Keeper of Harrow Point and the Lantern of the Long Night"]
TEXT = ("The keeper lit the lantern at the edge of the water and waited for the boats to come "
        "home through the mist and the rain of the long evening.")


def fb2():
    sections = "".join('<section><title><p>%s</p></title><p>%s</p></section>\n' % (t, TEXT)
                       for t in CHAPTERS)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<FictionBook xmlns="http://www.gribuser.ru/xml/fictionbook/2.0">\n<description>'
            '<title-info><genre>sea_stories</genre><book-title>Harrow Point</book-title>'
            '<lang>en</lang></title-info></description>\n<body>\n%s</body>\n</FictionBook>\n'
            % sections)


def main():
    os.makedirs(BOOKS, exist_ok=True)
    with open(os.path.join(BOOKS, "a.fb2"), "w", encoding="utf-8") as out:
        out.write(fb2())


if __name__ == "__main__":
    main()
