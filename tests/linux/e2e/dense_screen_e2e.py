#!/usr/bin/python3
"""The program on a dense screen: QT_SCALE_FACTOR 2 and 1.5 on a private Xvfb.

At 2x the X shape must be GDI's rounded-rectangle region at device pixels
(the rows GDI made under Wine for the doubled rectangle), not the 1x rows
doubled; at 1.5 the corner rows must still step by single device pixels. The
picture must come from its 2x drawing: in a screenshot, its 2 x 2 pixel
blocks are not all of one colour, as a pixel-doubled picture's would be.
"""

import os
import sys
import time

from Xlib import X

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "harness"))
import suite  # noqa: E402
import x_session  # noqa: E402
from design import CORNER, OUTLINE, PICTURE_STRIP  # noqa: E402
from gdi_region import outline_rows  # noqa: E402
from qt_program import QtProgram  # noqa: E402
from x_screen import XScreen, flat_blocks, shape_rows  # noqa: E402
from x_session import wait_for  # noqa: E402


class BareScreen(x_session.Session, XScreen):
    """Xvfb and nothing else: no window manager moves or frames the window."""

    def __init__(self, artefacts):
        super().__init__(artefacts, "orvane-dense-e2e-", x_session.SANITIZER_OPTIONS_BUT_STRICT_STRINGS)

    def start(self):
        self.env["DISPLAY"] = self.start_xvfb("1280x1024x24")
        self.connect_x()


def half_up(length):
    """A length at 1.5 times, in device pixels, as the toolkit rounds it."""
    return int(length * 1.5 + 0.5)


class DenseCase(suite.DisplayCase):
    """The window at one scale a group, the program started for it alone."""

    def shown_at(self, scale):
        """The program at that QT_SCALE_FACTOR, once its window is mapped and drawn."""
        p = QtProgram(self.session, self.args.program, f"scale-{scale}",
                      QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=str(scale))
        self.addCleanup(p.end)

        def mapped():
            if p.proc.poll() is not None:
                raise RuntimeError(f"no window (program status {p.proc.returncode})")
            viewable = [w for w in self.session.root.query_tree().children
                        if w.get_attributes().map_state == X.IsViewable]
            return viewable[0] if viewable else None
        win = wait_for("the program's window", 15, mapped, 0.1)
        time.sleep(0.5)
        return win

    def test_scale_2(self):
        s = self.session
        win = self.shown_at(2)
        expected = outline_rows(2)
        rows = shape_rows(win)
        wrong = [(y, rows.get(y), want) for y, want in enumerate(expected) if rows.get(y) != [want]]
        self.check("2x: the X shape is GDI's region for the doubled rectangle, row for row", not wrong, seen=wrong[:4])
        self.check("... and nothing below it", max(rows, default=0) < len(expected), seen=sorted(rows)[-1:])
        doubled = all(rows.get(y) == rows.get(y + 1) for y in range(0, CORNER[1], 2))
        self.check("... its corner rows are not the 1x rows doubled", not doubled)

        geometry = win.get_geometry()
        ox, oy = s.origin(win)
        s.screenshot("scale-2.png", (geometry.width, geometry.height, ox, oy))
        x, y, w, h = (2 * side for side in PICTURE_STRIP)
        flat, blocks = flat_blocks(s.pixels(ox + x, oy + y, w, h), w, h)
        self.check(f"2x: the picture is drawn at device pixels ({flat} of {blocks} 2 x 2 blocks flat)",
                   flat < blocks * 0.9, seen=flat)

    def test_scale_1_5(self):
        win = self.shown_at(1.5)
        rows = shape_rows(win)
        width, height = (half_up(side) for side in OUTLINE)
        middle = rows.get(height // 2)
        self.check(f"1.5x: the outline is {height} device rows, {width} wide in the middle",
                   (len(rows), middle) == (height, [(0, width)]), seen=(len(rows), middle))
        steps = [rows[y][0][0] for y in range(8)]
        self.check("... and its flat corner rows step by device pixels, not in pairs",
                   all(a > b for a, b in zip(steps, steps[1:])), seen=steps)


if __name__ == "__main__":
    sys.exit(suite.main(__doc__.splitlines()[0], [DenseCase], lambda args, folder: BareScreen(folder)))
