#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it; arguments go to
# gleaner. BUILD_DIR moves the build (default build).
set -euo pipefail
# shellcheck source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

# What a bare run does; becomes playing the shipped stage once the runner can.
default_args=(--version)

build_dir="${BUILD_DIR:-build}"
install_deps
build_optimised "$build_dir" --target gleaner
(($# > 0)) || set -- "${default_args[@]}"
exec "$build_dir/src/gleaner" "$@"
