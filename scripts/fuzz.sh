#!/usr/bin/env bash
# Runs every fuzz target of the sanitizer build side by side for a bounded
# time, seeded from the shipped stages, scripts and test fixtures and from
# the findings kept under fuzz/findings (each replayed first). Fails on any
# crash, hang, leak, memory blow-up or sanitizer report; the crashing input
# is left in the log folder. Then plays mutants of the shipped stages.
# BUILD_DIR: the build (default build-asan, made by scripts/test-sanitize.sh).
# FUZZ_SECONDS: per target (default 60). MUTANT_SECONDS: the mutants' wall
# time (default 120). MUTANT_SEED: which mutants (default 1).
set -euo pipefail
# shellcheck source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

build_dir="${BUILD_DIR:-build-asan}"
fuzz_seconds="${FUZZ_SECONDS:-60}"
mutant_seconds="${MUTANT_SECONDS:-120}"
mutant_seed="${MUTANT_SEED:-1}"
work="$build_dir/fuzz-runs"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:hard_rss_limit_mb=3072}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# seeds TARGET: the files each target starts from, one a line. The largest
# stage is left to the mutants: a 2 MB input makes every execution slow.
seeds() {
  case "$1" in
    StageFuzzer) ls stages/test.json stages/flow.json stages/harvest.json stages/trade.json tests/content/fixtures/*.json ;;
    InputScriptFuzzer) ls stages/scripts/*.json ;;
    SettingsFuzzer) ls fuzz/seeds/settings/* ;;
  esac
}

# A dictionary of the names the stages use, so mutations speak the format.
stage_dictionary() {
  grep -ohE '"[A-Za-z_][A-Za-z0-9_ ]{0,40}"' stages/*.json stages/scripts/*.json | sort -u |
    sed 's/"/\\"/g; s/.*/"&"/'
}

# fuzz TARGET: runs it in its own folder; the log says how it went.
fuzz() {
  local target="$1" dir="$work/$1"
  rm -rf "$dir"
  mkdir -p "$dir/corpus" "$dir/seeds"
  seeds "$target" | xargs -I{} cp {} "$dir/seeds/"
  local findings="fuzz/findings/$target"
  local replay=()
  if [[ -d "$findings" ]]; then
    mapfile -t replay < <(find "$findings" -type f | sort)
    cp "${replay[@]}" "$dir/seeds/" 2>/dev/null || true
  fi
  stage_dictionary >"$dir/names.dict"
  local binary="$build_dir/fuzz/fuzz_$target"
  local options=(-timeout=10 -rss_limit_mb=3072 -malloc_limit_mb=3072 -print_final_stats=1
    "-artifact_prefix=$dir/" "-dict=$dir/names.dict")
  {
    if ((${#replay[@]} > 0)); then
      "$binary" "${options[@]}" "${replay[@]}"
    fi
    "$binary" "${options[@]}" "-max_total_time=$fuzz_seconds" "$dir/corpus" "$dir/seeds"
  } >"$dir/log" 2>&1
}

targets=(StageFuzzer InputScriptFuzzer SettingsFuzzer)
pids=()
for target in "${targets[@]}"; do
  fuzz "$target" &
  pids+=($!)
done
failed=0
for index in "${!targets[@]}"; do
  target="${targets[$index]}"
  log="$work/$target/log"
  if wait "${pids[$index]}"; then
    echo "$target: $(grep -E '^stat::number_of_executed_units' "$log" | tail -n 1 | awk '{print $2}') executions," \
      "$(grep -oE 'cov: [0-9]+' "$log" | tail -n 1)"
  else
    echo "$target FAILED; from its log ($log):" >&2
    grep -E 'ERROR|SUMMARY|what\(\)|runtime error|Running: |written to' "$log" | cut -c1-300 >&2
    tail -n 30 "$log" | cut -c1-300 >&2
    failed=1
  fi
done

# Played even after a target failed, so one run reports everything.
"$build_dir/fuzz/stage_mutator" --seed "$mutant_seed" --seconds "$mutant_seconds" \
  stages/meadow.json stages/harvest.json stages/trade.json stages/flow.json stages/test.json || failed=1
exit "$failed"
