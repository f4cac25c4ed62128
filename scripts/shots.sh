#!/usr/bin/env bash
# Remakes the screenshots in docs/shots/ (and so the README's) with
# `gleaner shot`: the bot's run of the meadow for seed 1 at its milestones,
# and a short walk to the buff. Then recompresses each PNG losslessly.
# BUILD_DIR moves the build (default build); SIZE (default 540x960);
# GLEANER=path/to/gleaner uses that program as it is, with no install or build.
set -euo pipefail
# shellcheck source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

build_dir="${BUILD_DIR:-build}"
size="${SIZE:-540x960}"
out=docs/shots
gleaner="${GLEANER:-}"
if [[ -z "$gleaner" ]]; then
  install_deps
  build_optimised "$build_dir" --target gleaner
  gleaner="$build_dir/src/gleaner"
fi

# NAME SECONDS [how the run is played...]
shot() {
  local name="$1" at="$2"
  shift 2
  "$gleaner" shot stages/meadow.json --at "$at" --size "$size" "$@" --out "$out/$name.png"
  python3 scripts/png-optimise.py "$out/$name.png"
}

# Times from `gleaner sim --autoplay --seed 1 --trace -`: the altar's
# cut-scene holds the camera from 28.4 s, the first sale pays at 94.7 s,
# the upgrade popup is up from 102.1 s, the result popup from 296.1 s.
shot start 2 --autoplay --seed 1
shot harvest 4 --autoplay --seed 1
shot altar 29 --autoplay --seed 1
shot selling 95.5 --autoplay --seed 1
shot upgrade 102.6 --autoplay --seed 1
shot result 298.5 --autoplay --seed 1
# The bot leaves the buff alone; this walk takes it at 7.8 s and runs on.
shot buff 9.5 --input "$out/buff-walk.json"
