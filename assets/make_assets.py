#!/usr/bin/python3
"""Draws Orvane Calculator's artwork from nothing and writes it next to this file.

Makes:
  background.jpg  171 x 240 baseline JPEG, 24-bit colour: the "Nightfall Harbour"
                  skin (dusk sky, lighthouse, still water) shown behind the keys.
  background@2x.jpg
                  the same scene at 342 x 480, for screens at twice the density.
  icon.png        48 x 48 window icon, 8-bit palette PNG, transparent outside the tile.
  icon.ico        the same 48 x 48 8-bpp image as an icon (palette bitmap + AND mask).
  icon-128.png, icon-256.png
                  the icon at the sizes software centres show, 32-bit RGBA PNG;
                  each is drawn at its own size, not scaled up from the 48.
  installer-welcome.bmp, installer-header.bmp
                  the Windows installer's side picture (328 x 628, the harbour)
                  and header picture (300 x 114, the icon on white), 24-bit
                  bitmaps at twice the size the installer shows them at 100 %.

Needs: python3 and python3-pil (Debian: apt-get install -y python3 python3-pil).
Run:   /usr/bin/python3 assets/make_assets.py   (Debian's python3, where python3-pil
       lives; from any folder, the files always land beside this script)

Every run writes byte-identical files; the program never runs this, it compiles
the committed results in through its resource file.
"""

import math
import os
import random
import struct

from PIL import Image, ImageChops, ImageDraw, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))

# Everything is drawn this many times larger and shrunk at the end, which gives
# soft anti-aliased edges without any per-shape smoothing.
S = 4

W, H = 171, 240
HORIZON = 64.0

# Window geometry that the artwork has to respect, in picture pixels (the
# picture sits one pixel left of the window, so picture x = window x + 1).
READOUT = (16, 23, 141, 21)
LAMP = (165.0, 25.5)
MOON = (38.0, 10.5)


# ---------------------------------------------------------------- helpers

def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    return tuple(int(round(lerp(a, b, t))) for a, b in zip(c1, c2))


def smooth(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3 - 2 * t)


def ramp(stops, y):
    """Colour at y along (y, colour) stops, eased between neighbours."""
    if y <= stops[0][0]:
        return stops[0][1]
    for (y0, c0), (y1, c1) in zip(stops, stops[1:]):
        if y <= y1:
            return mix(c0, c1, smooth((y - y0) / (y1 - y0)))
    return stops[-1][1]


def vgradient(width, height, stops, y_from=0.0):
    """Full-resolution vertical gradient; stops are in picture pixels."""
    col = Image.new("RGB", (1, height))
    px = col.load()
    for y in range(height):
        px[0, y] = ramp(stops, y_from + (y + 0.5) / S)
    return col.resize((width, height), Image.NEAREST)


def sc(points):
    return [(x * S, y * S) for x, y in points]


def box(x0, y0, x1, y1):
    return [x0 * S, y0 * S, x1 * S, y1 * S]


def layer():
    return Image.new("L", (W * S, H * S), 0)


def paint(img, colour, mask):
    """Lay a flat colour over img wherever mask is set."""
    img.paste(Image.new("RGB", img.size, colour), (0, 0), mask)


def soft_glow(img, centre, radii, colour, strength, blur):
    m = layer()
    cx, cy = centre
    rx, ry = radii
    ImageDraw.Draw(m).ellipse(box(cx - rx, cy - ry, cx + rx, cy + ry),
                              fill=int(255 * strength))
    paint(img, colour, m.filter(ImageFilter.GaussianBlur(blur * S)))


def radial_mask(centre, radius, inner=255):
    """Mask falling from inner at centre to 0 at radius (picture pixels)."""
    g = Image.radial_gradient("L")  # 256x256, 0 at the middle, 255 at the rim
    g = g.point(lambda v: int(inner * max(0.0, 1 - v / 181.0) ** 1.6))
    size = int(2 * radius * S)
    g = g.resize((size, size), Image.BILINEAR)
    m = layer()
    m.paste(g, (int((centre[0] - radius) * S), int((centre[1] - radius) * S)))
    return m


# ---------------------------------------------------------------- scene

