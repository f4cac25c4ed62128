#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it; arguments go to
# gleaner. BUILD_DIR moves the build (default build).
set -euo pipefail
# shellcheck source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

build_dir="${BUILD_DIR:-build}"
install_deps
build_optimised "$build_dir" --target gleaner
exec "$build_dir/src/gleaner" "$@"
