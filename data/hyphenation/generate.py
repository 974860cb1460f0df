#!/usr/bin/python3
"""Writes hyphenationPatterns.zip, the reading engine's TeX hyphenation
patterns, and COPYRIGHTS, from the hyphen-* packages Debian installs in
/usr/share/hyphen.

    /usr/bin/python3 generate.py [SOURCE_DIR] [OUTPUT_DIR]

One member a language, "<code>.pattern": an XML document whose "pattern"
elements each hold one pattern in TeX notation, in UTF-8, with the word
edge "." written as a space (the engine matches words framed by spaces).
The .dic files name their encoding on the first line; keyword lines
(LEFTHYPHENMIN, NEXTLEVEL, ...) and comments are dropped, and both levels of
a two-level file become one set, where a pattern given twice (with other
values) keeps its last values, and a pattern without digits is dropped, as the second level holds the patterns for
ordinary words. A non-standard pattern ("ab1c/b=c,1,1")
keeps only its pattern part: the engine breaks there without the spelling
change. The member of a bare language code ("en") is the language's main
variant; other variants with patterns of their own keep their region or
script ("en-GB").

The patterns of a member come in the engine's search order (by their
letters, code by code, a prefix before the longer pattern), so that the
engine finds them sorted and need not sort them. The members stay
deflated: stored, they would cost the device's flash 9 MB more to save
two milliseconds of a book's opening. The archive is deterministic:
members sorted, fixed timestamps.
"""

import os
import re
import subprocess
import sys
import zipfile
from xml.sax.saxutils import escape

SOURCE_DIR = "/usr/share/hyphen"
TIMESTAMP = (1980, 1, 1, 0, 0, 0)
KEYWORDS = ("LEFTHYPHENMIN", "RIGHTHYPHENMIN", "COMPOUNDLEFTHYPHENMIN",
            "COMPOUNDRIGHTHYPHENMIN", "NEXTLEVEL", "NOHYPHEN")
# Where a language has several pattern files, the one its bare code gets.
MAIN_VARIANT = {"en": "US", "pt": "PT", "sr": "RS"}


def member_name(file_name):
    """hyph_en_GB.dic -> ("en", "GB"); hyph_fr.dic -> ("fr", None);
    hyph_sr-Latn_RS.dic -> ("sr", "Latn")."""
    stem = file_name[len("hyph_"):-len(".dic")]
    parts = stem.replace("-", "_").split("_")
    language = parts[0].lower()
    if len(parts) >= 3:
        return language, parts[1]
    return language, parts[1] if len(parts) == 2 else None


def read_patterns(path):
    with open(path, "rb") as source:
        lines = source.read().split(b"\n")
    encoding = lines[0].strip().decode("ascii")
    patterns = {}
    for raw in lines[1:]:
        line = raw.decode(encoding).strip()
        if not line or line[0] in "%#" or line.startswith(KEYWORDS):
            continue
        for item in line.split():
            if item.startswith("%"):
                break
            item = item.split("/")[0]
            # A pattern without digits raises no value: dropped, so that it
            # cannot hide a pattern of the same letters that has some.
            if re.search("[0-9]", item):
                pattern = item.lower().replace(".", " ")
                patterns[re.sub("[0-9]", "", pattern)] = pattern
    # Python orders strings by code point, a prefix first: the engine's order.
    return [patterns[letters] for letters in sorted(patterns)]


def pattern_document(patterns):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<patterns>"]
    lines += ["<pattern>%s</pattern>" % escape(p) for p in patterns]
    lines.append("</patterns>")
    return ("\n".join(lines) + "\n").encode("utf-8")


def owning_package(path):
    result = subprocess.run(["dpkg-query", "-S", path], capture_output=True, text=True, check=True)
    return result.stdout.split(":")[0].strip()


def choose_files(source_dir):
    """code -> file path: every real (not symlinked) pattern file."""
    by_language = {}
    for name in sorted(os.listdir(source_dir)):
        path = os.path.join(source_dir, name)
        if not (name.startswith("hyph_") and name.endswith(".dic")) or os.path.islink(path):
            continue
        language, variant = member_name(name)
        by_language.setdefault(language, []).append((variant, path))
    chosen = {}
    for language, variants in by_language.items():
        main = MAIN_VARIANT.get(language)
        if main is None:
            main = variants[0][0]
        for variant, path in variants:
            code = language if variant == main or len(variants) == 1 else language + "-" + variant
            chosen[code] = path
    return chosen


# Full license texts that no file we take from these packages is under: the
# one Files stanza that names SISSL offers LGPL as well, and its pattern file
# has a stanza of its own. The stanzas and the other license texts stay.
UNUSED_LICENSES = ("SISSL",)


def without_unused_licenses(text):
    paragraphs = text.split("\n\n")
    kept = [p for p in paragraphs
            if not any(p.startswith("License: %s\n" % name) for name in UNUSED_LICENSES)]
    return "\n\n".join(kept)


def main():
    source_dir = sys.argv[1] if len(sys.argv) > 1 else SOURCE_DIR
    out_dir = sys.argv[2] if len(sys.argv) > 2 else os.path.dirname(os.path.abspath(__file__))
    chosen = choose_files(source_dir)
    packages = {}
    with zipfile.ZipFile(os.path.join(out_dir, "hyphenationPatterns.zip"), "w") as archive:
        for code in sorted(chosen):
            path = chosen[code]
            info = zipfile.ZipInfo(code + ".pattern", TIMESTAMP)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            archive.writestr(info, pattern_document(read_patterns(path)))
            packages.setdefault(owning_package(path), []).append(code)
    # Most of the packages come from one source package and share one
    # copyright file: each distinct notice is written once, under the list
    # of the packages and members it covers.
    notices = {}
    for package in sorted(packages):
        with open("/usr/share/doc/%s/copyright" % package, encoding="utf-8", errors="replace") as notice:
            notices.setdefault(without_unused_licenses(notice.read()), []).append(package)
    with open(os.path.join(out_dir, "COPYRIGHTS"), "w", encoding="utf-8") as out:
        out.write("The members of hyphenationPatterns.zip are converted from the pattern\n"
                  "files of these Debian packages; each distinct copyright file follows.\n")
        for text, owners in sorted(notices.items(), key=lambda item: item[1]):
            out.write("\n" + "=" * 72 + "\n")
            for package in owners:
                out.write("%s: %s\n" % (package, " ".join(c + ".pattern" for c in packages[package])))
            out.write("=" * 72 + "\n\n" + text)

if __name__ == "__main__":
    main()
