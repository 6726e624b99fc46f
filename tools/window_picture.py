#!/usr/bin/python3
"""Takes the picture of the calculator's window that the README shows, from the real program.

    window_picture.py linux PROGRAM OUT.png --logs DIR
    window_picture.py windows PROGRAM.exe OUT.png --logs DIR --prefix DIR --dpi DPI

The Linux program runs at 1x in a private X server under openbox, the
Windows one under Wine in the same kind of session, its prefix set to the
display density given (144 is Windows' 150 %). The picture is the window
alone, as it first shows, clear outside the outline the program cut (its X
shape), in a PNG without time stamps: the same window makes the same
file.
"""

import argparse
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "harness"))
from Xlib import X  # noqa: E402
from Xlib.ext import shape  # noqa: E402
from design import INSTANCE, WINDOW_TITLE, WINDOWS_INSTANCE  # noqa: E402
from window_manager import start_window_manager  # noqa: E402
from wine_session import WineXSession  # noqa: E402
from x_screen import XScreen  # noqa: E402
from x_session import Session, wait_for  # noqa: E402

SCREEN = "800x600x24"


class LinuxSession(Session, XScreen):
    def start(self):
        self.env["DISPLAY"] = self.start_xvfb(SCREEN)
        self.connect_x()
        start_window_manager(self, "openbox")


def settled(screen, win):
    """Waits until the window looks the same twice running: drawn, and done drawing."""
    def image():
        g = win.get_geometry()
        return win.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF).data

    wait_for("the window mapped", 10, lambda: win.get_attributes().map_state == X.IsViewable)
    last = [image()]

    def same_as_last():
        time.sleep(0.3)
        now = image()
        same, last[0] = now == last[0], now
        return same
    wait_for("the window done drawing", 10, same_as_last)


def save_picture(screen, win, out):
    """The window's outline, cut from the screen: what lies outside it is clear."""
    rectangles = win.shape_get_rectangles(shape.SK.Bounding).rectangles
    left, top = min(r.x for r in rectangles), min(r.y for r in rectangles)
    width = max(r.x + r.width for r in rectangles) - left
    height = max(r.y + r.height for r in rectangles) - top
    x, y = screen.origin(win)
    screen.screenshot("window.png", (width, height, x + left, y + top))
    outline = " ".join(f"rectangle {r.x - left},{r.y - top} {r.x - left + r.width - 1},{r.y - top + r.height - 1}"
                       for r in rectangles)
    subprocess.run([
        "convert", os.path.join(screen.artefacts, "window.png"),
        "(", "-size", f"{width}x{height}", "xc:black", "-fill", "white", "-draw", outline, ")",
        "-alpha", "off", "-compose", "CopyOpacity", "-composite",
        # Full colour: a palette of 256 bands the sky and the keys' shading.
        # No time or name chunks; zlib at its tightest.
        "-strip", "-define", "png:exclude-chunks=date,time", "-define", "png:compression-level=9",
        "-define", "png:compression-filter=5", "-define", "png:compression-strategy=1", "PNG32:" + out,
    ], check=True, stdin=subprocess.DEVNULL, capture_output=True)


def linux(args):
    session = LinuxSession(args.logs, "orvane-picture-")
    try:
        session.start()
        proc = session.spawn([args.program], "program.log", env=dict(session.env, QT_QPA_PLATFORM="xcb"))
        win = wait_for("the program's window", 20, lambda: session.find_client(INSTANCE, pid=proc.pid))
        settled(session, win)
        save_picture(session, win, args.out)
    finally:
        session.stop()


def windows(args):
    session = WineXSession(args.prefix, args.logs, SCREEN)
    try:
        session.start()
        session.set_log_pixels(args.dpi)
        proc = session.run_wine([args.program], "program.log")

        def window():
            if proc.poll() is not None:
                raise RuntimeError(f"the program ended at start with status {proc.returncode}")
            return session.find_client(WINDOWS_INSTANCE, title=WINDOW_TITLE)
        win = wait_for("the program's window", 60, window)
        settled(session, win)
        save_picture(session, win, args.out)
    finally:
        session.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("platform", choices=("linux", "windows"))
    parser.add_argument("program")
    parser.add_argument("out")
    parser.add_argument("--logs", required=True)
    parser.add_argument("--prefix")
    parser.add_argument("--dpi", type=int, default=96)
    args = parser.parse_args()
    args.out = os.path.abspath(args.out)
    if args.platform == "windows" and not args.prefix:
        parser.error("windows needs --prefix")
    (linux if args.platform == "linux" else windows)(args)


if __name__ == "__main__":
    main()