SKY = [
    (0, (9, 8, 34)),
    (14, (20, 15, 58)),
    (30, (44, 26, 88)),
    (44, (92, 44, 108)),
    (54, (170, 76, 100)),
    (60, (226, 128, 92)),
    (HORIZON, (246, 178, 112)),
]

WATER = [
    (HORIZON, (150, 84, 96)),
    (68, (78, 46, 92)),
    (76, (30, 26, 66)),
    (100, (15, 18, 48)),
    (200, (10, 14, 38)),
    (240, (7, 10, 28)),
]

STARS = [  # x, y, brightness 0..1, radius
    (9.5, 27.0, 0.55, 0.55), (45.0, 4.5, 0.9, 0.7), (58.0, 14.0, 0.5, 0.5),
    (74.5, 6.0, 0.65, 0.55), (96.0, 3.0, 0.45, 0.45), (104.0, 12.5, 0.8, 0.65),
    (121.0, 5.5, 0.5, 0.5), (137.0, 10.0, 0.7, 0.6), (148.0, 4.0, 0.45, 0.45),
    (88.0, 17.0, 0.4, 0.45), (26.0, 18.0, 0.45, 0.45), (4.5, 40.0, 0.4, 0.45),
    (166.0, 40.0, 0.35, 0.4), (68.0, 19.5, 0.35, 0.4), (157.0, 12.0, 0.4, 0.45),
]


def draw_sky(img):
    img.paste(vgradient(W * S, int(HORIZON * S) + S, SKY), (0, 0))
    # The sun has just set a little left of the lighthouse.
    soft_glow(img, (72, HORIZON + 2), (95, 14), (255, 190, 120), 0.55, 7)
    soft_glow(img, (72, HORIZON + 1), (40, 5), (255, 222, 160), 0.6, 3)


def draw_moon(img):
    cx, cy, r = MOON[0], MOON[1], 4.2
    halo = radial_mask((cx, cy), 15, inner=70)
    paint(img, (150, 140, 200), halo)
    lit = layer()
    d = ImageDraw.Draw(lit)
    d.ellipse(box(cx - r, cy - r, cx + r, cy + r), fill=255)
    d.ellipse(box(cx - r + 2.4, cy - r - 1.0, cx + r + 2.4, cy + r - 1.0), fill=0)
    lit = lit.filter(ImageFilter.GaussianBlur(0.35 * S))
    paint(img, (250, 238, 205), lit)


def draw_stars(img):
    for x, y, b, r in STARS:
        m = layer()
        ImageDraw.Draw(m).ellipse(box(x - r, y - r, x + r, y + r), fill=int(255 * b))
        m = m.filter(ImageFilter.GaussianBlur(0.3 * S))
        paint(img, (235, 235, 255), m)
        if b >= 0.75:
            paint(img, (180, 190, 255), radial_mask((x, y), 3.2, inner=int(90 * b)))


def far_shore(img):
    """Low hills across the harbour with the town's first lights."""
    pts = [(-2, HORIZON + 1)]
    for i in range(0, 152, 2):
        x = float(i)
        h = (2.2 + 1.6 * math.sin(x / 17.0 + 0.6) + 1.1 * math.sin(x / 6.3 + 1.9)
             + 0.5 * math.sin(x / 2.9))
        if 96 < x < 132:  # a low stretch where the quay buildings sit
            h = 1.4 + 0.3 * math.sin(x / 3.0)
        pts.append((x, HORIZON - max(0.6, h)))
    pts += [(152, HORIZON - 0.8), (152, HORIZON + 1)]
    m = layer()
    ImageDraw.Draw(m).polygon(sc(pts), fill=255)
    paint(img, (58, 30, 70), m)

    m = layer()
    d = ImageDraw.Draw(m)
    for x0, w, h in [(100, 5, 3.2), (105.5, 4, 4.4), (110, 6, 2.8), (117, 3, 5.0),
                     (120.5, 5, 3.4), (126, 4, 2.6)]:
        d.rectangle(box(x0, HORIZON - h, x0 + w, HORIZON + 0.5), fill=255)
    paint(img, (50, 26, 64), m)

    for x, y in [(101.5, 62.2), (107.0, 61.2), (112.2, 62.5), (118.2, 60.3),
                 (122.6, 62.0), (127.5, 62.6), (40.0, 62.3), (63.0, 62.8)]:
        paint(img, (255, 214, 140), radial_mask((x, y), 1.6, inner=235))


