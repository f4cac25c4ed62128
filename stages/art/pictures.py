"""The interface's pictures and the water's normal map, drawn with png.py.

Icons have a dark outline and a light rim so they read over grass and over
dark panels alike. Shapes meant to be tinted by their Image's colour (the
arrow, buttons, panels, bars, the joystick) are drawn white or in greys.
"""
import math

import palette as P
from png import (Canvas, circle, grown, mix, polygon, ring, rounded_rect, segment, star_points, subtract, union,
                 vertical)

OUTLINE = P.INK + (1.0,)


def rgba(rgb, a=1.0):
    return tuple(rgb) + (a,)


def outlined(canvas, shape, colour, width, box=None, outline=OUTLINE):
    canvas.fill(grown(shape, width), outline, box=box)
    canvas.fill(shape, colour, box=box)


def gold(size=128):
    c = Canvas(size, size)
    s = size / 128
    outlined(c, circle(64 * s, 66 * s, 52 * s), rgba(P.GOLD_DARK), 6 * s)
    c.fill(circle(64 * s, 62 * s, 50 * s), rgba(P.GOLD))
    c.fill(ring(64 * s, 62 * s, 38 * s, 5 * s), rgba(P.GOLD_DARK))
    c.fill(polygon(star_points(64 * s, 63 * s, 24 * s, 11 * s)), rgba(P.GOLD_LIGHT))
    c.fill(subtract(circle(64 * s, 62 * s, 46 * s), circle(70 * s, 70 * s, 46 * s)), rgba(P.WHITE, 0.5))
    return c


def leaf(size=128):
    c = Canvas(size, size)
    s = size / 128
    shape = polygon([(x * s, y * s) for x, y in ((30, 104), (26, 64), (44, 34), (78, 18), (108, 16), (106, 50),
                                                 (92, 82), (64, 102))])
    outlined(c, shape, vertical(rgba(P.LEAF_LIGHT), rgba(P.LEAF_DARK), 16 * s, 104 * s), 6 * s)
    c.fill(segment(30 * s, 104 * s, 96 * s, 30 * s, 5 * s), rgba(P.LEAF_DARK))
    for t in (0.35, 0.55, 0.75):
        x, y = 30 + 66 * t, 104 - 74 * t
        c.fill(segment(x * s, y * s, (x - 18) * s, (y - 14) * s, 3.5 * s), rgba(P.LEAF_DARK))
        c.fill(segment(x * s, y * s, (x + 12) * s, (y + 16) * s, 3.5 * s), rgba(P.LEAF_DARK))
    c.fill(segment(14 * s, 118 * s, 32 * s, 102 * s, 6 * s), rgba(P.BARK))
    return c


def wood(size=128):
    c = Canvas(size, size)
    s = size / 128
    for dy, dx in ((30, 0), (0, 0)):
        body = rounded_rect(16 * s, (50 + dy - 30) * s, 104 * s, (90 + dy - 30) * s, 18 * s)
        outlined(c, body, vertical(rgba(P.WOOD_LIGHT), rgba(P.WOOD_DARK), (50 + dy - 30) * s, (90 + dy - 30) * s),
                 6 * s)
        end = circle(100 * s, (70 + dy - 30) * s, 20 * s)
        outlined(c, end, rgba(P.WOOD_LIGHT), 5 * s)
        c.fill(ring(100 * s, (70 + dy - 30) * s, 11 * s, 3 * s), rgba(P.WOOD))
        c.fill(circle(100 * s, (70 + dy - 30) * s, 3.5 * s), rgba(P.WOOD_DARK))
    return c


def ore(size=128):
    c = Canvas(size, size)
    s = size / 128
    crystals = (((64, 10), (86, 40), (80, 112), (48, 112), (42, 40)),
                ((28, 44), (44, 60), (44, 112), (20, 112), (14, 62)),
                ((100, 40), (114, 60), (108, 112), (84, 112), (86, 58)))
    for pts in crystals[1:] + crystals[:1]:
        shape = polygon([(x * s, y * s) for x, y in pts])
        outlined(c, shape, vertical(rgba(P.ORE_LIGHT), rgba(P.ORE_DARK), pts[0][1] * s, 112 * s), 6 * s)
        x0 = pts[0][0]
        c.fill(polygon([(x0 * s, pts[0][1] * s), (pts[1][0] * s, pts[1][1] * s), ((x0 + 2) * s, 100 * s)]),
               rgba(P.WHITE, 0.45))
    return c


