"""X's shape of a window with a region as Wine 10 keeps it, for a driver to hold against the region.

Wine 10 keeps the shape of a window with a region as a 1-bit mask, one bit a
pixel, eight to a byte, and after a repaint of part of the window it sets the
mask's bits of the region only inside the repainted rectangle, widened to
whole bytes. Where that rectangle starts in the byte that a row of the region
ends in, it sets the bits from the row's end to the end of the byte instead of
those from the rectangle's start to the row's end (win32u's
set_surface_shape_rect): X's row then reaches on to the next multiple of 8.
The mask is cleared only when the region or the window's surface changes, so
the row stays so. A repaint of the right edge alone does it: at 200 % the
window's own column beside the picture, repainted on its own when X's first
exposure of the window comes after the window's first paint. Wine 8 shapes
the X window from the region's rectangles themselves and rounds nothing.
"""


def byte_rounding_undone(shape, region):
    """X's shape rows (y, left, right) with every row that Wine lengthened to
    the end of the byte the region's row ends in cut back to the region's end,
    and how many rows that was. Every other difference from the region stays
    as it is: a region of another size or density still shows."""
    ends = {(y, left): right for y, left, right in region}
    rows, rounded = set(), 0
    for y, left, right in shape:
        end = ends.get((y, left))
        if end is not None and end % 8 != 0 and right == (end // 8 + 1) * 8:
            rows.add((y, left, end))
            rounded += 1
        else:
            rows.add((y, left, right))
    return rows, rounded
