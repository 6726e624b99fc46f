#!/usr/bin/python3
"""The Windows release as a user gets it: cpack's zip holds the program and
its readme at the top; the installer, run silently under Wine in an X server
with openbox, puts them in Program Files with a Start menu entry that starts
the program and an entry in the list of installed programs, and its
uninstaller takes all of that away again. Both .exe files carry their
version for Explorer, as Windows reads it (version_info.exe). The packages
tried stay in the --packages folder (made afresh), the release as tested, for
tools/check-reproducible.sh to take rather than pack it again.

    release_test.py --build DIR --packages DIR --prefix DIR --artefacts DIR
                    --version V --version-info EXE --shown-texts EXE --calc-replay EXE
                    [EXPECTED_FILE...]
"""
import argparse
import os
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import unittest
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "harness"))
from wine_session import WineXSession  # noqa: E402
from x_session import wait_for  # noqa: E402

parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
for option in ("--build", "--packages", "--prefix", "--artefacts", "--version", "--version-info", "--shown-texts",
               "--calc-replay"):
    parser.add_argument(option, required=True)
parser.add_argument("expected", nargs="*")
ARGS = parser.parse_args()
del sys.argv[1:]
BUILD = pathlib.Path(ARGS.build)
PREFIX = pathlib.Path(ARGS.prefix)
EXPECTED = set(ARGS.expected)

PRODUCT = "Orvane Calculator"
INSTALLED = PREFIX / "drive_c" / "Program Files" / PRODUCT
INSTALLED_WINDOWS = "C:\\Program Files\\" + PRODUCT
MENU = PREFIX / "drive_c" / "ProgramData" / "Microsoft" / "Windows" / "Start Menu" / "Programs" / PRODUCT
MENU_LINK_WINDOWS = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\" + PRODUCT + "\\" + PRODUCT + ".lnk"
UNINSTALL_KEY = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + PRODUCT
VENDOR_KEY = "HKLM\\Software\\Orvane"
# The buttons of the installer's pages: Next on the welcome page, Back on
# every page after it.
NEXT = "&Next >"
BACK = "< &Back"
# What a manifest says of a program that draws itself at the screen's own
# pixels; without it Windows stretches its 96-DPI drawing at 150 % and 200 %.
DPI_AWARE = re.compile(rb"<dpiAware[^>]*>\s*true\s*</dpiAware>")


def bitmap_size(path):
    """Width, height and bits per pixel of a BMP file, from its header."""
    header = pathlib.Path(path).read_bytes()[:30]
    assert header[:2] == b"BM", path
    width, height = struct.unpack_from("<ii", header, 18)
    return width, abs(height), struct.unpack_from("<H", header, 28)[0]


def windows_path(path):
    """A host path as a Windows program sees it, through Wine's Z: drive."""
    return "Z:" + str(pathlib.Path(path).resolve()).replace("/", "\\")


