#!/usr/bin/python3
"""Builds languagePatterns.zip: the 3-byte sequence statistics of each
language and encoding the detector tries, counted over the translated
message catalogues that Debian installs under /usr/share/locale.

Every tenth catalogue of a language is held back from the patterns; a
sample of that text, in each encoding, goes to tests/data/language/ so the
detection tests run on text the patterns have never seen.

Usage: generate.py [OUTPUT_ZIP [SAMPLE_DIR]]
"""

import os
import struct
import subprocess
import sys
import zipfile

LOCALE = "/usr/share/locale"
TOP = 2000            # sequences kept per pattern
TRAIN_LIMIT = 3000000  # bytes of UTF-8 text per language
SAMPLE_SIZE = 6000     # bytes of a held-back sample
BREAKS = b"\r\n "

# entry name -> (catalogue folder, iconv encoding of the pattern text)
ENTRIES = {
    "zh_GBK": ("zh_CN", "GBK"),
    "zh_GB18030": ("zh_CN", "GB18030"),
    "zh_BIG5": ("zh_TW", "BIG5"),
    "de_ISO-8859-1": ("de", "ISO-8859-1"),
    "el_ISO-8859-7": ("el", "ISO-8859-7"),
    "el_WINDOWS-1253": ("el", "WINDOWS-1253"),
    "en_US-ASCII": ("en", "US-ASCII"),
    "eo_ISO-8859-3": ("eo", "ISO-8859-3"),
    "cs_IBM852": ("cs", "IBM852"),
    "cs_ISO-8859-2": ("cs", "ISO-8859-2"),
    "cs_WINDOWS-1250": ("cs", "WINDOWS-1250"),
    "lt_ISO-8859-13": ("lt", "ISO-8859-13"),
    "lt_WINDOWS-1257": ("lt", "WINDOWS-1257"),
    "ru_IBM866": ("ru", "IBM866"),
    "ru_ISO-8859-5": ("ru", "ISO-8859-5"),
    "ru_KOI8-R": ("ru", "KOI8-R"),
    "ru_WINDOWS-1251": ("ru", "WINDOWS-1251"),
    "ru_MACCYRILLIC": ("ru", "MACCYRILLIC"),
    "uk_IBM855": ("uk", "IBM855"),
    "uk_KOI8-U": ("uk", "KOI8-U"),
    # The text after a byte-order mark: the mark itself is not in the pattern.
    "zh_UTF-8": ("zh_CN", "UTF-8"),
    "zh_UTF-16BE": ("zh_CN", "UTF-16BE"),
    "zh_UTF-16": ("zh_CN", "UTF-16LE"),
    "vi_UCS-2LE": ("vi", "UCS-2LE"),
    "vi_UCS-2BE": ("vi", "UCS-2BE"),
}

# The mark a sample of that entry starts with.
MARKS = {
    "zh_UTF-8": b"\xef\xbb\xbf",
    "zh_UTF-16BE": b"\xfe\xff",
    "zh_UTF-16": b"\xff\xfe",
    "vi_UCS-2LE": b"\xff\xfe",
    "vi_UCS-2BE": b"\xfe\xff",
}

REPORTABLE = ["GBK", "GB18030", "BIG5", "ISO-8859-1", "ISO-8859-7", "WINDOWS-1253",
              "US-ASCII", "ISO-8859-3", "IBM852", "ISO-8859-2", "WINDOWS-1250",
              "ISO-8859-13", "WINDOWS-1257", "IBM866", "ISO-8859-5", "KOI8-R",
              "WINDOWS-1251", "MACCYRILLIC", "IBM855", "KOI8-U"]


