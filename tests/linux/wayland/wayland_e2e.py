#!/usr/bin/python3
"""The program on a Wayland desktop: weston, mutter or KWin nested in Xvfb, with XWayland.

It runs beside the other display tests without any namespace: Xvfb and the
XWayland that the compositor starts each take their display by binding its abstract
socket, which the kernel gives to one server only, so two servers starting
at once never share a display; the Wayland socket and everything else of
the session live in a runtime folder of the run's own.
Checked: with QT_QPA_PLATFORM unset the program runs on X11 through XWayland,
shaped and named by its desktop id; forced onto Wayland it shows the rounded
outline with nothing outside it, tells the compositor its desktop id, lets
presses outside the outline fall through, opens its menu and Info box, is
dragged by its picture and ends on Esc. Screenshots land in the artefacts.
"""

import argparse
import functools
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "harness"))
import x_session  # noqa: E402
from compositor import OUTPUTS, SOCKET, Unavailable, start_nested_desktop  # noqa: E402
from design import DESKTOP_ID  # noqa: E402
from nested_screen import display_of_its_own, move_pointer  # noqa: E402
from report import Report  # noqa: E402
from x_screen import DRAG, ROOT_GREY  # noqa: E402

SHAPE = (171, 240)
CORNER = (46, 44)
BACKGROUND = ROOT_GREY               # weston's background behind the window, the X drivers' root
CELL, CURSOR = 4, 32                 # see Desktop.drawn_box
PICTURE_SPOT = (8, 60)               # free picture, well inside the outline
EXIT_SECONDS = 20
SKIPPED = 77                         # ctest's SKIP_RETURN_CODE: the compositor cannot run here


# most probes here take a screenshot of the whole output: a slower pace
wait_for = functools.partial(x_session.wait_for, interval=0.1)


class Desktop(x_session.Session):
    """Xvfb, a compositor nested in it (weston, mutter or KWin), and the compositor's XWayland.

    The programs run without the Xvfb's DISPLAY: that one is the compositor's and the
    driver's, in x_env.
    """

    def __init__(self, artefacts, compositor):
        # a sanitizer build's leak suppressions; ASAN_OPTIONS stays out: its
        # strict string checks trip over libxkbcommon-x11, which every Qt
        # program on X11 loads
        super().__init__(artefacts, "orvane-wayland-e2e-", ("LSAN_OPTIONS", "UBSAN_OPTIONS"))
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
        # weston draws its own cursor; what differs from this empty desktop,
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

        weston draws its own cursor, which does not always rest where the
        pointer was parked: drawn areas are gathered in cells of CELL px,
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


def outline_faults(desktop, pixel, box):
    """Pixels drawn outside the rounded outline, or left open along its inside."""
    left, top = box[0], box[1]
    a, b = CORNER[0] / 2, CORNER[1] / 2
    faults = []
    for y in range(SHAPE[1]):
        # the corners' ellipse at the row's middle, with a pixel of slack for
        # the exact rounding rule, which the unit tests pin down
        dy = max(0.0, b - min(y + 0.5, SHAPE[1] - y - 0.5))
        inset = a - a * (1 - min(1.0, dy / b) ** 2) ** 0.5 if dy else 0.0
        for x in range(SHAPE[0]):
            dx = min(x + 0.5, SHAPE[0] - x - 0.5)
            drawn = desktop.covered(pixel, left + x, top + y)
            if dx < inset - 1.5 and drawn:
                faults.append(f"({x}, {y}) drawn outside the outline")
            elif inset + 1.5 < dx < inset + 4.5 and not drawn:
                faults.append(f"({x}, {y}) inside the outline shows the background")
    return faults


class Program(x_session.ProgramProcess):
    def __init__(self, desktop, path, name, env):
        self.log = os.path.join(desktop.artefacts, f"program-{name}.log")
        self.proc = desktop.spawn([path], f"program-{name}.log", env=env)

    def log_text(self):
        with open(self.log, errors="replace") as f:
            return f.read()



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


def check_x11_by_default(desktop, program_path, report):
    env = dict(desktop.env, DISPLAY=desktop.xwayland, WAYLAND_DISPLAY=SOCKET, WAYLAND_DEBUG="client")
    program = Program(desktop, program_path, "unchosen", env)
    try:
        windows = wait_for("the program's window on XWayland", 15,
                           lambda: x_windows_of_class(desktop.xwayland, DESKTOP_ID))
        report.check("QT_QPA_PLATFORM unset: the window is an X11 client of XWayland, class " + DESKTOP_ID,
                     bool(windows), seen=windows)
        report.check("... cut to its outline by XShape (one band per corner row at least)",
                     shape_rectangle_count(desktop.xwayland, windows[0]) > 20,
                     seen=shape_rectangle_count(desktop.xwayland, windows[0]))
        report.check("... and never spoke Wayland", "wl_display" not in program.log_text(),
                     seen=program.log_text()[-300:])
    finally:
        program.end()


