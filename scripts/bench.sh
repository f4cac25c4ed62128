#!/usr/bin/env bash
# Builds at -O2 and runs every benchmark program; arguments go to each
# (e.g. --benchmark_filter=Vector). BUILD_DIR moves the build (default build).
set -euo pipefail
# shellcheck source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

build_dir="${BUILD_DIR:-build}"
install_deps
build_optimised "$build_dir"
shopt -s nullglob
benchmarks=("$build_dir"/bench/bench_*)
((${#benchmarks[@]} > 0)) || { echo "bench: no benchmark programs yet"; exit 0; }
for benchmark in "${benchmarks[@]}"; do
  echo "== ${benchmark##*/}"
  "$benchmark" "$@"
done
