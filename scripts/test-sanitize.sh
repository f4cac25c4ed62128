#!/usr/bin/env bash
# Builds the unit tests with AddressSanitizer (leak checks included) and
# UndefinedBehaviorSanitizer in Debug, so asserts stay on too, and runs them.
# The build is clang's, with the fuzzer's coverage hooks in every library,
# so the fuzz targets (run by scripts/fuzz.sh) link into it and nothing is
# compiled twice. BUILD_DIR moves the build (default build-asan).
set -euo pipefail
# shellcheck source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

# The build already runs the test program once, to list its tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

build_dir="${BUILD_DIR:-build-asan}"
install_deps
configure "$build_dir" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug -DGLEANER_SANITIZE=ON \
  -DGLEANER_FUZZ=ON -DGLEANER_BENCH=OFF
cmake --build "$build_dir"
run_tests "$build_dir"
