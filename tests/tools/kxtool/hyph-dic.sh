#!/bin/sh
# kxtool hyph agrees with Liang's method worked out here, straight from the
# Debian .dic files the engine's patterns are made from, on where words of
# letters only may be broken, two letters kept on each side. The reference
# reads each file on its own (levels, keyword lines, comments, spelling
# changes after "/") and takes, at each place, the highest digit of every
# pattern the framed word holds, so a pattern dropped, doubled or read
# with the wrong values on the way into the engine shows as a difference.
# The words are a few real ones and a few thousand made by joining the
# letters of patterns, so that nearly every pattern of the set takes part.
# A language whose .dic is not installed is skipped.
set -u
: "${KXTOOL:?}" "${QUILLO_ROOT:?}"
exec /usr/bin/python3 - "$@" <<'PYTHON'
import os
import random
import re
import subprocess
import sys

KXTOOL = os.environ["KXTOOL"]
HYPHEN = "/usr/share/hyphen"
LANGUAGES = [
    ("en", "hyph_en_US.dic", "hyphenation computer paragraph information reading "
     "technology encyclopedia extraordinary uncharacteristically"),
    ("en-GB", "hyph_en_GB.dic", "colourful organisation behaviour neighbourhood"),
    ("de", "hyph_de_DE.dic", "Silbentrennung Donaudampfschifffahrt Kindergarten "
     "Lebensversicherungsgesellschaft Straßenbahn übersetzen"),
    ("ru", "hyph_ru_RU.dic", "электричество переносить достопримечательность "
     "Москва государственный"),
    ("fr", "hyph_fr.dic", "anticonstitutionnellement bibliothèque hyphénation "
     "extraordinaire"),
    ("uk", "hyph_uk_UA.dic", "українська перенесення"),
    ("pl", "hyph_pl_PL.dic", "przedsiębiorstwo konstantynopolitańczykowianeczka"),
    ("es", "hyph_es_ES.dic", "electroencefalografista biblioteca"),
    ("it", "hyph_it_IT.dic", "precipitevolissimevolmente biblioteca"),
    ("cs", "hyph_cs_CZ.dic", "nejneobhospodařovávatelnějšími"),
    ("nl", "hyph_nl_NL.dic", "kindercarnavalsoptochtvoorbereidingswerkzaamheden"),
    ("pt", "hyph_pt_PT.dic", "inconstitucionalissimamente biblioteca"),
]


KEYWORDS = ("LEFTHYPHENMIN", "RIGHTHYPHENMIN", "COMPOUNDLEFTHYPHENMIN",
            "COMPOUNDRIGHTHYPHENMIN", "NEXTLEVEL", "NOHYPHEN")


def dic_lines(dic):
    """The lines of a .dic file, decoded in the encoding its first line
    names and stripped."""
    with open(dic, "rb") as f:
        lines = f.read().split(b"\n")
    encoding = lines[0].strip().decode("ascii")
    return [raw.decode(encoding).strip() for raw in lines[1:]]


class Liang:
    """Where a word may break by the patterns of one .dic file."""

    def __init__(self, dic, left, right):
        self.left, self.right = left, right
        self.values = {}  # the letters of a pattern -> its digit at each gap
        for line in dic_lines(dic):
            if not line or line[0] in "%#" or line.startswith(KEYWORDS):
                continue
            for item in line.split():
                if item.startswith("%"):
                    break
                self.add(item.split("/")[0].lower())
        self.longest = max(len(k) for k in self.values)

    def add(self, item):
        letters, digits = "", [0]
        for ch in item:
            if ch.isdigit():
                digits[-1] = int(ch)
            else:
                letters += ch
                digits.append(0)
        # Letters alone raise nothing; given again, a pattern's last values
        # stand (the two levels of a file are one set).
        if any(digits):
            self.values[letters] = digits

    def inserted(self, word):
        framed = "." + word.lower() + "."
        points = [0] * (len(framed) + 1)
        for start in range(len(framed)):
            for end in range(start + 1, min(len(framed), start + self.longest) + 1):
                digits = self.values.get(framed[start:end])
                if digits:
                    for k, d in enumerate(digits):
                        points[start + k] = max(points[start + k], d)
        # points[i + 1] is the gap before the word's letter i.
        out = ""
        for i, ch in enumerate(word):
            if self.left <= i <= len(word) - self.right and points[i + 1] % 2:
                out += "-"
            out += ch
        return out


def pseudo_words(dic, count, rng):
    """Words made of the letters of two or three patterns: they meet many
    patterns, also across the joins."""
    pieces = []
    for line in dic_lines(dic):
        if not line or line[0] in "%#" or line.isupper():
            continue
        letters = "".join(ch for ch in line.split()[0].split("/")[0] if not ch.isdigit())
        letters = letters.strip(".")
        if letters and letters.isalpha() and letters == letters.lower():
            pieces.append(letters)
    words = set()
    while pieces and len(words) < count:
        word = "".join(rng.choice(pieces) for _ in range(rng.randint(2, 3)))
        if 4 <= len(word) <= 24:
            words.add(word)
    return sorted(words)


def malformed_patterns(dic):
    """The letters of patterns with two digits in a row ("dampf11ähnlich"),
    which a file's authors may mean either way: words they match are not
    compared."""
    found = []
    for line in dic_lines(dic):
        if line.startswith(("%", "#")):
            continue
        for item in line.split():
            if re.search("[0-9][0-9]", item):
                letters = re.sub("[0-9]", "", item).strip(".")
                if letters:
                    found.append(letters)
    return found


def kxtool_hyph(language, words):
    # All of a language's words in one start: its patterns are read once.
    result = subprocess.run([KXTOOL, "hyph", language] + words, capture_output=True)
    if result.returncode != 0:
        sys.exit("FAIL: kxtool hyph %s: exit %d: %s"
                 % (language, result.returncode, result.stderr.decode(errors="replace")))
    return result.stdout.decode("utf-8").split("\n")[:-1]


def main():
    rng = random.Random(1109)
    failures = 0
    compared = 0
    skipped = 0
    tested = []
    for language, dic_name, real in LANGUAGES:
        dic = os.path.join(HYPHEN, dic_name)
        if not os.path.exists(dic):
            print("skip %s: %s not installed" % (language, dic))
            continue
        reference = Liang(dic, 2, 2)
        malformed = malformed_patterns(dic)
        made = real.split() + pseudo_words(dic, 2500, rng)
        words = [w for w in made if not any(m in w.lower() for m in malformed)]
        skipped += len(made) - len(words)
        got = kxtool_hyph(language, words)
        if len(got) != len(words):
            sys.exit("FAIL: %s: %d lines for %d words" % (language, len(got), len(words)))
        bad = [(w, g, reference.inserted(w)) for w, g in zip(words, got)
               if g != reference.inserted(w)]
        for word, mine, theirs in bad[:10]:
            print("FAIL %s %s: kxtool %s, reference %s" % (language, word, mine, theirs))
        failures += len(bad)
        compared += len(words)
        tested.append(language)
    for must in ("en", "de", "ru", "fr"):
        if must not in tested:
            sys.exit("FAIL: no patterns for %s to compare" % must)
    print("%d words in %d languages, %d differ, %d not compared"
          % (compared, len(tested), failures, skipped))
    sys.exit(1 if failures else 0)


main()
PYTHON
