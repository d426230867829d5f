#!/usr/bin/env bash
# Peak resident memory of the game with Ultra HD on at 2732 x 2048: headless (software renderer) and in a
# real window on a private Xvfb display (the default renderer). The Ultra HD bundles come from the
# build's own bundle folder, as on a first start after the option was switched on; the run plays the
# first story page for a few seconds.
#   scripts/perf/memory.sh [--runs N] [--frames N] [--build DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=3 frames=300 build=build
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) echo "memory: unknown option $1" >&2; exit 2 ;;
  esac
done
measure() {  # mode, then the game's options
  local mode=$1; shift
  local results=()
  for run in $(seq "$runs"); do
    local data
    data=$(mktemp -d)
    printf 'vexmoor-prefs 1\ni\tUHD\t1\n' >"$data/prefs.txt"
    /usr/bin/env time -f '%M' -o "$data/peak" "$build/vexmoor" --data-dir "$data" --size 2732x2048 \
      --frames "$frames" "$@" >/dev/null 2>&1 || true
    results+=("$(cat "$data/peak")")
    rm -rf "$data"
  done
  printf '%s\n' "${results[@]}" | sort -g |
    awk -v m="$mode" '{ v[NR] = $1 } END { printf "%s: median peak %.0f MB resident (%d runs)\n", m, v[int((NR + 1) / 2)] / 1024, NR }'
}
measure headless --headless
display=":$((200 + RANDOM % 600))"
Xvfb "$display" -screen 0 2800x2100x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display SDL_AUDIODRIVER=dummy measure windowed
