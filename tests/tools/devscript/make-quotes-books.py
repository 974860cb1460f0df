#!/usr/bin/env python3
"""Makes the books of the quotes run (variants/quotes), written here: one
text of dialogue twice, with curly quotes and apostrophes (aa-curly.txt) and with
their ASCII forms (ab-ascii.txt), in UTF-8. Drawn in the same face the two page
alike; a quote drawn full width would make the first far longer.
The outputs are committed; CI needs no tool.
    python3 tests/tools/devscript/make-quotes-books.py"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
BOOKS = os.path.join(HERE, "variants", "quotes", "card", "Books")
LINES = [
    "\u201cReady?\u201d asked O\u2019Reilly\u2019s mother. \u201cIt\u2019s late, and the "
    "boat won\u2019t wait.\u201d",
    "\u201cI\u2019m ready,\u201d said Ann. \u201cDon\u2019t say \u2018hurry\u2019 again; "
    "I\u2019ve heard it.\u201d",
]
# A list of quoted words, as a glossary or a dialogue of one-word answers
# has them.
WORDS = ("yes no maybe don\u2019t can\u2019t won\u2019t I\u2019d we\u2019d it\u2019s "
         "boat tide lamp gull home keeper night rain mist").split()
ASCII = str.maketrans({"\u201c": '"', "\u201d": '"', "\u2018": "'", "\u2019": "'"})


def text():
    paragraphs = []
    for chapter in range(1, 13):
        paragraphs.append("Chapter %d" % chapter)
        for repeat in range(6):
            paragraphs.append(" ".join(LINES))
            if repeat % 2 == 0:
                paragraphs.append(" ".join("\u201c%s\u201d" % w for w in WORDS))
    return "\n\n".join(paragraphs) + "\n"


def main():
    os.makedirs(BOOKS, exist_ok=True)
    curly = text()
    for name, body in (("aa-curly.txt", curly), ("ab-ascii.txt", curly.translate(ASCII))):
        with open(os.path.join(BOOKS, name), "w", encoding="utf-8", newline="\n") as out:
            out.write(body)


if __name__ == "__main__":
    main()
