#!/usr/bin/python3
"""Drives the real orvane-calculator.exe under Wine in a private X server.

The window is judged from outside, as a person and the window manager see
it (tests/harness/win32_program.py). Screenshots and logs land in a folder
of their own for each run under the artefacts folder.

With --dpi the prefix runs at that display density (Wine's LogPixels: 120,
144 and 192 are Windows' 125, 150 and 200 %): every length of the layout is
then expected at its 96-dpi value scaled, as MulDiv(v, dpi, 96) rounds, the
outline as GDI's rows of the scaled call (tests/fixtures/gdi-region), the
picture as the smooth resize of its 2x drawing, the captions inside their
keys and the readout's text whole or cut behind an ellipsis.
"""

import os
import re
import sys
import time

from Xlib import X

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
import suite  # noqa: E402
from design import (CLIENT, CORNER, KEYS, OUTLINE, PICTURE_SPOTS, PICTURE_STRIP, PICTURE_X, READOUT,  # noqa: E402
                    START, TAB_ORDER, WINDOW_TITLE, centre)
from gdi_region import region_rows as fixture_rows, round_rect  # noqa: E402
from win32_program import Win32Program  # noqa: E402
from window_pixels import (bilinear, caption_box, drawing, focus_framed, readout_glyphs,  # noqa: E402
                           readout_margins, rms_difference)
from wine_session import WineXSession  # noqa: E402
from wine_shape import byte_rounding_undone  # noqa: E402
from x_screen import DRAG, ROOT_GREY, flat_blocks  # noqa: E402
from x_session import settle, wait_for  # noqa: E402

# What the readout's text keeps clear inside its border, on either side.
READOUT_MARGIN = 1
MWM_MOVE, MWM_CLOSE = 0x04, 0x20
# How long a box may take to be seen. Each look asks window_query.exe, a Wine
# process of its own, which takes a second or more to start on a loaded
# machine: five seconds gave some runs only two looks.
BOX_SECONDS = 20
# Right and Down step forwards through the keys in Tab's order, Left and Up
# backwards, round from % to 7 and back.
ARROW_STEPS = {"Right": 1, "Down": 1, "Left": -1, "Up": -1}


class ProgramCase(suite.DisplayCase):
    """Groups of checks on one run of the program. The first group of a class
    starts it; each later group of that class goes on with it where the one
    before left it, as a person goes on using a window; the first group of
    another class ends it and starts its own: the run is the session's."""

    # the program's log is program-<number>.log
    number = 1

    def setUp(self):
        owner, calc = self.session.running or (None, None)
        if owner is type(self) and calc.proc.poll() is None:
            self.calc = calc
            return
        self.end_program()
        self.calc = self.start_program()
        self.session.running = (type(self), self.calc)

    def eventually(self, what, probe, expected, timeout=BOX_SECONDS):
        # every look at the window's texts starts window_query.exe, a second
        # or more on a loaded machine
        return super().eventually(what, probe, expected, timeout)

    def start_program(self, env=None):
        return Win32Program(self.session, self.args.program, self.args.query, self.number, env, dpi=self.args.dpi)

    def end_program(self):
        if self.session.running:
            self.session.running[1].end()
            self.session.running = None

    def screenshot(self, name):
        self.session.screenshot(name)

    def check_readout_margins(self, what, keys, shown):
        """A text the readout draws smaller keeps the margin on both sides, at
        every density the same number of 96-dpi pixels: finer font sizes on a
        dense screen must not fill the readout from border to border."""
        calc = self.calc
        calc.press(["C"] + keys)
        self.eventually(f"{what} shows {shown}", calc.readout, shown)
        margin = calc.scaled(READOUT_MARGIN)
        margins = readout_margins(calc)
        self.screenshot(f"margins-{shown.rstrip('.')}.png")
        self.check(f"... drawn at least {margin} px clear of the border on both sides (left, right: {margins})",
                   margins is not None and min(margins) >= margin, f">= {margin}", margins)


