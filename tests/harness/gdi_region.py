"""GDI's regions as tests/fixtures/gdi-region holds them, for the drivers to hold a window's outline against."""

import os

from design import CORNER, OUTLINE

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "gdi-region")


def region_rows(path):
    """A region file's rows, (left, right exclusive) for each row from the top.

    Each line of the file is a rectangle "top bottom left right" as GDI
    lists a region's; lines starting with # are comments.
    """
    rows = []
    with open(path) as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                top, bottom, left, right = map(int, line.split())
                rows += [(left, right)] * (bottom - top)
    return rows


def round_rect(width, height, ellipse_width, ellipse_height):
    """The fixture of GDI's CreateRoundRectRgn(0, 0, width, height, ellipse_width, ellipse_height)."""
    return os.path.join(FIXTURES, f"round-rect-{width}x{height}-{ellipse_width}x{ellipse_height}.txt")


def outline_rows(scale=1):
    """GDI's rows for the design's outline at a whole scale: the region of a
    round rectangle one pixel wider and taller, as GDI leaves out its right
    and bottom edges."""
    width, height = (side * scale + 1 for side in OUTLINE)
    return region_rows(round_rect(width, height, *(side * scale for side in CORNER)))
