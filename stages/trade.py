#!/usr/bin/env python3
"""Writes stages/trade.json and stages/scripts/trade-walk.json: the road of a
sale, an upgrade and a buff.

The player sweeps the harvest patch row by row. At the end of each row on the
left it walks into the selling zone, which first takes its price of five
leaves and then, visit after visit, sells the bag. Midway it takes the buff
on the right; at the end it walks down into the upgrade zone and buys a bag
level through the popup's button. Run from the repository's root:
python3 stages/trade.py
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import harvest  # noqa: E402  (the patch, the player, sounds and the farmer's clips)
from harvest import label, ui  # noqa: E402

# A walled yard around the harvest patch. The script walks into walls to know
# where the player is: drift from attacks slowing the walk ends at a wall.
LEFT, RIGHT, BOTTOM, TOP = -10.0, 12.0, -12.0, 8.0
SELL_AT = (LEFT + 1.5, 0.0, 0.0)             # along the left wall
UPGRADE_AT = (LEFT + 1.5, 0.0, BOTTOM + 1.5)  # in the bottom left corner
BUFF_AT = (RIGHT - 1.5, 0.0, 0.0)            # on the right wall
ROWS = (-3.6, -1.8, 0.0, 1.8, 3.6)


def wall(name, center, size):
    # A unit box scaled to the wall's size, so its look and its collider agree.
    return {"name": name, "position": list(center), "scale": list(size), "components": [
        {"type": "BoxCollider", "size": [1, 1, 1]},
        {"type": "MeshFilter", "mesh": "unitBox"}, {"type": "MeshRenderer", "material": "ground"}]}


WALLS = [
    wall("Left Wall", (LEFT - 0.5, 1, 0), (1, 2, 40)),
    wall("Right Wall", (RIGHT + 0.5, 1, 0), (1, 2, 40)),
    wall("Bottom Wall", (0, 1, BOTTOM - 0.5), (40, 2, 1)),
    wall("Top Wall", (0, 1, TOP + 0.5), (40, 2, 1)),
]


def box_trigger(size, center=(0, 1.5, 0)):
    return {"type": "BoxCollider", "isTrigger": True, "size": list(size), "center": list(center)}


def button(name, rect, calls, text):
    return ui(name, [{"type": "Image", "color": [0.2, 0.6, 0.2, 1]}, {"type": "Button", "onClick": calls}],
              rect=rect, children=[ui("Label", [{"type": "TextLabel", "text": text, "fontSize": 28}],
                                      id=name.lower() + "Label")])


def popup_text(name, x, y):
    return ui(name, [{"type": "TextLabel", "text": "", "fontSize": 30}], id=name,
              rect={"anchoredPosition": [x, y], "sizeDelta": [200, 44]})


TOKEN = {"name": "Token", "id": "token", "scale": [0.4, 0.4, 0.4], "components": [
    {"type": "LeafVisualEffect"}, {"type": "MeshFilter", "mesh": "piece"},
    {"type": "MeshRenderer", "material": "leaf"}]}

UPGRADE_POPUP = ui("Upgrade Popup", [{"type": "Image", "color": [0, 0, 0, 0.6]}], id="upgradePopup", active=False,
                   rect={"sizeDelta": [640, 420]}, children=[
    popup_text("speedLevelText", -150, 120), popup_text("speedValueText", -150, 60),
    popup_text("speedCostText", -150, 0),
    popup_text("bagLevelText", 150, 120), popup_text("bagValueText", 150, 60), popup_text("bagCostText", 150, 0),
    button("SpeedButton", {"anchoredPosition": [-150, -100], "sizeDelta": [220, 80]},
           [{"target": "#upgrades", "operation": "UpgradeSpeed"}], "Speed"),
    button("BagButton", {"anchoredPosition": [150, -100], "sizeDelta": [220, 80]},
           [{"target": "#upgrades", "operation": "UpgradeBag"}], "Bag"),
    button("CloseButton", {"anchoredPosition": [280, 180], "sizeDelta": [60, 60]},
           [{"target": "#upgradeZone", "operation": "ClosePoup"}], "X"),
])

HUD = [
    label("Gold", "goldText", "0", 120, -60),
    label("Leaves", "leafText", "0", 120, -120),
    label("Wood", "woodText", "0", 120, -180),
    label("Ore", "oreText", "0", 120, -240),
    ui("Bag Gauge", [{"type": "Slider", "fillRect": "#bagFill", "interactable": False}], id="bagSlider",
       rect={"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -60], "sizeDelta": [400, 40]},
       children=[ui("Fill", [{"type": "Image", "color": [0, 1, 0, 1]}], id="bagFill"),
                 ui("Count", [{"type": "TextLabel", "text": "0/40", "fontSize": 28}], id="bagCount"),
                 ui("Full", [{"type": "TextLabel", "text": "FULL", "fontSize": 28}], id="bagFullMark",
                    active=False, rect={"anchoredPosition": [240, 0], "sizeDelta": [100, 40]})]),
    ui("Buff Gauge", [{"type": "Slider", "fillRect": "#buffFill", "interactable": False}], id="buffSlider",
       active=False, rect={"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -110],
                           "sizeDelta": [300, 24]},
       children=[ui("Fill", [{"type": "Image", "color": [1, 0.8, 0.1, 1]}], id="buffFill")]),
    ui("Gain", [{"type": "TextLabel", "text": "", "fontSize": 40}, {"type": "GoldTextEffect", "gainText": "#gainText"}],
       id="gainText", active=False, rect={"anchoredPosition": [0, 200], "sizeDelta": [400, 60]}),
    UPGRADE_POPUP,
]

CANVAS = dict(harvest.CANVAS, children=harvest.CANVAS["children"][:1] + HUD)

ZONES = [
    {"name": "Selling Zone", "position": list(SELL_AT), "components": [
        box_trigger((3, 3, 8)),
        {"type": "SellingZone", "unlockPieceType": "Block", "unlockPieceAmount": 5, "target": "#sellPoint",
         "FireObj": "#fire", "FireStartObj": "#ignition", "SellingUI": "#sellSign", "OpenCntText": "#sellCount"}],
     "children": [{"name": "Point", "id": "sellPoint", "position": [-1, 0, 0]},
                  {"name": "Fire", "id": "fire"}, {"name": "Ignition", "id": "ignition"},
                  {"name": "Sign", "id": "sellSign", "children": [
                      {"name": "Count", "id": "sellCount", "components": [{"type": "TextLabel"}]}]}]},
    {"name": "Upgrade Zone", "id": "upgradeZone", "position": list(UPGRADE_AT), "components": [
        box_trigger((3, 3, 3)), {"type": "UpgradeZone", "playerUpgradeManager": "#upgrades"}]},
    {"name": "Buff Zone", "position": list(BUFF_AT), "components": [
        box_trigger((3, 3, 2)), {"type": "BuffZoneTrigger", "BuffObj": "#buffPickup", "BuffCanvas": "#buffSign"}],
     "children": [{"name": "Pickup", "id": "buffPickup"}, {"name": "Sign", "id": "buffSign"}]},
]

GAME = {"name": "Game", "components": [
    {"type": "GameManager", "GoldText": "#goldText", "LeafText": "#leafText", "WoodText": "#woodText",
     "OreText": "#oreText", "LeafTextObj": "#leafText", "WoodTextObj": "#woodText", "OreTextObj": "#oreText",
     "BagSlider": "#bagSlider", "BagGage": "#bagFill", "BagCntText": "#bagCount", "BagFull": "#bagFullMark",
     "buffSlider": "#buffSlider", "playerTransform": "#player"},
    {"type": "VibrationManager"},
    {"type": "ObjectPoolManager", "pools": [
        {"tag": "SmallLeaf", "prefab": "#leafPiece", "size": 40},
        {"tag": "Fragment", "prefab": "#fragment", "size": 60},
        {"tag": "LeafVisual", "prefab": "#token", "size": 20},
        {"tag": "WoodVisual", "prefab": "#token", "size": 4}]}]}

CAMERA = {"name": "Camera Rig", "position": [-2.5, 11, -8.6], "components": [
    {"type": "CameraFollow", "target": "#player", "joystick": "Canvas/Joystick"}],
    "children": [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 65}]}]}

UPGRADES = {"name": "Upgrades", "id": "upgrades", "components": [
    {"type": "PlayerUpgradeManager", "cameraFollow": "Camera Rig", "popup": "#upgradePopup",
     "speedLevelText": "#speedLevelText", "speedCostText": "#speedCostText", "speedValueText": "#speedValueText",
     "bagLevelText": "#bagLevelText", "bagCostText": "#bagCostText", "bagValueText": "#bagValueText",
     "speedUpgradeButton": "Canvas/Upgrade Popup/SpeedButton", "bagUpgradeButton": "Canvas/Upgrade Popup/BagButton",
     "LevelUpEffect": "#levelUp"}],
    "children": [{"name": "Level Up", "id": "levelUp", "active": False}]}

OBJECTS = ([o for o in harvest.OBJECTS if o["name"] in ("Ground", "Audio", "Player", "Patch")]
           + [GAME, CAMERA, CANVAS, UPGRADES] + ZONES + WALLS)

ASSETS = dict(harvest.ASSETS, meshes=dict(harvest.ASSETS["meshes"], unitBox={"primitive": "box", "size": [1, 1, 1]}))

STAGE = {"stage": 1, "settings": {"gravity": [0, -9.81, 0], "ground": 0}, "assets": ASSETS,
         "templates": harvest.TEMPLATES + [TOKEN], "objects": OBJECTS}


class Script:
    """Joystick pulses and clicks on a clock."""

    def __init__(self, start):
        self.at = start
        self.steps = []

    def move(self, h, v, seconds):
        self.steps.append({"at": round(self.at, 3), "joystick": [h, v]})
        self.at += seconds
        self.steps.append({"at": round(self.at, 3), "joystick": [0, 0]})

    def wait(self, seconds):
        self.at += seconds

    def click(self, path):
        self.steps.append({"at": round(self.at, 3), "click": path})

    def sweep_right(self, pulses=13):
        # Short steps with pauses, so the attack has time to cut what is in range.
        for _ in range(pulses):
            self.move(1, 0, 0.3)
            self.wait(0.8)


def walk():
    script = Script(1.3)
    script.move(-1, 0, 3.0)  # to the left wall, in the selling zone: nothing to pay with yet
    for index, row in enumerate(ROWS):
        if index > 0:
            script.move(0, 1, (row - ROWS[index - 1]) / 3.0)  # up to the next row along the wall
        script.move(1, 0, 2.8)  # from the wall to the patch's edge
        script.sweep_right()
        if row == 0.0:
            script.move(1, 0, 5.0)  # on to the right wall, into the buff
            script.wait(0.3)
        script.move(-1, 0, 7.0)  # back to the left wall, into the selling zone
        script.wait(2.0)
    # Down the left wall into the upgrade zone's corner; buy a bag level.
    script.move(0, -1, 6.0)
    script.wait(1.0)
    script.click("Canvas/Upgrade Popup/BagButton")
    script.wait(1.0)
    script.move(0, 1, 2.0)
    script.wait(1.0)
    return {"script": 1, "steps": script.steps}


if __name__ == "__main__":
    here = Path(__file__).parent
    (here / "trade.json").write_text(json.dumps(STAGE, indent=1) + "\n", encoding="utf-8")
    (here / "scripts" / "trade-walk.json").write_text(json.dumps(walk(), indent=1) + "\n", encoding="utf-8")