class Window(ProgramCase):
    """The window in the session's own locale, from its start to Esc."""

    def test_start(self):
        calc = self.calc
        states = calc.states()
        self.check("topmost at start (_NET_WM_STATE_ABOVE)", "_NET_WM_STATE_ABOVE" in states, "ABOVE", states)
        self.check("no taskbar entry (_NET_WM_STATE_SKIP_TASKBAR)", "_NET_WM_STATE_SKIP_TASKBAR" in states,
                   "SKIP_TASKBAR", states)
        icon = self.session.prop(calc.win, "_NET_WM_ICON") or []
        sizes = []
        while len(icon) >= 2 and len(icon) >= 2 + icon[0] * icon[1]:
            sizes.append((icon[0], icon[1]))
            icon = icon[2 + icon[0] * icon[1]:]
        self.check("the window carries the program's icon", len(sizes) > 0, "an icon", sizes)
        # Wine 8 treats every program as per-monitor aware, whatever its
        # manifest says: Windows goes by the manifest alone.
        with open(calc.program, "rb") as f:
            manifest = re.search(rb"<assembly .*</assembly>", f.read(), re.S)
        settings = {}
        for name in ("dpiAwareness", "dpiAware"):
            found = re.search(rf"<{name} [^>]*>([^<]*)</{name}>".encode(), manifest.group(0)) if manifest else None
            settings[name] = found.group(1) if found else None
        wanted = {"dpiAwareness": b"PerMonitorV2, PerMonitor", "dpiAware": b"true/pm"}
        self.check("the program file's manifest asks for per-monitor awareness, V2 first", settings == wanted,
                   wanted, settings)
        awareness = calc.query("dpi")
        self.check(f"the window is per-monitor aware at {calc.dpi} dpi", awareness == [f"{calc.dpi} 2"],
                   [f"{calc.dpi} 2"], awareness)
        geometry = calc.win.get_geometry()
        size = calc.scaled_rect(CLIENT)
        self.check(f"client area {size[0]} x {size[1]}", (geometry.width, geometry.height) == size, size,
                   (geometry.width, geometry.height))
        start = calc.scaled_rect(START)
        self.eventually(f"at the start position {start}", calc.origin, start)

        xshape = calc.shape_rows()
        gdi = calc.region_rows()
        # Wine 10 now and then lengthens rows of X's shape to a whole byte of its
        # shape mask, a fault of its own that stays once made (wine_shape.py):
        # the program's part is the region, so the shape is held against it with
        # that undone, and the rounding is told.
        xshape, rounded = byte_rounding_undone(xshape, gdi)
        if rounded:
            self.skip_check("X's bounding shape as Wine keeps it",
                            f"Wine lengthened {rounded} rows of the shape to the end of their byte of its shape mask")
        ys = [y for y, _, _ in xshape]
        xs = [x for _, a, b in xshape for x in (a, b)]
        box = (min(xs), min(ys), max(xs), max(ys) + 1) if xshape else None
        self.check("X's bounding shape is the window region, row for row", xshape == gdi and len(gdi) > 200,
                   f"{len(gdi)} rows from GetWindowRgn", f"{len(xshape)} rows, {len(xshape ^ gdi)} differ")
        outline = calc.scaled_rect(OUTLINE + CORNER)
        fixture = round_rect(*outline)
        expected = {(y, left, right) for y, (left, right) in enumerate(fixture_rows(fixture))}
        self.check(f"the shape is GDI's CreateRoundRectRgn(0, 0, {', '.join(map(str, outline))}), row for row",
                   xshape == expected, f"{len(expected)} rows of {os.path.basename(fixture)}",
                   f"{len(xshape)} rows, {len(xshape ^ expected)} differ")
        # GDI leaves the right column and the bottom row of its rectangle out.
        region_box = (0, 0, outline[0] - 1, outline[1] - 1)
        self.check("the shape's box is GDI's rounded rectangle", box == region_box, region_box, box)
        self.screenshot("start.png")
        self.check("a cut corner shows the screen behind", calc.pixel((1, 1)) == ROOT_GREY, ROOT_GREY,
                   calc.pixel((1, 1)))
        self.eventually("the readout shows 0.", calc.readout, "0.")
        self.eventually("the focus starts on 7", lambda: calc.query("focus"), [TAB_ORDER[0]])

    def test_keyboard_at_start(self):
        calc = self.calc
        # No click first: the window has the keyboard from the start, as
        # openbox gives it to a dialog when it maps.
        self.eventually("the X input focus is on the window at start", self.session.focused_client, calc.win.id)
        calc.key("Tab")
        self.eventually("Tab at start moves the focus to 8", lambda: calc.query("focus"), ["8"])
        calc.key("space")
        self.eventually("Space at start presses 8", calc.readout, "8.")
        calc.key("Tab")
        calc.key("Tab")
        calc.key("space")
        self.eventually("Tab, Tab and Space press C", calc.readout, "0.")

    def test_picture(self):
        """The picture, from the 2x drawing but at 96 dpi, as the screen shows
        it: the drawing itself at 96 and 192 dpi, else the 2x drawing resized
        smoothly; never the 1x drawing enlarged or the 2x one sampled pixel by
        pixel. The picture fills the outline's box."""
        calc = self.calc
        size = calc.scaled_rect(OUTLINE)
        assets = self.args.assets
        one, two = os.path.join(assets, "background.jpg"), os.path.join(assets, "background@2x.jpg")
        if calc.dpi == 96:
            expected = [drawing(one, size)]
            others = {"the 2x drawing sampled pixel by pixel": drawing(two, size, "point")}
        elif calc.dpi == 192:
            expected = [drawing(two, size)]
            others = {"the 1x drawing doubled": drawing(one, size, "point")}
        else:
            expected = [drawing(two, size, "box"), bilinear(two, size, tuple(2 * v for v in OUTLINE))]
            others = {"the 1x drawing enlarged pixel by pixel": drawing(one, size, "point"),
                      "the 1x drawing enlarged smoothly": drawing(one, size, "triangle"),
                      "the 2x drawing sampled pixel by pixel": drawing(two, size, "point")}
        seen = calc.grab()
        strip = calc.scaled_rect(PICTURE_STRIP)
        offset = calc.scaled(PICTURE_X)  # the picture's column 0 lies left of the window
        # Root mean square differences of the colour values (0 to 255); two
        # JPEG decoders differ by about one.
        own = min(rms_difference(seen, reference, strip, offset) for reference in expected)
        self.check(f"the picture at {calc.dpi} dpi is its drawing, at ({offset}, 0) (difference {own:.2f})",
                   own < 2.5, "< 2.5", f"{own:.2f}")
        for name, other in others.items():
            theirs = rms_difference(seen, other, strip, offset)
            self.check(f"... and not {name} (difference {theirs:.2f})", own * 3 < theirs,
                       f"more than {own * 3:.2f}", f"{theirs:.2f}")
        if calc.dpi == 192:
            x0, y0, w, h = strip
            # blocks of the drawing's own pixel pairs, which start at the picture's column 0
            shift = (x0 + offset) % 2
            flat, blocks = flat_blocks(lambda x, y: seen(x0 + shift + x, y0 + y), w - shift, h)
            self.check(f"... and not pixel-doubled ({flat} of {blocks} 2 x 2 blocks flat)",
                       flat < blocks * 0.5, f"< {blocks // 2}", flat)

    def test_captions(self):
        """Every caption lies inside its key's face, clear of the frame, and a
        digit stands a quarter to three quarters as tall as its key. The
        focused key's dotted focus frame would count as its caption: it is
        looked at once a click on C has taken the focus."""
        calc = self.calc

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

        focused = calc.query("focus") or [TAB_ORDER[0]]
        wrong = misfits([name for name in KEYS if [name] != focused])
        calc.press(["C"])
        wrong += misfits(focused)
        self.screenshot("captions.png")
        self.check("every caption inside its key, at the scaled size", not wrong, "none outside", wrong)

    def test_keys(self):
        calc = self.calc
        calc.press(["1", "+", "2", "="])
        self.eventually("1 + 2 = shows 3", calc.readout, "3")
        calc.press(["C", "1", "-", "2", "/", "3", "="])
        self.eventually("1 - 2 / 3 = keeps its sign", calc.readout, "-0.333333333333333")
        self.screenshot("minus-third.png")
        glyphs = readout_glyphs(calc)
        self.check("the long result is drawn whole, its sign inside the readout's border",
                   glyphs.inside and len(glyphs.runs) >= 17 and not glyphs.starts_with_ellipsis(),
                   "17 glyphs or more, the first a minus, none touching the border",
                   f"{len(glyphs.runs)} glyphs, inside: {glyphs.inside}, ellipsis: {glyphs.starts_with_ellipsis()}")

        self.check_readout_margins("1 / 3 =", ["1", "/", "3", "="], "0.333333333333333")
        self.check_readout_margins("seventeen 1s", ["1"] * 17, "1" * 17 + ".")

        # 27 typed digits are too long even at the smallest size: the readout
        # shows their right end after an ellipsis, its text stays whole
        calc.press(["C"] + ["1"] * 27)
        self.eventually("a typed number too long for the readout keeps its whole text", calc.readout,
                        "1" * 27 + ".")
        self.screenshot("typed-27-digits.png")
        glyphs = readout_glyphs(calc)
        self.check("... and it is drawn cut behind an ellipsis, inside the readout's border",
                   glyphs.inside and glyphs.starts_with_ellipsis(), "an ellipsis first, no glyph touching the border",
                   f"{len(glyphs.runs)} glyphs, inside: {glyphs.inside}, ellipsis: {glyphs.starts_with_ellipsis()}")

        # a click on C gives C the focus, as a click on any key does
        calc.press(["C"])
        calc.key("shift+Tab")
        calc.key("shift+Tab")
        after_back = calc.query("focus")
        calc.key("Tab")
        after_tab = calc.query("focus")
        self.check("Shift+Tab and Tab walk the keys in order", (after_back, after_tab) == (["8"], ["9"]),
                   (["8"], ["9"]), (after_back, after_tab))
        calc.key("space")
        calc.key("shift+Tab")
        calc.key("Return")
        self.eventually("Space and Enter press the focused key", calc.readout, "98.")

        calc.press(["C", "1", "/", "0", "="])
        boxes = wait_for("the division-by-zero box", BOX_SECONDS, calc.boxes)
        self.screenshot("divide-by-zero.png")
        self.check("division by zero: an owned, modal, topmost box",
                   boxes == [["Calculator", "Can't divide by zero", "1", "0", "1"]],
                   [["Calculator", "Can't divide by zero", "1", "0", "1"]], boxes)
        self.check_box_comes_back("division-by-zero")
        calc.key("Return")
        self.check("the box closes with Enter", calc.boxes() == [], [], calc.boxes())

    def test_mouse(self):
        calc = self.calc
        spot = PICTURE_SPOTS[0]
        start = calc.origin()
        calc.press(["C"])
        calc.click(centre(READOUT))
        calc.click(centre(READOUT), 3)
        self.check("a press on the readout does nothing",
                   (calc.origin(), calc.popups(), calc.readout()) == (start, [], "0."),
                   (start, [], "0."), (calc.origin(), calc.popups(), calc.readout()))
        calc.click(centre(KEYS["5"]), 3)
        self.check("a right press on a key does nothing", (calc.popups(), calc.readout()) == ([], "0."),
                   ([], "0."), (calc.popups(), calc.readout()))

        # Left held on a key, a right press meanwhile, then the left let go:
        # the key is clicked and drawn up again.
        self.session.pointer_to(*calc.at(centre(KEYS["5"])))
        self.session.xdotool("mousedown", 1)
        time.sleep(0.2)
        held = calc.query("pressed")
        self.session.xdotool("click", 3)
        time.sleep(0.2)
        self.session.xdotool("mouseup", 1)
        time.sleep(0.3)
        seen = (held, calc.query("pressed"), calc.popups(), calc.readout())
        self.check("no key stays drawn pressed once its button is up", seen == (["5"], [], [], "5."),
                   (["5"], [], [], "5."), seen)
        calc.press(["C"])

        calc.drag(centre(KEYS["5"]), DRAG)
        self.eventually("a press on a key never drags", calc.origin, start)
        calc.press(["C"])

        calc.drag(spot, DRAG)
        moved = (start[0] + DRAG[0], start[1] + DRAG[1])
        self.eventually("a left drag on the picture moves the window", calc.origin, moved)
        self.screenshot("dragged.png")

        # A tap lets go before the window has handled the press: the window
        # must not follow the pointer afterwards.
        calc.tap(spot)
        x, y = calc.at(spot)
        self.session.pointer_to(x + 40, y + 30)
        time.sleep(0.3)
        self.session.pointer_to(x + 60, y + 50)
        time.sleep(0.3)
        self.check("a tap on the picture leaves the window where it is", calc.origin() == moved, moved,
                   calc.origin())
        calc.press(["7"])
        self.eventually("the keys work after a tap on the picture", calc.readout, "7.")
        calc.press(["C"])

    def test_menu(self):
        calc = self.calc
        menu = open_menu(calc)
        self.screenshot("menu.png")
        self.check("a right press on the picture opens the menu", len(menu) == 1, 1, len(menu))
        calc.key("t")
        self.eventually("On Top from the menu ends topmost", lambda: "_NET_WM_STATE_ABOVE" in calc.states(), False)
        open_menu(calc)
        calc.key("t")
        self.eventually("On Top again makes it topmost", lambda: "_NET_WM_STATE_ABOVE" in calc.states(), True)

        open_menu(calc)
        calc.key("f")
        boxes = wait_for("the Info box", BOX_SECONDS, calc.boxes)
        time.sleep(0.3)
        self.screenshot("info.png")
        title, text = (boxes[0][0], boxes[0][1]) if boxes else (None, None)
        self.check("Info opens the information box, owned, modal and topmost",
                   len(boxes) == 1 and title == WINDOW_TITLE and boxes[0][2:] == ["1", "0", "1"]
                   and text.startswith("Thanks for downloading the ''Orvane'' calculator v1.0. "),
                   f"{WINDOW_TITLE}|Thanks for downloading...|1|0|1", boxes)
        box_clients = [w for w in self.session.clients() if w.id != calc.win.id]
        transient = [self.session.prop(w, "WM_TRANSIENT_FOR") for w in box_clients]
        self.check("the box is the window's transient for the window manager", transient == [[calc.win.id]],
                   [[calc.win.id]], transient)
        # The box asks for a title and a close button only: Motif functions
        # move and close, no resize, minimise or maximise. (openbox draws its
        # iconify and maximise buttons all the same: it lets no Motif hint
        # remove a button.)
        functions = [(self.session.prop(w, "_MOTIF_WM_HINTS") or [0, 0])[1] for w in box_clients]
        self.check("the box asks for move and close only", functions == [MWM_MOVE | MWM_CLOSE],
                   [MWM_MOVE | MWM_CLOSE], functions)
        self.check_box_comes_back("Info")
        calc.key("Return")
        self.check("the Info box closes", calc.boxes() == [], [], calc.boxes())
        # The window is a dialog for openbox (it has an owner), so openbox
        # hands it the keyboard back once its box has gone: no click needed.
        before = calc.query("focus")
        calc.key("Tab")
        seen = (before, calc.query("focus"))
        self.check("the keyboard is back once the box has closed", seen == (["C"], ["CE"]), (["C"], ["CE"]), seen)

    def test_arrows(self):
        """Every arrow from every key. Each walk of nineteen steps from 7 comes
        back to 7, and Space then presses 7: a focus that strayed onto
        Command1 would end the program instead."""
        calc = self.calc
        order = TAB_ORDER
        seen = lambda: (calc.query("focus"), focus_framed(calc))
        calc.press(["C", "7"])
        typed = "7"
        for arrow, step in ARROW_STEPS.items():
            wrong = []
            at = "7"
            for _ in order:
                expected = order[(order.index(at) + step) % len(order)]
                self.session.xdotool("key", arrow)
                # only a step gone wrong waits this out
                reached = ([expected], [expected])
                focus, framed = settle(10, seen, lambda now: now == reached)
                if (focus, framed) == reached:
                    at = expected
                else:
                    wrong.append((at, focus, framed))
                    # on from wherever it went, or from the key it should have reached
                    at = focus[0] if focus and focus[0] in KEYS else expected
            towards = "after" if step > 0 else "before"
            self.check(f"{arrow} from every key moves the focus, with its frame, to the key {towards} it in "
                       "Tab's order", not wrong, "no step elsewhere", "(from, focus, keys framed): " + repr(wrong))
            calc.key("space")
            typed += "7"
            if not self.eventually(f"Space after nineteen {arrow} presses the key 7 they lead back to",
                                   calc.readout, typed + "."):
                self.check("... and the program runs on", calc.proc.poll() is None, "running",
                           f"ended with exit status {calc.proc.poll()}")
                return
        self.screenshot("arrows.png")

    def test_escape(self):
        calc = self.calc
        calc.key("Escape")
        status = calc.wait_exit()
        self.end_program()
        self.check("Esc ends the program with exit status 0", status == 0, 0, status)

    def check_box_comes_back(self, what):
        """A box minimised from its title bar (openbox offers the button on any
        box) comes straight back, and its owner with it: nothing else could
        bring back a window without a taskbar entry, held by its box."""
        calc, s = self.calc, self.session
        boxes = calc.boxes()
        box = wait_for(f"the {what} box managed and shown", 5, lambda: next(
            (w for w in s.clients() if w.id != calc.win.id and w.get_attributes().map_state == X.IsViewable),
            None))
        # The box's own unmapping shows that the window manager has
        # minimised it, however soon it comes back.
        box.change_attributes(event_mask=X.StructureNotifyMask)
        s.x.sync()
        unmapped = lambda: any(event.type == X.UnmapNotify and event.window.id == box.id
                               for event in [s.x.next_event() for _ in range(s.x.pending_events())])
        unmapped()
        s.xdotool("windowminimize", box.id)
        if not settle(BOX_SECONDS, unmapped):
            self.check(f"the window manager minimises the {what} box", False, "the box unmapped", "never unmapped")
            return
        shown = lambda: [w.get_attributes().map_state == X.IsViewable and "_NET_WM_STATE_HIDDEN" not in s.states(w)
                         for w in (box, calc.win)]
        # openbox minimises the owner along with it
        self.eventually(f"the {what} box minimised comes back, and the window with it", shown, [True, True],
                        timeout=BOX_SECONDS)
        self.eventually("... still open, with the keyboard", lambda: (calc.boxes(), s.focused_client()),
                        (boxes, box.id), timeout=BOX_SECONDS)
        self.screenshot(f"{what.lower()}-box-back.png")


