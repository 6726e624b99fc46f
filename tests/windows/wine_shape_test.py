"""Wine 10's byte rounding of X's shape is undone, and nothing else of a shape that differs from the region."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from gdi_region import region_rows, round_rect  # noqa: E402
from wine_shape import byte_rounding_undone  # noqa: E402


def rows_of(*call):
    """GDI's rows of CreateRoundRectRgn(0, 0, *call), as (y, left, right)."""
    return {(y, left, right) for y, (left, right) in enumerate(region_rows(round_rect(*call)))}


# The outline at 200 %, as GetWindowRgn gives it: its longest rows end at 341.
REGION = rows_of(342, 480, 92, 88)


def ending_at(rows, end, ys):
    return {(y, left, end if y in ys else right) for y, left, right in rows}


class ByteRoundingUndone(unittest.TestCase):
    def test_rounded_rows(self):
        # (what, X's shape, the shape expected back, rows rounded)
        cases = [
            ("the region itself", REGION, REGION, 0),
            # Seen under Wine 10 after the window's column beside the picture
            # was repainted alone: the rows that end at 340 and 341 reach 344.
            ("rows 37 to 441 to the end of their byte", ending_at(REGION, 344, range(37, 442)), REGION, 405),
            ("rows one byte further", ending_at(REGION, 352, range(37, 442)), ending_at(REGION, 352, range(37, 442)),
             0),
        ]
        for what, shape, expected, rounded in cases:
            with self.subTest(what):
                self.assertEqual(byte_rounding_undone(shape, REGION), (expected, rounded))

    def test_a_row_ending_on_a_bytes_edge_is_never_rounded(self):
        self.assertEqual(byte_rounding_undone({(0, 0, 344)}, {(0, 0, 336)}), ({(0, 0, 344)}, 0))

    def test_the_region_of_another_size_still_differs(self):
        one_x = rows_of(171, 240, 46, 44)
        shapes = {
            "the outline a pixel larger each way": rows_of(343, 481, 92, 88),
            "the 96-dpi outline doubled": {(2 * y + half, 2 * left, 2 * right)
                                           for y, left, right in one_x for half in (0, 1)},
        }
        for what, shape in shapes.items():
            with self.subTest(what):
                self.assertNotEqual(byte_rounding_undone(shape, REGION)[0], REGION)


if __name__ == "__main__":
    unittest.main()