def headland(img):
    pts = [(145, HORIZON + 1), (148, HORIZON - 2.0), (152, HORIZON - 4.5),
           (156, HORIZON - 6.8), (160, HORIZON - 8.0), (168, HORIZON - 8.6),
           (172, HORIZON - 8.2), (172, HORIZON + 1)]
    m = layer()
    ImageDraw.Draw(m).polygon(sc(pts), fill=255)
    paint(img, (24, 16, 38), m)
    # Last light catching the rocks' western faces.
    m = layer()
    ImageDraw.Draw(m).line(sc([(148.4, HORIZON - 2.2), (152.2, HORIZON - 4.7),
                               (156.2, HORIZON - 7.0)]), fill=150, width=int(0.8 * S))
    paint(img, (120, 62, 70), m.filter(ImageFilter.GaussianBlur(0.3 * S)))


def lighthouse(img):
    cx, lx, ly = LAMP[0], LAMP[0], LAMP[1]
    base, top = HORIZON - 8.0, 30.5
    bw, tw = 4.2, 2.7  # half widths at the foot and under the gallery

    def half(y):
        return lerp(bw, tw, (base - y) / (base - top))

    # Tower in white and red bands, shaded away from the afterglow.
    bands = [(base, 49.5, (236, 214, 210)), (49.5, 43.0, (196, 52, 58)),
             (43.0, 36.5, (236, 214, 210)), (36.5, top, (196, 52, 58))]
    for y0, y1, c in bands:
        m = layer()
        ImageDraw.Draw(m).polygon(sc([(cx - half(y0), y0), (cx + half(y0), y0),
                                      (cx + half(y1), y1), (cx - half(y1), y1)]),
                                  fill=255)
        paint(img, c, m)
    shade = layer()
    ImageDraw.Draw(shade).polygon(sc([(cx + 0.3, base), (cx + half(base), base),
                                      (cx + half(top), top), (cx + 0.3, top)]), fill=130)
    paint(img, (30, 20, 60), shade.filter(ImageFilter.GaussianBlur(0.6 * S)))

    m = layer()
    ImageDraw.Draw(m).rounded_rectangle(box(cx - 1.0, base - 3.6, cx + 0.6, base),
                                        radius=0.8 * S, fill=255)
    paint(img, (40, 22, 40), m)

    # The gallery, glazing bars and cap stay dark so the lit lantern reads at 3 px.
    m = layer()
    d = ImageDraw.Draw(m)
    d.rectangle(box(cx - 4.0, top - 1.0, cx + 4.0, top + 0.2), fill=255)
    d.rectangle(box(cx - 2.3, ly - 3.0, cx - 1.7, top - 0.8), fill=255)
    d.rectangle(box(cx + 1.7, ly - 3.0, cx + 2.3, top - 0.8), fill=255)
    d.polygon(sc([(cx - 3.0, ly - 2.8), (cx + 3.0, ly - 2.8), (cx, ly - 6.4)]), fill=255)
    d.rectangle(box(cx - 0.3, ly - 8.0, cx + 0.3, ly - 6.0), fill=255)
    paint(img, (40, 24, 46), m)
    lamp = layer()
    ImageDraw.Draw(lamp).rectangle(box(lx - 1.7, ly - 2.9, lx + 1.7, top - 0.9), fill=255)
    paint(img, (255, 244, 190), lamp)


def beam(img):
    """The lamp's beam sweeping up over the readout into the sky."""
    lx, ly = LAMP
    ang = math.radians(201.5)  # pointing left and a little up
    spread = math.radians(3.8)
    far = 150.0
    pts = [(lx, ly)]
    for a in (ang - spread, ang + spread):
        pts.append((lx + far * math.cos(a), ly + far * math.sin(a)))
    m = layer()
    ImageDraw.Draw(m).polygon(sc([pts[0], pts[1], pts[2]]), fill=255)
    m = m.filter(ImageFilter.GaussianBlur(1.8 * S))
    fade = radial_mask(LAMP, far, inner=255)
    m = ImageChops.multiply(m, fade).point(lambda v: int(v * 0.5))
    paint(img, (255, 226, 160), m)
    paint(img, (255, 220, 150), radial_mask(LAMP, 9, inner=150))
    paint(img, (255, 250, 225), radial_mask(LAMP, 3.2, inner=230))


