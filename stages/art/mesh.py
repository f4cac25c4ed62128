"""A small builder of flat-shaded, vertex-coloured triangle meshes.

Every triangle gets its own three vertices, so each facet shows one normal and
one colour: the low-poly look. Shapes are added in place; `part()` builds a
piece on its own so it can be moved before it joins the mesh.
"""
import math
import random


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def normalised(v):
    length = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    return (v[0] / length, v[1] / length, v[2] / length) if length > 1e-12 else (0.0, 1.0, 0.0)


def shade(rgb, factor):
    return tuple(min(1.0, max(0.0, c * factor)) for c in rgb[:3])


def rotation(axis, degrees):
    """A 3x3 rotation matrix (rows) about the x, y or z axis."""
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return {"x": ((1, 0, 0), (0, c, -s), (0, s, c)),
            "y": ((c, 0, s), (0, 1, 0), (-s, 0, c)),
            "z": ((c, -s, 0), (s, c, 0), (0, 0, 1))}[axis]


class Mesh:
    def __init__(self):
        self.triangles = []  # (p0, p1, p2, rgb, (v0, v1, v2))

    def tri(self, a, b, c, rgb, heights=None):
        # Counter-clockwise seen from outside; a degenerate facet is dropped.
        n = cross(sub(b, a), sub(c, a))
        if n[0] * n[0] + n[1] * n[1] + n[2] * n[2] < 1e-16:
            return self
        self.triangles.append((tuple(a), tuple(b), tuple(c), tuple(rgb[:3]), heights))
        return self

    def quad(self, a, b, c, d, rgb):
        return self.tri(a, b, c, rgb).tri(a, c, d, rgb)

    def add(self, other):
        self.triangles += other.triangles
        return self

    def vertex_count(self):
        return 3 * len(self.triangles)

    # ---- moving what has been built ----
    def map(self, f):
        self.triangles = [(f(a), f(b), f(c), rgb, h) for a, b, c, rgb, h in self.triangles]
        return self

    def move(self, x=0.0, y=0.0, z=0.0):
        return self.map(lambda p: (p[0] + x, p[1] + y, p[2] + z))

    def scale(self, x, y=None, z=None):
        y = x if y is None else y
        z = x if z is None else z
        flip = x * y * z < 0
        self.map(lambda p: (p[0] * x, p[1] * y, p[2] * z))
        if flip:
            self.triangles = [(a, c, b, rgb, h and (h[0], h[2], h[1])) for a, b, c, rgb, h in self.triangles]
        return self

    def turn(self, axis, degrees):
        m = rotation(axis, degrees)
        return self.map(lambda p: tuple(m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2] for i in range(3)))

    def recolour(self, f):
        """f(rgb, facet normal, facet centre) -> rgb."""
        out = []
        for a, b, c, rgb, h in self.triangles:
            n = normalised(cross(sub(b, a), sub(c, a)))
            centre = tuple((a[i] + b[i] + c[i]) / 3 for i in range(3))
            out.append((a, b, c, tuple(f(rgb, n, centre)), h))
        self.triangles = out
        return self

    def drop_inside(self, balls):
        """Drops the facets wholly inside one of `balls` ((centre, radius)): where shapes overlap, no one sees them."""
        return self._drop_where(lambda p: any(sum((p[i] - c[i]) ** 2 for i in range(3)) < r * r for c, r in balls))

    def drop_inside_box(self, lo, hi):
        """Drops the facets wholly inside the box from `lo` to `hi`, as drop_inside does for balls."""
        return self._drop_where(lambda p: all(lo[i] < p[i] < hi[i] for i in range(3)))

    def _drop_where(self, inside):
        # A facet whose corners are all inside a convex solid is wholly inside it.
        self.triangles = [t for t in self.triangles if not all(inside(p) for p in t[:3])]
        return self

    def bounds(self):
        points = [p for t in self.triangles for p in t[:3]]
        return (tuple(min(p[i] for p in points) for i in range(3)), tuple(max(p[i] for p in points) for i in range(3)))

    # ---- shapes ----
    def prism(self, sides, r_bottom, r_top, y0, y1, rgb, top_rgb=None, bottom=True, top=True, phase=0.0,
              squash=(1.0, 1.0)):
        """A faceted tapered cylinder about y; r_top 0 gives a cone."""
        def ring(r, y):
            return [(r * squash[0] * math.cos(phase + 2 * math.pi * i / sides), y,
                     r * squash[1] * math.sin(phase + 2 * math.pi * i / sides)) for i in range(sides)]
        lo, hi = ring(r_bottom, y0), ring(r_top, y1)
        for i in range(sides):
            j = (i + 1) % sides
            if r_top > 0:
                self.quad(lo[i], hi[i], hi[j], lo[j], rgb)
            else:
                self.tri(lo[i], (0, y1, 0), lo[j], rgb)
        if top and r_top > 0:
            for i in range(1, sides - 1):
                self.tri(hi[0], hi[i + 1], hi[i], top_rgb or rgb)
        if bottom and r_bottom > 0:
            for i in range(1, sides - 1):
                self.tri(lo[0], lo[i], lo[i + 1], rgb)
        return self

    def box(self, x0, y0, z0, x1, y1, z1, rgb, top_rgb=None, sides_factor=(1.0, 0.92, 0.84)):
        """An axis-aligned box; the sides a little darker than the top, so its facets read."""
        top_rgb = top_rgb or rgb
        p = [(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1),
             (x0, y1, z0), (x1, y1, z0), (x1, y1, z1), (x0, y1, z1)]
        self.quad(p[4], p[7], p[6], p[5], top_rgb)                         # top
        self.quad(p[0], p[1], p[2], p[3], shade(rgb, sides_factor[2]))    # bottom
        self.quad(p[0], p[4], p[5], p[1], shade(rgb, sides_factor[1]))    # -z
        self.quad(p[2], p[6], p[7], p[3], shade(rgb, sides_factor[0]))    # +z
        self.quad(p[1], p[5], p[6], p[2], shade(rgb, sides_factor[0]))    # +x
        self.quad(p[3], p[7], p[4], p[0], shade(rgb, sides_factor[1]))    # -x
        return self

    def blob(self, radius, rgb, detail=1, jitter=0.0, seed=0, squash=(1.0, 1.0, 1.0), vary=0.0):
        """A faceted ball: an icosahedron, split `detail` times, its corners pushed about by `jitter`."""
        rng = random.Random(seed)
        t = (1 + math.sqrt(5)) / 2
        verts = [normalised(v) for v in ((-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t),
                                         (0, -1, -t), (0, 1, -t), (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1))]
        faces = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4), (11, 10, 2),
                 (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8), (3, 8, 9), (4, 9, 5),
                 (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
        for _ in range(detail):
            cache, nxt = {}, []

            def middle(i, j):
                k = (min(i, j), max(i, j))
                if k not in cache:
                    a, b = verts[i], verts[j]
                    verts.append(normalised(((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2)))
                    cache[k] = len(verts) - 1
                return cache[k]
            for a, b, c in faces:
                ab, bc, ca = middle(a, b), middle(b, c), middle(c, a)
                nxt += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]
            faces = nxt
        scaled = []
        for v in verts:
            r = radius * (1 + rng.uniform(-jitter, jitter))
            scaled.append((v[0] * r * squash[0], v[1] * r * squash[1], v[2] * r * squash[2]))
        for a, b, c in faces:
            f = 1 + rng.uniform(-vary, vary)
            self.tri(scaled[a], scaled[b], scaled[c], shade(rgb, f))
        return self

    def blade(self, base, lean, height, width, rgb, tip_rgb=None, turn=0.0, bend=0.35, segments=2):
        """A flat, pointed grass blade of two sides, leaning from `base`; heights 0 at the root, 1 at the tip."""
        c, s = math.cos(math.radians(turn)), math.sin(math.radians(turn))
        bx, by, bz = base

        def at(u, half):
            # u up the blade; the blade curves out along its lean as it rises
            x = lean * (u + bend * u * u) * s
            z = lean * (u + bend * u * u) * c
            return (bx + x + half * c, by + u * height, bz + z - half * s)
        rows = [(at(i / segments, width * (1 - i / segments) / 2), at(i / segments, -width * (1 - i / segments) / 2))
                for i in range(segments + 1)]
        for i in range(segments):
            u0, u1 = i / segments, (i + 1) / segments
            col = rgb if tip_rgb is None else tuple(rgb[k] + (tip_rgb[k] - rgb[k]) * (u0 + u1) / 2 for k in range(3))
            (a, b), (d, e) = rows[i], rows[i + 1]
            if i == segments - 1:
                self.tri(a, b, d, col, (u0, u0, u1)).tri(a, d, b, col, (u0, u1, u0))
            else:
                self.tri(a, b, e, col, (u0, u0, u1)).tri(a, e, d, col, (u0, u1, u1))
                self.tri(a, e, b, col, (u0, u1, u0)).tri(a, d, e, col, (u0, u1, u1))
        return self


def part():
    return Mesh()
