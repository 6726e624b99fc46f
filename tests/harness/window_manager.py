"""The window managers the drivers run the program under, and their start until they manage windows."""

import configparser
import os
import shlex
import subprocess

from x_session import help_lists_option, settle, wait_for

# name -> (command, the name it gives itself on _NET_SUPPORTING_WM_CHECK)
WINDOW_MANAGERS = {
    "openbox": (["openbox", "--sm-disable"], "Openbox"),
    "mutter": (["mutter", "--x11", "--replace", "--sm-disable"], "Mutter"),
    "kwin": (["kwin_x11", "--replace"], "KWin"),
    "xfwm4": (["xfwm4", "--replace"], "Xfwm4"),
}

# The option that makes a window manager of several modes manage an X
# screen. Mutter 50 dropped its X11 mode, and with it this option.
X11_MODE_OPTIONS = {"mutter": "--x11"}


def missing_x11_mode(wm):
    """Why this machine's `wm` cannot manage an X screen, or None when it can.

    Told by the program's own --help, not by its version: a distribution may
    build either mode in or out."""
    option = X11_MODE_OPTIONS.get(wm)
    if option is None:
        return None
    program = WINDOW_MANAGERS[wm][0][0]
    if help_lists_option(program, option):
        return None
    version = subprocess.run([program, "--version"], capture_output=True, text=True, stdin=subprocess.DEVNULL)
    named = (version.stdout or version.stderr).strip().splitlines()[:1] or [program]
    return f"{named[0]} has no X11 mode: its --help lists no {option}, so it cannot manage an X screen"


# What a desktop's session starts beside its window manager from an XDG
# autostart entry, by the entry's name and the name it takes on the session
# bus. KWin 6 takes its shortcuts, Alt+Tab among them, from kglobalacceld,
# which Plasma 6 starts so; KWin 5's was started on demand by the bus.
SESSION_HELPERS = {"kwin": [("kglobalacceld", "org.kde.kglobalaccel")]}
AUTOSTART = "/etc/xdg/autostart"


def autostart_command(entry):
    """The command line of an XDG autostart entry, or None where this machine has none."""
    desktop = configparser.ConfigParser(interpolation=None, strict=False)
    desktop.optionxform = str
    if not desktop.read(os.path.join(AUTOSTART, f"{entry}.desktop")):
        return None
    return shlex.split(desktop.get("Desktop Entry", "Exec", fallback="")) or None


def start_session_helpers(session, wm):
    for entry, bus_name in SESSION_HELPERS.get(wm, ()):
        command = autostart_command(entry)
        if command is None:
            continue
        session.spawn(command, f"{entry}.log")
        wait_for(f"{entry} on the session bus as {bus_name}", 15, lambda: session.bus_has(bus_name))


def start_window_manager(session, wm):
    """Starts the window manager `wm` of the table in a session with an X
    screen and a session bus (x_session.Session and x_screen.XScreen,
    connected), with what its desktop's session starts beside it, and
    returns once it manages windows."""
    start_session_helpers(session, wm)
    command, name = WINDOW_MANAGERS[wm]
    session.spawn(command, f"{wm}.log")
    # KWin and mutter take seconds on a busy machine, and another window
    # manager's check window may still stand while one replaces it.
    wait_for(f"{wm} naming itself the screen's window manager", 30,
             lambda: window_manager_name(session) == name)
    wait_for_window_manager(session)


def window_manager_name(screen):
    check = screen.prop(screen.root, "_NET_SUPPORTING_WM_CHECK")
    if not check:
        return None
    return screen.text(screen.x.create_resource_object("window", check[0]), "_NET_WM_NAME")


def wait_for_window_manager(screen):
    """Until the window manager manages a window of ours: the screen a person starts a program on.

    A window manager names itself the screen's manager before it has
    finished starting (openbox), and a window mapped in between stays
    unmapped and unmanaged for good. A probe window is mapped again until
    the window manager takes it.
    """
    probe = screen.root.create_window(0, 0, 16, 16, 0, screen.x.screen().root_depth)
    managed = lambda: probe.id in (screen.prop(screen.root, "_NET_CLIENT_LIST") or [])
    try:
        for _ in range(20):
            probe.map()
            screen.x.sync()
            if settle(0.5, managed):
                return
            probe.unmap()
            screen.x.sync()
        raise TimeoutError("the window manager managing a probe window: nothing after 20 tries")
    finally:
        probe.destroy()
        screen.x.sync()
        wait_for("the probe window gone from the client list", 5, lambda: not managed())
