"""The Wayland compositors of the common desktops, nested in Xvfb, each with its XWayland.

A compositor runs as a window of the session's Xvfb (mutter 50, which no
longer nests, in its development kit's viewer), its output at the Xvfb's
top left at one Xvfb pixel to one output pixel: a screenshot of the Xvfb
is what the compositor shows, and the Xvfb's pointer and keys are the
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
from x_session import help_lists_option, wait_for, xdotool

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
    reporter = environment_reporter(session)
    if help_lists_option("mutter", "--nested"):
        session.spawn(["mutter", "--nested", "--wayland", f"--wayland-display={SOCKET}", "--sm-disable",
                       "--", *reporter], "mutter.log",
                      env=dict(x_env, MUTTER_DEBUG_DUMMY_MODE_SPECS="{}x{}".format(*OUTPUTS["mutter"])))
        return reported_environment(session, "mutter")
    if not help_lists_option("mutter", "--devkit"):
        raise Unavailable("this mutter can neither nest in an X server nor show its output in "
                          "its development kit's viewer (its --help names neither --nested nor --devkit)")
    # Mutter 50 no longer nests in an X server. It runs on its own, and its
    # development kit's viewer, a window of the Xvfb, shows its output and
    # passes the Xvfb's pointer and keys back. The picture comes over
    # PipeWire, whose session manager links the viewer to mutter's stream;
    # without it mutter never gets its output and starts nothing. A viewer
    # that finds no PipeWire yet gives up for good.
    session.spawn(["pipewire"], "pipewire.log", env=x_env)
    wait_for("PipeWire's socket", 30,
             lambda: os.path.exists(os.path.join(x_env["XDG_RUNTIME_DIR"], "pipewire-0")))
    session.spawn(["wireplumber"], "wireplumber.log", env=x_env)
    session.spawn(["mutter", "--wayland", "--devkit", f"--wayland-display={SOCKET}", "--", *reporter],
                  "mutter.log", env=x_env)
    variables = reported_environment(session, "mutter")
    fit_viewer_to_output(x_env, dict(x_env, **variables))
    return variables


def fit_viewer_to_output(x_env, xwayland_env):
    """Makes the development kit's picture the Xvfb's top left at one pixel
    to one, as a nested compositor's output is. The viewer draws its own
    title bar above the picture and a border round it, and mutter's output
    takes the picture's size: moved up and left past the Xvfb's edge by its
    title bar and border, and sized to hold the output, the viewer shows
    the output where the drivers look for it."""
    def viewer():
        try:
            return xdotool(x_env, "search", "--name", "^Mutter Development Kit$").split()[0]
        except subprocess.CalledProcessError:
            return None

    def last_two_numbers(printed):
        return tuple(int(n) for n in re.findall(r"\d+", printed)[-2:])

    def viewer_size():
        return last_two_numbers(xdotool(x_env, "getwindowgeometry", window))

    def output_size():
        return last_two_numbers(xdotool(xwayland_env, "getdisplaygeometry"))

    def sizes_with_frame():
        # mutter may start its programs before the viewer's picture has
        # given the output its size; the frame round the picture, a title
        # bar and a border, is some pixels wide
        outer, picture = viewer_size(), output_size()
        return (outer, picture) if all(0 < o - p < 100 for o, p in zip(outer, picture)) else None

    # bounds on a hang: the viewer is a GTK program, which a cold start on
    # two busy cores slows
    window = wait_for("mutter's development kit viewer", 30, viewer)
    outer, picture = wait_for("mutter's output in its viewer", 30, sizes_with_frame)
    border = (outer[0] - picture[0]) // 2
    title = outer[1] - picture[1] - border
    width, height = OUTPUTS["mutter"]
    xdotool(x_env, "windowsize", window, width + 2 * border, height + title + border)
    xdotool(x_env, "windowmove", window, -border, -title)
    wait_for("mutter's output at the viewer's new size", 30, lambda: output_size() == (width, height))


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
    # KWin 6.7's nested backend, drawing with QPainter as it must on an Xvfb,
    # stretches its cursor plane's 24 px image over the whole output and
    # leaves it there wherever the pointer goes, so that every screenshot is
    # of a giant cursor and the program's window is looked for in the wrong
    # place. Drawn into the output with the windows, as weston draws its own,
    # the cursor keeps its size and follows the pointer, and the drivers look
    # past it as they do past weston's. KWin 5 has no such switch and keeps
    # the cursor out of the output.
    session.spawn([program, f"--x11-display={x_env['DISPLAY']}", "--xwayland", f"--socket={SOCKET}",
                   "--width={}".format(OUTPUTS["kwin"][0]), "--height={}".format(OUTPUTS["kwin"][1]), "--no-lockscreen",
                   *environment_reporter(session)], "kwin.log", env=dict(x_env, KWIN_FORCE_SW_CURSOR="1"))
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
