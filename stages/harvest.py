#!/usr/bin/env python3
"""Writes stages/harvest.json: a small field for the road of one piece.

The player gets up and sweeps a patch of one-hit tufts row by row
(stages/scripts/harvest-walk.json), cutting them; the bag takes the pieces they
throw until it is full and then refuses the rest. Run from the
repository's root: python3 stages/harvest.py
"""
import json
from pathlib import Path

GRID = 14        # tufts per side: 196 tufts give 98 pieces, far more than a bag of 40 holds
SPACING = 0.6
PATCH_AT = (3.5, 0.0, 0.0)
PIECES_LAYER = 8  # what the character walks through


def sound(frequency, duration, waveform="Sine", end=0):
    return {"synth": {"waveform": waveform, "frequency": frequency, "endFrequency": end, "duration": duration}}


def ui(name, components, **more):
    return {"name": name, "components": [{"type": "ElementRect", **more.pop("rect", {})}] + components, **more}


def label(name, ident, text, x, y):
    return ui(name, [{"type": "TextLabel", "text": text, "fontSize": 36}], id=ident,
              rect={"anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [x, y], "sizeDelta": [220, 50]})


ASSETS = {
    "meshes": {
        "ground": {"primitive": "box", "size": [40, 1, 40]},
        "player": {"primitive": "capsule", "radius": 0.5, "height": 2},
        "tuft": {"primitive": "box", "size": [0.3, 1, 0.3]},
        "piece": {"primitive": "box", "size": [0.25, 0.25, 0.25]},
    },
    "materials": {
        "ground": {"shader": "Standard", "colors": {"_BaseColor": [0.45, 0.35, 0.2, 1]}},
        "player": {"shader": "Standard", "colors": {"_BaseColor": [0.9, 0.7, 0.3, 1]}},
        "grass": {"shader": "Standard", "colors": {"_BaseColor": [0.35, 0.7, 0.25, 1]},
                  "floats": {"_CutHeight": 1, "_Highlight": 0}},
        "leaf": {"shader": "Standard", "colors": {"_BaseColor": [0.3, 0.8, 0.2, 1]}},
    },
    "sounds": {
        "music": sound(220, 8, "Triangle"),
        "swing": sound(300, 0.15, "Noise"),
        "cut": sound(900, 0.1, "Square", 600),
        "ore": sound(1400, 0.12, "Triangle", 900),
        "sale": sound(880, 0.3, "Square", 1320),
        "upgrade": sound(523, 0.4, "Sine", 1046),
        "chest": sound(392, 0.5, "Saw", 784),
        "bridge": sound(160, 0.3, "Saw", 120),
        "buff": sound(660, 0.5, "Square", 990),
        "weapon": sound(740, 0.8, "Triangle", 370),
        "buffLoop": sound(440, 10, "Saw"),
    },
    "controllers": {
        "farmer": {
            "parameters": [{"name": "Move", "type": "bool"}, {"name": "Attack", "type": "trigger"},
                           {"name": "AttackOre", "type": "trigger"}],
            "states": [
                {"name": "GettingUp", "length": 1.0, "events": [{"time": 1.0, "operation": "OnIdle"}]},
                {"name": "BreathingIdle", "looping": True},
                {"name": "Run", "length": 0.6, "looping": True},
                {"name": "Attack", "length": 0.5, "events": [{"time": 0.4, "operation": "Hit"},
                                                             {"time": 1.0, "operation": "OnAttackEnd"}]},
                {"name": "AttackOre", "length": 0.6, "events": [{"time": 0.4, "operation": "HitOre"},
                                                                {"time": 1.0, "operation": "OnAttackEnd"}]},
                {"name": "GetBox", "length": 1.5},
                {"name": "BuffRun", "length": 0.6, "looping": True},
            ],
            "transitions": [
                {"from": "GettingUp", "to": "BreathingIdle", "hasExitTime": True, "exitTime": 1},
                {"from": "BreathingIdle", "to": "Run", "conditions": [{"parameter": "Move", "mode": "IsTrue"}]},
                {"from": "Run", "to": "BreathingIdle", "conditions": [{"parameter": "Move", "mode": "IsFalse"}]},
                {"fromAnyState": True, "to": "Attack", "conditions": [{"parameter": "Attack"}]},
                {"fromAnyState": True, "to": "AttackOre", "conditions": [{"parameter": "AttackOre"}]},
                {"from": "Attack", "to": "BreathingIdle", "hasExitTime": True, "exitTime": 1},
                {"from": "AttackOre", "to": "BreathingIdle", "hasExitTime": True, "exitTime": 1},
            ],
            "defaultState": "GettingUp",
        }
    },
}

TEMPLATES = [
    {"name": "Leaf Piece", "id": "leafPiece", "scale": [1, 1, 1], "layer": PIECES_LAYER, "components": [
        {"type": "BoxCollider", "size": [0.25, 0.25, 0.25]},
        {"type": "RigidBody"},
        {"type": "SmallBlock", "pieceType": "Block"},
        {"type": "MeshFilter", "mesh": "piece"}, {"type": "MeshRenderer", "material": "leaf"}]},
    {"name": "Fragment", "id": "fragment", "scale": [0.4, 0.4, 0.4], "layer": PIECES_LAYER, "components": [
        {"type": "BoxCollider", "size": [0.25, 0.25, 0.25]},
        {"type": "RigidBody"},
        {"type": "ShrinkAndVanish", "shrinkDuration": 0.6, "lifeTime": 0.6},
        {"type": "MeshFilter", "mesh": "piece"}, {"type": "MeshRenderer", "material": "leaf"}]},
]


def tuft(row, column):
    name = f"Tuft {row}-{column}"
    x = (column - (GRID - 1) / 2) * SPACING
    z = (row - (GRID - 1) / 2) * SPACING
    return {"name": name, "id": f"tuft-{row}-{column}", "tag": "Grass", "position": [x, 0, z], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [0.3, 1, 0.3], "center": [0, 0.5, 0]},
        {"type": "MeshFilter", "mesh": "tuft"}, {"type": "MeshRenderer", "material": "grass"},
        {"type": "Grass", "Parent": f"#tuft-{row}-{column}", "limitLevel": 0, "maxHealth": 1,
         "smallBlockPrefab": "#leafPiece", "pieceType": "Block", "forceStrength": 1.5, "upwardStrength": 3}]}


