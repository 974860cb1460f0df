#!/usr/bin/env python3
"""scripts/check-layers on small trees: a clean tree passes, and an include
that climbs a floor (a screen including the program, the frame including a
screen, the engine including the device) fails and names the file."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "scripts", "check-layers")

# A tree shaped as the real one: each file and what it includes.
CLEAN = {
    "platform/deviceroot/DeviceRoot.h": [],
    "kestrix/core/KXOption.h": ["DeviceRoot.h"],
    "folivant/app/Folivant.h": ["KXOption.h"],
    "device/records/SystemStatusInfo.h": ["DeviceRoot.h"],
    "device/frame/ScreenOpeners.h": [],
    "device/frame/MainWindow.cpp": ["ScreenOpeners.h", "SystemStatusInfo.h", "MessageDialog.h"],
    "device/dialogs/MessageDialog.h": ["ScreenOpeners.h"],
    "device/menu/MainMenu.h": ["MessageDialog.h"],
    "device/store/HttpWindow.h": ["MessageDialog.h"],
    "device/bookmarks/BookMarks.cpp": ["ScreenOpeners.h", "MainMenu.h", "HttpWindow.h"],
    "device/network/screens/WifiSettings.cpp": ["MainMenu.h"],
    "device/program/QuilloScreens.h": [],
    "device/program/main.cpp": ["QuilloScreens.h", "BookMarks.cpp", "WifiSettings.cpp", "Folivant.h"],
}


def write_tree(root, files):
    for path, includes in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as out:
            out.write("".join('#include "%s"\n' % name for name in includes))
            out.write("#include <QString>\n")


def run(files, *options):
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, files)
        done = subprocess.run([sys.executable, SCRIPT, *options, root], capture_output=True,
                              text=True)
        return done.returncode, done.stdout


class CheckLayers(unittest.TestCase):
    def test_clean_tree_passes(self):
        code, out = run(CLEAN)
        self.assertEqual(0, code, out)

    def test_climbing_includes_fail(self):
        cases = [
            ("a screen includes the program", "device/bookmarks/BookMarks.cpp", "QuilloScreens.h",
             "device/program"),
            ("a nested screen folder includes the program", "device/network/screens/WifiSettings.cpp",
             "QuilloScreens.h", "device/program"),
            ("the frame includes a screen", "device/frame/MainWindow.cpp", "BookMarks.cpp",
             "device/bookmarks"),
            ("the records include the frame", "device/records/SystemStatusInfo.h", "ScreenOpeners.h",
             "device/frame"),
            ("the engine includes the device", "kestrix/core/KXOption.h", "SystemStatusInfo.h",
             "device/records"),
            ("the platform includes the engine", "platform/deviceroot/DeviceRoot.h", "KXOption.h",
             "kestrix"),
        ]
        for what, path, header, higher in cases:
            with self.subTest(what):
                files = dict(CLEAN)
                files[path] = CLEAN[path] + [header]
                code, out = run(files)
                self.assertEqual(1, code, out)
                self.assertIn('%s: includes "%s" of %s' % (path, header, higher), out)

    def test_folder_without_a_floor_fails(self):
        files = dict(CLEAN)
        files["device/calendar/Calendar.cpp"] = ["ScreenOpeners.h"]
        code, out = run(files)
        self.assertEqual(1, code, out)
        self.assertIn("device/calendar: a folder with no floor", out)

    def test_graph_names_what_each_folder_includes(self):
        code, out = run(CLEAN, "--graph")
        self.assertEqual(0, code, out)
        lines = out.splitlines()
        self.assertIn("device/frame -> device/dialogs device/records", lines)
        self.assertIn("device/program -> device/bookmarks device/network/screens folivant", lines)
        self.assertIn("platform -> (none)", lines)


if __name__ == "__main__":
    unittest.main()
