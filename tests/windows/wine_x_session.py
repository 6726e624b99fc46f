#!/usr/bin/python3
"""A private X server with openbox and a Wine prefix of its own.

The X server, the environment and the window manager's start are the
shared session's (tests/harness); this adds the prefix.

As a program, runs one Windows program under Wine in that session and
returns its exit status:

    wine_x_session.py --wine-env tools/wine-env.sh --prefix DIR --artefacts DIR -- PROGRAM.exe [ARGS]

The prefix's wine server is started after the X server, so that Wine's
desktop process draws on it, and stopped at the end, so that no later run
finds it bound to a display that is gone.
"""

import argparse
import os
import shlex
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from window_manager import start_window_manager  # noqa: E402
from x_screen import XScreen  # noqa: E402
from x_session import Session  # noqa: E402


class WineXSession(Session, XScreen):
    def __init__(self, wine_env, prefix, artefacts, screen="800x600x24"):
        super().__init__(artefacts, "orvane-wine-e2e-")
        self.wine_env = wine_env
        self.screen = screen
        self.prefix = os.path.abspath(prefix)
        self.wine = None

    def start(self):
        self.env["DISPLAY"] = self.start_xvfb(self.screen)
        self.connect_x()
        start_window_manager(self, "openbox")
        exports = subprocess.run(["bash", self.wine_env, "env", self.prefix], env=self.env,
                                 stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                 check=True).stdout
        for line in exports.splitlines():
            if not line.startswith("export "):
                continue
            for word in shlex.split(line.removeprefix("export ")):
                name, _, value = word.partition("=")
                self.env[name] = value
        # Without address space randomisation, as wine-env.sh runs programs:
        # a random mapping where Wine needs its shared user data would fail
        # the start now and then.
        self.wine = ["setarch", "x86_64", "-R", self.env["WINE"]]

    def set_log_pixels(self, dpi):
        """Gives the prefix the display density Windows' scale setting gives
        (96 for 100 %, 192 for 200 %), and restarts its server when that
        changed: Wine's own processes take it only as they start."""
        key = r"HKCU\Control Panel\Desktop"
        seen = subprocess.run([*self.wine, "reg", "query", key, "/v", "LogPixels"], env=self.env,
                              stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=60)
        words = seen.stdout.split()
        now = int(words[words.index("REG_DWORD") + 1], 16) if "REG_DWORD" in words else 96
        if now == dpi:
            return
        subprocess.run([*self.wine, "reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f"],
                       env=self.env, stdin=subprocess.DEVNULL, capture_output=True, check=True, timeout=60)
        for command in ("stop", "start"):
            subprocess.run(["bash", self.wine_env, command, self.prefix], env=self.env,
                           stdin=subprocess.DEVNULL, capture_output=True, check=True, timeout=120)

    def restart_server(self, env):
        """Ends the prefix's server and starts it again under `env`, so that
        every process of the prefix from now on (Wine's services among them,
        which start when something asks for them) runs under that
        environment."""
        for command in ("stop", "start"):
            subprocess.run(["bash", self.wine_env, command, self.prefix], env=env,
                           stdin=subprocess.DEVNULL, capture_output=True, check=True, timeout=180)

    def run_wine(self, argv, log, **kwargs):
        return self.spawn([*self.wine, *argv], log, **kwargs)

    def query(self, argv, timeout=15, env=None):
        return subprocess.run([*self.wine, *argv], env=env or self.env, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=timeout)

    def stop(self):
        subprocess.run(["bash", self.wine_env, "stop", self.prefix], env=self.env,
                       stdin=subprocess.DEVNULL, capture_output=True, check=False)
        super().stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--wine-env", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--artefacts", required=True)
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()
    if not args.command[0].lower().endswith(".exe"):
        print(f"not a Windows program: {args.command[0]}", file=sys.stderr)
        return 2
    session = WineXSession(args.wine_env, args.prefix, args.artefacts)
    try:
        session.start()
        result = subprocess.run([*session.wine, *args.command], env=session.env,
                                stdin=subprocess.DEVNULL, timeout=150)
        return result.returncode
    finally:
        session.stop()


if __name__ == "__main__":
    sys.exit(main())
