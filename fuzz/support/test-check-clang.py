#!/usr/bin/env python3
"""fuzz/support/check-clang on a build of one source: GCC's own options in
the build's flags (those CMake adds and those a developer gives in
CMAKE_CXX_FLAGS) are left out for clang-14, and a warning only clang gives
still fails the check. clang itself is the judge: a source either compiles
with the command the check makes or not."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "check-clang")

# GCC's warning options clang-14 does not know, as a build's flags give them.
GCC_FLAGS = ["-Wduplicated-cond", "-Wlogical-op", "-Wno-subobject-linkage", "-Wuseless-cast"]

CLEAN = "int main() { return 0; }\n"
# An unused lambda capture: GCC says nothing, clang warns.
CLANG_ONLY_WARNING = "int main() { int a = 1; auto f = [a] { return 0; }; return f(); }\n"


def check(source_text, flags):
    with tempfile.TemporaryDirectory() as build:
        source = os.path.join(build, "one.cpp")
        with open(source, "w") as f:
            f.write(source_text)
        command = ["/usr/bin/c++", *flags, "-Wall", "-Wextra", "-Werror", "-std=c++17",
                   "-o", "one.o", "-c", source]
        with open(os.path.join(build, "compile_commands.json"), "w") as f:
            json.dump([{"directory": build, "file": source, "command": " ".join(command)}], f)
        return subprocess.run([sys.executable, SCRIPT, build, "--all", "--jobs", "1"],
                              capture_output=True, text=True)


class CheckClangTest(unittest.TestCase):
    def test_gcc_options_are_left_out(self):
        for flags in ([], GCC_FLAGS, ["-fsanitize=address,undefined"] + GCC_FLAGS):
            with self.subTest(flags=flags):
                run = check(CLEAN, flags)
                self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
                self.assertIn("1 of 1 sources compile", run.stdout)

    def test_clang_warnings_still_fail(self):
        run = check(CLANG_ONLY_WARNING, GCC_FLAGS)
        self.assertNotEqual(run.returncode, 0, run.stdout)
        self.assertIn("does not compile", run.stdout)
        self.assertIn("unused-lambda-capture", run.stdout)


if __name__ == "__main__":
    unittest.main()
