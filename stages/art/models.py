"""The meadow's models, each a function returning {mesh name: Mesh}, written
by make.py to stages/models/NAME.glb.

Units are metres in the game's frame: x right, y up, z forward (the way the
farmer faces). Each mesh's origin is where its object stands, as the stage
places it (noted per model).
"""
import math
import random

import palette as P
from mesh import Mesh, cross, shade, sub


def varied(seed, amount=0.08):
    """A recolouring that lifts facets facing up and nudges each a little, so flat colours still read as facets."""
    rng = random.Random(seed)

    def f(rgb, n, centre):
        light = 1 + 0.12 * n[1] + rng.uniform(-amount, amount)
        return shade(rgb, light)
    return f


# ---- the farmer ------------------------------------------------------------------------------------

def farmer():
    # "Model": origin 0.9 above the feet. Legs, overalls, shirt, head, the left arm (the right is the hand's).
    body = Mesh()
    for side in (-1, 1):
        body.add(Mesh().prism(6, 0.13, 0.12, -0.9, -0.45, P.OVERALLS).move(0.16 * side))
        body.add(Mesh().box(-0.14, -0.9, -0.12, 0.14, -0.76, 0.2, P.BOOTS).move(0.16 * side))
    body.add(Mesh().prism(8, 0.36, 0.33, -0.5, 0.15, P.OVERALLS, squash=(1, 0.85)))      # overalls
    body.add(Mesh().prism(8, 0.34, 0.26, 0.1, 0.42, P.SHIRT, squash=(1, 0.85)))          # shirt
    body.add(Mesh().box(-0.2, -0.05, 0.26, 0.2, 0.25, 0.31, P.OVERALLS))                  # bib
    for side in (-1, 1):
        body.add(Mesh().box(-0.05, -0.05, -0.31, 0.05, 0.42, 0.31, P.OVERALLS).move(0.17 * side))  # straps
        body.add(Mesh().blob(0.045, P.GOLD, 0).move(0.17 * side, 0.22, 0.31))                      # buttons
    body.add(Mesh().blob(0.3, P.SKIN, 1, jitter=0.03, seed=3).move(0, 0.68, 0.02))        # head
    body.add(Mesh().blob(0.07, P.SKIN_DARK, 0).move(0, 0.64, 0.32))                      # nose
    for side in (-1, 1):
        body.add(Mesh().blob(0.045, P.INK, 0, squash=(0.8, 1.2, 0.6)).move(0.11 * side, 0.74, 0.3))  # eyes
        body.add(Mesh().blob(0.06, (1.0, 0.55, 0.5), 0, squash=(1, 0.6, 0.5)).move(0.19 * side, 0.6, 0.24))
    body.add(Mesh().box(-0.19, 0.52, 0.24, 0.19, 0.58, 0.29, (0.55, 0.3, 0.18)))          # moustache
    arm = Mesh().prism(6, 0.09, 0.1, -0.45, 0.0, P.SHIRT).add(Mesh().blob(0.1, P.SKIN, 0).move(0, -0.5, 0))
    body.add(arm.turn("z", -12).move(-0.4, 0.36, 0.02))
    body.recolour(varied(1, 0.04))

    hat = Mesh()  # "Hat": 1.0 above the model's origin, the brim's top at -0.17
    hat.prism(10, 0.58, 0.55, -0.2, -0.15, P.STRAW, top_rgb=P.STRAW, phase=0.2)
    hat.prism(10, 0.3, 0.25, -0.16, 0.12, P.STRAW_DARK, top_rgb=P.STRAW, phase=0.2)
    hat.prism(10, 0.305, 0.3, -0.15, -0.06, P.RIBBON, top=False, bottom=False, phase=0.2)
    hat.recolour(varied(2, 0.05))

    bag = Mesh()  # "Bag": its centre, on the farmer's back (-z)
    bag.box(-0.28, -0.3, -0.16, 0.28, 0.28, 0.14, P.CANVAS)
    bag.box(-0.3, 0.08, -0.19, 0.3, 0.34, 0.16, P.CANVAS_DARK)                   # flap
    bag.box(-0.2, -0.22, -0.22, 0.2, 0.0, -0.16, P.CANVAS_DARK)                  # pocket
    bag.box(-0.05, 0.0, -0.23, 0.05, 0.14, -0.18, P.GOLD)                        # buckle
    for side in (-1, 1):
        bag.box(-0.04, -0.3, 0.14, 0.04, 0.34, 0.2, P.BOOTS).move(0.18 * side)   # straps
    bag.add(Mesh().prism(6, 0.07, 0.07, -0.28, 0.28, P.WOOD_LIGHT).turn("z", 90).move(0, 0.36, -0.02))  # bedroll
    bag.recolour(varied(3, 0.04))

    fist = Mesh()  # "Fist": at the hand, gripping the weapon; its sleeve runs up to the shoulder
    fist.blob(0.11, P.SKIN, 0, seed=4)
    fist.add(Mesh().prism(6, 0.09, 0.1, 0, 0.42, P.SHIRT).turn("x", -30).turn("z", 20).move(0, 0.04, -0.02))
    fist.recolour(varied(4, 0.04))
    return {"Body": body, "Hat": hat, "Bag": bag, "Fist": fist}


# ---- weapons ----------------------------------------------------------------------------------------

