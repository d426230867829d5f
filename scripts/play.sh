#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to vexmoor (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh default
cmake --build --preset default --target vexmoor
exec ./build/vexmoor "$@"
