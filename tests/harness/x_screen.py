"""The X screen as the X11 and the Wine drivers read it and press on it from outside.

A mix-in for a session: the window manager's properties of a window, its
place and states, the screen's pixels and screenshots, and the pointer and
keys through xdotool.
"""

import os
import time

from Xlib import X, display as xdisplay, error as xerror
from Xlib.ext import shape, xtest

import x_session

# The screen behind the windows: a grey root makes the cut-away corners
# visible in the screenshots.
ROOT_GREY = (0x70, 0x78, 0x80)
# How far the drivers drag a window, in screen pixels at any density.
DRAG = (60, 40)


class XScreen:
    """Whoever mixes this in sets self.env, with DISPLAY, and self.artefacts, then calls connect_x()."""

    def connect_x(self):
        self.x = xdisplay.Display(self.env["DISPLAY"])
        self.root = self.x.screen().root

    def grey_root(self):
        self.root.change_attributes(background_pixel=int.from_bytes(bytes(ROOT_GREY), "big"))
        self.root.clear_area()
        self.x.sync()

    # --- what X and the window manager say of a window ----------------------------------

    def atom(self, name):
        return self.x.intern_atom(name)

    def prop(self, win, name):
        try:
            p = win.get_full_property(self.atom(name), X.AnyPropertyType)
        except xerror.XError:
            return None
        if p is None:
            return None
        return p.value if isinstance(p.value, (str, bytes)) else list(p.value)

    def text(self, win, name):
        """A text property as a string, such as _NET_WM_NAME (UTF-8 bytes to Xlib)."""
        value = self.prop(win, name)
        return value.decode() if isinstance(value, bytes) else value

    def atom_names(self, values):
        return [self.x.get_atom_name(v) for v in values or []]

    def clients(self):
        """The windows the window manager manages, in the order it lists them."""
        return [self.x.create_resource_object("window", wid)
                for wid in self.prop(self.root, "_NET_CLIENT_LIST") or []]

    def find_client(self, wm_class, title=None, pid=None):
        """The managed window whose WM_CLASS holds wm_class (in lower case), with
        that WM_NAME and of that process where they are given, or None.

        A window that names no process passes for any."""
        for w in self.clients():
            try:
                cls = w.get_wm_class() or ()
                name = w.get_wm_name() if title is not None else None
            except xerror.XError:
                continue
            if wm_class not in map(str.lower, cls) or (title is not None and name != title):
                continue
            owner = self.prop(w, "_NET_WM_PID") if pid is not None else None
            if not owner or owner[0] == pid:
                return w
        return None

    def top_level_of(self, w):
        while True:
            parent = w.query_tree().parent
            if parent.id == self.root.id:
                return w
            w = parent

    def origin(self, win):
        """Where a window's top left is on the screen, as X has it."""
        t = self.root.translate_coords(win, 0, 0)
        return t.x, t.y

    def states(self, win):
        return self.atom_names(self.prop(win, "_NET_WM_STATE"))

    def input_focus(self):
        """The window that holds X's input focus, by its id: X.NONE or
        X.PointerRoot where no window does."""
        focus = self.x.get_input_focus().focus
        return getattr(focus, "id", focus)

    def focused_client(self):
        """The window the window manager manages (it has WM_STATE) that holds
        X's input focus or holds the window that does; the focus itself where
        no managed window holds it. A program may hand the focus to a child
        of its window."""
        focus = w = self.input_focus()
        while w not in (X.NONE, X.PointerRoot):
            win = self.x.create_resource_object("window", w)
            if self.prop(win, "WM_STATE") is not None:
                return w
            try:
                w = win.query_tree().parent.id
            except xerror.XError:
                break
        return focus

    # --- the screen -----------------------------------------------------------------------

    def grab(self, x, y, w, h):
        """The screen's pixels in that rectangle, four bytes each: blue, green, red, unused."""
        return self.root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data

    def pixels(self, x, y, w, h):
        """A reader of the screen's colours in that rectangle, as (r, g, b)."""
        return pixel_reader(self.grab(x, y, w, h), w)

    def screenshot(self, name, crop=None):
        x_session.screenshot(self.env, os.path.join(self.artefacts, name), crop)

    # --- input, as a person's ---------------------------------------------------------------

    def xdotool(self, *args):
        x_session.xdotool(self.env, *args)

    def pointer_position(self):
        q = self.root.query_pointer()
        return q.root_x, q.root_y

    def window_under_pointer(self):
        """The top-level window X finds under the pointer, or None over the bare screen."""
        child = self.root.query_pointer().child
        return getattr(child, "id", child) or None

    def pointer_to(self, x, y):
        # xdotool's --sync waits forever when the pointer is already there
        self.xdotool("mousemove", x, y)
        x_session.wait_for(f"the pointer at {(x, y)}", 2, lambda: self.pointer_position() == (x, y), 0.01)

    def click_at(self, x, y, button=1):
        self.pointer_to(x, y)
        time.sleep(0.05)
        self.xdotool("click", button)

    def tap_at(self, x, y):
        """A left press let go at once, quicker than a window handles the
        press. Both go to the X server in one write, so a window reads the
        release together with the press; xdotool's click writes them one by
        one, and on a busy machine a window may handle the press before the
        release has happened at all."""
        self.pointer_to(x, y)
        time.sleep(0.05)
        xtest.fake_input(self.x, X.ButtonPress, 1)
        xtest.fake_input(self.x, X.ButtonRelease, 1)
        self.x.flush()

    def drag(self, x, y, by, settle):
        """A left drag from (x, y) by `by` in six steps, and `settle` seconds for the window to follow."""
        self.pointer_to(x, y)
        time.sleep(0.1)
        self.xdotool("mousedown", 1)
        time.sleep(0.3)                  # a person holds still for a moment before moving
        steps = 6
        for i in range(1, steps + 1):
            self.pointer_to(x + by[0] * i // steps, y + by[1] * i // steps)
            time.sleep(0.05)
        time.sleep(0.2)
        self.xdotool("mouseup", 1)
        time.sleep(settle)


def shape_rows(win):
    """A window's XShape bounding region as rows: for each row from the top,
    its spans (left, right exclusive), touching rectangles joined."""
    rows = {}
    for r in win.shape_get_rectangles(shape.SK.Bounding).rectangles:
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


def pixel_reader(data, w):
    """The colours of a grab (XScreen.grab) w pixels wide, as (r, g, b) of (x, y)."""
    return lambda px, py: tuple(data[(py * w + px) * 4 + i] for i in (2, 1, 0))


def flat_blocks(pixel, w, h):
    """How many of the whole 2 x 2 pixel blocks in w x h, from the top left,
    are of one colour, and of how many: a picture drawn for the screen's
    pixels has detail within each block, a picture blown up to twice its
    size has none."""
    blocks = [(bx, by) for by in range(0, h - 1, 2) for bx in range(0, w - 1, 2)]
    flat = sum(1 for bx, by in blocks
               if pixel(bx, by) == pixel(bx + 1, by) == pixel(bx, by + 1) == pixel(bx + 1, by + 1))
    return flat, len(blocks)
