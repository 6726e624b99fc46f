"""The calculator's Qt front end as the drivers run it: a process of a session, and its AT-SPI tree.

QtProgram is the program on any desktop, X11 or Wayland; QtX11Program adds
its window as X and the window manager have it, found once it is shown.
"""

import os
import shutil
import subprocess

from Xlib import X, error as xerror

from design import INSTANCE, READOUT
from x_session import START_SECONDS, ProgramProcess, wait_for

# How long a program may take to end after Esc or Exit: a sanitizer build
# checks its whole heap for leaks on the way out, which takes seconds on a
# busy machine.
EXIT_SECONDS = 20


def yellow(r, g, b):
    return r > 200 and g > 200 and b < 90


class QtProgram(ProgramProcess):
    """One run of the calculator in a session (x_session.Session), its output
    in program-<run>.log in the artefacts, its environment the session's and env."""

    def __init__(self, session, path, run, **env):
        self.s = session
        self.log = f"program-{run}.log"
        self.proc = session.spawn([path], self.log, env=dict(session.env, **env))
        self._app = None

    def log_tail(self, size=1500):
        return self.log_text()[-size:]

    def log_text(self):
        with open(os.path.join(self.s.artefacts, self.log), errors="replace") as f:
            return f.read()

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

    def ended_with(self, status):
        """What an exit status check shows: the status and, unless it is 0, the program's stderr."""
        if status == 0:
            return "status 0"
        return f"status {status}; the program's output ends: {self.log_tail()!r}"

    # --- AT-SPI, where the program was started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON --------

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
            self._app = wait_for("the program on the AT-SPI bus", START_SECONDS, probe, 0.2)
        return self._app

    def find(self, predicate):
        import pyatspi
        return pyatspi.utils.findDescendant(self.app(), predicate)

    def button(self, name):
        """The push button a screen reader calls `name`, or None."""
        import pyatspi
        return self.find(lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == name)

    def readout_text(self):
        import pyatspi
        label = wait_for("the readout (a label described as 'Readout') on the AT-SPI bus", 5,
                         lambda: self.find(lambda a: a.getRole() == pyatspi.ROLE_LABEL
                                           and a.description == "Readout"), 0.2)
        label.clear_cache()
        return label.name


class QtX11Program(QtProgram):
    """The program as an X11 client of the session's screen (x_screen.XScreen),
    under its window manager: started, and shown, on construction.

    The session says what the program finds in its environment to show on X11
    (program_env) and when a mapped window is shown (wait_shown)."""

    def __init__(self, session, path, run, **env):
        super().__init__(session, path, run, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", **session.program_env, **env)
        try:
            self.win = wait_for("the program's window in the window manager's client list", START_SECONDS,
                               self.find_window)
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

    def yellow_in_readout(self):
        x0, y0, w, h = READOUT
        ox, oy = self.origin()
        pixels = self.s.pixels(ox + x0, oy + y0, w, h)
        return sum(1 for x in range(w) for y in range(h) if yellow(*pixels(x, y)))

    def holds_input_focus(self):
        focus = self.s.input_focus()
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

    # --- input, in screen coordinates worked out from the window's real place ----------

    def at(self, point):
        ox, oy = self.origin()
        return ox + point[0], oy + point[1]

    def click(self, point, button=1):
        self.s.click_at(*self.at(point), button)

    def drag(self, point, by):
        self.s.drag(*self.at(point), by, settle=0.4)
