#!/usr/bin/env python3
"""calc-replay against input no script would send: it answers every bad word
with one line on standard error and exit status 2, never crashes, and its
memory follows the longest readout, not the length of the input; and against
streams that fail: a lost read or write is one line on standard error and
exit status 1, and a reader that stops reading ends it quietly, status 0."""
import os
import random
import subprocess
import sys
import tempfile
import threading
import unittest

REPLAY = sys.argv.pop(1)
# AddressSanitizer keeps freed memory in quarantine, so a sanitizer build's
# memory says nothing about the program's own.
SANITIZED = os.environ.get("ORVANE_SANITIZED") == "1"


class Replay:
    """A running calc-replay, fed through a pipe, so that it can be looked at
    while it still runs."""

    def __init__(self, *args):
        self.process = subprocess.Popen([REPLAY, *args], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)

    def send(self, data):
        """Writes DATA from another thread, so that a full output pipe cannot stall the test."""
        def write():
            try:
                self.process.stdin.write(data)
                self.process.stdin.flush()
            except BrokenPipeError:
                pass
        writer = threading.Thread(target=write)
        writer.start()
        return writer

    def read_lines(self, count):
        """Reads COUNT lines; returns the last few."""
        tail = []
        for _ in range(count):
            tail = (tail + [self.process.stdout.readline()])[-5:]
        return tail

    def private_memory_kib(self):
        """Its anonymous memory: shared library pages, which the kernel maps in
        by the dozen as other processes use them too, do not count."""
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith("RssAnon:"):
                    return int(line.split()[1])
        raise AssertionError("no RssAnon")

    def finish(self):
        try:
            self.process.stdin.close()
        except BrokenPipeError:
            pass
        with self.process.stdout, self.process.stderr:
            rest = self.process.stdout.read()
            status = self.process.wait(timeout=120)
            return status, rest, self.process.stderr.read().decode("ascii")


class BadInput(unittest.TestCase):
    def assertRefused(self, status, err, word_start):
        self.assertEqual(status, 2)
        self.assertEqual(err.count("\n"), 1, err)
        self.assertTrue(err.startswith("calc-replay: unknown key '" + word_start), err)
        self.assertLess(len(err), 200)
        self.assertTrue(err[:-1].isprintable(), err)

    def test_arbitrary_bytes(self):
        rng = random.Random(7)
        for length in (1, 64, 1 << 20):
            data = rng.randbytes(length).replace(b"1", b"\x00")  # never a key on its own
            replay = Replay()
            replay.send(b"1 + " + data).join()
            status, out, err = replay.finish()
            self.assertRefused(status, err, "")
            self.assertEqual(out, b"1.\n1.\n")

    def test_an_endless_word_is_refused_without_reading_it_all(self):
        replay = Replay()

        def endless():
            try:
                while True:
                    replay.process.stdin.write(b"9" * 65536)
            except (BrokenPipeError, ValueError):
                pass
        writer = threading.Thread(target=endless, daemon=True)
        writer.start()
        replay.process.wait(timeout=30)
        status, _, err = replay.finish()
        self.assertRefused(status, err, "99999")

    def test_unknown_key_in_the_middle_ends_the_run_there(self):
        replay = Replay()
        replay.send(b"5 + 3 = nine 2 =\n").join()
        status, out, err = replay.finish()
        self.assertRefused(status, err, "nine'")
        self.assertEqual(out, b"5.\n5.\n3.\n8\n")

    def test_one_long_line_of_keys(self):
        replay = Replay()
        writer = replay.send(b"5 + 3 = " * 250_000)
        tail = replay.read_lines(1_000_000)
        writer.join()
        status, rest, err = replay.finish()
        self.assertEqual((status, rest, err), (0, b"", ""))
        self.assertEqual(tail[-2:], [b"3.\n", b"8\n"])

    def test_memory_follows_the_readout_of_a_hundred_thousand_digits(self):
        replay = Replay("--decimal", ",")
        replay.send(b"9 ").join()
        replay.read_lines(1)
        start = replay.private_memory_kib()
        writer = replay.send(b"9 " * 99_999)
        replay.read_lines(99_999)
        writer.join()
        grown = replay.private_memory_kib() - start
        replay.send(b"+ 1 =").join()
        status, rest, err = replay.finish()
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(rest, b"! Overflow\n\n1,\n1\n")
        if not SANITIZED:
            self.assertLess(grown, 2048, "KiB grown while a 100 kB readout was typed")

    def test_bad_options(self):
        for args in (["--decimal"], ["--decimal", ""], ["--decimal", "5"], ["--help"], ["-x"]):
            replay = Replay(*args)
            status, out, err = replay.finish()
            self.assertEqual((status, out), (2, b""), args)
            self.assertEqual(err.count("\n"), 1, err)


class FailedStreams(unittest.TestCase):
    # Far more output than any pipe or stdio buffer holds.
    KEYS = b"5 + 3 = " * 50_000

    def assertFailedTo(self, what, status, err):
        err = err.decode("ascii")
        self.assertEqual(status, 1, err)
        self.assertEqual(err.count("\n"), 1, err)
        self.assertTrue(err.startswith(f"calc-replay: cannot {what}: "), err)
        self.assertLess(len(err), 200)

    def test_a_full_disk(self):
        with open("/dev/full", "wb") as full:
            run = subprocess.run([REPLAY], input=self.KEYS, stdout=full, stderr=subprocess.PIPE, timeout=120)
        self.assertFailedTo("write standard output", run.returncode, run.stderr)

    def test_a_closed_output(self):
        # With nothing to print, only the output's close could tell.
        for keys in (self.KEYS, b"5", b""):
            run = subprocess.run(["sh", "-c", 'exec "$0" >&-', REPLAY], input=keys, stderr=subprocess.PIPE,
                                 timeout=120)
            self.assertFailedTo("write standard output", run.returncode, run.stderr)

    def test_a_folder_as_input(self):
        with tempfile.TemporaryDirectory() as folder:
            descriptor = os.open(folder, os.O_RDONLY)
            try:
                run = subprocess.run([REPLAY], stdin=descriptor, capture_output=True, timeout=120)
            finally:
                os.close(descriptor)
        self.assertFailedTo("read standard input", run.returncode, run.stderr)
        self.assertEqual(run.stdout, b"")

    def test_a_reader_that_stops_reading_ends_it_quietly(self):
        replay = Replay()
        writer = replay.send(self.KEYS)
        head = replay.process.stdout.read(20)
        replay.process.stdout.close()
        status = replay.process.wait(timeout=120)
        writer.join()
        replay.process.stdin.close()
        with replay.process.stderr:
            self.assertEqual((status, replay.process.stderr.read()), (0, b""))
        self.assertEqual(head, b"5.\n5.\n3.\n8\n5.\n5\n3.\n8")


if __name__ == "__main__":
    unittest.main(verbosity=2)
