#!/usr/bin/python3
"""Drives the real orvane-calculator in a private X server under one window manager.

The harness brings up its own Xvfb, D-Bus session bus, AT-SPI bus and the
window manager named by --wm (openbox, mutter, kwin or xfwm4), or with
--compositor a Wayland desktop's compositor (mutter or kwin_wayland) nested
in the Xvfb, the program then an X11 client of its XWayland; it starts the
program once per group of checks, and judges it only by what
X and the accessibility bus report, never by the program's own output.
Screenshots and logs, the program's standard error among them, land in a
folder of their own for each run under the artefacts folder, so that a run
which failed by chance can still be read after the runs that followed it.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xutil, display as xdisplay, error as xerror
from Xlib.ext import shape

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "harness"))
import x_session  # noqa: E402
from gdi_region import region_rows  # noqa: E402
from design import ACCESSIBLE_NAMES, DESKTOP_ID, INSTANCE, KEYS, centre  # noqa: E402
from report import Report  # noqa: E402
from compositor import OUTPUTS, Unavailable, start_nested_desktop  # noqa: E402
from nested_screen import NestedXScreen  # noqa: E402
from window_manager import WINDOW_MANAGERS, missing_x11_mode, start_window_manager, wait_for_window_manager  # noqa: E402
from x_screen import DRAG, XScreen  # noqa: E402
from x_session import ProgramProcess, wait_for  # noqa: E402

WIDTH, HEIGHT = 171, 240             # the visible rounded rectangle
CLIENT = (179, 267)                  # the client area beneath it
CORNER_ELLIPSE = (46, 44)
PICTURE_SPOTS = [(8, 60), (85, 215)]
READOUT = (15, 23, 141, 21)
START_PLACE = (188, 166)             # the design's, on a screen with room for it

# How long a program may take to end after Esc or Exit: a sanitizer build
# checks its whole heap for leaks on the way out, which takes seconds on a
# busy machine.
EXIT_SECONDS = 20

# the exit status of a run that cannot be had on this machine (ctest's SKIP_RETURN_CODE)
SKIPPED = 77


class Deadline(Exception):
    pass


class Session(x_session.Session, XScreen):
    """Xvfb, a window manager, a session bus and the AT-SPI bus, all private to this run."""

    # where the program shows, as the X11 client it is on the Xvfb
    program_env = {"QT_QPA_PLATFORM": "xcb"}
    where = "Xvfb"

    def wait_shown(self, program):
        pass                                   # an X server shows a window once it is mapped

    def __init__(self, artefacts, screen="800x600x24", wm="openbox"):
        super().__init__(artefacts, "orvane-e2e-", x_session.SANITIZER_OPTIONS)
        self.screen = screen
        self.wm = wm

    def start(self):
        self.env["DISPLAY"] = self.start_xvfb(self.screen)
        self.start_session_bus()

        os.environ.update(self.env)       # this process reads X and AT-SPI too
        self.connect_x()

        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "at-spi.log")
        wait_for("the AT-SPI bus on the session bus", 10, lambda: self.bus_has("org.a11y.Bus"))

        start_window_manager(self, self.wm)
        self.grey_root()

    # --- X helpers of this driver's own ---------------------------------------------

    def settled_pixels(self, x, y, w, h, gone):
        """The screen in that rectangle once a window that showed yellow in gone (x, y, w, h) is off it.

        A compositing window manager repaints some frames after a window
        ends, and may fade it out: two looks a tenth of a second apart agree.
        """
        looks = [None]

        def settled():
            data = self.grab(x, y, w, h)
            same, looks[0] = data == looks[0], data
            gx, gy, gw, gh = gone
            pixel = lambda px, py: data[(py * w + px) * 4:(py * w + px) * 4 + 3]      # blue, green, red
            yellow = any((lambda b, g, r: r > 200 and g > 200 and b < 90)(*pixel(px, py))
                         for py in range(gy, gy + gh) for px in range(gx, gx + gw))
            return same and not yellow
        wait_for("the screen settled without the window", 5, settled, 0.1)
        data = looks[0]
        return lambda px, py: tuple(data[(py * w + px) * 4 + i] for i in (2, 1, 0))

    def other_window(self, name, x, y, w, h, colour):
        """A plain window of another program's, placed where asked and managed by the window manager."""
        win = self.root.create_window(x, y, w, h, 0, self.x.screen().root_depth, background_pixel=colour)
        win.set_wm_name(name)
        win.set_wm_class(name.lower(), "OrvaneE2eOther")
        win.set_wm_normal_hints(flags=Xutil.USPosition | Xutil.USSize, x=x, y=y, width=w, height=h)
        win.set_wm_hints(flags=Xutil.InputHint, input=1)
        win.map()
        self.x.sync()
        wait_for(f"the window {name} managed", 5,
                 lambda: win.id in (self.prop(self.root, "_NET_CLIENT_LIST") or [])
                 and win.get_attributes().map_state == X.IsViewable)
        return win

    def mapped_top_levels(self):
        out = []
        for w in self.root.query_tree().children:
            try:
                if w.get_attributes().map_state == X.IsViewable:
                    out.append(w.id)
            except xerror.XError:
                pass
        return out


class CompositorSession(NestedXScreen, Session):
    """A Wayland desktop's compositor nested in Xvfb, its XWayland, the buses:
    the program started as a user starts it there, an X11 client of that XWayland."""

    # the compositor's variables and nothing more: the program picks X11 itself
    program_env = {}

    def __init__(self, artefacts, compositor):
        super().__init__(artefacts, wm=compositor)
        self.where = f"{compositor}'s XWayland"
        self.output = OUTPUTS[compositor]

    def wait_shown(self, program):
        # a compositor shows a mapped window some frames later, and a press
        # before that reaches whatever it still shows there
        wait_for("the window on the compositor's output", 5, lambda: program.yellow_in_readout() >= 20)

    def start(self):
        self.outer_env, variables = start_nested_desktop(self, self.wm, (0, 0, 0))
        self.env.update(variables)
        os.environ.update(self.env)
        if not os.environ.get("XAUTHORITY"):
            os.environ.pop("XAUTHORITY", None)         # KWin's XWayland asks for none
        self.connect_x()
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "at-spi.log")
        wait_for("the AT-SPI bus on the session bus", 10, lambda: self.bus_has("org.a11y.Bus"))
        wait_for_window_manager(self)


