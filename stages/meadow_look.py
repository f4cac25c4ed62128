"""The meadow's look, interface and sound, for stages/meadow.py to import.

Everything here but the world's layout: assets, templates, the player, the
camera rig, the audio object, the screen interface, the "Game" and
"Upgrades" objects, and small helpers for the world's objects. Plain dicts,
as the stage file takes them.

Meshes are centred on their object (round ones stand along y); `ground`,
`water` and `unitBox` are unit shapes meant to be scaled by their object.

The interface is laid out for a 1080 x 1920 portrait screen (canvas units are
pixels, y up from the bottom). Ids used here, which the world must not reuse:
player, bagFull, levelUpEffect, axe0-3, axeEffect0-3, held0-4, musicSource,
effectsSource, loopSource, game, upgrades; the templates' leafPiece,
woodPiece, orePiece, fragment, blockFragment, leafToken, woodToken, oreToken,
gem, pop; and the interface's goldText, leafText, woodText, oreText,
goldCounter, leafCounter, woodCounter, oreCounter, bagSlider, bagFill,
bagCount, bagFullMark, buffSlider, buffFill, weaponImage, weaponLevel,
weaponLock0-2, playTime, gainText, goldEffect, sellGoldEffect, arrow,
settingsButton, settingPopup, musicSlider, musicFill, musicHandle,
effectsSlider, effectsFill, effectsHandle, vibOnButton, vibOffButton,
vibrationonLabel, vibrationoffLabel, settingsClose, closeLabel, upgradePopup,
speedLevelText, speedValueText, speedCostText, bagLevelText, bagValueText,
bagCostText, speedbuttonLabel, bagbuttonLabel, closebuttonLabel, resultPopup,
loading, loadingBar, loadingFill, and the caller's ore cooldown ids.
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
sys.path.insert(0, str(Path(__file__).parent / "art"))
import harvest  # noqa: E402  (the farmer's parameters and transitions)
import palette  # noqa: E402  (the models' and pictures' colours, from stages/art)

PIECES_LAYER = harvest.PIECES_LAYER  # what the character walks through
WEAPON_LEVELS = range(4)
SCREEN = (1080, 1920)

# Effect clips by the index the game plays them at.
SOUND_TABLE = ("swing", "grassCut", "oreHit", "sale", "upgrade", "chestOpen", "bridgeBuild", "buffStart",
               "weaponGet", "buffLoop")

WEAPON_COLORS = tuple(tuple(rgb) + (1,) for rgb in palette.WEAPON_METAL)
# Resources look the same in the world and on their icons.
RESOURCE_COLORS = {"leaf": palette.LEAF + (1,), "wood": palette.WOOD + (1,), "ore": palette.ORE + (1,),
                   "gold": palette.GOLD + (1,)}
PIECE_KINDS = ("Block", "Wood", "Ore")
# Scenery models, by mesh name in models/scenery.glb (the asset takes it with a small first letter).
SCENERY = ("Bush", "BushSmall", "Flowers", "FlowersBlue", "Boulder", "Mushrooms", "Fence", "FenceShort", "Tree",
           "Outskirts", "WallSide", "WallEnd")

KIND_ICONS = {"Block": "leafIcon", "Wood": "woodIcon", "Ore": "oreIcon", "Gold": "goldIcon"}


def sound(waveform, frequency, duration, end=0, volume=0.6, attack=0.005, decay=0.05):
    return {"synth": {"waveform": waveform, "frequency": frequency, "endFrequency": end, "duration": duration,
                      "attack": attack, "decay": decay, "volume": volume}}


def color(rgba, **more):
    return {"shader": "Standard", "colors": {"_BaseColor": list(rgba)}, **more}


def unlit(rgba, **more):
    return {"shader": "Unlit", "colors": {"_BaseColor": list(rgba)}, **more}


def glowing(rgba, glow):
    return {"shader": "Standard", "colors": {"_BaseColor": list(rgba), "_EmissionColor": list(glow)}}


def picture(name, width, height=None):
    """A picture drawn by stages/art/pictures.py."""
    return {"file": f"ui/{name}.png", "width": width, "height": height or width}


def model(file, mesh=None):
    """A mesh of a model file written by stages/art/make.py."""
    return {"file": f"models/{file}.glb", **({"mesh": mesh} if mesh else {})}


def grass_material(level):
    tip, root = palette.GRASS_LEVEL[level]
    return {"shader": "Grass", "colors": {"_BaseColor": list(tip) + [1], "_ShadowColor": list(root) + [1]},
            "floats": {"_CutHeight": 1, "_Highlight": 0}}


def key(time, value):
    return {"time": time, "value": list(value)}


HIDDEN = [key(0, (0, 0, 0))]
SHOWN = [key(0, (1, 1, 1))]
# The held-up item shows only while the item is being shown off: it stays
# "shown" after that, so the other clips shrink it away.
HELD_AWAY = {"path": "Held", "scale": HIDDEN}


def swing(at_hit):
    return [{"path": "Hand", "rotation": [key(0, (0, 0, 0)), key(at_hit * 0.7, (-70, 0, 0)),
                                          key(at_hit, (80, 0, 0)), key(1, (0, 0, 0))]}]


# The small stages' farmer, with clips that pose the character's parts.
FARMER = dict(harvest.ASSETS["controllers"]["farmer"], states=[
        {"name": "GettingUp", "length": 1.0, "events": [{"time": 1.0, "operation": "OnIdle"}],
         "tracks": [{"path": "Model", "rotation": [key(0, (-80, 0, 0)), key(1, (0, 0, 0))]}, HELD_AWAY]},
        {"name": "BreathingIdle", "length": 2.0, "looping": True,
         "tracks": [{"path": "Model", "scale": [key(0, (1, 1, 1)), key(0.5, (1, 1.03, 1)), key(1, (1, 1, 1))]},
                    HELD_AWAY]},
        {"name": "Run", "length": 0.6, "looping": True,
         "tracks": [{"path": "Model", "rotation": [key(0, (8, 0, -4)), key(0.5, (8, 0, 4)), key(1, (8, 0, -4))]}]},
        {"name": "Attack", "length": 0.5, "events": [{"time": 0.4, "operation": "Hit"},
                                                     {"time": 1.0, "operation": "OnAttackEnd"}],
         "tracks": swing(0.4)},
        {"name": "AttackOre", "length": 0.6, "events": [{"time": 0.4, "operation": "HitOre"},
                                                        {"time": 1.0, "operation": "OnAttackEnd"}],
         "tracks": swing(0.4)},
        {"name": "GetBox", "length": 1.5,
         "tracks": [{"path": "Held", "scale": SHOWN,
                     "position": [key(0, (0, 2.0, 0.3)), key(0.3, (0, 2.6, 0.3)), key(1, (0, 2.6, 0.3))]}]},
        {"name": "BuffRun", "length": 0.4, "looping": True,
         "tracks": [{"path": "Model", "rotation": [key(0, (15, 0, -6)), key(0.5, (15, 0, 6)), key(1, (15, 0, -6))]}]},
])

CHEST = {
    "parameters": [{"name": "AppearMode", "type": "int"}, {"name": "Open", "type": "trigger"},
                   {"name": "Close", "type": "trigger"}],
    "states": [{"name": "Closed", "looping": True},
               {"name": "Opening", "length": 0.5,
                "tracks": [{"path": "Lid", "rotation": [key(0, (0, 0, 0)), key(1, (-110, 0, 0))]}]},
               {"name": "Closing", "length": 0.5,
                "tracks": [{"path": "Lid", "rotation": [key(0, (-110, 0, 0)), key(1, (0, 0, 0))]}]}],
    "transitions": [{"fromAnyState": True, "to": "Opening", "conditions": [{"parameter": "Open"}]},
                    {"fromAnyState": True, "to": "Closing", "conditions": [{"parameter": "Close"}]}],
    "defaultState": "Closed",
}

# The reward gold effect pays halfway and hides at its end. It loops, since a
# shown animator resumes where it was hidden: every showing is one lap.
GOLD_REWARD = {
    "states": [{"name": "Play", "length": 1.0, "looping": True,
                "events": [{"time": 0.5, "operation": "Relay", "argument": 0},
                           {"time": 1.0, "operation": "Relay", "argument": 1}],
                "tracks": [{"path": "", "scale": [key(0, (0.2, 0.2, 0.2)), key(0.3, (1.2, 1.2, 1.2)),
                                                  key(0.5, (1, 1, 1)), key(1, (1, 1, 1))]}]}],
    "defaultState": "Play",
}

ASSETS = {
    "meshes": {
        "water": {"primitive": "plane", "size": [1, 1], "segmentsX": 8, "segmentsZ": 8},
        "unitBox": {"primitive": "box", "size": [1, 1, 1]},
        "groundTile": model("ground"),
        "farmer": model("farmer", "Body"),
        "hat": model("farmer", "Hat"),
        "backpack": model("farmer", "Bag"),
        "fist": model("farmer", "Fist"),
        **{f"weaponHandle{level}": model(f"weapon{level}", "Handle") for level in WEAPON_LEVELS},
        **{f"weaponHead{level}": model(f"weapon{level}", "Head") for level in WEAPON_LEVELS},
        **{f"weapon{level}": model(f"weapon{level}", "Whole") for level in WEAPON_LEVELS},
        **{f"tuft{kind}{level}": model("grass", f"{kind}{level}") for kind in PIECE_KINDS for level in WEAPON_LEVELS},
        "piece": model("pieces", "Leaf"),
        "log": model("pieces", "Log"),
        "nugget": model("pieces", "Nugget"),
        "gem": model("pieces", "Gem"),
        "chip": model("block", "Chip"),
        "rock": model("rock", "Rock"),
        "rockWorn": model("rock", "RockWorn"),
        "rockSpent": model("rock", "RockSpent"),
        "trunk": model("tree", "Trunk"),
        "crown": model("tree", "Crown"),
        "crownWorn": model("tree", "CrownWorn"),
        "crownBare": model("tree", "CrownBare"),
        "block": model("block", "Block"),
        "blockFlowers": model("block", "Flowers"),
        "plank": model("bridge", "Plank"),
        "barricade": model("bridge", "Lock"),
        "padlock": model("bridge", "Chain"),
        "bank": model("bridge", "Bank"),
        "chest": model("treasure", "Chest"),
        "chestLid": model("treasure", "Lid"),
        "moneybag": model("treasure", "Moneybag"),
        "key": model("treasure", "Key"),
        "gatePost": model("treasure", "Post"),
        "gateBar": model("treasure", "Bar"),
        "altar": model("zones", "Altar"),
        "zonePad": model("zones", "Pad"),
        "stall": model("zones", "Stall"),
        "workbench": model("zones", "Workbench"),
        "bolt": model("zones", "Bolt"),
        "glowRing": model("zones", "Ring"),
        **{name[0].lower() + name[1:]: model("scenery", name) for name in SCENERY},
    },
    "materials": {
        # Models carry their colours per vertex; this only lights them.
        "painted": color((1, 1, 1, 1)),
        # The ones the game reads: a block's colour tints its chips, a leaf chip starts green.
        "hedge": color(palette.LEAF + (1,)),
        "leaf": color(palette.LEAF + (1,)),
        "wall": color(palette.LEAF_DARK + (1,)),
        "water": {"shader": "Water", "colors": {"_BaseColor": list(palette.WATER) + [0.82],
                                                "_DeepColor": [0.08, 0.35, 0.7, 1], "_FoamColor": [1, 1, 1, 1]},
                  "textures": {"_BumpMap": {"picture": "waterNormal", "scale": [6, 2]}}},
        "Sky": {"shader": "Sky", "colors": {"_Tint": [1, 1, 1, 1], "_TopColor": list(palette.SKY_TOP) + [1],
                                            "_HorizonColor": list(palette.SKY_HORIZON) + [1],
                                            "_GroundColor": [0.55, 0.7, 0.45, 1]},
                "floats": {"_Rotation": 0, "_Exposure": 1.0}},
        **{f"grass{level}": grass_material(level) for level in WEAPON_LEVELS},
        "sellZone": color(palette.GOLD + (0.75,)),
        "upgradeZone": color(palette.ORE + (0.75,)),
        "bridgeZone": color(palette.WOOD_LIGHT + (0.75,)),
        "buffZone": glowing(palette.PINK + (1,), (0.9, 0.3, 0.6, 1)),
        "buffRing": unlit(palette.PINK + (0.7,)),
        "gem": glowing(palette.ORE_LIGHT + (1,), (0.2, 0.45, 0.8, 1)),
        "spark": glowing((1, 1, 0.6, 1), (1, 0.9, 0.4, 1)),
    },
    "pictures": {
        **{f"weapon{level}": picture(f"weapon{level}", 256) for level in WEAPON_LEVELS},
        **{f"{name}Icon": picture(name, 128) for name in ("gold", "leaf", "wood", "ore", "bag")},
        "lockIcon": picture("lock", 128),
        "settingsIcon": picture("gear", 128),
        "arrowIcon": picture("arrow", 128),
        "starIcon": picture("star", 128),
        "starEmpty": picture("starEmpty", 128),
        "panel": picture("panel", 256),
        "popup": picture("popup", 420, 320),
        "button": picture("button", 192, 96),
        "bar": picture("bar", 128, 32),
        "knob": picture("knob", 96),
        "ring": picture("ring", 256),
        "cooldown": picture("cooldown", 128),
        "bubble": picture("bubble", 256, 128),
        "waterNormal": picture("waterNormal", 128),
    },
    "sounds": {
        "meadowTheme": sound("Triangle", 196, 30, volume=0.35, attack=0.5, decay=0.5),
        "swing": sound("Noise", 1800, 0.12, end=500, volume=0.4),                # whoosh
        "grassCut": sound("Square", 1200, 0.07, end=700, volume=0.35),           # snip
        "oreHit": sound("Triangle", 1600, 0.22, end=1450, volume=0.6, decay=0.18),  # clink
        "sale": sound("Square", 880, 0.25, end=1760, volume=0.4),               # coin up
        "upgrade": sound("Sine", 523, 0.6, end=1568, volume=0.7, decay=0.2),    # chime sweep
        "chestOpen": sound("Saw", 196, 0.45, end=392, volume=0.4),              # creak
        "bridgeBuild": sound("Saw", 140, 0.22, end=80, volume=0.6),             # thump
        "buffStart": sound("Square", 330, 0.5, end=1320, volume=0.45),          # power-up
        "weaponGet": sound("Triangle", 440, 1.2, end=880, volume=0.7, attack=0.05, decay=0.4),  # fanfare
        # Played from 5 s in and looped: longer than that, with no fade at
        # either end, so the loop has no seam.
        "buffLoop": sound("Square", 165, 10, volume=0.25, attack=0, decay=0),
    },
    "controllers": {"farmer": FARMER, "chest": CHEST, "goldReward": GOLD_REWARD},
}

# Wear stages by points lost (the last one stays on show below it).
ORE_MESHES = ["rock", "rockWorn", "rockSpent"]
TREE_MESHES = ["crown", "crownWorn", "crownBare"]

SETTINGS = {
    "gravity": [0, -9.81, 0],
    "ground": 0,
    "sky": "Sky",
    # Midday: a high, warm sun from the front right, so shadows fall back and to the left of what casts them.
    "ambientLight": [0.5, 0.56, 0.66, 1],
    "light": {"direction": [-0.35, -1, 0.45], "color": [1, 0.95, 0.85, 1], "intensity": 1.05},
    "fog": {"mode": "Linear", "color": list(palette.SKY_HORIZON) + [1], "start": 30, "end": 120},
}


def looks(material, mesh="unitBox"):
    """A mesh and its renderer."""
    return [{"type": "MeshFilter", "mesh": mesh}, {"type": "MeshRenderer", "material": material}]


def tuft_look(level=0, kind="Block"):
    """The grass look components for a tuft cut from weapon `level` on, giving `kind`; list them after `Grass`."""
    top, bottom = palette.grass_tuft(level, kind)
    return [{"type": "GrassColorRandomizer", "topColorBase": list(top) + [1], "bottomColorBase": list(bottom) + [1],
             "saturationVariation": 0.08, "brightnessVariation": 0.1},
            {"type": "GrassRandomScaler", "minHeight": 0.8, "maxHeight": 1.15},
            {"type": "GrassSway", "swayAmount": 4, "swaySpeed": 1.6}]


def piece(name, ident, kind, mesh, material):
    return {"name": name, "id": ident, "layer": PIECES_LAYER, "components": [
        {"type": "BoxCollider", "size": [0.25, 0.25, 0.25]}, {"type": "RigidBody"},
        {"type": "SmallBlock", "pieceType": kind}] + looks(material, mesh)}


def fragment(name, ident, material):
    return {"name": name, "id": ident, "layer": PIECES_LAYER, "scale": [0.8, 0.8, 0.8], "components": [
        {"type": "BoxCollider", "size": [0.12, 0.04, 0.12]}, {"type": "RigidBody"},
        {"type": "ShrinkAndVanish", "shrinkDuration": 0.6, "lifeTime": 0.6}] + looks(material, "chip")}


def token(name, ident, mesh, material, scale=0.5):
    return {"name": name, "id": ident, "scale": [scale] * 3,
            "components": [{"type": "LeafVisualEffect"}] + looks(material, mesh)}


def burst(rgba, count=24, looping=False):
    return {"type": "ParticleEffect", "looping": looping, "duration": 0.6, "burstCount": count,
            "emissionRate": 30 if looping else 0, "maxParticles": 200, "startLifetime": 0.6, "startSpeed": 3,
            "startSize": 0.15, "startColor": list(rgba), "gravity": -2, "shapeRadius": 0.4}


def tint_effect(rgb, size, speed=1.5):
    """A particle effect of the engine's timing (so what it plays and when stay as they were), in a colour."""
    return {"type": "ParticleEffect", "startColor": list(rgb) + [1], "startSize": size, "startSpeed": speed}