def weapon(level):
    """ "Handle": centred on the hand, 0.9 long; "Head": centred 0.15 right of and 0.35 above it; "Whole": both."""
    metal, wrap = P.WEAPON_METAL[level], P.WEAPON_WRAP[level]
    handle = Mesh().prism(6, 0.05, 0.045, -0.45, 0.45, P.WOOD if level < 3 else P.GOLD_DARK)
    handle.add(Mesh().prism(6, 0.062, 0.062, -0.2, 0.05, wrap))            # grip
    handle.add(Mesh().blob(0.07, metal, 0).move(0, -0.46, 0))                 # pommel
    head = Mesh()
    # A sickle-ish blade: wide at the haft, a curved point, its edge bright.
    reach = 0.26 + 0.05 * level
    blade = [(-0.12, -0.12), (reach * 0.5, -0.14), (reach, -0.05), (reach + 0.06, 0.1 + 0.03 * level),
             (reach * 0.6, 0.08), (-0.12, 0.12)]
    t = 0.035 + 0.01 * level
    for i in range(1, len(blade) - 1):
        a, b, c = blade[0], blade[i], blade[i + 1]
        head.tri((a[0], a[1], t), (b[0], b[1], t), (c[0], c[1], t), metal)
        head.tri((a[0], a[1], -t), (c[0], c[1], -t), (b[0], b[1], -t), shade(metal, 0.8))
    for i in range(len(blade)):
        a, b = blade[i], blade[(i + 1) % len(blade)]
        edge = P.WHITE if 0 < i < 4 else shade(metal, 0.7)
        head.quad((a[0], a[1], -t), (b[0], b[1], -t), (b[0], b[1], t), (a[0], a[1], t), edge)
    head.box(-0.2, -0.15, -0.07, -0.06, 0.15, 0.07, shade(metal, 0.75))      # collar on the haft
    if level >= 2:
        gem = P.ORE_LIGHT if level == 2 else P.PINK
        head.add(Mesh().blob(0.06 + 0.015 * level, gem, 0).move(-0.13, 0, 0.08))
    if level == 3:
        head.add(Mesh().prism(4, 0.05, 0, 0.12, 0.32, P.GOLD_LIGHT).move(-0.13))  # a spike on top
    whole = Mesh().add(Mesh().add(handle)).add(Mesh().add(head).move(0.15, 0.35, 0))
    return {"Handle": handle, "Head": head, "Whole": whole}


# ---- grass ------------------------------------------------------------------------------------------

def tuft(kind, level):
    """A tuft standing on its origin. Blades are white (the grass shader colours them root to tip);
    what tells the kinds apart is the shape: broad leaves, upright canes with joints, spikes round a crystal."""
    rng = random.Random(level * 31 + len(kind))
    height = 0.5 + 0.1 * level
    m = Mesh()
    white = P.WHITE
    if kind == "Block":
        count = 7
        for i in range(count):
            turn = 360 * i / count + rng.uniform(-15, 15)
            m.blade((0, 0, 0), rng.uniform(0.18, 0.28), height * rng.uniform(0.75, 1.05), rng.uniform(0.16, 0.22),
                    white, turn=turn, bend=0.6, segments=2)
        m.blade((0, 0, 0), 0.05, height * 1.1, 0.18, white, turn=rng.uniform(0, 360), bend=0.3, segments=2)
    elif kind == "Wood":
        # Canes: stiff six-sided stems with dark joints and a leaf each.
        for i in range(4):
            a = math.radians(90 * i + rng.uniform(-20, 20))
            r = 0.09 + rng.uniform(0, 0.05)
            x, z = r * math.cos(a), r * math.sin(a)
            h = height * rng.uniform(0.95, 1.25)
            stem = Mesh()
            joints = 3
            # Three sides are round enough at a few pixels wide, made wider by `girth` to look as thick as
            # five did; only the top joint's cap shows.
            girth = 1.13
            for j in range(joints):
                y0, y1 = h * j / joints, h * (j + 1) / joints
                stem.prism(3, girth * (0.07 - 0.008 * j), girth * (0.062 - 0.008 * j), y0, y1 - 0.03,
                           (1.0, 0.9, 0.68), bottom=False, top=False, phase=a)
                stem.prism(3, girth * (0.08 - 0.008 * j), girth * (0.07 - 0.008 * j), y1 - 0.03, y1,
                           (0.62, 0.4, 0.2), bottom=False, top=j == joints - 1, phase=a)
            stem.turn("z", rng.uniform(-8, 8)).turn("x", rng.uniform(-8, 8)).move(x, 0, z)
            m.add(stem)
            m.blade((x, h * 0.55, z), 0.2, h * 0.45, 0.1, white, turn=math.degrees(a) + 90, bend=0.8, segments=2)
        for i in range(3):
            m.blade((0, 0, 0), 0.2, height * 0.45, 0.12, white, turn=120 * i + 40, bend=0.6, segments=2)
        _heights_from_y(m, height * 1.25)
    else:
        # Ore grass: short stiff spikes round a blue crystal.
        count = 9
        for i in range(count):
            turn = 360 * i / count + rng.uniform(-10, 10)
            m.blade((0, 0, 0), rng.uniform(0.12, 0.2), height * rng.uniform(0.7, 0.95), 0.09, white, turn=turn,
                    bend=0.1, segments=2)
        crystal = Mesh().prism(5, 0.06, 0.07, 0, 0.16, P.ORE_LIGHT, bottom=False, top=False)
        crystal.prism(5, 0.07, 0, 0.16, 0.28, P.WHITE, bottom=False).map(lambda p: (p[0], p[1] * 1.0, p[2]))
        crystal.recolour(lambda rgb, n, c: shade(P.ORE_LIGHT, 0.85 + 0.3 * max(n[0], n[2], 0)))
        m.add(Mesh().add(crystal).turn("z", 12).move(0.02, 0, 0.02))
        m.add(Mesh().add(crystal).scale(0.7).turn("x", -20).move(-0.06, 0, -0.04))
        _heights_from_y(m, height)
    return m


def _heights_from_y(m, top):
    m.triangles = [(a, b, c, rgb, h or (a[1] / top, b[1] / top, c[1] / top)) for a, b, c, rgb, h in m.triangles]


def tufts():
    return {f"{kind}{level}": tuft(kind, level) for kind in ("Block", "Wood", "Ore") for level in range(4)}


# ---- trees ------------------------------------------------------------------------------------------

def trunk(far=False):
    """ "Trunk": the unit box the stage scales to 0.5 x 2 x 0.5 (its centre 1 above the ground). `far`: for
    trees seen only from afar, with no base on the ground and roots that end in a point."""
    m = Mesh().prism(7, 0.42, 0.3, -0.5, 0.52, P.BARK, phase=0.3, bottom=not far)
    for i in range(4):  # roots, flattened by the trunk's scale into a flare
        a = 90 * i + 25
        root = Mesh().prism(4, 0.14, 0 if far else 0.02, 0, 0.5, P.BARK_DARK, bottom=not far)
        m.add(root.turn("z", -70).turn("y", -a).move(0, -0.5, 0))
    m.recolour(varied(11, 0.06))
    return m


