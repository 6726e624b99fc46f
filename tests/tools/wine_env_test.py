"""wine-env.sh's start, as the tests meet it when Wine is slow or a start dies.

    wine_env_test.py WINE_ENV_SH

Boots prefixes of its own in a temporary folder: a start killed in the
middle of the boot, then the next start; and a start that finds the lock
held and must give up in its time limit and name the holder.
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


def wineboot_runs_in(prefix):
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/comm") as comm:
                if not comm.read().startswith("wineboot"):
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
        while not wineboot_runs_in(self.prefix):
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

    def test_a_start_that_cannot_get_the_lock_gives_up_and_names_the_holder(self):
        os.makedirs(self.prefix)
        with open(self.lock, "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            began = time.monotonic()
            waited = wine_env("start", self.prefix, limit=2)
            self.assertLess(time.monotonic() - began, 10)
        self.assertNotEqual(waited.returncode, 0)
        self.assertIn("gave up after", waited.stderr)
        self.assertIn(f"taken by process {os.getpid()}", waited.stderr)


if __name__ == "__main__":
    unittest.main()