TEMPLATES = [
    piece("Leaf Piece", "leafPiece", "Block", "piece", "painted"),
    piece("Wood Piece", "woodPiece", "Wood", "log", "painted"),
    piece("Ore Piece", "orePiece", "Ore", "nugget", "painted"),
    fragment("Fragment", "fragment", "leaf"),
    fragment("Block Fragment", "blockFragment", "hedge"),
    token("Leaf Token", "leafToken", "piece", "painted"),
    token("Wood Token", "woodToken", "log", "painted"),
    token("Ore Token", "oreToken", "nugget", "painted"),
    token("Gem", "gem", "gem", "gem", 0.6),
    {"name": "Pop", "id": "pop", "components": [burst((1, 0.95, 0.7, 1), 30)]},
]

# ---- the interface -------------------------------------------------------------------------------


def ui(name, components, **more):
    """An interface element: an `ElementRect` (from `rect`) before the components; `id=None` gives none."""
    if "id" in more and more["id"] is None:
        del more["id"]
    return {"name": name, "components": [{"type": "ElementRect", **more.pop("rect", {})}] + components, **more}


def rect(anchor, at, size):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(at),
            "sizeDelta": list(size)}


def text(value, size=36, align="MiddleCenter", rgba=(1, 1, 1, 1)):
    return {"type": "TextLabel", "text": value, "fontSize": size, "alignment": align, "color": list(rgba)}


