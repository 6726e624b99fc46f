"""The Wayland compositors of the common desktops, nested in Xvfb, each with its XWayland.

A compositor runs as a window of the session's Xvfb, its output at the
Xvfb's top left at one Xvfb pixel to one output pixel: a screenshot of the
Xvfb is what the compositor shows, and the Xvfb's pointer and keys are the
compositor's. start_compositor() returns the variables a program started
in that desktop finds (WAYLAND_DISPLAY, DISPLAY for its XWayland and, where
the compositor sets one, XAUTHORITY). Mutter and KWin are asked for them:
each starts a program of the harness's own once its XWayland is up, which
writes down the environment it was given, as any program a user starts
there would get it. Weston names its XWayland in its log.
"""

import json
import os
import re
import shutil
import subprocess
import sys

import suite
from x_session import help_lists_option, wait_for

# each compositor's output, at the Xvfb's top left: room around the window
# for a drag to stay clear of the edges, which KWin snaps a window to; weston
# places a first window the same way on every run, in reach of a drag
OUTPUTS = {"weston": (640, 480), "mutter": (800, 600), "kwin": (800, 600)}
SOCKET = "wayland-e2e"               # the Wayland socket, in the run's own runtime folder


class Unavailable(suite.Unavailable):
    """The compositor cannot run nested on this machine; the message says why."""


def start_nested_desktop(session, name, background, screen="1024x768x24"):
    """Xvfb, the session bus and the compositor `name` on that Xvfb, in a
    session (x_session.Session): returns the Xvfb's environment, which the
    driver looks and presses through, and the variables the compositor gives
    its programs. The session's own environment gets the bus."""
    x_env = dict(session.env, DISPLAY=session.start_xvfb(screen))
    session.start_session_bus()
    x_env["DBUS_SESSION_BUS_ADDRESS"] = session.env["DBUS_SESSION_BUS_ADDRESS"]
    return x_env, start_compositor(session, name, x_env, background)


def start_compositor(session, name, x_env, background):
    """Starts the compositor `name` on the Xvfb of x_env in a session with a
    bus (x_session.Session) and returns the variables its programs get.

    background is the (r, g, b) of the desktop behind the windows where the
    compositor lets it be chosen (weston); the others paint their own.
    """
    variables = {"weston": start_weston, "mutter": start_mutter, "kwin": start_kwin}[name](
        session, x_env, background)
    wait_for(f"{name}'s Wayland socket", 10,
             lambda: os.path.exists(os.path.join(session.env["XDG_RUNTIME_DIR"], SOCKET)))
    return variables


def start_weston(session, x_env, background):
    config = os.path.join(session.env["HOME"], "weston.ini")
    colour = "0xff{:02x}{:02x}{:02x}".format(*background)
    with open(config, "w") as f:
        f.write(f"[core]\nxwayland=true\n[shell]\nbackground-color={colour}\npanel-position=none\n"
                "locking=false\nanimation=none\nstartup-animation=none\nclose-animation=none\n"
                "focus-animation=none\n")
    log = os.path.join(session.artefacts, "weston.log")
    session.spawn(["weston", f"--config={config}", "--backend=x11-backend.so", "--use-pixman",
                   f"--socket={SOCKET}", "--width={}".format(OUTPUTS["weston"][0]), "--height={}".format(OUTPUTS["weston"][1]),
                   f"--log={log}"],
                  "weston-out.log", env=x_env)

    def xwayland_display():
        try:
            with open(log) as f:
                found = re.search(r"xserver listening on display (:\d+)", f.read())
        except OSError:
            return None
        return found and found.group(1)
    return {"WAYLAND_DISPLAY": SOCKET, "DISPLAY": wait_for("weston's XWayland display", 20, xwayland_display)}


def start_mutter(session, x_env, _background):
    # Mutter 50 runs only on its own (headless, or on a real display): no
    # nesting in an X server any more, so its X11 session cannot be had here.
    if not help_lists_option("mutter", "--nested"):
        raise Unavailable("this mutter cannot nest in an X server (its --help names no --nested)")
    session.spawn(["mutter", "--nested", "--wayland", f"--wayland-display={SOCKET}", "--sm-disable",
                   "--", *environment_reporter(session)], "mutter.log",
                  env=dict(x_env, MUTTER_DEBUG_DUMMY_MODE_SPECS="{}x{}".format(*OUTPUTS["mutter"])))
    return reported_environment(session, "mutter")


def start_kwin(session, x_env, _background):
    # kwin_wayland carries a file capability (to raise its own limits) that a
    # container's bounding set may lack, and then the kernel refuses to run
    # it at all; a copy without it runs, only its limits stay as they are.
    # KWin takes its own window system plugin only under its own name.
    program = shutil.which("kwin_wayland")
    if program is None:
        raise Unavailable("no kwin_wayland")
    try:
        subprocess.run([program, "--version"], capture_output=True, stdin=subprocess.DEVNULL,
                       env=dict(x_env, QT_QPA_PLATFORM="offscreen"), timeout=30)
    except PermissionError:
        plain = os.path.join(session.tmp, "kwin", "kwin_wayland")
        os.makedirs(os.path.dirname(plain), exist_ok=True)
        shutil.copyfile(program, plain)
        os.chmod(plain, 0o755)
        program = plain
    session.spawn([program, f"--x11-display={x_env['DISPLAY']}", "--xwayland", f"--socket={SOCKET}",
                   "--width={}".format(OUTPUTS["kwin"][0]), "--height={}".format(OUTPUTS["kwin"][1]), "--no-lockscreen",
                   *environment_reporter(session)], "kwin.log", env=x_env)
    return reported_environment(session, "kwin")


def environment_reporter(session):
    """A program for the compositor to start, which writes down its environment and stays."""
    script = os.path.join(session.tmp, "report-environment")
    with open(script, "w") as f:
        f.write(f"#!{sys.executable}\nimport json, os, time\n"
                f"with open({script + '.part'!r}, 'w') as f:\n    json.dump(dict(os.environ), f)\n"
                f"os.rename({script + '.part'!r}, {script + '.json'!r})\n"
                # a compositor may end when the program it started ends
                "while True:\n    time.sleep(3600)\n")
    os.chmod(script, 0o755)
    return [script]


def reported_environment(session, name):
    path = os.path.join(session.tmp, "report-environment.json")
    wait_for(f"{name} starting a program once its XWayland is up", 30, lambda: os.path.exists(path))
    with open(path) as f:
        seen = json.load(f)
    return {key: seen[key] for key in ("WAYLAND_DISPLAY", "DISPLAY", "XAUTHORITY") if key in seen}
