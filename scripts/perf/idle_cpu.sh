#!/usr/bin/env bash
# CPU a still screen costs: starts the game in a real window on a private Xvfb display, lets the screen
# settle, then reads the process's CPU time (user + system, every thread) over a window of still time.
# Prints one line per run and the median, in percent of one core.
#   scripts/perf/idle_cpu.sh [--runs N] [--settle S] [--window S] [--build DIR] [-- game options]
# The default screen is what a fresh player sees first: the first story page of level 1.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=3 settle=6 window=10 build=build
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    --window) window=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "idle_cpu: unknown option $1" >&2; exit 2 ;;
  esac
done
ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
results=()
for run in $(seq "$runs"); do
  data=$(mktemp -d)
  display=":$((200 + RANDOM % 600))"
  Xvfb "$display" -screen 0 1200x2000x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  DISPLAY=$display SDL_AUDIODRIVER=dummy "$build/vexmoor" --data-dir "$data" --size 1080x1920 "$@" >/dev/null 2>&1 &
  game=$!
  sleep "$settle"
  a=$(cpu_ticks $game)
  sleep "$window"
  b=$(cpu_ticks $game)
  kill $game 2>/dev/null || true
  wait $game 2>/dev/null || true
  kill $xvfb 2>/dev/null || true
  wait $xvfb 2>/dev/null || true
  rm -rf "$data"
  pct=$(awk -v d=$((b - a)) -v t="$ticks" -v w="$window" 'BEGIN { printf "%.1f", 100 * d / t / w }')
  echo "run $run: ${pct}% of a core"
  results+=("$pct")
done
printf '%s\n' "${results[@]}" | sort -g | awk '{ v[NR] = $1 } END { printf "median: %s%% of a core\n", v[int((NR + 1) / 2)] }'