class GermanWindow(ProgramCase):
    """The window under the German locale, the prefix's server started again
    under it for the program's second run.

    Wine takes the user's locale from the environment of each program, and
    writes it into the prefix's registry, which the others read: a service
    of the prefix that started under the first run's locale while the
    program started would put that locale back before the program first
    read it (now and then, on a loaded machine). The whole prefix runs under
    the German locale from here on."""

    number = 2

    def start_program(self):
        german = dict(self.session.env, LANG="de_DE.UTF-8", LC_ALL="de_DE.UTF-8")
        self.session.restart_server(german)
        return super().start_program(german)

    def test_german(self):
        calc = self.calc
        calc.press(["1", ".", "5", "+", "1", "="])
        self.eventually("the user's decimal separator: 1,5 + 1 = 2,5 in German", calc.readout, "2,5")
        self.check_readout_margins("2 / 3 = in German", ["2", "/", "3", "="], "0,666666666666667")
        open_menu(calc)
        calc.key("x")
        status = calc.wait_exit()
        self.end_program()
        self.check("Exit from the menu ends the program with exit status 0", status == 0, 0, status)


def open_menu(calc):
    calc.click(PICTURE_SPOTS[0], 3)
    return wait_for("the popup menu", 5, calc.popups)


class DenseWineSession(WineXSession):
    """The session at the density the run asks for, on a grey screen, with
    room for the window at 200 % at its start position."""

    def __init__(self, args, folder):
        super().__init__(args.prefix, folder, "1280x1024x24")
        self.dpi = args.dpi
        # the one run of the program there is, and the class of groups whose it is
        self.running = None

    def start(self):
        super().start()
        self.set_log_pixels(self.dpi)
        self.grey_root()


def add_arguments(parser):
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--query", required=True)
    parser.add_argument("--assets", required=True, help="the folder of the skin's drawings")
    parser.add_argument("--dpi", type=int, default=96)


if __name__ == "__main__":
    sys.exit(suite.main(__doc__.splitlines()[0], [Window, GermanWindow], DenseWineSession, add_arguments))
