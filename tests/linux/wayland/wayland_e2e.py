#!/usr/bin/python3
"""The program on a Wayland desktop: weston, mutter or KWin nested in Xvfb, with XWayland.

Checked: with QT_QPA_PLATFORM unset the program runs on X11 through XWayland,
shaped and named by its desktop id; forced onto Wayland it shows the rounded
outline with nothing outside it, tells the compositor its desktop id, lets
presses outside the outline fall through, opens its menu and Info box, is
dragged by its picture and ends on Esc. Screenshots land in the artefacts.
"""

import functools
import os
import re
import shutil
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "harness"))
import suite  # noqa: E402
import x_session  # noqa: E402
from compositor import OUTPUTS, SOCKET  # noqa: E402
from design import CORNER, DESKTOP_ID, OUTLINE, PICTURE_SPOTS  # noqa: E402
from qt_program import EXIT_SECONDS, QtProgram  # noqa: E402
from wayland_desktop import Desktop  # noqa: E402
from x_screen import DRAG  # noqa: E402

PICTURE_SPOT = PICTURE_SPOTS[0]      # free picture, well inside the outline

# most probes here take a screenshot of the whole output: a slower pace
wait_for = functools.partial(x_session.wait_for, interval=0.1)


def outline_faults(desktop, pixel, box):
    """Pixels drawn outside the rounded outline, or left open along its inside."""
    left, top = box[0], box[1]
    a, b = CORNER[0] / 2, CORNER[1] / 2
    faults = []
    for y in range(OUTLINE[1]):
        # the corners' ellipse at the row's middle, with a pixel of slack for
        # the exact rounding rule, which the unit tests pin down
        dy = max(0.0, b - min(y + 0.5, OUTLINE[1] - y - 0.5))
        inset = a - a * (1 - min(1.0, dy / b) ** 2) ** 0.5 if dy else 0.0
        for x in range(OUTLINE[0]):
            dx = min(x + 0.5, OUTLINE[0] - x - 0.5)
            drawn = desktop.covered(pixel, left + x, top + y)
            if dx < inset - 1.5 and drawn:
                faults.append(f"({x}, {y}) drawn outside the outline")
            elif inset + 1.5 < dx < inset + 4.5 and not drawn:
                faults.append(f"({x}, {y}) inside the outline shows the background")
    return faults


def x_windows_of_class(display, wanted):
    """Top-level windows on an X display whose WM_CLASS class is `wanted`."""
    from Xlib import display as xdisplay, error as xerror
    x = xdisplay.Display(display)
    try:
        found = []
        pending = list(x.screen().root.query_tree().children)
        while pending:
            w = pending.pop()
            try:
                cls = w.get_wm_class()
                if cls and cls[1] == wanted:
                    found.append(w.id)
                pending.extend(w.query_tree().children)
            except xerror.XError:
                pass
        return found
    finally:
        x.close()


def shape_rectangle_count(display, wid):
    from Xlib import display as xdisplay
    from Xlib.ext import shape
    x = xdisplay.Display(display)
    try:
        w = x.create_resource_object("window", wid)
        return len(w.shape_get_rectangles(shape.SK.Bounding).rectangles)
    finally:
        x.close()


