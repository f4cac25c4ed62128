#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it; arguments go to
# gleaner. Without arguments and without a display it runs the test stage
# headless for ten seconds and prints the summary. BUILD_DIR moves the build
# (default build).
set -euo pipefail
# shellcheck source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

build_dir="${BUILD_DIR:-build}"
install_deps
build_optimised "$build_dir" --target gleaner
if [[ $# -eq 0 && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  set -- sim stages/test.json --seconds 10 --summary
fi
exec "$build_dir/src/gleaner" "$@"
