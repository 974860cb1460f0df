#!/usr/bin/env python3
"""alarm-after.py LOG SECONDS: in the device log, the first alarm set comes
SECONDS (to the whole minute below) after the clock read before it, and
the clock read after the sleep that followed reads the alarm's minute."""
import datetime
import json
import sys


def when(text):
    return datetime.datetime.strptime(text, "%Y-%m-%d %H:%M:%S")


def main(path, seconds):
    calls = []
    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log:
            try:
                calls.append(json.loads(line))
            except ValueError:
                continue
    read = alarm = woke = None
    slept = False
    for call in calls:
        name = (call.get("service"), call.get("call"))
        if name == ("rtc", "read") and alarm is None:
            read = when(call["args"][0])
        elif name == ("rtc", "alarm") and alarm is None:
            alarm = when(call["args"][0])
        elif name == ("power", "suspend") and alarm is not None:
            slept = True
        elif name == ("rtc", "read") and slept:
            woke = when(call["args"][0])
            break
    if read is None or alarm is None or woke is None:
        sys.exit("alarm-after: no clock read, alarm and read after the sleep in %s" % path)
    ahead = (alarm - read).total_seconds()
    if not seconds - 60 < ahead <= seconds:
        sys.exit("alarm-after: the alarm %s is %d s after the read %s" % (alarm, ahead, read))
    if woke.replace(second=0) != alarm:
        sys.exit("alarm-after: the clock read %s after the sleep, not the alarm %s" % (woke, alarm))


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