def label(name, ident, value, x, y, size=(220, 50), font=36, anchor=(0, 1), align="MiddleCenter"):
    """A text label at (x, y) from `anchor` (the top left by default)."""
    return ui(name, [text(value, font, align)], id=ident, rect=rect(anchor, (x, y), size))


def image(name, at, size, pic):
    return ui(name, [{"type": "Image", "picture": pic}], rect=rect((0.5, 0.5), at, size))


def button(name, at, size, calls, caption, rgba=(0.2, 0.6, 0.2, 1), font=40, **more):
    """A button with a caption child "Label" (id: the name in lower case + "Label")."""
    return ui(name, [{"type": "Image", "color": list(rgba)}, {"type": "Button", "onClick": calls}],
              rect=rect((0.5, 0.5), at, size),
              children=[ui("Label", [text(caption, font)], id=name.lower().replace(" ", "") + "Label",
                           rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})], **more)


def gauge(name, ident, fill_ident, at, size, rgba, children=(), anchor=(0.5, 1), **more):
    """A read-only slider with a full-width fill."""
    return ui(name, [{"type": "Image", "color": [0, 0, 0, 0.5]},
                     {"type": "Slider", "fillRect": f"#{fill_ident}", "interactable": False}],
              id=ident, rect=rect(anchor, at, size), **more,
              children=[ui("Fill", [{"type": "Image", "color": list(rgba)}], id=fill_ident,
                           rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})] + list(children))


