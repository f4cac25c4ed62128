"""The meadow's one palette (sRGB, 0..1): warm, saturated, a few steps of each hue."""

GRASS = (0.42, 0.78, 0.22)
GRASS_DARK = (0.24, 0.55, 0.16)
GRASS_LIGHT = (0.62, 0.88, 0.32)
MOSS = (0.34, 0.62, 0.2)
LEAF = (0.36, 0.76, 0.2)
LEAF_DARK = (0.2, 0.5, 0.14)
LEAF_LIGHT = (0.56, 0.86, 0.28)
BARK = (0.5, 0.3, 0.16)
BARK_DARK = (0.34, 0.2, 0.1)
WOOD = (0.78, 0.52, 0.27)
WOOD_LIGHT = (0.93, 0.72, 0.44)
WOOD_DARK = (0.55, 0.34, 0.17)
STONE = (0.66, 0.64, 0.62)
STONE_DARK = (0.46, 0.45, 0.46)
STONE_LIGHT = (0.82, 0.8, 0.76)
ORE = (0.3, 0.55, 1.0)
ORE_LIGHT = (0.6, 0.82, 1.0)
ORE_DARK = (0.18, 0.3, 0.75)
GOLD = (1.0, 0.78, 0.12)
GOLD_LIGHT = (1.0, 0.92, 0.45)
GOLD_DARK = (0.82, 0.5, 0.06)
SKIN = (1.0, 0.76, 0.58)
SKIN_DARK = (0.88, 0.58, 0.42)
SHIRT = (0.92, 0.28, 0.22)
OVERALLS = (0.22, 0.45, 0.85)
BOOTS = (0.36, 0.22, 0.14)
STRAW = (0.96, 0.74, 0.3)
STRAW_DARK = (0.8, 0.52, 0.18)
RIBBON = (0.86, 0.22, 0.2)
CANVAS = (0.95, 0.62, 0.25)
CANVAS_DARK = (0.72, 0.42, 0.16)
WATER = (0.2, 0.62, 0.92)
SAND = (0.93, 0.82, 0.55)
DIRT = (0.7, 0.5, 0.3)
DIRT_DARK = (0.52, 0.36, 0.2)
WHITE = (1.0, 1.0, 1.0)
CREAM = (1.0, 0.96, 0.86)
RED = (0.92, 0.24, 0.2)
PINK = (1.0, 0.4, 0.72)
MAGENTA = (0.85, 0.3, 0.95)
TEAL = (0.2, 0.75, 0.7)
SKY_TOP = (0.3, 0.6, 1.0)
SKY_HORIZON = (0.75, 0.9, 1.0)
INK = (0.16, 0.12, 0.2)

# By weapon level: the metal of its head and the colour of its handle wrap.
WEAPON_METAL = ((0.75, 0.76, 0.8), (1.0, 0.6, 0.25), (0.35, 0.7, 1.0), (0.95, 0.4, 1.0))
WEAPON_WRAP = (WOOD, RED, (0.2, 0.3, 0.7), GOLD)

# Grass by the level that cuts it: (tip, root), the hue a player learns per
# weapon; the piece it gives shifts it (wood toward amber, ore toward blue)
# on top of its own shape.
GRASS_LEVEL = (((0.55, 0.9, 0.3), (0.22, 0.52, 0.12)),    # fresh meadow green
               ((0.25, 0.72, 0.3), (0.08, 0.38, 0.12)),   # deep green
               ((0.3, 0.85, 0.75), (0.08, 0.45, 0.42)),   # teal reeds
               ((1.0, 0.8, 0.28), (0.66, 0.38, 0.08)))    # golden wheat
KIND_SHIFT = {"Block": None, "Wood": ((0.85, 0.55, 0.22), 0.4), "Ore": ((0.35, 0.5, 1.0), 0.45)}


def grass_tuft(level, kind):
    def toward(c):
        shift = KIND_SHIFT[kind]
        if shift is None:
            return c
        target, t = shift
        return tuple(round(c[i] + (target[i] * (0.4 + 0.6 * c[i] / max(c)) - c[i]) * t, 3) for i in range(3))
    tip, root = GRASS_LEVEL[level]
    return toward(tip), toward(root)
