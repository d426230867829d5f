#!/usr/bin/env bash
# Time from the process start to the first frame, as the log's "Start-up:" line gives it: headless
# (software renderer) and in a real window on a private Xvfb display (the default renderer), with the
# median and the range of several starts each. The starts share a data folder that one start made first,
# so they are a player's everyday start, not the very first one.
#   scripts/perf/startup.sh [--runs N] [--size WxH] [--build DIR] [-- game options]
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=7 size=1080x1920 build=build
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "startup: unknown option $1" >&2; exit 2 ;;
  esac
done
work=$(mktemp -d)
xvfb=
trap 'rm -rf "$work"; [ -z "$xvfb" ] || kill $xvfb 2>/dev/null || true' EXIT
"$build/vexmoor" --headless --data-dir "$work" --size "$size" --frames 2 "$@" >/dev/null 2>&1 || true
measure() {  # label, then the game's options
  local label=$1; shift
  local results=()
  for run in $(seq "$runs"); do
    local line
    line=$("$build/vexmoor" --data-dir "$work" --size "$size" --frames 2 "$@" 2>&1 | grep -m1 'Start-up:' || true)
    [ -n "$line" ] || { echo "startup: no Start-up line ($label)" >&2; exit 1; }
    results+=("$(sed -E 's/.*first frame ([0-9]+) ms.*/\1/' <<<"$line")")
    if [ "$run" -eq 1 ]; then echo "  $label, first run: ${line#*Start-up: }"; fi
  done
  printf '%s\n' "${results[@]}" | sort -g |
    awk -v m="$label" '{ v[NR] = $1 } END { printf "%s: median %d ms, %d-%d (%d runs)\n", m, v[int((NR + 1) / 2)], v[1], v[NR], NR }'
}
measure "headless" --headless "$@"
display=":$((200 + RANDOM % 600))"
Xvfb "$display" -screen 0 1920x2100x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy
measure "windowed" "$@"