PLAYER = {"name": "Player", "id": "player", "tag": "Player", "position": [-2.5, 1, -3.6], "components": [
    # Walks through the pieces and fragments lying about; stopped by the ground and walls.
    {"type": "CharacterMover", "radius": 0.5, "height": 2, "collisionMask": [0]},
    {"type": "Animator", "controller": "farmer"},
    {"type": "PlayerMovement", "joystick": "Canvas/Joystick", "FullBag": "#bagFull"},
    {"type": "PlayerAttack"},
    {"type": "MeshFilter", "mesh": "player"}, {"type": "MeshRenderer", "material": "player"}],
    "children": [
        # Only the mover is on the object tagged "Player": zones count each of its colliders.
        {"name": "Body", "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [1, 2, 1.2], "center": [0, 1, 0]}]},
        {"name": "Range", "components": [{"type": "CapsuleCollider", "isTrigger": True, "radius": 1.5, "height": 2},
                                         {"type": "AttackRangeTrigger"}]},
        {"name": "Bag", "position": [0, 0.5, -0.4], "components": [{"type": "Bag"}]},
        {"name": "Bag Full", "id": "bagFull", "position": [0, 2.6, 0], "active": False},
    ]}

AUDIO = {"name": "Audio", "components": [
    {"type": "AudioManager", "bgmSource": "#bgm", "sfxSource": "#sfx", "manualSfxSource": "#manualSfx",
     "bgmClips": ["music"],
     "sfxClips": ["swing", "cut", "ore", "sale", "upgrade", "chest", "bridge", "buff", "weapon", "buffLoop"]}],
    "children": [{"name": name, "id": ident, "components": [{"type": "SoundSource"}]}
                 for name, ident in (("Music", "bgm"), ("Effects", "sfx"), ("Loop", "manualSfx"))]}

CANVAS = {"name": "Canvas", "components": [{"type": "ElementRect"}, {"type": "Canvas", "space": "Screen"}],
          "children": [
    ui("Joystick", [{"type": "Image", "color": [1, 1, 1, 0.3]},
                    {"type": "VirtualJoystick", "handleRange": 100, "deadZone": 0.1, "knob": "Canvas/Joystick/Knob"}],
       rect={"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [160, 160], "sizeDelta": [240, 240]},
       children=[ui("Knob", [{"type": "Image"}], rect={"sizeDelta": [100, 100]})]),
    label("Gold", "goldText", "0", 120, -60),
    label("Leaves", "leafText", "0", 120, -120),
    label("Wood", "woodText", "0", 120, -180),
    label("Ore", "oreText", "0", 120, -240),
]}

OBJECTS = [
    {"name": "Ground", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "size": [40, 1, 40]},
        {"type": "MeshFilter", "mesh": "ground"}, {"type": "MeshRenderer", "material": "ground"}]},
    {"name": "Game", "components": [
        {"type": "GameManager", "GoldText": "#goldText", "LeafText": "#leafText", "WoodText": "#woodText",
         "OreText": "#oreText", "playerTransform": "#player"},
        {"type": "VibrationManager"},
        {"type": "ObjectPoolManager", "pools": [
            {"tag": "SmallLeaf", "prefab": "#leafPiece", "size": 40},
            {"tag": "Fragment", "prefab": "#fragment", "size": 60}]}]},
    AUDIO,
    PLAYER,
    {"name": "Patch", "position": list(PATCH_AT), "components": [{"type": "Grasses"}],
     "children": [tuft(row, column) for row in range(GRID) for column in range(GRID)]},
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 12, -12], "rotation": [45, 0, 0],
     "components": [{"type": "Camera", "fieldOfView": 60}]},
    CANVAS,
]

STAGE = {"stage": 1, "settings": {"gravity": [0, -9.81, 0], "ground": 0}, "assets": ASSETS,
         "templates": TEMPLATES, "objects": OBJECTS}

if __name__ == "__main__":
    out = Path(__file__).with_name("harvest.json")
    out.write_text(json.dumps(STAGE, indent=1) + "\n", encoding="utf-8")