def crown(stage, far=False):
    """ "Crown": 2.5 above the ground, the trunk's top 0.5 below it. Full, worn (some leaves gone), bare.
    `far`: for trees seen only from afar, the clumps round the main one unsplit and the apples eight-sided."""
    side_detail = 0 if far else 1
    rng = random.Random(20 + stage)
    m = Mesh()
    branches = Mesh()
    for i in range(3):
        a = 120 * i + 30
        branches.add(Mesh().prism(5, 0.09, 0.04, 0, 0.75, P.BARK).turn("z", -40).turn("y", -a).move(0, -0.55, 0))
    m.add(branches)
    clumps = _crown_clumps(stage)
    for i, (at, r) in enumerate(clumps):
        col = P.LEAF if i % 2 == 0 else P.LEAF_LIGHT
        m.add(Mesh().blob(r, col, side_detail if i else 1, jitter=0.12, seed=stage * 10 + i, vary=0.1).move(*at))
    if stage == 0:  # a few red apples to say "a tree that gives"
        for i, at in enumerate(((0.6, -0.35, 0.7), (-0.7, -0.3, 0.5), (0.3, 0.2, 0.9))):
            m.add((_gem(0.09, P.RED) if far else Mesh().blob(0.09, P.RED, 0)).move(*at))
    m.drop_inside(_clump_cores(clumps, side_detail))
    m.recolour(varied(30 + stage, 0.05))
    return m


def _gem(radius, rgb):
    # Two four-sided cones base to base: a ball at a few pixels across.
    cone = Mesh().prism(4, radius, 0, 0, radius, rgb, bottom=False)
    return Mesh().add(cone).add(Mesh().add(cone).scale(1, -1, 1))


def _crown_clumps(stage):
    if stage == 0:
        return [((0, 0.15, 0), 1.0), ((0.55, -0.15, 0.2), 0.72), ((-0.55, -0.1, -0.1), 0.74),
                ((0.1, -0.2, -0.55), 0.7), ((-0.1, 0.6, 0.1), 0.7), ((0.05, -0.25, 0.55), 0.65)]
    if stage == 1:
        return [((0.1, 0.1, 0), 0.8), ((-0.5, -0.15, -0.05), 0.55), ((0.35, 0.45, 0.15), 0.5)]
    return [((0.45, 0.1, 0.2), 0.32), ((-0.35, 0.05, -0.25), 0.28)]


def _clump_cores(clumps, side_detail, lift=0.0):
    # A jittered ball's facets stay outside 0.8 of its radius once split, 0.65 unsplit.
    core = {0: 0.65, 1: 0.8}
    return [((x, y + lift, z), core[side_detail if i else 1] * r) for i, ((x, y, z), r) in enumerate(clumps)]


def trees():
    return {"Trunk": trunk(), "Crown": crown(0), "CrownWorn": crown(1), "CrownBare": crown(2)}


# ---- rocks, blocks, pieces --------------------------------------------------------------------------

def crystal(height, radius, rgb=P.ORE):
    c = Mesh().prism(6, radius, radius * 1.05, 0, height * 0.7, rgb, bottom=False, top=False)
    c.prism(6, radius * 1.05, 0, height * 0.7, height, P.ORE_LIGHT, bottom=False)
    c.recolour(lambda col, n, centre: shade(col, 0.85 + 0.35 * max(0.0, n[0] * 0.6 + n[1] * 0.5 + n[2] * 0.6)))
    return c


def ore_rock(stage):
    """ "Rock": standing on the ground at its origin. Full, worn and spent."""
    size = (0.75, 0.6, 0.42)[stage]
    m = Mesh().blob(size, (0.5, 0.5, 0.6), 1, jitter=0.18, seed=40 + stage, squash=(1.1, 0.75, 1.0), vary=0.1)
    m.move(0, size * 0.35, 0)
    spots = ((0.0, 0.35, 0.1, 0.75, 0), (0.35, 0.2, 0.3, 0.5, -30), (-0.35, 0.2, 0.2, 0.55, 25),
             (0.1, 0.2, -0.35, 0.45, 15), (-0.15, 0.25, 0.4, 0.4, -15))
    for i, (x, y, z, h, lean) in enumerate(spots[:(5, 3, 0)[stage]]):
        k = (1.0, 0.8)[min(stage, 1)]
        m.add(crystal(h * k * 1.5, 0.15 * k).turn("z", lean).turn("x", -lean * 0.6).move(x * k, y * k, z * k))
    if stage == 2:
        for i, (x, z) in enumerate(((0.5, 0.2), (-0.45, -0.1), (0.1, 0.5))):
            m.add(Mesh().blob(0.12, P.STONE_DARK, 0, seed=i).move(x, 0.05, z))
    return m


def rocks():
    return {"Rock": ore_rock(0), "RockWorn": ore_rock(1), "RockSpent": ore_rock(2)}


def block():
    """ "Block": a hedge cube of unit width whose top is at its origin and which runs 3 down: the game
    scales it in height and lifts it as it wears, and the buried half keeps a worn block on the ground."""
    m = Mesh().box(-0.5, -3.0, -0.5, 0.5, -0.1, 0.5, P.WHITE, sides_factor=(0.9, 0.8, 0.7))
    rng = random.Random(50)
    for i in range(3):  # leafy bumps on top
        for k in range(3):
            x, z = -0.32 + 0.32 * i + rng.uniform(-0.05, 0.05), -0.32 + 0.32 * k + rng.uniform(-0.05, 0.05)
            m.add(Mesh().blob(rng.uniform(0.2, 0.26), P.WHITE, 0, jitter=0.12, seed=i * 3 + k).scale(1, 0.55, 1)
                  .move(x, -0.08, z))
    for i in range(20):  # and down the sides that show
        side = i % 4
        u = rng.uniform(-0.38, 0.38)
        x, z = [(0.46, u), (-0.46, u), (u, 0.46), (u, -0.46)][side]
        m.add(Mesh().blob(rng.uniform(0.13, 0.18), P.WHITE, 0, jitter=0.1, seed=60 + i).move(x, rng.uniform(-1.35, -0.2), z))
    m.drop_inside_box((-0.5, -3.0, -0.5), (0.5, -0.1, 0.5))
    m.recolour(varied(51, 0.1))
    top = Mesh()  # "Flowers": on the block's top, gone at the first hit
    for i, (x, z, col) in enumerate(((0.2, 0.15, P.WHITE), (-0.22, -0.1, P.GOLD_LIGHT), (0.05, -0.28, P.PINK),
                                     (-0.1, 0.3, P.WHITE))):
        for k in range(5):
            a = 72 * k
            top.add(Mesh().blob(0.05, col, 0).scale(1, 0.4, 1).move(0.06 * math.cos(math.radians(a)), 0.08,
                                                                   0.06 * math.sin(math.radians(a))).move(x, 0, z))
        top.add(Mesh().blob(0.04, P.GOLD, 0).move(x, 0.1, z))
    chip = Mesh().blob(0.07, P.WHITE, 0, jitter=0.25, seed=70).scale(1, 0.35, 1)
    return {"Block": m, "Flowers": top, "Chip": chip}