def water(img, above):
    """Still water: the dusk mirrored and broken into slow ripples."""
    top = int(HORIZON * S)
    h = H * S - top
    base = vgradient(W * S, h, WATER, y_from=HORIZON)

    # Mirror the band just above the horizon; each row is shifted a touch
    # sideways so the reflection shimmers instead of looking pasted.
    span = int(46 * S)
    mirror = above.crop((0, top - span, W * S, top)).transpose(Image.FLIP_TOP_BOTTOM)
    shimmer = Image.new("RGB", (W * S, span))
    for y in range(span):
        t = y / S
        dx = int(round(S * (0.9 * math.sin(t * 1.9) + 0.5 * math.sin(t * 4.7 + 1.0))
                       * min(1.0, 0.25 + t / 10.0)))
        row = mirror.crop((0, y, W * S, y + 1))
        shimmer.paste(row, (dx, y))
        if dx > 0:
            shimmer.paste(row.crop((0, 0, dx, 1)), (0, y))
        elif dx < 0:
            shimmer.paste(row.crop((W * S + dx, 0, W * S, 1)), (W * S + dx, y))
    shimmer = shimmer.filter(ImageFilter.GaussianBlur(0.6 * S))

    strength = Image.new("L", (1, span))
    for y in range(span):
        t = y / S
        strength.putpixel((0, y), int(255 * 0.72 * (1 - smooth(t / 44.0)) ** 1.3))
    strength = strength.resize((W * S, span), Image.NEAREST)
    region = base.crop((0, 0, W * S, span))
    region = Image.composite(ImageChops.multiply(shimmer, Image.new("RGB", shimmer.size,
                                                                    (205, 200, 225))),
                             region, strength)
    base.paste(region, (0, 0))

    # Ripples crowd together towards the far shore, as perspective packs them.
    ripples = Image.new("L", base.size, 0)
    d = ImageDraw.Draw(ripples)
    rng = random.Random(733)
    for _ in range(70):
        y = 2 + 168 * rng.random() ** 1.7
        x = -10 + 185 * rng.random()
        length = (5 + 16 * rng.random()) * (0.6 + y / 170)
        d.line([(x * S, y * S), ((x + length) * S, y * S)],
               fill=int(max(12, 52 - y * 0.3) * (0.6 + 0.4 * rng.random())),
               width=int(0.55 * S))
    ripples = ripples.filter(ImageFilter.GaussianBlur(0.45 * S))
    paint(base, (120, 120, 185), ripples)

    img.paste(base, (0, top))


def lamp_reflection(img):
    """The lantern's light drawn down across the water in broken dashes."""
    lx = LAMP[0]
    m = layer()
    d = ImageDraw.Draw(m)
    for i in range(28):
        y = HORIZON + 2 + i * 2.3 + 0.9 * math.sin(i * 1.7)
        half = 2.6 - i * 0.05 + 0.8 * math.sin(i * 2.3)
        a = int(230 * (1 - i / 30.0) ** 1.5)
        d.line([((lx - half + 0.6 * math.sin(i)) * S, y * S),
                ((lx + half + 0.6 * math.sin(i)) * S, y * S)], fill=a, width=int(0.9 * S))
    paint(img, (255, 214, 140), m.filter(ImageFilter.GaussianBlur(0.4 * S)))


