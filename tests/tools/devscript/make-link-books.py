#!/usr/bin/env python3
"""Makes the book of the links run (variants/links), written here: a
FictionBook whose first page holds two note links, one in its first
paragraph and one in its third, with the notes in a body of their own
(a.fb2). The output is committed; CI needs no tool.
    python3 tests/tools/devscript/make-link-books.py"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
BOOKS = os.path.join(HERE, "variants", "links", "card", "Books")
TEXT = ("The keeper lit the lantern at the edge of the water and waited for the boats to come "
        "home through the mist and the rain of the long evening.")


def fb2():
    body = ('<p>The keeper kept a log<a l:href="#n1" type="note">[1]</a> of every boat.</p>\n'
            '<p>%s</p>\n'
            '<p>At dawn the last boat came in with its catch<a l:href="#n2" type="note">[2]</a>'
            ' and the lantern went out.</p>\n'
            '<p>%s</p>\n' % (TEXT, TEXT))
    notes = ('<section id="n1"><title><p>1</p></title><p>A book of tides and names.</p>'
             '</section>\n'
             '<section id="n2"><title><p>2</p></title><p>Herring, mostly.</p></section>\n')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<FictionBook xmlns="http://www.gribuser.ru/xml/fictionbook/2.0" '
            'xmlns:l="http://www.w3.org/1999/xlink">\n<description><title-info>'
            '<genre>sea_stories</genre><author><first-name>Ida</first-name>'
            '<last-name>Marsh</last-name></author><book-title>Keeper\'s Log</book-title>'
            '<lang>en</lang></title-info></description>\n<body>\n'
            '<section>\n%s</section>\n</body>\n<body name="notes">\n%s</body>\n</FictionBook>\n'
            % (body, notes))


def main():
    os.makedirs(BOOKS, exist_ok=True)
    with open(os.path.join(BOOKS, "a.fb2"), "w", encoding="utf-8", newline="\n") as out:
        out.write(fb2())


if __name__ == "__main__":
    main()