def pieces():
    """Pieces in flight and their tokens, each centred: a leaf bundle, a log, an ore nugget, a gem."""
    leaf = Mesh()
    for i, turn in enumerate((0, 120, 240)):
        blade = Mesh()
        outline = [(0, 0), (0.06, 0.06), (0.05, 0.14), (0, 0.2), (-0.05, 0.14), (-0.06, 0.06)]
        col = (P.LEAF_LIGHT, (0.75, 0.95, 0.35), P.LEAF_LIGHT)[i]
        for j in range(1, len(outline) - 1):
            a, b, c = outline[0], outline[j], outline[j + 1]
            blade.tri((a[0], 0, a[1]), (c[0], 0.02, c[1]), (b[0], 0.02, b[1]), col)
            blade.tri((a[0], 0, a[1]), (b[0], 0.02, b[1]), (c[0], 0.02, c[1]), shade(col, 0.8))
        leaf.add(blade.turn("x", -15).turn("y", turn))
    leaf.add(Mesh().blob(0.03, P.LEAF_DARK, 0))
    leaf.move(0, -0.05, 0).scale(2.2)
    log = Mesh().prism(7, 0.12, 0.12, -0.2, 0.2, P.WOOD, top_rgb=P.WOOD_LIGHT).turn("z", 90)
    log.add(Mesh().prism(7, 0.055, 0.055, 0.2, 0.202, P.WOOD_DARK, bottom=False).turn("z", 90))
    log.add(Mesh().prism(7, 0.055, 0.055, 0.2, 0.202, P.WOOD_DARK, bottom=False).turn("z", -90))
    log.recolour(varied(80, 0.05))
    nugget = Mesh().blob(0.11, (0.5, 0.5, 0.6), 0, jitter=0.2, seed=81).scale(1.1, 0.8, 1)
    nugget.add(crystal(0.28, 0.07).turn("z", 15).move(0, -0.05, 0))
    nugget.add(crystal(0.2, 0.055).turn("z", -35).move(0.05, -0.06, 0.03))
    gem = Mesh().prism(8, 0.16, 0.1, 0.0, 0.07, P.ORE_LIGHT, top_rgb=P.WHITE, bottom=False)
    gem.add(Mesh().prism(8, 0.16, 0, 0, 0.2, P.ORE, bottom=False).scale(1, -1, 1))
    gem.recolour(varied(82, 0.15))
    return {"Leaf": leaf, "Log": log, "Nugget": nugget, "Gem": gem}


# ---- zones and what stands on them -----------------------------------------------------------------

def pad():
    """ "Pad": a zone's floor disc (radius 1.5) with a raised rim; white, tinted by its material."""
    m = Mesh().prism(24, 1.5, 1.5, 0, 0.03, P.WHITE, bottom=False)
    m.prism(24, 1.5, 1.38, 0.03, 0.08, P.WHITE, top=False, bottom=False)
    for i in range(8):  # dashes round the rim
        a = 360 * i / 8
        m.add(Mesh().box(-0.1, 0.03, 1.05, 0.1, 0.07, 1.25, P.WHITE).turn("y", a))
    return m


def stall():
    """ "Stall": a market stall whose counter faces +x, to stand west of a selling zone."""
    m = Mesh()
    m.box(-0.5, 0, -1.0, 0.5, 0.9, 1.0, P.WOOD, top_rgb=P.WOOD_LIGHT)           # counter
    m.box(-0.52, 0.7, -1.02, 0.52, 0.78, 1.02, P.WOOD_DARK)                       # its lip
    for z in (-0.95, 0.95):
        m.box(-0.45, 0.9, z - 0.05, -0.35, 2.3, z + 0.05, P.WOOD_DARK)             # posts
        m.box(0.35, 0.9, z - 0.05, 0.45, 2.0, z + 0.05, P.WOOD_DARK)
    for i in range(6):  # the striped awning, sloping toward the front
        z0, z1 = -1.2 + 0.4 * i, -0.8 + 0.4 * i
        col = P.RED if i % 2 == 0 else P.CREAM
        m.quad((-0.6, 2.35, z0), (-0.6, 2.35, z1), (0.8, 1.95, z1), (0.8, 1.95, z0), col)
        m.quad((-0.6, 2.35, z0), (0.8, 1.95, z0), (0.8, 1.95, z1), (-0.6, 2.35, z1), shade(col, 0.7))
        m.quad((0.8, 1.95, z0), (0.8, 1.95, z1), (0.8, 1.75, z1), (0.8, 1.75, z0), col)     # valance
    for i, (z, col) in enumerate(((-0.5, P.GOLD), (0.0, P.GOLD_LIGHT), (0.5, P.GOLD))):  # coin stacks
        for k in range(3 - i % 2):
            m.add(Mesh().prism(8, 0.14, 0.14, 0.9 + 0.06 * k, 0.95 + 0.06 * k, col, top_rgb=P.GOLD_LIGHT)
                  .move(0.05, 0, z))
    m.add(Mesh().box(-0.2, 0, 1.1, 0.3, 0.5, 1.6, P.WOOD, top_rgb=P.WOOD_LIGHT))  # a crate beside it
    m.add(Mesh().blob(0.25, P.CANVAS, 0, jitter=0.1, seed=90).move(0.1, 0.2, -1.4))  # a sack
    m.recolour(varied(91, 0.05))
    return m