def mo_strings(path, want_ids):
    """The translations (or, with want_ids, the original texts) of a .mo file."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 28:
        return []
    magic = struct.unpack("<I", data[:4])[0]
    order = "<" if magic == 0x950412de else ">"
    if struct.unpack(order + "I", data[:4])[0] != 0x950412de:
        return []
    count, ids, strs = struct.unpack(order + "III", data[8:20])
    result = []
    for i in range(count):
        id_len, id_off = struct.unpack(order + "II", data[ids + 8 * i:ids + 8 * i + 8])
        s_len, s_off = struct.unpack(order + "II", data[strs + 8 * i:strs + 8 * i + 8])
        if id_len == 0:
            continue  # the catalogue header
        raw = data[id_off:id_off + id_len] if want_ids else data[s_off:s_off + s_len]
        for piece in raw.split(b"\0"):
            try:
                text = piece.decode("utf-8")
            except UnicodeDecodeError:
                continue
            if "\x04" in text:
                text = text.split("\x04", 1)[1]
            if text.strip():
                result.append(text)
    return result


def catalogue_texts(folder):
    """(training text, held-back text) of one language, as UTF-8 bytes."""
    if folder == "en":
        source, want_ids = os.path.join(LOCALE, "de", "LC_MESSAGES"), True
    else:
        source, want_ids = os.path.join(LOCALE, folder, "LC_MESSAGES"), False
    files = sorted(name for name in os.listdir(source) if name.endswith(".mo"))
    train, held = [], []
    train_size = 0
    for index, name in enumerate(files):
        lines = mo_strings(os.path.join(source, name), want_ids)
        if index % 10 == 5:
            held.extend(lines)
        elif train_size < TRAIN_LIMIT:
            train.extend(lines)
            train_size += sum(len(line) for line in lines)
    return "\n".join(train).encode("utf-8"), "\n".join(held).encode("utf-8")


def iconv(data, target, source="UTF-8"):
    """data converted by iconv; characters the target lacks are left out."""
    run = subprocess.run(["iconv", "-c", "-f", source, "-t", target], input=data,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return run.stdout


def decodes_as(data, encoding):
    run = subprocess.run(["iconv", "-f", encoding, "-t", "UTF-8"], input=data,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return run.stdout if run.returncode == 0 else None


def count(data, size=3):
    """Every window of size bytes without a break byte, as the engine counts."""
    counts = {}
    run = 0
    for i, byte in enumerate(data):
        if byte in BREAKS:
            run = 0
            continue
        run += 1
        if run >= size:
            key = data[i + 1 - size:i + 1]
            counts[key] = counts.get(key, 0) + 1
    return counts


def top(counts, n):
    if len(counts) <= n:
        return dict(counts)
    best = sorted(counts.items(), key=lambda item: (-item[1], item[0]))[:n]
    return dict(best)


def scale_to_short(counts):
    largest = max(counts.values(), default=0)
    if largest <= 65535:
        return counts
    divisor = largest // 65535 + 1
    return {key: value // divisor for key, value in counts.items() if value >= divisor}


def pattern_xml(counts):
    items = sorted(counts.items())
    # The volumes are those of the stored items, after the scaling, so that
    # the correlation sees consistent sums.
    volume = sum(value for _, value in items)
    squares = sum(value * value for _, value in items)
    lines = ['<?xml version="1.0" encoding="US-ASCII"?>',
             '<statistics volume="%d" squaresVolume="%d" charSequenceSize="3" size="%d">'
             % (volume, squares, len(items))]
    for key, value in items:
        sequence = " ".join("0x%02x" % byte for byte in key)
        lines.append('<item sequence="%s" frequency="%d"/>' % (sequence, value))
    lines.append("</statistics>")
    return ("\n".join(lines) + "\n").encode("ascii")


def cut_sample(text, encoding):
    """About SAMPLE_SIZE bytes of whole lines of held-back text, encoded."""
    lines = text.split(b"\n")
    chosen, size = [], 0
    for line in lines:
        encoded = iconv(line, encoding)
        if not encoded.strip():
            continue
        # Lines the encoding cannot hold in full would make a damaged sample.
        if decodes_as(encoded, encoding) != line:
            continue
        chosen.append(line)
        size += len(encoded) + 1
        if size >= SAMPLE_SIZE:
            break
    return iconv(b"\n".join(chosen) + b"\n", encoding)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "languagePatterns.zip")
    samples = (sys.argv[2] if len(sys.argv) > 2
               else os.path.join(here, "..", "..", "tests", "data", "language"))
    os.makedirs(samples, exist_ok=True)
    texts = {}
    manifest = []
    with zipfile.ZipFile(output, "w", zipfile.ZIP_DEFLATED) as archive:
        for entry, (folder, encoding) in ENTRIES.items():
            if folder not in texts:
                texts[folder] = catalogue_texts(folder)
            train, held = texts[folder]
            counts = scale_to_short(top(count(iconv(train, encoding)), TOP))
            info = zipfile.ZipInfo(entry, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, pattern_xml(counts))

            sample = MARKS.get(entry, b"") + cut_sample(held, encoding)
            with open(os.path.join(samples, entry + ".txt"), "wb") as f:
                f.write(sample)
            if entry in MARKS:
                accepted = [entry.split("_", 1)[1]]
            else:
                reference = decodes_as(sample, encoding)
                accepted = [name for name in REPORTABLE
                            if decodes_as(sample, name) == reference]
            # After a mark the detector names every pair Chinese.
            language = "zh" if entry in MARKS else entry.split("_", 1)[0]
            manifest.append("%s\t%s\t%s" % (entry, language, ",".join(accepted)))
    with open(os.path.join(samples, "samples.tsv"), "w") as f:
        f.write("# sample\tlanguage\tencodings that decode it to the same text\n")
        f.write("\n".join(manifest) + "\n")


if __name__ == "__main__":
    main()
