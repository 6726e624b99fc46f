"""What the harnesses that drive a real display all do the same way.

Imported by the X11, Wayland and Wine end-to-end harnesses from their own
folders (each puts this folder on sys.path), so it uses nothing beyond the
standard library.
"""

import os
import select
import subprocess
import time


def wait_for(what, timeout, probe, interval=0.05):
    """Polls probe() until it returns something true; raises with `what`."""
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise TimeoutError(f"{what}: nothing after {timeout:g} s")
        time.sleep(interval)


def xdotool(env, *args):
    """Runs xdotool on the display that env names."""
    subprocess.run(["xdotool", *map(str, args)], env=env, check=True,
                   stdin=subprocess.DEVNULL, capture_output=True)


def screenshot(env, path, crop=None):
    """Saves the display's root window, or the part (width, height, x, y) of it, to path."""
    argv = ["import", "-window", "root"]
    if crop:
        argv += ["-crop", "{}x{}+{}+{}".format(*crop), "+repage"]
    subprocess.run(argv + [path], env=env, check=True, stdin=subprocess.DEVNULL, capture_output=True)


class Report:
    """Counts the checks and prints each one as it is made."""

    def __init__(self):
        self.passed = self.failed = 0

    def label(self, what):
        return what

    def check(self, what, ok, expected="", seen=""):
        if ok:
            self.passed += 1
            print(f"PASS {self.label(what)}", flush=True)
        else:
            self.failed += 1
            print(f"FAIL {self.label(what)}\n       expected: {expected}\n       seen:     {seen}",
                  flush=True)
        return ok


class Helpers:
    """The processes a session starts, each logging into the artefacts folder.

    Whoever mixes this in sets self.artefacts, self.env and self.children.
    """

    def spawn(self, argv, log, env=None, **kwargs):
        # setpriv ties every helper to this process, so a harness killed from
        # outside (a CTest timeout) takes its servers with it
        out = open(os.path.join(self.artefacts, log), "ab")
        proc = subprocess.Popen(["setpriv", "--pdeathsig", "KILL", "--", *argv],
                                env=env or self.env, stdin=subprocess.DEVNULL, stdout=out,
                                stderr=subprocess.STDOUT, **kwargs)
        out.close()
        self.children.append(proc)
        return proc

    def stop_helpers(self):
        for proc in reversed(self.children):
            if proc.poll() is None:
                proc.terminate()
        for proc in reversed(self.children):
            try:
                proc.wait(3)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()

    def start_xvfb(self, screen):
        """Starts Xvfb on a display it picks itself and returns that display's name.

        -displayfd lets the server pick a free display, so parallel runs never collide.
        """
        r, w = os.pipe()
        xvfb = self.spawn(["Xvfb", "-displayfd", str(w), "-screen", "0", screen,
                           "-nolisten", "tcp", "-noreset"], "xvfb.log", pass_fds=(w,))
        os.close(w)
        return ":" + read_line_from(r, xvfb, "Xvfb")


def read_line_from(fd, proc, what, timeout=10):
    """The first line a starting helper writes to fd, which is closed afterwards."""
    data = b""
    end = time.monotonic() + timeout
    while not data.endswith(b"\n"):
        left = end - time.monotonic()
        if left <= 0 or proc.poll() is not None:
            raise RuntimeError(f"{what} did not start (exit status {proc.poll()})")
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            chunk = os.read(fd, 256)
            if not chunk:
                raise RuntimeError(f"{what} closed its pipe without an answer")
            data += chunk
    os.close(fd)
    return data.decode().strip()


class ProgramProcess:
    """The program under test as a process; whoever mixes this in sets self.proc."""

    def wait_exit(self, timeout):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def end(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def region_rows(path):
    """A region file's rows, (left, right exclusive) for each row from the top.

    Each line of the file is a rectangle "top bottom left right" as GDI
    lists a region's; lines starting with # are comments.
    """
    rows = []
    with open(path) as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                top, bottom, left, right = map(int, line.split())
                rows += [(left, right)] * (bottom - top)
    return rows
