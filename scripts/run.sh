#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it; arguments go to
# gleaner. Without arguments the bot plays the meadow headless to its end,
# with a progress line each game minute and the summary with its milestones.
# BUILD_DIR moves the build (default build).
set -euo pipefail
# shellcheck source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

build_dir="${BUILD_DIR:-build}"
install_deps
build_optimised "$build_dir" --target gleaner
# There is no window yet, so on every machine the game is watched this way.
if [[ $# -eq 0 ]]; then
  set -- sim stages/meadow.json --autoplay --summary
fi
exec "$build_dir/src/gleaner" "$@"
