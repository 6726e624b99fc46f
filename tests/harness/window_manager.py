"""The window managers the drivers run the program under, and their start until they manage windows."""

from x_session import wait_for

# name -> (command, the name it gives itself on _NET_SUPPORTING_WM_CHECK)
WINDOW_MANAGERS = {
    "openbox": (["openbox", "--sm-disable"], "Openbox"),
    "mutter": (["mutter", "--x11", "--replace", "--sm-disable"], "Mutter"),
    "kwin": (["kwin_x11", "--replace"], "KWin"),
    "xfwm4": (["xfwm4", "--replace"], "Xfwm4"),
}


def start_window_manager(session, wm):
    """Starts the window manager `wm` of the table in a session with an X
    screen (x_session.Session and x_screen.XScreen, connected) and returns
    once it manages windows."""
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
            try:
                wait_for("the window manager managing a probe window", 0.5, managed)
                return
            except TimeoutError:
                probe.unmap()
                screen.x.sync()
        raise TimeoutError("the window manager managing a probe window: nothing after 20 tries")
    finally:
        probe.destroy()
        screen.x.sync()
        wait_for("the probe window gone from the client list", 5, lambda: not managed())