class Program(ProgramProcess):
    """One run of the calculator, its window as the window manager manages it, and its AT-SPI tree."""

    def __init__(self, session, path, run, **env):
        self.s = session
        self.log = f"program-{run}.log"
        self.proc = session.spawn([path], self.log,
                                  env=dict(session.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                           **session.program_env, **env))
        try:
            self.win = wait_for("the program's window in the window manager's client list", 10, self.find_window)
            wait_for("the program's window to be mapped", 5,
                     lambda: self.win.get_attributes().map_state == X.IsViewable)
            self.frame = self.s.top_level_of(self.win)
            session.wait_shown(self)
        except BaseException:
            # A program left running would show its window later, in the same
            # place and topmost, and take the next groups' clicks and keys.
            self.keep_stacks()
            self.end()
            raise
        self._app = None

    def keep_stacks(self):
        """Where each thread of a program that is still running waits, into the artefacts."""
        if self.proc.poll() is not None or not shutil.which("gdb"):
            return
        with open(os.path.join(self.s.artefacts, self.log.replace(".log", ".stacks")), "w") as out:
            try:
                subprocess.run(["gdb", "-p", str(self.proc.pid), "-batch", "-ex", "thread apply all bt"],
                               stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT, timeout=20)
            except subprocess.TimeoutExpired:
                out.write("gdb took more than 20 s\n")

    def find_window(self):
        if self.proc.poll() is not None:
            raise RuntimeError(f"the program ended at start with status {self.proc.returncode}:"
                               f" {self.log_tail(600)!r}")
        return self.s.find_client(INSTANCE, pid=self.proc.pid)

    def exists(self):
        try:
            self.win.get_attributes()
            return True
        except xerror.XError:
            return False

    def origin(self):
        """Where the client area's top left is on the screen, as X has it."""
        return self.s.origin(self.win)

    def states(self):
        return self.s.states(self.win)

    def log_tail(self, size=1500):
        with open(os.path.join(self.s.artefacts, self.log), errors="replace") as f:
            return f.read()[-size:]

    def yellow_in_readout(self):
        pixels = self.s.pixels(*self.origin(), *CLIENT)
        x0, y0, w, h = READOUT
        return sum(1 for x in range(x0, x0 + w) for y in range(y0, y0 + h)
                   if (lambda r, g, b: r > 200 and g > 200 and b < 90)(*pixels(x, y)))

    def holds_input_focus(self):
        focus = self.s.x.get_input_focus().focus
        focus = getattr(focus, "id", focus)
        if focus in (X.NONE, X.PointerRoot):
            return False
        try:
            return focus == self.win.id or self.s.top_level_of(
                self.s.x.create_resource_object("window", focus)).id == self.frame.id
        except xerror.XError:
            return False

    def box(self):
        """Another top-level window of the program's that the window manager manages (a box), or None."""
        for w in self.s.clients():
            if w.id != self.win.id and (self.s.prop(w, "_NET_WM_PID") or [0])[0] == self.proc.pid:
                return w
        return None

    def ended_with(self, status):
        """What an exit status check shows: the status and, unless it is 0, the program's stderr."""
        if status == 0:
            return "status 0"
        return f"status {status}; the program's output ends: {self.log_tail()!r}"

    # --- input, in screen coordinates worked out from the window's real place ----------

    def at(self, point):
        ox, oy = self.origin()
        return ox + point[0], oy + point[1]

    def click(self, point, button=1):
        self.s.click_at(*self.at(point), button)

    def drag(self, point, by):
        self.s.drag(*self.at(point), by, settle=0.4)

    # --- AT-SPI ----------------------------------------------------------------------

    def app(self):
        if self._app is None:
            import pyatspi
            desktop = pyatspi.Registry.getDesktop(0)

            def probe():
                desktop.clear_cache()
                for a in desktop:
                    if a is not None and a.get_process_id() == self.proc.pid:
                        return a
                return None
            self._app = wait_for("the program on the AT-SPI bus", 10, probe, 0.2)
        return self._app

    def find(self, predicate):
        import pyatspi
        return pyatspi.utils.findDescendant(self.app(), predicate)

    def readout_text(self):
        import pyatspi
        label = wait_for("the readout (a label described as 'Readout') on the AT-SPI bus", 5,
                         lambda: self.find(lambda a: a.getRole() == pyatspi.ROLE_LABEL
                                           and a.description == "Readout"), 0.2)
        label.clear_cache()
        return label.name


# --- the checks ------------------------------------------------------------------------


def rows_of(rects):
    rows = {}
    for r in rects:
        for y in range(r.y, r.y + r.height):
            rows.setdefault(y, []).append((r.x, r.x + r.width))
    merged = {}
    for y, spans in rows.items():
        out = []
        for a, b in sorted(spans):
            if out and a <= out[-1][1]:
                out[-1] = (out[-1][0], max(out[-1][1], b))
            else:
                out.append((a, b))
        merged[y] = out
    return merged


