#!/bin/sh
# db-commits.sh DB: how many transactions the write-ahead log beside DB
# holds, its frames that end a commit in the log's current generation (its
# salt); 0 when there is no log. A database written through its log leaves
# its file, and the change counter in the file's header, alone until the
# log is folded in.
exec python3 - "$1-wal" <<'PY'
import os
import struct
import sys

path = sys.argv[1]
data = open(path, "rb").read() if os.path.exists(path) else b""
commits = 0
if len(data) >= 32:
    page_size, salt = struct.unpack(">I", data[8:12])[0], data[16:24]
    at = 32
    while at + 24 + page_size <= len(data) and data[at + 8:at + 16] == salt:
        if struct.unpack(">I", data[at + 4:at + 8])[0] != 0:
            commits += 1
        at += 24 + page_size
print(commits)
PY
