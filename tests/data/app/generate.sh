#!/bin/sh
# Makes the archives the reading application's tests open books from:
#   story.zip       notes/readme (no book format) and text/story.txt
#   shelf.tar.gz    a tar.gz holding only a zip that holds story.txt
#   deep.zip        story.txt four archives further in (zip in zip ...),
#                   deeper than a book search goes
# Needs python3; run in this folder and commit the results.
set -eu
cd "$(dirname "$0")"
python3 - <<'PY'
import io, tarfile, zipfile

def story():
    return "".join("Story line %d of the archived book.\n" % i for i in range(1, 201))

def zip_bytes(members):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in members:
            info = zipfile.ZipInfo(name, date_time=(2020, 2, 2, 12, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data)
    return buffer.getvalue()

with open("story.zip", "wb") as f:
    f.write(zip_bytes([("notes/readme", "not a book\n"), ("text/story.txt", story())]))

inner = zip_bytes([("story.txt", story())])
buffer = io.BytesIO()
with tarfile.open(fileobj=buffer, mode="w:gz", format=tarfile.USTAR_FORMAT) as t:
    info = tarfile.TarInfo("books/inner.zip")
    info.size = len(inner)
    info.mtime = 1580644800
    t.addfile(info, io.BytesIO(inner))
with open("shelf.tar.gz", "wb") as f:
    f.write(buffer.getvalue())

data = zip_bytes([("story.txt", story())])
for level in range(4):
    data = zip_bytes([("level%d.zip" % level, data)])
with open("deep.zip", "wb") as f:
    f.write(data)
PY
