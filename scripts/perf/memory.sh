#!/usr/bin/env bash
# Peak resident memory of the game with Ultra HD on at 2732 x 2048: headless (software renderer) and in a
# real window on a private Xvfb display (the default renderer). Two starts each: the first after the option
# was switched on (the Ultra HD bundles are fetched from the build's own bundle folder while the standard
# pictures show), and a later one that shows the Ultra HD pictures from the download cache. Each run shows
# the menu's map for a few seconds.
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
work=$(mktemp -d)
xvfb=
trap 'rm -rf "$work"; [ -z "$xvfb" ] || kill $xvfb 2>/dev/null || true' EXIT
printf 'vexmoor-prefs 1\ni\tUHD\t1\n' >"$work/prefs.txt"
# A data folder whose download cache holds every Ultra HD bundle: the downloads start ten seconds of game
# time after the start, and a headless run's frames are a 60th of a second each.
mkdir "$work/cached"
cp "$work/prefs.txt" "$work/cached/"
"$build/vexmoor" --headless --data-dir "$work/cached" --size 2732x2048 --frames 1500 >/dev/null 2>&1 || true
measure() {  # label, data folder to start from, then the game's options
  local label=$1 from=$2; shift 2
  local results=()
  for run in $(seq "$runs"); do
    local data="$work/run"
    rm -rf "$data"
    mkdir "$data"
    cp -r "$from/." "$data/"
    /usr/bin/env time -f '%M' -o "$work/peak" "$build/vexmoor" --data-dir "$data" --size 2732x2048 \
      --frames "$frames" "$@" >/dev/null 2>&1 || true
    results+=("$(cat "$work/peak")")
  done
  printf '%s\n' "${results[@]}" | sort -g |
    awk -v m="$label" '{ v[NR] = $1 } END { printf "%s: median peak %.0f MB resident (%d runs)\n", m, v[int((NR + 1) / 2)] / 1024, NR }'
}
mkdir "$work/first"
cp "$work/prefs.txt" "$work/first/"
measure "headless, first start" "$work/first" --headless
measure "headless, Ultra HD from the cache" "$work/cached" --headless
display=":$((200 + RANDOM % 600))"
Xvfb "$display" -screen 0 2800x2100x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy
measure "windowed, first start" "$work/first"
measure "windowed, Ultra HD from the cache" "$work/cached"
