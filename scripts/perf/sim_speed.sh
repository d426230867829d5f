#!/usr/bin/env bash
# Simulator speed: vexmoor-sim plays a long list of moves on an 8 x 8 board; the process's CPU time
# (user + system) gives moves per second. Repeats and prints the median.
#   scripts/perf/sim_speed.sh [--runs N] [--moves N] [--build DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=5 moves=4000 build=build
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --moves) moves=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) echo "sim_speed: unknown option $1" >&2; exit 2 ;;
  esac
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# An 8 x 8 board of the six shapes with its three stars in the top row on blockers, and moves over every line and
# parity in both directions, one whole cell each.
python3 - "$work" "$moves" <<'PY'
import random, struct, sys
work, count = sys.argv[1], int(sys.argv[2])
rng = random.Random(3)
size = 8
cells = [rng.randrange(6) for _ in range(size * size)]
# The stars ride on blockers, which never vanish, so the level never ends and every move counts.
for x in (2, 4, 6):
    cells[(size - 1) * size + x] = 9
out = struct.pack("<ii", size, size) + b"".join(struct.pack("<i", c) for c in cells)
for x in (2, 4, 6):
    out += struct.pack("<ii", size - 1, x)
out += struct.pack("<i", 6) + b"".join(struct.pack("<i", k) for k in range(6))
open(f"{work}/board8.bytes", "wb").write(out)
moves = []
for i in range(count):
    line, parity, rows = (i * 5) % size, (i // size) % 2, (i // (2 * size)) % 2
    moves.append(f"{parity},{line},N,1" if rows else f"{line},{parity},E,1")
open(f"{work}/moves.txt", "w").write("\n".join(f"--move {m}" for m in moves))
PY
results=()
for run in $(seq "$runs"); do
  # shellcheck disable=SC2046
  /usr/bin/env time -f '%U %S' -o "$work/time" "$build/vexmoor-sim" --level "$work/board8.bytes" --rounds 32767 \
    --seed "$run" $(cat "$work/moves.txt") >"$work/out.json"
  python3 - "$work" "$run" <<'PY' >>"$work/results"
import json, sys
work, run = sys.argv[1], sys.argv[2]
out = json.load(open(f"{work}/out.json"))
user, system = map(float, open(f"{work}/time").read().split())
played = sum(1 for m in out["moves"] if m["played"])
# Moves after the level is over are ignored by the simulator; count only those it handled.
handled = len(out["moves"])
if out["over"]:
    last = max(i for i, m in enumerate(out["moves"]) if m["played"])
    handled = last + 1
rate = handled / max(user + system, 1e-6)
print(f"{rate:.0f}")
sys.stderr.write(f"run {run}: {handled} moves ({played} played, over: {out['over']}) in {user + system:.2f} s CPU: {rate:.0f} moves/s\n")
PY
done
sort -g "$work/results" | awk '{ v[NR] = $1 } END { printf "median: %s moves per second\n", v[int((NR + 1) / 2)] }'
