#!/usr/bin/python3
"""Drives the real orvane-calculator.exe under Wine in a private X server.

The window is judged from outside, as a person and the window manager see
it: what X reports (the shape Wine makes of the window region, the window
manager's states, the window's place), the screen, and the window's own
texts read by a small Windows program (window_query.exe), since Wine has
no accessibility bridge. Screenshots and logs land in the artefacts folder.

With --dpi the prefix runs at that display density (Wine's LogPixels: 120,
144 and 192 are Windows' 125, 150 and 200 %): every length of the layout is
then expected at its 96-dpi value scaled, as MulDiv(v, dpi, 96) rounds, the
outline as GDI's rows of the scaled call (tests/fixtures/gdi-region), the
picture as the smooth resize of its 2x drawing, the captions inside their
keys and the readout's text whole or cut behind an ellipsis.
"""

import argparse
import os
import re
import subprocess
import sys
import time

from Xlib import X, error as xerror
from Xlib.ext import shape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from wine_x_session import WineXSession  # noqa: E402
from gdi_region import region_rows as fixture_rows  # noqa: E402
from design import KEYS, centre  # noqa: E402
from report import Report  # noqa: E402
from x_screen import DRAG, ROOT_GREY  # noqa: E402
from x_session import ProgramProcess, wait_for  # noqa: E402

# Lengths at 96 dpi, in pixels of the window's client area.
PICTURE_X = -1
PICTURE_SIZE = (171, 240)
CLIENT_SIZE = (179, 267)
START = (188, 166)
# The arguments of the outline's CreateRoundRectRgn after its (0, 0).
OUTLINE = (171, 240, 46, 44)
PICTURE_SPOT = (8, 60)
# A strip of sky, shore and water between the readout and the keys.
PICTURE_STRIP = (20, 48, 140, 20)
READOUT = (PICTURE_X + 16, 23, 141, 21)
# What the readout's text keeps clear inside its border, on either side.
READOUT_MARGIN = 1
MWM_MOVE, MWM_CLOSE = 0x04, 0x20


def mul_div(value, dpi):
    """Windows' MulDiv(value, dpi, 96): rounded to the nearest, halves away from zero."""
    scaled = (abs(value) * dpi + 48) // 96
    return scaled if value >= 0 else -scaled


# How long a box may take to be seen. Each look asks window_query.exe, a Wine
# process of its own, which takes a second or more to start on a loaded
# machine: five seconds gave some runs only two looks.
BOX_SECONDS = 20


class Calculator(ProgramProcess):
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
        self.win = wait_for("the program's window in openbox's client list", 20, self.find_window)
        wait_for("the window mapped", 5, lambda: self.win.get_attributes().map_state == X.IsViewable)
        time.sleep(0.5)

    def find_window(self):
        if self.proc.poll() is not None:
            raise RuntimeError(f"the program ended at start with status {self.proc.returncode}")
        return self.s.find_client("orvane-calculator.exe", title="Orvane Calculator")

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
        return self.s.pixels(*self.origin(), *map(self.scaled, CLIENT_SIZE))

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
    icon = calc.s.prop(calc.win, "_NET_WM_ICON") or []
    sizes = []
    while len(icon) >= 2 and len(icon) >= 2 + icon[0] * icon[1]:
        sizes.append((icon[0], icon[1]))
        icon = icon[2 + icon[0] * icon[1]:]
    report.check("the window carries the program's icon", len(sizes) > 0, "an icon", sizes)
    # Wine 8 treats every program as per-monitor aware, whatever its
    # manifest says: Windows goes by the manifest alone.
    with open(calc.program, "rb") as f:
        manifest = re.search(rb"<assembly .*</assembly>", f.read(), re.S)
    settings = {}
    for name in ("dpiAwareness", "dpiAware"):
        found = re.search(rf"<{name} [^>]*>([^<]*)</{name}>".encode(), manifest.group(0)) if manifest else None
        settings[name] = found.group(1) if found else None
    wanted = {"dpiAwareness": b"PerMonitorV2, PerMonitor", "dpiAware": b"true/pm"}
    report.check("the program file's manifest asks for per-monitor awareness, V2 first", settings == wanted, wanted,
                 settings)
    awareness = calc.query("dpi")
    report.check(f"the window is per-monitor aware at {calc.dpi} dpi", awareness == [f"{calc.dpi} 2"],
                 [f"{calc.dpi} 2"], awareness)
    geometry = calc.win.get_geometry()
    size = tuple(map(calc.scaled, CLIENT_SIZE))
    report.check(f"client area {size[0]} x {size[1]}", (geometry.width, geometry.height) == size, size,
                 (geometry.width, geometry.height))
    start = tuple(map(calc.scaled, START))
    report.expect(f"at the start position {start}", calc.origin, start)

    xshape = shape_rows(calc)
    gdi = region_rows(calc)
    ys = [y for y, _, _ in xshape]
    xs = [x for _, a, b in xshape for x in (a, b)]
    box = (min(xs), min(ys), max(xs), max(ys) + 1) if xshape else None
    report.check("X's bounding shape is the window region, row for row", xshape == gdi and len(gdi) > 200,
                 f"{len(gdi)} rows from GetWindowRgn", f"{len(xshape)} rows, {len(xshape ^ gdi)} differ")
    outline = tuple(map(calc.scaled, OUTLINE))
    fixture = os.path.join(calc.s.fixtures, "round-rect-{}x{}-{}x{}.txt".format(*outline))
    expected = {(y, left, right) for y, (left, right) in enumerate(fixture_rows(fixture))}
    report.check(f"the shape is GDI's CreateRoundRectRgn(0, 0, {', '.join(map(str, outline))}), row for row",
                 xshape == expected, f"{len(expected)} rows of {os.path.basename(fixture)}",
                 f"{len(xshape)} rows, {len(xshape ^ expected)} differ")
    # GDI leaves the right column and the bottom row of its rectangle out.
    region_box = (0, 0, outline[0] - 1, outline[1] - 1)
    report.check("the shape's box is GDI's rounded rectangle", box == region_box, region_box, box)
    calc.s.screenshot("start.png")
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