def counter(name, ident, text_ident, icon, y):
    """An icon and a count in the top left column; `ident` is what hides at 0."""
    return ui(name, [], id=ident, rect=rect((0, 1), (170, y), (260, 80)), children=[
        image("Icon", (-90, 0), (64, 64), icon),
        label("Count", text_ident, "0", 40, 0, (170, 64), 44, (0.5, 0.5), "MiddleLeft")])


JOYSTICK = ui("Joystick", [{"type": "Image", "color": [1, 1, 1, 0.25], "picture": "ring"},
                           {"type": "VirtualJoystick", "handleRange": 130, "deadZone": 0.1,
                            "knob": "Canvas/Joystick/Knob"}],
              rect=rect((0.5, 0), (0, 380), (400, 400)),
              children=[ui("Knob", [{"type": "Image", "picture": "knob"}], rect={"sizeDelta": [160, 160]})])


def bag_gauge():
    return gauge("Bag Gauge", "bagSlider", "bagFill", (0, -90), (420, 56), (0, 1, 0, 1), children=[
        label("Count", "bagCount", "0/40", 0, 0, (300, 50), 34, (0.5, 0.5)),
        ui("Full", [text("FULL", 34, rgba=(1, 0.25, 0.2, 1))], id="bagFullMark", active=False,
           rect=rect((0.5, 0.5), (270, 0), (110, 56)))])


