#!/usr/bin/env python3
"""Writes stages/flow.json and stages/scripts/flow-walk.json: the road of a
weapon and of the stage's end.

A walled lane leads east. The player mines an ore rock, donates the ore at
the weapon altar (a cut-scene, weapon level 1), cuts the grass the new weapon
opens, pays a bridge with the leaves (its lock, a wall across the lane, goes
and the bridge builds), touches a moneybag and the chest, takes the key at
the key altar (a silent cut-scene) and walks through the end gate. The result
popup's stars pop in; its button loads the stage again, which starts afresh.
The navigation arrow follows the checkpoints along the way. Run from the
repository's root: python3 stages/flow.py
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import harvest  # noqa: E402  (the player, sounds and the farmer's clips)
import trade  # noqa: E402  (walls, triggers, buttons, the interface)
from harvest import label, ui  # noqa: E402

WEST, EAST, SOUTH, NORTH = -12.0, 26.0, -3.0, 3.0
START = (-10.0, 1.0, 0.0)
ORE_AT = (-7.0, 0.0, 1.6)
WEAPON_ALTAR_AT = (-3.0, 0.0, 0.0)
PATCH_AT = (1.0, 0.0, 0.0)
BRIDGE_ZONE_AT = (5.5, 0.0, 0.0)
LOCK_AT = 7.0
MONEYBAG_AT = (11.0, 0.0, 0.0)
CHEST_AT = (14.0, 0.0, 0.0)
KEY_ALTAR_AT = (18.0, 0.0, 0.0)
GATE_AT = (23.0, 0.0, 0.0)
CHECKPOINTS = (WEAPON_ALTAR_AT, BRIDGE_ZONE_AT, KEY_ALTAR_AT, GATE_AT)
PATCH_GRID = 4
PATCH_SPACING = 0.6


def place(at):
    return list(at)


def solid(name, center, size, material="ground", **more):
    # A unit box scaled to its size, so its look and its collider agree.
    return {"name": name, "position": list(center), "scale": list(size), **more, "components": [
        {"type": "BoxCollider", "size": [1, 1, 1]},
        {"type": "MeshFilter", "mesh": "unitBox"}, {"type": "MeshRenderer", "material": material}]}


def marker(name, ident, at=(0, 0, 0), active=True, components=()):
    return {"name": name, "id": ident, "position": list(at), "active": active, "components": list(components)}


def looks(material, mesh="unitBox"):
    return [{"type": "MeshFilter", "mesh": mesh}, {"type": "MeshRenderer", "material": material}]


WALLS = [
    solid("West Wall", (WEST - 0.5, 1, 0), (1, 2, 8)),
    solid("East Wall", (EAST + 0.5, 1, 0), (1, 2, 8)),
    solid("South Wall", ((WEST + EAST) / 2, 1, SOUTH - 0.5), (EAST - WEST + 2, 2, 1)),
    solid("North Wall", ((WEST + EAST) / 2, 1, NORTH + 0.5), (EAST - WEST + 2, 2, 1)),
]

GEM = {"name": "Gem", "id": "gem", "scale": [0.3, 0.3, 0.3], "components": [
    {"type": "LeafVisualEffect"}] + looks("ore", "piece")}
ORE_PIECE = {"name": "Ore Piece", "id": "orePiece", "layer": harvest.PIECES_LAYER, "components": [
    {"type": "BoxCollider", "size": [0.25, 0.25, 0.25]}, {"type": "RigidBody"},
    {"type": "SmallBlock", "pieceType": "Ore"}] + looks("ore", "piece")}
POP = {"name": "Pop", "id": "pop", "components": [{"type": "ParticleEffect"}]}

ORE_ROCK = {"name": "Ore Rock", "tag": "Ore", "position": place(ORE_AT), "components": [
    {"type": "BoxCollider", "isTrigger": True, "size": [1.2, 1.2, 1.2], "center": [0, 0.6, 0]},
    {"type": "Ore", "cooldownImage": "#oreCooldown", "spwnParticle": "#oreRespawn", "smallBlockPrefab": "#orePiece", "maxHealth": 3, "health": 3,
     "meshFilter": "#oreRockMesh", "oreMeshes": ["rock", "rock", "rock"], "forceStrength": 1, "upwardStrength": 2}],
    "children": [{"name": "Mesh", "id": "oreRockMesh", "components": looks("ore", "rock")},
                 {"name": "Respawn", "id": "oreRespawn", "components": [
                     {"type": "ParticleEffect", "looping": True, "playOnActivate": False}]}]}


def tuft(row, column):
    x = PATCH_AT[0] + (column - (PATCH_GRID - 1) / 2) * PATCH_SPACING
    z = PATCH_AT[2] + (row - (PATCH_GRID - 1) / 2) * PATCH_SPACING
    ident = f"tuft-{row}-{column}"
    return {"name": f"Tuft {row}-{column}", "id": ident, "tag": "Grass", "position": [x, 0, z], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [0.3, 1, 0.3], "center": [0, 0.5, 0]},
        {"type": "MeshFilter", "mesh": "tuft"}, {"type": "MeshRenderer", "material": "grass"},
        {"type": "Grass", "Parent": f"#{ident}", "limitLevel": 1, "maxHealth": 1,
         "smallBlockPrefab": "#leafPiece", "pieceType": "Block", "forceStrength": 1.5, "upwardStrength": 3},
        {"type": "GrassColorRandomizer"}, {"type": "GrassRandomScaler"}, {"type": "GrassSway"}]}


PATCH = {"name": "Patch", "components": [{"type": "Grasses"}],
         "children": [tuft(row, column) for row in range(PATCH_GRID) for column in range(PATCH_GRID)]}

WEAPON_ALTAR = {"name": "Weapon Altar", "position": place(WEAPON_ALTAR_AT), "components": [
    trade.box_trigger((2, 3, 2)),
    {"type": "WeaponJedanTrigger", "weaponNum": 1, "Effect": "#altarEffect", "Weapon": "#altarWeapon",
     "JedanUI": "#altarSign", "requiredGems": 3, "gemCountText": "#gemCount", "gemEffectPrefab": "#gem",
     "gemTargetPoint": "#gemTarget"}],
    "children": [marker("Effect", "altarEffect"), marker("Target", "gemTarget", (0, 1, 0)),
                 {"name": "Turntable", "position": [0, 1, 0], "components": [
                     {"type": "RotateItem", "model": "#altarWeapon"}],
                  "children": [{"name": "Weapon", "id": "altarWeapon", "components": looks("player", "piece")}]},
                 {"name": "Sign", "id": "altarSign", "position": [0, 2.5, 0], "components": [
                     {"type": "BillboardUI"}],
                  "children": [{"name": "Count", "id": "gemCount", "components": [{"type": "TextLabel"}]}]}]}

BRIDGE_PIECES = [{"name": f"Plank {i}", "id": f"plank{i}", "position": [LOCK_AT - 1 + i, 0.05, 0],
                  "scale": [0.9, 0.1, 3], "components": looks("wood")} for i in range(3)]

BRIDGE_ZONE = {"name": "Bridge Zone", "position": place(BRIDGE_ZONE_AT), "components": [
    trade.box_trigger((2, 3, 5)),
    {"type": "BridgeBuilderZone", "bridgePieces": [f"#plank{i}" for i in range(3)], "buildEffect": "#buildFx",
     "bridgeZoneUI": "#bridgeSign", "resourceTargetPoint": "#bridgeTarget", "requiredType": "Block",
     "requiredAmount": 4, "woodEffectPrefab": "#gem", "blockEffectPrefab": "#token", "countText": "#bridgeCount",
     "ZoneUi": "#bridgeSign2", "Lock1": "#lock", "Lock2": "#lockSign", "buildPopEffectPrefab": "#pop"}],
    "children": [marker("Build Effect", "buildFx"), marker("Target", "bridgeTarget", (1, 0, 0)),
                 {"name": "Sign", "id": "bridgeSign", "children": [
                     {"name": "Count", "id": "bridgeCount", "components": [{"type": "TextLabel"}]}]},
                 marker("Second Sign", "bridgeSign2"), marker("Lock Sign", "lockSign")]}

WATER = {"name": "Water", "position": [LOCK_AT + 1, 0.005, 0], "scale": [3, 0.01, 6],
         "components": looks("water") + [{"type": "WaterFlow"}]}
LOCK = solid("Lock", (LOCK_AT, 1, 0), (0.5, 2, 6), "wood", id="lock")

MONEYBAG = {"name": "Moneybag", "position": place(MONEYBAG_AT), "components": [
    trade.box_trigger((1, 3, 5)), {"type": "MoneybagTrigger"}] + looks("gold", "piece")}
CHEST = {"name": "Chest", "position": place(CHEST_AT), "components": [
    trade.box_trigger((1, 3, 5)), {"type": "Animator", "controller": "chest"}, {"type": "ChestTrigger"}]
    + looks("wood", "piece")}

KEY_ALTAR = {"name": "Key Altar", "position": place(KEY_ALTAR_AT), "components": [
    trade.box_trigger((1, 3, 5)),
    {"type": "KeyJedanTrigger", "weaponNum": 4, "Effect": "#keyEffect", "Key": "#altarKey"}],
    "children": [marker("Effect", "keyEffect"),
                 {"name": "Key", "id": "altarKey", "position": [0, 1, 0], "components": looks("gold", "piece")}]}

GATE = {"name": "End Gate", "position": place(GATE_AT), "components": [
    trade.box_trigger((1, 3, 5)), {"type": "EndGate"}]}


def checkpoint(index, at):
    return {"name": f"Checkpoint {index}", "id": f"checkpoint{index}", "position": list(at),
            "components": [trade.box_trigger((1, 3, 5)), {"type": "CheckpointTrigger"}]}


CHECKPOINT_OBJECTS = [checkpoint(i, at) for i, at in enumerate(CHECKPOINTS)]


def star(index):
    # Hidden from the start as the popup hides them at its set-up, so none
    # shows for the frame between the popup's activation and its set-up.
    return ui(f"Star {index}", [{"type": "Image", "color": [1, 0.85, 0.2, 1]}], active=False,
              rect={"anchoredPosition": [-120 + 120 * index, 60], "sizeDelta": [90, 90]})


RESULT_POPUP = ui("Result Popup", [{"type": "Image", "color": [0, 0, 0, 0.7]},
                                   {"type": "ResultPopup", "nextStageButton": "Canvas/Result Popup/Next",
                                    "loadingUI": "#loading", "loadingBar": "#loadingBar",
                                    "stars": [f"Canvas/Result Popup/Star {i}" for i in range(3)]}],
                  id="resultPopup", active=False, popup=True, rect={"sizeDelta": [600, 400]}, children=[
    star(0), star(1), star(2),
    ui("Next", [{"type": "Image", "color": [0.2, 0.6, 0.2, 1]}, {"type": "Button"}, {"type": "ButtonClickEffect"}],
       active=False, rect={"anchoredPosition": [0, -100], "sizeDelta": [240, 80]},
       children=[ui("Label", [{"type": "TextLabel", "text": "Next", "fontSize": 30}])]),
    ui("Loading", [], id="loading", active=False, rect={"anchoredPosition": [0, -100], "sizeDelta": [400, 40]}, children=[
        ui("Bar", [{"type": "Slider", "fillRect": "#loadingFill", "interactable": False}], id="loadingBar",
           rect={"sizeDelta": [400, 30]},
           children=[ui("Fill", [{"type": "Image", "color": [0.3, 0.8, 1, 1]}], id="loadingFill")])]),
])

ARROW = ui("Arrow", [{"type": "Image", "color": [1, 1, 1, 1]}, {"type": "CanvasGroup"}], id="arrow",
           rect={"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [80, 80]})

HUD = [
    label("Gold", "goldText", "0", 120, -60),
    label("Leaves", "leafText", "0", 120, -120),
    label("Ore", "oreText", "0", 120, -180),
    ui("Play Time", [{"type": "TextLabel", "text": "", "fontSize": 28}, {"type": "PlayTimeDisplay"}],
       rect={"anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-140, -60], "sizeDelta": [240, 50]}),
    ui("Gain", [{"type": "TextLabel", "text": "", "fontSize": 40}, {"type": "GoldTextEffect", "gainText": "#gainText"}],
       id="gainText", active=False, rect={"anchoredPosition": [0, 200], "sizeDelta": [400, 60]}),
    ui("Ore Cooldown", [{"type": "Image"}], id="oreCooldown", rect={"sizeDelta": [40, 40]}),
    ARROW,
    RESULT_POPUP,
]

CANVAS = dict(harvest.CANVAS, children=harvest.CANVAS["children"][:1] + HUD)

GAME = {"name": "Game", "components": [
    {"type": "GameManager", "GoldText": "#goldText", "LeafText": "#leafText", "OreText": "#oreText",
     "LeafTextObj": "#leafText", "OreTextObj": "#oreText", "playerTransform": "#player",
     "resultPopup": "#resultPopup"},
    {"type": "VibrationManager"},
    {"type": "ObjectPoolManager", "pools": [
        {"tag": "SmallLeaf", "prefab": "#leafPiece", "size": 12},
        {"tag": "Fragment", "prefab": "#fragment", "size": 30}]},
    {"type": "NavigationArrow", "ArrowImage": "#arrow", "arrowUI": "#arrow", "player": "#player",
     "sellingZone": "#checkpoint0", "upgradeZone": "#checkpoint0",
     "checkpoints": [f"#checkpoint{i}" for i in range(len(CHECKPOINTS))]},
    {"type": "SkyBox", "Skybox": "sky"}]}

CAMERA = dict(trade.CAMERA, position=[START[0], 11, -8.6])

PLAYER = dict(harvest.PLAYER, position=list(START))

ASSETS = dict(
    harvest.ASSETS,
    meshes=dict(harvest.ASSETS["meshes"], unitBox={"primitive": "box", "size": [1, 1, 1]},
                rock={"primitive": "box", "size": [1.2, 1.2, 1.2]}),
    materials=dict(harvest.ASSETS["materials"],
                   ore={"shader": "Standard", "colors": {"_BaseColor": [0.5, 0.6, 0.9, 1]}},
                   wood={"shader": "Standard", "colors": {"_BaseColor": [0.55, 0.35, 0.15, 1]}},
                   gold={"shader": "Standard", "colors": {"_BaseColor": [1, 0.8, 0.1, 1]}},
                   water={"shader": "Standard", "colors": {"_BaseColor": [0.2, 0.45, 0.8, 1]},
                          "textures": {"_BumpMap": {"picture": None}}},
                   sky={"shader": "Sky", "colors": {"_BaseColor": [0.55, 0.75, 1, 1]}, "floats": {"_Rotation": 0}}),
    controllers=dict(harvest.ASSETS["controllers"], chest={
        "parameters": [{"name": "AppearMode", "type": "int"}, {"name": "Open", "type": "trigger"},
                       {"name": "Close", "type": "trigger"}],
        "states": [{"name": "Closed", "looping": True}, {"name": "Opening", "length": 0.5},
                   {"name": "Closing", "length": 0.5}],
        "transitions": [{"fromAnyState": True, "to": "Opening", "conditions": [{"parameter": "Open"}]},
                        {"fromAnyState": True, "to": "Closing", "conditions": [{"parameter": "Close"}]}],
        "defaultState": "Closed"}),
)

GROUND = solid("Ground", ((WEST + EAST) / 2, -0.5, 0), (EAST - WEST + 4, 1, 10))

OBJECTS = ([GROUND] + [o for o in harvest.OBJECTS if o["name"] == "Audio"]
           + [PLAYER, GAME, CAMERA, CANVAS, ORE_ROCK, WEAPON_ALTAR, PATCH, BRIDGE_ZONE, WATER, LOCK]
           + BRIDGE_PIECES + [MONEYBAG, CHEST, KEY_ALTAR, GATE] + CHECKPOINT_OBJECTS + WALLS)

STAGE = {"stage": 1, "settings": {"gravity": [0, -9.81, 0], "ground": 0}, "assets": ASSETS,
         "templates": harvest.TEMPLATES + [trade.TOKEN, GEM, ORE_PIECE, POP], "objects": OBJECTS}


def walk():
    script = trade.Script(1.3)
    script.move(1, 0, 0.9)       # beside the ore rock
    script.wait(6.0)             # mine it down
    script.move(1, 0, 1.4)       # into the weapon altar: three gems, the cut-scene
    script.wait(3.0)
    for _ in range(6):           # through the patch the new weapon opens
        script.move(1, 0, 0.25)
        script.wait(1.0)
    script.move(1, 0, 1.0)       # into the bridge zone: the lock goes, the bridge builds
    script.wait(2.5)
    script.move(1, 0, 2.0)       # over the bridge to the moneybag
    script.wait(1.5)
    script.move(1, 0, 1.0)       # the chest
    script.wait(3.0)
    script.move(1, 0, 1.4)       # the key altar
    script.wait(2.0)
    script.move(1, 0, 1.8)       # through the end gate
    script.wait(2.0)
    script.click("Canvas/Result Popup/Next")
    script.wait(4.0)
    return {"script": 1, "steps": script.steps}


if __name__ == "__main__":
    here = Path(__file__).parent
    (here / "flow.json").write_text(json.dumps(STAGE, indent=1) + "\n", encoding="utf-8")
    (here / "scripts" / "flow-walk.json").write_text(json.dumps(walk(), indent=1) + "\n", encoding="utf-8")