def gdi_reference_rows():
    """The outline's rows as GDI makes them: (left, right exclusive) per row."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "fixtures", "gdi-region",
                        "round-rect-172x241-46x44.txt")
    return region_rows(path)


def shape_problems(rects):
    rows = rows_of(rects)
    if not rows:
        return ["the bounding region is empty"]
    problems = []
    xs = [x for spans in rows.values() for s in spans for x in s]
    box = (min(xs), min(rows), max(xs), max(rows) + 1)
    if box != (0, 0, WIDTH, HEIGHT):
        problems.append(f"bounding box {box}, not (0, 0, {WIDTH}, {HEIGHT})")
    for y in range(HEIGHT):
        spans = rows.get(y, [])
        if len(spans) != 1:
            problems.append(f"row {y} has spans {spans}, not one")
            continue
        a, b = spans[0]
        if a != WIDTH - b:
            problems.append(f"row {y} spans {a}..{b - 1}, not symmetric about the middle")
        corner = CORNER_ELLIPSE[1] // 2
        if corner <= y < HEIGHT - corner and (a, b) != (0, WIDTH):
            problems.append(f"row {y} spans {a}..{b - 1}, not the full width")
    # GDI's own rows for the outline, made under Wine: no tolerance
    for y, want in enumerate(gdi_reference_rows()):
        if rows.get(y) != [want]:
            problems.append(f"row {y} spans {rows.get(y)}, GDI's rule {want}")
    return problems


# Window managers that draw a soft shadow along the outline, their own style.
SHADOWING = {"mutter"}


def shadow_of(seen, behind):
    """Whether a pixel is the one behind it darkened evenly, as a shadow falls on it."""
    factor = sum(seen) / max(1, sum(behind))
    return 0.5 <= factor <= 1 and all(abs(a - factor * b) <= 4 for a, b in zip(seen, behind))


def group_window(s, prog_path, report):
    report.group = "window"
    p = Program(s, prog_path, "window")
    shown = None
    try:
        report.check(f"the window starts at the design's place {START_PLACE}", p.origin() == START_PLACE,
                     START_PLACE, p.origin())
        geo = p.win.get_geometry()
        report.check("the client area is 179 x 267", (geo.width, geo.height) == CLIENT,
                     CLIENT, (geo.width, geo.height))
        extents = s.prop(p.win, "_NET_FRAME_EXTENTS")
        fgeo = p.frame.get_geometry()
        # mutter and KWin set no extents at all on a window they do not frame
        report.check("no decorations: no frame extents and the frame no bigger than the client",
                     extents in (None, [0, 0, 0, 0]) and (fgeo.width, fgeo.height) == (geo.width, geo.height),
                     f"_NET_FRAME_EXTENTS [0, 0, 0, 0], frame {CLIENT}",
                     f"_NET_FRAME_EXTENTS {extents}, frame {(fgeo.width, fgeo.height)}")
        names = tuple(p.win.get_wm_class() or ())
        report.check(f"an X11 client of {s.where}, its class {DESKTOP_ID}", names == (INSTANCE, DESKTOP_ID),
                     f"WM_CLASS {(INSTANCE, DESKTOP_ID)}", f"WM_CLASS {names}")
        title = s.text(p.win, "_NET_WM_NAME")
        report.check("the title is 'Orvane Calculator'", title == "Orvane Calculator",
                     "Orvane Calculator", title)
        states = p.states()
        wanted = ["_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"]
        report.check("topmost and off the taskbar and pager from the start",
                     all(w in states for w in wanted), f"_NET_WM_STATE holding {wanted}", states)

        problems = shape_problems(p.win.shape_get_rectangles(shape.SK.Bounding).rectangles)
        report.check("the XShape bounding region is the 171 x 240 rounded rectangle",
                     not problems, "one symmetric span per row, each as GDI's rule makes it",
                     "; ".join(problems[:6]) + (f" (+{len(problems) - 6} more)" if len(problems) > 6 else ""))

        # the pointer goes through where the region is cut away, and only there
        misses = []
        for point, inside in [((1, 1), False), ((169, 1), False), ((1, 238), False),
                              ((169, 238), False), ((175, 100), False), ((90, 255), False),
                              ((85, 1), True), ((1, 120), True), ((169, 120), True), ((85, 238), True)]:
            s.pointer_to(*p.at(point))
            if (s.window_under_pointer() == p.frame.id) != inside:
                misses.append(f"{point} {'missed' if inside else 'hit'} the window")
        report.check("pointer hits the window inside the region only", not misses,
                     "hits at the inner points, none at the cut-away ones", "; ".join(misses))

        try:
            yellow = wait_for("the readout painted", 3, lambda: (n := p.yellow_in_readout()) >= 20 and n)
        except TimeoutError:
            yellow = p.yellow_in_readout()
        report.check("the readout is drawn in yellow", yellow >= 20,
                     "at least 20 yellow pixels in the readout", yellow)
        s.screenshot("window.png", (*CLIENT, *p.origin()))
        place = p.origin()
        shown = s.pixels(*place, *CLIENT)

        import pyatspi
        ox, oy = p.origin()
        wrong = []
        for caption, (x, y, w, h) in KEYS.items():
            name = ACCESSIBLE_NAMES[caption]
            key = p.find(lambda a, n=name: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == n)
            if key is None:
                wrong.append(f"no key named {name!r}")
                continue
            e = key.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            seen = (e.x - ox, e.y - oy, e.width, e.height)
            if seen != (x, y, w, h):
                wrong.append(f"{name} at {seen}")
        report.check("every key is named for screen readers and sits where X has the window",
                     not wrong, "the layout's rectangles, relative to the X position",
                     "; ".join(wrong))

        text = p.readout_text()
        report.check("the readout shows '0.' at start", text == "0.", "0.", repr(text))
        for name in ["5", "+", "3", "="]:
            p.click(centre(KEYS[name]))
        try:
            seen = wait_for("readout 8", 3, lambda: (t := p.readout_text()) == "8" and t)
        except TimeoutError:
            seen = p.readout_text()
        report.check("clicks on 5 + 3 = show 8 in the readout", seen == "8", "8", repr(seen))
    finally:
        p.end()
    if shown is None:
        return
    # What the screen shows there once the window is gone: the root's grey,
    # or whatever the window manager paints behind its windows, which a
    # compositing one may paint only some time after it started.
    behind = s.settled_pixels(*place, *CLIENT, gone=READOUT)
    cut_away = [(1, 1), (169, 1), (1, 238), (169, 238), (175, 100), (90, 255)]
    drawn = [(pt, shown(*pt), behind(*pt)) for pt in cut_away
             if shown(*pt) != behind(*pt) and not (s.wm in SHADOWING and shadow_of(shown(*pt), behind(*pt)))]
    report.check("nothing is drawn where the region is cut away"
                 + (f" ({s.wm} darkens the screen there with its shadow)" if s.wm in SHADOWING else ""),
                 not drawn, "the screen as it is without the window",
                 "; ".join(f"{pt}: {now} where it is {was} without the window" for pt, now, was in drawn))


def group_escape(s, prog_path, report):
    report.group = "escape"
    p = Program(s, prog_path, "escape")
    try:
        # No click first: the program has to take the focus by itself. Esc goes
        # as soon as a person could press it for this window: once it is shown
        # and holds the X input focus. _NET_ACTIVE_WINDOW says nothing here:
        # openbox leaves it naming the previous group's window after that one
        # is gone, and the new window gets the same X id.
        try:
            wait_for("the window shown and holding the X input focus", 5,
                     lambda: p.yellow_in_readout() >= 20 and p.holds_input_focus(), 0.01)
            ready = True
        except TimeoutError:
            ready = False
        focus = s.x.get_input_focus().focus
        focus = getattr(focus, "id", focus)
        if not report.check("the window takes the X input focus by itself", ready,
                            f"the focus on window {p.win.id:#x} within 5 s",
                            f"X input focus on {focus:#x}, readout painted: "
                            f"{p.yellow_in_readout() >= 20}"):
            return
        s.xdotool("key", "Escape")
        status = p.wait_exit(EXIT_SECONDS)
        report.check("Esc right after start ends the program with status 0", status == 0,
                     f"exit status 0 within {EXIT_SECONDS} s", p.ended_with(status))
    finally:
        p.end()


def group_drag(s, prog_path, report):
    report.group = "drag"
    p = Program(s, prog_path, "drag")
    try:
        import pyatspi
        gestures = [
            ("from the key 7", centre(KEYS["7"]), DRAG, (0, 0)),
            ("from the readout", centre(READOUT), DRAG, (0, 0)),
            (f"from the picture at {PICTURE_SPOTS[0]}", PICTURE_SPOTS[0], DRAG, DRAG),
            (f"from the picture at {PICTURE_SPOTS[1]}, back", PICTURE_SPOTS[1],
             (-DRAG[0], -DRAG[1]), (-DRAG[0], -DRAG[1])),
        ]
        # What the program asks the window manager for tells a wrong move of
        # the program's making from one of the window manager's. Client messages to the root
        # reach whoever listens there; this connection does, the session's
        # own keeps to its windows.
        watch = xdisplay.Display(s.env["DISPLAY"])
        watch.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        watch.sync()
        move_resize = watch.intern_atom("_NET_WM_MOVERESIZE")

        def move_requests():
            starts = []
            while watch.pending_events():
                event = watch.next_event()
                if event.type == X.ClientMessage and event.client_type == move_resize \
                        and event.data[1][2] == 8:          # _NET_WM_MOVERESIZE_MOVE
                    starts.append(tuple(event.data[1][:2]))
            return starts

        for what, point, by, expected in gestures:
            before = p.origin()
            press = p.at(point)
            p.drag(point, by)
            if expected != (0, 0):
                # A busy window manager moves the window some steps behind
                # the pointer, and a drag begun before it has caught up goes
                # to the window manager: a person waits for the window to
                # come to rest first.
                target = (before[0] + expected[0], before[1] + expected[1])
                try:
                    wait_for("the move", 3, lambda: p.origin() == target)
                except TimeoutError:
                    pass
            after = p.origin()
            moved = (after[0] - before[0], after[1] - before[1])
            report.check(f"a left drag by {by} {what} moves the window by {expected}",
                         moved == expected, expected,
                         f"moved by {moved} (from {before} to {after}); pressed at {press}, the"
                         f" program asked the window manager for moves from {move_requests() or 'nowhere'}")
        watch.close()

        seven = p.find(lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == "Seven")
        if seven is not None:
            seven.clear_cache()
            pressed = seven.getState().contains(pyatspi.STATE_PRESSED)
            report.check("the key 7 does not stay pressed after a drag from it", not pressed,
                         "not pressed", "pressed")

        # a lost release would leave the window following the pointer
        before = p.origin()
        x, y = s.pointer_position()
        for i in range(1, 6):
            s.pointer_to(x + 6 * i, y + 4 * i)
            time.sleep(0.05)
        time.sleep(0.3)
        after = p.origin()
        grab = s.root.grab_pointer(False, X.PointerMotionMask, X.GrabModeAsync, X.GrabModeAsync,
                                   X.NONE, X.NONE, X.CurrentTime)
        s.x.ungrab_pointer(X.CurrentTime)
        s.x.sync()
        report.check("after the drags the window no longer follows the pointer, and nobody holds it",
                     after == before and grab == X.GrabSuccess,
                     f"the window staying at {before}, the pointer free",
                     f"window at {after}, pointer "
                     + ("free" if grab == X.GrabSuccess else f"held by another client (grab status {grab})"))

        p.click(centre(KEYS["5"]))
        try:
            text = wait_for("the readout 5.", 2, lambda: (t := p.readout_text()) == "5." and t)
        except TimeoutError:
            text = p.readout_text()
        report.check("after the drags a click on 5 types 5 (and the drag from 7 typed nothing)",
                     text == "5.", "readout '5.'", repr(text))
    finally:
        p.end()


def group_menu(s, prog_path, report):
    report.group = "menu"
    p = Program(s, prog_path, "menu")
    try:
        p.win.change_attributes(event_mask=X.StructureNotifyMask)
        s.x.sync()

        def open_menu(shot=None):
            before = set(s.mapped_top_levels())
            p.click(PICTURE_SPOTS[1], button=3)
            try:
                new = wait_for("a popup window", 3, lambda: set(s.mapped_top_levels()) - before)
            except TimeoutError:
                report.check("a right press on the picture opens a menu", False,
                             "a newly mapped window", "no new window within 3 s")
                return None
            menu = next(iter(new))
            stack = s.mapped_top_levels()
            press = p.at(PICTURE_SPOTS[1])
            g = s.x.create_resource_object("window", menu).get_geometry()
            above = stack.index(menu) > stack.index(p.frame.id)
            report.check("a right press on the picture opens a menu above the window, at the press",
                         above and (g.x, g.y) == press,
                         f"a new mapped window stacked above the calculator, its top left at {press}",
                         f"window {menu:#x} stacked {'above' if above else 'below'} it, at {(g.x, g.y)}")
            if shot:
                time.sleep(0.3)
                s.screenshot(shot)
            return menu

        def choose(menu, how):
            if how == "click":
                # On Top is the first of three items
                g = s.x.create_resource_object("window", menu).get_geometry()
                s.pointer_to(g.x + g.width // 2, g.y + g.height // 6)
                time.sleep(0.05)
                s.xdotool("click", 1)
            else:
                s.xdotool("key", how)
            wait_for("the menu to close", 3, lambda: menu not in s.mapped_top_levels())

        def unmapped_since():
            seen = False
            while s.x.pending_events():
                if s.x.next_event().type == X.UnmapNotify:
                    seen = True
            return seen

        def above():
            return "_NET_WM_STATE_ABOVE" in p.states()

        def settles(want):
            try:
                wait_for("topmost state", 3, lambda: above() == want)
            except TimeoutError:
                pass
            return above()

        steps = [("choosing On Top clears topmost", "t", False),
                 ("choosing On Top again makes it topmost", "click", True),
                 ("choosing On Top once more clears it", "t", False)]
        for i, (what, how, want) in enumerate(steps):
            menu = open_menu("menu.png" if i == 0 else None)
            if menu is None:
                return
            place = p.origin()
            unmapped_since()
            choose(menu, how)
            if not p.exists():
                report.check(f"{what} on the live window", False, f"window {p.win.id:#x} kept",
                             "it was destroyed: the program made a new window for it")
                return
            now = settles(want)
            report.check(f"{what} ({'a click on it' if how == 'click' else f'access key {how!r}'})",
                         now == want,
                         f"_NET_WM_STATE_ABOVE {'set' if want else 'cleared'}", p.states())
            unmapped, now_at = unmapped_since(), p.origin()
            report.check("  ... on the live window: no unmap, no move",
                         not unmapped and now_at == place, f"mapped throughout, at {place}",
                         f"unmapped: {unmapped}, now at {now_at}")
        p.click(centre(KEYS["C"]))
        report.check("C makes the window topmost again", settles(True), "_NET_WM_STATE_ABOVE set",
                     p.states())

        menu = open_menu()
        if menu is None:
            return
        p.click(centre(KEYS["5"]))
        try:
            wait_for("the menu to close", 3, lambda: menu not in s.mapped_top_levels())
            closed = True
        except TimeoutError:
            closed = False
        time.sleep(0.3)
        text = p.readout_text()
        report.check("a click on 5 while the menu is open closes the menu and presses no key",
                     closed and text == "0.", "menu closed, readout '0.'",
                     f"menu {'closed' if closed else 'still open'}, readout {text!r}")

        menu = open_menu()
        if menu is None:
            return
        s.xdotool("key", "x")
        status = p.wait_exit(EXIT_SECONDS)
        report.check("Exit from the menu (access key 'x') ends the program with status 0",
                     status == 0, f"exit status 0 within {EXIT_SECONDS} s", p.ended_with(status))
    finally:
        p.end()


def group_readout(s, prog_path, report):
    """A result wider than the readout at 12 pt is drawn whole, its sign inside the border."""
    report.group = "readout"
    p = Program(s, prog_path, "readout")
    try:
        for name in ["1", "-", "2", "/", "3", "="]:
            p.click(centre(KEYS[name]))
        try:
            text = wait_for("the result", 3, lambda: (t := p.readout_text()) == "-0.333333333333333" and t)
        except TimeoutError:
            text = p.readout_text()
        time.sleep(0.2)
        x0, y0, w, h = READOUT
        s.screenshot("readout-long.png", (w, h, p.origin()[0] + x0, p.origin()[1] + y0))
        pixels = s.pixels(p.origin()[0] + x0, p.origin()[1] + y0, w, h)

        def ink(x, y):
            # yellow, the glyphs' smoothed edges too
            r, g, b = pixels(x, y)
            return r > 100 and g > 100 and b < 100
        # inside the one-pixel border: the leftmost column the text reaches
        inner = [x for x in range(1, w - 1) if any(ink(x, y) for y in range(1, h - 1))]
        first = inner[0] if inner else None
        rows = [y for y in range(1, h - 1) if first is not None and ink(first, y)]
        # a minus sign is a short bar halfway up, with a gap before the border;
        # a cut text reaches the border, and its first mark is a digit's edge
        minus = first is not None and first > 1 and rows and h // 3 <= min(rows) <= max(rows) <= 2 * h // 3
        report.check("after 1 - 2 / 3 = the readout says -0.333333333333333 and draws its minus sign whole",
                     text == "-0.333333333333333" and bool(minus),
                     "the text, its leftmost mark a short bar halfway up, clear of the left border",
                     f"text {text!r}, leftmost mark in column {first} on rows {rows}")
    finally:
        p.end()


def group_keys(s, prog_path, report):
    """A key takes only the left button, and never stays down once its button is up."""
    report.group = "keys"
    p = Program(s, prog_path, "keys")
    try:
        import pyatspi
        before = set(s.mapped_top_levels())
        p.click(centre(KEYS["5"]), button=3)
        time.sleep(0.5)
        opened = set(s.mapped_top_levels()) - before
        text = p.readout_text()
        report.check("a right press on a key opens no menu and types nothing",
                     not opened and text == "0.", "no new window, readout '0.'",
                     f"new windows {sorted(opened)}, readout {text!r}")

        # the focus starts on 7: Space holds it down, the menu takes the release
        wait_for("the window becoming active", 3,
                 lambda: (s.prop(s.root, "_NET_ACTIVE_WINDOW") or [0])[0] == p.win.id)
        seven = p.find(lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == "Seven")

        def pressed():
            seven.clear_cache()
            return seven.getState().contains(pyatspi.STATE_PRESSED)
        s.xdotool("keydown", "space")
        try:
            held = bool(wait_for("7 held down by Space", 2, pressed))
        except TimeoutError:
            held = False
        before = set(s.mapped_top_levels())
        p.click(PICTURE_SPOTS[1], button=3)
        try:
            menu = next(iter(wait_for("the menu", 3, lambda: set(s.mapped_top_levels()) - before)))
        except TimeoutError:
            menu = None
        s.xdotool("keyup", "space")
        time.sleep(0.2)
        s.xdotool("key", "Escape")
        if menu is not None:
            wait_for("the menu to close", 3, lambda: menu not in s.mapped_top_levels())
        time.sleep(0.3)
        s.screenshot("key-let-up.png", (*CLIENT, *p.origin()))
        still, text = pressed(), p.readout_text()
        report.check("a key held by Space when the menu opened is up after it, and typed nothing",
                     held and menu is not None and not still and text == "0.",
                     "7 pressed while held, a menu, then 7 not pressed and readout '0.'",
                     f"held: {held}, menu: {menu is not None}, pressed after: {still}, readout {text!r}")
    finally:
        p.end()


def group_boxes(s, prog_path, report):
    """A message box has a title and a close button only, and cannot be minimised."""
    report.group = "boxes"
    p = Program(s, prog_path, "boxes")
    try:
        for name in ["7", "/", "0", "="]:
            p.click(centre(KEYS[name]))

        box = wait_for("the division-by-zero box", 5, p.box)
        owner = s.prop(box, "WM_TRANSIENT_FOR")
        modal = "_NET_WM_STATE_MODAL" in s.states(box)
        try:
            wait_for("the box stacked above the calculator", 3,
                     lambda: (lambda order: box.id in order and p.win.id in order
                              and order.index(box.id) > order.index(p.win.id))(client_stacking(s)))
            above = True
        except TimeoutError:
            above = False
        report.check("the box is owned by the calculator, modal, and stacked above it",
                     owner == [p.win.id] and modal and above,
                     f"WM_TRANSIENT_FOR {p.win.id:#x}, _NET_WM_STATE_MODAL, above in _NET_CLIENT_LIST_STACKING",
                     f"WM_TRANSIENT_FOR {owner}, modal: {modal}, above: {above}")
        title = s.text(box, "_NET_WM_NAME")
        # _MOTIF_WM_HINTS: flags, functions, decorations; functions 8 minimise,
        # 16 maximise; decorations 32 minimise, 64 maximise
        hints = s.prop(box, "_MOTIF_WM_HINTS") or [0, 0, 0]
        asks = (hints[0] & 1 and not hints[1] & (1 | 8 | 16) and hints[1] & 32
                and hints[0] & 2 and not hints[2] & (1 | 32 | 64))
        report.check("the box 'Calculator' asks for a title and a close button only",
                     title == "Calculator" and bool(asks),
                     "title 'Calculator', _MOTIF_WM_HINTS with close, without minimise and maximise",
                     f"title {title!r}, _MOTIF_WM_HINTS {hints}")

        def iconic(w):
            return (s.prop(w, "WM_STATE") or [0])[0] == 3
        s.xdotool("windowminimize", box.id)
        time.sleep(0.3)
        try:
            wait_for("the box and the window back", 3, lambda: not iconic(box) and not iconic(p.win))
        except TimeoutError:
            pass
        s.screenshot("box.png")
        report.check("minimising the box leaves neither it nor the calculator minimised",
                     not iconic(box) and not iconic(p.win), "both in the normal state",
                     f"box iconic: {iconic(box)}, calculator iconic: {iconic(p.win)}")
        s.xdotool("key", "Return")
        wait_for("the box to close", 3, lambda: p.box() is None)
        text = p.readout_text()
        report.check("the box closes, and the readout shows what was typed", text == "7.", "7.", repr(text))
    finally:
        p.end()


def group_small_screen(s, prog_path, report):
    """Run with --screen 300x300x24: the window moves just enough to be wholly seen."""
    report.group = "small screen"
    p = Program(s, prog_path, "small-screen")
    try:
        g = s.root.get_geometry()
        expected = (min(188, g.width - WIDTH), min(166, g.height - HEIGHT))
        s.screenshot("small-screen.png")
        report.check(f"on a {g.width} x {g.height} screen the outline starts wholly visible, moved no further",
                     p.origin() == expected, expected, p.origin())
    finally:
        p.end()


def client_stacking(s):
    """The managed windows from the bottom up, as the window manager stacks them."""
    return s.prop(s.root, "_NET_CLIENT_LIST_STACKING") or []


def active_window(s):
    return (s.prop(s.root, "_NET_ACTIVE_WINDOW") or [0])[0]


def click_window(s, win, point):
    """A left click at point of another program's window, and its becoming active."""
    t = s.root.translate_coords(win, *point)
    s.pointer_to(t.x, t.y)
    time.sleep(0.05)
    s.xdotool("click", 1)
    wait_for(f"window {win.id:#x} active after a click on it", 3, lambda: active_window(s) == win.id)


