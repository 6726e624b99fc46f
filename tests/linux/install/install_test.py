#!/usr/bin/python3
"""Installs the build into a temporary prefix and checks the tree as a packager would.

The desktop entry and the metainfo must pass their validators; the entry, the
metainfo's id and launchable, the icon at each size and the window of the
installed program, as X sees it (WM_CLASS and _KDE_NET_WM_DESKTOP_FILE), must
all carry the one desktop id; the manual page must format without warnings.
"""

import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

ICON_SIZES = (48, 128, 256)


class Report:
    def __init__(self):
        self.failed = 0

    def check(self, what, ok, seen=""):
        print(("PASS " if ok else "FAIL ") + what + ("" if ok else f"\n       seen: {seen}"), flush=True)
        self.failed += not ok


def run(argv, **kwargs):
    return subprocess.run(argv, stdin=subprocess.DEVNULL, capture_output=True, text=True, **kwargs)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def desktop_entry(path):
    keys = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if "=" in line and not line.startswith("#"):
                key, value = line.rstrip("\n").split("=", 1)
                keys[key] = value
    return keys


def window_names(program, env):
    """WM_CLASS and _KDE_NET_WM_DESKTOP_FILE of the program's window on a private Xvfb."""
    from Xlib import X, display as xdisplay
    r, w = os.pipe()
    xvfb = subprocess.Popen(["setpriv", "--pdeathsig", "KILL", "--", "Xvfb", "-displayfd", str(w),
                             "-screen", "0", "800x600x24", "-nolisten", "tcp"], pass_fds=(w,),
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    proc = None
    try:
        with os.fdopen(r) as f:
            display = ":" + f.readline().strip()
        proc = subprocess.Popen(["setpriv", "--pdeathsig", "KILL", "--", program],
                                env=dict(env, DISPLAY=display), stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        x = xdisplay.Display(display)
        end = time.monotonic() + 15
        while time.monotonic() < end:
            for win in x.screen().root.query_tree().children:
                if win.get_attributes().map_state == X.IsViewable:
                    desktop_file = win.get_full_property(x.intern_atom("_KDE_NET_WM_DESKTOP_FILE"),
                                                         X.AnyPropertyType)
                    value = desktop_file.value if desktop_file else b""
                    return win.get_wm_class(), value.decode() if isinstance(value, bytes) else value
            time.sleep(0.1)
        return None, None
    finally:
        for p in (proc, xvfb):
            if p is not None:
                p.kill()
                p.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True)
    parser.add_argument("--id", required=True, help="the desktop id the build was configured with")
    args = parser.parse_args()
    report = Report()
    prefix = tempfile.mkdtemp(prefix="orvane-install-")
    try:
        installed = run(["cmake", "--install", args.build, "--prefix", prefix])
        report.check("cmake --install into a temporary prefix", installed.returncode == 0, installed.stderr)
        share = os.path.join(prefix, "share")
        program = os.path.join(prefix, "bin", "orvane-calculator")
        report.check("the program in bin/", os.access(program, os.X_OK), sorted(os.listdir(prefix)))

        entry_path = os.path.join(share, "applications", args.id + ".desktop")
        validated = run(["desktop-file-validate", entry_path])
        report.check(f"desktop-file-validate {args.id}.desktop: no errors, no warnings",
                     validated.returncode == 0 and not validated.stdout.strip(), validated.stdout + validated.stderr)
        entry = desktop_entry(entry_path) if os.path.exists(entry_path) else {}
        report.check("the entry starts the program by name, names its icon and window class by the id",
                     (entry.get("Exec"), entry.get("Icon"), entry.get("StartupWMClass"))
                     == ("orvane-calculator", args.id, args.id), entry)

        metainfo_path = os.path.join(share, "metainfo", args.id + ".metainfo.xml")
        validated = run(["appstreamcli", "validate", "--no-net", "--no-color", metainfo_path])
        report.check("appstreamcli validate --no-net: valid", validated.returncode == 0,
                     validated.stdout + validated.stderr)
        if os.path.exists(metainfo_path):
            root = ElementTree.parse(metainfo_path).getroot()
            ids = (root.findtext("id"), root.findtext("launchable"))
            report.check("metainfo id and launchable carry the id", ids == (args.id, args.id + ".desktop"), ids)
            report.check("metainfo has a content rating and a release",
                         root.find("content_rating") is not None and root.find("releases/release") is not None)

        for size in ICON_SIZES:
            icon = os.path.join(share, "icons", "hicolor", f"{size}x{size}", "apps", args.id + ".png")
            seen = png_size(icon) if os.path.exists(icon) else "missing"
            report.check(f"hicolor icon {size} x {size} named by the id", seen == (size, size), seen)

        manual = os.path.join(share, "man", "man1", "orvane-calculator.1.gz")
        formatted = run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", manual],
                        env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"))
        report.check("the manual page formats without warnings",
                     formatted.returncode == 0 and not formatted.stderr.strip()
                     and "ENVIRONMENT" in re.sub(".\b", "", formatted.stdout),
                     formatted.stderr[-400:])

        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": prefix, "QT_QPA_PLATFORM": "xcb",
               "XDG_RUNTIME_DIR": prefix, "LANG": "C.UTF-8"}
        wm_class, desktop_file = window_names(program, env)
        report.check("the installed program's window: WM_CLASS class is the id",
                     bool(wm_class) and wm_class[1] == args.id, wm_class)
        report.check("... and it names its desktop file by the id", desktop_file == args.id, desktop_file)
    finally:
        shutil.rmtree(prefix, ignore_errors=True)
    print("install tree: " + ("all checks passed" if report.failed == 0 else f"{report.failed} checks failed"))
    return 1 if report.failed else 0


if __name__ == "__main__":
    sys.exit(main())