def workbench():
    """ "Workbench": the upgrade zone's anvil on a stump, with a hammer; stands east of the zone."""
    m = Mesh()
    m.prism(8, 0.5, 0.42, 0, 0.5, P.BARK, top_rgb=P.WOOD_LIGHT)                     # stump
    m.box(-0.3, 0.5, -0.18, 0.3, 0.62, 0.18, P.STONE_DARK)                          # anvil foot
    m.box(-0.16, 0.62, -0.1, 0.16, 0.8, 0.1, P.STONE_DARK)
    m.box(-0.42, 0.8, -0.2, 0.34, 1.0, 0.2, P.STONE, top_rgb=P.STONE_LIGHT)         # its face
    m.add(Mesh().prism(4, 0.2, 0, 0, 0.28, P.STONE).turn("z", 90).move(-0.42, 0.9, 0))  # horn
    hammer = Mesh().prism(6, 0.035, 0.035, 0, 0.55, P.WOOD)
    hammer.box(-0.14, 0.5, -0.06, 0.14, 0.62, 0.06, P.STONE_DARK)
    m.add(hammer.turn("z", 70).turn("y", 30).move(0.3, 1.02, 0.05))
    arrow = Mesh().box(-0.07, 0, -0.07, 0.07, 1.6, 0.07, P.WOOD_DARK)
    arrow.add(Mesh().box(-0.12, 1.5, -0.04, 0.12, 1.9, 0.04, P.OVERALLS))
    arrow.add(Mesh().prism(4, 0.3, 0, 1.9, 2.25, P.ORE_LIGHT, phase=math.pi / 4).scale(1, 1, 0.25))
    m.add(arrow.move(0.5, 0, -0.6))
    m.recolour(varied(92, 0.05))
    return m


def altar():
    """ "Altar": a stepped stone plinth, the origin at its foot; the turntable turns 1.4 above it."""
    m = Mesh().prism(8, 1.0, 0.95, 0, 0.25, P.STONE, top_rgb=P.STONE_LIGHT, phase=math.pi / 8)
    m.prism(8, 0.72, 0.66, 0.25, 0.55, P.STONE, top_rgb=P.STONE_LIGHT, phase=math.pi / 8)
    m.prism(8, 0.5, 0.5, 0.55, 0.95, P.STONE_DARK, phase=math.pi / 8)
    m.prism(8, 0.62, 0.55, 0.95, 1.05, P.GOLD, top_rgb=P.STONE_LIGHT, phase=math.pi / 8)
    m.prism(8, 0.42, 0.4, 1.05, 1.08, P.GOLD_DARK, top_rgb=P.ORE_LIGHT, phase=math.pi / 8)   # the glowing seat
    for i in range(8):  # gold studs round the top
        a = math.pi / 8 + math.pi * i / 4
        m.add(Mesh().blob(0.05, P.GOLD, 0).move(0.5 * math.cos(a), 1.07, 0.5 * math.sin(a)))
    for i in range(8):  # moss on the foot
        a = math.pi * i / 4
        m.add(Mesh().blob(0.16, P.MOSS, 0, jitter=0.2, seed=200 + i).scale(1, 0.5, 1)
              .move(0.95 * math.cos(a), 0.1, 0.95 * math.sin(a)))
    for i in range(4):
        a = 90 * i + 45
        m.add(crystal(0.45, 0.07).turn("z", 20).turn("y", a).move(0.8 * math.cos(math.radians(a)), 0.2,
                                                                  0.8 * math.sin(math.radians(a))))
    m.recolour(varied(93, 0.06))
    return m


def moneybag():
    """ "Moneybag": a bulging sack of gold on the ground at its origin."""
    m = Mesh().blob(0.42, P.CANVAS, 1, jitter=0.06, seed=100, squash=(1, 0.85, 1), vary=0.06).move(0, 0.36, 0)
    m.add(Mesh().prism(7, 0.17, 0.22, 0.62, 0.82, P.CANVAS_DARK))                 # the gathered neck
    m.add(Mesh().prism(7, 0.16, 0.16, 0.66, 0.72, P.RED, top=False, bottom=False))  # its cord
    m.add(Mesh().prism(8, 0.18, 0.18, 0, 0.05, P.GOLD, top_rgb=P.GOLD_LIGHT).turn("x", 90).move(0, 0.38, 0.43))
    for i, (x, z) in enumerate(((0.5, 0.25), (0.42, 0.5), (-0.5, 0.3))):           # coins spilled beside it
        m.add(Mesh().prism(8, 0.11, 0.11, 0, 0.04, P.GOLD, top_rgb=P.GOLD_LIGHT).move(x, 0.01 + 0.04 * (i == 1), z))
    m.recolour(varied(101, 0.04))
    return m


