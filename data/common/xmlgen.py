"""What the data generators share: writing their generated files, or, with
--check, telling which committed ones differ from what the tables give."""
import os
import sys


def run(usage, outputs):
    """Handles the command line of a generator. usage is its docstring;
    outputs() yields (path, text) for every file it makes, and is only
    called once the arguments are known to be good."""
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] and not check:
        sys.exit(usage)
    stale = []
    for path, text in outputs():
        if check:
            try:
                with open(path, encoding="utf-8") as current:
                    if current.read() != text:
                        stale.append(path)
            except OSError:
                stale.append(path)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as out:
                out.write(text)
    if stale:
        sys.exit("out of date (run generate.py): " + ", ".join(stale))