class Release(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out = pathlib.Path(ARGS.packages)
        shutil.rmtree(cls.out, ignore_errors=True)
        cls.out.mkdir(parents=True)
        done = subprocess.run(["cpack", "--config", str(BUILD / "CPackConfig.cmake"), "-B", str(cls.out)],
                              capture_output=True, text=True, timeout=300)
        if done.returncode != 0:
            raise AssertionError("cpack failed:\n" + done.stdout + done.stderr)
        # A new prefix each run, as a new machine: nothing of an earlier
        # install can answer for this one, and Wine's user folders (the
        # Desktop among them, which the shell needs to open a link) lead into
        # this session's home, not into a home gone with an earlier session.
        cls.session = WineXSession(str(PREFIX), ARGS.artefacts)
        try:
            cls.session.prefix.remove()
            cls.session.start()
        except BaseException:
            cls.session.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.session.stop()

    def wine(self, *args):
        return self.session.query(list(args), timeout=120)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.session.env, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True)

    def package(self, suffix):
        found = sorted(self.out.glob("orvane-calculator-*-windows-x64" + suffix))
        self.assertEqual(len(found), 1, "one %s package in %s" % (suffix, self.out))
        return found[0]

    def registry(self, key):
        """The values of a key as `reg query` lists them; None without the key."""
        done = self.wine("reg", "query", key)
        if done.returncode != 0:
            return None
        values = {}
        for line in done.stdout.decode("utf-8", "replace").splitlines():
            found = re.match(r"^ {4}(\S.*?) {4}(REG_\w+) {4}(.*)$", line)
            if found:
                values[found.group(1)] = found.group(3)
        return values

    def version_resource(self, program):
        done = self.wine(ARGS.version_info, program)
        self.assertEqual(done.returncode, 0, "no version resource in " + program)
        lines = done.stdout.decode("utf-8").splitlines()
        return dict(line.strip().split("=", 1) for line in lines if "=" in line)

    def shown_texts(self, title):
        """The texts of the window whose title begins with this one, each
        stripped as a person reads it; None while no such window shows."""
        done = self.wine(ARGS.shown_texts, title)
        if done.returncode != 0:
            return None
        return [line.strip() for line in done.stdout.decode("utf-8").splitlines()]

    def check_version(self, program, description, file_name):
        fixed = ".".join((ARGS.version.split(".") + ["0"] * 4)[:4])
        self.assertEqual(self.version_resource(program), {
            "Fixed": fixed,
            "CompanyName": "Orvane",
            "FileDescription": description,
            "FileVersion": ARGS.version,
            "LegalCopyright": "Copyright (C) 2026 Orvane. All rights reserved.",
            "OriginalFilename": file_name,
            "ProductName": PRODUCT,
            "ProductVersion": ARGS.version,
        })

    def calculator_windows(self):
        done = self.xdotool("search", "--onlyvisible", "--class", r"^orvane-calculator\.exe$")
        return [w for w in done.stdout.split() if self.xdotool("getwindowname", w).stdout.strip() == PRODUCT]

    def test_zip_holds_the_program_and_readme_at_its_top(self):
        with zipfile.ZipFile(self.package(".zip")) as archive:
            self.assertEqual(set(archive.namelist()), EXPECTED)
            readme = archive.read("README.txt").decode("ascii")
        self.assertIn("orvane-calculator.exe", readme)
        self.assertNotIn("\n", readme.replace("\r\n", ""), "Windows line ends throughout")

    def test_installer_shows_no_licence_page(self):
        # No licence has been chosen: CPack's placeholder must not stand in.
        script = next(self.out.glob("_CPack_Packages/*/NSIS/project.nsi")).read_text()
        self.assertNotIn("MUI_PAGE_LICENSE", script)

    def test_each_package_has_its_checksum_beside_it(self):
        for package in (self.package(".zip"), self.package("-setup.exe")):
            done = subprocess.run(["sha256sum", "-c", package.name + ".sha256"], cwd=self.out,
                                  capture_output=True, text=True)
            self.assertEqual(done.stdout, package.name + ": OK\n", done.stderr)

    def test_installer_looks_like_the_product_at_every_scale(self):
        self.assertTrue(DPI_AWARE.search(self.package("-setup.exe").read_bytes()), "the installer is not DPI aware")
        script = next(self.out.glob("_CPack_Packages/*/NSIS/project.nsi")).read_text()
        # The product's pictures in place of NSIS's, at twice the size the
        # pages show at 100 % (164 x 314 and 150 x 57), in the 24-bit
        # bitmaps NSIS reads.
        for name, size in (("MUI_WELCOMEFINISHPAGE_BITMAP", (328, 628)), ("MUI_HEADERIMAGE_BITMAP", (300, 114))):
            found = re.search(r'!define %s "([^"]+)"' % name, script)
            self.assertIsNotNone(found, name + " is not set: NSIS's own picture stands in")
            self.assertEqual(bitmap_size(found.group(1)), (*size, 24), name)

    def test_installer_names_the_product_at_the_foot_of_its_pages(self):
        # NSIS names itself there unless told otherwise. The welcome page has
        # no foot; the page after it, where Next leads, does.
        installer = self.package("-setup.exe")
        title = PRODUCT + " Setup"

        def showing(button):
            shown = self.shown_texts(title)
            return shown if shown and button in shown else None

        self.session.run_wine([str(installer)], "installer.log")
        try:
            # A person presses Return once the page shows its Next button, on
            # the window that has the keyboard.
            wait_for("the installer's welcome page with its Next button", 60, lambda: showing(NEXT))
            self.xdotool("search", "--onlyvisible", "--name", "^" + title, "windowactivate", "--sync")
            self.xdotool("key", "Return")
            shown = wait_for("the page after the welcome", 30, lambda: showing(BACK))
        finally:
            self.wine("taskkill", "/f", "/im", installer.name)
        self.assertIn(PRODUCT, shown)
        self.assertEqual([text for text in shown if "Nullsoft" in text], [])

    def test_calc_replay_carries_its_version(self):
        self.check_version(windows_path(ARGS.calc_replay), PRODUCT + " key replay", "calc-replay.exe")

    def test_installer_installs_a_working_start_menu_entry_and_uninstalls_it_all(self):
        done = self.wine(str(self.package("-setup.exe")), "/S")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual({p.name for p in INSTALLED.iterdir()}, EXPECTED | {"Uninstall.exe"})
        self.assertTrue((MENU / (PRODUCT + ".lnk")).is_file())
        # The uninstaller is written by the installer, from its own header.
        self.assertTrue(DPI_AWARE.search((INSTALLED / "Uninstall.exe").read_bytes()), "the uninstaller is not DPI aware")
        self.check_version(INSTALLED_WINDOWS + "\\orvane-calculator.exe", PRODUCT, "orvane-calculator.exe")

        entry = self.registry(UNINSTALL_KEY)
        self.assertIsNotNone(entry, "no uninstall entry")
        size_kib = sum(p.stat().st_size for p in INSTALLED.iterdir()) // 1024
        estimated = int(entry.get("EstimatedSize", "-1"), 0)
        self.assertTrue(size_kib - 8 <= estimated <= size_kib + 8, (estimated, size_kib))
        self.assertEqual({name: entry.get(name) for name in (
            "DisplayName", "DisplayVersion", "Publisher", "DisplayIcon", "InstallLocation", "NoModify", "NoRepair",
            "UninstallString")}, {
            "DisplayName": PRODUCT,
            "DisplayVersion": ARGS.version,
            "Publisher": "Orvane",
            "DisplayIcon": INSTALLED_WINDOWS + "\\orvane-calculator.exe",
            "InstallLocation": INSTALLED_WINDOWS,
            "NoModify": "1",
            "NoRepair": "1",
            "UninstallString": '"' + INSTALLED_WINDOWS + '\\Uninstall.exe"',
        })

        # The Start menu entry, opened as Explorer opens it: the installed
        # program starts and shows its window.
        # The program keeps start's output open: start's log is a file.
        start = self.session.run_wine(["start", MENU_LINK_WINDOWS], "start.log")
        self.assertEqual(start.wait(30), 0, (pathlib.Path(ARGS.artefacts) / "start.log").read_text())
        window = wait_for("the calculator's window", 20, self.calculator_windows)[0]
        pid = self.xdotool("getwindowpid", window).stdout.strip()
        command = pathlib.Path(f"/proc/{pid}/cmdline").read_bytes().decode("utf-8", "replace")
        self.assertIn(INSTALLED_WINDOWS + "\\orvane-calculator.exe", command)
        # Closed as Windows closes a program that is asked to end.
        self.wine("taskkill", "/im", "orvane-calculator.exe")
        wait_for("the window closed", 10, lambda: not self.calculator_windows())

        # The uninstaller hands over to a copy of itself unless told where
        # the program lies (_?=), and then returns before that copy is done.
        done = self.wine(str(INSTALLED / "Uninstall.exe"), "/S", "_?=" + INSTALLED_WINDOWS)
        self.assertEqual(done.returncode, 0, done.stderr)
        # Windows keeps the uninstaller that was told to run in place (Wine
        # lets it delete itself), and nothing else.
        left = {p.name for p in INSTALLED.iterdir()} - {"Uninstall.exe"} if INSTALLED.exists() else set()
        self.assertEqual(left, set())
        self.assertFalse(MENU.exists())
        self.assertIsNone(self.registry(UNINSTALL_KEY))
        self.assertIsNone(self.registry(VENDOR_KEY))
        shutil.rmtree(INSTALLED, ignore_errors=True)


if __name__ == "__main__":
    unittest.main(verbosity=2)
