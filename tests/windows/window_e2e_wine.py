#!/usr/bin/python3
"""Drives the real orvane-calculator.exe under Wine in a private X server.

The window is judged from outside, as a person and the window manager see
it: what X reports (the shape Wine makes of the window region, the window
manager's states, the window's place), the screen, and the window's own
texts read by a small Windows program (window_query.exe), since Wine has
no accessibility bridge. Screenshots and logs land in the artefacts folder.
"""

import argparse
import os
import subprocess
import sys
import time

from Xlib import X, display as xdisplay, error as xerror
from Xlib.ext import shape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from wine_x_session import WineXSession  # noqa: E402
from x_session import ProgramProcess, Report as PlainReport, wait_for  # noqa: E402

# What GDI makes of CreateRoundRectRgn(0, 0, 171, 240, 46, 44): the right
# and bottom edges are outside, so the outline covers x 0..169, y 0..238.
REGION_BOX = (0, 0, 170, 239)
PICTURE_SPOT = (8, 60)
DECIMAL = (72, 177, 21, 23)
READOUT = (16, 23, 141, 21)
DRAG = (60, 40)
ROOT_GREY = (0x70, 0x78, 0x80)
MWM_MOVE, MWM_CLOSE = 0x04, 0x20
KEYS = {
    "7": (14, 72, 21, 23), "1": (14, 143, 21, 23), "2": (43, 143, 21, 23), "3": (72, 143, 21, 23),
    "5": (43, 109, 21, 23), "0": (15, 178, 52, 23), "+": (103, 109, 21, 23), "-": (133, 109, 21, 23),
    "/": (133, 143, 21, 23), "=": (102, 177, 21, 23), "C": (103, 72, 21, 23),
}


def centre(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2


class Report(PlainReport):
    def expect(self, what, probe, expected, timeout=3.0):
        """Checks that probe() comes to give `expected`: the window works
        through the input it has been sent in its own time."""
        end = time.monotonic() + timeout
        seen = probe()
        while seen != expected and time.monotonic() < end:
            time.sleep(0.1)
            seen = probe()
        return self.check(what, seen == expected, expected, seen)


class Calculator(ProgramProcess):
    """One run of the program: its X window as openbox manages it, its texts."""

    def __init__(self, session, program, query, run, env=None):
        self.s = session
        self.query_exe = query
        self.x = xdisplay.Display(session.env["DISPLAY"])
        self.root = self.x.screen().root
        # Wine keeps the user's locale in the prefix's registry and rewrites
        # it whenever a program starts under another one: the queries run
        # under the program's own.
        self.env = env or session.env
        self.proc = session.run_wine([program], f"program-{run}.log", env=self.env)
        self.win = wait_for("the program's window in openbox's client list", 20, self.find_window)
        wait_for("the window mapped", 5, lambda: self.win.get_attributes().map_state == X.IsViewable)
        time.sleep(0.5)

    def prop(self, win, name):
        try:
            p = win.get_full_property(self.x.intern_atom(name), X.AnyPropertyType)
        except xerror.XError:
            return None
        if p is None:
            return None
        return p.value if isinstance(p.value, (str, bytes)) else list(p.value)

    def clients(self):
        out = []
        for wid in self.prop(self.root, "_NET_CLIENT_LIST") or []:
            out.append(self.x.create_resource_object("window", wid))
        return out

    def find_window(self):
        if self.proc.poll() is not None:
            raise RuntimeError(f"the program ended at start with status {self.proc.returncode}")
        for w in self.clients():
            try:
                cls = w.get_wm_class() or ()
                name = w.get_wm_name()
            except xerror.XError:
                continue
            if "orvane-calculator.exe" in map(str.lower, cls) and name == "Orvane Calculator":
                return w
        return None

    def states(self):
        return [self.x.get_atom_name(a) for a in self.prop(self.win, "_NET_WM_STATE") or []]

    def origin(self):
        t = self.root.translate_coords(self.win, 0, 0)
        return t.x, t.y

    def query(self, what):
        result = self.s.query([self.query_exe, what], env=self.env)
        return result.stdout.decode("utf-8", "replace").splitlines() if result.returncode == 0 else None

    def readout(self):
        lines = self.query("readout")
        return lines[0] if lines else None

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.s.env, check=True,
                       stdin=subprocess.DEVNULL, capture_output=True)

    def at(self, point):
        ox, oy = self.origin()
        return ox + point[0], oy + point[1]

    def click(self, point, button=1):
        self.xdotool("mousemove", *self.at(point))
        time.sleep(0.05)
        self.xdotool("click", button)
        time.sleep(0.15)

    def press(self, keys):
        for key in keys:
            self.click(centre(KEYS[key]))

    def drag(self, point, by):
        x, y = self.at(point)
        self.xdotool("mousemove", x, y)
        time.sleep(0.1)
        self.xdotool("mousedown", 1)
        time.sleep(0.3)
        for i in range(1, 7):
            self.xdotool("mousemove", x + by[0] * i // 6, y + by[1] * i // 6)
            time.sleep(0.05)
        time.sleep(0.2)
        self.xdotool("mouseup", 1)
        time.sleep(0.5)

    def key(self, name):
        self.xdotool("key", name)
        time.sleep(0.3)

    def screenshot(self, name):
        subprocess.run(["import", "-window", "root", os.path.join(self.s.artefacts, name)],
                       env=self.s.env, check=True, stdin=subprocess.DEVNULL, capture_output=True)

    def pixel(self, point):
        x, y = self.at(point)
        data = self.root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF).data
        return tuple(data[i] for i in (2, 1, 0))

    def popups(self):
        """Mapped windows outside the window manager's care: Wine's menus."""
        out = []
        for w in self.root.query_tree().children:
            try:
                a = w.get_attributes()
                g = w.get_geometry()
            except xerror.XError:
                continue
            if a.override_redirect and a.map_state == X.IsViewable and g.width > 20 and g.height > 20:
                out.append(w)
        return out

    def boxes(self):
        return [line.split("|") for line in self.query("boxes") or []]

    def wait_exit(self, timeout=15):
        return super().wait_exit(timeout)


