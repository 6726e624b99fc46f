"""What the window is, as every driver that looks at it from outside expects to find it.

The numbers are written out here, not read from the program's layout table,
so that a change to that table shows as a failing end-to-end test. Lengths
are 96-dpi pixels from the client area's top left corner; a driver of a
denser screen scales them itself.
"""

# the desktop entry's name, which is the X11 class and the Wayland app id
DESKTOP_ID = "com.example.orvane.Calculator"
# the X11 instance name: the program file's
INSTANCE = "orvane-calculator"
# what the Win32 window is called, and its program file under Wine
WINDOW_TITLE = "Orvane Calculator"
WINDOWS_INSTANCE = "orvane-calculator.exe"

# the client area, and the rounded rectangle of it that shows
CLIENT = (179, 267)
OUTLINE = (171, 240)
# the corner ellipse of the outline's round rectangle
CORNER = (46, 44)
# where the window opens on a screen with room for it
START = (188, 166)
# the picture's left edge, one pixel left of the client area
PICTURE_X = -1
# places on the picture with no key or readout on them
PICTURE_SPOTS = [(8, 60), (85, 215)]
# a strip of sky, shore and water between the readout and the keys
PICTURE_STRIP = (20, 48, 140, 20)
# the yellow readout
READOUT = (15, 23, 141, 21)

# Each key's rectangle (x, y, width, height), by caption, in the order Tab
# walks the keys.
KEYS = {
    "7": (14, 72, 21, 23), "8": (43, 72, 21, 23), "9": (72, 72, 21, 23), "C": (103, 72, 21, 23),
    "CE": (133, 72, 28, 23), "4": (14, 109, 21, 23), "5": (43, 109, 21, 23), "6": (73, 109, 21, 23),
    "+": (103, 109, 21, 23), "-": (133, 109, 21, 23), "1": (14, 143, 21, 23), "2": (43, 143, 21, 23),
    "3": (72, 143, 21, 23), "X": (102, 143, 21, 23), "/": (133, 143, 21, 23), "0": (15, 178, 52, 23),
    ".": (72, 177, 21, 23), "=": (102, 177, 21, 23), "%": (133, 177, 21, 23),
}
TAB_ORDER = list(KEYS)

# the name a screen reader says for each key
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
