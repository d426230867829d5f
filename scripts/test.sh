#!/usr/bin/env bash
# Sets up, builds everything with warnings as errors, checks the format and runs every test.
# --sanitize builds and runs the same under AddressSanitizer and UndefinedBehaviorSanitizer (the "asan"
# preset, in build-asan/); --threads the same under ThreadSanitizer (the "tsan" preset, in build-tsan/:
# slow, the data is baked under it too); the plain run stays the default.
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET=ci
for arg in "$@"; do
  case "$arg" in
    --sanitize) PRESET=asan ;;
    --threads) PRESET=tsan ;;
    *) echo "test: unknown option '$arg' (--sanitize, --threads)" >&2; exit 2 ;;
  esac
done
./scripts/setup.sh "$PRESET"
echo "test: checking the format"
files=$(git ls-files 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'tools/*.h' 'tools/*.cpp' 'bench/*.cpp' 'fuzz/*.cpp')
if [ -n "$files" ]; then
  clang-format --dry-run --Werror $files
fi
cmake --build --preset "$PRESET" -j6
echo "test: running the tests"
ctest --preset "$PRESET" -j6