def click_raises_a_window(s):
    """Whether a click on a plain window below another raises it: what
    "goes below a window clicked over it" rests on. Nested KWin 6.3 raises
    none of the X11 windows of its XWayland on a click."""
    first = s.other_window("Lower", 420, 300, 120, 100, 0x905030)
    second = s.other_window("Upper", 470, 340, 120, 100, 0x305090)
    low, high = first, second
    try:
        order = client_stacking(s)
        if order.index(low.id) > order.index(high.id):
            low, high = high, low
        # a corner of the lower window that the upper one leaves free
        click_window(s, low, (10, 10) if low is first else (110, 90))
        try:
            wait_for("the clicked window raised", 3,
                     lambda: client_stacking(s).index(low.id) > client_stacking(s).index(high.id))
            return True
        except TimeoutError:
            return False
    finally:
        first.destroy()
        second.destroy()
        s.x.sync()


def group_switcher(s, prog_path, report):
    """Alt+Tab passes the calculator by, as the taskbar does.

    The windows are made active in the order B, calculator, A; from A, Alt+Tab
    goes to the most recent window before it that the switcher lists. While
    Alt is held, KWin shows only the window the switcher would go to.
    """
    report.group = "switcher"
    a = s.other_window("A", 20, 20, 150, 100, 0x3060C0)
    b = s.other_window("B", 20, 300, 150, 100, 0xC06030)
    p = Program(s, prog_path, "switcher")
    try:
        click_window(s, b, (75, 50))
        p.click(centre(READOUT))            # a press on the readout does nothing but make it active
        wait_for("the calculator active after a click on it", 3, lambda: active_window(s) == p.win.id)
        click_window(s, a, (75, 50))
        s.xdotool("keydown", "alt")
        s.xdotool("key", "Tab")
        time.sleep(0.3)
        s.screenshot("switcher.png")
        s.xdotool("keyup", "alt")
        # xfwm4 names no window active for a moment while it switches
        try:
            wait_for("another window active after Alt+Tab", 3, lambda: active_window(s) not in (a.id, X.NONE))
        except TimeoutError:
            pass
        now = active_window(s)
        names = {a.id: "A", b.id: "B", p.win.id: "the calculator"}
        report.check("Alt+Tab from A, after B and the calculator, goes to B", now == b.id,
                     f"B ({b.id:#x}) active", f"{names.get(now, 'window')} ({now:#x}) active")
    finally:
        p.end()
        for w in (a, b):
            w.destroy()
        s.x.sync()