def shape_rows(calc):
    rects = calc.win.shape_get_rectangles(shape.SK.Bounding).rectangles
    # Wine shapes the frame-less client window itself; a frame from openbox
    # would move it, so the rows are taken relative to the window
    rows = set()
    for r in rects:
        for y in range(r.y, r.y + r.height):
            rows.add((y, r.x, r.x + r.width))
    return rows


def region_rows(calc):
    rows = set()
    for line in calc.query("region") or []:
        y, a, b = map(int, line.split())
        rows.add((y, a, b))
    return rows


def check_start(calc, report):
    states = calc.states()
    report.check("topmost at start (_NET_WM_STATE_ABOVE)", "_NET_WM_STATE_ABOVE" in states, "ABOVE", states)
    report.check("no taskbar entry (_NET_WM_STATE_SKIP_TASKBAR)", "_NET_WM_STATE_SKIP_TASKBAR" in states,
                 "SKIP_TASKBAR", states)
    icon = calc.prop(calc.win, "_NET_WM_ICON") or []
    sizes = []
    while len(icon) >= 2 and len(icon) >= 2 + icon[0] * icon[1]:
        sizes.append((icon[0], icon[1]))
        icon = icon[2 + icon[0] * icon[1]:]
    report.check("the window carries the program's icon", len(sizes) > 0, "an icon", sizes)
    geometry = calc.win.get_geometry()
    report.check("client area 179 x 267", (geometry.width, geometry.height) == (179, 267), (179, 267),
                 (geometry.width, geometry.height))
    report.expect("at the start position (188, 166)", calc.origin, (188, 166))

    xshape = shape_rows(calc)
    gdi = region_rows(calc)
    ys = [y for y, _, _ in xshape]
    xs = [x for _, a, b in xshape for x in (a, b)]
    box = (min(xs), min(ys), max(xs), max(ys) + 1) if xshape else None
    report.check("X's bounding shape is the window region, row for row", xshape == gdi and len(gdi) > 200,
                 f"{len(gdi)} rows from GetWindowRgn", f"{len(xshape)} rows, {len(xshape ^ gdi)} differ")
    report.check("the shape's box is GDI's rounded rectangle", box == REGION_BOX, REGION_BOX, box)
    calc.screenshot("start.png")
    report.check("a cut corner shows the screen behind", calc.pixel((1, 1)) == ROOT_GREY, ROOT_GREY,
                 calc.pixel((1, 1)))
    report.expect("the readout shows 0.", calc.readout, "0.")
    report.expect("the focus starts on 7", lambda: calc.query("focus"), ["7"])


def x_focus(calc):
    done = subprocess.run(["xdotool", "getwindowfocus"], env=calc.s.env, capture_output=True, text=True,
                          stdin=subprocess.DEVNULL)
    return int(done.stdout) if done.returncode == 0 and done.stdout.strip() else None


