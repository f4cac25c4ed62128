#!/usr/bin/env bash
# Rewrites the pinned hashes of the bot's meadow runs
# (tests/game/fixtures/meadow-pins.txt) from the optimised build, for when
# a change of behaviour is meant. BUILD_DIR moves the build (default build).
set -euo pipefail
# shellcheck source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

build_dir="${BUILD_DIR:-build}"
build_optimised "$build_dir" --target gleaner_tests
GLEANER_REPIN_MEADOW=1 "$build_dir/tests/gleaner_tests" --gtest_filter='Seeds/MeadowPinnedTest.*'
git --no-pager diff --stat -- tests/game/fixtures/meadow-pins.txt
