#!/usr/bin/env bash
# Runs every fuzz target RUNS times (default 1,000,000) from its seed corpus, a few side by side, and
# prints each target's executions and findings. New inputs go to a scratch corpus, not into the repo;
# an input that finds a fault is kept in build-fuzz/findings/ (copy it into fuzz/corpus/<target>/ once
# fixed, so it replays as a test).
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS="${1:-1000000}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j6
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vexmoor-fuzz-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p build-fuzz/findings
run() {
  local target=$1 corpus="$scratch/$1"
  mkdir -p "$corpus"
  cp fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
  local log="$scratch/$target.log" status=0
  ./build-fuzz/"$target" -runs="$RUNS" -max_len=8192 -timeout=20 -rss_limit_mb=2048 \
    -artifact_prefix=build-fuzz/findings/"$target"- -print_final_stats=1 "$corpus" >"$log" 2>&1 || status=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  echo "$target: $runs executions, $([ $status -eq 0 ] && echo 0 || echo 1) findings"
  [ $status -eq 0 ] || tail -40 "$log"
}
export -f run
export RUNS scratch
ls fuzz/*_fuzz.cpp | xargs -n1 basename | sed 's/\.cpp$//' | xargs -P 5 -I{} bash -c 'run {}'