def group_stacking(s, prog_path, report):
    """The window stays above a window clicked over it; with On Top off it goes below; C lifts it again."""
    report.group = "stacking"
    # over the calculator's lower left, clear of its top row of keys
    other = s.other_window("Other", 60, 250, 200, 150, 0x30A050)
    p = Program(s, prog_path, "stacking")
    try:
        def above_other():
            order = client_stacking(s)
            return p.win.id in order and other.id in order and order.index(p.win.id) > order.index(other.id)

        def settles(want, what):
            try:
                wait_for(what, 3, lambda: above_other() == want)
            except TimeoutError:
                pass
            return above_other()

        spot = (20, 100)                     # on the other window, left of the calculator
        click_window(s, other, spot)
        report.check("a click on a window over it leaves the calculator above that window",
                     settles(True, "the stacking after the click") is True,
                     "the calculator above the other window in _NET_CLIENT_LIST_STACKING",
                     f"stacking from the bottom {[hex(w) for w in client_stacking(s)]}")
        s.screenshot("stacking-on-top.png")

        before = set(s.mapped_top_levels())
        p.click(PICTURE_SPOTS[0], button=3)
        menu = next(iter(wait_for("the menu", 3, lambda: set(s.mapped_top_levels()) - before)))
        s.xdotool("key", "t")
        wait_for("the menu to close", 3, lambda: menu not in s.mapped_top_levels())
        wait_for("the topmost state cleared", 3, lambda: "_NET_WM_STATE_ABOVE" not in p.states())
        what = "with On Top off a click on the other window brings that window above the calculator"
        if click_raises_a_window(s):
            click_window(s, other, spot)
            report.check(what, settles(False, "the other window raised") is False,
                         "the other window above the calculator",
                         f"stacking from the bottom {[hex(w) for w in client_stacking(s)]}")
        else:
            report.skip(what, "here a click raises no window at all: of two plain windows, the one clicked"
                              " stays below the other")
        s.screenshot("stacking-off.png")

        p.click(centre(KEYS["C"]))
        wait_for("the topmost state set again", 3, lambda: "_NET_WM_STATE_ABOVE" in p.states())
        click_window(s, other, spot)
        report.check("after C a click on the other window leaves the calculator above it again",
                     settles(True, "the stacking after C") is True,
                     "the calculator above the other window",
                     f"stacking from the bottom {[hex(w) for w in client_stacking(s)]}")
    finally:
        p.end()
        other.destroy()
        s.x.sync()