def bag(size=128):
    c = Canvas(size, size)
    s = size / 128
    body = union(circle(64 * s, 78 * s, 42 * s), rounded_rect(36 * s, 30 * s, 92 * s, 70 * s, 14 * s))
    outlined(c, body, vertical(rgba(P.CANVAS), rgba(P.CANVAS_DARK), 30 * s, 120 * s), 6 * s)
    c.fill(rounded_rect(40 * s, 38 * s, 88 * s, 50 * s, 6 * s), rgba(P.RED))
    c.fill(rounded_rect(52 * s, 14 * s, 76 * s, 40 * s, 8 * s), rgba(P.CANVAS_DARK))
    c.fill(circle(64 * s, 84 * s, 16 * s), rgba(P.GOLD))
    c.fill(circle(64 * s, 84 * s, 10 * s), rgba(P.GOLD_LIGHT))
    return c


def weapon(level, size=256):
    c = Canvas(size, size)
    s = size / 256
    metal, wrap = P.WEAPON_METAL[level], P.WEAPON_WRAP[level]
    handle = segment(70 * s, 220 * s, 170 * s, 60 * s, 22 * s)
    outlined(c, handle, rgba(P.WOOD if level < 3 else P.GOLD_DARK), 8 * s)
    c.fill(segment(80 * s, 204 * s, 104 * s, 166 * s, 28 * s), rgba(wrap))
    reach = 60 + 14 * level
    blade = polygon([(x * s, y * s) for x, y in (
        (150, 40), (172, 30), (172 + reach * 0.6, 40), (170 + reach, 70 + 6 * level), (190 + reach * 0.4, 120),
        (178, 100), (160, 96))])
    outlined(c, blade, vertical(rgba(mix(metal, P.WHITE, 0.4)), rgba(metal), 30 * s, 120 * s), 8 * s)
    c.fill(segment(176 * s, 36 * s, (170 + reach) * s, (70 + 6 * level) * s, 7 * s), rgba(P.WHITE, 0.8))
    outlined(c, rounded_rect(140 * s, 50 * s, 176 * s, 104 * s, 8 * s), rgba(mix(metal, P.INK, 0.3)), 6 * s)
    if level >= 2:
        outlined(c, circle(158 * s, 77 * s, 14 * s), rgba(P.ORE_LIGHT if level == 2 else P.PINK), 4 * s)
    for i in range(level):  # a star per level above the first
        c.fill(polygon(star_points((36 + 34 * i) * s, 36 * s, 16 * s, 7 * s)), rgba(P.GOLD))
    return c


def lock(size=128):
    c = Canvas(size, size)
    s = size / 128
    c.fill(rounded_rect(0, 0, size, size, 22 * s), (0.1, 0.1, 0.16, 0.6))
    outlined(c, ring(64 * s, 54 * s, 24 * s, 10 * s), rgba(P.STONE_LIGHT), 5 * s, )
    body = rounded_rect(30 * s, 54 * s, 98 * s, 110 * s, 10 * s)
    outlined(c, body, vertical(rgba(P.GOLD_LIGHT), rgba(P.GOLD_DARK), 54 * s, 110 * s), 6 * s)
    c.fill(circle(64 * s, 76 * s, 8 * s), OUTLINE)
    c.fill(polygon([(60 * s, 78 * s), (68 * s, 78 * s), (70 * s, 98 * s), (58 * s, 98 * s)]), OUTLINE)
    return c


def star(size=128, filled=True):
    c = Canvas(size, size)
    s = size / 128
    shape = polygon(star_points(64 * s, 68 * s, 58 * s, 26 * s))
    if filled:
        # Light, for the star's Image tints it gold.
        outlined(c, shape, vertical((1, 1, 0.95, 1), (1, 0.8, 0.55, 1), 12 * s, 120 * s), 6 * s)
        c.fill(polygon(star_points(58 * s, 56 * s, 20 * s, 9 * s)), rgba(P.WHITE, 0.8))
    else:
        outlined(c, shape, (0.3, 0.3, 0.4, 0.8), 6 * s)
    return c


def gear(size=128):
    c = Canvas(size, size)
    s = size / 128
    c.fill(circle(64 * s, 64 * s, 62 * s), (0.1, 0.1, 0.16, 0.55))
    teeth = []
    for i in range(16):
        a = math.radians(360 * i / 16)
        r = 46 if i % 2 == 0 else 36
        for da in (-0.12, 0.12):
            teeth.append((64 * s + r * s * math.cos(a + da), 64 * s + r * s * math.sin(a + da)))
    shape = subtract(polygon(teeth), circle(64 * s, 64 * s, 14 * s))
    outlined(c, shape, vertical(rgba(P.WHITE), rgba(P.STONE_LIGHT), 18 * s, 110 * s), 5 * s)
    return c


def arrow(size=128):
    c = Canvas(size, size)
    s = size / 128
    shape = polygon([(x * s, y * s) for x, y in ((64, 8), (116, 66), (84, 66), (84, 120), (44, 120), (44, 66),
                                                 (12, 66))])
    c.fill(grown(shape, 7 * s), (0.1, 0.1, 0.16, 0.85))
    c.fill(shape, vertical((1, 1, 1, 1), (0.82, 0.82, 0.86, 1), 8 * s, 120 * s))
    return c