class OnTheDesktop(suite.DisplayCase):
    def start_program(self, name, **variables):
        program = QtProgram(self.session, self.args.program, name,
                            WAYLAND_DISPLAY=SOCKET, WAYLAND_DEBUG="client", **variables)
        self.addCleanup(program.end)
        return program

    def test_wayland(self):
        desktop = self.session
        # Qt's Wayland plugin leaves libwayland objects behind at exit and is
        # unloaded before a sanitizer build's leak check, so they cannot be
        # suppressed by name: that one check is off here, every other stays.
        program = self.start_program("wayland", QT_QPA_PLATFORM="wayland", ASAN_OPTIONS="detect_leaks=0")
        def shown():
            pixel = desktop.screenshot("wayland.png")
            box = desktop.drawn_box(pixel)
            return box and (pixel, box)
        pixel, box = wait_for("the window on weston's output", 15, shown)
        size = (box[2] - box[0], box[3] - box[1])
        self.check(f"on Wayland the drawn window is {OUTLINE[0]} x {OUTLINE[1]}: no strip below or beside the "
                   "picture, no Command1", size == OUTLINE, seen=box)
        faults = outline_faults(desktop, pixel, box)
        self.check("... rounded: nothing drawn outside the outline, nothing open inside it", not faults,
                   seen=faults[:6])
        # libwayland names an object interface@id up to 1.22 and interface#id from 1.23 on
        app_id = re.search(r'xdg_toplevel[@#]\d+\.set_app_id\("([^"]*)"\)', program.log_text())
        self.check(f"... the compositor is told the app id {DESKTOP_ID}",
                   bool(app_id) and app_id.group(1) == DESKTOP_ID, seen=app_id and app_id.group(0))

        def at(point, origin=box):
            return origin[0] + point[0], origin[1] + point[1]

        # A right press just outside the rounded corner reaches the desktop,
        # not the program: no menu opens.
        desktop.pointer_to(*at((1, 1)))
        desktop.xdotool("click", 3)
        time.sleep(1.0)
        after, changed = desktop.changed_pixels("wayland-corner-press.png", pixel, timeout=0)
        self.check("a right press outside the outline falls through: nothing opens", changed == 0,
                   seen=f"{changed} pixels changed")

        desktop.pointer_to(*at(PICTURE_SPOT))
        desktop.xdotool("click", 3)
        with_menu, changed = desktop.changed_pixels("wayland-menu.png", after)
        self.check("a right press on the picture opens the menu", changed > 1000, seen=f"{changed} pixels changed")
        desktop.pointer_to(*at(PICTURE_SPOT))
        desktop.xdotool("key", "f")        # In&fo
        with_box, changed = desktop.changed_pixels("wayland-info.png", with_menu)
        drawn = desktop.drawn_box(with_box)
        self.check("In&fo from the menu opens the Info box", drawn != box, seen=drawn)
        desktop.pointer_to(*at(PICTURE_SPOT))
        desktop.xdotool("key", "Return")
        closed_pixels, _ = desktop.changed_pixels("wayland-info-closed.png", with_box)
        closed = desktop.drawn_box(closed_pixels)
        self.check("Enter closes the box; the window is as before", closed == box, seen=closed)

        x, y = at(PICTURE_SPOT)
        desktop.pointer_to(x, y)
        desktop.xdotool("mousedown", 1)
        time.sleep(0.3)
        desktop.pointer_to(x + DRAG[0], y + DRAG[1])
        time.sleep(0.2)
        desktop.xdotool("mouseup", 1)
        moved = desktop.changed_box("wayland-dragged.png", closed)
        expected = (box[0] + DRAG[0], box[1] + DRAG[1], box[2] + DRAG[0], box[3] + DRAG[1])
        # On Wayland the compositor moves the window itself once the press
        # asks it to. Mutter 50 keeps the press point as a fraction of the
        # window's size and puts the window back round it, which can land a
        # pixel off the pointer's way (a press 60 px down the 267 px window
        # moved it one pixel further down than the pointer went).
        within_a_pixel = moved is not None and all(abs(a - b) <= 1 for a, b in zip(moved, expected))
        self.check(f"a left drag on the picture by {DRAG} moves the window by as much, to a pixel", within_a_pixel,
                   seen=f"{moved}, expected {expected}")

        desktop.pointer_to(*at(PICTURE_SPOT, moved or box))
        desktop.xdotool("key", "Escape")
        status = program.wait_exit(EXIT_SECONDS)
        self.check("Esc ends the program with exit status 0", status == 0, seen=status)

    def test_xwayland(self):
        desktop = self.session
        program = self.start_program("unchosen", DISPLAY=desktop.xwayland)
        windows = x_session.settle(15, lambda: x_windows_of_class(desktop.xwayland, DESKTOP_ID), interval=0.1)
        if not self.check("QT_QPA_PLATFORM unset: the window is an X11 client of XWayland, class " + DESKTOP_ID,
                          bool(windows), seen=windows):
            return
        bands = shape_rectangle_count(desktop.xwayland, windows[0])
        self.check("... cut to its outline by XShape (one band per corner row at least)", bands > 20, seen=bands)
        self.check("... and never spoke Wayland", "wl_display" not in program.log_text(),
                   seen=program.log_text()[-300:])


def desktop_for(args, folder):
    missing = [tool for tool in ({"kwin": "kwin_wayland"}.get(args.compositor, args.compositor), "Xwayland",
                                 "Xvfb", "xdotool", "import")
               if shutil.which(tool) is None]
    if missing:
        raise RuntimeError("missing: " + " ".join(missing))
    return Desktop(folder, args.compositor)


def options(parser):
    parser.add_argument("--compositor", default="weston", choices=sorted(OUTPUTS))


if __name__ == "__main__":
    sys.exit(suite.main(__doc__.splitlines()[0], [OnTheDesktop], desktop_for, options))
