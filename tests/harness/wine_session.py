"""A private X server with openbox and a Wine prefix of its own.

The X server, the environment and the window manager's start are the
shared session's; this adds the prefix. Its wine server is started after
the X server, so that Wine's desktop process draws on it, and stopped at
the end, so that no later run finds it bound to a display that is gone.
"""

import subprocess

from window_manager import start_window_manager
from wine_prefix import WinePrefix
from x_screen import XScreen
from x_session import Session


class WineXSession(Session, XScreen):
    def __init__(self, prefix, artefacts, screen="800x600x24"):
        super().__init__(artefacts, "orvane-wine-e2e-")
        self.screen = screen
        self.prefix = WinePrefix(prefix)
        self.wine = None

    def start(self):
        self.env["DISPLAY"] = self.start_xvfb(self.screen)
        self.connect_x()
        start_window_manager(self, "openbox")
        exports = self.prefix.start(self.env)
        self.env.update(exports)
        # Without address space randomisation, as wine-env.sh runs programs:
        # a random mapping where Wine needs its shared user data would fail
        # the start now and then.
        self.wine = ["setarch", "x86_64", "-R", exports["WINE"]]

    def set_log_pixels(self, dpi):
        self.prefix.set_log_pixels(self.wine, self.env, dpi)

    def restart_server(self, env):
        self.prefix.restart(env)

    def run_wine(self, argv, log, **kwargs):
        return self.spawn([*self.wine, *argv], log, **kwargs)

    def query(self, argv, timeout=15, env=None):
        return subprocess.run([*self.wine, *argv], env=env or self.env, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=timeout)

    def stop(self):
        self.prefix.stop(self.env)
        super().stop()
