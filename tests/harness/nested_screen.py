"""The X screen of a compositor's XWayland, read from X and seen and pressed on through the Xvfb the compositor is nested in."""

import os
import time

from Xlib import X, display as xdisplay, error as xerror
from Xlib.ext import xtest
from Xlib.protocol import display as xprotocol, event as xevent

import x_session
from x_screen import XScreen


class NestedXScreen(XScreen):
    """XScreen for an X11 client of XWayland.

    X (self.env's DISPLAY, the XWayland) tells the windows, their places and
    the window manager's properties, as the compositor keeps them for its X11
    clients. What the screen shows, and the pointer and keys, belong to the
    compositor: they are the Xvfb's of self.outer_env, whose top left is the
    output's, pixel for pixel. An XWayland draws no root window of its own.
    Whoever mixes this in sets self.outer_env besides self.env, and
    self.output, the output's size.
    """

    def connect_x(self):
        super().connect_x()
        self.outer = display_of_its_own(self.outer_env["DISPLAY"])
        self.outer_root = self.outer.screen().root

    def grey_root(self):
        pass                                   # the compositor paints the desktop

    def grab(self, x, y, w, h):
        self.park_pointer()
        return self.outer_root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data

    def screenshot(self, name, crop=None):
        self.park_pointer()
        x_session.screenshot(self.outer_env, os.path.join(self.artefacts, name), crop)

    def park_pointer(self):
        """The pointer to the output's far corner: the compositor draws its
        cursor into what it shows, and a person looks past it."""
        park = (self.output[0] - 20, self.output[1] - 20)
        if self.pointer_position() != park:
            self.pointer_to(*park)
            time.sleep(0.1)                    # a frame without the cursor over the window

    def xdotool(self, *args):
        # asks of the window manager about a window go to the XWayland that has it
        x_session.xdotool(self.env if str(args[0]).startswith("window") else self.outer_env, *args)

    def pointer_position(self):
        q = self.outer_root.query_pointer()
        return q.root_x, q.root_y

    def pointer_to(self, x, y):
        move_pointer(self.outer, x, y)
        x_session.wait_for(f"the pointer at {(x, y)}", 2, lambda: self.pointer_position() == (x, y), 0.01)

    def window_under_pointer(self):
        """The XWayland's window under the pointer, or None where the compositor
        gives the pointer to no X11 window: XWayland learns where the pointer
        is only while it is over one of its windows."""
        at = self.pointer_position()
        end = time.monotonic() + 0.5
        while True:
            q = self.root.query_pointer()
            if (q.root_x, q.root_y) == at:
                return getattr(q.child, "id", q.child) or None
            if time.monotonic() > end:
                return None
            time.sleep(0.02)


def display_of_its_own(name):
    """A connection to a second X server, with its own tables of extension numbers.

    python-xlib keeps the extensions' opcodes and event codes in tables that
    all its connections share, and two servers number their extensions
    apart: the second connection's numbers would overwrite the first's.
    """
    shared = vars(xprotocol.Display).copy()
    tables = ("extension_major_opcodes", "error_classes", "event_classes")
    xprotocol.Display.extension_major_opcodes = {}
    xprotocol.Display.error_classes = xerror.xerror_class.copy()
    xprotocol.Display.event_classes = {code: dict(c) if isinstance(c, dict) else c
                                       for code, c in xevent.event_class.items()}
    try:
        connection = xdisplay.Display(name)
        for table in tables:
            setattr(connection.display, table, getattr(xprotocol.Display, table))
    finally:
        for table in tables:
            setattr(xprotocol.Display, table, shared[table])
    return connection


def move_pointer(connection, x, y):
    """Moves the pointer of an X server that a compositor is nested in, as a mouse moves it.

    Through the input extension, not by a warp (xdotool's mousemove): mutter
    and KWin follow a warped pointer with their cursor, but pass the motion
    on to their clients only now and then.
    """
    xtest.fake_input(connection, X.MotionNotify, root=connection.screen().root, x=x, y=y)
    connection.sync()
