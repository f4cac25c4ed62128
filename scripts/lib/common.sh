# shellcheck shell=bash
# Sourced by the scripts beside it: moves to the repository root (so build
# directories given relative, e.g. BUILD_DIR=build-mine, sit there) and
# holds the steps they share.

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$repo_root" || exit 1

install_deps() {
  bash scripts/install-deps.sh
}

# configure DIR [cmake arguments...]
configure() {
  local dir="$1"
  shift
  cmake -S . -B "$dir" -G Ninja "$@"
}

# build_optimised DIR [cmake --build arguments...]
# Optimised as for players, with debug info so a failure's backtrace reads.
build_optimised() {
  local dir="$1"
  shift
  configure "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$dir" "$@"
}

run_tests() {
  local dir="$1"
  ctest --test-dir "$dir" --output-on-failure --no-tests=error \
    --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
}