def weapon_panel():
    return ui("Weapon Panel", [{"type": "Image", "color": [1, 1, 1, 1], "picture": "panel"}],
              rect=rect((1, 1), (-150, -330), (240, 240)), children=[
        ui("Weapon", [{"type": "Image", "picture": "weapon0"}], id="weaponImage",
           rect=rect((0.5, 0.5), (0, 20), (160, 160))),
        label("Level", "weaponLevel", "LV.1", 0, -95, (200, 44), 34, (0.5, 0.5))])


def weapon_slot(index):
    # Slot i shows weapon i + 1; its lock covers it until the weapon is had.
    return ui(f"Weapon Slot {index}", [{"type": "Image", "color": [1, 1, 1, 0.6], "picture": f"weapon{index + 1}"}],
              rect=rect((1, 1), (-230 + 80 * index, -500), (70, 70)),
              children=[ui("Lock", [{"type": "Image", "picture": "lockIcon"}], id=f"weaponLock{index}",
                           rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})])


def cooldown(ident, index):
    # Small round timers in rows under the counters; the rock shows its own.
    row, column = divmod(index, 6)
    return ui(f"Ore Cooldown {index}", [{"type": "Image", "color": [0.45, 0.55, 0.95, 1], "picture": "ring",
                                         "fillMethod": "Radial"}],
              id=ident, active=False, rect=rect((0, 1), (70 + 80 * column, -440 - 80 * row), (64, 64)))


def popup_text(name, x, y):
    return ui(name, [text("", 38)], id=name, rect={"anchoredPosition": [x, y], "sizeDelta": [300, 56]})


def upgrade_popup():
    return ui("Upgrade Popup", [{"type": "Image", "color": [0, 0, 0, 0.75]}], id="upgradePopup", active=False,
              popup=True, rect={"sizeDelta": [840, 620]}, children=[
        label("Title", None, "Upgrade", 0, 240, (600, 70), 52, (0.5, 0.5)),
        label("Speed Heading", None, "Speed", -200, 160, (300, 56), 40, (0.5, 0.5)),
        label("Bag Heading", None, "Bag", 200, 160, (300, 56), 40, (0.5, 0.5)),
        popup_text("speedLevelText", -200, 90), popup_text("speedValueText", -200, 20),
        popup_text("speedCostText", -200, -50),
        popup_text("bagLevelText", 200, 90), popup_text("bagValueText", 200, 20), popup_text("bagCostText", 200, -50),
        button("SpeedButton", (-200, -180), (300, 110), [{"target": "#upgrades", "operation": "UpgradeSpeed"}],
               "Speed"),
        button("BagButton", (200, -180), (300, 110), [{"target": "#upgrades", "operation": "UpgradeBag"}], "Bag"),
        button("CloseButton", (370, 260), (80, 80), [{"target": "#upgradeZone", "operation": "ClosePoup"}], "X",
               (0.7, 0.2, 0.2, 1)),
    ])


def volume_slider(name, ident, y):
    return ui(name, [{"type": "Image", "color": [0, 0, 0, 0.5]},
                     {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1, "fillRect": f"#{ident}Fill",
                      "handleRect": f"#{ident}Handle"}],
              id=f"{ident}Slider", rect=rect((0.5, 0.5), (120, y), (440, 50)), children=[
        ui("Fill", [{"type": "Image", "color": [0.3, 0.8, 1, 1]}], id=f"{ident}Fill",
           rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}),
        ui("Handle", [{"type": "Image", "picture": "knob"}], id=f"{ident}Handle", rect={"sizeDelta": [70, 70]})])