def open_box(s, p, how):
    """Opens the Info box from the menu, or the division-by-zero box from the keys."""
    if how == "Info":
        before = set(s.mapped_top_levels())
        p.click(PICTURE_SPOTS[1], button=3)
        menu = next(iter(wait_for("the menu", 3, lambda: set(s.mapped_top_levels()) - before)))
        s.xdotool("key", "f")
        wait_for("the menu to close", 3, lambda: menu not in s.mapped_top_levels())
    else:
        for name in ["7", "/", "0", "="]:
            p.click(centre(KEYS[name]))
    return wait_for(f"the {how} box", 5, p.box)


def group_focus(s, prog_path, report):
    """Whichever way a box of the program's was closed, the window has the keyboard again: Esc ends it.

    openbox hands the focus, when a window closes, only to windows that have a
    taskbar entry (or are dialogs, modal or asking for attention), so the window
    has to take it back itself. KWin makes the calculator the active window
    when it is clicked while its box is open, and has nothing to hand over
    once the box is gone.
    """
    report.group = "focus"
    # the box, whether the calculator is clicked while it is open, how it is closed
    cases = [("Info", False, "Return"), ("Info", True, "Return"), ("division-by-zero", True, "Escape"),
             ("division-by-zero", False, "a click on OK"), ("Info", True, "a click on OK")]
    for i, (which, click_window, dismiss) in enumerate(cases):
        p = Program(s, prog_path, f"focus-{i}")
        try:
            def active():
                return (s.prop(s.root, "_NET_ACTIVE_WINDOW") or [0])[0]

            def focused():
                focus = s.x.get_input_focus().focus
                return f"active {active():#x}, X input focus on {getattr(focus, 'id', focus):#x}"

            wait_for("the window becoming active", 3, lambda: active() == p.win.id)
            box = open_box(s, p, which)
            wait_for(f"the {which} box active", 3, lambda: active() == box.id)
            if click_window:
                # below the box, on the picture: nothing for the calculator to do while the box is open
                p.click(PICTURE_SPOTS[1])
                time.sleep(0.3)
            clicked = focused()
            if dismiss == "a click on OK":
                import pyatspi
                ok = wait_for("the box's OK button on the AT-SPI bus", 5, lambda: p.find(
                    lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == "OK"), 0.2)
                # the button's place in the box, and the box's where X has it:
                # the toolkit learns where the window manager put the box
                # some time after it did
                top = ok
                while top.parent is not None and top.parent.getRole() != pyatspi.ROLE_APPLICATION:
                    top = top.parent
                e = ok.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                w = top.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                bx, by = s.origin(box)
                press = (bx + e.x - w.x + e.width // 2, by + e.y - w.y + e.height // 2)
                s.pointer_to(*press)
                time.sleep(0.05)
                s.xdotool("click", 1)
            else:
                press = None
                s.xdotool("key", dismiss)
            try:
                wait_for(f"the {which} box to close", 3, lambda: p.box() is None)
            except TimeoutError as e:
                s.screenshot(f"focus-{i}-box-open.png")
                try:
                    late = wait_for("the box closing late", 10, lambda: p.box() is None) and "closed within 10 s more"
                except TimeoutError:
                    late = "still open 10 s later"
                raise TimeoutError(f"{e} (pressed at {press}, the box at {s.origin(box)}; {late})") from None
            # A bound on a hang only: the check below fails all the same if
            # the window never takes the keyboard back. Once, on a machine
            # running two whole CI runs at a time, the window was not active
            # yet after three seconds, and the Esc pressed then was lost.
            try:
                wait_for("the window active again", 10, lambda: active() == p.win.id)
            except TimeoutError:
                pass
            # A person presses Esc some tenths of a second after seeing the box
            # go, by when the toolkit has settled which of its windows is
            # active (a tenth of a second after one of them lost the focus).
            time.sleep(0.5)
            after = focused()
            # Esc reaches the program only through the keyboard focus
            s.xdotool("key", "Escape")
            status = p.wait_exit(EXIT_SECONDS)
            report.check(f"after the {which} box is closed by {dismiss}"
                         + (", the calculator clicked while it was open" if click_window else "")
                         + ": Esc ends the program",
                         status == 0, f"active {p.win.id:#x}, exit status 0 within {EXIT_SECONDS} s",
                         f"after the click: {clicked}; after the box: {after}; status {status}")
        finally:
            p.end()


def group_screen_change(s, prog_path, report):
    """Run with --screen 1600x800x24: dragged onto a monitor of twice the density, the window is made anew there.

    The one X screen is split into two RandR monitors, which the toolkit takes
    for two screens: the left one at scale 1, the right one at scale 2.
    """
    report.group = "screen change"
    for name, geometry in [("left", "800/211x800/211+0+0"), ("right", "800/211x800/211+800+0")]:
        subprocess.run(["xrandr", "--setmonitor", name, geometry, "screen" if name == "left" else "none"],
                       env=s.env, check=True, stdin=subprocess.DEVNULL, capture_output=True)
    p = Program(s, prog_path, "screen-change", QT_SCREEN_SCALE_FACTORS="left=1;right=2")
    try:
        dense_rows = region_rows(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "fixtures",
                                              "gdi-region", "round-rect-343x481-92x88.txt"))

        def made_for(scale, rows):
            """What differs from a window made for that scale: its size, its outline, its picture."""
            problems = []
            g = p.win.get_geometry()
            size = (CLIENT[0] * scale, CLIENT[1] * scale)
            if (g.width, g.height) != size:
                problems.append(f"size {(g.width, g.height)}, not {size}")
            seen = rows_of(p.win.shape_get_rectangles(shape.SK.Bounding).rectangles)
            wrong = [y for y, want in enumerate(rows) if seen.get(y) != [want]]
            if wrong or max(seen, default=0) >= len(rows):
                problems.append(f"outline rows {wrong[:5]} of {len(rows)} not GDI's, {len(seen)} rows in all")
            # the picture's strip of sky and shore between the readout and the
            # keys: a picture drawn for the screen's pixels has detail within
            # each block of scale x scale pixels, a blown-up one has none
            if scale > 1:
                ox, oy = p.origin()
                w, h = 140 * scale, 20 * scale
                pixel = s.pixels(ox + 20 * scale, oy + 48 * scale, w, h)
                blocks = [(bx, by) for by in range(0, h, 2) for bx in range(0, w, 2)]
                flat = sum(1 for bx, by in blocks
                           if pixel(bx, by) == pixel(bx + 1, by) == pixel(bx, by + 1) == pixel(bx + 1, by + 1))
                if flat >= len(blocks) * 0.9:
                    problems.append(f"the picture blown up: {flat} of {len(blocks)} 2 x 2 blocks flat")
            return problems

        def settled(scale, rows):
            try:
                wait_for(f"the window made for scale {scale}", 5, lambda: not made_for(scale, rows))
            except TimeoutError:
                pass
            return made_for(scale, rows)

        problems = settled(1, gdi_reference_rows())
        report.check("on the left monitor (scale 1) the window is 179 x 267 with GDI's outline",
                     not problems, "size, outline rows and picture for scale 1", "; ".join(problems))
        p.drag(PICTURE_SPOTS[0], (800, 0))
        time.sleep(0.5)
        problems = settled(2, dense_rows)
        s.screenshot("screen-change-right.png", (CLIENT[0] * 2, CLIENT[1] * 2, *p.origin()))
        report.check("dragged onto the right monitor (scale 2) it is 358 x 534, outlined and drawn at its pixels",
                     not problems, "size, GDI's outline rows and picture for scale 2",
                     f"{'; '.join(problems)} (window at {p.origin()})")
        p.drag((PICTURE_SPOTS[0][0] * 2, PICTURE_SPOTS[0][1] * 2), (-800, 0))
        time.sleep(0.5)
        problems = settled(1, gdi_reference_rows())
        s.screenshot("screen-change-left.png", (*CLIENT, *p.origin()))
        report.check("dragged back onto the left monitor it is made for scale 1 again",
                     not problems, "size, outline rows and picture for scale 1",
                     f"{'; '.join(problems)} (window at {p.origin()})")
        p.click(centre(KEYS["5"]))
        text = p.readout_text()
        report.check("and a click on 5 there types 5", text == "5.", "5.", repr(text))
    finally:
        p.end()


