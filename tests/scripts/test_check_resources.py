#!/usr/bin/env python3
"""scripts/check-resources on small resource sets: a path two sets give the
same bytes passes, one they give different bytes fails and names the path,
and paths that only look alike (another prefix, another language, an alias
that moves a file) are told apart."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "scripts", "check-resources")


def write_set(root, name, groups):
    """groups: (prefix, lang, [(file, alias or None, bytes)]) -> the .qrc path."""
    folder = os.path.join(root, name)
    os.makedirs(folder)
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">']
    for prefix, lang, files in groups:
        lines.append('<qresource prefix="%s"%s>' % (prefix, ' lang="%s"' % lang if lang else ""))
        for file, alias, data in files:
            with open(os.path.join(folder, file), "wb") as out:
                out.write(data)
            lines.append('<file%s>%s</file>' % (' alias="%s"' % alias if alias else "", file))
        lines.append('</qresource>')
    lines.append('</RCC>')
    qrc = os.path.join(folder, name + ".qrc")
    with open(qrc, "w") as out:
        out.write("\n".join(lines) + "\n")
    return qrc


def run(first, second):
    with tempfile.TemporaryDirectory() as root:
        sets = [write_set(root, "first", first), write_set(root, "second", second)]
        done = subprocess.run([sys.executable, SCRIPT, "--qrc", *sets], capture_output=True,
                              text=True)
        return done.returncode, done.stdout


class CheckResources(unittest.TestCase):
    def test_sets(self):
        cases = [
            ("the same bytes under one path", [("/image", "", [("a.png", None, b"A")])],
             [("/image", "", [("a.png", None, b"A")])], None),
            ("different bytes under one path", [("/image", "", [("a.png", None, b"A")])],
             [("/image", "", [("a.png", None, b"B")])], ":/image/a.png"),
            ("another prefix", [("/image", "", [("a.png", None, b"A")])],
             [("/icons", "", [("a.png", None, b"B")])], None),
            ("the same prefix written with slashes", [("/image", "", [("a.png", None, b"A")])],
             [("image/", "", [("a.png", None, b"B")])], ":/image/a.png"),
            ("another language", [("/image", "", [("a.png", None, b"A")])],
             [("/image", "ru", [("a.png", None, b"B")])], None),
            ("an alias onto another's file name", [("/image", "", [("a.png", None, b"A")])],
             [("/image", "", [("b.png", "a.png", b"B")])], ":/image/a.png"),
            ("an alias away from it", [("/image", "", [("a.png", None, b"A")])],
             [("/image", "", [("a.png", "c.png", b"B")])], None),
            ("a nested path", [("/image", "", [("a.png", "English/a.png", b"A")])],
             [("/image/English", "", [("a.png", None, b"B")])], ":/image/English/a.png"),
        ]
        for name, first, second, clash in cases:
            with self.subTest(name):
                code, out = run(first, second)
                if clash is None:
                    self.assertEqual((0, ""), (code, out))
                else:
                    self.assertEqual(1, code, out)
                    self.assertEqual([clash], [line.split(": ")[0] for line in out.splitlines()])

    def test_makefile_build(self):
        """A Makefile build folder (no build.ninja): the sets are those of
        the rcc commands in its build.make files."""
        first = [("/image", "", [("a.png", None, b"A")])]
        cases = [
            ("different bytes", [("/image", "", [("a.png", None, b"B")])], 1, [":/image/a.png"]),
            ("the same bytes", first, 0, []),
        ]
        for name, second, code, clashes in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                sets = [write_set(root, "first", first), write_set(root, "second", second)]
                for index, qrc in enumerate(sets):
                    folder = os.path.join(root, "build", "part%d" % index, "CMakeFiles", "t.dir")
                    os.makedirs(folder)
                    with open(os.path.join(folder, "build.make"), "w") as out:
                        out.write("part/qrc_%d.cpp: %s\n" % (index, qrc))
                        out.write("\tcd /b/part && /usr/lib/qt5/bin/rcc -name n%d --output /b/qrc_%d.cpp %s\n"
                                  % (index, index, qrc))
                done = subprocess.run([sys.executable, SCRIPT, os.path.join(root, "build")],
                                      capture_output=True, text=True)
                self.assertEqual(code, done.returncode, done.stdout + done.stderr)
                self.assertEqual(clashes, [line.split(": ")[0] for line in done.stdout.splitlines()])

    def test_build_without_sets(self):
        with tempfile.TemporaryDirectory() as root:
            done = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        self.assertEqual(2, done.returncode)
        self.assertIn("no resource set found", done.stderr)

    def test_usage(self):
        done = subprocess.run([sys.executable, SCRIPT], capture_output=True, text=True)
        self.assertEqual(2, done.returncode)


if __name__ == "__main__":
    unittest.main()