def chest():
    """ "Chest": body from the hinge line (z 0) forward 0.7, 0.5 high; "Lid": hinged at its origin. The game
    opens the lid by turning it -110 degrees about x, which swings it over the hinge toward the camera, so the
    hinge and the lock face the camera and the open chest shows its gold over the hanging lid."""
    body = Mesh().box(-0.55, 0, 0, 0.55, 0.5, 0.7, P.WOOD, top_rgb=P.WOOD_DARK)
    for x in (-0.45, 0.45):
        body.box(x - 0.05, -0.01, -0.02, x + 0.05, 0.51, 0.72, P.GOLD_DARK)
    body.box(-0.1, 0.28, -0.06, 0.1, 0.46, 0.0, P.GOLD)                              # lock plate
    body.add(Mesh().blob(0.2, P.GOLD_LIGHT, 0, seed=110).scale(1.6, 0.4, 1).move(0, 0.45, 0.35))  # treasure
    lid = Mesh()
    # A rounded lid: five flat slats over the arc from back to front.
    for i in range(5):
        a0, a1 = math.pi * i / 5, math.pi * (i + 1) / 5
        z0, y0 = 0.35 - 0.35 * math.cos(a0), 0.22 * math.sin(a0)
        z1, y1 = 0.35 - 0.35 * math.cos(a1), 0.22 * math.sin(a1)
        col = P.WOOD if i % 2 == 0 else P.WOOD_LIGHT
        lid.quad((-0.56, y0, z0), (-0.56, y1, z1), (0.56, y1, z1), (0.56, y0, z0), col)
        lid.tri((-0.56, 0, 0.35), (-0.56, y1, z1), (-0.56, y0, z0), P.WOOD_DARK)
        lid.tri((0.56, 0, 0.35), (0.56, y0, z0), (0.56, y1, z1), P.WOOD_DARK)
    lid.quad((-0.56, 0, 0), (0.56, 0, 0), (0.56, 0, 0.7), (-0.56, 0, 0.7), P.WOOD_DARK)
    for x in (-0.45, 0.45):
        lid.box(x - 0.05, 0, 0.32, x + 0.05, 0.24, 0.38, P.GOLD_DARK)
    lid.box(-0.08, 0.0, -0.05, 0.08, 0.1, 0.01, P.GOLD)
    body.recolour(varied(111, 0.04))
    lid.recolour(varied(112, 0.04))
    return {"Chest": body, "Lid": lid}


def key():
    """ "Key": a big gold key standing on its centre."""
    m = Mesh().prism(10, 0.16, 0.16, -0.04, 0.04, P.GOLD, top_rgb=P.GOLD_LIGHT).turn("x", 90).move(0, 0.22, 0)
    m.add(Mesh().prism(6, 0.05, 0.05, -0.3, 0.1, P.GOLD_DARK))
    m.box(0, -0.3, -0.03, 0.14, -0.22, 0.03, P.GOLD)
    m.box(0, -0.17, -0.03, 0.1, -0.1, 0.03, P.GOLD)
    m.add(Mesh().blob(0.06, P.RED, 0).move(0, 0.22, 0.05))
    m.recolour(varied(120, 0.04))
    return m


def gate():
    """ "Post": a gate post centred 1.5 up, 3 tall; "Bar": the arch's top bar, 4 wide, centred."""
    post = Mesh().box(-0.22, -1.5, -0.22, 0.22, 1.3, 0.22, P.STONE, top_rgb=P.STONE_LIGHT)
    post.box(-0.3, -1.5, -0.3, 0.3, -1.1, 0.3, P.STONE_DARK)
    post.add(Mesh().blob(0.25, P.GOLD, 0).move(0, 1.5, 0))
    post.recolour(varied(130, 0.05))
    bar = Mesh().box(-2.3, -0.2, -0.18, 2.3, 0.2, 0.18, P.RED, top_rgb=P.RED)
    bar.box(-2.4, 0.2, -0.22, 2.4, 0.3, 0.22, P.GOLD)
    bar.box(-0.6, -0.55, -0.2, 0.6, -0.15, 0.2, P.GOLD_LIGHT)                        # the name board
    bar.recolour(varied(131, 0.04))
    return {"Post": post, "Bar": bar}


def buff():
    """ "Bolt": the buff pick-up, a lightning bolt centred on its turning axis; "Ring": a glowing floor ring."""
    outline = [(0.05, 0.35), (-0.15, 0.0), (0.0, 0.0), (-0.08, -0.35), (0.16, 0.06), (0.02, 0.06), (0.12, 0.35)]
    m = Mesh()
    t = 0.06
    front, back = P.GOLD_LIGHT, P.GOLD

    # Thin and turning, so every facet is given both ways round.
    def both(a, b, c, col):
        m.tri(a, b, c, col).tri(a, c, b, col)
    for z in (t, -t):
        for poly in ([outline[0], outline[1], outline[2], outline[5], outline[6]],
                     [outline[2], outline[3], outline[4], outline[5]]):
            for i in range(1, len(poly) - 1):
                both(poly[0] + (z,), poly[i] + (z,), poly[i + 1] + (z,), front)
    for i in range(len(outline)):
        a, b = outline[i], outline[(i + 1) % len(outline)]
        both(a + (-t,), a + (t,), b + (t,), back)
        both(a + (-t,), b + (t,), b + (-t,), back)
    m.scale(1.6)
    ring = Mesh().prism(20, 0.9, 0.9, 0, 0.04, P.WHITE, bottom=False)
    ring.prism(20, 0.9, 0.75, 0.04, 0.06, P.WHITE, top=False, bottom=False)
    return {"Bolt": m, "Ring": ring}


# ---- rivers, bridges, the ground ---------------------------------------------------------------------

def bridge():
    """ "Plank": one third of a bridge deck, the unit box the stage scales (3 x 0.1 x depth/3): cross boards
    with a dark seam between; "Lock": the unit box barring a bridge (scaled 3 x 2 x 0.6): a barricade of
    boards crossed by a beam; "Chain": a padlock centred on the lock's front."""
    plank = Mesh()
    boards = 5
    for i in range(boards):
        z0, z1 = -0.5 + i / boards + 0.012, -0.5 + (i + 1) / boards - 0.012
        col = (P.WOOD, P.WOOD_LIGHT, P.WOOD_DARK)[i % 3]
        plank.box(-0.5, -0.5, z0, 0.5, 0.5, z1, col)
    plank.box(-0.5, -0.5, -0.5, -0.44, 0.9, 0.5, P.WOOD_DARK)   # rails, raised at the deck's sides
    plank.box(0.44, -0.5, -0.5, 0.5, 0.9, 0.5, P.WOOD_DARK)
    plank.recolour(varied(140, 0.05))
    lock = Mesh()
    for i in range(4):
        y0, y1 = -0.5 + i / 4 + 0.01, -0.5 + (i + 1) / 4 - 0.01
        lock.box(-0.5, y0, -0.3, 0.5, y1, 0.3, (P.WOOD, P.WOOD_LIGHT)[i % 2])
    for side in (-1, 1):
        lock.add(Mesh().box(-0.6, -0.06, -0.2, 0.6, 0.06, 0.2, P.WOOD_DARK).turn("z", 35 * side).move(0, 0, 0.42))
    lock.recolour(varied(141, 0.05))
    chain = Mesh().box(-0.2, -0.25, -0.08, 0.2, 0.1, 0.08, P.GOLD, top_rgb=P.GOLD_LIGHT)
    arc = Mesh()
    for i in range(6):
        a0, a1 = math.pi * i / 6, math.pi * (i + 1) / 6
        arc.add(Mesh().box(-0.03, -0.03, -0.03, 0.03, 0.03, 0.03, P.STONE_LIGHT)
                .move(0.13 * math.cos(a0), 0.1 + 0.15 * math.sin(a0), 0))
    chain.add(arc)
    chain.box(-0.04, -0.14, 0.08, 0.04, -0.04, 0.1, P.INK)
    return {"Plank": plank, "Lock": lock, "Chain": chain}