GROUPS = [group_window, group_escape, group_drag, group_menu, group_readout, group_keys, group_boxes,
          group_focus, group_switcher, group_stacking]
# only when named, on a screen of their own
EXTRA_GROUPS = [group_small_screen, group_screen_change]


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--program", required=True)
    ap.add_argument("--artefacts", required=True)
    ap.add_argument("--time-limit", type=int, default=100,
                    help="seconds before the harness gives up and cleans up")
    ap.add_argument("--screen", default="800x600x24", help="the X server's screen, WxHxD")
    ap.add_argument("--wm", default="openbox", choices=sorted(WINDOW_MANAGERS),
                    help="the window manager to run the program under")
    ap.add_argument("--compositor", choices=["mutter", "kwin"],
                    help="in place of a window manager on the X server: this Wayland compositor nested in"
                         " it, the program an X11 client of its XWayland")
    ap.add_argument("groups", nargs="*",
                    help="run only these groups (window, escape, drag, menu, readout, keys, boxes, focus,"
                         " switcher, stacking; small_screen, screen_change)")
    args = ap.parse_args()
    missing = missing_x11_mode(args.wm)
    if missing:
        print(f"skipped: {missing}", flush=True)
        return SKIPPED

    # Every run keeps its own folder, named for when it started; "latest"
    # points at the newest. Runs side by side never share one.
    os.makedirs(args.artefacts, exist_ok=True)
    stamp = time.strftime("%Y%m%d-%H%M%S", time.gmtime())
    run_dir = tempfile.mkdtemp(prefix=f"run-{stamp}-", dir=args.artefacts)
    os.chmod(run_dir, 0o755)
    latest = os.path.join(args.artefacts, "latest")
    link = f"{latest}.{os.getpid()}"
    os.symlink(os.path.basename(run_dir), link)
    os.replace(link, latest)

    def give_up(signum, _frame):
        raise Deadline(f"signal {signum}" if signum != signal.SIGALRM
                       else f"time limit of {args.time_limit} s")
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGALRM):
        signal.signal(sig, give_up)
    signal.alarm(args.time_limit)

    report = Report(group="")
    session = CompositorSession(run_dir, args.compositor) if args.compositor else \
        Session(run_dir, args.screen, args.wm)
    skipped = None
    try:
        session.start()
        for group in GROUPS + EXTRA_GROUPS:
            name = group.__name__.removeprefix("group_")
            if (args.groups or group in EXTRA_GROUPS) and name not in args.groups:
                continue
            started = time.monotonic()
            try:
                group(session, args.program, report)
            except Deadline:
                raise
            except Exception as e:          # one broken group must not hide the others
                report.check("ran to its end without an error", False, "no error",
                             f"{type(e).__name__}: {e}")
            print(f"       [{name}] took {time.monotonic() - started:.1f} s", flush=True)
    except Deadline as e:
        report.check("the run finished", False, "all groups within the limit", f"stopped by {e}")
    except Unavailable as e:
        skipped = e
    except Exception as e:
        report.group = "set-up"
        report.check("the X server, window manager and buses start", False, "a working session",
                     f"{type(e).__name__}: {e}")
    finally:
        signal.alarm(0)
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(sig, signal.SIG_IGN)
        session.stop()
    print(f"artefacts in {run_dir}")
    if skipped:
        print(f"skipped: {skipped}")
        return SKIPPED
    print(f"{report.passed} passed, {report.failed} failed" + (f", {report.skipped} skipped" if report.skipped else ""))
    return 1 if report.failed or not report.passed else 0


if __name__ == "__main__":
    sys.exit(main())