def moon_glitter(img):
    """The moon stands high, so its glitter lies close in, at the foot of the picture."""
    cx = MOON[0] + 4
    top, foot = 168.0, 240.0

    def spread(y):
        return 4 + 16 * smooth((y - top) / (foot - top))

    # A soft sheen first, so the glints sit on lit water rather than on black.
    sheen = layer()
    ImageDraw.Draw(sheen).ellipse(box(cx - 26, 196, cx + 26, 250), fill=120)
    paint(img, (60, 70, 130), sheen.filter(ImageFilter.GaussianBlur(9 * S)))

    rng = random.Random(4021)
    m = layer()
    d = ImageDraw.Draw(m)
    for _ in range(110):
        y = top + (foot - top) * rng.random() ** 0.55
        w = spread(y)
        x = cx + rng.gauss(0, 0.6) * w
        length = (2.0 + 4.5 * rng.random()) * (0.5 + (y - top) / (foot - top))
        near = math.exp(-((x - cx) / w) ** 2)
        a = 235 * near * smooth((y - top) / 45) * (0.45 + 0.55 * rng.random())
        d.line([((x - length / 2) * S, y * S), ((x + length / 2) * S, y * S)],
               fill=int(min(255, a)), width=int(0.7 * S))
    paint(img, (200, 208, 248), m.filter(ImageFilter.GaussianBlur(0.45 * S)))


def boat(img, x0=24.0):
    """A small sailing boat moored in the foreground, cabin lamp lit; its
    stern at x0."""
    wl = 225.0  # waterline
    hull = [(x0, wl - 5.0), (x0 + 40, wl - 5.0), (x0 + 37, wl), (x0 + 5.0, wl)]
    cabin = [(x0 + 12, wl - 5.0), (x0 + 14, wl - 8.2), (x0 + 27, wl - 8.2),
             (x0 + 29, wl - 5.0)]
    mast_x = x0 + 20
    m = layer()
    d = ImageDraw.Draw(m)
    d.polygon(sc(hull), fill=255)
    d.polygon(sc(cabin), fill=255)
    d.rectangle(box(mast_x - 0.45, wl - 22.0, mast_x + 0.45, wl - 5), fill=255)
    d.line(sc([(mast_x, wl - 21.5), (x0 + 39.5, wl - 5.2)]), fill=200, width=int(0.35 * S))
    d.line(sc([(mast_x, wl - 21.5), (x0 + 1.5, wl - 5.2)]), fill=200, width=int(0.35 * S))
    d.rectangle(box(mast_x - 0.2, wl - 9.2, x0 + 34, wl - 8.6), fill=255)  # furled boom
    paint(img, (6, 8, 20), m)

    # Rim light along the hull's sheer from the sky behind.
    rim = layer()
    ImageDraw.Draw(rim).line(sc([(x0 + 0.5, wl - 5.0), (x0 + 39.5, wl - 5.0)]),
                             fill=110, width=int(0.5 * S))
    paint(img, (120, 110, 170), rim.filter(ImageFilter.GaussianBlur(0.2 * S)))

    # Lit portholes are what make the little hull read against the dark water.
    for x in (x0 + 17.0, x0 + 21.0, x0 + 25.0):
        paint(img, (255, 200, 120), radial_mask((x, wl - 6.6), 2.6, inner=120))
        w = layer()
        ImageDraw.Draw(w).ellipse(box(x - 0.8, wl - 7.3, x + 0.8, wl - 5.9), fill=255)
        paint(img, (255, 226, 160), w)

    r = layer()
    d = ImageDraw.Draw(r)
    for i in range(6):
        y = wl + 1.6 + i * 2.4
        half = 3.8 - i * 0.45
        d.line([((x0 + 21 - half + (i % 2) * 0.8) * S, y * S),
                ((x0 + 21 + half + (i % 2) * 0.8) * S, y * S)],
               fill=int(170 * (1 - i / 6.5)), width=int(0.8 * S))
    paint(img, (255, 196, 120), r.filter(ImageFilter.GaussianBlur(0.45 * S)))

    sh = layer()
    ImageDraw.Draw(sh).polygon(sc([(x0 + 5.0, wl), (x0 + 37, wl), (x0 + 35, wl + 3.2),
                                   (x0 + 7, wl + 3.2)]), fill=130)
    paint(img, (4, 6, 16), sh.filter(ImageFilter.GaussianBlur(0.8 * S)))


