"""The desktops a program runs on as an X11 client, each a session of the run's own.

WindowManagerSession is Xvfb under a window manager; XWaylandSession a
Wayland desktop's compositor nested in Xvfb, its programs X11 clients of its
XWayland, as a user's program is there unless it asks for Wayland. Both have
the session bus and the AT-SPI bus, and what a driver asks of the X screen
beyond XScreen: the windows of other programs, and the screen once a window
is gone.
"""

import os
import time

from Xlib import X, Xutil, error as xerror

import x_session
from compositor import OUTPUTS, start_nested_desktop
from design import PICTURE_SPOTS
from nested_screen import NestedXScreen
from qt_program import yellow
from window_manager import start_window_manager, wait_for_window_manager
from x_screen import XScreen, pixel_reader
from x_session import wait_for


class WindowManagerSession(x_session.Session, XScreen):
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
        self.start_accessibility_bus()
        start_window_manager(self, self.wm)
        self.grey_root()

    def start_accessibility_bus(self):
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "at-spi.log")
        wait_for("the AT-SPI bus on the session bus", 10, lambda: self.bus_has("org.a11y.Bus"))

    # --- the screen and the other programs' windows ------------------------------------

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
            colour = pixel_reader(data, w)
            shows_yellow = any(yellow(*colour(px, py)) for py in range(gy, gy + gh) for px in range(gx, gx + gw))
            return same and not shows_yellow
        wait_for("the screen settled without the window", 5, settled, 0.1)
        return pixel_reader(looks[0], w)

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

    def destroy(self, *windows):
        """Destroys windows of this process's, and waits until the window manager has let them go.

        Xlib gives the next window made here a freed window's id, and a
        window manager that has not yet seen the old one go takes the new
        one for it: it shows it at the old one's place and size."""
        gone = {win.id for win in windows}
        for win in windows:
            win.destroy()
        self.x.sync()
        wait_for("the window manager letting the windows go", 5,
                 lambda: not gone & set(self.prop(self.root, "_NET_CLIENT_LIST") or []))

    def mapped_top_levels(self):
        out = []
        for w in self.root.query_tree().children:
            try:
                if w.get_attributes().map_state == X.IsViewable:
                    out.append(w.id)
            except xerror.XError:
                pass
        return out

    def client_stacking(self):
        """The managed windows from the bottom up, as the window manager stacks them."""
        return self.prop(self.root, "_NET_CLIENT_LIST_STACKING") or []

    def active_window(self):
        return (self.prop(self.root, "_NET_ACTIVE_WINDOW") or [0])[0]

    def click_window(self, win, point):
        """A left click at point of another program's window, and its becoming active.

        The button is let go only once the window manager has taken the press,
        as a person's finger rests on it for a tenth of a second or so. Pressed
        and let go at one instant, as xdotool's click does, the two reach
        nested KWin 6 together, and it then makes the window active without
        raising it."""
        t = self.root.translate_coords(win, *point)
        self.pointer_to(t.x, t.y)
        time.sleep(0.05)
        active = f"window {win.id:#x} active after a click on it"
        self.xdotool("mousedown", 1)
        try:
            # a window manager that acts on the release instead waits this long for it
            x_session.settle(1, lambda: self.active_window() == win.id)
        finally:
            self.xdotool("mouseup", 1)
        wait_for(active, 3, lambda: self.active_window() == win.id)


class XWaylandSession(NestedXScreen, WindowManagerSession):
    """A Wayland desktop's compositor nested in Xvfb, its XWayland, the buses:
    the program started as a user starts it there, an X11 client of that XWayland."""

    # the compositor's variables and nothing more: the program picks X11 itself
    program_env = {}

    def __init__(self, artefacts, compositor):
        super().__init__(artefacts, wm=compositor)
        self.where = f"{compositor}'s XWayland"
        self.output = OUTPUTS[compositor]

    def wait_shown(self, program):
        # A compositor shows a mapped window some frames later, and takes the
        # pointer's presses for it later still: until then a press reaches
        # whatever it showed there before, which may be the picture of a
        # program that has just ended in the same place (mutter 50's viewer
        # shows that for a while under load). XWayland learns where the
        # pointer is once the compositor hands it the pointer over its window.
        wait_for("the window on the compositor's output", 5, lambda: program.yellow_in_readout() >= 20)
        self.pointer_to(*program.at(PICTURE_SPOTS[0]))
        wait_for("the compositor handing the pointer over the window to it", 5,
                 lambda: self.window_under_pointer() == program.frame.id)

    def start(self):
        self.outer_env, variables = start_nested_desktop(self, self.wm, (0, 0, 0))
        self.env.update(variables)
        os.environ.update(self.env)
        if not os.environ.get("XAUTHORITY"):
            os.environ.pop("XAUTHORITY", None)         # KWin's XWayland asks for none
        self.connect_x()
        self.start_accessibility_bus()
        wait_for_window_manager(self)