def bank(length, seed):
    """ "Bank": one river bank's edge along x (length wide), standing on the ground at z 0 and running
    out toward +z over the water: a lip of earth, stones and reeds."""
    rng = random.Random(seed)
    m = Mesh()
    steps = int(length / 0.8)
    for i in range(steps):
        x0, x1 = -length / 2 + i * length / steps, -length / 2 + (i + 1) * length / steps
        out = 0.3 + rng.uniform(0, 0.25)
        m.box(x0, -0.25, -0.1, x1, 0.06, out, P.DIRT, top_rgb=P.GRASS_DARK)
        if rng.random() < 0.5:
            m.add(Mesh().blob(rng.uniform(0.15, 0.3), P.STONE, 0, jitter=0.2, seed=i).scale(1, 0.6, 1)
                  .move(rng.uniform(x0, x1), 0.02, out))
        if rng.random() < 0.35:
            for k in range(3):
                m.blade((rng.uniform(x0, x1), 0, out - 0.05), 0.08, rng.uniform(0.4, 0.7), 0.07, P.GRASS_DARK,
                        tip_rgb=P.GRASS_LIGHT, turn=rng.uniform(0, 360))
    m.recolour(varied(seed, 0.05))
    return m


def ground(width, south, north, rivers, lanes):
    """ "Ground": the unit box the stage scales to the whole meadow (width+2 x 1 x length+2, its top at y 0):
    mown stripes of two greens, darker and sandy where rivers run, and an earth path along the lanes."""
    full_w, full_l = width + 2, north - south + 2
    middle = (south + north) / 2
    m = Mesh()
    cell = 2.0
    nx, nz = int(full_w / cell), int(full_l / cell)
    rng = random.Random(150)

    def colour(x, z):
        for near, far in rivers:
            if near - 0.2 < z < far + 0.2:
                return P.SAND if (z < near + 0.5 or z > far - 0.5) else shade(P.SAND, 0.75)
        for lx, half in lanes:
            near_bridge = any(near - 4.5 < z < far + 4.5 for near, far in rivers)
            if abs(x - lx) < half and near_bridge:
                return shade((0.8, 0.66, 0.42), 1 + rng.uniform(-0.03, 0.03))
        stripe = int((x + 100) / 2) % 2
        # Darker and yellower than the grass on it, so the tufts stand out.
        base = (0.36, 0.6, 0.2) if stripe else (0.31, 0.54, 0.18)
        return shade(base, 1 + rng.uniform(-0.035, 0.035))
    for i in range(nx):
        for k in range(nz):
            x0, x1 = -full_w / 2 + i * cell, -full_w / 2 + (i + 1) * cell
            z0, z1 = south - 1 + k * cell, south - 1 + (k + 1) * cell
            col = colour((x0 + x1) / 2, (z0 + z1) / 2)
            u0, u1 = x0 / full_w, x1 / full_w
            w0, w1 = (z0 - middle) / full_l, (z1 - middle) / full_l
            m.quad((u0, 0.5, w0), (u0, 0.5, w1), (u1, 0.5, w1), (u1, 0.5, w0), col)
    # Flat sprigs and daisies painted on the mown ground, so open ground never reads as one colour.
    for i in range(2600):
        x, z = rng.uniform(-full_w / 2 + 0.5, full_w / 2 - 0.5), rng.uniform(south - 0.5, north + 0.5)
        if any(near - 0.8 < z < far + 0.8 for near, far in rivers):
            continue
        daisy = rng.random() < 0.12
        col = (P.WHITE if rng.random() < 0.7 else P.GOLD_LIGHT) if daisy else \
            shade(colour(x, z), rng.choice((0.88, 1.12, 1.16, 1.2)))
        size = 0.09 if daisy else rng.uniform(0.14, 0.26)
        for k in range(5 if daisy else 3):
            a = math.radians(rng.uniform(0, 360) if not daisy else 72 * k)
            tip = (x + size * math.cos(a), z + size * math.sin(a))
            width = 0.045 if daisy else 0.06
            side_a = (x + width * math.cos(a + 1.6), z + width * math.sin(a + 1.6))
            side_b = (x + width * math.cos(a - 1.6), z + width * math.sin(a - 1.6))
            pts = [(px / full_w, 0.5 + 0.004, (pz - middle) / full_l) for px, pz in (side_a, tip, side_b)]
            up = cross(sub(pts[1], pts[0]), sub(pts[2], pts[0]))[1] > 0
            m.tri(pts[0], pts[1], pts[2], col) if up else m.tri(pts[0], pts[2], pts[1], col)
    side = P.DIRT_DARK
    m.quad((-0.5, -0.5, -0.5), (-0.5, 0.5, -0.5), (0.5, 0.5, -0.5), (0.5, -0.5, -0.5), side)
    m.quad((0.5, -0.5, 0.5), (0.5, 0.5, 0.5), (-0.5, 0.5, 0.5), (-0.5, -0.5, 0.5), side)
    m.quad((0.5, -0.5, -0.5), (0.5, 0.5, -0.5), (0.5, 0.5, 0.5), (0.5, -0.5, 0.5), side)
    m.quad((-0.5, -0.5, 0.5), (-0.5, 0.5, 0.5), (-0.5, 0.5, -0.5), (-0.5, -0.5, -0.5), side)
    return m


# ---- scenery -------------------------------------------------------------------------------------------

