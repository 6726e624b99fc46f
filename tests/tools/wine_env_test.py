"""wine-env.sh's start and remove, as the tests meet them when Wine is slow
or a start dies.

    wine_env_test.py WINE_ENV_SH

Boots prefixes of its own in a temporary folder: a start killed in the
middle of the boot, then the next start; a remove of a running prefix,
then the next start; and a start or remove that finds the lock held and
must give up in its time limit, name the holder and leave the prefix be.
"""
import fcntl
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

WINE_ENV = os.path.abspath(sys.argv.pop(1))


def processes_with_open(path):
    """The pids of every process that has PATH open."""
    found = set()
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            for fd in os.listdir(f"/proc/{pid}/fd"):
                if os.readlink(f"/proc/{pid}/fd/{fd}") == path:
                    found.add(int(pid))
        except OSError:
            continue
    return found


def runs_in(prefix, program):
    """Whether a process of that name runs for the prefix."""
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/comm") as comm:
                if not comm.read().startswith(program):
                    continue
            with open(f"/proc/{pid}/environ", "rb") as environ:
                if f"WINEPREFIX={prefix}".encode() in environ.read().split(b"\0"):
                    return True
        except OSError:
            continue
    return False


def wine_env(*args, limit=120, **kwargs):
    env = dict(os.environ, ORVANE_WINE_START_LIMIT=str(limit))
    return subprocess.run(["bash", WINE_ENV, *args], env=env, stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, timeout=limit + 60, **kwargs)


class WineEnvStart(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="orvane-wine-env-")
        self.prefix = os.path.join(self.folder, "prefix")
        self.lock = self.prefix + ".lock"

    def tearDown(self):
        wine_env("stop", self.prefix)
        subprocess.run(["rm", "-rf", self.folder], check=False)

    def test_a_start_killed_during_the_boot_holds_up_no_later_start(self):
        start = subprocess.Popen(["bash", WINE_ENV, "start", self.prefix], stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 120
        while not runs_in(self.prefix, "wineboot"):
            self.assertIsNone(start.poll(), "the start ended before its wineboot was seen")
            self.assertLess(time.monotonic(), deadline, "no wineboot started")
            time.sleep(0.05)
        start.send_signal(signal.SIGKILL)
        start.wait()
        self.assertEqual(processes_with_open(self.lock), set(),
                         "what the killed start left behind holds the boot's lock")

        began = time.monotonic()
        after = wine_env("run", self.prefix, "cmd", "/c", "echo booted")
        self.assertEqual(after.returncode, 0, after.stderr)
        self.assertIn("booted", after.stdout)
        self.assertTrue(os.path.exists(os.path.join(self.prefix, ".booted")))
        # The next start boots again at once: well within its limit, not after it.
        self.assertLess(time.monotonic() - began, 100)
        self.assertEqual(processes_with_open(self.lock), set())

    def test_a_remove_ends_the_server_and_the_next_start_makes_the_prefix_anew(self):
        started = wine_env("start", self.prefix)
        self.assertEqual(started.returncode, 0, started.stderr)
        self.assertTrue(runs_in(self.prefix, "wineserver"))

        removed = wine_env("remove", self.prefix)
        self.assertEqual(removed.returncode, 0, removed.stderr)
        self.assertFalse(os.path.exists(self.prefix))
        self.assertFalse(runs_in(self.prefix, "wineserver"), "the removed prefix's server still runs")

        after = wine_env("run", self.prefix, "cmd", "/c", "echo booted")
        self.assertEqual(after.returncode, 0, after.stderr)
        self.assertIn("booted", after.stdout)
        self.assertTrue(os.path.exists(os.path.join(self.prefix, ".booted")))

    def test_a_call_that_cannot_get_the_lock_gives_up_names_the_holder_and_leaves_the_prefix(self):
        os.makedirs(self.prefix)
        kept = os.path.join(self.prefix, "kept")
        open(kept, "w").close()
        for command in ("start", "remove"):
            with self.subTest(command), open(self.lock, "w") as lock:
                fcntl.flock(lock, fcntl.LOCK_EX)
                began = time.monotonic()
                waited = wine_env(command, self.prefix, limit=2)
                self.assertLess(time.monotonic() - began, 10)
                self.assertNotEqual(waited.returncode, 0)
                self.assertIn("gave up after", waited.stderr)
                self.assertIn(f"taken by process {os.getpid()}", waited.stderr)
                self.assertTrue(os.path.exists(kept), "the prefix was touched without the lock")


if __name__ == "__main__":
    unittest.main()
