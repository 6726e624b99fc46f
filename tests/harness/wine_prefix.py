"""A Wine prefix's life as the drivers need it, through tools/wine-env.sh.

wine-env.sh alone boots, starts, stops and removes a prefix. ctest's
emulator runs every Windows test program through it, many side by side on
one prefix, and so do the set-up script and CMake's own scripts: the boot's
lock and its recovery from a start cut short have to be there. The drivers
ask it here and nowhere else; what they add is the prefix's display density.
"""

import os
import shlex
import subprocess

WINE_ENV = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "wine-env.sh")
DESKTOP_KEY = r"HKCU\Control Panel\Desktop"


class WinePrefix:
    def __init__(self, path):
        self.path = os.path.abspath(path)

    def _call(self, command, env, timeout=None, check=True):
        return subprocess.run(["bash", WINE_ENV, command, self.path], env=env, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, check=check, timeout=timeout)

    def start(self, env):
        """Boots the prefix where it is new, starts its server, and returns
        what a program of it needs in its environment, with WINE, the loader."""
        exports = {}
        for line in self._call("env", env).stdout.splitlines():
            if line.startswith("export "):
                for word in shlex.split(line.removeprefix("export ")):
                    name, _, value = word.partition("=")
                    exports[name] = value
        return exports

    def restart(self, env, timeout=180):
        """Ends the prefix's server and starts it again under `env`, so that
        every process of the prefix from now on (Wine's services among them,
        which start when something asks for them) runs under it."""
        for command in ("stop", "start"):
            self._call(command, env, timeout)

    def stop(self, env=None):
        self._call("stop", env, check=False)

    def remove(self):
        """Ends the prefix's server and removes the prefix: its next start
        makes it anew, as on a new machine."""
        self._call("remove", None)

    def set_log_pixels(self, wine, env, dpi):
        """Gives the prefix the display density Windows' scale setting gives
        (96 for 100 %, 192 for 200 %), and restarts its server when that
        changed: Wine's own processes take it only as they start."""
        seen = subprocess.run([*wine, "reg", "query", DESKTOP_KEY, "/v", "LogPixels"], env=env,
                              stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=60)
        words = seen.stdout.split()
        now = int(words[words.index("REG_DWORD") + 1], 16) if "REG_DWORD" in words else 96
        if now == dpi:
            return
        subprocess.run([*wine, "reg", "add", DESKTOP_KEY, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi),
                        "/f"], env=env, stdin=subprocess.DEVNULL, capture_output=True, check=True, timeout=60)
        self.restart(env, timeout=120)