def buoy(img):
    x, wl = 136.0, 219.0
    m = layer()
    d = ImageDraw.Draw(m)
    d.polygon(sc([(x - 2.4, wl), (x + 2.4, wl), (x + 1.2, wl - 4.2), (x - 1.2, wl - 4.2)]),
              fill=255)
    d.rectangle(box(x - 0.3, wl - 7.5, x + 0.3, wl - 4.0), fill=255)
    paint(img, (70, 20, 34), m)
    paint(img, (255, 80, 80), radial_mask((x, wl - 8.0), 4.0, inner=120))
    paint(img, (255, 170, 160), radial_mask((x, wl - 8.0), 1.3, inner=255))
    r = layer()
    d = ImageDraw.Draw(r)
    for i in range(4):
        y = wl + 1.6 + i * 2.3
        half = 1.8 - i * 0.3
        d.line([((x - half) * S, y * S), ((x + half) * S, y * S)],
               fill=int(150 * (1 - i / 4.5)), width=int(0.7 * S))
    paint(img, (255, 110, 100), r.filter(ImageFilter.GaussianBlur(0.4 * S)))


def readout_panel(img):
    """A dark calm pane under the readout so the yellow digits stay clear."""
    x, y, w, h = READOUT
    shadow = layer()
    ImageDraw.Draw(shadow).rounded_rectangle(box(x - 3, y - 2, x + w + 3, y + h + 3),
                                             radius=4 * S, fill=170)
    paint(img, (4, 4, 16), shadow.filter(ImageFilter.GaussianBlur(1.6 * S)))
    pane = layer()
    ImageDraw.Draw(pane).rounded_rectangle(box(x - 1.5, y - 1.5, x + w + 1.5, y + h + 1.5),
                                           radius=3 * S, fill=255)
    fill = vgradient(W * S, H * S, [(y - 2, (20, 18, 50)), (y + h + 2, (8, 8, 26))])
    img.paste(fill, (0, 0), pane)
    edge = layer()
    ImageDraw.Draw(edge).line(box(x + 1, y - 1.0, x + w - 1, y - 1.0),
                              fill=70, width=int(0.5 * S))
    paint(img, (170, 150, 230), edge)


def scene(boat_at=24.0):
    """The harbour at dusk, S-fold, without the readout's pane."""
    img = Image.new("RGB", (W * S, H * S))
    draw_sky(img)
    draw_moon(img)
    draw_stars(img)
    far_shore(img)
    headland(img)
    lighthouse(img)
    above = img.copy()
    water(img, above)
    lamp_reflection(img)
    moon_glitter(img)
    beam(img)
    boat(img, boat_at)
    buoy(img)
    return img


def background(scale=1):
    """The scene at scale times the picture's size, shrunk from the S-fold drawing."""
    img = scene()
    readout_panel(img)
    return img.resize((W * scale, H * scale), Image.LANCZOS)


# ---------------------------------------------------------------- installer

# The installer's pictures at twice the size its pages show them at 100 %
# (164 x 314 and 150 x 57), so that they are shrunk at every scale up to
# 200 % and never blown up.
WELCOME = (328, 628)
HEADER = (300, 114)


def installer_welcome():
    """The side picture of the welcome and finish pages: the harbour, cut
    from the right to the page's narrower shape, lighthouse and all, with
    the boat moored further right to stay in it."""
    img = scene(boat_at=70.0)
    width = round(img.height * WELCOME[0] / WELCOME[1])
    return img.crop((img.width - width, 0, img.width, img.height)).resize(WELCOME, Image.LANCZOS)