def settings_popup():
    own = "#settingPopup"
    return ui("Settings Popup", [{"type": "Image", "color": [0, 0, 0, 0.8]},
                                 {"type": "SettingsManager", "bgmSlider": "#musicSlider", "sfxSlider": "#effectsSlider",
                                  "vibOnButton": "#vibOnButton", "vibOffButton": "#vibOffButton"}],
              id="settingPopup", active=False, popup=True, rect={"sizeDelta": [840, 760]}, children=[
        label("Title", None, "Settings", 0, 300, (600, 70), 52, (0.5, 0.5)),
        label("Music Label", None, "Music", -260, 150, (200, 56), 40, (0.5, 0.5)),
        volume_slider("Music", "music", 150),
        label("Effects Label", None, "Effects", -260, 30, (200, 56), 40, (0.5, 0.5)),
        volume_slider("Effects", "effects", 30),
        label("Vibration Label", None, "Vibration", -260, -90, (200, 56), 40, (0.5, 0.5)),
        # One of the two shows: the one for vibration on turns it off, and back.
        button("Vibration On", (120, -90), (260, 90), [{"target": own, "operation": "SetVibration", "argument": False}],
               "ON", id="vibOnButton"),
        button("Vibration Off", (120, -90), (260, 90), [{"target": own, "operation": "SetVibration", "argument": True}],
               "OFF", (0.45, 0.45, 0.45, 1), id="vibOffButton"),
        button("Close", (0, -270), (300, 100), [{"target": own, "operation": "ClosePopup"}], "Close",
               (0.7, 0.2, 0.2, 1), id="settingsClose"),
    ])


def star(index):
    # Hidden from the start as the popup hides them at its set-up, so none
    # shows for the frame between the popup's activation and its set-up.
    return ui(f"Star {index}", [{"type": "Image", "color": [1, 0.85, 0.2, 1], "picture": "starIcon"}], active=False,
              rect={"anchoredPosition": [-180 + 180 * index, 80], "sizeDelta": [140, 140]})


