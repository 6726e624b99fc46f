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

import os
import subprocess
import sys
import time

from Xlib import X, display as xdisplay

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "harness"))
import suite  # noqa: E402
from design import (ACCESSIBLE_NAMES, CLIENT, CORNER, DESKTOP_ID, INSTANCE, KEYS, OUTLINE,  # noqa: E402
                    PICTURE_SPOTS, PICTURE_STRIP, READOUT, START, WINDOW_TITLE, centre)
from gdi_region import outline_rows  # noqa: E402
from qt_program import EXIT_SECONDS, QtX11Program  # noqa: E402
from window_manager import WINDOW_MANAGERS, missing_x11_mode  # noqa: E402
from x11_desktop import WindowManagerSession, XWaylandSession  # noqa: E402
from x_screen import DRAG, flat_blocks, shape_rows  # noqa: E402
from x_session import settle, wait_for  # noqa: E402

# Places on the client area off the outline, where the region is cut away:
# the four corners, right of the outline and below it.
_RIGHT, _BOTTOM = OUTLINE[0] - 2, OUTLINE[1] - 2
CUT_AWAY = [(1, 1), (_RIGHT, 1), (1, _BOTTOM), (_RIGHT, _BOTTOM),
            ((OUTLINE[0] + CLIENT[0]) // 2, 100), (90, (OUTLINE[1] + CLIENT[1]) // 2 + 2)]
# Places on the outline, next to its edges.
INSIDE = [(OUTLINE[0] // 2, 1), (1, OUTLINE[1] // 2), (_RIGHT, OUTLINE[1] // 2), (OUTLINE[0] // 2, _BOTTOM)]

# Window managers that draw a soft shadow along the outline, their own style.
SHADOWING = {"mutter"}


def shape_problems(rows):
    if not rows:
        return ["the bounding region is empty"]
    width, height = OUTLINE
    problems = []
    xs = [x for spans in rows.values() for s in spans for x in s]
    box = (min(xs), min(rows), max(xs), max(rows) + 1)
    if box != (0, 0, width, height):
        problems.append(f"bounding box {box}, not (0, 0, {width}, {height})")
    for y in range(height):
        spans = rows.get(y, [])
        if len(spans) != 1:
            problems.append(f"row {y} has spans {spans}, not one")
            continue
        a, b = spans[0]
        if a != width - b:
            problems.append(f"row {y} spans {a}..{b - 1}, not symmetric about the middle")
        corner = CORNER[1] // 2
        if corner <= y < height - corner and (a, b) != (0, width):
            problems.append(f"row {y} spans {a}..{b - 1}, not the full width")
    # GDI's own rows for the outline, made under Wine: no tolerance
    for y, want in enumerate(outline_rows()):
        if rows.get(y) != [want]:
            problems.append(f"row {y} spans {rows.get(y)}, GDI's rule {want}")
    return problems


def shadow_of(seen, behind):
    """Whether a pixel is the one behind it darkened evenly, as a shadow falls on it."""
    factor = sum(seen) / max(1, sum(behind))
    return 0.5 <= factor <= 1 and all(abs(a - factor * b) <= 4 for a, b in zip(seen, behind))


class WindowCase(suite.DisplayCase):
    """The calculator's window as the window manager manages it, a group of checks a method."""

    # on a screen of their own
    named_only = ("small_screen", "screen_change")

    def start_program(self, run=None, **env):
        """The program started for this group, ended with it."""
        p = QtX11Program(self.session, self.args.program, run or self.group.replace("_", "-"), **env)
        self.addCleanup(p.end)
        return p

    def open_menu(self, p, at):
        """A right press on the picture at `at`, and the menu it opens."""
        s = self.session
        before = set(s.mapped_top_levels())
        p.click(at, button=3)
        return next(iter(wait_for("the menu", 3, lambda: set(s.mapped_top_levels()) - before)))

    def choose(self, menu, access_key):
        s = self.session
        s.xdotool("key", access_key)
        wait_for("the menu to close", 3, lambda: menu not in s.mapped_top_levels())

    def open_box(self, p, how):
        """Opens the Info box from the menu, or the division-by-zero box from the keys."""
        if how == "Info":
            self.choose(self.open_menu(p, PICTURE_SPOTS[1]), "f")
        else:
            for name in ["7", "/", "0", "="]:
                p.click(centre(KEYS[name]))
        return wait_for(f"the {how} box", 5, p.box)

    def test_window(self):
        s = self.session
        p = self.start_program()
        self.check(f"the window starts at the design's place {START}", p.origin() == START, START, p.origin())
        geo = p.win.get_geometry()
        self.check(f"the client area is {CLIENT[0]} x {CLIENT[1]}", (geo.width, geo.height) == CLIENT,
                   CLIENT, (geo.width, geo.height))
        extents = s.prop(p.win, "_NET_FRAME_EXTENTS")
        fgeo = p.frame.get_geometry()
        # mutter and KWin set no extents at all on a window they do not frame
        self.check("no decorations: no frame extents and the frame no bigger than the client",
                   extents in (None, [0, 0, 0, 0]) and (fgeo.width, fgeo.height) == (geo.width, geo.height),
                   f"_NET_FRAME_EXTENTS [0, 0, 0, 0], frame {CLIENT}",
                   f"_NET_FRAME_EXTENTS {extents}, frame {(fgeo.width, fgeo.height)}")
        names = tuple(p.win.get_wm_class() or ())
        self.check(f"an X11 client of {s.where}, its class {DESKTOP_ID}", names == (INSTANCE, DESKTOP_ID),
                   f"WM_CLASS {(INSTANCE, DESKTOP_ID)}", f"WM_CLASS {names}")
        title = s.text(p.win, "_NET_WM_NAME")
        self.check(f"the title is '{WINDOW_TITLE}'", title == WINDOW_TITLE, WINDOW_TITLE, title)
        states = p.states()
        wanted = ["_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"]
        self.check("topmost and off the taskbar and pager from the start",
                   all(w in states for w in wanted), f"_NET_WM_STATE holding {wanted}", states)

        problems = shape_problems(shape_rows(p.win))
        self.check(f"the XShape bounding region is the {OUTLINE[0]} x {OUTLINE[1]} rounded rectangle",
                   not problems, "one symmetric span per row, each as GDI's rule makes it",
                   "; ".join(problems[:6]) + (f" (+{len(problems) - 6} more)" if len(problems) > 6 else ""))

        # the pointer goes through where the region is cut away, and only there
        misses = []
        for point, inside in [(point, False) for point in CUT_AWAY] + [(point, True) for point in INSIDE]:
            s.pointer_to(*p.at(point))
            if (s.window_under_pointer() == p.frame.id) != inside:
                misses.append(f"{point} {'missed' if inside else 'hit'} the window")
        self.check("pointer hits the window inside the region only", not misses,
                   "hits at the inner points, none at the cut-away ones", "; ".join(misses))

        yellow = settle(3, p.yellow_in_readout, lambda n: n >= 20)
        self.check("the readout is drawn in yellow", yellow >= 20, "at least 20 yellow pixels in the readout", yellow)
        s.screenshot("window.png", (*CLIENT, *p.origin()))
        place = p.origin()
        shown = s.pixels(*place, *CLIENT)

        import pyatspi
        ox, oy = p.origin()
        wrong = []
        for caption, rect in KEYS.items():
            name = ACCESSIBLE_NAMES[caption]
            key = p.button(name)
            if key is None:
                wrong.append(f"no key named {name!r}")
                continue
            e = key.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            seen = (e.x - ox, e.y - oy, e.width, e.height)
            if seen != rect:
                wrong.append(f"{name} at {seen}")
        self.check("every key is named for screen readers and sits where X has the window",
                   not wrong, "the layout's rectangles, relative to the X position", "; ".join(wrong))

        text = p.readout_text()
        self.check("the readout shows '0.' at start", text == "0.", "0.", repr(text))
        for name in ["5", "+", "3", "="]:
            p.click(centre(KEYS[name]))
        self.eventually("clicks on 5 + 3 = show 8 in the readout", p.readout_text, "8")
        p.end()

        # What the screen shows there once the window is gone: the root's grey,
        # or whatever the window manager paints behind its windows, which a
        # compositing one may paint only some time after it started.
        behind = s.settled_pixels(*place, *CLIENT, gone=READOUT)
        drawn = [(pt, shown(*pt), behind(*pt)) for pt in CUT_AWAY
                 if shown(*pt) != behind(*pt) and not (s.wm in SHADOWING and shadow_of(shown(*pt), behind(*pt)))]
        self.check("nothing is drawn where the region is cut away"
                   + (f" ({s.wm} darkens the screen there with its shadow)" if s.wm in SHADOWING else ""),
                   not drawn, "the screen as it is without the window",
                   "; ".join(f"{pt}: {now} where it is {was} without the window" for pt, now, was in drawn))

    def test_escape(self):
        s = self.session
        p = self.start_program()
        # No click first: the program has to take the focus by itself. Esc goes
        # as soon as a person could press it for this window: once it is shown
        # and holds the X input focus. _NET_ACTIVE_WINDOW says nothing here:
        # openbox leaves it naming the previous group's window after that one
        # is gone, and the new window gets the same X id.
        ready = settle(5, lambda: p.yellow_in_readout() >= 20 and p.holds_input_focus(), interval=0.01)
        if not self.check("the window takes the X input focus by itself", ready,
                          f"the focus on window {p.win.id:#x} within 5 s",
                          f"X input focus on {s.input_focus():#x}, readout painted: {p.yellow_in_readout() >= 20}"):
            return
        s.xdotool("key", "Escape")
        status = p.wait_exit(EXIT_SECONDS)
        self.check("Esc right after start ends the program with status 0", status == 0,
                   f"exit status 0 within {EXIT_SECONDS} s", p.ended_with(status))

    def test_drag(self):
        s = self.session
        p = self.start_program()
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
                settle(3, p.origin, lambda now: now == target)
            after = p.origin()
            moved = (after[0] - before[0], after[1] - before[1])
            self.check(f"a left drag by {by} {what} moves the window by {expected}",
                       moved == expected, expected,
                       f"moved by {moved} (from {before} to {after}); pressed at {press}, the"
                       f" program asked the window manager for moves from {move_requests() or 'nowhere'}")
        watch.close()

        seven = p.button(ACCESSIBLE_NAMES["7"])
        if seven is not None:
            seven.clear_cache()
            pressed = seven.getState().contains(pyatspi.STATE_PRESSED)
            self.check("the key 7 does not stay pressed after a drag from it", not pressed, "not pressed", "pressed")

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
        self.check("after the drags the window no longer follows the pointer, and nobody holds it",
                   after == before and grab == X.GrabSuccess,
                   f"the window staying at {before}, the pointer free",
                   f"window at {after}, pointer "
                   + ("free" if grab == X.GrabSuccess else f"held by another client (grab status {grab})"))

        p.click(centre(KEYS["5"]))
        self.eventually("after the drags a click on 5 types 5 (and the drag from 7 typed nothing)",
                        p.readout_text, "5.", timeout=2)

    def test_menu(self):
        s = self.session
        p = self.start_program()
        p.win.change_attributes(event_mask=X.StructureNotifyMask)
        s.x.sync()

        def opened_menu(shot=None):
            try:
                menu = self.open_menu(p, PICTURE_SPOTS[1])
            except TimeoutError:
                self.check("a right press on the picture opens a menu", False,
                           "a newly mapped window", "no new window within 3 s")
                return None
            stack = s.mapped_top_levels()
            press = p.at(PICTURE_SPOTS[1])
            g = s.x.create_resource_object("window", menu).get_geometry()
            above = stack.index(menu) > stack.index(p.frame.id)
            self.check("a right press on the picture opens a menu above the window, at the press",
                       above and (g.x, g.y) == press,
                       f"a new mapped window stacked above the calculator, its top left at {press}",
                       f"window {menu:#x} stacked {'above' if above else 'below'} it, at {(g.x, g.y)}")
            if shot:
                time.sleep(0.3)
                s.screenshot(shot)
            return menu

        def choose_on_top(menu, how):
            if how == "click":
                # On Top is the first of three items
                g = s.x.create_resource_object("window", menu).get_geometry()
                s.pointer_to(g.x + g.width // 2, g.y + g.height // 6)
                time.sleep(0.05)
                s.xdotool("click", 1)
                wait_for("the menu to close", 3, lambda: menu not in s.mapped_top_levels())
            else:
                self.choose(menu, how)

        def unmapped_since():
            seen = False
            while s.x.pending_events():
                if s.x.next_event().type == X.UnmapNotify:
                    seen = True
            return seen

        def above():
            return "_NET_WM_STATE_ABOVE" in p.states()

        def settles(want):
            return settle(3, above, lambda now: now == want)

        steps = [("choosing On Top clears topmost", "t", False),
                 ("choosing On Top again makes it topmost", "click", True),
                 ("choosing On Top once more clears it", "t", False)]
        for i, (what, how, want) in enumerate(steps):
            menu = opened_menu("menu.png" if i == 0 else None)
            if menu is None:
                return
            place = p.origin()
            unmapped_since()
            choose_on_top(menu, how)
            if not p.exists():
                self.check(f"{what} on the live window", False, f"window {p.win.id:#x} kept",
                           "it was destroyed: the program made a new window for it")
                return
            now = settles(want)
            self.check(f"{what} ({'a click on it' if how == 'click' else f'access key {how!r}'})",
                       now == want, f"_NET_WM_STATE_ABOVE {'set' if want else 'cleared'}", p.states())
            unmapped, now_at = unmapped_since(), p.origin()
            self.check("  ... on the live window: no unmap, no move",
                       not unmapped and now_at == place, f"mapped throughout, at {place}",
                       f"unmapped: {unmapped}, now at {now_at}")
        p.click(centre(KEYS["C"]))
        self.check("C makes the window topmost again", settles(True), "_NET_WM_STATE_ABOVE set", p.states())

        menu = opened_menu()
        if menu is None:
            return
        p.click(centre(KEYS["5"]))
        closed = settle(3, lambda: menu not in s.mapped_top_levels())
        time.sleep(0.3)
        text = p.readout_text()
        self.check("a click on 5 while the menu is open closes the menu and presses no key",
                   closed and text == "0.", "menu closed, readout '0.'",
                   f"menu {'closed' if closed else 'still open'}, readout {text!r}")

        menu = opened_menu()
        if menu is None:
            return
        s.xdotool("key", "x")
        status = p.wait_exit(EXIT_SECONDS)
        self.check("Exit from the menu (access key 'x') ends the program with status 0",
                   status == 0, f"exit status 0 within {EXIT_SECONDS} s", p.ended_with(status))

    def test_readout(self):
        """A result wider than the readout at 12 pt is drawn whole, its sign inside the border."""
        s = self.session
        p = self.start_program()
        for name in ["1", "-", "2", "/", "3", "="]:
            p.click(centre(KEYS[name]))
        text = settle(3, p.readout_text, lambda t: t == "-0.333333333333333")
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
        self.check("after 1 - 2 / 3 = the readout says -0.333333333333333 and draws its minus sign whole",
                   text == "-0.333333333333333" and bool(minus),
                   "the text, its leftmost mark a short bar halfway up, clear of the left border",
                   f"text {text!r}, leftmost mark in column {first} on rows {rows}")

    def test_keys(self):
        """A key takes only the left button, and never stays down once its button is up."""
        s = self.session
        p = self.start_program()
        import pyatspi
        before = set(s.mapped_top_levels())
        p.click(centre(KEYS["5"]), button=3)
        time.sleep(0.5)
        opened = set(s.mapped_top_levels()) - before
        text = p.readout_text()
        self.check("a right press on a key opens no menu and types nothing",
                   not opened and text == "0.", "no new window, readout '0.'",
                   f"new windows {sorted(opened)}, readout {text!r}")

        # the focus starts on 7: Space holds it down, the menu takes the release
        wait_for("the window becoming active", 3, lambda: s.active_window() == p.win.id)
        seven = p.button(ACCESSIBLE_NAMES["7"])

        def pressed():
            seven.clear_cache()
            return seven.getState().contains(pyatspi.STATE_PRESSED)
        s.xdotool("keydown", "space")
        held = settle(2, pressed)
        try:
            menu = self.open_menu(p, PICTURE_SPOTS[1])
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
        self.check("a key held by Space when the menu opened is up after it, and typed nothing",
                   held and menu is not None and not still and text == "0.",
                   "7 pressed while held, a menu, then 7 not pressed and readout '0.'",
                   f"held: {held}, menu: {menu is not None}, pressed after: {still}, readout {text!r}")

    def test_boxes(self):
        """A message box has a title and a close button only, and cannot be minimised."""
        s = self.session
        p = self.start_program()
        box = self.open_box(p, "division-by-zero")
        owner = s.prop(box, "WM_TRANSIENT_FOR")
        modal = "_NET_WM_STATE_MODAL" in s.states(box)
        above = settle(3, lambda: (lambda order: box.id in order and p.win.id in order
                                   and order.index(box.id) > order.index(p.win.id))(s.client_stacking()))
        self.check("the box is owned by the calculator, modal, and stacked above it",
                   owner == [p.win.id] and modal and above,
                   f"WM_TRANSIENT_FOR {p.win.id:#x}, _NET_WM_STATE_MODAL, above in _NET_CLIENT_LIST_STACKING",
                   f"WM_TRANSIENT_FOR {owner}, modal: {modal}, above: {above}")
        title = s.text(box, "_NET_WM_NAME")
        # _MOTIF_WM_HINTS: flags, functions, decorations; functions 8 minimise,
        # 16 maximise; decorations 32 minimise, 64 maximise
        hints = s.prop(box, "_MOTIF_WM_HINTS") or [0, 0, 0]
        asks = (hints[0] & 1 and not hints[1] & (1 | 8 | 16) and hints[1] & 32
                and hints[0] & 2 and not hints[2] & (1 | 32 | 64))
        self.check("the box 'Calculator' asks for a title and a close button only",
                   title == "Calculator" and bool(asks),
                   "title 'Calculator', _MOTIF_WM_HINTS with close, without minimise and maximise",
                   f"title {title!r}, _MOTIF_WM_HINTS {hints}")

        def iconic(w):
            return (s.prop(w, "WM_STATE") or [0])[0] == 3
        s.xdotool("windowminimize", box.id)
        time.sleep(0.3)
        back = settle(3, lambda: not iconic(box) and not iconic(p.win))
        s.screenshot("box.png")
        self.check("minimising the box leaves neither it nor the calculator minimised",
                   back, "both in the normal state",
                   f"box iconic: {iconic(box)}, calculator iconic: {iconic(p.win)}")
        s.xdotool("key", "Return")
        wait_for("the box to close", 3, lambda: p.box() is None)
        text = p.readout_text()
        self.check("the box closes, and the readout shows what was typed", text == "7.", "7.", repr(text))

    def test_focus(self):
        """Whichever way a box of the program's was closed, the window has the keyboard again: Esc ends it.

        openbox hands the focus, when a window closes, only to windows that have a
        taskbar entry (or are dialogs, modal or asking for attention), so the window
        has to take it back itself. KWin makes the calculator the active window
        when it is clicked while its box is open, and has nothing to hand over
        once the box is gone.
        """
        s = self.session

        def focused():
            return f"active {s.active_window():#x}, X input focus on {s.input_focus():#x}"

        # the box, whether the calculator is clicked while it is open, how it is closed
        cases = [("Info", False, "Return"), ("Info", True, "Return"), ("division-by-zero", True, "Escape"),
                 ("division-by-zero", False, "a click on OK"), ("Info", True, "a click on OK")]
        for i, (which, click_window, dismiss) in enumerate(cases):
            p = self.start_program(f"focus-{i}")
            wait_for("the window becoming active", 3, lambda: s.active_window() == p.win.id)
            box = self.open_box(p, which)
            wait_for(f"the {which} box active", 3, lambda: s.active_window() == box.id)
            if click_window:
                # below the box, on the picture: nothing for the calculator to do while the box is open
                p.click(PICTURE_SPOTS[1])
                time.sleep(0.3)
            clicked = focused()
            if dismiss == "a click on OK":
                import pyatspi
                ok = wait_for("the box's OK button on the AT-SPI bus", 5, lambda: p.button("OK"), 0.2)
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
                late = "closed within 10 s more" if settle(10, lambda: p.box() is None) else "still open 10 s later"
                raise TimeoutError(f"{e} (pressed at {press}, the box at {s.origin(box)}; {late})") from None
            # A bound on a hang only: the check below fails all the same if
            # the window never takes the keyboard back. Once, on a machine
            # running two whole CI runs at a time, the window was not active
            # yet after three seconds, and the Esc pressed then was lost.
            settle(10, lambda: s.active_window() == p.win.id)
            # A person presses Esc some tenths of a second after seeing the box
            # go, by when the toolkit has settled which of its windows is
            # active (a tenth of a second after one of them lost the focus).
            time.sleep(0.5)
            after = focused()
            # Esc reaches the program only through the keyboard focus
            s.xdotool("key", "Escape")
            status = p.wait_exit(EXIT_SECONDS)
            self.check(f"after the {which} box is closed by {dismiss}"
                       + (", the calculator clicked while it was open" if click_window else "")
                       + ": Esc ends the program",
                       status == 0, f"active {p.win.id:#x}, exit status 0 within {EXIT_SECONDS} s",
                       f"after the click: {clicked}; after the box: {after}; status {status}")
            p.end()

    def test_switcher(self):
        """Alt+Tab passes the calculator by, as the taskbar does.

        The windows are made active in the order B, calculator, A; from A, Alt+Tab
        goes to the most recent window before it that the switcher lists. While
        Alt is held, KWin shows only the window the switcher would go to.
        """
        s = self.session
        a = s.other_window("A", 20, 20, 150, 100, 0x3060C0)
        b = s.other_window("B", 20, 300, 150, 100, 0xC06030)
        self.addCleanup(s.destroy, a, b)
        p = self.start_program()
        s.click_window(b, (75, 50))
        p.click(centre(READOUT))            # a press on the readout does nothing but make it active
        wait_for("the calculator active after a click on it", 3, lambda: s.active_window() == p.win.id)
        s.click_window(a, (75, 50))
        s.xdotool("keydown", "alt")
        s.xdotool("key", "Tab")
        time.sleep(0.3)
        s.screenshot("switcher.png")
        s.xdotool("keyup", "alt")
        # xfwm4 names no window active for a moment while it switches
        now = settle(3, s.active_window, lambda active: active not in (a.id, X.NONE))
        names = {a.id: "A", b.id: "B", p.win.id: "the calculator"}
        self.check("Alt+Tab from A, after B and the calculator, goes to B", now == b.id,
                   f"B ({b.id:#x}) active", f"{names.get(now, 'window')} ({now:#x}) active")

    def test_stacking(self):
        """The window stays above a window clicked over it; with On Top off it goes below; C lifts it again."""
        s = self.session
        # over the calculator's lower left, clear of its top row of keys
        other = s.other_window("Other", 60, 250, 200, 150, 0x30A050)
        self.addCleanup(s.destroy, other)
        p = self.start_program()

        def above_other():
            order = s.client_stacking()
            return p.win.id in order and other.id in order and order.index(p.win.id) > order.index(other.id)

        def settles(want):
            return settle(3, above_other, lambda above: above == want)

        def stacking():
            return f"stacking from the bottom {[hex(w) for w in s.client_stacking()]}"

        spot = (20, 100)                     # on the other window, left of the calculator
        s.click_window(other, spot)
        self.check("a click on a window over it leaves the calculator above that window",
                   settles(True) is True,
                   "the calculator above the other window in _NET_CLIENT_LIST_STACKING", stacking())
        s.screenshot("stacking-on-top.png")

        self.choose(self.open_menu(p, PICTURE_SPOTS[0]), "t")
        wait_for("the topmost state cleared", 3, lambda: "_NET_WM_STATE_ABOVE" not in p.states())
        s.click_window(other, spot)
        self.check("with On Top off a click on the other window brings that window above the calculator",
                   settles(False) is False, "the other window above the calculator", stacking())
        s.screenshot("stacking-off.png")

        p.click(centre(KEYS["C"]))
        wait_for("the topmost state set again", 3, lambda: "_NET_WM_STATE_ABOVE" in p.states())
        s.click_window(other, spot)
        self.check("after C a click on the other window leaves the calculator above it again",
                   settles(True) is True,
                   "the calculator above the other window", stacking())

    def test_small_screen(self):
        """Run with --screen 300x300x24: the window moves just enough to be wholly seen."""
        s = self.session
        p = self.start_program()
        g = s.root.get_geometry()
        expected = (min(START[0], g.width - OUTLINE[0]), min(START[1], g.height - OUTLINE[1]))
        s.screenshot("small-screen.png")
        self.check(f"on a {g.width} x {g.height} screen the outline starts wholly visible, moved no further",
                   p.origin() == expected, expected, p.origin())

    def test_screen_change(self):
        """Run with --screen 1600x800x24: dragged onto a monitor of twice the density, the window is made anew there.

        The one X screen is split into two RandR monitors, which the toolkit takes
        for two screens: the left one at scale 1, the right one at scale 2.
        """
        s = self.session
        for name, geometry in [("left", "800/211x800/211+0+0"), ("right", "800/211x800/211+800+0")]:
            subprocess.run(["xrandr", "--setmonitor", name, geometry, "screen" if name == "left" else "none"],
                           env=s.env, check=True, stdin=subprocess.DEVNULL, capture_output=True)
        p = self.start_program(QT_SCREEN_SCALE_FACTORS="left=1;right=2")

        def made_for(scale):
            """What differs from a window made for that scale: its size, its outline, its picture."""
            problems = []
            g = p.win.get_geometry()
            size = (CLIENT[0] * scale, CLIENT[1] * scale)
            if (g.width, g.height) != size:
                problems.append(f"size {(g.width, g.height)}, not {size}")
            rows = outline_rows(scale)
            seen = shape_rows(p.win)
            wrong = [y for y, want in enumerate(rows) if seen.get(y) != [want]]
            if wrong or max(seen, default=0) >= len(rows):
                problems.append(f"outline rows {wrong[:5]} of {len(rows)} not GDI's, {len(seen)} rows in all")
            # the picture's strip of sky and shore between the readout and the keys
            if scale > 1:
                ox, oy = p.origin()
                x, y, w, h = (side * scale for side in PICTURE_STRIP)
                flat, blocks = flat_blocks(s.pixels(ox + x, oy + y, w, h), w, h)
                if flat >= blocks * 0.9:
                    problems.append(f"the picture blown up: {flat} of {blocks} 2 x 2 blocks flat")
            return problems

        def settled(scale):
            return settle(5, lambda: made_for(scale), lambda problems: not problems)

        problems = settled(1)
        self.check(f"on the left monitor (scale 1) the window is {CLIENT[0]} x {CLIENT[1]} with GDI's outline",
                   not problems, "size, outline rows and picture for scale 1", "; ".join(problems))
        p.drag(PICTURE_SPOTS[0], (800, 0))
        time.sleep(0.5)
        problems = settled(2)
        s.screenshot("screen-change-right.png", (CLIENT[0] * 2, CLIENT[1] * 2, *p.origin()))
        self.check(f"dragged onto the right monitor (scale 2) it is {CLIENT[0] * 2} x {CLIENT[1] * 2},"
                   " outlined and drawn at its pixels",
                   not problems, "size, GDI's outline rows and picture for scale 2",
                   f"{'; '.join(problems)} (window at {p.origin()})")
        p.drag((PICTURE_SPOTS[0][0] * 2, PICTURE_SPOTS[0][1] * 2), (-800, 0))
        time.sleep(0.5)
        problems = settled(1)
        s.screenshot("screen-change-left.png", (*CLIENT, *p.origin()))
        self.check("dragged back onto the left monitor it is made for scale 1 again",
                   not problems, "size, outline rows and picture for scale 1",
                   f"{'; '.join(problems)} (window at {p.origin()})")
        p.click(centre(KEYS["5"]))
        text = p.readout_text()
        self.check("and a click on 5 there types 5", text == "5.", "5.", repr(text))


def add_arguments(parser):
    parser.add_argument("--screen", default="800x600x24", help="the X server's screen, WxHxD")
    parser.add_argument("--wm", default="openbox", choices=sorted(WINDOW_MANAGERS),
                        help="the window manager to run the program under")
    parser.add_argument("--compositor", choices=["mutter", "kwin"],
                        help="in place of a window manager on the X server: this Wayland compositor nested in"
                             " it, the program an X11 client of its XWayland")


def make_session(args, folder):
    if args.compositor:
        return XWaylandSession(folder, args.compositor)
    missing = missing_x11_mode(args.wm)
    if missing:
        raise suite.Unavailable(missing)
    return WindowManagerSession(folder, args.screen, args.wm)


if __name__ == "__main__":
    sys.exit(suite.main(__doc__, [WindowCase], make_session, add_arguments))
