#!/usr/bin/env bash
# Builds the engine and game libraries with the browser toolchain, then links
# the engine into a small program at -O2, runs it under node, and checks its
# output against the same program built natively.
# BUILD_DIR moves the build (default build-web).
set -euo pipefail
# shellcheck source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

build_dir="${BUILD_DIR:-build-web}"
install_deps
configure "$build_dir" -DCMAKE_BUILD_TYPE=Release -DGLEANER_LIBRARIES_ONLY=ON \
  -DCMAKE_TOOLCHAIN_FILE="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake"

# The browser build compiles against its own sysroot only; a host include
# folder here means some target leaks the desktop's headers into it.
if grep -Eq -- '(-I|-isystem ?)/usr/(local/)?include' "$build_dir/compile_commands.json"; then
  echo "check-web: a browser target includes the host's /usr/include:" >&2
  grep -Eo -- '(-I|-isystem ?)/usr/(local/)?include[^ "]*' "$build_dir/compile_commands.json" | sort -u >&2
  exit 1
fi

cmake --build "$build_dir"
web_line="$(node "$build_dir/web/smoke/gleaner_web_smoke.js")"
echo "browser build: $web_line"

# The same program built natively must print the same line: a seeded run is
# one run, whichever toolchain built it.
native_dir="$build_dir-native"
configure "$native_dir" -DCMAKE_BUILD_TYPE=Release -DGLEANER_LIBRARIES_ONLY=ON
cmake --build "$native_dir" --target gleaner_web_smoke
native_line="$("$native_dir/web/smoke/gleaner_web_smoke")"
echo "native build:  $native_line"
if [[ "$web_line" != "$native_line" ]]; then
  echo "check-web: the browser and native builds ran the same seeded world differently" >&2
  exit 1
fi
