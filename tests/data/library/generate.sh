#!/bin/sh
# Makes the zip fixtures of the library tests with Python's zipfile (fixed
# dates, so the bytes do not change between runs):
#   books.zip   two plain-text books, one in a folder, and inner.zip
#   inner.zip   (inside books.zip) one plain-text book
#   single.zip  one plain-text book and nothing else
set -eu
cd "$(dirname "$0")"
python3 - <<'PY'
import io, zipfile

def write(name, members):
    with zipfile.ZipFile(name, "w", zipfile.ZIP_DEFLATED) as z:
        for member, data in members:
            info = zipfile.ZipInfo(member, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data)

inner = io.BytesIO()
with zipfile.ZipFile(inner, "w", zipfile.ZIP_DEFLATED) as z:
    info = zipfile.ZipInfo("c.txt", date_time=(2020, 1, 1, 0, 0, 0))
    z.writestr(info, b"The third book, inside an archive inside an archive.\n")
write("books.zip", [("a.txt", b"The first book of the archive.\n"),
                    ("dir/b.txt", b"The second book, in a folder of the archive.\n"),
                    ("inner.zip", inner.getvalue())])
write("single.zip", [("only.txt", b"The only book of this archive.\n")])
PY
