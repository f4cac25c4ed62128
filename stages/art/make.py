#!/usr/bin/env python3
"""Writes the meadow's models (stages/models/*.glb) and interface pictures
(stages/ui/*.png) from models.py and pictures.py, then reads every model back
to check it. Standard library only; the same files every run.

python3 stages/art/make.py   (then python3 stages/meadow.py)
"""
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent))
import glb  # noqa: E402
import models  # noqa: E402
import pictures  # noqa: E402
import meadow as layout  # noqa: E402

MODELS = HERE.parent / "models"
PICTURES = HERE.parent / "ui"


def model_files():
    rivers = layout.rivers()
    return {
        "farmer": models.farmer(),
        **{f"weapon{level}": models.weapon(level) for level in range(4)},
        "grass": models.tufts(),
        "tree": models.trees(),
        "rock": models.rocks(),
        "block": models.block(),
        "pieces": models.pieces(),
        "zones": {"Pad": models.pad(), "Stall": models.stall(), "Workbench": models.workbench(),
                  "Altar": models.altar(), **models.buff()},
        "treasure": {"Moneybag": models.moneybag(), **models.chest(), "Key": models.key(), **models.gate()},
        "bridge": {**models.bridge(), "Bank": models.bank(layout.HALF_WIDTH - layout.LANE, 7)},
        "ground": {"Ground": models.ground(2 * layout.HALF_WIDTH, layout.FIELDS[0][0], layout.FIELDS[-1][1],
                                           rivers, [(0.0, layout.LANE)])},
        "scenery": {**models.scenery(), "Tree": models.tree_whole(),
                    "Outskirts": models.outskirts(*layout.OUTSKIRTS),
                    **{name: models.hedge_wall(size, size, seed)
                       for seed, (name, size) in enumerate(layout.wall_sizes().items())}},
    }


def main():
    MODELS.mkdir(exist_ok=True)
    PICTURES.mkdir(exist_ok=True)
    total = 0
    for name, meshes in model_files().items():
        path = MODELS / f"{name}.glb"
        vertices = glb.write(path, meshes)
        back = glb.read(path)
        assert sorted(back) == sorted(meshes), path
        total += path.stat().st_size
        print(f"{path.relative_to(HERE.parent.parent)}: {len(meshes)} meshes, {vertices} vertices")
    for name, size in pictures.write_all(PICTURES).items():
        total += size
    print(f"{len(list(PICTURES.glob('*.png')))} pictures; {total} bytes in all")


if __name__ == "__main__":
    main()
