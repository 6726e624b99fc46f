#!/usr/bin/python3
"""The program on a dense screen: QT_SCALE_FACTOR 2 and 1.5 on a private Xvfb.

At 2x the X shape must be GDI's rounded-rectangle region at device pixels
(the rows GDI made under Wine for the doubled rectangle), not the 1x rows
doubled; at 1.5 the corner rows must still step by single device pixels. The
picture must come from its 2x drawing: in a screenshot, its 2 x 2 pixel
blocks are not all of one colour, as a pixel-doubled picture's would be.
"""

import argparse
import os
import sys
import time

from Xlib import X, display as xdisplay
from Xlib.ext import shape

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "harness"))
from gdi_region import region_rows  # noqa: E402
from report import Report  # noqa: E402
from x_session import Session, screenshot  # noqa: E402

# logical pixels: a strip of sky, shore and water between the readout and the keys
PICTURE_STRIP = (20, 48, 140, 20)


def shape_rows(win, height):
    rows = [None] * height
    for r in win.shape_get_rectangles(shape.SK.Bounding).rectangles:
        for y in range(r.y, r.y + r.height):
            rows[y] = (r.x, r.x + r.width) if rows[y] is None else "several spans"
    return rows


def start(session, program, scale):
    return session.spawn([program], "program.log",
                         env=dict(session.env, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=str(scale)))


def mapped_window(x, proc):
    end = time.monotonic() + 15
    while time.monotonic() < end and proc.poll() is None:
        for win in x.screen().root.query_tree().children:
            if win.get_attributes().map_state == X.IsViewable:
                return win
        time.sleep(0.1)
    raise RuntimeError(f"no window (program status {proc.poll()})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--artefacts", required=True)
    args = parser.parse_args()
    report = Report()
    check = report.check

    # not ASAN_OPTIONS: its strict string checks trip over libxkbcommon-x11
    session = Session(args.artefacts, "orvane-dense-e2e-", ("LSAN_OPTIONS", "UBSAN_OPTIONS"))
    try:
        display = session.env["DISPLAY"] = session.start_xvfb("1280x1024x24")
        x = xdisplay.Display(display)
        proc = start(session, args.program, 2)
        try:
            win = mapped_window(x, proc)
            time.sleep(0.5)
            expected = region_rows(os.path.join(args.fixtures, "gdi-region", "round-rect-343x481-92x88.txt"))
            rows = shape_rows(win, len(expected) + 60)
            outline = rows[:len(expected)]
            wrong = [(y, rows[y], expected[y]) for y in range(len(expected)) if rows[y] != expected[y]]
            check("2x: the X shape is GDI's region for the doubled rectangle, row for row", not wrong, seen=wrong[:4])
            check("... and nothing below it", all(row is None for row in rows[len(expected):]))
            doubled = all(outline[y] == outline[y + 1] for y in range(0, 44, 2))
            check("... its corner rows are not the 1x rows doubled", not doubled)

            geometry = win.get_geometry()
            origin = win.translate_coords(x.screen().root, 0, 0)
            path = os.path.join(args.artefacts, "scale-2.png")
            screenshot(session.env, path, (geometry.width, geometry.height, -origin.x, -origin.y))
            sx, sy, sw, sh = (2 * v for v in PICTURE_STRIP)
            raw = win.get_image(sx, sy, sw, sh, X.ZPixmap, 0xFFFFFFFF).data
            pixel = lambda px, py: raw[(py * sw + px) * 4:(py * sw + px) * 4 + 3]
            blocks = [(bx, by) for by in range(0, sh, 2) for bx in range(0, sw, 2)]
            flat = sum(1 for bx, by in blocks
                       if pixel(bx, by) == pixel(bx + 1, by) == pixel(bx, by + 1) == pixel(bx + 1, by + 1))
            check(f"2x: the picture is drawn at device pixels ({flat} of {len(blocks)} 2 x 2 blocks flat)",
                  flat < len(blocks) * 0.9, seen=flat)
        finally:
            proc.kill()
            proc.wait()

        proc = start(session, args.program, 1.5)
        try:
            win = mapped_window(x, proc)
            time.sleep(0.5)
            rows = shape_rows(win, 400)
            height = sum(1 for row in rows if row is not None)
            check("1.5x: the outline is 360 device rows, 257 wide in the middle",
                  (height, rows[180]) == (360, (0, 257)), seen=(height, rows[180]))
            steps = [rows[y][0] for y in range(8)]
            check("... and its flat corner rows step by device pixels, not in pairs",
                  all(a > b for a, b in zip(steps, steps[1:])), seen=steps)
        finally:
            proc.kill()
            proc.wait()
    finally:
        session.stop()
    print("dense screen: " + ("all checks passed" if not report.failed else f"{report.failed} checks failed"))
    return 1 if report.failed else 0


if __name__ == "__main__":
    sys.exit(main())
