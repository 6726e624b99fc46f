"""The Win32 program under Wine as its end-to-end suite sees it from outside.

The window is judged as a person and the window manager see it: what X
reports (the shape Wine makes of the window region, the window manager's
states, the window's place), the screen, and the window's own texts read
by a small Windows program (window_query.exe), since Wine has no
accessibility bridge. Lengths are asked for at 96 dpi and scaled to the
prefix's density as Windows scales them.
"""

import time

from Xlib import X, error as xerror
from Xlib.ext import shape

from design import CLIENT, KEYS, WINDOW_TITLE, WINDOWS_INSTANCE, centre
from x_session import START_SECONDS, ProgramProcess, wait_for


def mul_div(value, dpi):
    """Windows' MulDiv(value, dpi, 96): rounded to the nearest, halves away from zero."""
    scaled = (abs(value) * dpi + 48) // 96
    return scaled if value >= 0 else -scaled


class Win32Program(ProgramProcess):
    """One run of the program: its X window as openbox manages it, its texts."""

    def __init__(self, session, program, query, run, env=None, dpi=96):
        self.s = session
        self.dpi = dpi
        self.query_exe = query
        # Wine keeps the user's locale in the prefix's registry and rewrites
        # it whenever a program starts under another one: the queries run
        # under the program's own.
        self.env = env or session.env
        self.program = program
        self.proc = session.run_wine([program], f"program-{run}.log", env=self.env)
        self.win = wait_for("the program's window in openbox's client list", START_SECONDS, self.find_window)
        wait_for("the window mapped", 5, lambda: self.win.get_attributes().map_state == X.IsViewable)
        time.sleep(0.5)

    def find_window(self):
        if self.proc.poll() is not None:
            raise RuntimeError(f"the program ended at start with status {self.proc.returncode}")
        return self.s.find_client(WINDOWS_INSTANCE, title=WINDOW_TITLE)

    def states(self):
        return self.s.states(self.win)

    def origin(self):
        return self.s.origin(self.win)

    def query(self, what):
        result = self.s.query([self.query_exe, what], env=self.env)
        return result.stdout.decode("utf-8", "replace").splitlines() if result.returncode == 0 else None

    def readout(self):
        lines = self.query("readout")
        return lines[0] if lines else None

    def boxes(self):
        """The program's message boxes, each as window_query.exe lists it."""
        return [line.split("|") for line in self.query("boxes") or []]

    def region_rows(self):
        """The window region as GetWindowRgn gives it, as (y, left, right) rows."""
        return {tuple(map(int, line.split())) for line in self.query("region") or []}

    def shape_rows(self):
        """X's bounding shape of the window as (y, left, right) rows. Wine
        shapes the frame-less client window itself; a frame from openbox
        would move it, so the rows are the window's own."""
        rows = set()
        for r in self.win.shape_get_rectangles(shape.SK.Bounding).rectangles:
            for y in range(r.y, r.y + r.height):
                rows.add((y, r.x, r.x + r.width))
        return rows

    def scaled(self, value):
        return mul_div(value, self.dpi)

    def scaled_rect(self, rect):
        return tuple(map(self.scaled, rect))

    def at(self, point):
        """A point of the 96-dpi layout on the screen."""
        ox, oy = self.origin()
        return ox + self.scaled(point[0]), oy + self.scaled(point[1])

    def click(self, point, button=1):
        self.s.click_at(*self.at(point), button)
        time.sleep(0.15)

    def tap(self, point):
        self.s.tap_at(*self.at(point))
        time.sleep(0.15)

    def press(self, keys):
        for key in keys:
            self.click(centre(KEYS[key]))

    def drag(self, point, by):
        self.s.drag(*self.at(point), by, settle=0.5)

    def key(self, name):
        self.s.xdotool("key", name)
        time.sleep(0.3)

    def pixel(self, point):
        return self.s.pixels(*self.at(point), 1, 1)(0, 0)

    def grab(self):
        """The window's client area as the screen shows it, at screen pixels, as (r, g, b) of (x, y)."""
        return self.s.pixels(*self.origin(), *map(self.scaled, CLIENT))

    def popups(self):
        """Mapped windows outside the window manager's care: Wine's menus."""
        out = []
        for w in self.s.root.query_tree().children:
            try:
                a = w.get_attributes()
                g = w.get_geometry()
            except xerror.XError:
                continue
            if a.override_redirect and a.map_state == X.IsViewable and g.width > 20 and g.height > 20:
                out.append(w)
        return out

    def wait_exit(self, timeout=15):
        return super().wait_exit(timeout)
