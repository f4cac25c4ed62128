"""Writes RGBA PNG files, and draws anti-aliased shapes onto a canvas.

Shapes are signed distance functions (negative inside, in pixels); a pixel's
cover comes from its distance, so edges are smooth at any size.
"""
import math
import struct
import zlib


def write(path, width, height, rgba_rows):
    """rgba_rows: `height` rows of `width` (r, g, b, a) tuples of 0..255, the top row first."""
    raw = bytearray()
    for row in rgba_rows:
        raw.append(0)
        for px in row:
            raw += bytes(px)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)
    return len(data)


def clamp(x, lo=0.0, hi=1.0):
    return lo if x < lo else hi if x > hi else x


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


class Canvas:
    """Premultiplied-free RGBA floats 0..1, drawn over with `fill`."""

    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.px = [[tuple(background) for _ in range(width)] for _ in range(height)]

    def fill(self, sdf, colour, soft=1.0, box=None):
        """Paints `colour` (rgba or f(x, y) -> rgba) where sdf(x, y) < 0, blending over what is there."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0) - 2), max(0, int(y0) - 2)
        x1, y1 = min(self.width, int(math.ceil(x1)) + 2), min(self.height, int(math.ceil(y1)) + 2)
        for y in range(y0, y1):
            row = self.px[y]
            for x in range(x0, x1):
                cx, cy = x + 0.5, y + 0.5
                cover = clamp(0.5 - sdf(cx, cy) / soft)
                if cover <= 0:
                    continue
                c = colour(cx, cy) if callable(colour) else colour
                a = c[3] * cover
                if a <= 0:
                    continue
                d = row[x]
                out_a = a + d[3] * (1 - a)
                rgb = tuple((c[i] * a + d[i] * d[3] * (1 - a)) / out_a for i in range(3))
                row[x] = rgb + (out_a,)

    def save(self, path):
        rows = [[tuple(int(round(clamp(v) * 255)) for v in px) for px in row] for row in self.px]
        return write(path, self.width, self.height, rows)


# ---- distance functions (pixels) ----

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, thickness):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - thickness / 2


def rounded_rect(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def polygon(points):
    """Any simple polygon (points in order)."""
    n = len(points)

    def d(x, y):
        best, inside = float("inf"), False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = clamp((wx * ex + wy * ey) / (ex * ex + ey * ey or 1))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (by - ay):
                inside = not inside
        return -best if inside else best
    return d


def segment(ax, ay, bx, by, width):
    def d(x, y):
        ex, ey = bx - ax, by - ay
        t = clamp(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey or 1))
        return math.hypot(x - ax - ex * t, y - ay - ey * t) - width / 2
    return d


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def grown(f, by):
    return lambda x, y: f(x, y) - by


def star_points(cx, cy, outer, inner, points=5, turn=-90):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + 180 * i / points)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def vertical(top, bottom, y0, y1):
    """A colour function: a gradient from `top` at y0 to `bottom` at y1."""
    return lambda x, y: mix(top, bottom, clamp((y - y0) / ((y1 - y0) or 1)))
