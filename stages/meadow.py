#!/usr/bin/env python3
"""Writes stages/meadow.json: the game's first stage, a meadow of four fields
one after another up the screen, each behind a river.

The first field has the grass any weapon cuts, trees, two ore rocks, the
selling zone (locked until five leaves are paid), the upgrade zone, a buff, a
moneybag and the altar of the first weapon. Each bridge, paid in pieces,
opens the next field: the second has the grass the first weapon opens (wood
and leaves), blocks, more ore and the second altar; the third the grass of
the second weapon (ore and leaves), a second selling zone, the chest and the
third altar; the last the grass only the third weapon cuts, a moneybag, the
key altar and the end gate. Checkpoints lead the arrow along that road.
The look, the interface and the sounds come from meadow_look.py. Run from
the repository's root: python3 stages/meadow.py
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import meadow_look as look  # noqa: E402
from meadow_look import looks, palette  # noqa: E402

HALF_WIDTH = 15.0              # every field runs from x = -15 to 15
FIELDS = ((-15.0, 5.0), (8.0, 28.0), (31.0, 51.0), (54.0, 74.0))  # z from, to
LANE = 1.5                     # half the width of a bridge
START = (0.0, 1.0, -12.0)
SPACING = 0.6                  # between tufts
TUFT_HEALTH = (1, 2, 4, 8)     # one hit of the weapon that opens it

# What each bridge asks for: the pieces the fields before it give.
BRIDGES = (("Block", 40), ("Wood", 70), ("Block", 150))
ALTAR_ORE = (10, 24, 40)

# Trigger volumes. A checkpoint at a zone takes the zone's own volume, so it
# is reached when, and only when, the zone is entered; one past a river spans
# the lane.
SELLING = UPGRADE = BRIDGE_ZONE = (3, 3, 3)
ALTAR = (2.4, 3, 2.4)
CHEST = (1.8, 3, 1.8)
GATE = (4, 3, 1.5)
PAST_RIVER = (2 * LANE, 3, 2)


def wall_sizes():
    """The walls' sizes by their mesh's name in models/scenery.glb (the art is made to fit them)."""
    length = FIELDS[-1][1] - FIELDS[0][0] + 2
    return {"WallSide": (1, 2, length), "WallEnd": (2 * HALF_WIDTH + 2, 2, 1)}


# The land drawn beyond the walls: west, east, south, north.
OUTSKIRTS = (-44.0, 44.0, -36.0, 96.0)


def rivers():
    return [(FIELDS[i][1], FIELDS[i + 1][0]) for i in range(len(FIELDS) - 1)]


def box(name, center, size, material=None, solid=True, mesh="unitBox", **more):
    # A unit box scaled to its size, so its look (a mesh of unit size) and its collider agree.
    components = [{"type": "BoxCollider", "size": [1, 1, 1]}] if solid else []
    if material:
        components += looks(material, mesh)
    return {"name": name, "position": list(center), "scale": list(size), **more, "components": components}


def trigger(size, center=(0, 1.5, 0)):
    return {"type": "BoxCollider", "isTrigger": True, "size": list(size), "center": list(center)}


def marker(name, ident, at=(0, 0, 0), active=True, components=()):
    return {"name": name, "id": ident, "position": list(at), "active": active, "components": list(components)}


# The ground and what keeps the character on it.
def terrain():
    south, north = FIELDS[0][0], FIELDS[-1][1]
    length = north - south
    middle = (south + north) / 2
    width = 2 * HALF_WIDTH
    objects = [box("Ground", (0, -0.5, middle), (width + 2, 1, length + 2), "painted", mesh="groundTile"),
               box("West Wall", (-HALF_WIDTH - 0.5, 1, middle), (1, 2, length + 2), "wall", mesh="wallSide"),
               box("East Wall", (HALF_WIDTH + 0.5, 1, middle), (1, 2, length + 2), "wall", mesh="wallSide"),
               box("South Wall", (0, 1, south - 0.5), (width + 2, 2, 1), "wall", mesh="wallEnd"),
               box("North Wall", (0, 1, north + 0.5), (width + 2, 2, 1), "wall", mesh="wallEnd")]
    for index, (near, far) in enumerate(rivers()):
        depth = far - near
        centre = (near + far) / 2
        bank = (HALF_WIDTH - LANE) / 2 + LANE
        objects += [
            # The water itself can't be waded: solid but unseen on both sides of the lane.
            box(f"River {index + 1} West", (-bank, 1, centre), (HALF_WIDTH - LANE, 2, depth)),
            box(f"River {index + 1} East", (bank, 1, centre), (HALF_WIDTH - LANE, 2, depth)),
            {"name": f"Water {index + 1}", "position": [0, 0.02, centre], "scale": [width, 0.02, depth],
             "components": looks("water", "water") + [{"type": "WaterFlow"}]}]
    return objects


# Harvestables.
def tuft(name, x, z, level, kind):
    ident = name.lower().replace(" ", "-")
    return {"name": name, "id": ident, "tag": "Grass", "position": [x, 0, z], "components": [
        {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.15, "height": 1, "center": [0, 0.5, 0]},
        {"type": "MeshFilter", "mesh": f"tuft{kind}{level}"}, {"type": "MeshRenderer", "material": f"grass{level}"},
        {"type": "Grass", "Parent": f"#{ident}", "limitLevel": level, "maxHealth": TUFT_HEALTH[level],
         "smallBlockPrefab": f"#{PIECE_OF[kind]}", "pieceType": kind, "forceStrength": 1.5, "upwardStrength": 3},
        ] + look.tuft_look(level, kind)}


PIECE_OF = {"Block": "leafPiece", "Wood": "woodPiece", "Ore": "orePiece"}


def patch(name, centre, level, kind, rows, columns=None):
    # Tufts sit around the patch's own origin, which the patch turns about.
    columns = columns or rows
    x0, z0 = -(columns - 1) / 2 * SPACING, -(rows - 1) / 2 * SPACING
    return {"name": name, "position": [centre[0], 0, centre[1]], "components": [{"type": "Grasses"}], "children": [
        tuft(f"{name} {r}-{c}", round(x0 + c * SPACING, 3), round(z0 + r * SPACING, 3), level, kind)
        for r in range(rows) for c in range(columns)]}


def tree(name, x, z):
    ident = name.lower().replace(" ", "-")
    return {"name": name, "tag": "Tree", "position": [x, 0, z], "components": [
        trigger((1.4, 2, 1.4), (0, 1, 0)),
        {"type": "Tree", "smallBlockPrefab": "#woodPiece", "treeMeshes": list(look.TREE_MESHES),
         "meshFilter": f"#{ident}-crown", "forceStrength": 1, "upwardStrength": 2}],
        "children": [box("Trunk", (0, 1, 0), (0.5, 2, 0.5), "painted", mesh="trunk"),
                     {"name": "Crown", "id": f"{ident}-crown", "position": [0, 2.5, 0],
                      "components": looks("painted", look.TREE_MESHES[0])}]}


ORE_ROCKS = []


def ore_rock(name, x, z):
    ident = f"oreCooldown{len(ORE_ROCKS)}"
    ORE_ROCKS.append(ident)
    key = name.lower().replace(" ", "-")
    return {"name": name, "tag": "Ore", "position": [x, 0, z], "components": [
        trigger((1.6, 1.4, 1.6), (0, 0.7, 0)),
        {"type": "Ore", "cooldownImage": f"#{ident}", "spwnParticle": f"#{key}-glow", "smallBlockPrefab": "#orePiece",
         "meshFilter": f"#{key}-mesh", "oreMeshes": list(look.ORE_MESHES), "forceStrength": 1,
         "upwardStrength": 2}],
        "children": [{"name": "Mesh", "id": f"{key}-mesh", "components": looks("painted", "rock")},
                     box("Core", (0, 0.5, 0), (0.8, 1, 0.8)),
                     {"name": "Glow", "id": f"{key}-glow", "components": [
                         dict(look.tint_effect(palette.ORE_LIGHT, 0.3), looping=True, playOnActivate=False)]}]}


def block(name, x, z, health):
    key = name.lower().replace(" ", "-")
    return {"name": name, "tag": "Block", "position": [x, 0, z], "components": [
        {"type": "Block", "maxHealth": health, "TopPlane": f"#{key}-top", "rendererObject": f"#{key}-shape",
         "transformObject": f"#{key}-shape", "smallBlockPrefab": "#leafPiece", "hitFragmentPrefab": "#fragment"}],
        "children": [{"name": "Shape", "id": f"{key}-shape", "position": [0, 0.75, 0], "scale": [1.2, 1.5, 1.2],
                      "components": [{"type": "MeshFilter", "mesh": "block"},
                                     {"type": "MeshRenderer", "material": "hedge"}]},
                     {"name": "Top", "id": f"{key}-top", "position": [0, 1.5, 0], "active": False,
                      "components": looks("painted", "blockFlowers")},
                     {"name": "Hit", "tag": "Block", "components": [trigger((1.3, 1.6, 1.3), (0, 0.8, 0))]},
                     box("Core", (0, 0.75, 0), (1.0, 1.5, 1.0))]}


def blocks(name, x, z, count, health):
    rows = (count + 1) // 2
    return {"name": name, "position": [x, 0, z], "components": [{"type": "Blocks"}],
            "children": [block(f"{name} {i}", (i % 2 - 0.5) * 1.6, (i // 2 - (rows - 1) / 2) * 1.6, health)
                         for i in range(count)]}


# Zones.
def selling_zone(name, ident, at, locked):
    key = ident
    zone = {"type": "SellingZone", "target": f"#{key}-point", "FireObj": f"#{key}-fire",
            "FireStartObj": f"#{key}-ignition", "SellingUI": f"#{key}-sign", "OpenCntText": f"#{key}-count"}
    if locked:
        zone.update(unlockPieceType="Block", unlockPieceAmount=5)
    else:
        zone.update(unlockFromStart=True)
    return {"name": name, "id": ident, "position": list(at), "components": [trigger(SELLING), zone]
            + looks("sellZone", "zonePad"),
            "children": [look.part("Stall", "stall", (-2.6, 0, 0)),
                         marker("Point", f"{key}-point", (0, 0, 1.2)),
                         marker("Fire", f"{key}-fire", (0, 0.5, 1.2), components=[look.tint_effect((1, 0.55, 0.15), 0.4)]),
                         marker("Ignition", f"{key}-ignition", (0, 0.5, 1.2),
                                components=[look.tint_effect(palette.GOLD_LIGHT, 0.3)]),
                         look.sign(f"{key}-sign", f"{key}-count", "Block")]}


def upgrade_zone(at):
    return {"name": "Upgrade Zone", "id": "upgradeZone", "position": list(at), "components": [
        trigger(UPGRADE), {"type": "UpgradeZone", "playerUpgradeManager": "#upgrades"}] + looks("upgradeZone", "zonePad"),
        "children": [look.part("Workbench", "workbench", (2.6, 0, 0))]}


def buff_zone(at):
    return {"name": "Buff Zone", "position": list(at), "components": [
        trigger((2, 3, 2)), {"type": "BuffZoneTrigger", "BuffObj": "#buffPickup", "BuffCanvas": "#buffSign"}],
        "children": [{"name": "Pickup", "id": "buffPickup", "position": [0, 1, 0],
                      "components": looks("buffZone", "bolt") + [{"type": "RotateItem", "model": "#buffPickup"}]},
                     look.part("Ring", "glowRing", (0, 0.02, 0), material="buffRing"),
                     {"name": "Sign", "id": "buffSign", "position": [0, 2.2, 0], "components": [{"type": "BillboardUI"}]}]}


def weapon_altar(number, at):
    key = f"altar{number}"
    return {"name": f"Weapon Altar {number}", "position": list(at), "components": [
        trigger(ALTAR),
        {"type": "WeaponJedanTrigger", "weaponNum": number, "Effect": f"#{key}-effect", "Weapon": f"#{key}-weapon",
         "JedanUI": f"#{key}-sign", "requiredGems": ALTAR_ORE[number - 1], "gemCountText": f"#{key}-count",
         "gemEffectPrefab": "#gem", "gemTargetPoint": f"#{key}-target"}] + looks("painted", "altar"),
        "children": [marker("Effect", f"{key}-effect", (0, 1, 0), components=[look.tint_effect(palette.ORE_LIGHT, 0.3)]),
                     marker("Target", f"{key}-target", (0, 1.2, 0)),
                     {"name": "Turntable", "position": [0, 1.4, 0], "components": [
                         {"type": "RotateItem", "model": f"#{key}-weapon"}],
                      "children": [{"name": "Weapon", "id": f"{key}-weapon",
                                    "components": looks("painted", f"weapon{number}")}]},
                     look.sign(f"{key}-sign", f"{key}-count", "Ore")]}


def bridge(index, near, far):
    kind, amount = BRIDGES[index]
    key = f"bridge{index + 1}"
    depth = far - near
    planks = [{"name": f"Plank {i}", "id": f"{key}-plank{i}", "active": False,
               "position": [0, 0.06, round(near + (i + 0.5) * depth / 3, 3)], "scale": [2 * LANE, 0.1, depth / 3 - 0.05],
               "components": looks("painted", "plank")} for i in range(3)]
    zone = {"name": f"Bridge Zone {index + 1}", "id": key, "position": [0, 0, near - 2], "components": [
        trigger(BRIDGE_ZONE),
        {"type": "BridgeBuilderZone", "bridgePieces": [f"#{key}-plank{i}" for i in range(3)],
         "buildEffect": f"#{key}-effect", "bridgeZoneUI": f"#{key}-sign", "resourceTargetPoint": f"#{key}-target",
         "requiredType": kind, "requiredAmount": amount, "woodEffectPrefab": "#woodToken",
         "blockEffectPrefab": "#leafToken", "countText": f"#{key}-count", "ZoneUi": f"#{key}-pad",
         "Lock1": f"#{key}-lock", "Lock2": f"#{key}-chain", "buildPopEffectPrefab": "#pop"}],
        "children": [marker("Build Effect", f"{key}-effect", (0, 0.5, 2.5),
                            components=[look.tint_effect(palette.WOOD_LIGHT, 0.4)]),
                     marker("Target", f"{key}-target", (0, 0.5, 2.2)),
                     {"name": "Pad", "id": f"{key}-pad", "components": looks("bridgeZone", "zonePad")},
                     look.sign(f"{key}-sign", f"{key}-count", kind)]}
    lock = box(f"Lock {index + 1}", (0, 1, near + 0.3), (2 * LANE, 2, 0.6), "painted", mesh="barricade",
               id=f"{key}-lock")
    chain = {"name": f"Chain {index + 1}", "id": f"{key}-chain", "position": [0, 1.5, near + 0.7],
             "components": looks("painted", "padlock")}
    return [zone, lock, chain] + planks


def moneybag(name, at):
    return {"name": name, "position": list(at), "components": [
        trigger((1.6, 3, 1.6)), {"type": "MoneybagTrigger"}] + looks("painted", "moneybag")}


def chest(at):
    return {"name": "Chest", "position": list(at), "components": [
        trigger(CHEST), {"type": "Animator", "controller": "chest"}, {"type": "ChestTrigger"}]
        + looks("painted", "chest"),
        "children": [{"name": "Lid", "position": [0, 0.5, 0], "components": looks("painted", "chestLid")}]}


def key_altar(at):
    return {"name": "Key Altar", "position": list(at), "components": [
        trigger(ALTAR), {"type": "KeyJedanTrigger", "weaponNum": 4, "Effect": "#keyEffect", "Key": "#altarKey"}]
        + looks("painted", "altar"),
        "children": [marker("Effect", "keyEffect", (0, 1, 0), components=[look.tint_effect(palette.GOLD_LIGHT, 0.3)]),
                     {"name": "Turntable", "position": [0, 1.4, 0], "components": [
                         {"type": "RotateItem", "model": "#altarKey"}],
                      "children": [{"name": "Key", "id": "altarKey", "components": looks("painted", "key")}]}]}


def end_gate(at):
    return {"name": "End Gate", "position": list(at), "components": [
        trigger(GATE), {"type": "EndGate"}],
        "children": [{"name": "Bar", "position": [0, 3, 0], "components": looks("painted", "gateBar")},
                     {"name": "West Post", "position": [-2, 1.5, 0], "components": looks("painted", "gatePost")},
                     {"name": "East Post", "position": [2, 1.5, 0], "components": looks("painted", "gatePost")}]}


# The road the arrow leads along.
CHECKPOINTS = []


def checkpoint(at, size):
    index = len(CHECKPOINTS)
    CHECKPOINTS.append(f"checkpoint{index}")
    return {"name": f"Checkpoint {index}", "id": f"checkpoint{index}", "position": list(at),
            "components": [trigger(size), {"type": "CheckpointTrigger"}]}



def first_field():
    return [
        patch("Meadow West", (-8, -4), 0, "Block", 10),
        patch("Meadow Middle", (0, -5), 0, "Block", 8),
        patch("Meadow East", (8, -4), 0, "Block", 10),
        patch("Meadow North", (-6, 1.5), 0, "Block", 6, 10),
        tree("Tree 1", -13, -7), tree("Tree 2", -13, -11), tree("Tree 3", 13, -1),
        ore_rock("Ore Rock 1", 12, 2.5), ore_rock("Ore Rock 2", 9.5, 3.5),
        selling_zone("Selling Zone", "sellingZone", (-10, 0, -12), True),
        upgrade_zone((10, 0, -12)),
        buff_zone((-13, 0, 3)),
        moneybag("Moneybag 1", (4, 0, 2.5)),
        weapon_altar(1, (6, 0, -9)),
    ]


def second_field():
    return [
        patch("Woodland West", (-8, 13), 1, "Wood", 10),
        patch("Woodland East", (8, 13), 1, "Wood", 10),
        patch("Clover", (0, 19), 1, "Block", 8),
        patch("Late Meadow", (-8, 22), 0, "Block", 8),
        patch("Woodland North", (4, 24), 1, "Wood", 6, 10),
        blocks("Stones East", 9, 20, 4, 4), blocks("Stones West", -13, 17, 2, 4),
        tree("Tree 4", 13, 10), tree("Tree 5", 13.5, 25), tree("Tree 6", -3, 24),
        tree("Tree 7", -13.5, 14), tree("Tree 8", 13.5, 16),
        ore_rock("Ore Rock 3", -13, 26), ore_rock("Ore Rock 4", -10.5, 26.5), ore_rock("Ore Rock 5", -13, 10),
        weapon_altar(2, (10, 0, 25.5)),
    ]


def third_field():
    return [
        patch("Ore Grass West", (-8, 36), 2, "Ore", 8),
        patch("Ore Grass East", (8, 36), 2, "Ore", 8),
        patch("High Meadow West", (-8, 45), 2, "Block", 12),
        patch("High Meadow East", (8, 45), 2, "Block", 12),
        patch("High Meadow Middle", (0, 41), 2, "Block", 6),
        selling_zone("Market", "market", (-12, 0, 33), False),
        chest((12, 0, 33)),
        ore_rock("Ore Rock 6", -13, 49), ore_rock("Ore Rock 7", -10.5, 49.5),
        weapon_altar(3, (12, 0, 49)),
    ]


def last_field():
    return [
        patch("Golden Grass West", (-8, 60), 3, "Block", 10),
        patch("Golden Grass East", (8, 60), 3, "Block", 10),
        patch("Golden Wood", (0, 66), 3, "Wood", 8),
        moneybag("Moneybag 2", (-11, 0, 70)),
        key_altar((10, 0, 70)),
        end_gate((0, 0, 72.5)),
    ]


def road():
    # Where the arrow leads, in order: what a first-time player should do next.
    (r1, r1f), (r2, r2f), (r3, r3f) = rivers()
    return [checkpoint(at, size) for at, size in (
        ((-10, 0, -12), SELLING),          # the selling zone: pay its price, then sell
        ((6, 0, -9), ALTAR),               # the first altar
        ((0, 0, r1 - 2), BRIDGE_ZONE),     # the first bridge
        ((0, 0, r1f + 2), PAST_RIVER),     # over it
        ((10, 0, 25.5), ALTAR),            # the second altar
        ((0, 0, r2 - 2), BRIDGE_ZONE),     # the second bridge
        ((0, 0, r2f + 2), PAST_RIVER),
        ((12, 0, 33), CHEST),              # the chest
        ((12, 0, 49), ALTAR),              # the third altar
        ((0, 0, r3 - 2), BRIDGE_ZONE),     # the last bridge
        ((0, 0, r3f + 2), PAST_RIVER),
        ((10, 0, 70), ALTAR),              # the key
        ((0, 0, 72.5), GATE),              # out through the gate
    )]


# Scenery: looks only, no collider, kept to the meadow's edges and clear of
# everything the game places, so nothing of play changes.
SCENERY_CYCLE = ("bush", "flowers", "boulder", "bushSmall", "mushrooms", "flowersBlue")
EDGE_X = HALF_WIDTH - 0.7
CLEARANCE = 2.8


def taken_spots(world):
    """Where the world's own objects stand (x, z), and each grass patch's rectangle grown by a tuft."""
    spots, patches = [], []
    for obj in world:
        x, _, z = obj.get("position", (0, 0, 0))
        if any(c["type"] == "Grasses" for c in obj["components"]):
            xs = [t["position"][0] for t in obj["children"]]
            zs = [t["position"][2] for t in obj["children"]]
            patches.append((x + min(xs) - 0.6, z + min(zs) - 0.6, x + max(xs) + 0.6, z + max(zs) + 0.6))
        elif obj["name"] not in ("Ground",) and "Wall" not in obj["name"] and "River" not in obj["name"]:
            spots.append((x, z))
    return spots, patches


def scenery(world):
    spots, patches = taken_spots(world)
    objects = []
    for side in (-1, 1):
        for near, far in FIELDS:
            z = near + 1.2
            while z < far - 0.8:
                x = side * EDGE_X
                clear = all((x - sx) ** 2 + (z - sz) ** 2 > CLEARANCE ** 2 for sx, sz in spots)
                clear = clear and not any(x0 - 0.5 < x < x1 + 0.5 and z0 - 0.5 < z < z1 + 0.5
                                          for x0, z0, x1, z1 in patches)
                if clear:
                    kind = SCENERY_CYCLE[len(objects) % len(SCENERY_CYCLE)]
                    objects.append(look.part(f"Scenery {len(objects)}", kind, (x, 0, round(z, 2)),
                                             rotation=[0, (len(objects) * 67) % 360, 0]))
                z += 2.3
    objects.append(look.part("Outskirts", "outskirts", (0, -0.05, 0)))
    objects += woods()
    for x in (-3.5, 3.5):  # a fence along the south edge, behind the start
        objects.append(look.part(f"Fence {len(objects)}", "fence", (x, 0, FIELDS[0][0] + 0.3)))
    bank_x = (HALF_WIDTH + LANE) / 2
    for index, (near, far) in enumerate(rivers()):
        for side, name in ((-1, "West"), (1, "East")):
            objects.append(look.part(f"Bank {index + 1} {name} South", "bank", (side * bank_x, 0, near)))
            objects.append(look.part(f"Bank {index + 1} {name} North", "bank", (side * bank_x, 0, far),
                                     rotation=[0, 180, 0]))
    return objects


def woods():
    """Rows of trees beyond the walls, a little out of line."""
    south, north = FIELDS[0][0], FIELDS[-1][1]
    spots = [(side * (HALF_WIDTH + 3 + 3.5 * row), z) for side in (-1, 1) for row in range(3)
             for z in range(int(south) - 6, int(north) + 8, 3)]
    spots += [(x, edge + side * (3 + 3.5 * row)) for side, edge in ((-1, south), (1, north)) for row in range(3)
              for x in range(-int(HALF_WIDTH) + 1, int(HALF_WIDTH), 3)]
    trees = []
    for i, (x, z) in enumerate(spots):
        nudge = ((i * 37) % 11 - 5) / 10
        trees.append(look.part(f"Woods {i}", "tree", (round(x + nudge, 2), 0, round(z - nudge, 2)),
                               rotation=[0, (i * 53) % 360, 0]))
    return trees


def stage():
    ORE_ROCKS.clear()
    CHECKPOINTS.clear()
    world = terrain() + first_field() + second_field() + third_field() + last_field()
    for index, (near, far) in enumerate(rivers()):
        world += bridge(index, near, far)
    world += road()
    objects = ([look.AUDIO, look.player(START), look.camera_rig(START),
                look.game_object(CHECKPOINTS, "sellingZone", "upgradeZone"), look.upgrades(),
                look.canvas(ORE_ROCKS)] + world + scenery(world))
    return {"stage": 1, "settings": look.SETTINGS, "assets": look.ASSETS,
            "templates": look.TEMPLATES, "objects": objects}


if __name__ == "__main__":
    out = Path(__file__).with_name("meadow.json")
    out.write_text(json.dumps(stage(), indent=1) + "\n", encoding="utf-8")