def check_on_wayland(desktop, program_path, report):
    # Qt's Wayland plugin leaves libwayland objects behind at exit and is
    # unloaded before a sanitizer build's leak check, so they cannot be
    # suppressed by name: that one check is off here, every other stays.
    env = dict(desktop.env, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=SOCKET, WAYLAND_DEBUG="client",
               ASAN_OPTIONS="detect_leaks=0")
    program = Program(desktop, program_path, "wayland", env)
    try:
        pixel = wait_for("the window on weston's output", 15,
                         lambda: (lambda p: desktop.drawn_box(p) and p)(desktop.screenshot("wayland.png")))
        box = desktop.drawn_box(pixel)
        size = (box[2] - box[0], box[3] - box[1])
        report.check(f"on Wayland the drawn window is {SHAPE[0]} x {SHAPE[1]}: no strip below or beside the "
                     "picture, no Command1", size == SHAPE, seen=box)
        faults = outline_faults(desktop, pixel, box)
        report.check("... rounded: nothing drawn outside the outline, nothing open inside it", not faults,
                     seen=faults[:6])
        # libwayland names an object interface@id up to 1.22 and interface#id from 1.23 on
        app_id = re.search(r'xdg_toplevel[@#]\d+\.set_app_id\("([^"]*)"\)', program.log_text())
        report.check(f"... the compositor is told the app id {DESKTOP_ID}",
                     bool(app_id) and app_id.group(1) == DESKTOP_ID, seen=app_id and app_id.group(0))

        def at(point, origin=box):
            return origin[0] + point[0], origin[1] + point[1]

        # A right press just outside the rounded corner reaches the desktop,
        # not the program: no menu opens.
        desktop.pointer_to(*at((1, 1)))
        desktop.xdotool("click", 3)
        time.sleep(1.0)
        after, changed = desktop.changed_pixels("wayland-corner-press.png", pixel, timeout=0)
        report.check("a right press outside the outline falls through: nothing opens", changed == 0,
                     seen=f"{changed} pixels changed")

        desktop.pointer_to(*at(PICTURE_SPOT))
        desktop.xdotool("click", 3)
        with_menu, changed = desktop.changed_pixels("wayland-menu.png", after)
        report.check("a right press on the picture opens the menu", changed > 1000, seen=f"{changed} pixels changed")
        desktop.pointer_to(*at(PICTURE_SPOT))
        desktop.xdotool("key", "f")        # In&fo
        with_box, changed = desktop.changed_pixels("wayland-info.png", with_menu)
        report.check("In&fo from the menu opens the Info box", desktop.drawn_box(with_box) != box,
                     seen=desktop.drawn_box(with_box))
        desktop.pointer_to(*at(PICTURE_SPOT))
        desktop.xdotool("key", "Return")
        closed_pixels, _ = desktop.changed_pixels("wayland-info-closed.png", with_box)
        closed = desktop.drawn_box(closed_pixels)
        report.check("Enter closes the box; the window is as before", closed == box, seen=closed)

        x, y = at(PICTURE_SPOT)
        desktop.pointer_to(x, y)
        desktop.xdotool("mousedown", 1)
        time.sleep(0.3)
        desktop.pointer_to(x + DRAG[0], y + DRAG[1])
        time.sleep(0.2)
        desktop.xdotool("mouseup", 1)
        moved = desktop.changed_box("wayland-dragged.png", closed)
        expected = (box[0] + DRAG[0], box[1] + DRAG[1], box[2] + DRAG[0], box[3] + DRAG[1])
        report.check(f"a left drag on the picture by {DRAG} moves the window by as much", moved == expected,
                     seen=f"{moved}, expected {expected}")

        desktop.pointer_to(*at(PICTURE_SPOT, moved or box))
        desktop.xdotool("key", "Escape")
        status = program.wait_exit(EXIT_SECONDS)
        report.check("Esc ends the program with exit status 0", status == 0, seen=status)
    finally:
        program.end()


def run(args):
    shutil.rmtree(args.artefacts, ignore_errors=True)
    os.makedirs(args.artefacts)
    report = Report()
    desktop = Desktop(args.artefacts, args.compositor)
    try:
        desktop.start()
        check_on_wayland(desktop, args.program, report)
        check_x11_by_default(desktop, args.program, report)
    except Unavailable as e:
        print(f"skipped: {e}", flush=True)
        return SKIPPED
    finally:
        desktop.stop()
    print(f"{report.passed} passed, {report.failed} failed", flush=True)
    return 0 if report.failed == 0 and report.passed else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--artefacts", required=True)
    parser.add_argument("--compositor", default="weston", choices=sorted(OUTPUTS))
    args = parser.parse_args()
    args.program = os.path.abspath(args.program)
    args.artefacts = os.path.abspath(args.artefacts)
    missing = [tool for tool in ({"kwin": "kwin_wayland"}.get(args.compositor, args.compositor), "Xwayland",
                                 "Xvfb", "xdotool", "import")
               if shutil.which(tool) is None]
    if missing:
        sys.exit("missing: " + " ".join(missing))
    return run(args)


if __name__ == "__main__":
    sys.exit(main())
