"""A Wayland desktop to test the program on: weston, mutter or KWin nested in Xvfb, with XWayland.

It runs beside the other display tests without any namespace: Xvfb and the
XWayland that the compositor starts each take their display by binding its abstract
socket, which the kernel gives to one server only, so two servers starting
at once never share a display; the Wayland socket and everything else of
the session live in a runtime folder of the run's own.

What the program draws is read from screenshots of the compositor's output,
against the empty desktop; the pointer and keys are the Xvfb's.
"""

import os
import subprocess
import time

import x_session
from compositor import OUTPUTS, start_nested_desktop
from nested_screen import display_of_its_own, move_pointer
from x_screen import ROOT_GREY

BACKGROUND = ROOT_GREY               # weston's background behind the window, the X drivers' root
CELL, CURSOR = 4, 32                 # see Desktop.drawn_box


class Desktop(x_session.Session):
    """Xvfb, a compositor nested in it (weston, mutter or KWin), and the compositor's XWayland.

    The programs run without the Xvfb's DISPLAY: that one is the compositor's and the
    driver's, in x_env.
    """

    def __init__(self, artefacts, compositor):
        super().__init__(artefacts, "orvane-wayland-e2e-", x_session.SANITIZER_OPTIONS_BUT_STRICT_STRINGS)
        self.compositor = compositor
        self.output = OUTPUTS[compositor]
        self.park = (self.output[0] - 20, self.output[1] - 20)   # where the pointer rests for a screenshot

    def start(self):
        self.x_env, variables = start_nested_desktop(self, self.compositor, BACKGROUND)
        self.xwayland = variables["DISPLAY"]
        if variables.get("XAUTHORITY"):
            # the programs' and this process's connections to the XWayland
            self.env["XAUTHORITY"] = os.environ["XAUTHORITY"] = variables["XAUTHORITY"]
        self.x = display_of_its_own(self.x_env["DISPLAY"])
        time.sleep(1.0)                     # the shell paints its background
        # weston's x11 backend moves its own pointer by the X pointer's steps
        # and stops it at the output's edges: pushed against the far corner
        # and then the near one, both pointers meet at (0, 0), and from then
        # on every move stays inside the output, so they stay together
        move_pointer(self.x, self.output[0] - 1, self.output[1] - 1)
        time.sleep(0.2)
        move_pointer(self.x, 0, 0)
        time.sleep(0.2)
        # weston and KWin 6 draw their cursor; what differs from this empty desktop,
        # with the pointer at rest, is what the program drew
        self.empty = self.screenshot("empty.png")

    # --- the nested screen, as Xvfb has it ------------------------------------------

    def xdotool(self, *args):
        x_session.xdotool(self.x_env, *args)

    def pointer_to(self, x, y):
        # in steps, as a hand moves: weston finds the surface under the
        # pointer on each motion
        here = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=self.x_env, check=True,
                              stdin=subprocess.DEVNULL, capture_output=True, text=True).stdout
        at = dict(line.split("=", 1) for line in here.split())
        x0, y0 = int(at["X"]), int(at["Y"])
        for i in range(1, 5):
            move_pointer(self.x, x0 + (x - x0) * i // 4, y0 + (y - y0) * i // 4)
            time.sleep(0.05)
        time.sleep(0.15)

    def changed_box(self, name, before, timeout=5):
        """The drawn box once it differs from `before`, or `before` after the timeout."""
        end = time.monotonic() + timeout
        while True:
            box = self.shot_box(name)
            if box != before or time.monotonic() > end:
                return box

    def changed_pixels(self, name, before, timeout=5):
        """A screenshot once it differs from `before` (or at the timeout), and
        how many pixels differ; the parked cursor's corner is left out."""
        end = time.monotonic() + timeout
        while True:
            pixel = self.screenshot(name)
            changed = sum(1 for y in range(0, self.park[1] - CURSOR) for x in range(self.output[0])
                          if max(abs(a - b) for a, b in zip(pixel(x, y), before(x, y))) > 6)
            if changed or time.monotonic() > end:
                return pixel, changed

    def screenshot(self, name):
        """The output's pixels as a function (x, y) -> (r, g, b), saved as name."""
        self.pointer_to(*self.park)
        time.sleep(0.4)
        path = os.path.join(self.artefacts, name)
        x_session.screenshot(self.x_env, path, (*self.output, 0, 0))
        raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                             stdin=subprocess.DEVNULL, capture_output=True).stdout
        width = self.output[0]
        return lambda x, y: tuple(raw[(y * width + x) * 3:(y * width + x) * 3 + 3])

    def covered(self, pixel, x, y):
        """Whether something is drawn at (x, y) that the empty desktop lacks."""
        return max(abs(a - b) for a, b in zip(pixel(x, y), self.empty(x, y))) > 6

    def drawn_box(self, pixel):
        """The bounding box of everything the program drew, or None.

        weston and KWin 6 draw their cursor, which does not always rest where
        the pointer was parked: drawn areas are gathered in cells of CELL px,
        and one smaller than a cursor is left out."""
        cells = {}
        for y in range(0, self.output[1]):
            for x in range(0, self.output[0]):
                if self.covered(pixel, x, y):
                    box = cells.setdefault((x // CELL, y // CELL), [x, y, x + 1, y + 1])
                    box[:] = [min(box[0], x), min(box[1], y), max(box[2], x + 1), max(box[3], y + 1)]
        boxes = []
        while cells:
            pending = [next(iter(cells))]
            part = None
            while pending:
                cell = pending.pop()
                if cell not in cells:
                    continue
                b = cells.pop(cell)
                part = b if part is None else [min(part[0], b[0]), min(part[1], b[1]),
                                               max(part[2], b[2]), max(part[3], b[3])]
                cx, cy = cell
                pending += [(cx + dx, cy + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
            if part[2] - part[0] > CURSOR or part[3] - part[1] > CURSOR:
                boxes.append(part)
        if not boxes:
            return None
        return (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes),
                max(b[3] for b in boxes))

    def shot_box(self, name):
        return self.drawn_box(self.screenshot(name))
