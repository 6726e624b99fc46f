"""GDI's regions as tests/fixtures/gdi-region holds them, for the drivers to hold a window's outline against."""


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
