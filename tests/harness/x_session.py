"""A private session for a harness that drives a real display.

Imported by the X11, Wayland and Wine end-to-end harnesses from their own
folders (each puts this folder on sys.path), so it uses nothing beyond the
standard library: the X server, the session bus and the helpers a run
starts, the environment they all run in, and their clean-up. Reading and
pressing on the X screen is x_screen.py's, the window manager's start
window_manager.py's.
"""

import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time
import uuid

# The sanitizer builds' option variables, for a caller to pass on to the
# program it runs: a sanitizer build's program runs by the same rules as its
# other tests.
SANITIZER_OPTIONS = ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS")
# The same without ASAN_OPTIONS, for a program that loads libxkbcommon-x11,
# as every Qt program on X11 does: the strict string checks the suite's
# ASAN_OPTIONS ask for trip over it. Leak suppressions still come along.
SANITIZER_OPTIONS_BUT_STRICT_STRINGS = ("LSAN_OPTIONS", "UBSAN_OPTIONS")


# How long a program under test may take to show its window and to be
# found by the accessibility bus: a bound on a hang only, since a program
# that ends is told at once. A cold start of a sanitizer build, or of Wine,
# on two busy cores takes many seconds.
START_SECONDS = 60


def settle(seconds, read, want=bool, interval=0.05):
    """Reads read() until want() takes what it read, for `seconds` at the
    most, and returns the last value read: a check judges that value, and
    says what it was, whether the desktop came round in time or not."""
    end = time.monotonic() + seconds
    while True:
        value = read()
        if want(value) or time.monotonic() > end:
            return value
        time.sleep(interval)


def wait_for(what, timeout, probe, interval=0.05):
    """Polls probe() until it returns something true; raises with `what`."""
    value = settle(timeout, probe, bool, interval)
    if not value:
        raise TimeoutError(f"{what}: nothing after {timeout:g} s")
    return value


def help_lists_option(program, option):
    """Whether a program's own --help names an option: what a desktop's
    program can do is told by the program, not by its version, as a
    distribution may build a mode in or out."""
    answer = subprocess.run([program, "--help"], capture_output=True, text=True, stdin=subprocess.DEVNULL)
    return re.search(rf"^\s*{re.escape(option)}(?![\w-])", answer.stdout + answer.stderr, re.MULTILINE) is not None


def xdotool(env, *args):
    """Runs xdotool on the display that env names and returns what it printed."""
    return subprocess.run(["xdotool", *map(str, args)], env=env, check=True, text=True,
                          stdin=subprocess.DEVNULL, capture_output=True).stdout


def screenshot(env, path, crop=None):
    """Saves the display's root window, or the part (width, height, x, y) of it, to path."""
    argv = ["import", "-window", "root"]
    if crop:
        argv += ["-crop", "{}x{}+{}+{}".format(*crop), "+repage"]
    done = subprocess.run(argv + [path], env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"import of {os.path.basename(path)} ended with status {done.returncode}: "
                           f"{done.stderr.strip() or 'no word why'}")


class Session:
    """A run's own environment and the processes it starts, each logging into the artefacts folder.

    Everything the run's programs write lands in a temporary folder of its
    own: the home, the runtime folder and the XDG folders below it. The
    locale is fixed, so that numbers read the same on every machine. Of the
    caller's environment only PATH and the variables named in `passed` come
    along. Every process started in this environment carries the run's
    marker, which finds at the end what the buses started on their own.
    """

    def __init__(self, artefacts, prefix, passed=()):
        self.artefacts = artefacts
        os.makedirs(artefacts, exist_ok=True)
        self.tmp = tempfile.mkdtemp(prefix=prefix)
        self.marker = uuid.uuid4().hex
        self.children = []
        runtime = os.path.join(self.tmp, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.tmp,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(self.tmp, "config"),
            "XDG_CACHE_HOME": os.path.join(self.tmp, "cache"),
            "XDG_DATA_HOME": os.path.join(self.tmp, "data"),
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "ORVANE_E2E_RUN": self.marker,
        }
        self.env.update({name: os.environ[name] for name in passed if name in os.environ})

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

    def start_xvfb(self, screen):
        """Starts Xvfb on a display it picks itself and returns that display's name.

        -displayfd lets the server pick a free display, so parallel runs never collide.
        """
        r, w = os.pipe()
        xvfb = self.spawn(["Xvfb", "-displayfd", str(w), "-screen", "0", screen,
                           "-nolisten", "tcp", "-noreset"], "xvfb.log", pass_fds=(w,))
        os.close(w)
        return ":" + read_line_from(r, xvfb, "Xvfb")

    def start_session_bus(self):
        """A D-Bus session bus of the run's own, named in self.env from then on."""
        r, w = os.pipe()
        bus = self.spawn(["dbus-daemon", "--session", "--nofork", f"--print-address={w}"],
                         "dbus.log", pass_fds=(w,))
        os.close(w)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = read_line_from(r, bus, "dbus-daemon")

    def bus_has(self, name):
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
             "org.freedesktop.DBus.NameHasOwner", f"string:{name}"],
            env=self.env, capture_output=True, text=True, stdin=subprocess.DEVNULL)
        return "boolean true" in result.stdout

    def stop(self):
        self.stop_helpers()
        self.sweep()
        shutil.rmtree(self.tmp, ignore_errors=True)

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

    def sweep(self):
        """Ends what the buses started on their own (the registry, the a11y bus daemon)."""
        needle = f"ORVANE_E2E_RUN={self.marker}".encode()
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/environ", "rb") as f:
                    if needle in f.read().split(b"\0"):
                        os.kill(int(pid), signal.SIGKILL)
            except (OSError, ProcessLookupError):
                pass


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