def fence(length):
    """ "Fence": a rail fence along x, `length` long, standing on the ground at its centre."""
    m = Mesh()
    posts = max(2, int(length / 1.5) + 1)
    for i in range(posts):
        x = -length / 2 + i * length / (posts - 1)
        m.box(x - 0.08, 0, -0.08, x + 0.08, 1.0, 0.08, P.WOOD_DARK, top_rgb=P.WOOD)
        m.add(Mesh().prism(4, 0.12, 0, 1.0, 1.12, P.WOOD_DARK, phase=math.pi / 4).move(x))
    for y in (0.4, 0.75):
        m.box(-length / 2, y, -0.04, length / 2, y + 0.1, 0.04, P.WOOD, top_rgb=P.WOOD_LIGHT)
    m.recolour(varied(160, 0.05))
    return m


def bush(seed):
    m = Mesh()
    rng = random.Random(seed)
    for i in range(3):
        r = rng.uniform(0.35, 0.5)
        m.add(Mesh().blob(r, (P.LEAF_DARK, P.LEAF, P.MOSS)[i], 1, jitter=0.12, seed=seed + i, vary=0.08)
              .move(rng.uniform(-0.35, 0.35), r * 0.75, rng.uniform(-0.3, 0.3)))
    for i in range(4):
        col = (P.RED, P.WHITE, P.PINK, P.GOLD_LIGHT)[(seed + i) % 4]
        m.add(Mesh().blob(0.06, col, 0).move(rng.uniform(-0.5, 0.5), rng.uniform(0.45, 0.85), rng.uniform(-0.4, 0.4)))
    return m


def flowers(seed):
    m = Mesh()
    rng = random.Random(seed)
    for i in range(5):
        x, z = rng.uniform(-0.45, 0.45), rng.uniform(-0.45, 0.45)
        h = rng.uniform(0.2, 0.35)
        m.blade((x, 0, z), 0.03, h, 0.05, P.GRASS_DARK, turn=rng.uniform(0, 360))
        col = (P.WHITE, P.GOLD_LIGHT, P.PINK, P.RED, (0.6, 0.5, 1.0))[(seed + i) % 5]
        for k in range(5):
            a = math.radians(72 * k)
            m.add(Mesh().blob(0.045, col, 0).scale(1, 0.45, 1).move(x + 0.05 * math.cos(a), h, z + 0.05 * math.sin(a)))
        m.add(Mesh().blob(0.035, P.GOLD, 0).move(x, h + 0.02, z))
    return m


def boulder(seed):
    return Mesh().blob(0.5, P.STONE, 1, jitter=0.2, seed=seed, squash=(1.2, 0.7, 1), vary=0.08).move(0, 0.2, 0)


def mushroom(seed):
    m = Mesh().prism(6, 0.06, 0.05, 0, 0.18, P.CREAM)
    m.add(Mesh().blob(0.14, P.RED, 0, seed=seed).scale(1, 0.6, 1).move(0, 0.2, 0))
    m.add(Mesh().add(m).scale(0.7).move(0.18, 0, 0.08))
    return m


def scenery():
    return {"Bush": bush(170), "BushSmall": Mesh().add(bush(171)).scale(0.7), "Flowers": flowers(172),
            "FlowersBlue": flowers(175), "Boulder": boulder(173), "Mushrooms": mushroom(174),
            "Fence": fence(6.0), "FenceShort": fence(3.0)}


def hedge_wall(size, scale, seed):
    """A hedge of `size` (x, y, z metres) in the unit box its object scales by `scale`, so its leafy bumps
    come out round on the stretched wall. It stands lower than the wall's collider (which nothing can climb
    anyway), so the hedge across the bottom of the screen hides less."""
    rng = random.Random(seed)
    sx, sy, sz = size
    sy *= 0.6
    m = Mesh().box(-sx / 2, -sy / 2, -sz / 2, sx / 2, sy / 2 - 0.1, sz / 2, P.WHITE, sides_factor=(0.92, 0.85, 0.7))
    along_x = sx > sz
    length = sx if along_x else sz
    steps = int(length / 1.1)
    for i in range(steps):
        u = -length / 2 + (i + 0.5) * length / steps
        for side in (-1, 1)[i % 2:]:
            x, z = (u, side * sz / 2) if along_x else (side * sx / 2, u)
            m.add(Mesh().blob(rng.uniform(0.4, 0.55), P.WHITE, 0, jitter=0.12, seed=i * 2 + side)
                  .move(x, rng.uniform(-0.2, sy / 2 - 0.25), z))
        x, z = (u, 0) if along_x else (0, u)
        m.add(Mesh().blob(rng.uniform(0.55, 0.65), P.WHITE, 0, jitter=0.12, seed=500 + i).scale(1, 0.6, 1)
              .move(x, sy / 2 - 0.1, z))
    m.drop_inside_box((-sx / 2, -sy / 2, -sz / 2), (sx / 2, sy / 2 - 0.1, sz / 2))
    m.recolour(varied(seed, 0.1))
    return m.move(0, (sy - size[1]) / 2, 0).scale(1 / scale[0], 1 / scale[1], 1 / scale[2])


def tree_whole():
    """ "Tree": a whole tree on its origin, for the woods outside the meadow, which no lane comes near: the
    trunk and crown drawn for afar."""
    m = Mesh().add(Mesh().add(trunk(far=True)).scale(0.5, 2, 0.5).move(0, 1, 0))
    m.add(Mesh().add(crown(0, far=True)).move(0, 2.5, 0))
    return m.drop_inside(_clump_cores(_crown_clumps(0), 0, lift=2.5))


def outskirts(west, east, south, north):
    """ "Outskirts": the land beyond the meadow's walls, flat at its origin, in big cells of two greens."""
    m = Mesh()
    rng = random.Random(180)
    cell = 4.0
    x = west
    while x < east:
        z = south
        while z < north:
            col = shade((0.3, 0.52, 0.18) if rng.random() < 0.6 else (0.36, 0.58, 0.2), 1 + rng.uniform(-0.05, 0.05))
            m.quad((x, 0, z), (x, 0, z + cell), (x + cell, 0, z + cell), (x + cell, 0, z), col)
            z += cell
        x += cell
    return m
