#!/usr/bin/env python3
"""Makes the book of the search run (variants/search), written here: a plain
text of a few pages whose one word "jam" stands in a paragraph that begins
on its second page, so that a search from a later page shows an early one.
The other words hold no "j", and "jam" is typed with a key a letter (j, a,
m are the first letters of three keys' labels). The output is committed;
CI needs no tool.
    python3 tests/tools/devscript/make-search-book.py"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
BOOK = os.path.join(HERE, "variants", "search", "card", "Books", "a.txt")
WORDS = ("river window bridge paper meadow morning candle quiet winter stone garden "
         "lantern letter harbour orchard").split()
PARAGRAPHS = 10
# The paragraph that holds the word, by its number (from 1), and the
# sentence of it that does.
HIT_PARAGRAPH = 4


def sentence(start):
    words = [WORDS[(start + i) % len(WORDS)] for i in range(9)]
    return words[0].capitalize() + " " + " ".join(words[1:]) + "."


def paragraph(number):
    sentences = [sentence(number * 5 + i * 7) for i in range(6)]
    if number == HIT_PARAGRAPH:
        sentences[0] = "A jar of plum jam stood on the sill."
    return "Paragraph %d. %s" % (number, " ".join(sentences))


def main():
    os.makedirs(os.path.dirname(BOOK), exist_ok=True)
    text = "\n\n".join(paragraph(n) for n in range(1, PARAGRAPHS + 1)) + "\n"
    assert text.count("jam") == 1 and text.count("j") == 2
    with open(BOOK, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


if __name__ == "__main__":
    main()