def rounded(width, height, radius, colour=(1, 1, 1, 1), edge=None, shade_to=None):
    """A rounded panel: white (tinted by its Image) with a light top and an optional darker rim."""
    c = Canvas(width, height)
    body = rounded_rect(1, 1, width - 1, height - 1, radius)
    if edge:
        c.fill(body, edge)
        body = rounded_rect(5, 5, width - 5, height - 8, radius - 4)
    fill = vertical(colour, shade_to, 0, height) if shade_to else colour
    c.fill(body, fill)
    return c


def button(width=192, height=96):
    c = Canvas(width, height)
    c.fill(rounded_rect(1, 6, width - 1, height - 1, 30), (0.55, 0.55, 0.55, 1))     # its underside
    c.fill(rounded_rect(1, 1, width - 1, height - 9, 30), vertical((1, 1, 1, 1), (0.85, 0.85, 0.85, 1), 0, height))
    c.fill(rounded_rect(14, 6, width - 14, 26, 10), (1, 1, 1, 0.5))                   # shine
    return c


def disc(size, colour, rim=None):
    c = Canvas(size, size)
    h = size / 2
    if rim:
        c.fill(circle(h, h, h - 1), rim)
    c.fill(circle(h, h, h - 1 - (size / 16 if rim else 0)), colour)
    return c


def joystick_ring(size=256):
    c = Canvas(size, size)
    h = size / 2
    c.fill(circle(h, h, h - 2), (1, 1, 1, 0.35))
    c.fill(ring(h, h, h - 10, 10), (1, 1, 1, 0.9))
    for i in range(4):  # little arrows at the four ways
        a = math.radians(90 * i)
        cx, cy = h + (h - 34) * math.cos(a), h + (h - 34) * math.sin(a)
        tip = (cx + 14 * math.cos(a), cy + 14 * math.sin(a))
        left = (cx + 12 * math.cos(a + 2.2), cy + 12 * math.sin(a + 2.2))
        right = (cx + 12 * math.cos(a - 2.2), cy + 12 * math.sin(a - 2.2))
        c.fill(polygon([tip, left, right]), (1, 1, 1, 0.9))
    return c


def cooldown(size=128):
    c = Canvas(size, size)
    h = size / 2
    c.fill(circle(h, h, h - 2), (1, 1, 1, 1))
    c.fill(circle(h, h, h - 16), (1, 1, 1, 0.45))
    return c


def bubble(width=256, height=128):
    c = Canvas(width, height)
    shape = union(rounded_rect(6, 6, width - 6, height - 30, 30),
                  polygon([(width / 2 - 18, height - 32), (width / 2 + 18, height - 32), (width / 2, height - 6)]))
    c.fill(grown(shape, 5), OUTLINE)
    c.fill(shape, (1, 1, 1, 1))
    return c


def water_normal(size=128):
    """A tiling normal map of crossing ripples (x right, y up the picture, z out), 0.5-centred."""
    c = Canvas(size, size)
    waves = ((2, 1, 0.35, 0.0), (-1, 3, 0.25, 1.3), (3, -2, 0.2, 2.1), (5, 4, 0.12, 0.7))
    for y in range(size):
        for x in range(size):
            dx = dy = 0.0
            for kx, ky, amp, phase in waves:
                arg = 2 * math.pi * (kx * x + ky * y) / size + phase
                d = amp * math.cos(arg)
                dx += d * kx / 10
                dy += d * ky / 10
            n = (-dx, -dy, 1.0)
            length = math.sqrt(n[0] ** 2 + n[1] ** 2 + 1)
            c.px[y][x] = (0.5 + 0.5 * n[0] / length, 0.5 + 0.5 * n[1] / length, 0.5 + 0.5 * n[2] / length, 1.0)
    return c


def all_pictures():
    return {
        "gold": gold(), "leaf": leaf(), "wood": wood(), "ore": ore(), "bag": bag(),
        **{f"weapon{level}": weapon(level) for level in range(4)},
        "lock": lock(), "star": star(), "starEmpty": star(filled=False), "gear": gear(), "arrow": arrow(),
        # Drawn in its own colours: the weapon panel and the zone signs show it untinted.
        "panel": rounded(256, 256, 44, (0.16, 0.2, 0.38, 0.9), edge=(1, 1, 1, 0.9), shade_to=(0.1, 0.12, 0.26, 0.9)),
        "popup": rounded(420, 320, 44, (1, 1, 1, 1), edge=(0.75, 0.75, 0.8, 1)),
        "button": button(), "bar": rounded(128, 32, 15), "knob": disc(96, (1, 1, 1, 1), rim=(0.6, 0.6, 0.66, 1)),
        "ring": joystick_ring(), "cooldown": cooldown(), "bubble": bubble(), "waterNormal": water_normal(),
    }


def write_all(folder):
    return {name: picture.save(folder / f"{name}.png") for name, picture in all_pictures().items()}
