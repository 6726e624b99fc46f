#!/usr/bin/env python3
"""The Windows release as a user gets it: cpack's zip holds the program and
its readme at the top; the installer, run silently under Wine, puts them in
Program Files with a Start menu entry, and its uninstaller takes all of that
away again.

    release_test.py BUILD_DIR WINE_ENV PREFIX [EXPECTED_FILE...]
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

BUILD, WINE_ENV, PREFIX = (pathlib.Path(arg) for arg in sys.argv[1:4])
EXPECTED = set(sys.argv[4:])
del sys.argv[1:]

INSTALLED = PREFIX / "drive_c" / "Program Files" / "Orvane Calculator"
MENU = PREFIX / "drive_c" / "ProgramData" / "Microsoft" / "Windows" / "Start Menu" / "Programs" / "Orvane Calculator"


def wine(*args):
    return subprocess.run([str(WINE_ENV), "run", str(PREFIX), *args], capture_output=True, timeout=120)


class Release(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out = pathlib.Path(tempfile.mkdtemp(prefix="release-", dir=BUILD))
        done = subprocess.run(["cpack", "--config", str(BUILD / "CPackConfig.cmake"), "-B", str(cls.out)],
                              capture_output=True, text=True, timeout=300)
        if done.returncode != 0:
            raise AssertionError("cpack failed:\n" + done.stdout + done.stderr)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.out)

    def package(self, suffix):
        found = sorted(self.out.glob("orvane-calculator-*-windows-x64" + suffix))
        self.assertEqual(len(found), 1, "one %s package in %s" % (suffix, self.out))
        return found[0]

    def test_zip_holds_the_program_and_readme_at_its_top(self):
        with zipfile.ZipFile(self.package(".zip")) as archive:
            self.assertEqual(set(archive.namelist()), EXPECTED)
            readme = archive.read("README.txt").decode("ascii")
        self.assertIn("orvane-calculator.exe", readme)
        self.assertNotIn("\n", readme.replace("\r\n", ""), "Windows line ends throughout")

    def test_installer_installs_and_uninstalls(self):
        installer = self.package("-setup.exe")
        done = wine(str(installer), "/S")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual({p.name for p in INSTALLED.iterdir()}, EXPECTED | {"Uninstall.exe"})
        self.assertTrue((MENU / "Orvane Calculator.lnk").is_file())

        # The uninstaller may hand over to a copy of itself and return before
        # that copy is done: wait for the work, not for the process.
        done = wine(str(INSTALLED / "Uninstall.exe"), "/S", "_?=C:\\Program Files\\Orvane Calculator")
        self.assertEqual(done.returncode, 0, done.stderr)
        left = lambda: ({p.name for p in INSTALLED.iterdir()} - {"Uninstall.exe"} if INSTALLED.exists() else set())
        deadline = time.monotonic() + 60
        while (left() or MENU.exists()) and time.monotonic() < deadline:
            time.sleep(0.2)
        self.assertEqual(left(), set())
        self.assertFalse(MENU.exists())
        shutil.rmtree(INSTALLED, ignore_errors=True)

if __name__ == "__main__":
    unittest.main(verbosity=2)
