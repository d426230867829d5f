#!/usr/bin/env bash
# Simulator speed: vexmoor-sim plays a long list of moves on an 8 x 8 board (finishing every animation at
# once); the CPU time of the process
# (user + system, start-up included) gives moves per second. Repeats and prints the median, and the CPU time
# of a run without moves.
#   scripts/perf/sim_speed.sh [--runs N] [--moves N] [--build DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=5 moves=20000 build=build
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
# The CPU time is the kernel's account of each finished run, to the microsecond.
python3 - "$work" "$runs" "$build/vexmoor-sim" <<'PY'
import json, resource, statistics, subprocess, sys
work, runs, sim = sys.argv[1], int(sys.argv[2]), sys.argv[3]
moves = open(f"{work}/moves.txt").read().split()
def play(args):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    out = subprocess.run([sim, "--level", f"{work}/board8.bytes", "--rounds", "32767"] + args,
                         check=True, capture_output=True, text=True).stdout
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return json.loads(out), (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
rates, starts = [], []
for run in range(1, runs + 1):
    out, seconds = play(["--seed", str(run)] + moves)
    played = sum(1 for m in out["moves"] if m["played"])
    # Moves after the level is over are ignored by the simulator; count only those it handled.
    handled = len(out["moves"])
    if out["over"]:
        handled = max(i for i, m in enumerate(out["moves"]) if m["played"]) + 1
    rate = handled / max(seconds, 1e-6)
    rates.append(rate)
    starts.append(play(["--seed", str(run)])[1])
    sys.stderr.write(f"run {run}: {handled} moves ({played} played, over: {out['over']}) in {seconds:.3f} s CPU: "
                     f"{rate:.0f} moves/s\n")
print(f"start-up and level load without moves: {statistics.median(starts) * 1000:.0f} ms CPU")
print(f"median: {statistics.median(rates):.0f} moves per second")
PY
