#!/usr/bin/env bash
# Builds the libraries and the gleaner command with the browser toolchain,
# runs a busy engine world and seeded stretches of stages under node, and
# checks each against the same run of the native build, to the bit.
# BUILD_DIR moves the browser build (default build-web). NATIVE_BUILD_DIR
# names a native build to compare with (CI passes the one its tests ran);
# without it one is made in BUILD_DIR-native.
set -euo pipefail
# shellcheck source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

# The seeded stage runs both builds make, one a line: what follows
# "gleaner sim" (the script adds where the trace goes).
stage_runs=(
  "stages/meadow.json --autoplay --seed 7"
  # As tests/game/MeadowPinnedTest plays it, so the browser keeps to the pins.
  "stages/meadow.json --autoplay --seed 1 --pose-interval 0.02"
  "stages/flow.json --input stages/scripts/flow-walk.json --seconds 45 --seed 7"
  "stages/trade.json --input stages/scripts/trade-walk.json --seconds 60 --seed 7"
)

build_dir="${BUILD_DIR:-build-web}"
install_deps
configure "$build_dir" -DCMAKE_BUILD_TYPE=Release -DGLEANER_TESTS=OFF -DGLEANER_BENCH=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake"

# The browser build compiles against its own sysroot only; a host include
# folder here means some target leaks the desktop's headers into it.
if grep -Eq -- '(-I|-isystem ?)/usr/(local/)?include' "$build_dir/compile_commands.json"; then
  echo "check-web: a browser target includes the host's /usr/include:" >&2
  grep -Eo -- '(-I|-isystem ?)/usr/(local/)?include[^ "]*' "$build_dir/compile_commands.json" | sort -u >&2
  exit 1
fi
cmake --build "$build_dir"

if [[ -n "${NATIVE_BUILD_DIR:-}" ]]; then
  native_dir="$NATIVE_BUILD_DIR"
else
  native_dir="$build_dir-native"
  configure "$native_dir" -DCMAKE_BUILD_TYPE=Release -DGLEANER_TESTS=OFF -DGLEANER_BENCH=OFF
fi
cmake --build "$native_dir" --target gleaner gleaner_web_smoke

# A seeded run is one run, whichever toolchain built it.
mismatch=0

web_line="$(node "$build_dir/web/smoke/gleaner_web_smoke.js")"
native_line="$("$native_dir/web/smoke/gleaner_web_smoke")"
echo "busy world, browser: $web_line"
echo "busy world, native:  $native_line"
if [[ "$web_line" != "$native_line" ]]; then
  echo "check-web: the browser and native builds ran the same seeded world differently" >&2
  mismatch=1
fi

# digest TRACE: one line that tells two traces apart, with what a reader
# wants at a glance (the end line holds the frames).
digest() {
  local trace="$1"
  local hash lines end gold
  hash="$(sha256sum "$trace" | cut -c1-16)"
  lines="$(wc -l <"$trace")"
  end="$(tail -n 1 "$trace")"
  gold="$(grep -F '"event":"Gold"' "$trace" | tail -n 1 | sed -n 's/.*"value":\([^,}]*\).*/\1/p')"
  echo "trace $hash, $lines lines, last gold ${gold:-none}, $end"
}

# first_difference BROWSER NATIVE: the first line where the two traces part.
first_difference() {
  awk -v native="$2" '
    { if ((getline other < native) <= 0) other = "(the trace has ended)" }
    $0 != other { print "first differing line, " FNR ":"; print "  browser: " $0; print "  native:  " other; parted = 1; exit }
    END {
      if (!parted && (getline other < native) > 0)
        print "first differing line, " FNR + 1 ":\n  browser: (the trace has ended)\n  native:  " other
    }
  ' "$1"
}

traces="$build_dir/stage-traces"
mkdir -p "$traces"
for index in "${!stage_runs[@]}"; do
  read -ra arguments <<<"${stage_runs[$index]}"
  name="$index-$(basename "${arguments[0]}" .json)"
  web_trace="$traces/$name.browser.jsonl"
  native_trace="$traces/$name.native.jsonl"
  node "$build_dir/src/gleaner.js" sim "${arguments[@]}" --trace "$web_trace"
  "$native_dir/src/gleaner" sim "${arguments[@]}" --trace "$native_trace"
  echo "gleaner sim ${stage_runs[$index]}"
  echo "  browser: $(digest "$web_trace")"
  echo "  native:  $(digest "$native_trace")"
  if ! cmp -s "$web_trace" "$native_trace"; then
    echo "check-web: the browser and native builds ran gleaner sim ${stage_runs[$index]} differently" >&2
    echo "(traces: $web_trace, $native_trace)" >&2
    first_difference "$web_trace" "$native_trace" >&2
    mismatch=1
  fi
done
exit "$mismatch"
