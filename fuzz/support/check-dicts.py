#!/usr/bin/env python3
"""check-dicts.py SCRIPT DICTS: every dictionary scripts/fuzz names exists
and is one libFuzzer reads (each line a comment, empty, or a quoted token
with only \\\\, \\" and \\xNN escapes), every one in DICTS is named, and every
target it is given to is a folder of fuzz/."""
import os
import re
import sys

script, folder = sys.argv[1], sys.argv[2]
fuzz = os.path.dirname(os.path.dirname(os.path.abspath(folder)))
with open(script) as f:
    text = f.read()
table = re.search(r"dict_of\(\) \{\n    case \"\$1\" in\n(.*?)\n    esac", text, re.S)
failed = []
if not table:
    sys.exit("check-dicts: no dict_of table in %s" % script)
named = set()
for line in table.group(1).splitlines():
    targets, dict_name = re.match(r"\s*(.*)\) echo (\w+) ;;", line).groups()
    named.add(dict_name)
    for target in targets.split("|"):
        if not os.path.isfile(os.path.join(fuzz, target.strip(), "fuzz.cpp")):
            failed.append("%s: no fuzz target %s" % (dict_name, target.strip()))
token = re.compile(r'^(\w+=)?"((?:[^"\\]|\\\\|\\"|\\x[0-9A-Fa-f]{2})*)"$')
for name in sorted(os.listdir(folder)):
    stem = os.path.splitext(name)[0]
    if stem not in named:
        failed.append("%s: named by no target" % name)
    with open(os.path.join(folder, name), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line and not line.startswith("#") and not token.match(line):
                failed.append("%s:%d: not a token libFuzzer reads: %s" % (name, number, line))
for dict_name in named:
    if not os.path.isfile(os.path.join(folder, dict_name + ".dict")):
        failed.append("%s.dict: named but missing" % dict_name)
for failure in failed:
    print("check-dicts: " + failure)
sys.exit(1 if failed else 0)
