#!/usr/bin/env bash
# Sets up what the game needs, builds it into build-play/ and starts it. Extra arguments go to vexmoor
# (see README); the test toolchain is not installed (./scripts/test.sh does that).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh play
cmake --build --preset play --target vexmoor
exec ./build-play/vexmoor "$@"