def installer_header():
    """The picture beside each page's title: the icon on the header's white."""
    img = Image.new("RGB", HEADER, (255, 255, 255))
    icon = icon_rgba(96)
    img.paste(icon, (HEADER[0] - icon.width - 9, (HEADER[1] - icon.height) // 2), icon)
    return img


# ---------------------------------------------------------------- icon

ICON = 48
IS = 8  # the icon is drawn eight times larger than it is shown
LARGE_ICONS = (128, 256)


def icon_rgba(size=ICON):
    """The icon drawn for size x size pixels; the artwork is laid out on a 48 grid."""
    n = size * IS
    k = IS if size == ICON else n / ICON

    def i(v):
        return int(round(v))

    def b(x0, y0, x1, y1):
        return [x0 * k, y0 * k, x1 * k, y1 * k]

    tile = Image.new("L", (n, n), 0)
    ImageDraw.Draw(tile).rounded_rectangle(b(1, 1, 47, 47), radius=9 * k, fill=255)

    sky = Image.new("RGB", (1, n))
    for y in range(n):
        t = y / k
        sky.putpixel((0, y), ramp([(2, (18, 26, 84)), (24, (40, 48, 128)),
                                   (33, (70, 60, 130)), (34, (22, 40, 100)),
                                   (46, (10, 20, 62))], t))
    art = sky.resize((n, n), Image.NEAREST)
    d = ImageDraw.Draw(art, "RGBA")

    # The beams fade outward so the tile's edge stays calm at small sizes.
    beams = Image.new("L", (n, n), 0)
    bd = ImageDraw.Draw(beams)
    bd.polygon([(24 * k, 13 * k), (0, 5.5 * k), (0, 15 * k)], fill=255)
    bd.polygon([(24 * k, 13 * k), (48 * k, 5.5 * k), (48 * k, 15 * k)], fill=255)
    beams = beams.filter(ImageFilter.GaussianBlur(1.0 * k))
    fade = Image.radial_gradient("L").resize((i(40 * k), i(40 * k)), Image.BILINEAR)
    fade = fade.point(lambda v: int(255 * max(0.0, 1 - v / 160.0) ** 0.7))
    spot = Image.new("L", (n, n), 0)
    spot.paste(fade, (i(4 * k), i(-7 * k)))
    beams = ImageChops.multiply(beams, spot)
    art.paste(Image.new("RGB", (n, n), (255, 222, 120)), (0, 0), beams)
    for x, y in [(13, 5), (36, 4.5), (7, 22)]:
        d.ellipse(b(x - 0.55, y - 0.55, x + 0.55, y + 0.55), fill=(190, 200, 255))

    d.polygon([(12 * k, 40 * k), (16 * k, 34.5 * k), (32 * k, 34.5 * k),
               (37 * k, 40 * k)], fill=(12, 14, 36))

    def half(y):
        return lerp(6.0, 4.0, (35.0 - y) / (35.0 - 17.0))

    for y0, y1, c in [(35, 29, (245, 240, 236)), (29, 23, (214, 44, 52)),
                      (23, 17, (245, 240, 236))]:
        d.polygon([((24 - half(y0)) * k, y0 * k), ((24 + half(y0)) * k, y0 * k),
                   ((24 + half(y1)) * k, y1 * k), ((24 - half(y1)) * k, y1 * k)], fill=c)
    d.polygon([(24.6 * k, 35 * k), ((24 + half(35)) * k, 35 * k),
               ((24 + half(17)) * k, 17 * k), (24.6 * k, 17 * k)], fill=(20, 20, 70, 80))
    d.rectangle(b(18, 15.6, 30, 17.4), fill=(30, 26, 52))          # gallery
    d.rectangle(b(20.5, 10.4, 27.5, 15.8), fill=(255, 238, 150))   # lantern
    d.rectangle(b(20.5, 10.4, 21.6, 15.8), fill=(30, 26, 52))
    d.rectangle(b(26.4, 10.4, 27.5, 15.8), fill=(30, 26, 52))
    d.polygon([(19.5 * k, 10.8 * k), (28.5 * k, 10.8 * k), (24 * k, 6 * k)],
              fill=(196, 40, 48))
    d.rectangle(b(23.1, 30.5, 24.9, 35), fill=(40, 30, 50))         # door

    for y, x0, x1 in [(38.5, 6, 13), (38.5, 35, 42), (42.2, 9, 20), (42.2, 25, 38)]:
        d.line([(x0 * k, y * k), (x1 * k, y * k)], fill=(120, 150, 220), width=int(1.1 * k))

    # A light rim keeps the dark tile distinct on dark title bars and docks.
    rim = Image.new("L", (n, n), 0)
    rd = ImageDraw.Draw(rim)
    rd.rounded_rectangle(b(1, 1, 47, 47), radius=9 * k, outline=255, width=int(1.2 * k))
    art.paste(Image.new("RGB", (n, n), (96, 116, 196)), (0, 0), rim)

    out = art.convert("RGBA")
    out.putalpha(tile)
    return out.resize((size, size), Image.LANCZOS)


def icon_indexed(rgba):
    """256-colour palette with per-entry alpha, so the tile keeps a soft edge.

    Entry 0 is black and fully clear: under the icon's AND mask its bitmap then
    holds black, which is what icon viewers expect.  A few entries carry the
    rim at graded opacity; the rest are a median cut of the opaque artwork,
    which keeps the tile's gradients far smoother than an octree does."""
    levels = 6
    px = list(rgba.getdata())
    solid = [p for p in px if p[3] >= 250]
    sample = Image.new("RGB", (len(solid), 1))
    sample.putdata([p[:3] for p in solid])
    cut = sample.quantize(colors=256 - 1 - levels, method=Image.Quantize.MEDIANCUT,
                          dither=Image.Dither.NONE)
    opaque_pal = cut.getpalette()[:(256 - 1 - levels) * 3]

    rim = [[] for _ in range(levels)]
    for p in px:
        if 8 <= p[3] < 250:
            rim[min(levels - 1, p[3] * levels // 250)].append(p)
    rim_pal = []
    for group, members in enumerate(rim):
        if members:
            rim_pal.append(tuple(sum(m[c] for m in members) // len(members) for c in range(4)))
        else:
            rim_pal.append((0, 0, 0, (group * 2 + 1) * 250 // (levels * 2)))

    entries = [(0, 0, 0, 0)] + rim_pal
    entries += [tuple(opaque_pal[i:i + 3]) + (255,) for i in range(0, len(opaque_pal), 3)]
    entries += [(0, 0, 0, 255)] * (256 - len(entries))

    solid_idx = iter(cut.getdata())
    idx = []
    for p in px:
        if p[3] < 8:
            idx.append(0)
        elif p[3] < 250:
            idx.append(1 + min(levels - 1, p[3] * levels // 250))
        else:
            idx.append(1 + levels + next(solid_idx))

    im = Image.new("P", rgba.size)
    im.putpalette([c for e in entries for c in e], "RGBA")
    im.putdata(idx)
    return im


def write_ico(im, path):
    """One 48x48 8-bpp image: palette bitmap, then the 1-bpp AND mask.

    An icon has no per-pixel alpha at this depth, so the soft rim is cut at half
    opacity; masked pixels point at the black clear entry so nothing tints the
    desktop behind them."""
    size = ICON
    pal = im.getpalette("RGBA")
    pal += [0, 0, 0, 0] * (256 - len(pal) // 4)
    alpha = pal[3::4]
    clear = min(range(256), key=lambda i: (alpha[i], sum(pal[i * 4:i * 4 + 3])))
    if alpha[clear] != 0 or any(pal[clear * 4:clear * 4 + 3]):
        raise SystemExit("icon has no black transparent palette entry")
    px = im.load()
    masked = [[alpha[px[x, y]] < 128 for x in range(size)] for y in range(size)]
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 8, 0, 0, 0, 0, 256, 0)
    palette = b"".join(bytes((pal[i * 4 + 2], pal[i * 4 + 1], pal[i * 4], 0))
                       for i in range(256))
    xor = b"".join(bytes(clear if masked[y][x] else px[x, y] for x in range(size))
                   for y in reversed(range(size)))
    mask_row = (size + 31) // 32 * 4
    mask = bytearray()
    for y in reversed(range(size)):
        row = bytearray(mask_row)
        for x in range(size):
            if masked[y][x]:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    body = header + palette + xor + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 8, len(body), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + entry + body)


def main():
    for scale, name in ((1, "background.jpg"), (2, "background@2x.jpg")):
        background(scale).save(os.path.join(HERE, name), "JPEG", quality=88, optimize=True,
                               progressive=False, subsampling="4:4:4")
    icon = icon_indexed(icon_rgba())
    icon.save(os.path.join(HERE, "icon.png"), "PNG", optimize=True)
    write_ico(icon, os.path.join(HERE, "icon.ico"))
    for size in LARGE_ICONS:
        icon_rgba(size).save(os.path.join(HERE, f"icon-{size}.png"), "PNG", optimize=True)
    # NSIS reads 24-bit bitmaps only.
    installer_welcome().save(os.path.join(HERE, "installer-welcome.bmp"), "BMP")
    installer_header().save(os.path.join(HERE, "installer-header.bmp"), "BMP")


if __name__ == "__main__":
    main()
