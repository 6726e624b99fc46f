#!/usr/bin/env python3
"""calc-replay's text as bytes, the same on every system: a separator given
on the command line comes out as the UTF-8 it was typed in, and a UTF-8
byte-order mark at the very start of the input (Windows editors write one)
is skipped, while one anywhere else is no key."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

REPLAY = sys.argv.pop(1)
# Wine reads a program's arguments in the character set of the locale; the
# separators here are UTF-8.
ENV = dict(os.environ, LC_ALL="C.UTF-8")
BOM = b"\xef\xbb\xbf"


def replay(data, *args):
    done = subprocess.run([REPLAY, *args], input=data, capture_output=True, env=ENV, timeout=60)
    return done.returncode, done.stdout, done.stderr


class Text(unittest.TestCase):
    def test_a_separator_comes_out_as_the_bytes_it_came_in(self):
        # Beyond Latin-1, beyond every ANSI code page, beyond the 16-bit plane.
        for separator in ("€", "٫", "·", "💶"):
            with self.subTest(separator=separator):
                sep = separator.encode("utf-8")
                status, out, err = replay(b"1 . 5 X 2 =\n", "--decimal", separator)
                self.assertEqual((status, err), (0, b""))
                self.assertEqual(out, b"1%s\n1%s\n1%s5\n1%s5\n2%s\n3\n" % (sep, sep, sep, sep, sep))

    def test_a_byte_order_mark_at_the_start_is_skipped(self):
        for data in (BOM + b"5 + 3 =\n", BOM + b"\r\n5\r\n+\r\n3\r\n=\r\n"):
            with self.subTest(data=data):
                self.assertEqual(replay(data, "--decimal", "."), (0, b"5.\n5.\n3.\n8\n", b""))
        self.assertEqual(replay(BOM, "--decimal", "."), (0, b"", b""))

    def test_a_byte_order_mark_elsewhere_or_cut_short_is_an_unknown_key(self):
        cases = {
            b"5 " + BOM + b"+ 3\n": (b"5.\n", "'\\xEF\\xBB\\xBF+'"),
            BOM + BOM + b"5\n": (b"", "'\\xEF\\xBB\\xBF5'"),
            b"\xef\xbb5\n": (b"", "'\\xEF\\xBB5'"),
            b"\xef": (b"", "'\\xEF'"),
        }
        for data, (out, word) in cases.items():
            with self.subTest(data=data):
                status, seen_out, err = replay(data, "--decimal", ".")
                self.assertEqual((status, seen_out), (2, out))
                self.assertEqual(err.decode("ascii"), "calc-replay: unknown key %s\n" % word)


@unittest.skipIf(REPLAY.endswith("-under-emulator"), "Wine takes the locale from its prefix: tests/windows/release")
class UserLocale(unittest.TestCase):
    """Without --decimal the separator is the user's locale's, as UTF-8 bytes."""

    @classmethod
    def setUpClass(cls):
        # Locales compiled into a folder of the test's own, so that no
        # machine-wide locale need be generated.
        cls.locales = tempfile.mkdtemp(prefix="calc-replay-locales-")
        for name in ("de_DE", "en_US", "ps_AF"):
            subprocess.run(["localedef", "-i", name, "-f", "UTF-8", os.path.join(cls.locales, name + ".UTF-8")],
                           check=True, capture_output=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.locales)

    def test_the_separator_is_the_locales(self):
        for locale, separator in (("de_DE.UTF-8", ","), ("en_US.UTF-8", "."), ("ps_AF.UTF-8", "\u066b"),
                                  ("C.UTF-8", ".")):
            with self.subTest(locale=locale):
                env = dict(os.environ, LOCPATH=self.locales, LC_ALL=locale)
                done = subprocess.run([REPLAY], input=b"1 . 5\n", capture_output=True, env=env, timeout=60)
                sep = separator.encode("utf-8")
                self.assertEqual((done.returncode, done.stdout, done.stderr), (0, b"1%s\n1%s\n1%s5\n" % (sep, sep, sep), b""))


if __name__ == "__main__":
    unittest.main(verbosity=2)
