#!/usr/bin/env python3
"""panelview on an X server of its own: the window shows the newest frame of
the folder, as ImageMagick's import grabs it, and the keyboard's keys, typed
with xdotool, arrive in the button FIFO as press and release bytes.

    python3 test_panelview.py PANELVIEW
"""
import os
import subprocess
import sys
import tempfile
import time


def wait_for(what, check, seconds=10.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = check()
        if value:
            return value
        time.sleep(0.05)
    raise SystemExit("panelview test: timed out waiting for " + what)


def start_server():
    """Starts Xvfb on a display it picks and names itself and points DISPLAY
    at it. A number chosen before the server starts (xvfb-run -a) can be
    taken by another run starting at the same moment, whose server then
    refuses this run's clients."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=(write,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read, "rb") as pipe:
        number = pipe.readline().strip()
    if not number.isdigit():
        server.kill()
        server.wait()
        raise SystemExit("panelview test: Xvfb did not start")
    os.environ["DISPLAY"] = ":" + number.decode()
    os.environ.pop("XAUTHORITY", None)
    return server


def make_frame(path, draw):
    subprocess.run(["convert", "-size", "600x800", "xc:white", "-fill", "black", "-draw", draw,
                    "-colorspace", "Gray", "-depth", "8", "PNG8:" + path + ".part"], check=True)
    os.rename(path + ".part", path)


def differing_pixels(expected, window, folder):
    shot = os.path.join(folder, "shot.png")
    # A grab of a window the server is still drawing can fail for the moment
    # ("Resource temporarily unavailable"): that counts as not shown yet.
    if subprocess.run(["import", "-window", window, shot]).returncode != 0:
        return -1
    # compare writes the count of differing pixels on standard error; its
    # exit status is 1 when they differ.
    result = subprocess.run(["compare", "-metric", "AE", expected, shot, "null:"],
                            capture_output=True, text=True)
    return int(float(result.stderr.split()[0]))


def main():
    panelview = sys.argv[1]
    server = start_server()
    try:
        run(panelview)
    finally:
        server.terminate()
        server.wait()
    print("panelview test: ok")


def run(panelview):
    with tempfile.TemporaryDirectory() as folder:
        frames = os.path.join(folder, "frames")
        os.mkdir(frames)
        buttons = os.path.join(folder, "buttons")
        os.mkfifo(buttons, 0o600)
        reader = os.open(buttons, os.O_RDONLY | os.O_NONBLOCK)
        first = os.path.join(frames, "frame-000001.png")
        make_frame(first, "rectangle 40,60 300,200")
        # In a sanitizer build the X libraries trip the checker themselves:
        # the keyboard library reads a string past its end with strndup,
        # the D-Bus library keeps a buffer to the end.
        env = dict(os.environ, QT_QPA_PLATFORM="xcb",
                   ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "")
                   + ":detect_leaks=0:strict_string_checks=0")
        view = subprocess.Popen([panelview, "--frames", frames, "--buttons", buttons], env=env)
        try:
            def find_window():
                if view.poll() is not None:
                    raise SystemExit("panelview test: the viewer ended with %d" % view.returncode)
                found = subprocess.run(["xdotool", "search", "--name", "Quillo panel"],
                                       capture_output=True, text=True).stdout.split()
                return found[0] if found else None

            window = wait_for("the window", find_window, 20)
            wait_for("the first frame", lambda: differing_pixels(first, window, folder) == 0)

            # A newer frame replaces it.
            second = os.path.join(frames, "frame-000002.png")
            make_frame(second, "circle 300,400 300,600")
            wait_for("the newer frame", lambda: differing_pixels(second, window, folder) == 0)

            subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
            subprocess.run(["xdotool", "key", "--window", window, "n", "2", "Escape", "h", "Up",
                            "x"], check=True)
            expected = bytes([14, 142, 2, 130, 11, 139, 17, 145, 15, 143])
            got = bytearray()

            def read_all():
                try:
                    got.extend(os.read(reader, 64))
                except BlockingIOError:
                    pass
                return len(got) >= len(expected)

            wait_for("the button bytes", read_all)
            time.sleep(0.2)
            read_all()
            if bytes(got) != expected:
                raise SystemExit("panelview test: button bytes %s, expected %s"
                                 % (list(got), list(expected)))

            # The viewer closes on the press of q, so the release that
            # xdotool sends after it may find the window gone (BadWindow):
            # what counts is that the viewer ends.
            subprocess.run(["xdotool", "key", "--window", window, "q"],
                           stderr=subprocess.DEVNULL)
            if view.wait(timeout=10) != 0:
                raise SystemExit("panelview test: q did not end the viewer cleanly")
        finally:
            if view.poll() is None:
                view.kill()
                view.wait()
            os.close(reader)


if __name__ == "__main__":
    main()
