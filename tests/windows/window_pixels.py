"""What the Win32 window's pixels show, read from a grab of its client area
at screen pixels: the picture's drawings to compare with, the keys'
captions and focus frames, and the readout's glyphs and margins."""

import subprocess

from design import KEYS, READOUT


def drawing(path, size, resize_filter=None):
    """A drawing of assets/ at `size` as a function of (x, y), resized by
    ImageMagick's filter."""
    argv = ["convert", path]
    if resize_filter:
        argv += ["-filter", resize_filter, "-resize", "{}x{}!".format(*size)]
    raw = subprocess.run([*argv, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    width = size[0]
    return lambda x, y: tuple(raw[(y * width + x) * 3:(y * width + x) * 3 + 3])


def bilinear(path, size, source_size):
    """A drawing resized by sampling it between its pixels, each target
    pixel's corner on the source (what Wine's HALFTONE stretch does; Windows'
    averages the pixels under each target pixel instead, as ImageMagick's box
    filter)."""
    pixel = drawing(path, source_size)
    kx, ky = source_size[0] / size[0], source_size[1] / size[1]

    def sample(x, y):
        fx, fy = x * kx, y * ky
        x0, y0 = int(fx), int(fy)
        ax, ay = fx - x0, fy - y0
        x1, y1 = min(x0 + 1, source_size[0] - 1), min(y0 + 1, source_size[1] - 1)
        corners = ((pixel(x0, y0), (1 - ax) * (1 - ay)), (pixel(x1, y0), ax * (1 - ay)),
                   (pixel(x0, y1), (1 - ax) * ay), (pixel(x1, y1), ax * ay))
        return tuple(sum(p[c] * w for p, w in corners) for c in range(3))
    return sample


def rms_difference(seen, reference, rect, offset):
    x0, y0, w, h = rect
    total = count = 0
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            total += sum((a - b) ** 2 for a, b in zip(seen(x, y), reference(x - offset, y)))
            count += 3
    return (total / count) ** 0.5


def dark(rgb):
    return max(rgb) < 100


def caption_box(grab, rect):
    """The bounding box (x0, y0, x1, y1, inclusive) of the dark pixels within a
    key's face: the key's rectangle less its frame of two pixels."""
    x0, y0, w, h = rect
    points = [(x, y) for y in range(y0 + 2, y0 + h - 2) for x in range(x0 + 2, x0 + w - 2)
              if dark(grab(x, y))]
    if not points:
        return None
    xs, ys = [x for x, _ in points], [y for _, y in points]
    return min(xs), min(ys), max(xs), max(ys)


class ReadoutGlyphs:
    """The readout's yellow text as the screen shows it: its glyphs as runs of
    columns with yellow in them, each with the rows it covers."""

    def __init__(self, grab, rect):
        x0, y0, w, h = rect
        # inside the one-pixel border
        self.left, self.right = x0 + 1, x0 + w - 2
        columns = []
        for x in range(x0, x0 + w):
            rows = [y for y in range(y0, y0 + h) if (lambda p: p[0] > 200 and p[1] > 200 and p[2] < 100)(
                grab(x, y))]
            columns.append((x, rows))
        self.runs = []
        current = None
        for x, rows in columns:
            if rows and current is not None:
                current["x1"] = x
                current["top"], current["bottom"] = min(current["top"], rows[0]), max(current["bottom"], rows[-1])
            elif rows:
                current = {"x0": x, "x1": x, "top": rows[0], "bottom": rows[-1]}
                self.runs.append(current)
            else:
                current = None
        # the text's ends clear of the border: nothing drawn past it and cut
        self.inside = bool(self.runs) and self.runs[0]["x0"] > self.left and self.runs[-1]["x1"] <= self.right

    def starts_with_ellipsis(self):
        """Three low dots on the digits' baseline before the first tall glyph."""
        if len(self.runs) < 4:
            return False
        height = max(r["bottom"] - r["top"] + 1 for r in self.runs)
        baseline = max(r["bottom"] for r in self.runs)
        dots = self.runs[:3]
        return all(r["bottom"] - r["top"] + 1 <= height / 3 and baseline - r["bottom"] <= 1 for r in dots) and \
            self.runs[3]["bottom"] - self.runs[3]["top"] + 1 > height / 2


def readout_glyphs(calc):
    return ReadoutGlyphs(calc.grab(), calc.scaled_rect(READOUT))


def yellowish(rgb):
    """Any tint of the readout's yellow over the dark sky, down to the faint
    edges of smoothed glyphs."""
    r, g, b = rgb
    return r > 80 and g > 80 and b < min(r, g) - 40


def readout_margins(calc):
    """The columns clear of the readout's text between its border lines and
    the first and the last column with any yellow in it."""
    grab = calc.grab()
    x0, y0, w, h = calc.scaled_rect(READOUT)
    inked = [x for x in range(x0 + 1, x0 + w - 1) if any(yellowish(grab(x, y)) for y in range(y0 + 1, y0 + h - 1))]
    return (inked[0] - (x0 + 1), (x0 + w - 2) - inked[-1]) if inked else None


def focus_framed(calc):
    """The keys the screen shows with a focus frame. Its dots, dark on a
    light face and of the inverse colour on CE's red one, run along all four
    sides of the face, which no caption comes near."""
    grab = calc.grab()
    framed = []
    for name, rect in KEYS.items():
        x0, y0, w, h = calc.scaled_rect(rect)
        face = [(x, y) for y in range(y0 + 2, y0 + h - 2) for x in range(x0 + 2, x0 + w - 2)]
        colours = [grab(x, y) for x, y in face]
        plain = max(set(colours), key=colours.count)
        marked = [(x, y) for (x, y), colour in zip(face, colours)
                  if sum(abs(a - b) for a, b in zip(colour, plain)) > 150]
        if not marked:
            continue
        xs, ys = [x for x, _ in marked], [y for _, y in marked]
        if max(xs) - min(xs) + 1 >= 0.75 * (w - 4) and max(ys) - min(ys) + 1 >= 0.75 * (h - 4):
            framed.append(name)
    return framed
