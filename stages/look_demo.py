#!/usr/bin/env python3
"""Writes a tiny stage from stages/meadow_look.py, to check the look and the
interface without the meadow: a ground, the player, the camera, the whole
interface, a selling zone, an upgrade zone, an ore rock, a tuft of each kind,
a chest, a buff, the key's altar and a checkpoint. It also checks that the interface's always-shown elements
do not overlap on a 1080 x 1920 screen.

python3 stages/look_demo.py [OUT.json]   (default: stages/look_demo.json, beside
the models and pictures it names, and left out of git), then gleaner check
OUT.json and gleaner sim OUT.json --seconds 10 --summary.
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import meadow_look as look  # noqa: E402

START = (0, 1, 0)


def trigger(size):
    return {"type": "BoxCollider", "isTrigger": True, "size": list(size), "center": [0, 1.5, 0]}


SELLING_ZONE = {"name": "Selling Zone", "id": "sellingZone", "position": [-6, 0, 0], "components": [
    trigger((3, 3, 3)),
    {"type": "SellingZone", "unlockPieceType": "Block", "unlockPieceAmount": 5, "target": "#sellPoint",
     "SellingUI": "#sellSign", "OpenCntText": "#sellCount"}] + look.looks("sellZone", "zonePad"),
    "children": [{"name": "Point", "id": "sellPoint", "position": [-1, 0, 0]},
                 look.sign("sellSign", "sellCount", "Block")]}

UPGRADE_ZONE = {"name": "Upgrade Zone", "id": "upgradeZone", "position": [6, 0, 0], "components": [
    trigger((3, 3, 3)), {"type": "UpgradeZone", "playerUpgradeManager": "#upgrades"}]
    + look.looks("upgradeZone", "zonePad")}

ORE_ROCK = {"name": "Ore Rock", "tag": "Ore", "position": [0, 0, 6], "components": [
    {"type": "BoxCollider", "isTrigger": True, "size": [1.2, 1.2, 1.2], "center": [0, 0.6, 0]},
    {"type": "Ore", "cooldownImage": "#oreCooldown0", "spwnParticle": "#oreRespawn", "smallBlockPrefab": "#orePiece",
     "meshFilter": "#oreRockMesh", "oreMeshes": look.ORE_MESHES}],
    "children": [look.part("Mesh", "rock", id="oreRockMesh"),
                 {"name": "Respawn", "id": "oreRespawn", "components": [look.burst((0.5, 0.6, 1, 1), looping=True)]}]}


def tuft(level):
    ident = f"tuft{level}"
    return {"name": f"Tuft {level}", "id": ident, "tag": "Grass", "position": [-3 + 2 * level, 0, -4], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [0.4, 1, 0.4], "center": [0, 0.5, 0]},
        *look.looks(f"grass{level}", f"tuftBlock{level}"),
        {"type": "Grass", "Parent": f"#{ident}", "limitLevel": level, "smallBlockPrefab": "#leafPiece"},
        *look.tuft_look(level)]}


CHEST = {"name": "Chest", "position": [0, 0.3, -8], "components": [
    trigger((2, 3, 2)), {"type": "Animator", "controller": "chest"}, {"type": "ChestTrigger"}]
    + look.looks("painted", "chest")}

BUFF_ZONE = {"name": "Buff Zone", "position": [4, 0, -8], "components": [
    trigger((2, 3, 2)), {"type": "BuffZoneTrigger", "BuffObj": "#buffPickup"}] + look.looks("buffRing", "glowRing"),
    "children": [look.part("Pickup", "bolt", (0, 1, 0), material="buffZone", id="buffPickup")]}

KEY_ALTAR = {"name": "Key Altar", "position": [-5, 0, -8], "components": [
    trigger((2, 3, 2)), {"type": "KeyJedanTrigger", "weaponNum": 4, "Key": "#altarKey"}] + look.looks("painted", "altar"),
    "children": [look.part("Key", "key", (0, 1.2, 0), id="altarKey")]}

CHECKPOINT = {"name": "Checkpoint 0", "id": "checkpoint0", "position": [0, 0, 12],
              "components": [trigger((2, 3, 2)), {"type": "CheckpointTrigger"}]}

GROUND = {"name": "Ground", "position": [0, -0.5, 0], "scale": [40, 1, 40], "components": [
    {"type": "BoxCollider", "size": [1, 1, 1]}] + look.looks("painted", "groundTile")}

STAGE = {"stage": 1, "settings": look.SETTINGS, "assets": look.ASSETS, "templates": look.TEMPLATES,
         "objects": [GROUND, look.AUDIO, look.player(START), look.camera_rig(START), look.canvas(["oreCooldown0"]),
                     look.game_object(["checkpoint0"], "sellingZone", "upgradeZone"), look.upgrades(),
                     SELLING_ZONE, UPGRADE_ZONE, ORE_ROCK, CHEST, BUFF_ZONE, KEY_ALTAR, CHECKPOINT]
         + [tuft(level) for level in look.WEAPON_LEVELS]}


def screen_rect(element, parent):
    """The pixel rect (left, bottom, right, top) of an element in its parent's rect."""
    r = next(c for c in element["components"] if c["type"] == "ElementRect")
    amin, amax = r.get("anchorMin", [0.5, 0.5]), r.get("anchorMax", [0.5, 0.5])
    size, pos, pivot = r.get("sizeDelta", [100, 100]), r.get("anchoredPosition", [0, 0]), r.get("pivot", [0.5, 0.5])
    left, bottom, right, top = parent
    lo = [left + amin[0] * (right - left), bottom + amin[1] * (top - bottom)]
    hi = [left + amax[0] * (right - left), bottom + amax[1] * (top - bottom)]
    width, height = hi[0] - lo[0] + size[0], hi[1] - lo[1] + size[1]
    x = lo[0] + (hi[0] - lo[0]) * pivot[0] + pos[0] - width * pivot[0]
    y = lo[1] + (hi[1] - lo[1]) * pivot[1] + pos[1] - height * pivot[1]
    return (x, y, x + width, y + height)


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def layout_problems(root):
    """The always-shown parts of the screen (not popups, effects or the free arrow) that overlap or leave it."""
    screen = (0, 0) + look.SCREEN
    transient = {"Gain", "Gold Reward", "Gold Sale", "Arrow"}
    rects = [(child["name"], screen_rect(child, screen)) for child in root["children"]
             if not child.get("popup") and child["name"] not in transient]
    problems = [f"{name} leaves the screen: {r}" for name, r in rects
                if r[0] < 0 or r[1] < 0 or r[2] > screen[2] or r[3] > screen[3]]
    problems += [f"{a} overlaps {b}" for i, (a, ra) in enumerate(rects) for b, rb in rects[i + 1:] if overlaps(ra, rb)]
    return problems


if __name__ == "__main__":
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).with_name("look_demo.json")
    out.write_text(json.dumps(STAGE, indent=1) + "\n", encoding="utf-8")
    for problem in layout_problems(look.canvas([f"oreCooldown{i}" for i in range(12)])):
        print(problem)
