#!/bin/sh
# Makes the zTXT fixtures and, beside each, the text that went into it:
#   random.pdb  - records restart the deflate data (random-access flag set)
#   stream.pdb  - one deflate stream cut into records at arbitrary places
#                 (random-access flag clear)
#   random.txt, stream.txt - the source text of both
# Run from anywhere; needs python3.
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work/source.txt" <<'PY'
import sys
with open(sys.argv[1], "w", encoding="utf-8") as out:
    for i in range(300):
        out.write(f"Paragraph {i}. The weasel reads the scroll; the scroll reads the weasel.\n")
        out.write(f"Counting again: {i} {i * 7} {i * 13}, and words, words, words.\n\n")
PY

python3 - "$work/source.txt" <<'PY'
import struct, sys, zlib

RECORD_SIZE = 8192

def palm_database(name, type_creator, records):
    count = len(records)
    header = name.encode("ascii")[:31].ljust(32, b"\0")
    header += struct.pack(">HHIIIIII", 0, 0, 0, 0, 0, 0, 0, 0)
    header += type_creator + struct.pack(">IIH", 0, 0, count)
    offset = 78 + 8 * count + 2
    for i, record in enumerate(records):
        header += struct.pack(">II", offset, i)
        offset += len(record)
    return header + b"\0\0" + b"".join(records)

def zero_record(text_records, text_length, random_access, crc):
    flags = 1 if random_access else 0
    record = struct.pack(">HHIHHHHHBBI", 0x012C, text_records, text_length, RECORD_SIZE,
                         0, 0, 0, 0, flags, 0, crc)
    return record.ljust(32, b"\0")

text = open(sys.argv[1], "rb").read()
crc = zlib.crc32(text)

# Random access: a full flush after every record's worth of text, so each
# record after the first starts on a fresh deflate block.
compressor = zlib.compressobj(9, zlib.DEFLATED, 15)
records = []
for start in range(0, len(text), RECORD_SIZE):
    chunk = compressor.compress(text[start:start + RECORD_SIZE])
    last = start + RECORD_SIZE >= len(text)
    chunk += compressor.flush(zlib.Z_FINISH if last else zlib.Z_FULL_FLUSH)
    records.append(chunk)
with open("random.pdb", "wb") as out:
    out.write(palm_database("Weasel random", b"zTXTGPlm",
                            [zero_record(len(records), len(text), True, crc)] + records))

# One stream: record boundaries fall anywhere inside the deflate data.
data = zlib.compress(text, 9)
pieces = [data[i:i + 1500] for i in range(0, len(data), 1500)]
with open("stream.pdb", "wb") as out:
    out.write(palm_database("Weasel stream", b"zTXTGPlm",
                            [zero_record(len(pieces), len(text), False, crc)] + pieces))
PY

cp "$work/source.txt" random.txt
cp "$work/source.txt" stream.txt