def drawing(path, size, resize_filter=None):
    """A drawing of assets/ at `size` as a function of (x, y), resized by
    ImageMagick's filter."""
    argv = ["convert", path]
    if resize_filter:
        argv += ["-filter", resize_filter, "-resize", "{}x{}!".format(*size)]
    raw = subprocess.run([*argv, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    width = size[0]
    return lambda x, y: tuple(raw[(y * width + x) * 3:(y * width + x) * 3 + 3])


def bilinear(path, size, source_size):
    """A drawing resized by sampling it between its pixels, each target
    pixel's corner on the source (what Wine's HALFTONE stretch does; Windows'
    averages the pixels under each target pixel instead, as ImageMagick's box
    filter)."""
    pixel = drawing(path, source_size)
    kx, ky = source_size[0] / size[0], source_size[1] / size[1]

    def sample(x, y):
        fx, fy = x * kx, y * ky
        x0, y0 = int(fx), int(fy)
        ax, ay = fx - x0, fy - y0
        x1, y1 = min(x0 + 1, source_size[0] - 1), min(y0 + 1, source_size[1] - 1)
        corners = ((pixel(x0, y0), (1 - ax) * (1 - ay)), (pixel(x1, y0), ax * (1 - ay)),
                   (pixel(x0, y1), (1 - ax) * ay), (pixel(x1, y1), ax * ay))
        return tuple(sum(p[c] * w for p, w in corners) for c in range(3))
    return sample


def rms_difference(seen, reference, rect, offset):
    x0, y0, w, h = rect
    total = count = 0
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            total += sum((a - b) ** 2 for a, b in zip(seen(x, y), reference(x - offset, y)))
            count += 3
    return (total / count) ** 0.5


def check_picture(calc, report, assets):
    """The picture, from the 2x drawing but at 96 dpi, as the screen shows it:
    the drawing itself at 96 and 192 dpi, else the 2x drawing resized smoothly;
    never the 1x drawing enlarged or the 2x one sampled pixel by pixel."""
    size = tuple(map(calc.scaled, PICTURE_SIZE))
    one, two = os.path.join(assets, "background.jpg"), os.path.join(assets, "background@2x.jpg")
    if calc.dpi == 96:
        expected = [drawing(one, size)]
        others = {"the 2x drawing sampled pixel by pixel": drawing(two, size, "point")}
    elif calc.dpi == 192:
        expected = [drawing(two, size)]
        others = {"the 1x drawing doubled": drawing(one, size, "point")}
    else:
        expected = [drawing(two, size, "box"), bilinear(two, size, tuple(2 * v for v in PICTURE_SIZE))]
        others = {"the 1x drawing enlarged pixel by pixel": drawing(one, size, "point"),
                  "the 1x drawing enlarged smoothly": drawing(one, size, "triangle"),
                  "the 2x drawing sampled pixel by pixel": drawing(two, size, "point")}
    seen = calc.grab()
    strip = calc.scaled_rect(PICTURE_STRIP)
    offset = calc.scaled(PICTURE_X)  # the picture's column 0 lies left of the window
    # Root mean square differences of the colour values (0 to 255); two JPEG
    # decoders differ by about one.
    own = min(rms_difference(seen, reference, strip, offset) for reference in expected)
    report.check(f"the picture at {calc.dpi} dpi is its drawing, at ({offset}, 0) (difference {own:.2f})",
                 own < 2.5, "< 2.5", f"{own:.2f}")
    for name, other in others.items():
        theirs = rms_difference(seen, other, strip, offset)
        report.check(f"... and not {name} (difference {theirs:.2f})", own * 3 < theirs, f"more than {own * 3:.2f}",
                     f"{theirs:.2f}")
    if calc.dpi == 192:
        x0, y0, w, h = strip
        blocks = [(x, y) for y in range(y0, y0 + h - 1, 2) for x in range(x0 + (x0 + offset) % 2, x0 + w - 1, 2)]
        flat = sum(1 for x, y in blocks
                   if seen(x, y) == seen(x + 1, y) == seen(x, y + 1) == seen(x + 1, y + 1))
        report.check(f"... and not pixel-doubled ({flat} of {len(blocks)} 2 x 2 blocks flat)",
                     flat < len(blocks) * 0.5, f"< {len(blocks) // 2}", flat)


def dark(rgb):
    return max(rgb) < 100


def caption_box(grab, rect):
    """The bounding box (x0, y0, x1, y1, inclusive) of the dark pixels within a
    key's face: the key's rectangle less its frame of two pixels."""
    x0, y0, w, h = rect
    points = [(x, y) for y in range(y0 + 2, y0 + h - 2) for x in range(x0 + 2, x0 + w - 2)
              if dark(grab(x, y))]
    if not points:
        return None
    xs, ys = [x for x, _ in points], [y for _, y in points]
    return min(xs), min(ys), max(xs), max(ys)


def check_captions(calc, report):
    """Every caption lies inside its key's face, clear of the frame, and a
    digit stands a quarter to three quarters as tall as its key. The focused
    key's dotted focus frame would count as its caption: it is looked at once
    a click on C has taken the focus."""
    def misfits(names):
        grab = calc.grab()
        wrong = []
        for name in names:
            rect = calc.scaled_rect(KEYS[name])
            x0, y0, w, h = rect
            box = caption_box(grab, rect)
            inside = box is not None and box[0] > x0 + 2 and box[1] > y0 + 2 and \
                box[2] < x0 + w - 3 and box[3] < y0 + h - 3
            tall = not name.isdigit() or (box is not None and 0.25 * h <= box[3] - box[1] + 1 <= 0.75 * h)
            if not (inside and tall):
                wrong.append((name, rect, box))
        return wrong

    focused = calc.query("focus") or ["7"]
    wrong = misfits([name for name in KEYS if [name] != focused])
    calc.press(["C"])
    wrong += misfits(focused)
    calc.s.screenshot("captions.png")
    report.check("every caption inside its key, at the scaled size", not wrong, "none outside", wrong)


class ReadoutGlyphs:
    """The readout's yellow text as the screen shows it: its glyphs as runs of
    columns with yellow in them, each with the rows it covers."""

    def __init__(self, grab, rect):
        x0, y0, w, h = rect
        # inside the one-pixel border
        self.left, self.right = x0 + 1, x0 + w - 2
        columns = []
        for x in range(x0, x0 + w):
            rows = [y for y in range(y0, y0 + h) if (lambda p: p[0] > 200 and p[1] > 200 and p[2] < 100)(
                grab(x, y))]
            columns.append((x, rows))
        self.runs = []
        current = None
        for x, rows in columns:
            if rows and current is not None:
                current["x1"] = x
                current["top"], current["bottom"] = min(current["top"], rows[0]), max(current["bottom"], rows[-1])
            elif rows:
                current = {"x0": x, "x1": x, "top": rows[0], "bottom": rows[-1]}
                self.runs.append(current)
            else:
                current = None
        # the text's ends clear of the border: nothing drawn past it and cut
        self.inside = bool(self.runs) and self.runs[0]["x0"] > self.left and self.runs[-1]["x1"] <= self.right

    def starts_with_ellipsis(self):
        """Three low dots on the digits' baseline before the first tall glyph."""
        if len(self.runs) < 4:
            return False
        height = max(r["bottom"] - r["top"] + 1 for r in self.runs)
        baseline = max(r["bottom"] for r in self.runs)
        dots = self.runs[:3]
        return all(r["bottom"] - r["top"] + 1 <= height / 3 and baseline - r["bottom"] <= 1 for r in dots) and \
            self.runs[3]["bottom"] - self.runs[3]["top"] + 1 > height / 2


def readout_glyphs(calc):
    return ReadoutGlyphs(calc.grab(), calc.scaled_rect(READOUT))


def yellowish(rgb):
    """Any tint of the readout's yellow over the dark sky, down to the faint
    edges of smoothed glyphs."""
    r, g, b = rgb
    return r > 80 and g > 80 and b < min(r, g) - 40


def readout_margins(calc):
    """The columns clear of the readout's text between its border lines and
    the first and the last column with any yellow in it."""
    grab = calc.grab()
    x0, y0, w, h = calc.scaled_rect(READOUT)
    inked = [x for x in range(x0 + 1, x0 + w - 1) if any(yellowish(grab(x, y)) for y in range(y0 + 1, y0 + h - 1))]
    return (inked[0] - (x0 + 1), (x0 + w - 2) - inked[-1]) if inked else None


def check_readout_margins(calc, report, what, keys, shown):
    """A text the readout draws smaller keeps the margin on both sides, at
    every density the same number of 96-dpi pixels: finer font sizes on a
    dense screen must not fill the readout from border to border."""
    calc.press(["C"] + keys)
    report.expect(f"{what} shows {shown}", calc.readout, shown)
    margin = calc.scaled(READOUT_MARGIN)
    margins = readout_margins(calc)
    calc.s.screenshot(f"margins-{shown.rstrip('.')}.png")
    report.check(f"... drawn at least {margin} px clear of the border on both sides (left, right: {margins})",
                 margins is not None and min(margins) >= margin, f">= {margin}", margins)


def check_box_comes_back(calc, report, what):
    """A box minimised from its title bar (openbox offers the button on any
    box) comes straight back, and its owner with it: nothing else could
    bring back a window without a taskbar entry, held by its box."""
    boxes = calc.boxes()
    box = wait_for(f"the {what} box managed and shown", 5, lambda: next(
        (w for w in calc.s.clients() if w.id != calc.win.id and w.get_attributes().map_state == X.IsViewable), None))
    # The box's own unmapping shows that the window manager has minimised
    # it, however soon it comes back.
    box.change_attributes(event_mask=X.StructureNotifyMask)
    calc.s.x.sync()
    unmapped = lambda: any(event.type == X.UnmapNotify and event.window.id == box.id
                           for event in [calc.s.x.next_event() for _ in range(calc.s.x.pending_events())])
    unmapped()
    calc.s.xdotool("windowminimize", box.id)
    try:
        wait_for(f"the {what} box minimised", BOX_SECONDS, unmapped)
    except TimeoutError:
        report.check(f"the window manager minimises the {what} box", False, "the box unmapped", "never unmapped")
        return
    shown = lambda: [w.get_attributes().map_state == X.IsViewable and "_NET_WM_STATE_HIDDEN" not in calc.s.states(w)
                     for w in (box, calc.win)]
    # openbox minimises the owner along with it
    report.expect(f"the {what} box minimised comes back, and the window with it", shown, [True, True],
                  timeout=BOX_SECONDS)
    report.expect("... still open, with the keyboard", lambda: (calc.boxes(), x_focus(calc)), (boxes, box.id),
                  timeout=BOX_SECONDS)
    calc.s.screenshot(f"{what.lower()}-box-back.png")


def check_keys(calc, report):
    calc.press(["1", "+", "2", "="])
    report.expect("1 + 2 = shows 3", calc.readout, "3")
    calc.press(["C", "1", "-", "2", "/", "3", "="])
    report.expect("1 - 2 / 3 = keeps its sign", calc.readout, "-0.333333333333333")
    calc.s.screenshot("minus-third.png")
    glyphs = readout_glyphs(calc)
    report.check("the long result is drawn whole, its sign inside the readout's border",
                 glyphs.inside and len(glyphs.runs) >= 17 and not glyphs.starts_with_ellipsis(),
                 "17 glyphs or more, the first a minus, none touching the border",
                 f"{len(glyphs.runs)} glyphs, inside: {glyphs.inside}, ellipsis: {glyphs.starts_with_ellipsis()}")

    check_readout_margins(calc, report, "1 / 3 =", ["1", "/", "3", "="], "0.333333333333333")
    check_readout_margins(calc, report, "seventeen 1s", ["1"] * 17, "1" * 17 + ".")

    # 27 typed digits are too long even at the smallest size: the readout
    # shows their right end after an ellipsis, its text stays whole
    calc.press(["C"] + ["1"] * 27)
    report.expect("a typed number too long for the readout keeps its whole text", calc.readout, "1" * 27 + ".")
    calc.s.screenshot("typed-27-digits.png")
    glyphs = readout_glyphs(calc)
    report.check("... and it is drawn cut behind an ellipsis, inside the readout's border",
                 glyphs.inside and glyphs.starts_with_ellipsis(), "an ellipsis first, no glyph touching the border",
                 f"{len(glyphs.runs)} glyphs, inside: {glyphs.inside}, ellipsis: {glyphs.starts_with_ellipsis()}")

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
    boxes = wait_for("the division-by-zero box", BOX_SECONDS, calc.boxes)
    calc.s.screenshot("divide-by-zero.png")
    report.check("division by zero: an owned, modal, topmost box",
                 boxes == [["Calculator", "Can't divide by zero", "1", "0", "1"]],
                 [["Calculator", "Can't divide by zero", "1", "0", "1"]], boxes)
    check_box_comes_back(calc, report, "division-by-zero")
    calc.key("Return")
    report.check("the box closes with Enter", calc.boxes() == [], [], calc.boxes())


def focus_framed(calc):
    """The keys the screen shows with a focus frame. Its dots, dark on a
    light face and of the inverse colour on CE's red one, run along all four
    sides of the face, which no caption comes near."""
    grab = calc.grab()
    framed = []
    for name, rect in KEYS.items():
        x0, y0, w, h = calc.scaled_rect(rect)
        face = [(x, y) for y in range(y0 + 2, y0 + h - 2) for x in range(x0 + 2, x0 + w - 2)]
        colours = [grab(x, y) for x, y in face]
        plain = max(set(colours), key=colours.count)
        marked = [(x, y) for (x, y), colour in zip(face, colours)
                  if sum(abs(a - b) for a, b in zip(colour, plain)) > 150]
        if not marked:
            continue
        xs, ys = [x for x, _ in marked], [y for _, y in marked]
        if max(xs) - min(xs) + 1 >= 0.75 * (w - 4) and max(ys) - min(ys) + 1 >= 0.75 * (h - 4):
            framed.append(name)
    return framed


# Right and Down step forwards through the keys in Tab's order, Left and Up
# backwards, round from % to 7 and back.
ARROW_STEPS = {"Right": 1, "Down": 1, "Left": -1, "Up": -1}


def check_arrows(calc, report):
    """Every arrow from every key. Each walk of nineteen steps from 7 comes
    back to 7, and Space then presses 7: a focus that strayed onto Command1
    would end the program instead."""
    order = list(KEYS)
    seen = lambda: (calc.query("focus"), focus_framed(calc))
    calc.press(["C", "7"])
    typed = "7"
    for arrow, step in ARROW_STEPS.items():
        wrong = []
        at = "7"
        for _ in order:
            expected = order[(order.index(at) + step) % len(order)]
            calc.s.xdotool("key", arrow)
            try:
                # only a step gone wrong waits this out
                wait_for(f"{arrow} from {at}", 10, lambda: seen() == ([expected], [expected]))
                at = expected
            except TimeoutError:
                focus, framed = seen()
                wrong.append((at, focus, framed))
                # on from wherever it went, or from the key it should have reached
                at = focus[0] if focus and focus[0] in KEYS else expected
        towards = "after" if step > 0 else "before"
        report.check(f"{arrow} from every key moves the focus, with its frame, to the key {towards} it in Tab's order",
                     not wrong, "no step elsewhere", "(from, focus, keys framed): " + repr(wrong))
        calc.key("space")
        typed += "7"
        if not report.expect(f"Space after nineteen {arrow} presses the key 7 they lead back to", calc.readout,
                             typed + "."):
            report.check("... and the program runs on", calc.proc.poll() is None, "running",
                         f"ended with exit status {calc.proc.poll()}")
            return
    calc.s.screenshot("arrows.png")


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
    calc.s.pointer_to(*calc.at(centre(KEYS["5"])))
    calc.s.xdotool("mousedown", 1)
    time.sleep(0.2)
    held = calc.query("pressed")
    calc.s.xdotool("click", 3)
    time.sleep(0.2)
    calc.s.xdotool("mouseup", 1)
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
    calc.s.screenshot("dragged.png")

    # A tap: xdotool's click lets go at once, before the window has handled
    # the press. The window must not follow the pointer afterwards.
    calc.click(PICTURE_SPOT)
    x, y = calc.at(PICTURE_SPOT)
    calc.s.pointer_to(x + 40, y + 30)
    time.sleep(0.3)
    calc.s.pointer_to(x + 60, y + 50)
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
    calc.s.screenshot("menu.png")
    report.check("a right press on the picture opens the menu", len(menu) == 1, 1, len(menu))
    calc.key("t")
    report.expect("On Top from the menu ends topmost", lambda: "_NET_WM_STATE_ABOVE" in calc.states(), False)
    open_menu(calc)
    calc.key("t")
    report.expect("On Top again makes it topmost", lambda: "_NET_WM_STATE_ABOVE" in calc.states(), True)

    open_menu(calc)
    calc.key("f")
    boxes = wait_for("the Info box", BOX_SECONDS, calc.boxes)
    time.sleep(0.3)
    calc.s.screenshot("info.png")
    title, text = (boxes[0][0], boxes[0][1]) if boxes else (None, None)
    report.check("Info opens the information box, owned, modal and topmost",
                 len(boxes) == 1 and title == "Orvane Calculator" and boxes[0][2:] == ["1", "0", "1"]
                 and text.startswith("Thanks for downloading the ''Orvane'' calculator v1.0. "),
                 "Orvane Calculator|Thanks for downloading...|1|0|1", boxes)
    box_clients = [w for w in calc.s.clients() if w.id != calc.win.id]
    transient = [calc.s.prop(w, "WM_TRANSIENT_FOR") for w in box_clients]
    report.check("the box is the window's transient for the window manager", transient == [[calc.win.id]],
                 [[calc.win.id]], transient)
    # The box asks for a title and a close button only: Motif functions
    # move and close, no resize, minimise or maximise. (openbox draws its
    # iconify and maximise buttons all the same: it lets no Motif hint
    # remove a button.)
    functions = [(calc.s.prop(w, "_MOTIF_WM_HINTS") or [0, 0])[1] for w in box_clients]
    report.check("the box asks for move and close only", functions == [MWM_MOVE | MWM_CLOSE],
                 [MWM_MOVE | MWM_CLOSE], functions)
    check_box_comes_back(calc, report, "Info")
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
    # Room for the window at 200 % at its start position.
    session = WineXSession(args.wine_env, args.prefix, args.artefacts, "1280x1024x24")
    session.fixtures = args.fixtures
    try:
        session.start()
        session.set_log_pixels(args.dpi)
        session.grey_root()

        calc = Calculator(session, args.program, args.query, 1, dpi=args.dpi)
        try:
            check_start(calc, report)
            check_keyboard_at_start(calc, report)
            check_picture(calc, report, args.assets)
            check_captions(calc, report)
            check_keys(calc, report)
            check_mouse(calc, report)
            check_menu(calc, report)
            check_arrows(calc, report)
            calc.key("Escape")
            status = calc.wait_exit()
            report.check("Esc ends the program with exit status 0", status == 0, 0, status)
        finally:
            calc.end()

        # Wine takes the user's locale from the environment of each program,
        # and writes it into the prefix's registry, which the others read: a
        # service of the prefix that started under the first run's locale
        # while the program started would put that locale back before the
        # program first read it (now and then, on a loaded machine). The
        # whole prefix runs under the German locale from here on.
        german = dict(session.env, LANG="de_DE.UTF-8", LC_ALL="de_DE.UTF-8")
        session.restart_server(german)
        calc = Calculator(session, args.program, args.query, 2, german, dpi=args.dpi)
        try:
            calc.press(["1", ".", "5", "+", "1", "="])
            report.expect("the user's decimal separator: 1,5 + 1 = 2,5 in German", calc.readout, "2,5")
            check_readout_margins(calc, report, "2 / 3 = in German", ["2", "/", "3", "="], "0,666666666666667")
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
    parser.add_argument("--fixtures", required=True, help="the folder of GDI's region rows")
    parser.add_argument("--assets", required=True, help="the folder of the skin's drawings")
    parser.add_argument("--dpi", type=int, default=96)
    return run(parser.parse_args())


if __name__ == "__main__":
    sys.exit(main())
