"""What the program calls itself to the desktop, as the drivers expect to find it."""

# the desktop entry's name, which is the X11 class and the Wayland app id
DESKTOP_ID = "com.example.orvane.Calculator"
# the X11 instance name: the program file's
INSTANCE = "orvane-calculator"