def result_popup():
    return ui("Result Popup", [{"type": "Image", "color": [0, 0, 0, 0.75]},
                               {"type": "ResultPopup", "nextStageButton": "Canvas/Result Popup/Next",
                                "loadingUI": "#loading", "loadingBar": "#loadingBar",
                                "stars": [f"Canvas/Result Popup/Star {i}" for i in range(3)]}],
              id="resultPopup", active=False, popup=True, rect={"sizeDelta": [840, 760]}, children=[
        label("Title", None, "Stage Clear!", 0, 270, (700, 80), 60, (0.5, 0.5)),
        star(0), star(1), star(2),
        ui("Next", [{"type": "Image", "color": [0.2, 0.6, 0.2, 1]}, {"type": "Button"}, {"type": "ButtonClickEffect"}],
           active=False, rect={"anchoredPosition": [0, -170], "sizeDelta": [340, 110]},
           children=[ui("Label", [text("Next", 44)], rect={"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                           "sizeDelta": [0, 0]})]),
        ui("Loading", [], id="loading", active=False, rect={"anchoredPosition": [0, -170], "sizeDelta": [560, 60]},
           children=[
            label("Caption", None, "Loading...", 0, 50, (400, 50), 34, (0.5, 0.5)),
            gauge("Bar", "loadingBar", "loadingFill", (0, 0), (560, 40), (0.3, 0.8, 1, 1), anchor=(0.5, 0.5))]),
    ])


def gold_effects():
    """The reward effect (pays through the game, then hides) and the selling effect (shrinks away)."""
    reward = ui("Gold Reward", [{"type": "Image", "picture": "goldIcon"},
                                {"type": "Animator", "controller": "goldReward"},
                                {"type": "CallRelay", "calls": [{"target": "#game", "operation": "GetGold"},
                                                                {"target": "#game", "operation": "OffGoldEffect"}]}],
                id="goldEffect", active=False, rect=rect((0.5, 0.5), (0, 560), (160, 160)))
    sale = ui("Gold Sale", [{"type": "Image", "picture": "goldIcon"},
                            {"type": "ShrinkAndVanish", "shrinkDuration": 0.5, "lifeTime": 0.6}],
              id="sellGoldEffect", active=False, rect=rect((0.5, 0.5), (0, 200), (120, 120)))
    return [reward, sale]


def canvas(ore_cooldowns=()):
    """The screen interface under "Canvas"; one hidden cooldown image per id in `ore_cooldowns`."""
    # Laid out for the portrait phone; other screens scale it between their width and height.
    return {"name": "Canvas", "components": [{"type": "ElementRect"}, {"type": "Canvas", "space": "Screen",
                                                                      "referenceResolution": list(SCREEN),
                                                                      "matchWidthOrHeight": 0.5}],
            "children": [
        JOYSTICK,
        counter("Gold", "goldCounter", "goldText", "goldIcon", -80),
        counter("Leaves", "leafCounter", "leafText", "leafIcon", -170),
        counter("Wood", "woodCounter", "woodText", "woodIcon", -260),
        counter("Ore", "oreCounter", "oreText", "oreIcon", -350),
        *[cooldown(ident, i) for i, ident in enumerate(ore_cooldowns)],
        bag_gauge(),
        gauge("Buff Gauge", "buffSlider", "buffFill", (0, -170), (360, 30), (1, 0.4, 0.8, 1), active=False),
        ui("Play Time", [text("Time: 0:00", 32), {"type": "PlayTimeDisplay"}], id="playTime",
           rect=rect((0.5, 1), (0, -230), (300, 50))),
        weapon_panel(),
        *[weapon_slot(i) for i in range(3)],
        ui("Settings Button", [{"type": "Image", "picture": "settingsIcon"},
                               {"type": "Button", "onClick": [{"target": "#game", "operation": "OpenSettingPopup"}]},
                               {"type": "ButtonClickEffect"}],
           id="settingsButton", rect=rect((1, 1), (-90, -90), (110, 110))),
        ui("Gain", [text("", 56, rgba=(1, 0.85, 0.2, 1)), {"type": "GoldTextEffect", "gainText": "#gainText"}],
           id="gainText", active=False, rect=rect((0.5, 0.5), (0, 360), (600, 90))),
        *gold_effects(),
        ui("Arrow", [{"type": "Image", "picture": "arrowIcon"}, {"type": "CanvasGroup"}], id="arrow",
           rect=rect((0, 0), (0, 0), (110, 110))),
        upgrade_popup(),
        settings_popup(),
        result_popup(),
    ]}


# ---- the player, the camera, sound ---------------------------------------------------------------


def part(name, mesh, at=(0, 0, 0), active=True, material="painted", **more):
    """An object that only shows a mesh (painted in its vertex colours unless a material is given)."""
    return {"name": name, **more, "position": list(at), "active": active, "components": looks(material, mesh)}


def axe(level):
    return {"name": f"Axe {level}", "id": f"axe{level}", "active": level == 0,
            "components": looks("painted", f"weaponHandle{level}"),
            "children": [part("Head", f"weaponHead{level}", (0.15, 0.35, 0)),
                         {"name": "Effect", "id": f"axeEffect{level}", "position": [0, 0.35, 0],
                          "components": [burst(WEAPON_COLORS[level], 0, looping=True)]}]}


def held(number):
    # Held up by number: 0 to 3 the weapons by level, 4 the key.
    if number == 4:
        return part("Key", "key", active=False, id="held4")
    return part(f"Weapon {number}", f"weapon{number}", active=False, id=f"held{number}")


def player(start):
    """The player at `start`: only the mover's collider on the object tagged "Player"."""
    return {"name": "Player", "id": "player", "tag": "Player", "position": list(start), "components": [
        # Walks through the pieces and fragments lying about.
        {"type": "CharacterMover", "radius": 0.5, "height": 2,
         "collisionMask": [layer for layer in range(32) if layer != PIECES_LAYER]},
        {"type": "Animator", "controller": "farmer"},
        {"type": "PlayerMovement", "joystick": "Canvas/Joystick", "FullBag": "#bagFull",
         "WeaponGets": [f"#held{number}" for number in range(5)]},
        {"type": "PlayerAttack", "axes": [f"#axe{level}" for level in WEAPON_LEVELS],
         "axeEffects": [f"#axeEffect{level}" for level in WEAPON_LEVELS]}],
        "children": [
            {"name": "Model", "position": [0, 0.9, 0], "components": looks("painted", "farmer"),
             "children": [part("Hat", "hat", (0, 1.0, 0))]},
            # Zones count each collider of the object tagged "Player", so these sit on children.
            {"name": "Body", "components": [
                {"type": "BoxCollider", "isTrigger": True, "size": [1, 2, 1.2], "center": [0, 1, 0]}]},
            {"name": "Range", "components": [
                {"type": "CapsuleCollider", "isTrigger": True, "radius": 1.5, "height": 2, "center": [0, 1, 0]},
                {"type": "AttackRangeTrigger"}]},
            {"name": "Bag", "position": [0, 1.1, -0.45], "components": [{"type": "Bag"}] + looks("painted", "backpack")},
            {"name": "Hand", "position": [0.5, 1.0, 0.25],
             "children": [axe(level) for level in WEAPON_LEVELS] + [part("Fist", "fist")]},
            {"name": "Held", "position": [0, 2.6, 0.3], "scale": [0, 0, 0],
             "children": [held(number) for number in range(5)]},
            # The billboard keeps running while the bubble under it hides.
            {"name": "Bag Full Bubble", "position": [0, 3.4, 0], "scale": [0.01, 0.01, 0.01], "components": [
                {"type": "ElementRect", "sizeDelta": [200, 100]},
                {"type": "Canvas", "space": "World", "worldSize": [200, 100]},
                {"type": "BillboardUI", "BubbleFullBag": "#bagFull"}],
             "children": [ui("Bag Full", [{"type": "Image", "picture": "bubble"}], id="bagFull", active=False,
                             rect={"sizeDelta": [200, 100]},
                             children=[ui("Label", [text("FULL!", 48, rgba=(0.9, 0.15, 0.1, 1))],
                                          rect={"sizeDelta": [200, 100]})])]},
            {"name": "Level Up", "id": "levelUpEffect", "active": False,
             "components": [burst((0.4, 0.7, 1, 1), 40)]},
        ]}


AUDIO = {"name": "Audio", "components": [
    {"type": "AudioManager", "bgmSource": "#musicSource", "sfxSource": "#effectsSource",
     "manualSfxSource": "#loopSource", "bgmClips": ["meadowTheme"], "sfxClips": list(SOUND_TABLE)}],
    "children": [{"name": name, "id": ident, "components": [{"type": "SoundSource"}]}
                 for name, ident in (("Music", "musicSource"), ("Effects", "effectsSource"), ("Loop", "loopSource"))]}

CAMERA_OFFSET = (0, 10, -5)  # the follow's base offset
CAMERA_PITCH = 60            # the follow's fixed pitch


def camera_rig(start):
    """The follow camera's rig, placed where the follow would put it for a player at `start`."""
    at = [start[i] + CAMERA_OFFSET[i] for i in range(3)]
    return {"name": "Camera Rig", "position": at, "rotation": [CAMERA_PITCH, 0, 0], "components": [
        {"type": "CameraFollow", "target": "#player", "joystick": "Canvas/Joystick",
         "baseOffset": list(CAMERA_OFFSET)}],
        "children": [{"name": "Main Camera", "tag": "MainCamera", "components": [
            {"type": "Camera", "fieldOfView": 65, "farClipPlane": 300,
             "backgroundColor": list(palette.SKY_HORIZON) + [1]}]}]}


# ---- the game state ------------------------------------------------------------------------------

POOLS = (("SmallLeaf", "leafPiece", 80), ("SmallWood", "woodPiece", 40), ("SmallOre", "orePiece", 20),
         ("Fragment", "fragment", 120), ("LeafVisual", "leafToken", 20), ("WoodVisual", "woodToken", 20),
         ("OreVisual", "oreToken", 10))


def game_object(checkpoint_ids, selling_id, upgrade_id):
    """The "Game" object (id `game`); the arguments are ids without '#'."""
    return {"name": "Game", "id": "game", "components": [
        {"type": "GameManager",
         "GoldText": "#goldText", "LeafText": "#leafText", "WoodText": "#woodText", "OreText": "#oreText",
         "LeafTextObj": "#leafCounter", "WoodTextObj": "#woodCounter", "OreTextObj": "#oreCounter",
         "BagSlider": "#bagSlider", "BagGage": "#bagFill", "BagCntText": "#bagCount", "BagFull": "#bagFullMark",
         "leafEffectPrefab": "#leafToken", "playerTransform": "#player",
         "CanvasLocks": [f"#weaponLock{i}" for i in range(3)],
         "goldUIEffectPrefab": "#goldEffect", "goldUIEffectPrefab2": "#sellGoldEffect",
         "WeaponImage": "#weaponImage", "WeaponSprites": [f"weapon{level}" for level in WEAPON_LEVELS],
         "WeaponLevel": "#weaponLevel", "buffSlider": "#buffSlider", "resultPopup": "#resultPopup",
         "SettingPopup": "#settingPopup"},
        {"type": "VibrationManager"},
        {"type": "ObjectPoolManager", "pools": [{"tag": tag, "prefab": f"#{ident}", "size": size}
                                                for tag, ident, size in POOLS]},
        {"type": "NavigationArrow", "ArrowImage": "#arrow", "arrowUI": "#arrow", "player": "#player",
         "sellingZone": f"#{selling_id}", "upgradeZone": f"#{upgrade_id}",
         "checkpoints": [f"#{ident}" for ident in checkpoint_ids]},
        {"type": "SkyBox", "Skybox": "Sky"}]}


def upgrades():
    """The "Upgrades" object (id `upgrades`); its level-up effect is the player's."""
    return {"name": "Upgrades", "id": "upgrades", "components": [
        {"type": "PlayerUpgradeManager", "cameraFollow": "Camera Rig", "popup": "#upgradePopup",
         "speedLevelText": "#speedLevelText", "speedCostText": "#speedCostText", "speedValueText": "#speedValueText",
         "bagLevelText": "#bagLevelText", "bagCostText": "#bagCostText", "bagValueText": "#bagValueText",
         "speedUpgradeButton": "Canvas/Upgrade Popup/SpeedButton",
         "bagUpgradeButton": "Canvas/Upgrade Popup/BagButton", "LevelUpEffect": "#levelUpEffect"}]}


# ---- helpers for the world -----------------------------------------------------------------------


def sign(ident, count_ident, kind, at=(0, 3, 0)):
    """A world-space sign over a zone: the icon of `kind` (Block, Wood, Ore or Gold) and a count."""
    return {"name": "Sign", "id": ident, "position": list(at), "scale": [0.01, 0.01, 0.01], "components": [
        {"type": "ElementRect", "sizeDelta": [240, 120]},
        {"type": "Canvas", "space": "World", "worldSize": [240, 120]},
        {"type": "Image", "picture": "panel"},
        {"type": "BillboardUI"}],
        "children": [image("Icon", (-60, 0), (90, 90), KIND_ICONS[kind]),
                     ui("Count", [text("", 56)], id=count_ident, rect=rect((0.5, 0.5), (45, 0), (130, 100)))]}