def check_keyboard_at_start(calc, report):
    # No click first: the window has the keyboard from the start, as openbox
    # gives it to a dialog when it maps.
    report.expect("the X input focus is on the window at start", lambda: x_focus(calc), calc.win.id)
    calc.key("Tab")
    report.expect("Tab at start moves the focus to 8", lambda: calc.query("focus"), ["8"])
    calc.key("space")
    report.expect("Space at start presses 8", calc.readout, "8.")
    calc.key("Tab")
    calc.key("Tab")
    calc.key("space")
    report.expect("Tab, Tab and Space press C", calc.readout, "0.")


def check_keys(calc, report):
    calc.press(["1", "+", "2", "="])
    report.expect("1 + 2 = shows 3", calc.readout, "3")
    calc.press(["C", "1", "-", "2", "/", "3", "="])
    report.expect("1 - 2 / 3 = keeps its sign", calc.readout, "-0.333333333333333")
    calc.screenshot("minus-third.png")
    # the minus sign is drawn inside the border: yellow pixels at the left
    # end of the text, which is the readout's left third
    x0, y0, w, h = READOUT
    yellow = [(x, y) for x in range(x0 + 2, x0 + w // 3) for y in range(y0 + 4, y0 + h - 4)
              if (lambda p: p[0] > 200 and p[1] > 200 and p[2] < 100)(calc.pixel((x, y)))]
    report.check("the long result is drawn whole, its sign inside the readout", len(yellow) > 0,
                 "yellow pixels in the readout's left third", len(yellow))

    # 27 typed digits are too long even at the smallest size: the readout
    # shows their right end after an ellipsis, its text stays whole
    calc.press(["C"] + ["1"] * 27)
    report.expect("a typed number too long for the readout keeps its whole text", calc.readout, "1" * 27 + ".")
    calc.screenshot("typed-27-digits.png")

    # a click on C gives C the focus, as a click on any key does
    calc.press(["C"])
    calc.key("shift+Tab")
    calc.key("shift+Tab")
    after_back = calc.query("focus")
    calc.key("Tab")
    after_tab = calc.query("focus")
    report.check("Shift+Tab and Tab walk the keys in order", (after_back, after_tab) == (["8"], ["9"]),
                 (["8"], ["9"]), (after_back, after_tab))
    calc.key("space")
    calc.key("shift+Tab")
    calc.key("Return")
    report.expect("Space and Enter press the focused key", calc.readout, "98.")

    calc.press(["C", "1", "/", "0", "="])
    boxes = wait_for("the division-by-zero box", 5, calc.boxes)
    calc.screenshot("divide-by-zero.png")
    report.check("division by zero: an owned, modal, topmost box",
                 boxes == [["Calculator", "Can't divide by zero", "1", "0", "1"]],
                 [["Calculator", "Can't divide by zero", "1", "0", "1"]], boxes)
    calc.key("Return")
    report.check("the box closes with Enter", calc.boxes() == [], [], calc.boxes())


def check_mouse(calc, report):
    start = calc.origin()
    calc.press(["C"])
    calc.click(centre(READOUT))
    calc.click(centre(READOUT), 3)
    report.check("a press on the readout does nothing",
                 (calc.origin(), calc.popups(), calc.readout()) == (start, [], "0."),
                 (start, [], "0."), (calc.origin(), calc.popups(), calc.readout()))
    calc.click(centre(KEYS["5"]), 3)
    report.check("a right press on a key does nothing", (calc.popups(), calc.readout()) == ([], "0."),
                 ([], "0."), (calc.popups(), calc.readout()))

    # Left held on a key, a right press meanwhile, then the left let go:
    # the key is clicked and drawn up again.
    calc.xdotool("mousemove", *calc.at(centre(KEYS["5"])))
    calc.xdotool("mousedown", 1)
    time.sleep(0.2)
    held = calc.query("pressed")
    calc.xdotool("click", 3)
    time.sleep(0.2)
    calc.xdotool("mouseup", 1)
    time.sleep(0.3)
    seen = (held, calc.query("pressed"), calc.popups(), calc.readout())
    report.check("no key stays drawn pressed once its button is up", seen == (["5"], [], [], "5."),
                 (["5"], [], [], "5."), seen)
    calc.press(["C"])

    calc.drag(centre(KEYS["5"]), DRAG)
    report.expect("a press on a key never drags", calc.origin, start)
    calc.press(["C"])

    calc.drag(PICTURE_SPOT, DRAG)
    moved = (start[0] + DRAG[0], start[1] + DRAG[1])
    report.expect("a left drag on the picture moves the window", calc.origin, moved)
    calc.screenshot("dragged.png")

    # A tap: xdotool's click lets go at once, before the window has handled
    # the press. The window must not follow the pointer afterwards.
    calc.click(PICTURE_SPOT)
    x, y = calc.at(PICTURE_SPOT)
    calc.xdotool("mousemove", x + 40, y + 30)
    time.sleep(0.3)
    calc.xdotool("mousemove", x + 60, y + 50)
    time.sleep(0.3)
    report.check("a tap on the picture leaves the window where it is", calc.origin() == moved, moved,
                 calc.origin())
    calc.press(["7"])
    report.expect("the keys work after a tap on the picture", calc.readout, "7.")
    calc.press(["C"])


def open_menu(calc):
    calc.click(PICTURE_SPOT, 3)
    return wait_for("the popup menu", 5, calc.popups)


def check_menu(calc, report):
    menu = open_menu(calc)
    calc.screenshot("menu.png")
    report.check("a right press on the picture opens the menu", len(menu) == 1, 1, len(menu))
    calc.key("t")
    report.expect("On Top from the menu ends topmost", lambda: "_NET_WM_STATE_ABOVE" in calc.states(), False)
    open_menu(calc)
    calc.key("t")
    report.expect("On Top again makes it topmost", lambda: "_NET_WM_STATE_ABOVE" in calc.states(), True)

    open_menu(calc)
    calc.key("f")
    boxes = wait_for("the Info box", 5, calc.boxes)
    time.sleep(0.3)
    calc.screenshot("info.png")
    title, text = (boxes[0][0], boxes[0][1]) if boxes else (None, None)
    report.check("Info opens the information box, owned, modal and topmost",
                 len(boxes) == 1 and title == "Orvane Calculator" and boxes[0][2:] == ["1", "0", "1"]
                 and text.startswith("Thanks for downloading the ''Orvane'' calculator v1.0. "),
                 "Orvane Calculator|Thanks for downloading...|1|0|1", boxes)
    box_clients = [w for w in calc.clients() if w.id != calc.win.id]
    transient = [calc.prop(w, "WM_TRANSIENT_FOR") for w in box_clients]
    report.check("the box is the window's transient for the window manager", transient == [[calc.win.id]],
                 [[calc.win.id]], transient)
    # The box asks for a title and a close button only: Motif functions
    # move and close, no resize, minimise or maximise. (openbox draws its
    # iconify and maximise buttons all the same: it lets no Motif hint
    # remove a button.)
    functions = [(calc.prop(w, "_MOTIF_WM_HINTS") or [0, 0])[1] for w in box_clients]
    report.check("the box asks for move and close only", functions == [MWM_MOVE | MWM_CLOSE],
                 [MWM_MOVE | MWM_CLOSE], functions)
    calc.key("Return")
    report.check("the Info box closes", calc.boxes() == [], [], calc.boxes())
    # The window is a dialog for openbox (it has an owner), so openbox hands
    # it the keyboard back once its box has gone: no click needed.
    before = calc.query("focus")
    calc.key("Tab")
    seen = (before, calc.query("focus"))
    report.check("the keyboard is back once the box has closed", seen == (["C"], ["CE"]), (["C"], ["CE"]), seen)


def run(args):
    report = Report()
    session = WineXSession(args.wine_env, args.prefix, args.artefacts)
    try:
        session.start()
        x = xdisplay.Display(session.env["DISPLAY"])
        root = x.screen().root
        root.change_attributes(background_pixel=int.from_bytes(bytes(ROOT_GREY), "big"))
        root.clear_area()
        x.sync()

        calc = Calculator(session, args.program, args.query, 1)
        try:
            check_start(calc, report)
            check_keyboard_at_start(calc, report)
            check_keys(calc, report)
            check_mouse(calc, report)
            check_menu(calc, report)
            calc.key("Escape")
            status = calc.wait_exit()
            report.check("Esc ends the program with exit status 0", status == 0, 0, status)
        finally:
            calc.end()

        # Wine takes the user's locale from the environment of each program.
        german = dict(session.env, LANG="de_DE.UTF-8", LC_ALL="de_DE.UTF-8")
        calc = Calculator(session, args.program, args.query, 2, german)
        try:
            calc.press(["1"])
            calc.click(centre(DECIMAL))
            calc.press(["5", "+", "1", "="])
            report.expect("the user's decimal separator: 1,5 + 1 = 2,5 in German", calc.readout, "2,5")
            open_menu(calc)
            calc.key("x")
            status = calc.wait_exit()
            report.check("Exit from the menu ends the program with exit status 0", status == 0, 0, status)
        finally:
            calc.end()
    finally:
        session.stop()
    print(f"{report.passed} passed, {report.failed} failed")
    return 1 if report.failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--wine-env", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--artefacts", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--query", required=True)
    return run(parser.parse_args())


if __name__ == "__main__":
    sys.exit(main())
