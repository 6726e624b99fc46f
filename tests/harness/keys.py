"""The keys as both windows show them, for the drivers that look from outside.

One table, keyed by caption, in the order Tab walks the keys: each key's
rectangle (x, y, width, height) in 96-dpi pixels from the client area's
corner, and the name a screen reader says for it. The numbers are written
out here, not read from the program's layout table, so that a change to
that table shows as a failing end-to-end test. centre() is where a person
presses a key.
"""

KEYS = {
    "7": (14, 72, 21, 23), "8": (43, 72, 21, 23), "9": (72, 72, 21, 23), "C": (103, 72, 21, 23),
    "CE": (133, 72, 28, 23), "4": (14, 109, 21, 23), "5": (43, 109, 21, 23), "6": (73, 109, 21, 23),
    "+": (103, 109, 21, 23), "-": (133, 109, 21, 23), "1": (14, 143, 21, 23), "2": (43, 143, 21, 23),
    "3": (72, 143, 21, 23), "X": (102, 143, 21, 23), "/": (133, 143, 21, 23), "0": (15, 178, 52, 23),
    ".": (72, 177, 21, 23), "=": (102, 177, 21, 23), "%": (133, 177, 21, 23),
}

ACCESSIBLE_NAMES = {
    "7": "Seven", "8": "Eight", "9": "Nine", "C": "Clear", "CE": "Clear entry",
    "4": "Four", "5": "Five", "6": "Six", "+": "Plus", "-": "Minus",
    "1": "One", "2": "Two", "3": "Three", "X": "Multiply", "/": "Divide",
    "0": "Zero", ".": "Decimal point", "=": "Equals", "%": "Percent",
}


def centre(rect):
    """Where a person presses a key, or any rectangle (x, y, width, height) of the window."""
    x, y, w, h = rect
    return x + w // 2, y + h // 2
